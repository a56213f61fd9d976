#pragma once
// A handle to a tween started by the TweenRunner, for configuring it fluently right after it was started
// (tweens.Move(go, target, 0.5f).SetEase(Ease::OutQuad).OnComplete(...)) and for cancelling it later.
// Once the tween has ended the handle is inert: setters do nothing and IsActive() is false.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  TweenHandle& SetEase(Ease ease);
  // Seconds before the tween starts; start values are taken when the delay is over.
  TweenHandle& SetDelay(float seconds);
  // Runs on real time, so it keeps going while the game is paused (time scale 0).
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  // Back and forth for ever, one leg per duration; the tween then never completes.
  TweenHandle& SetPingPong(bool pingPong = true);
  // Called after every step: the value for value tweens, the eased progress for the others.
  TweenHandle& OnUpdate(std::function<void(float)> call);
  TweenHandle& OnComplete(std::function<void()> call);

  // Stops the tween where it is; its completion call-back does not run.
  void Cancel();
  bool IsActive() const;

 private:
  std::weak_ptr<TweenState> state_;
};

}  // namespace engine
