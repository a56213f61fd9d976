#include "engine/ui/UiTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Accumulated frame times land a hair short of or past exact ends; this much counts as there.
constexpr double kEndTolerance = 1e-5;

}  // namespace

void UiTween::Arm() {
  started_ = false;
  armedFrame_ = GetEngine().GetTime().GetFrameCount();
}

void UiTween::Play(bool forward) {
  direction_ = forward ? 1 : -1;
  if (!IsEnabled()) {
    SetEnabled(true);
    Arm();
  }
  Sample(static_cast<float>(factor_), false);
}

void UiTween::ResetToBeginning() {
  Arm();
  factor_ = direction_ > 0 ? 0.0 : 1.0;
  Sample(static_cast<float>(factor_), false);
}

void UiTween::Toggle() {
  direction_ = factor_ > 0.0 ? -direction_ : 1;
  if (!IsEnabled()) {
    SetEnabled(true);
    Arm();
  }
}

void UiTween::SetFactor(float factor) { factor_ = std::clamp(static_cast<double>(factor), 0.0, 1.0); }

void UiTween::Sample(float factor, bool isFinished) {
  const float t = std::clamp(factor, 0.f, 1.f);
  if (curve_) return OnSample(curve_(t), isFinished);
  // The ends are exact whatever the easing's rounding, so a finished fade reads exactly its end value.
  OnSample(t <= 0.f ? 0.f : t >= 1.f ? 1.f : ApplyEase(ease_, t), isFinished);
}

void UiTween::Start() {
  if (armedFrame_ >= 0) return;
  // Never played by hand: it runs from its first frame on, as one started just before that frame.
  started_ = false;
  armedFrame_ = GetEngine().GetTime().GetFrameCount() - 1;
}

double UiTween::Delta() const {
  const Time& time = GetEngine().GetTime();
  return ignoreTimeScale_ ? time.GetUnscaledDeltaTime() : time.GetDeltaTime();
}

void UiTween::Update() {
  const long frame = GetEngine().GetTime().GetFrameCount();
  if (frame == armedFrame_) return;  // started during this frame: time runs from the next one
  if (!started_) {
    started_ = true;
    delayLeft_ = delay_;
  }
  double dt = Delta();
  if (delayLeft_ > 0.0) {
    delayLeft_ -= dt;
    if (delayLeft_ > kEndTolerance) return;
    dt = std::max(0.0, -delayLeft_);  // the part of the frame after the delay ran out
    delayLeft_ = 0.0;
  }
  Advance(dt);
}

void UiTween::Advance(double dt) {
  factor_ += duration_ <= 0.f ? direction_ * 2.0 : direction_ * dt / duration_;
  switch (style_) {
    case Style::Loop:
      if (factor_ > 1.0 + kEndTolerance || factor_ < -kEndTolerance) factor_ -= std::floor(factor_);
      break;
    case Style::PingPong:
      while (factor_ > 1.0 || factor_ < 0.0) {
        factor_ = factor_ > 1.0 ? 2.0 - factor_ : -factor_;
        direction_ = -direction_;
      }
      break;
    case Style::Once:
      if (factor_ >= 1.0 - kEndTolerance || factor_ <= kEndTolerance) {
        const bool atEnd = direction_ > 0 ? factor_ >= 1.0 - kEndTolerance : factor_ <= kEndTolerance;
        if (atEnd) {
          factor_ = direction_ > 0 ? 1.0 : 0.0;
          Sample(static_cast<float>(factor_), true);
          SetEnabled(false);
          onFinished_.Invoke();
          return;
        }
      }
      break;
  }
  Sample(static_cast<float>(factor_), false);
}

}  // namespace engine
