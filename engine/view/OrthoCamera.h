#pragma once
// An orthographic side-view camera on its object: it looks along +Z from the object's world X and Y, and shows
// orthographicSize world units above and below that point (half the visible height, as phone engines define
// it); the visible width follows from the screen's aspect. Cameras draw in increasing depth, so a second
// camera of greater depth lays its layer over the first.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class OrthoCamera : public Component {
 public:
  // A zero or negative size would divide by zero wherever a view is mapped to the screen.
  static constexpr float kMinOrthographicSize = 1e-4f;

  float GetOrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size < kMinOrthographicSize ? kMinOrthographicSize : size; }
  int GetDepth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // World X and Y of the view's centre.
  glm::vec2 GetViewCenter() const;
  // The world point under a screen pixel (origin top-left, Y down) for a screen of the given size, at the
  // given distance in front of the camera (its Z plus distance).
  glm::vec3 ScreenToWorldPoint(glm::vec2 pixel, glm::ivec2 screenSize, float distance) const;
  glm::vec2 WorldToScreenPoint(glm::vec3 world, glm::ivec2 screenSize) const;

 private:
  float orthographicSize_ = 5.f;
  int depth_ = 0;
};

}  // namespace engine
