/*
 * Plays tweens for a counted number of 0.01 s frames and checks their value, their factor and how
 * often they report finishing. MakeTween supplies a stopped tween whose x runs from 0 to 100, so x
 * is 100 times the factor when the easing is linear. A 0.5 s tween therefore advances its factor
 * by 0.02 a frame. Time is only spent inside Frame, so state read between calls is exactly what
 * the last frame, or a direct call on the tween, left behind.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

class UiTweenTest : public UiFixture {
 protected:
  // A position tween from (0, 0) to (100, 0), stopped, so each test starts it between frames.
  TweenPosition& MakeTween(float duration, float delay = 0.f, UiTween::Style style = UiTween::Style::Once) {
    GameObject& go = Make("moved");
    auto& t = go.AddComponent<TweenPosition>();
    t.SetFrom({0, 0, 0});
    t.SetTo({100, 0, 0});
    t.SetDuration(duration);
    t.SetDelay(delay);
    t.SetStyle(style);
    // A new tween is enabled from creation, so without this it would already advance in the first
    // frame instead of waiting for PlayForward or PlayReverse.
    t.SetEnabled(false);
    t.OnFinished().Add([this] { ++finished; });
    return t;
  }
  float X(const UiTween& t) const { return t.GetTransform().GetLocalPosition().x; }

  // Counts finished events, so a test can tell a second, unwanted one from the first.
  int finished = 0;
};

struct TimingCase {
  const char* name;
  UiTween::Style style;
  float duration, delay;
  int frames;           // frames of 0.01 s after starting
  float factor;         // expected linear factor
  bool isFinished;      // raised its finished event (exactly once) and disabled itself
};

class UiTweenTiming : public UiTweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(UiTweenTiming, FactorAndEndAfterFrames) {
  const TimingCase& c = GetParam();
  TweenPosition& t = MakeTween(c.duration, c.delay, c.style);
  t.PlayForward();
  // Comes after PlayForward because a reset goes to the start of the current direction.
  t.ResetToBeginning();
  Frame(c.frames);
  EXPECT_NEAR(t.GetFactor(), c.factor, 1e-4f) << c.name;
  EXPECT_NEAR(X(t), c.factor * 100.f, 1e-2f) << c.name;
  EXPECT_EQ(finished, c.isFinished ? 1 : 0) << c.name;
  EXPECT_EQ(t.IsEnabled(), !c.isFinished) << c.name;
}

// A delay uses up frames first: 45 frames less 20 of delay leave 25, or half of 0.5 s. Sixty
// frames are 1.2 durations, which a loop wraps to 0.2 and a ping-pong folds back to 2 - 1.2 = 0.8.
// Loop and ping-pong never finish, so they stay enabled.
INSTANTIATE_TEST_SUITE_P(
    Styles, UiTweenTiming,
    ::testing::Values(TimingCase{"once halfway", UiTween::Style::Once, 0.5f, 0.f, 25, 0.5f, false},
                      TimingCase{"once one frame short", UiTween::Style::Once, 0.5f, 0.f, 49, 0.98f, false},
                      TimingCase{"once at its duration", UiTween::Style::Once, 0.5f, 0.f, 50, 1.f, true},
                      TimingCase{"once long after", UiTween::Style::Once, 0.5f, 0.f, 200, 1.f, true},
                      TimingCase{"still in its delay", UiTween::Style::Once, 0.5f, 0.2f, 20, 0.f, false},
                      TimingCase{"delay then halfway", UiTween::Style::Once, 0.5f, 0.2f, 45, 0.5f, false},
                      TimingCase{"delay then end", UiTween::Style::Once, 0.5f, 0.2f, 70, 1.f, true},
                      TimingCase{"negative delay is none", UiTween::Style::Once, 0.5f, -1.f, 25, 0.5f, false},
                      TimingCase{"zero duration ends at once", UiTween::Style::Once, 0.f, 0.f, 1, 1.f, true},
                      TimingCase{"loop wraps", UiTween::Style::Loop, 0.5f, 0.f, 60, 0.2f, false},
                      TimingCase{"ping-pong comes back", UiTween::Style::PingPong, 0.5f, 0.f, 60, 0.8f, false},
                      TimingCase{"ping-pong full cycle", UiTween::Style::PingPong, 0.5f, 0.f, 100, 0.f, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a test name, so "loop wraps"
      // becomes "loop_wraps". The cast matters because isalnum is undefined for negative char
      // values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(UiTweenTest, OnceEndsExactlyOnItsEndValueAndStaysThere) {
  TweenPosition& t = MakeTween(0.3f);
  t.SetEase(Ease::OutBack);  // overshoots on the way, but the end is exact
  t.PlayForward();
  Frame(30);
  EXPECT_EQ(t.GetTransform().GetLocalPosition(), glm::vec3(100, 0, 0));
  // Moves the object by hand after the end. A tween that still wrote its end value would pull x
  // back to 100.
  t.GetTransform().SetLocalPosition({7, 0, 0});
  Frame(10);
  EXPECT_EQ(X(t), 7.f);  // a finished tween no longer writes
}

TEST_F(UiTweenTest, ReverseRunsBackToTheStartAndFinishesThere) {
  TweenPosition& t = MakeTween(0.5f);
  t.PlayForward();
  Frame(50);
  ASSERT_EQ(finished, 1);
  // Plays back from the finished end without a reset, which must also enable the tween again.
  t.PlayReverse();
  EXPECT_EQ(t.GetDirection(), UiTween::Direction::Reverse);
  Frame(25);
  EXPECT_NEAR(X(t), 50.f, 1e-2f);
  Frame(25);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(X(t), 0.f);  // exactly the start: handlers compare it
  EXPECT_FALSE(t.IsEnabled());
}

TEST_F(UiTweenTest, ReversingARunningTweenTurnsItAroundWhereItIsWithoutItsDelay) {
  TweenPosition& t = MakeTween(0.5f, 0.3f);
  t.PlayForward();
  // The delay takes 30 frames and the other 20 bring the factor to 0.4. Reversed, 10 frames lead
  // to 0.2 and 10 more to 0; a second delay would have held it at 0.4.
  Frame(30 + 20);  // delay, then 0.4 of the way
  t.PlayReverse();
  Frame(10);
  EXPECT_NEAR(t.GetFactor(), 0.2f, 1e-4f);
  Frame(10);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(X(t), 0.f);
}

TEST_F(UiTweenTest, ResetToBeginningSamplesTheStartOfItsDirectionAtOnce) {
  TweenPosition& t = MakeTween(0.5f);
  t.PlayForward();
  Frame(20);
  // The value is written during the call itself, so x is already 0 before another frame runs.
  t.ResetToBeginning();
  EXPECT_EQ(X(t), 0.f);
  EXPECT_EQ(t.GetFactor(), 0.f);
  t.PlayReverse();
  t.ResetToBeginning();
  EXPECT_EQ(X(t), 100.f);  // reverse begins at the end value
  Frame(50);
  EXPECT_EQ(X(t), 0.f);
  EXPECT_EQ(finished, 1);
}

TEST_F(UiTweenTest, AFinishedHandlerMayPlayTheTweenAgain) {
  TweenPosition& t = MakeTween(0.1f);
  t.OnFinished().Add([&] {
    // The direction check stops the handler from restarting the tween when the reverse run
    // finishes as well.
    if (t.GetDirection() == UiTween::Direction::Forward) t.PlayReverse();
  });
  t.PlayForward();
  Frame(10);
  EXPECT_EQ(finished, 1);
  // The handler runs while the tween is ending, and the tween's own switching off must not undo
  // that restart.
  EXPECT_TRUE(t.IsEnabled());
  Frame(10);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(X(t), 0.f);
}

TEST_F(UiTweenTest, RunsOnRealTimeWhileThePauseHoldsGameTimeUnlessToldOtherwise) {
  TweenPosition& t = MakeTween(0.5f);
  engine.GetTime().SetTimeScale(0.f);
  t.PlayForward();
  Frame(25);
  EXPECT_NEAR(X(t), 50.f, 1e-2f);
  // Until now the tween ran on real time despite a time scale of 0. From here it follows game
  // time, which stands still, so x stays at 50.
  t.SetIgnoreTimeScale(false);
  Frame(25);
  EXPECT_NEAR(X(t), 50.f, 1e-2f);
}

TEST_F(UiTweenTest, AnInactiveObjectHoldsItsTween) {
  TweenPosition& t = MakeTween(0.5f);
  t.PlayForward();
  Frame(10);
  t.GetGameObject().SetActive(false);
  Frame(100);
  t.GetGameObject().SetActive(true);
  // Read before another frame runs: the factor is still the 10 / 50 reached before the object was
  // switched off, so the 100 inactive frames were not caught up.
  EXPECT_NEAR(t.GetFactor(), 0.2f, 1e-4f);
}

TEST_F(UiTweenTest, ATweenEnabledFromCreationRunsFromTheFirstFrame) {
  GameObject& go = Make("auto");
  auto& t = go.AddComponent<TweenScale>();
  t.SetFrom(glm::vec3(0.f));
  t.SetTo(glm::vec3(2.f));
  t.SetDuration(0.1f);
  // Nothing called PlayForward. Five of ten frames bring the scale halfway from 0 to 2.
  Frame(5);
  EXPECT_NEAR(go.GetTransform().GetLocalScale().x, 1.f, 1e-3f);
}

TEST_F(UiTweenTest, AlphaFadesTheWidgetAndEverythingBelowIt) {
  Widget& parent = MakeWidget("panel", {0, 0}, {100, 100});
  Widget& child = MakeWidget("child", {0, 0}, {10, 10}, &parent.GetGameObject());
  child.SetAlpha(0.5f);
  TweenAlpha& fade = TweenAlpha::Begin(parent.GetGameObject(), 0.2f, 0.f);
  Frame(10);
  EXPECT_NEAR(parent.GetAlpha(), 0.5f, 1e-4f);
  // The final alpha multiplies down the hierarchy: 0.5 from the parent times the child's own 0.5
  // gives 0.25.
  EXPECT_NEAR(child.GetFinalAlpha(), 0.25f, 1e-4f);
  Frame(10);
  EXPECT_EQ(parent.GetAlpha(), 0.f);
  EXPECT_EQ(child.GetFinalAlpha(), 0.f);
  EXPECT_FALSE(fade.IsEnabled());
}

TEST_F(UiTweenTest, BeginTweensFromTheCurrentValue) {
  GameObject& go = Make("box");
  go.GetTransform().SetLocalPosition({10, 20, 0});
  // Only duration and target are passed, and the start is the current position, so halfway from 10
  // to 30 is 20.
  TweenPosition::Begin(go, 0.1f, {30, 20, 0});
  Frame(5);
  EXPECT_NEAR(go.GetTransform().GetLocalPosition().x, 20.f, 1e-3f);
  // Starts while the position tween still has frames left; the two drive different properties of
  // the same object.
  TweenScale::Begin(go, 0.1f, glm::vec3(3.f));
  Frame(10);
  EXPECT_EQ(go.GetTransform().GetLocalScale(), glm::vec3(3.f));
}

}  // namespace
