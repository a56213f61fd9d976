// Space or Enter as the finger: a key acts on the physics step of its moment, at any frame rate, and a release
// no step saw (game time stood still) still lifts the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "shell/KeyFinger.h"

namespace {

long StepNumber(engine::Engine& engine) {
  return std::lround(engine.GetTime().GetFixedTime() / engine::Time::kFixedDeltaTime);
}

struct Heard {
  std::vector<long> presses, releases;  // step numbers (0: outside the fixed phase)
};

KeyFinger& AddFinger(engine::Engine& engine, Heard& heard, bool allowed = true) {
  auto& finger = engine.GetScene().CreateObject("Keys").AddComponent<KeyFinger>();
  finger.press = [&engine, &heard] {
    heard.presses.push_back(engine.GetTime().IsInFixedStep() ? StepNumber(engine) : 0);
  };
  finger.release = [&engine, &heard] {
    heard.releases.push_back(engine.GetTime().IsInFixedStep() ? StepNumber(engine) : 0);
  };
  finger.isAllowed = [allowed] { return allowed; };
  return finger;
}

TEST(KeyFingerTest, AKeyActsOnTheStepOfItsMomentAtEveryFrameRate) {
  for (int fps : {30, 60, 90, 144}) {
    engine::Engine engine;
    engine.GetTime().SetTargetFrameRate(fps);
    Heard heard;
    AddFinger(engine, heard);
    engine::InputScript script;
    script.KeyDown(0.131, engine::Key::Space);  // step 7: [0.12, 0.14)
    script.KeyDown(0.2, engine::Key::Return);   // both held: still one finger
    script.KeyUp(0.3333, engine::Key::Space);
    script.KeyUp(0.4517, engine::Key::Return);  // step 23: [0.44, 0.46), the finger lifts
    engine.RunUntil(1.0, &script);
    EXPECT_EQ(heard.presses, std::vector<long>{7}) << fps << " fps";
    EXPECT_EQ(heard.releases, std::vector<long>{23}) << fps << " fps";
  }
}

TEST(KeyFingerTest, AReleaseWhileGameTimeStandsStillLiftsTheFinger) {
  engine::Engine engine;
  Heard heard;
  KeyFinger& finger = AddFinger(engine, heard);
  engine::InputScript script;
  script.KeyDown(0.05, engine::Key::Space);
  engine.RunUntil(0.2, &script);
  ASSERT_TRUE(finger.IsDown());
  engine.GetTime().SetTimeScale(0.f);
  script.KeyUp(0.25, engine::Key::Space);
  engine.RunUntil(0.4, &script);
  EXPECT_FALSE(finger.IsDown());
  EXPECT_EQ(heard.releases.size(), 1u);
}

TEST(KeyFingerTest, AKeyPressedWhileThePlayAreaTakesNoFingerDoesNothing) {
  engine::Engine engine;
  Heard heard;
  AddFinger(engine, heard, false);
  engine::InputScript script;
  script.KeyDown(0.05, engine::Key::Return);
  script.KeyUp(0.3, engine::Key::Return);
  engine.RunUntil(0.5, &script);
  EXPECT_TRUE(heard.presses.empty());
  EXPECT_TRUE(heard.releases.empty());
}

}  // namespace
