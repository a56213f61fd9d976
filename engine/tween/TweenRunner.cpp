/*
 * Builds a state for each tween and advances the list once per frame in LateUpdate. The factory
 * methods fill the state with closures and hand it to Start, which stores it and returns a weak
 * handle. Step spends the delay, captures the start value, computes the progress, eases it and
 * then runs the call-backs. Stopping only sets the finished flag, and finished entries are erased
 * after the loop, so call-backs may start, stop or clear tweens while it runs.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/internal/TweenState.h"

namespace engine {
namespace {

// Frame times are floats; a leg counts as done when it is this close to its end, so that 45 frames of 1/90 s
// finish a 0.5 s tween on the 45th frame rather than the 46th.
constexpr float kEndTolerance = 1e-4f;

std::shared_ptr<TweenState> NewState(GameObject* owner, float duration) {
  auto s = std::make_shared<TweenState>();
  if (owner) {
    s->owner = owner;
    s->hasOwner = true;
  }
  s->duration = duration < 0.f ? 0.f : duration;
  return s;
}

bool IsOwnerGone(const TweenState& t) {
  if (!t.hasOwner) return false;
  GameObject* go = t.owner.Get();
  return !go || go->IsDestroying();
}

}  // namespace

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {}
TweenRunner::~TweenRunner() = default;

// The list holds the lasting strong reference, so the handle expires once the entry is erased.
TweenHandle TweenRunner::Start(std::shared_ptr<TweenState> state) {
  tweens_.push_back(state);
  return TweenHandle(state);
}

TweenHandle TweenRunner::Move(GameObject& object, glm::vec3 target, float duration) {
  auto s = NewState(&object, duration);
  // Both closures share this heap value: begin fills it when the delay ends and apply reads it at
  // each step.
  auto start = std::make_shared<glm::vec3>(0.f);
  Ref<GameObject> ref(&object);
  s->begin = [ref, start] {
    if (ref) *start = ref->GetTransform().GetPosition();
  };
  // e may exceed 1 with an overshooting ease, which carries the object past the target and back.
  s->apply = [ref, start, target](float e) {
    if (ref) ref->GetTransform().SetPosition(*start + (target - *start) * e);
  };
  return Start(std::move(s));
}

TweenHandle TweenRunner::MoveLocal(GameObject& object, glm::vec3 target, float duration) {
  auto s = NewState(&object, duration);
  auto start = std::make_shared<glm::vec3>(0.f);
  Ref<GameObject> ref(&object);
  s->begin = [ref, start] {
    if (ref) *start = ref->GetTransform().GetLocalPosition();
  };
  s->apply = [ref, start, target](float e) {
    if (ref) ref->GetTransform().SetLocalPosition(*start + (target - *start) * e);
  };
  return Start(std::move(s));
}

TweenHandle TweenRunner::Value(GameObject& owner, float from, float to, float duration,
                               std::function<void(float)> onUpdate) {
  auto s = NewState(&owner, duration);
  s->from = from;
  s->to = to;
  s->reportsValue = true;
  // This takes the handle's single OnUpdate slot, so calling OnUpdate on the returned handle
  // replaces it.
  s->onUpdate = std::move(onUpdate);
  return Start(std::move(s));
}

TweenHandle TweenRunner::RotateAroundZ(GameObject& object, float degrees, float duration) {
  auto s = NewState(&object, duration);
  auto start = std::make_shared<glm::quat>(1.f, 0.f, 0.f, 0.f);
  Ref<GameObject> ref(&object);
  s->begin = [ref, start] {
    if (ref) *start = ref->GetTransform().GetLocalRotation();
  };
  s->apply = [ref, start, degrees](float e) {
    if (!ref) return;
    // The turn is built from the whole angle so far and applied to the captured start, so rounding
    // does not pile up and angles beyond 360 make full turns. With 90 degrees, e = 0.5 gives 45.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees * e), glm::vec3(0.f, 0.f, 1.f));
    ref->GetTransform().SetLocalRotation(*start * turn);
  };
  return Start(std::move(s));
}

TweenHandle TweenRunner::RotateZPingPong(GameObject& object, float degrees, float legSeconds) {
  return RotateAroundZ(object, degrees, legSeconds).SetPingPong();
}

TweenHandle TweenRunner::DelayedCall(float seconds, std::function<void()> call) {
  // With zero duration the call comes in the very step in which the delay ends.
  auto s = NewState(nullptr, 0.f);
  s->delay = seconds < 0.f ? 0.f : seconds;
  s->ignoreTimeScale = true;
  s->onComplete = std::move(call);
  return Start(std::move(s));
}

TweenHandle TweenRunner::DelayedCall(GameObject& owner, float seconds, std::function<void()> call) {
  auto s = NewState(&owner, 0.f);
  s->delay = seconds < 0.f ? 0.f : seconds;
  s->ignoreTimeScale = true;
  s->onComplete = std::move(call);
  return Start(std::move(s));
}

void TweenRunner::StopAll(GameObject& object) {
  // Marks without erasing, because a call-back may get here while LateUpdate is indexing the list.
  for (auto& t : tweens_)
    if (t->hasOwner && t->owner.Get() == &object) t->finished = true;
}

bool TweenRunner::IsTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<TweenState>& t) {
    return !t->finished && t->hasOwner && t->owner.Get() == &object;
  });
}

void TweenRunner::Clear() {
  // Marked before the list is emptied, so a tween whose call-back called Clear sees the flag in
  // Step and does not complete.
  for (auto& t : tweens_) t->finished = true;
  tweens_.clear();
}

int TweenRunner::GetActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const std::shared_ptr<TweenState>& t) { return !t->finished; }));
}

void TweenRunner::LateUpdate(float deltaTime) {
  const float realDelta = engine_.GetTime().GetUnscaledDeltaTime();
  // Call-backs may start or stop tweens: tweens started now take their first step next frame.
  const size_t count = tweens_.size();
  // The second bound covers a call-back that empties the list.
  for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
    // The copy keeps the state alive if a call-back clears the list or makes it reallocate.
    std::shared_ptr<TweenState> t = tweens_[i];
    Step(*t, deltaTime, realDelta);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenState>& t) { return t->finished; }),
                tweens_.end());
}

void TweenRunner::Step(TweenState& t, float scaledDelta, float realDelta) {
  if (t.finished) return;
  if (IsOwnerGone(t)) {
    t.finished = true;
    return;
  }
  float dt = t.ignoreTimeScale ? realDelta : scaledDelta;
  if (!t.began) {
    t.waited += dt;
    if (t.waited + kEndTolerance < t.delay) return;
    // Time beyond the delay counts toward the first leg: delay 0.5 and waited 0.52 leave 0.02. The
    // max covers a wait that the tolerance ended slightly early.
    dt = std::max(0.f, t.waited - t.delay);
    t.began = true;
    if (t.begin) t.begin();
  }
  t.elapsed += dt;
  float progress = 1.f;
  bool done = true;
  if (t.duration > 0.f) {
    const float legs = t.elapsed / t.duration;
    if (t.pingPong) {
      // Even legs run forward and odd legs back: legs = 2.25 gives progress 0.25, and 3.25 gives
      // 0.75. Near a boundary the tolerance can round leg above legs, hence the clamp of within.
      const float leg = std::floor(legs + kEndTolerance);
      const float within = std::clamp(legs - leg, 0.f, 1.f);
      progress = (static_cast<long>(leg) % 2 == 0) ? within : 1.f - within;
      done = false;
    } else {
      done = legs + kEndTolerance >= 1.f;
      progress = done ? 1.f : legs;
    }
  } else if (t.pingPong) {
    done = false;  // a zero-length swing holds the far end
  }
  const float eased = ApplyEase(t.ease, progress);
  if (t.apply) t.apply(eased);
  if (t.onUpdate) t.onUpdate(t.reportsValue ? t.from + (t.to - t.from) * eased : eased);
  // Tested again because apply or onUpdate may have cancelled the tween, and then onComplete must
  // not run.
  if (!done || t.finished) return;
  // Set before the call-back, so inside it the tween already counts as inactive.
  t.finished = true;
  if (t.onComplete) t.onComplete();
}

}  // namespace engine
