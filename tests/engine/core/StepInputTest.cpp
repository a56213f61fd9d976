// Input on the physics step of its moment: an event stamped inside a frame reaches the fixed step its moment
// falls in, whatever the frame rate, both as a call handed to the step (Engine::RunAtStepOf) and as the step's
// own events (Input::GetStepEvents); a fixed-seconds wait ends on the same step at every rate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

constexpr double kStep = Time::kFixedDeltaTime;

// The step a moment falls in, by number: step n covers [(n - 1) x 0.02, n x 0.02).
long StepOf(double moment) { return static_cast<long>(std::floor(moment / 0.02 + 1e-6)) + 1; }
long StepNumber(double stepEnd) { return std::lround(stepEnd / kStep); }
// Inside a step call (or a fixed-seconds wait ending) the fixed time is the start of the step about to run.
long StepOfCall(Engine& engine) {
  EXPECT_TRUE(engine.GetTime().IsInFixedStep());
  return std::lround(engine.GetTime().GetFixedTime() / kStep) + 1;
}

// On every fixed step: the step's number and the events it was given.
struct StepLog : Component {
  struct Seen {
    long step;
    InputEvent::Type type;
    double time;
  };
  std::vector<Seen> seen;
  void FixedUpdate() override {
    for (const InputEvent& e : GetEngine().GetInput().GetStepEvents())
      seen.push_back({StepNumber(GetEngine().GetTime().GetFixedTime()), e.type, e.time});
  }
};

Routine KickAfter(double seconds, Engine& engine, long& step, double& at) {
  co_await WaitFixedSeconds(seconds);
  step = std::lround(engine.GetTime().GetFixedTime() / kStep) + 1;  // resumed just before this step
  at = engine.GetTime().GetTime();
  co_await WaitFixedSeconds(seconds);  // a second wait counts from the first one's end, not from its step
  at = engine.GetTime().GetTime() - at;
}

struct Host : Component {};

const int kRates[] = {30, 60, 90, 144};

}  // namespace

// Script moments inside frames and steps, on a step's start, and just before a step's end.
TEST(StepInputTest, AScriptedPressRunsOnTheStepOfItsMomentAtEveryFrameRate) {
  const double moments[] = {0.131, 0.25, 0.4, 0.419, 0.7071, 1.0};
  for (int fps : kRates) {
    for (double moment : moments) {
      Engine engine;
      engine.GetTime().SetTargetFrameRate(fps);
      InputScript script;
      script.TouchDown(moment, {10.f, 10.f});
      long ranOn = -1;
      double eventTime = -1.0;
      // The frame routes the press before its steps (as the UI does) and hands what it does to the step of its
      // moment.
      struct Router : System {
        Engine* engine = nullptr;
        long* ranOn = nullptr;
        double* eventTime = nullptr;
        void BeginFrame() override {
          for (const InputEvent& e : engine->GetInput().GetFrameEvents()) {
            *eventTime = e.time;
            Engine* at = engine;
            long* out = ranOn;
            engine->RunAtStepOf(e.time, [at, out, moment = e.time] {
              *out = StepOfCall(*at);
              EXPECT_DOUBLE_EQ(at->GetTime().GetTime(), moment);  // the call reads its moment
            });
          }
        }
      } router;
      router.engine = &engine;
      router.ranOn = &ranOn;
      router.eventTime = &eventTime;
      engine.AddSystem(router);
      engine.RunUntil(1.5, &script);
      EXPECT_NEAR(eventTime, moment, 1e-6) << fps << " fps";
      EXPECT_EQ(ranOn, StepOf(moment)) << "a press at " << moment << " s at " << fps << " fps";
      engine.RemoveSystem(router);
    }
  }
}

TEST(StepInputTest, EveryEventReachesExactlyTheStepItsMomentFallsIn) {
  const double moments[] = {0.005, 0.0333, 0.061, 0.1, 0.1399, 0.52};
  for (int fps : kRates) {
    Engine engine;
    engine.GetTime().SetTargetFrameRate(fps);
    auto& log = engine.GetScene().CreateObject("log").AddComponent<StepLog>();
    InputScript script;
    for (size_t i = 0; i < std::size(moments); ++i)
      script.Add(moments[i],
                 {i % 2 ? InputEvent::Type::TouchUp : InputEvent::Type::TouchDown, 0, {}, Key::Unknown, {}});
    engine.RunUntil(1.0, &script);
    ASSERT_EQ(log.seen.size(), std::size(moments)) << fps << " fps";
    for (size_t i = 0; i < std::size(moments); ++i) {
      EXPECT_EQ(log.seen[i].step, StepOf(moments[i])) << "event at " << moments[i] << " s, " << fps << " fps";
      EXPECT_NEAR(log.seen[i].time, moments[i], 1e-6);
    }
  }
}

// A frame spans real and game time: a moment of real time inside it maps in proportion, stretched by a stall's
// clamp or the time scale; before the frame or unknown is its start, after it its end.
TEST(StepInputTest, AFrameMapsRealMomentsOntoItsGameTime) {
  const FrameSpan span{1.0, 1.5, 10.0, 10.25};  // half speed
  struct Case {
    double real, game;
  };
  const Case cases[] = {{1.0, 10.0}, {1.25, 10.125}, {1.5, 10.25}, {0.5, 10.0}, {2.0, 10.25}, {-1.0, 10.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(span.GameTimeOf(c.real), c.game) << c.real;
}

TEST(StepInputTest, AnEventOfUnknownMomentActsOnTheFramesFirstStep) {
  Engine engine;
  engine.GetTime().SetTargetFrameRate(30);
  auto& log = engine.GetScene().CreateObject("log").AddComponent<StepLog>();
  engine.RunFrames(3);  // game time 0.1: five steps ran
  engine.GetInput().Push({InputEvent::Type::KeyDown, 0, {}, Key::Space, {}});
  engine.RunFrames(1);  // to 0.1333: step 6 [0.1, 0.12) runs, step 7 [0.12, 0.14) waits for the next frame
  ASSERT_EQ(log.seen.size(), 1u);
  EXPECT_EQ(log.seen[0].step, 6);
  EXPECT_NEAR(log.seen[0].time, 0.1, 1e-6);
}

// While game time stands still no step runs; what happened then does not act once it goes on.
TEST(StepInputTest, EventsWhileGameTimeStandsStillReachNoStep) {
  Engine engine;
  auto& log = engine.GetScene().CreateObject("log").AddComponent<StepLog>();
  engine.RunFrames(5);
  engine.GetTime().SetTimeScale(0.f);
  engine.GetInput().Push({InputEvent::Type::KeyDown, 0, {}, Key::Space, {}});
  engine.RunFrames(5);
  EXPECT_TRUE(engine.GetInput().GetKey(Key::Space));  // the frame's state still sees it
  engine.GetTime().SetTimeScale(1.f);
  engine.RunFrames(5);
  EXPECT_TRUE(log.seen.empty());
  EXPECT_EQ(engine.GetInput().GetStepPendingCount(), 0u);
}

// Calls for one step run in time order, equal times in the order handed over, and one a call adds for the
// same step still runs on it; a moment already passed runs before the next step.
TEST(StepInputTest, StepCallsRunInTimeOrderAndLateOnesOnTheNextStep) {
  Engine engine;
  engine.GetTime().SetTargetFrameRate(50);
  engine.RunFrames(10);  // 0.2 s, ten steps
  std::vector<std::string> order;
  Engine* e = &engine;
  // All fall in step 11, [0.2, 0.22).
  engine.RunAtStepOf(0.215, [&order] { order.push_back("b"); });
  engine.RunAtStepOf(0.205, [&order, e] {
    order.push_back("a");
    e->RunAtStepOf(0.21, [&order] { order.push_back("a2"); });
  });
  engine.RunAtStepOf(0.215, [&order] { order.push_back("c"); });
  engine.RunAtStepOf(0.22, [&order] { order.push_back("next step"); });
  engine.RunAtStepOf(0.1, [&order, e] { order.push_back("late@" + std::to_string(StepOfCall(*e))); });
  engine.RunFrames(1);
  const std::vector<std::string> expected{"late@11", "a", "a2", "b", "c"};
  EXPECT_EQ(order, expected);
}

TEST(StepInputTest, AFixedSecondsWaitEndsOnTheSameStepAtEveryFrameRate) {
  for (int fps : kRates) {
    Engine engine;
    engine.GetTime().SetTargetFrameRate(fps);
    auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
    long started = -1, ended = -1;
    double second = 0.0;
    // Started on step 8 (the moment 0.15 falls in), as a press handed to the step starts a kick.
    engine.RunAtStepOf(0.15, [&] {
      started = StepOfCall(engine);
      host.StartCoroutine(KickAfter(0.2, engine, ended, second));
    });
    engine.RunUntil(1.0);
    EXPECT_EQ(started, 8) << fps << " fps";
    EXPECT_EQ(ended, 18) << fps << " fps";  // counted from the moment 0.15: 0.35 falls in step 18, [0.34, 0.36)
    EXPECT_NEAR(second, 0.2, 1e-9) << fps << " fps";
  }
}
