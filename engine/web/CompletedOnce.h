#pragma once
// A result written once, by whichever thread finishes first, and read by the main thread once IsDone says so.
// After that it never changes, so readers take no lock and references into it stay valid.
#include <atomic>
#include <utility>

namespace engine {

template <typename T>
class CompletedOnce {
 public:
  bool IsDone() const { return isDone_.load(std::memory_order_acquire); }

  // The result once done; an empty T before.
  const T& Get() const {
    static const T empty{};
    return IsDone() ? value_ : empty;
  }

  // Only the first call stores its value (a worker and a cancelling destructor may race); returns whether this
  // call was the one.
  bool Set(T value) {
    if (isClaimed_.exchange(true, std::memory_order_acq_rel)) return false;
    value_ = std::move(value);
    isDone_.store(true, std::memory_order_release);
    return true;
  }

 private:
  std::atomic<bool> isClaimed_{false};
  std::atomic<bool> isDone_{false};
  T value_{};
};

}  // namespace engine
