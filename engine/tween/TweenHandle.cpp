/*
 * Writes settings into the state shared with the runner, which reads them at its next step. The
 * handle holds only a weak reference: once the state is gone a setter skips the write but still
 * returns itself, so chained calls stay valid.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/internal/TweenState.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = seconds < 0.f ? 0.f : seconds;
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto s = state_.lock()) s->ignoreTimeScale = ignore;
  return *this;
}

TweenHandle& TweenHandle::SetPingPong(bool pingPong) {
  if (auto s = state_.lock()) s->pingPong = pingPong;
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> call) {
  if (auto s = state_.lock()) s->onUpdate = std::move(call);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
  if (auto s = state_.lock()) s->onComplete = std::move(call);
  return *this;
}

void TweenHandle::Cancel() {
  // Only marks the tween; the runner skips it and erases it at the end of LateUpdate.
  if (auto s = state_.lock()) s->finished = true;
}

bool TweenHandle::IsActive() const {
  auto s = state_.lock();
  return s && !s->finished;
}

}  // namespace engine
