#pragma once
// Turns shapes in output pixels into triangles of a TriangleBatch: convex fills, strokes along paths (outline
// rings and thick polylines), triangle lists and indexed meshes.
//
// Cheap anti-aliasing ("feather"): the outer edge of a fill and both edges of a stroke get a thin extra ring of
// triangles whose outer vertices are transparent, so edges fade over about a pixel instead of stair-stepping.
// Triangle lists and meshes get none (their inner edges would show).
//
// Convex fills are cut into triangles running across the shape from its top down (a zig-zag between the left
// and right sides) rather than as a fan: the software rasterizer walks each triangle's bounding box, and these
// thin horizontal triangles keep the boxes close to the shape's own area.
#include <span>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/render/internal/TriangleBatch.h"

namespace engine {

class Tessellator {
 public:
  // Edges longer than this (pixels) get their fading fringe in pieces.
  static constexpr float FeatherPieceLength = 96.f;
  // How far a mitred corner may reach, in multiples of the offset, before it is cut short.
  static constexpr float MiterLimit = 4.f;

  explicit Tessellator(TriangleBatch& batch) : batch_(batch) {}

  // Width of the fading edge in pixels; 0 turns it off.
  void SetFeather(float pixels) { feather_ = pixels > 0.f ? pixels : 0.f; }
  float GetFeather() const { return feather_; }

  // A convex polygon in either winding. Repeated points are ignored; fewer than three distinct ones draw nothing.
  void FillConvex(std::span<const glm::vec2> points, SDL_Color color);
  // Any simple polygon: convex ones as FillConvex, others cut into ears.
  void FillPolygon(std::span<const glm::vec2> points, SDL_Color color);
  // Only the fading ring outside a convex polygon's edge (its inside drawn some other way), one colour per point
  // (or one for all).
  void FeatherConvex(std::span<const glm::vec2> points, std::span<const SDL_Color> colors, float inset = 0.f);
  // A band of the width centred on the path. Closed paths join their last point to the first.
  void StrokePath(std::span<const glm::vec2> points, bool isClosed, float width, SDL_Color color);
  // Every three points are one triangle; a trailing remainder is ignored.
  void FillTriangles(std::span<const glm::vec2> points, SDL_Color color);
  // Indices out of range skip their triangle.
  void FillMesh(std::span<const glm::vec2> positions, std::span<const SDL_Color> colors, std::span<const int> indices);

 private:
  // Per point, the direction (unit length along straight parts, mitred at corners) to push a parallel path out
  // to the left of travel in Y-down pixels: outward for loops running clockwise on screen.
  static std::vector<glm::vec2> Miters(const std::vector<glm::vec2>& points, bool isClosed);
  // Quads between the paths points + miter * fromOffset and points + miter * toOffset.
  void Band(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& miters, bool isClosed,
            float fromOffset, float toOffset, SDL_Color fromColor, SDL_Color toColor);
  void AddConvexFill(const std::vector<glm::vec2>& points, SDL_Color color);

  TriangleBatch& batch_;
  float feather_ = 0.f;
};

// Drops points that repeat their predecessor (and, for closed paths, a last point equal to the first).
std::vector<glm::vec2> CleanPath(std::span<const glm::vec2> points, bool isClosed);
// Triangles (index triples into points) of a simple polygon by ear clipping; empty for fewer than 3 points.
std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& points);
bool IsConvex(const std::vector<glm::vec2>& points);
// Twice the signed area in Y-down pixels: positive when the points run clockwise on screen.
float SignedArea2(const std::vector<glm::vec2>& points);

}  // namespace engine
