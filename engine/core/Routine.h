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
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, NextFixedStep, GameSeconds, FixedSeconds, RealSeconds, Until };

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

// Awaitables. gcc 12 destroys the temporaries of a full-expression that holds a co_await twice (a capture of a
// temporary lambda is released twice: reference counts underflow, memory is used after it is freed), so no
// awaitable may own anything with a destructor. The timed waits carry plain numbers; WaitUntil keeps only a
// pointer to a callable that the routine names, which lives in the coroutine frame across the suspension:
//
//   auto isDone = [request] { return request->IsDone(); };
//   co_await engine::WaitUntil(isDone);
//
// WaitUntil refuses a temporary callable at compile time, so the faulty form cannot come back. The same holds for
// a nested routine whose call takes such a temporary (a lambda, a std::string): make the routine in a statement
// of its own, then co_await it by name.
struct WaitAwaiter {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = {kind, seconds, {}}; }
  void await_resume() const noexcept {}
};

template <typename Condition>
struct WaitUntilAwaiter {
  Condition* condition;  // the routine's own named callable, alive for as long as the routine is suspended here
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = {WaitKind::Until, 0.0, [c = condition] { return static_cast<bool>((*c)()); }};
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (frozen while the time scale is 0).
inline WaitAwaiter WaitSeconds(double seconds) { return {WaitKind::GameSeconds, seconds}; }
// Waits this many seconds of scaled game time and resumes in the fixed phase just before the physics step its end
// falls in, with the time reading that end: for a wait whose end changes the physics (a kick, a push, a spring's
// next target), so that it ends on the same step at any frame rate, and waits in a row add up exactly.
inline WaitAwaiter WaitFixedSeconds(double seconds) { return {WaitKind::FixedSeconds, seconds}; }
// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter WaitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }
// Resumes in the routine phase of the next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
// Resumes right after the next physics step.
inline WaitAwaiter NextFixedStep() { return {WaitKind::NextFixedStep, 0.0}; }
// Resumes in the first routine phase in which the condition holds (checked once a frame). The condition must be
// a named callable of the routine (see above).
template <typename Condition>
  requires std::is_invocable_r_v<bool, Condition&>
WaitUntilAwaiter<Condition> WaitUntil(Condition& condition) {
  return {&condition};
}
template <typename Condition>
  requires(!std::is_lvalue_reference_v<Condition>)
void WaitUntil(Condition&& condition) = delete;

}  // namespace engine
