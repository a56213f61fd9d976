#pragma once
// Collects coloured triangles in output pixels and submits them to SDL_RenderGeometry in as few calls as the
// draw order allows: geometry is kept in one blend state (opaque geometry is written without blending, which
// the software renderer does far faster) and changing state submits what came before.
//
// Guarding the software rasterizer: it snaps vertices to whole pixels by truncation and does its edge maths in
// 32-bit integers, which overflow for coordinates some ten thousand pixels away. So vertices are rounded here,
// triangles wholly outside the output are dropped, and triangles reaching beyond a guard band around the output
// are clipped to it.
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

namespace engine {

struct BatchStats {
  int submitCount = 0;    // SDL_RenderGeometry calls
  int triangleCount = 0;  // triangles submitted
  int culledCount = 0;    // triangles dropped as off-screen
};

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
  // Submits pending geometry to the renderer (which may still queue it until SDL_RenderFlush or present).
  void Flush();
  bool IsEmpty() const { return indices_.empty(); }

  const BatchStats& GetStats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  bool IsOutside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
  bool IsWithinGuard(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
  void AddClipped(int a, int b, int c);
  glm::vec2 Snap(glm::vec2 position) const;

  SDL_Renderer* renderer_;
  bool isSoftware_ = false;
  bool isBlended_ = false;
  bool isAlwaysBlended_ = false;
  glm::vec2 outputSize_{1280.f, 720.f};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  BatchStats stats_;
};

}  // namespace engine
