#pragma once
// A widget tween: a component that drives one value of its object (position, scale, alpha) from a start to
// an end over a duration, after a delay, once, looping or back and forth, along an easing (or a custom
// curve). The UI's own tweens, apart from the engine's scene tweens: screens play them forward to show a
// panel and in reverse to hide it, and bind handlers to the finished event.
//
// Timing: a tween runs while its component is enabled and its object active, on real time unless
// SetIgnoreTimeScale(false) (a paused game's menus must still move). It counts from the frame after it was
// started (PlayForward/PlayReverse on a tween that was not running, or ResetToBeginning); one enabled from its
// creation and never started by hand runs from its first frame.
// A once tween that reaches its end (the end of its direction) samples the end exactly, disables itself
// and raises its finished event; loop and ping-pong tweens never finish.
//
// PlayForward/PlayReverse on a running tween turn it around where it is (its delay does not apply again);
// on a stopped one they enable it and start it after its delay from where its factor stands. ResetToBeginning
// puts the factor at the start of the current direction (0 forward, 1 reverse) and samples it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"

namespace engine {

class UiTween : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  enum class Direction { Forward, Reverse };

  float GetDuration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds < 0.f ? 0.f : seconds; }
  float GetDelay() const { return delay_; }
  void SetDelay(float seconds) { delay_ = seconds; }  // a negative delay counts as none
  Style GetStyle() const { return style_; }
  void SetStyle(Style style) { style_ = style; }
  Ease GetEase() const { return ease_; }
  void SetEase(Ease ease) { ease_ = ease; }
  // A custom curve from the linear factor 0..1 to the sampled amount (may leave 0..1); replaces the easing.
  void SetCurve(std::function<float(float)> curve) { curve_ = std::move(curve); }
  bool GetIgnoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void ResetToBeginning();
  // Reverses a tween that has moved off its start, else plays it forward.
  void Toggle();

  // Linear progress 0..1 (before easing).
  float GetFactor() const { return static_cast<float>(factor_); }
  void SetFactor(float factor);
  Direction GetDirection() const { return direction_ > 0 ? Direction::Forward : Direction::Reverse; }
  bool IsWaitingForDelay() const { return !started_ || delayLeft_ > 0.0; }

  // Raised when a once tween reaches its end, after the end has been sampled and the tween disabled; a
  // handler may play it again.
  Event<>& OnFinished() { return onFinished_; }

  // Applies the value at a linear factor (eased) to the target.
  void Sample(float factor, bool isFinished);

  void Start() override;
  void Update() override;

 protected:
  // amount is the eased factor: 0 is the start value, 1 the end value.
  virtual void OnSample(float amount, bool isFinished) = 0;

 private:
  void Arm();
  void Advance(double dt);
  double Delta() const;

  float duration_ = 1.f;
  float delay_ = 0.f;
  Style style_ = Style::Once;
  Ease ease_ = Ease::Linear;
  std::function<float(float)> curve_;
  bool ignoreTimeScale_ = true;

  double factor_ = 0.0;
  int direction_ = 1;
  bool started_ = false;
  long armedFrame_ = -1;
  double delayLeft_ = 0.0;
  Event<> onFinished_;
};

}  // namespace engine
