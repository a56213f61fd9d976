/*
 * Converts between world units and viewport pixels around a centre position. The constructor goes
 * through the setters, so size and viewport stay above zero and the divisions here are defined.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>

namespace engine {

Camera2D::Camera2D(glm::vec2 position, float orthographicSize, glm::ivec2 viewportSize) : position_(position) {
  SetOrthographicSize(orthographicSize);
  SetViewportSize(viewportSize);
}

void Camera2D::SetOrthographicSize(float size) {
  orthographicSize_ = size > MinOrthographicSize ? size : MinOrthographicSize;  // also catches NaN
}

void Camera2D::SetViewportSize(glm::ivec2 size) { viewportSize_ = glm::max(size, glm::ivec2(1)); }

// The full visible height is twice the size: 720 pixels at size 5 give 72 pixels per unit.
float Camera2D::GetPixelsPerUnit() const { return viewportSize_.y / (2.f * orthographicSize_); }

float Camera2D::GetAspect() const { return static_cast<float>(viewportSize_.x) / viewportSize_.y; }

Rect2D Camera2D::GetWorldBounds() const {
  glm::vec2 half(orthographicSize_ * GetAspect(), orthographicSize_);
  return {position_ - half, position_ + half};
}

glm::vec2 Camera2D::WorldToScreen(glm::vec2 world) const {
  float ppu = GetPixelsPerUnit();
  glm::vec2 d = world - position_;
  // Y is subtracted because it points up in the world and down on screen: with a 1280x720
  // viewport, size 5 and the camera at the origin, (1, 1) lands on (712, 288).
  return {viewportSize_.x * 0.5f + d.x * ppu, viewportSize_.y * 0.5f - d.y * ppu};
}

glm::vec2 Camera2D::ScreenToWorld(glm::vec2 screen) const {
  float ppu = GetPixelsPerUnit();
  return {position_.x + (screen.x - viewportSize_.x * 0.5f) / ppu,
          position_.y - (screen.y - viewportSize_.y * 0.5f) / ppu};
}

}  // namespace engine
