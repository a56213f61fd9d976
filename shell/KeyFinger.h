#pragma once
// Space or Enter as the finger on the play area of a desktop: pressed, held and released like a touch. The keys
// are read on the fixed steps, so a key acts on the step of its moment, as a finger does.
#include <functional>

#include "engine/core/Core.h"

class KeyFinger : public engine::Component {
 public:
  std::function<void()> press, release;
  std::function<bool()> isAllowed;  // the play area takes fingers now (not paused, no screen over it)
  bool useSpace = true;             // off when Space is an authoring key

  void FixedUpdate() override;
  void Update() override;
  bool IsDown() const { return down_; }

 private:
  bool IsFingerKey(engine::Key key) const {
    return (useSpace && key == engine::Key::Space) || key == engine::Key::Return;
  }
  void SetHeld(engine::Key key, bool held);
  bool held_[2] = {false, false};  // Space, Return, as the steps have seen them
  bool down_ = false;
};
