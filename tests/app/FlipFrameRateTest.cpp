// Flips are counted the same whatever the frame rate: each per-frame sample of the torso's spin weighs the
// frame's share of a frame at the 90 frames per second the count was tuned at (exactly 1 there).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/sim/JumpSim.h"
#include "diving/Stickman.h"
#include "support/GameFixture.h"

namespace {

TEST(FlipFrameRateTest, AFramesShareIsExactlyOneAtNinetyAndGrowsWithTheFrameTime) {
  EXPECT_EQ(Stickman::FlipFrameShare(1.f / 90.f), 1.f);
  EXPECT_FLOAT_EQ(Stickman::FlipFrameShare(1.f / 30.f), 3.f);
  EXPECT_FLOAT_EQ(Stickman::FlipFrameShare(1.f / 60.f), 1.5f);
  EXPECT_FLOAT_EQ(Stickman::FlipFrameShare(0.f), 0.f);  // a frozen game counts nothing
}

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
  int total90 = 0, total30 = 0, total60 = 0;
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
    // Sampling a spin that changes every physics step may move the last threshold crossing by one sample.
    EXPECT_LE(std::abs(counts[0] - counts[2]), 1) << "trick " << c.trick << ": 30 fps " << counts[0] << ", 90 fps " << counts[2];
    EXPECT_LE(std::abs(counts[1] - counts[2]), 1) << "trick " << c.trick << ": 60 fps " << counts[1] << ", 90 fps " << counts[2];
    total30 += counts[0];
    total60 += counts[1];
    total90 += counts[2];
  }
  // Over the table the counts agree to within one half flip (a sample per frame alone counts a third at 30).
  EXPECT_LE(std::abs(total30 - total90), 1);
  EXPECT_LE(std::abs(total60 - total90), 1);
}

}  // namespace
