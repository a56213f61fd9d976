/*
 * Restarting stops the object's tweens and the routine still waiting, so two swings do not
 * overlap.
 */
#include "diving/RotatePingpong.h"

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

void RotatePingpong::StartPingPongRotate(int level) {
  if (auto* tweens = GetEngine().GetService<engine::TweenRunner>()) tweens->StopAll(GetGameObject());
  // The previous call's routine must not start its swing after this one's tilt.
  if (swing_) StopCoroutine(swing_);
  swing_ = StartCoroutine(Swing(level));
}

engine::Routine RotatePingpong::Swing(int level) {
  // With the default values, level 1 tilts to -(2 x 2) = -4 degrees, then swings by 0.022 x 360 =
  // 7.92 degrees.
  GetTransform().SetEulerAngles({0.f, 0.f, -(rotateAmount * (level + 1))});
  co_await engine::WaitSeconds(kSwingDelay);
  if (level < 0 || level >= static_cast<int>(rotateList.size())) co_return;
  if (auto* tweens = GetEngine().GetService<engine::TweenRunner>())
    tweens->RotateZPingPong(GetGameObject(), rotateList[level] * 360.f, kSwingLegSeconds)
        .SetEase(engine::Ease::InOutSine);
}
