#pragma once
// Space or Enter as the finger on the play area of a desktop: pressed, held and released like a touch.
#include <functional>

#include "engine/core/Core.h"

class KeyFinger : public engine::Component {
 public:
  std::function<void()> press, release;
  std::function<bool()> isAllowed;  // the play area takes fingers now (not paused, no screen over it)
  bool useSpace = true;             // off when Space is an authoring key

  void Update() override;
  bool IsDown() const { return down_; }

 private:
  bool down_ = false;
};
