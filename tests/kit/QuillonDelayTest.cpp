/*
 * Checks delayed actions run as coroutines on a component, with simulated frames of 1/90 s. A
 * delay starts counting when its routine is started, not when it is created, and ends with the
 * component that runs it.
 */
#include "kit/QuillonDelay.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"

using Mossgate::QuillonDelay;

namespace {
struct Host : engine::Component {};
}  // namespace

TEST(QuillonDelay, GameTimeWaitsStopWithTimeScaleZeroRealTimeWaitsDoNot) {
  engine::Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  int game = 0, real = 0;
  engine.GetTime().SetTimeScale(0.f);
  host.StartCoroutine(QuillonDelay::wait(0.08f, [&] { game++; }));
  host.StartCoroutine(QuillonDelay::waitRealTime(0.08f, [&] { real++; }));
  // 0.08 s takes 7.2 frames, so nine are enough for a wait whose clock runs; the game clock stands
  // still at scale 0.
  engine.RunFrames(9);  // 0.1 s
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  engine.GetTime().SetTimeScale(1.f);
  engine.RunFrames(9);
  EXPECT_EQ(game, 1);
}

TEST(QuillonDelay, AbsentActionEndsAtOnce) {
  engine::Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  // An empty action gives 0 as the routine's id, and no coroutine is left running for the full
  // second.
  EXPECT_EQ(host.StartCoroutine(QuillonDelay::wait(1.f, std::function<void()>{})), 0u);
  EXPECT_EQ(engine.GetRoutines().GetRunningCount(), 0u);
}

TEST(QuillonDelay, ArgumentIsCapturedAtCreationAndPassedOnce) {
  engine::Engine engine;
  auto& host = engine.GetScene().CreateObject("h").AddComponent<Host>();
  std::vector<int> calls;
  int value = 5;
  auto routine = QuillonDelay::wait<int>(1.f, [&](int v) { calls.push_back(v); }, value);
  value = 9;
  engine.RunFrames(10);  // not started yet: nothing happens
  EXPECT_TRUE(calls.empty());
  host.StartCoroutine(std::move(routine));
  // 89 frames are one short of the 1 s delay, so the call must come on exactly the next frame.
  engine.RunFrames(89);
  EXPECT_TRUE(calls.empty());
  engine.RunFrames(1);
  EXPECT_EQ(calls, std::vector<int>{5});
  engine.RunFrames(200);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(QuillonDelay, DroppedWhenTheComponentGoesBeforeTheDelay) {
  engine::Engine engine;
  auto& go = engine.GetScene().CreateObject("h");
  auto& host = go.AddComponent<Host>();
  int n = 0;
  host.StartCoroutine(QuillonDelay::wait(0.5f, [&] { n++; }));
  engine.GetScene().Destroy(go);
  engine.RunFrames(90);
  EXPECT_EQ(n, 0);
}
