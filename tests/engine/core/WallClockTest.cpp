// The clock that bounds waits for the outside world: the frames' real time in a bare engine, the machine's
// monotonic clock once switched on (as the game does in every mode).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Core.h"

namespace {

using namespace std::chrono_literals;

// A bare engine (as unit tests make one) keeps counting waits on its frames, so a test's give-up stays
// deterministic; switched on, the wall clock goes on from the frames' time and ignores how many frames ran.
TEST(WallClock, TheWallClockIsTheFramesTimeUntilSwitchedOn) {
  engine::Engine engine;
  engine.GetTime().SetTargetFrameRate(60);
  engine.RunFrames(120);
  EXPECT_FALSE(engine.GetTime().IsWallClockOn());
  EXPECT_DOUBLE_EQ(engine.GetTime().GetWallClockSeconds(), engine.GetTime().GetRealtimeSinceStartup());
  engine.GetTime().SetWallClockOn(true);
  const double atSwitch = engine.GetTime().GetWallClockSeconds();
  EXPECT_NEAR(atSwitch, 2.0, 0.05);
  engine.RunFrames(600);  // ten seconds of frames, in a few milliseconds
  EXPECT_LT(engine.GetTime().GetWallClockSeconds() - atSwitch, 1.0);
  std::this_thread::sleep_for(50ms);
  EXPECT_GE(engine.GetTime().GetWallClockSeconds() - atSwitch, 0.05);
}

}  // namespace
