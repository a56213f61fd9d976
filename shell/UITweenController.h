#pragma once
// Replays a panel's position and scale tweens whenever the panel is shown. In the one-player scene the panels
// wait their full delay when the diver has just been placed on the platform, and come in 2 s sooner when the
// player returns from a list; the scene's builder binds isFullDelay to the round's isFirstDelayTweenUI, which
// tells which.
#include <functional>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class UITweenController : public engine::Component {
 public:
  static constexpr const char* kOnePlayerScene = "Splorna";
  static constexpr float kReturnShortcut = 2.f;  // seconds less to wait when coming back from a list

  engine::Ref<engine::TweenPosition> twner;
  engine::Ref<engine::TweenScale> tws;
  float ori_delayTwp = 0.f;
  // Bound by the one-player scene's builder: whether the panel waits its full delay now. Unbound (no round),
  // and in every other scene, the delay is the scene's.
  std::function<bool()> isFullDelay;

  void Awake() override;
  void OnEnable() override;

 private:
  void FetchPositionTween();
  float ChooseDelay() const;
};
