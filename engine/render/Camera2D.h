#pragma once
// The orthographic side-view camera: world X right, Y up; `orthographicSize` is half the visible height in world
// units (as phone engines define it), so the visible width follows from the viewport's aspect. Screen positions
// are pixels of the viewport with (0, 0) at its top-left corner and Y down; a pixel's centre is at +0.5.
#include <glm/glm.hpp>

#include "engine/render/Rect2D.h"

namespace engine {

class Camera2D {
 public:
  // Below this, sizes are treated as this: a zero or negative size would divide by zero.
  static constexpr float MinOrthographicSize = 1e-4f;

  Camera2D() = default;
  Camera2D(glm::vec2 position, float orthographicSize, glm::ivec2 viewportSize);

  glm::vec2 GetPosition() const { return position_; }
  void SetPosition(glm::vec2 position) { position_ = position; }
  float GetOrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  glm::ivec2 GetViewportSize() const { return viewportSize_; }
  void SetViewportSize(glm::ivec2 size);

  // Viewport pixels per world unit (the same on both axes).
  float GetPixelsPerUnit() const;
  float GetAspect() const;
  // The world rectangle the viewport shows.
  Rect2D GetWorldBounds() const;

  glm::vec2 WorldToScreen(glm::vec2 world) const;
  glm::vec2 ScreenToWorld(glm::vec2 screen) const;

 private:
  glm::vec2 position_{0.f};
  float orthographicSize_ = 5.f;
  glm::ivec2 viewportSize_{1280, 720};
};

}  // namespace engine
