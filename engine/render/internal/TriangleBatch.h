#pragma once
// Collects coloured triangles in output pixels and submits them to SDL_RenderGeometry in as few calls as the
// draw order allows: geometry is kept in one blend state (opaque geometry is written without blending, which
// the software renderer does far faster) and changing state submits what came before.
//
// Guarding the software rasterizer: it snaps vertices to whole pixels by truncation and does its edge maths in
// 32-bit integers, which overflow for coordinates some ten thousand pixels away. So vertices are rounded here,
// triangles wholly outside the output are dropped, and triangles reaching beyond a guard band around the output
// are clipped to it.
//
// Bands along an axis (a box's outline, the fading edge of a level side) go to the software renderer as pixel
// rectangles: it blends a translucent triangle through a scratch picture of the triangle's bounding box with a
// colour worked out per pixel, while a rectangle is a plain run of blended pixels. See AddBandQuad.
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/render/BatchStats.h"

namespace engine {

class TriangleBatch {
 public:
  // Pixels beyond the output edge that geometry may reach before it is clipped.
  static constexpr float GuardBand = 512.f;

  explicit TriangleBatch(SDL_Renderer* renderer);

  void SetOutputSize(glm::ivec2 size);
  glm::vec2 GetOutputSize() const { return outputSize_; }
  // Geometry added next is drawn with (true) or without blending; switching submits what is pending first.
  void Use(bool isBlended);
  // Blend everything (Use() then changes nothing): one state for all keeps shapes and their fading edges in one
  // submission, at the price of blending opaque triangles (much slower in SDL's software renderer).
  void SetAlwaysBlended(bool always) { isAlwaysBlended_ = always; if (always) Use(true); }
  bool IsSoftware() const { return isSoftware_; }
  int AddVertex(glm::vec2 position, SDL_Color color);
  void AddTriangle(int a, int b, int c);
  // A quad of a band: from0 -> from1 is one long side, to1 -> to0 the other (parallel, offset across the band),
  // the colour changing only across. In the software renderer a band whose long sides run along an axis (after
  // snapping) is drawn as rectangles of pixel rows (or columns), each in the colour the triangles would give
  // its centre, and the few pixels of its mitred ends; the same pixels are covered. Otherwise, or
  // elsewhere, it is the two triangles (from0, from1, to1) and (from0, to1, to0).
  void AddBandQuad(int from0, int from1, int to1, int to0);
  // Bands as rectangles in the software renderer (on by default); off draws every band as its triangles.
  void SetAxisBandsAsRects(bool isOn) { isAxisBandsAsRects_ = isOn; }
  // True when the two vertices (as snapped) lie on one row or one column of pixels.
  bool IsAlongAxis(int a, int b) const;
  // Primitives added after this may be drawn in any order among themselves (they do not overlap: the quads of
  // one band), but after everything added before it.
  void StartGroup() { ++group_; }
  // Submits pending geometry to the renderer (which may still queue it until SDL_RenderFlush or present).
  void Flush();
  bool IsEmpty() const { return indices_.empty() && rects_.empty(); }

  const BatchStats& GetStats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  bool IsOutside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
  bool IsWithinGuard(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
  void AddClipped(int a, int b, int c);
  glm::vec2 Snap(glm::vec2 position) const;
  bool AddAxisBand(int from0, int from1, int to1, int to0);
  // Draws what is pending (rectangles, then triangles) but keeps the vertices, which later triangles may share.
  void Submit();
  void AddRect(const SDL_Rect& rect, SDL_Color color);
  template <typename ColorAt>
  void AddTrianglePixels(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, const ColorAt& colorAt);

  struct ColoredRect {
    SDL_Rect rect;
    SDL_Color color;
    int group;
  };

  SDL_Renderer* renderer_;
  bool isSoftware_ = false;
  bool isBlended_ = false;
  bool isAlwaysBlended_ = false;
  bool isAxisBandsAsRects_ = true;
  glm::vec2 outputSize_{1280.f, 720.f};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Pending rectangles are drawn before pending triangles; a rectangle that must go over triangles of an
  // earlier group submits them first.
  std::vector<ColoredRect> rects_;
  std::vector<SDL_Rect> rectRun_;
  int group_ = 0;
  int trianglesGroup_ = -1;  // the group of the first pending triangle
  BatchStats stats_;
};

}  // namespace engine
