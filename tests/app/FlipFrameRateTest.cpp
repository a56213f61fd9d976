// Flips are counted the same whatever the frame rate: the torso's spin is sampled at every 1/90 s of game time,
// as frames at the 90 a second the count was tuned at would sample it, whichever frames actually run.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/sim/JumpSim.h"
#include "common/ResultCode.h"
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

namespace {

// The whole jump, not only the count: presses act on the step of their moment and the diver's physics follows
// steps, so the flips and the verdict are the same at every rate on real stages, forward, backward and gainer
// tricks alike, with presses between the frames of every rate.
TEST(FlipFrameRateTest, AScriptedJumpEndsTheSameAtThirtySixtyNinetyAndOneFortyFourFramesPerSecond) {
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  struct Stage {
    std::optional<app::sim::MapStage> map;  // none: the test platform 20 high
  };
  const Stage stages[] = {
      {std::nullopt}, {app::sim::MapStage{0, 0, 0}}, {app::sim::MapStage{4, 3, 5}}, {app::sim::MapStage{9, 2, 0}}};
  const int tricks[] = {0, 4, 9, 14, 17, 21};  // Frontflip, Backflip, a custom flight pose, gainers, the last
  const app::sim::JumpInput::Tuck tucks[] = {{0.137, 0.911}, {0.451, -1.0}, {0.05, 0.35}};
  const int rates[] = {30, 60, 90, 144};
  int differ = 0, judged = 0;
  for (const Stage& stage : stages)
    for (int trick : tricks)
      for (const auto& tuck : tucks) {
        app::sim::JumpOptions options;
        options.trick = trick;
        options.map = stage.map;
        options.input.pressDown = 0.313;
        options.input.pressUp = 0.791;
        options.input.tucks = {tuck};
        int flips[4], codes[4];
        bool success[4];
        for (int i = 0; i < 4; ++i) {
          options.framesPerSecond = rates[i];
          const app::sim::JumpReport report = sim.Run(options);
          flips[i] = report.halfFlips;
          codes[i] = report.judged ? report.code : 99;
          success[i] = report.judged && ResultCode::IsSuccess(report.code);
        }
        judged += codes[2] != 99;
        const std::string what =
            "trick " + std::to_string(trick) + " on " +
            (stage.map ? "map " + std::to_string(stage.map->map) + " stage " + std::to_string(stage.map->stage)
                       : std::string("the test platform")) +
            ", tuck at " + std::to_string(tuck.down);
        for (int i = 0; i < 4; ++i) {
          if (flips[i] != flips[2] || success[i] != success[2] || codes[i] != codes[2]) ++differ;
          EXPECT_EQ(flips[i], flips[2]) << what << ": " << rates[i] << " fps against 90";
          EXPECT_EQ(success[i], success[2]) << what << ": " << rates[i] << " fps against 90";
          EXPECT_EQ(codes[i], codes[2]) << what << ": " << rates[i] << " fps against 90";
        }
      }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(judged, static_cast<int>(std::size(stages) * std::size(tricks) * std::size(tucks)));
}

}  // namespace
