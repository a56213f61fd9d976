/*
 * Checks coroutines and named timers that belong to a component. StartCoroutine runs a routine up
 * to its first wait, and RunFrames then resumes it when its time, frame, fixed step or condition
 * arrives. The small routines below report progress through references to a test's locals, which
 * must therefore live as long as the routine. The engine's default of 90 frames per second turns
 * waits into frame counts.
 */
#include <memory>
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
struct Host : Component {};

Routine AfterSeconds(double s, int& flag) {
  co_await WaitSeconds(s);
  flag++;
}
Routine AfterRealSeconds(double s, int& flag) {
  co_await WaitRealSeconds(s);
  flag++;
}
Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame");
  co_await NextFixedStep();
  log.push_back("fixed");
}
Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner-begin");
  co_await WaitSeconds(0.1);
  log.push_back("inner-end");
}
Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer-begin");
  // Awaiting another routine runs it at once up to its own first wait, and the caller goes on only
  // when it has finished.
  co_await Inner(log);
  log.push_back("outer-end");
}
struct Guard {
  int& destroyed;
  ~Guard() { destroyed++; }
};
Routine Forever(int& destroyed) {
  // The loop never ends, so this destructor can run only when the coroutine's frame is destroyed
  // from outside; the count shows that locals are unwound.
  Guard g{destroyed};
  for (;;) co_await NextFrame();
}
}  // namespace

TEST(Routine, RunsToFirstWaitAtStartThenResumesOnTime) {
  Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  int fired = 0;
  host.StartCoroutine(AfterSeconds(1.0, fired));
  // At 90 fps this is 0.989 s, one frame short of the wait.
  engine.RunFrames(89);
  EXPECT_EQ(fired, 0);
  engine.RunFrames(1);
  EXPECT_EQ(fired, 1);
}

TEST(Routine, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
  Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  int game = 0, real = 0;
  host.StartCoroutine(AfterSeconds(0.08, game));
  host.StartCoroutine(AfterRealSeconds(0.08, real));
  engine.GetTime().SetTimeScale(0.f);
  engine.RunFrames(90);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  engine.GetTime().SetTimeScale(1.f);
  // Frozen time did not count towards the game wait, so it still needs its full 0.08 s: 7 frames
  // give 0.078 s and 8 give 0.089 s.
  engine.RunFrames(8);
  EXPECT_EQ(game, 1);
}

TEST(Routine, NextFrameAndNextFixedStep) {
  Engine engine;
  engine.GetTime().SetTargetFrameRate(50);
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  std::vector<std::string> log;
  host.StartCoroutine(Steps(log));
  EXPECT_EQ(log, std::vector<std::string>{"begin"});
  engine.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame"}));
  // In a frame the fixed step comes before the routine's frame resume, so the step awaited after
  // "frame" is the one in the next frame. At 50 fps each frame holds exactly one 0.02 s step.
  engine.RunFrames(1);
  EXPECT_EQ(log.back(), "fixed");
}

TEST(Routine, NestedRoutineResumesCallerWhenDone) {
  Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  std::vector<std::string> log;
  host.StartCoroutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  engine.RunFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routine, StopsWithItsComponentAndUnwindsLocals) {
  struct Case {
    const char* what;
    std::function<void(Engine&, GameObject&, Host&)> end;
  };
  std::vector<Case> cases{
      {"destroyed", [](Engine& e, GameObject& go, Host&) { e.GetScene().Destroy(go); }},
      {"deactivated", [](Engine&, GameObject& go, Host&) { go.SetActive(false); }},
      {"disabled", [](Engine&, GameObject&, Host& h) { h.SetEnabled(false); }},
      {"stopped", [](Engine&, GameObject&, Host& h) { h.StopAllCoroutines(); }},
  };
  for (auto& c : cases) {
    Engine engine;
    auto& go = engine.GetScene().CreateObject("h");
    auto& host = go.AddComponent<Host>();
    int destroyed = 0;
    host.StartCoroutine(Forever(destroyed));
    engine.RunFrames(3);
    EXPECT_EQ(engine.GetRoutines().GetRunningCount(), 1u) << c.what;
    c.end(engine, go, host);
    // Destroying an object is deferred to the end of the frame, so one more frame is run before
    // checking; the other cases share it.
    engine.RunFrames(1);
    EXPECT_EQ(engine.GetRoutines().GetRunningCount(), 0u) << c.what;
    EXPECT_EQ(destroyed, 1) << c.what;
  }
}

TEST(Routine, WaitUntilChecksOncePerFrame) {
  Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  bool open = false;
  int passed = 0;
  // The flags are passed as parameters, not captured: parameters are kept in the coroutine's
  // frame, while this temporary lambda and its captures are gone once the statement ends.
  host.StartCoroutine([](bool& o, int& p) -> Routine {
    auto isOpen = [&] { return o; };
    co_await WaitUntil(isOpen);
    p++;
  }(open, passed));
  engine.RunFrames(5);
  EXPECT_EQ(passed, 0);
  open = true;
  engine.RunFrames(1);
  EXPECT_EQ(passed, 1);
}

// A condition that owns shared state: each copy's capture must be released exactly once (gcc 12 released the
// capture of a temporary lambda in a co_await twice; under AddressSanitizer that is a use after free).
template <typename Condition>
concept CanWaitOn = requires(Condition&& c) { WaitUntil(std::forward<Condition>(c)); };
using Check = bool (*)();
// With Check& the forwarded argument is an lvalue and with plain Check an rvalue, so the two
// asserts cover a named and a temporary condition.
static_assert(CanWaitOn<Check&>, "a named condition is waited on");
static_assert(!CanWaitOn<Check>, "a temporary condition must not compile");

TEST(Routine, WaitUntilReleasesItsConditionsCaptureOnce) {
  Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  auto gate = std::make_shared<bool>(false);
  std::weak_ptr<bool> watch = gate;
  int passed = 0;
  host.StartCoroutine([](std::shared_ptr<bool> g, int& p) -> Routine {
    auto isOpen = [g] { return *g; };
    co_await WaitUntil(isOpen);
    p++;
  }(gate, passed));
  engine.RunFrames(2);
  *gate = true;
  engine.RunFrames(1);
  EXPECT_EQ(passed, 1);
  // The finished routine has dropped its parameter and every copy of the condition, leaving the
  // test's own pointer. A missed release would show as a higher count and would keep `watch` from
  // expiring below.
  EXPECT_EQ(gate.use_count(), 1);
  gate.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(Routine, CannotBeRewound) {
  int f = 0;
  // The routine is created but not handed to a component; Reset must throw even then.
  Routine r = AfterSeconds(1, f);
  EXPECT_THROW(r.Reset(), std::logic_error);
}

TEST(Invoke, OnceRepeatingCancelAndIsInvoking) {
  Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  int once = 0, rep = 0;
  host.Invoke("once", 0.25f, [&] { once++; });
  host.InvokeRepeating("rep", 0.1f, 0.1f, [&] { rep++; });
  EXPECT_TRUE(host.IsInvoking("once"));
  EXPECT_FALSE(host.IsInvoking("other"));
  engine.RunFrames(45);  // 0.5 s
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(host.IsInvoking("once"));
  // First due at 0.1 s and then every 0.1 s, it fires at 0.1, 0.2, 0.3, 0.4 and 0.5 s.
  EXPECT_EQ(rep, 5);
  host.CancelInvoke("rep");
  engine.RunFrames(45);
  EXPECT_EQ(rep, 5);
  host.Invoke("a", 1.f, [&] { once++; });
  host.Invoke("b", 1.f, [&] { once++; });
  // Without a name the call cancels all of the component's timers, and IsInvoking without a name
  // asks whether any is left.
  host.CancelInvoke();
  EXPECT_FALSE(host.IsInvoking());
}

TEST(Invoke, FrozenByTimeScaleZero) {
  Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  int n = 0;
  host.Invoke("x", 0.1f, [&] { n++; });
  engine.GetTime().SetTimeScale(0.f);
  // A full second of real time passes, ten times the delay, yet game time stands still and the
  // timer must not fire.
  engine.RunFrames(90);
  EXPECT_EQ(n, 0);
}
