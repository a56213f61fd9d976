#pragma once
// Polygons as rows of pixels. The software rasterizer fills rectangles an order of magnitude faster
// than triangles (a row is a memset, a triangle tests every pixel of its box), so large opaque areas (the sea,
// cliffs, the sky) are drawn as spans. A pixel belongs to the polygon when its centre lies inside.
#include <span>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <glm/glm.hpp>

namespace engine {

struct PixelSpan {
  int y = 0;
  int x0 = 0;  // first pixel
  int x1 = 0;  // one past the last pixel
};

// The rows of a simple polygon (either winding, convex or not; even-odd inside) within 0..outputSize, top to
// bottom and left to right; empty rows are left out.
std::vector<PixelSpan> PolygonSpans(std::span<const glm::vec2> points, glm::ivec2 outputSize);
// Joins runs of rows with the same extent into rectangles (a rectangle becomes one).
std::vector<SDL_Rect> MergeSpans(const std::vector<PixelSpan>& spans);

}  // namespace engine
