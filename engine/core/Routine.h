#pragma once
// Routines: timed behaviour written as C++20 coroutines and run by the frame loop on the main thread.
//
//   engine::Routine Blink(Lamp& lamp) {
//     for (;;) { lamp.Toggle(); co_await engine::WaitSeconds(0.5f); }
//   }
//   component.StartCoroutine(Blink(lamp));
//
// A routine is lazy: creating it does nothing until it is started on a component. It then runs at once up to
// its first wait, and stops for good when the component is destroyed, disabled or its object deactivated.
// A routine may co_await another routine; the outer one resumes when the inner one has finished.
#include <coroutine>
#include <functional>
#include <stdexcept>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, NextFixedStep, GameSeconds, RealSeconds, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::coroutine_handle<promise_type> child;  // set while awaiting a nested routine; owned by the runner

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  // Routines cannot be rewound.
  [[noreturn]] void Reset() { throw std::logic_error("Routine::Reset is not supported"); }
  Handle Release() { return std::exchange(handle_, {}); }

  // co_await of a nested routine: the runner resumes it in place of the caller until it is done.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle parent) noexcept { parent.promise().child = Release(); }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (frozen while the time scale is 0).
inline WaitAwaiter WaitSeconds(double seconds) { return {{WaitKind::GameSeconds, seconds, {}}}; }
// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter WaitRealSeconds(double seconds) { return {{WaitKind::RealSeconds, seconds, {}}}; }
// Resumes in the routine phase of the next frame.
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}}}; }
// Resumes right after the next physics step.
inline WaitAwaiter NextFixedStep() { return {{WaitKind::NextFixedStep, 0.0, {}}}; }
// Resumes in the first routine phase in which the condition holds (checked once a frame).
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{WaitKind::Until, 0.0, std::move(condition)}};
}

}  // namespace engine
