// Flips are counted the same whatever the frame rate: the torso's spin is sampled at every 1/90 s of game time,
// as frames at the 90 a second the count was tuned at would sample it, whichever frames actually run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/sim/JumpSim.h"
#include "diving/Stickman.h"
#include "support/GameFixture.h"

namespace {

TEST(FlipFrameRateTest, TheSameJumpCountsTheSameHalfFlipsAtThirtySixtyAndNinetyFramesPerSecond) {
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  struct Case {
    int trick;
    double tuckDown, tuckUp;  // s after the take-off; up < 0 holds it
  };
  // Press and release times are whole frames at every rate (multiples of 1/30 s).
  // From 60 units, so that every case turns several flips (Candle, with no rotation of its own, would not).
  const Case cases[] = {{0, 0.2, -1.0}, {1, 0.4, 1.6}, {3, 0.2, -1.0}, {5, 0.6, 1.8}, {8, 0.4, 1.6}};
  for (const Case& c : cases) {
    app::sim::JumpOptions options;
    options.trick = c.trick;
    options.stage.platformHeight = 60.f;
    options.input.tucks.push_back({c.tuckDown, c.tuckUp});
    int counts[3] = {0, 0, 0};
    const int rates[3] = {30, 60, 90};
    for (int i = 0; i < 3; ++i) {
      options.framesPerSecond = rates[i];
      const app::sim::JumpReport report = sim.Run(options);
      ASSERT_TRUE(report.judged) << "trick " << c.trick << " at " << rates[i] << " fps";
      counts[i] = report.halfFlips;
    }
    ASSERT_GT(counts[2], 4) << "trick " << c.trick;
    EXPECT_EQ(counts[0], counts[2]) << "trick " << c.trick << ": 30 fps " << counts[0] << ", 90 fps " << counts[2];
    EXPECT_EQ(counts[1], counts[2]) << "trick " << c.trick << ": 60 fps " << counts[1] << ", 90 fps " << counts[2];
  }
}

}  // namespace
