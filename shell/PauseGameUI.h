#pragma once
// The pause panel of the gameplay scenes: the game stops (time scale 0, so physics, routines and delayed
// calls on game time all wait), the players' touch areas go away so no finger reaches a diver, and Hide
// brings everything back where it stopped. The scene says how its touch areas are hidden and shown.
#include <functional>

#include "engine/core/Core.h"

class PauseGameUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PopUp;        // the pause panel
  engine::Ref<engine::GameObject> ButtonPause;  // the pause button
  std::function<void()> hideTouch, showTouch;   // the round controller's touch areas
  // Whether there is a game to pause now; while not (a run's result card is up), the pause button stays away
  // and losing the focus pauses nothing. Unset: always.
  std::function<bool()> isPauseOffered;

  void Update() override;
  void Show();
  void Hide();
  // A window that loses the focus (another app, a phone call) pauses a game that was running.
  void OnApplicationFocus(bool focused) override;
  bool IsShown() const { return PopUp && PopUp->IsActiveInHierarchy(); }
};
