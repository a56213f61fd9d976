/*
 * Converts between screen pixels and world units with a single scale taken from the screen's
 * height, so the two conversions undo each other in X and Y.
 */
#include "engine/view/OrthoCamera.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {
float PixelsPerUnit(float orthographicSize, glm::ivec2 screenSize) {
  // A 720-pixel-high screen at size 5 gives 720 / 10 = 72 pixels per unit; a height of zero or
  // less gives 1, so ScreenToWorldPoint still has a divisor.
  return screenSize.y > 0 ? static_cast<float>(screenSize.y) / (2.f * orthographicSize) : 1.f;
}
}  // namespace

glm::vec2 OrthoCamera::GetViewCenter() const {
  const glm::vec3 p = GetTransform().GetPosition();
  return {p.x, p.y};
}

glm::vec3 OrthoCamera::ScreenToWorldPoint(glm::vec2 pixel, glm::ivec2 screenSize, float distance) const {
  const float ppu = PixelsPerUnit(orthographicSize_, screenSize);
  const glm::vec3 eye = GetTransform().GetPosition();
  const glm::vec2 fromCentre = pixel - glm::vec2(screenSize) * 0.5f;
  // Pixel Y grows downward and world Y upward, hence the minus.
  return {eye.x + fromCentre.x / ppu, eye.y - fromCentre.y / ppu, eye.z + distance};
}

glm::vec2 OrthoCamera::WorldToScreenPoint(glm::vec3 world, glm::ivec2 screenSize) const {
  const float ppu = PixelsPerUnit(orthographicSize_, screenSize);
  const glm::vec3 eye = GetTransform().GetPosition();
  return glm::vec2(screenSize) * 0.5f + glm::vec2((world.x - eye.x) * ppu, -(world.y - eye.y) * ppu);
}

}  // namespace engine
