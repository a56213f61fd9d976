#pragma once
// Replays a panel's position and scale tweens whenever the panel is shown. In the one-player scene the panels
// wait their full delay when the diver has just been placed on the platform, and come in 2 s sooner when the
// player returns from a list (the controller's isFirstDelayTweenUI tells which).
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class UITweenController : public engine::Component {
 public:
  static constexpr const char* kOnePlayerScene = "Splorna";
  static constexpr float kReturnShortcut = 2.f;  // seconds less to wait when coming back from a list

  engine::Ref<engine::TweenPosition> twner;
  engine::Ref<engine::TweenScale> tws;
  float ori_delayTwp = 0.f;

  void Awake() override;
  void OnEnable() override;

 private:
  void FetchPositionTween();
  float ChooseDelay() const;
};
