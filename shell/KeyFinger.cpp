#include "shell/KeyFinger.h"

#include "engine/core/Core.h"

void KeyFinger::SetHeld(engine::Key key, bool held) { held_[key == engine::Key::Space ? 0 : 1] = held; }

void KeyFinger::FixedUpdate() {
  for (const engine::InputEvent& e : GetEngine().GetInput().GetStepEvents()) {
    if (!IsFingerKey(e.key)) continue;
    if (e.type == engine::InputEvent::Type::KeyDown) {
      SetHeld(e.key, true);
      if (!down_ && (!isAllowed || isAllowed())) {
        down_ = true;
        if (press) press();
      }
    } else if (e.type == engine::InputEvent::Type::KeyUp) {
      SetHeld(e.key, false);
      if (down_ && !held_[0] && !held_[1]) {
        down_ = false;
        if (release) release();
      }
    }
  }
  // The play area went away while a key was held: the finger lifts with it, unannounced.
  if (down_ && isAllowed && !isAllowed()) down_ = false;
}

void KeyFinger::Update() {
  // Once every event has reached its step, the keys held are the frame's. A release no step saw (game time
  // stood still, the window lost the keyboard) lifts the finger here.
  const engine::Input& input = GetEngine().GetInput();
  if (input.GetStepPendingCount() > 0) return;
  held_[0] = useSpace && input.GetKey(engine::Key::Space);
  held_[1] = input.GetKey(engine::Key::Return);
  if (down_ && !held_[0] && !held_[1]) {
    down_ = false;
    if (release) release();
  }
}
