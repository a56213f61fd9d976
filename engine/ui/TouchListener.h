#pragma once
// Implemented by components that react to the touch area on their own object (buttons, input fields,
// centre-on-click). The touch area calls every enabled listener of its object, after its own events.
#include "engine/ui/UiTouch.h"

namespace engine {

class TouchListener {
 public:
  virtual ~TouchListener() = default;
  virtual void OnTouchPress(const UiTouch& touch) {}
  virtual void OnTouchRelease(const UiTouch& touch) {}
  virtual void OnTouchClick(const UiTouch& touch) {}
  virtual void OnTouchDrag(const UiTouch& touch) {}
};

}  // namespace engine
