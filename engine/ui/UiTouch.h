#pragma once
// One finger (or the mouse acting as one) as the UI sees it, in canvas space (centre origin, Y up).
#include <glm/glm.hpp>

namespace engine {

struct UiTouch {
  static constexpr int kMouseFinger = -1;  // the left mouse button acts as this finger

  int fingerId = 0;
  glm::vec2 position{0.f};       // where the finger is now
  glm::vec2 pressPosition{0.f};  // where it went down
  glm::vec2 delta{0.f};          // movement since the last event of this finger
  bool isDragging = false;       // moved past the drag threshold (a click no longer counts)
  double time = 0.0;             // game seconds when the finger did this (its input event's moment)

  bool IsMouse() const { return fingerId == kMouseFinger; }
};

}  // namespace engine
