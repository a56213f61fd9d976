/*
 * Runs tweens inside a real engine and checks positions, reported values and callbacks after exact
 * numbers of frames. The fixture fixes the frame rate, registers the runner as a system and a
 * service, and the tests then start tweens and advance time with RunFrames. Time scale, delays,
 * cancelling, destroyed objects and tweens started from callbacks are each covered, and so is the
 * rule that completion fires once or, after a cancel, not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenRunnerTest : public ::testing::Test {
 protected:
  TweenRunnerTest() {
    engine.GetTime().SetTargetFrameRate(100);  // frames of exactly 0.01 s
    engine.AddSystem(tweens);
    engine.SetService<TweenRunner>(&tweens);
  }
  // The members are destroyed after this body, tweens first, so the runner has to be unregistered
  // here while both objects are still alive.
  ~TweenRunnerTest() override { engine.RemoveSystem(tweens); }

  GameObject& Make(const char* name) { return engine.GetScene().CreateObject(name); }

  // The engine must be declared before the runner, because the runner is built from a reference to
  // it and must go away first.
  Engine engine;
  TweenRunner tweens{engine};
};

// Maps an angle given in 0..360 to a signed one, so 350 becomes -10 and small swings around zero
// compare without a jump.
float ZAngle(const GameObject& go) {
  float z = go.GetTransform().GetLocalEulerAngles().z;
  return z > 180.f ? z - 360.f : z;
}

}  // namespace

TEST_F(TweenRunnerTest, MoveReachesTargetExactlyAtItsDurationAndCompletesOnce) {
  auto& go = Make("a");
  go.GetTransform().SetPosition({0, 0, 5});
  int completed = 0;
  tweens.Move(go, {10, 20, 5}, 0.5f).OnComplete([&] { ++completed; });
  // 25 frames are 0.25 s, half the duration, so x is half of 10. The next 24 stop one frame short
  // of the end at frame 49, and frame 50 must finish it.
  engine.RunFrames(25);
  EXPECT_NEAR(go.GetTransform().GetPosition().x, 5.f, 1e-3f);  // linear by default
  engine.RunFrames(24);
  EXPECT_EQ(completed, 0);
  engine.RunFrames(1);
  EXPECT_EQ(completed, 1);
  // Compared without tolerance: the last step has to land on the target itself and not on a
  // rounded interpolation.
  EXPECT_EQ(go.GetTransform().GetPosition(), glm::vec3(10, 20, 5));
  engine.RunFrames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.GetActiveCount(), 0);
}

TEST_F(TweenRunnerTest, MoveLocalWorksInTheParentsSpace) {
  auto& parent = Make("p");
  parent.GetTransform().SetPosition({100, 0, 0});
  auto& child = engine.GetScene().CreateObject("c", &parent.GetTransform());
  tweens.MoveLocal(child, {0, 10, 0}, 0.1f);
  engine.RunFrames(10);
  EXPECT_EQ(child.GetTransform().GetLocalPosition(), glm::vec3(0, 10, 0));
  // The child moved only along its local y, so its world x is still the parent's 100.
  EXPECT_NEAR(child.GetTransform().GetPosition().x, 100.f, 1e-4f);
}

TEST_F(TweenRunnerTest, ValueTweenReportsEasedValuesAndStartsAfterItsDelay) {
  auto& go = Make("cam");
  std::vector<float> seen;
  tweens.Value(go, 10.f, 20.f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::InOutQuad).SetDelay(0.2f);
  engine.RunFrames(20);
  EXPECT_TRUE(seen.size() <= 1);  // the delay is still running (at most the start value)
  // 45 frames are now done: 0.2 s of delay and 0.25 s of the 0.5 s tween. The last 30 bring it to
  // 0.75 s, past the end at 0.7 s.
  engine.RunFrames(25);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 15.f, 0.05f);  // half way through an in-out curve is half the value
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(seen.back(), 20.f);
}

TEST_F(TweenRunnerTest, GameTimeTweensFreezeAtTimeScaleZeroUnlessTheyIgnoreIt) {
  auto& a = Make("a");
  auto& b = Make("b");
  tweens.MoveLocal(a, {10, 0, 0}, 1.f);
  tweens.MoveLocal(b, {10, 0, 0}, 1.f).SetIgnoreTimeScale();
  int called = 0;
  tweens.DelayedCall(0.5f, [&] { ++called; });
  engine.GetTime().SetTimeScale(0.f);
  // 50 frames are 0.5 s of real time but no game time at all, so a stays put, while b covers half
  // of its 10 units in half of its 1 s.
  engine.RunFrames(50);
  EXPECT_FLOAT_EQ(a.GetTransform().GetLocalPosition().x, 0.f);
  EXPECT_NEAR(b.GetTransform().GetLocalPosition().x, 5.f, 1e-3f);
  EXPECT_EQ(called, 1);  // delayed calls run on real time
}

TEST_F(TweenRunnerTest, RotateZPingPongSwingsBackAndForthForEver) {
  auto& arrow = Make("arrow");
  bool completed = false;
  tweens.RotateZPingPong(arrow, 28.8f, 1.5f).OnComplete([&] { completed = true; });
  struct Case {
    int frames;
    float angle;
  };
  // Cumulative frames of 0.01 s: a quarter leg, end of the first leg, middle of the way back, back at 0.
  for (Case c : {Case{75, 14.4f}, Case{75, 28.8f}, Case{75, 14.4f}, Case{75, 0.f}, Case{150, 28.8f}}) {
    // One leg lasts 1.5 s, or 150 frames, so 75 frames cover half of it: 14.4 of 28.8 degrees. The
    // final 150 frames start at 0 and cover the whole third leg.
    engine.RunFrames(c.frames);
    EXPECT_NEAR(ZAngle(arrow), c.angle, 0.05f) << engine.GetTime().GetFrameCount();
  }
  engine.RunFrames(1000);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tweens.IsTweening(arrow));
}

TEST_F(TweenRunnerTest, StopAllCancelsOnlyThatObjectsTweensWithoutCompletion) {
  auto& a = Make("a");
  auto& b = Make("b");
  int completions = 0;
  tweens.MoveLocal(a, {10, 0, 0}, 0.2f).OnComplete([&] { ++completions; });
  // A null value callback is accepted; the tween still runs and counts as one of a's tweens, so
  // StopAll must cancel it as well.
  tweens.Value(a, 0.f, 1.f, 0.2f, nullptr).OnComplete([&] { ++completions; });
  tweens.MoveLocal(b, {10, 0, 0}, 0.2f).OnComplete([&] { ++completions; });
  engine.RunFrames(10);
  tweens.StopAll(a);
  EXPECT_FALSE(tweens.IsTweening(a));
  engine.RunFrames(20);
  EXPECT_EQ(completions, 1);
  // Stopping leaves the object where it was, at 5 after 0.1 s of 0.2 s, with no snap to the target
  // or back to the start. The single completion is b's.
  EXPECT_NEAR(a.GetTransform().GetLocalPosition().x, 5.f, 1e-3f);
  EXPECT_FLOAT_EQ(b.GetTransform().GetLocalPosition().x, 10.f);
}

TEST_F(TweenRunnerTest, TweensOfDestroyedObjectsAreDropped) {
  auto& a = Make("a");
  int completions = 0;
  tweens.MoveLocal(a, {10, 0, 0}, 0.2f).OnComplete([&] { ++completions; });
  // This delayed call is tied to the object, so it must vanish with it, unlike the form without an
  // object used elsewhere.
  tweens.DelayedCall(a, 0.1f, [&] { ++completions; });
  engine.GetScene().Destroy(a);
  engine.RunFrames(30);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.GetActiveCount(), 0);
}

TEST_F(TweenRunnerTest, HandleCancelAndCallbacksThatStartTweens) {
  auto& a = Make("a");
  auto h = tweens.MoveLocal(a, {10, 0, 0}, 0.2f);
  EXPECT_TRUE(h.IsActive());
  h.Cancel();
  EXPECT_FALSE(h.IsActive());
  h.SetEase(Ease::OutBack);  // inert, no crash
  int chained = 0;
  // The inner call is added while the runner is carrying out the outer one, so its list of tweens
  // must tolerate growing during a callback. Both delays together take about 10 of the 20 frames.
  tweens.DelayedCall(0.05f, [&] { tweens.DelayedCall(0.05f, [&] { ++chained; }); });
  engine.RunFrames(20);
  EXPECT_EQ(chained, 1);
  EXPECT_FLOAT_EQ(a.GetTransform().GetLocalPosition().x, 0.f);
}

// With no duration there is no progress to divide out: the first step must place the object on its
// target and complete.
TEST_F(TweenRunnerTest, ZeroDurationCompletesOnItsFirstStep) {
  auto& a = Make("a");
  bool done = false;
  tweens.MoveLocal(a, {3, 0, 0}, 0.f).OnComplete([&] { done = true; });
  engine.RunFrames(1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(a.GetTransform().GetLocalPosition().x, 3.f);
}
