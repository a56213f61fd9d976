/*
 * Turns the frame's input events into press and release calls, with held_ recording the pointers
 * that went down on the area. Events are handled in order, so a tap that starts and ends within
 * one frame still gives both calls.
 */
#include "engine/ui/PressArea.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

bool PressArea::Contains(glm::vec2 p) const {
  if (!rect) return true;
  const glm::vec4 r = *rect;
  // The right and bottom edges are excluded, so adjoining rectangles never both claim a point.
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

bool PressArea::IsTakenByWidget(glm::vec2 p) const {
  const UiCanvas* canvas = GetEngine().GetService<UiCanvas>();
  return canvas && canvas->FindTouchAreaAt(canvas->ScreenToCanvas(p)) != nullptr;
}

void PressArea::Update() {
  constexpr int kMouse = -1;
  for (const InputEvent& e : GetEngine().GetInput().GetFrameEvents()) {
    int pointer = 0;
    bool down = false;
    switch (e.type) {
      case InputEvent::Type::TouchDown: pointer = e.id, down = true; break;
      case InputEvent::Type::TouchUp: pointer = e.id; break;
      case InputEvent::Type::MouseDown:
        if (e.id != 0) continue;
        pointer = kMouse, down = true;
        break;
      case InputEvent::Type::MouseUp:
        if (e.id != 0) continue;
        pointer = kMouse;
        break;
      default: continue;
    }
    auto it = std::find(held_.begin(), held_.end(), pointer);
    if (down) {
      if (it != held_.end() || !Contains(e.position) || IsTakenByWidget(e.position)) continue;
      // A press that was outside or on a widget never gets here, so its release is not reported
      // either.
      held_.push_back(pointer);
      if (onPress) onPress();
    } else if (it != held_.end()) {
      // Erased before the call-back, which may disable the area; OnDisable clears held_ and would
      // leave the iterator invalid.
      held_.erase(it);
      if (onRelease) onRelease();
    }
    // A call-back may have deactivated the area (a screen took the input away).
    if (!IsActiveAndEnabled()) return;
  }
}

}  // namespace engine
