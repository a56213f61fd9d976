#pragma once
// Draws in output pixels (Y down) on an SDL renderer: convex fills (large opaque ones as pixel rows, the rest
// as triangles), vertical gradients, strokes, meshes and textures, all with a one-pixel fading edge, in the
// order they are asked for. Everything above it (world shapes, the UI, the sprite pictures) draws through it.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/BatchStats.h"
#include "engine/render/Color.h"
#include "engine/render/Rect2D.h"

// SDL's own handles, named here and defined only where SDL is included (the painter's sources): this face
// stays free of SDL's headers.
struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Tessellator;
class TriangleBatch;

class Painter {
 public:
  // Opaque fills with at least this many pixels of bounding box go through pixel rows.
  static constexpr float SpanAreaThreshold = 600.f;

  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  SDL_Renderer* GetRenderer() const { return renderer_; }
  glm::ivec2 GetOutputSize() const { return outputSize_; }
  void SetOutputSize(glm::ivec2 size);
  // Multiplies the alpha of everything drawn next (a fading layer).
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Shapes get a one-pixel fading edge (on by default); off draws hard edges.
  void SetEdgeFade(bool isOn);
  float GetAlpha() const { return alpha_; }
  // Software renderer: bands along an axis (outlines, fading edges) as pixel rectangles (on by default).
  void SetAxisBandsAsRects(bool isOn);

  // Any simple polygon (convex or not).
  void FillPolygon(std::span<const glm::vec2> points, Color color);
  // Colour from `top` at the polygon's highest point to `bottom` at its lowest, by screen row.
  void FillPolygonGradient(std::span<const glm::vec2> points, Color top, Color bottom);
  void FillRect(const Rect2D& rect, Color color);
  // The whole output, top to bottom (the sky): rows only, no fading edge at the borders of the picture.
  void FillOutputGradient(Color top, Color bottom);
  void Stroke(std::span<const glm::vec2> points, bool isClosed, float width, Color color);
  // Triangles by index triples; one colour per position, or all in `colors[0]`.
  void FillMesh(std::span<const glm::vec2> positions, std::span<const Color> colors, std::span<const int> indices);
  // A texture into a pixel rectangle, turned by angleDeg (counter-clockwise on screen) about its centre.
  void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, float angleDeg = 0.f);

  // Limits drawing to the rectangle (whole output pixels); nullopt draws everywhere.
  void SetClip(std::optional<Rect2D> clip);
  void Clear(Color color);
  // Submits pending triangles; call before reading pixels or presenting.
  void Flush();

  // True when nothing drawn from these points, reaching at most `reach` pixels beyond them (a fading edge, half
  // a stroke, mitred corners), can touch the output: such shapes are skipped before any tessellation.
  bool IsOffOutput(std::span<const glm::vec2> points, float reach) const;
  // How far a fill's fading edge may reach past its points: the fringe, stretched at sharp mitred corners.
  float FillReach() const;
  // The same for a stroke of this width (its half width and fringe, mitred).
  float StrokeReach(float width) const;

  const BatchStats& GetStats() const;
  void ResetStats();

 private:
  SDL_Color Bytes(Color color) const;
  void FillRows(std::span<const glm::vec2> points, Color top, Color bottom, bool isGradient);

  SDL_Renderer* renderer_;
  std::unique_ptr<TriangleBatch> batch_;
  std::unique_ptr<Tessellator> tessellator_;
  glm::ivec2 outputSize_{1280, 720};
  float alpha_ = 1.f;
  std::vector<SDL_Color> colorScratch_;
};

}  // namespace engine
