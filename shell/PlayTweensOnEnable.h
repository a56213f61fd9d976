#pragma once
// Replays a panel's entrance tweens each time the panel is shown, and fades it out and away on close. The
// panel's first alpha tween doubles as its fade-out: played in reverse on close, its finished event (bound by
// the scene to OnFinishClose) deactivates the panel, but only once the fade really reached 0, so a close that
// was interrupted by showing the panel again leaves it up.
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class PlayTweensOnEnable : public engine::Component {
 public:
  std::vector<engine::Ref<engine::TweenAlpha>> twas;
  std::vector<engine::Ref<engine::TweenScale>> twss;
  bool isActiveTwa = false;

  void OnEnable() override;
  void OnClose();
  void OnFinishClose();
  void StopTwa();

 private:
  engine::TweenAlpha* FirstAlpha() const;
};
