#include "shell/KeyFinger.h"

#include "engine/core/Core.h"

void KeyFinger::Update() {
  const engine::Input& input = GetEngine().GetInput();
  const bool pressed = (useSpace && input.GetKeyDown(engine::Key::Space)) || input.GetKeyDown(engine::Key::Return);
  const bool held = (useSpace && input.GetKey(engine::Key::Space)) || input.GetKey(engine::Key::Return);
  if (!down_ && pressed && (!isAllowed || isAllowed())) {
    down_ = true;
    if (press) press();
  } else if (down_ && !held) {
    // Released (or the play area went away while the key was held: the finger lifts with it).
    down_ = false;
    if (release) release();
  } else if (down_ && isAllowed && !isAllowed()) {
    down_ = false;
  }
}
