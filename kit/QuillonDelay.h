#pragma once
// Runs an action after a delay, on game time (wait) or on real time (waitRealTime). Each call makes a routine
// that the caller starts on one of its components, so the action dies with that component:
//   StartCoroutine(Mossgate::QuillonDelay::wait(0.5f, [this] { ShowPanel(); }));
// Creating the routine alone does nothing; an absent action ends at once without waiting.
#include <functional>
#include <utility>

#include "engine/core/Core.h"

namespace Mossgate {

class QuillonDelay {
 public:
  static engine::Routine wait(float delay, std::function<void()> action) {
    if (!action) co_return;
    co_await engine::WaitSeconds(delay);
    action();
  }

  // arg is captured now, not when the action runs.
  template <class T>
  static engine::Routine wait(float delay, std::function<void(T)> action, T arg) {
    if (!action) co_return;
    co_await engine::WaitSeconds(delay);
    action(std::move(arg));
  }

  static engine::Routine waitRealTime(float delay, std::function<void()> action) {
    if (!action) co_return;
    co_await engine::WaitRealSeconds(delay);
    action();
  }

  template <class T>
  static engine::Routine waitRealTime(float delay, std::function<void(T)> action, T arg) {
    if (!action) co_return;
    co_await engine::WaitRealSeconds(delay);
    action(std::move(arg));
  }
};

}  // namespace Mossgate
