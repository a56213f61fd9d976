#include "diving/RotatePingpong.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

void RotatePingpong::StartPingPongRotate(int level) {
  if (auto* tweens = GetEngine().GetService<engine::TweenRunner>()) tweens->StopAll(GetGameObject());
  // The previous call's routine must not start its swing after this one's tilt.
  if (swing_) StopCoroutine(swing_);
  swingDegrees_ = 0.f;
  swing_ = StartCoroutine(Swing(level));
}

engine::Routine RotatePingpong::Swing(int level) {
  tilt_ = -(rotateAmount * (level + 1));
  GetTransform().SetEulerAngles({0.f, 0.f, tilt_});
  // Resumes just before the step the delay ends in, at every frame rate.
  co_await engine::WaitFixedSeconds(kSwingDelay);
  if (level < 0 || level >= static_cast<int>(rotateList.size())) co_return;
  swingSeconds_ = 0.0;
  swingDegrees_ = rotateList[level] * 360.f;
}

void RotatePingpong::FixedUpdate() {
  if (swingDegrees_ == 0.f) return;
  swingSeconds_ += GetEngine().GetTime().GetFixedDeltaTime();
  GetTransform().SetEulerAngles({0.f, 0.f, tilt_ + swingDegrees_ * SwingShare(swingSeconds_)});
}

float RotatePingpong::SwingShare(double seconds) {
  const double legs = std::max(0.0, seconds) / kSwingLegSeconds;
  const double whole = std::floor(legs);
  double x = legs - whole;
  if (std::fmod(whole, 2.0) != 0.0) x = 1.0 - x;  // the way back
  return static_cast<float>(-(std::cos(M_PI * x) - 1.0) / 2.0);  // in and out of a sine
}
