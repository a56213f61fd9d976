// Every trick a player can buy can be landed where the runs get hard, and every stickman's tuck chooses a whole
// turn more or less. At level 5 (the cone 25 units closer) the bot's timings keep at least 10 % successes and a
// tuck window of 0.1 s; the rotation span over the bot's timings is at least 360 degrees. The whole table (every
// trick on every stage, every stickman) is `splorna-sim --landable --jobs 4`; here the cases nearest the limits:
// the Reverse Gainer and its Pike, whose kick throws them farthest, on the stages where their share or window
// was least, every stickman's Backflip on the lowest board, where the spans are least, and the gainer on the
// hanging board at its steepest.
#include <gtest/gtest.h>

#include <tuple>

#include "app/StickmanFactory.h"
#include "app/sim/JumpSim.h"
#include "app/sim/LandabilityReport.h"
#include "support/GameFixture.h"

namespace {

constexpr int kReverseGainer = 16, kReverseGainerPike = 17, kBackflip = 4;

app::sim::JumpSim& Sim() {
  static app::sim::JumpSim sim(ResourceRoot());
  return sim;
}

// map, stage, trick
class FarFlyingTrickTest : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(FarFlyingTrickTest, KeepsATenthOfItsTimingsAndATenthOfASecondToTuckAtLevelFive) {
  const auto [map, stage, trick] = GetParam();
  ASSERT_TRUE(Sim().IsReady());
  const app::sim::TrickLanding landing = app::sim::MeasureTrickLanding(Sim(), map, stage, trick);
  EXPECT_EQ(landing.jumps, 78);
  EXPECT_GE(landing.GetShare(), app::sim::kLeastLandableShare)
      << landing.successes << " of " << landing.jumps << " timings succeed";
  EXPECT_GE(landing.window, app::sim::kLeastTuckWindow - 1e-9);
}

INSTANTIATE_TEST_SUITE_P(NearestTheLimits, FarFlyingTrickTest,
                         ::testing::Values(std::make_tuple(2, 5, kReverseGainer),      // the tallest board
                                           std::make_tuple(2, 5, kReverseGainerPike),  //
                                           std::make_tuple(1, 4, kReverseGainerPike),  // least window
                                           std::make_tuple(6, 4, kReverseGainer),      // least window
                                           std::make_tuple(3, 3, kReverseGainerPike),  // least share
                                           std::make_tuple(0, 0, kReverseGainer)));    // the lowest board

class LowestBoardSpanTest : public ::testing::TestWithParam<int> {};

// HOT AIR BALLOON's first board (10.5): the simple stickman's least span of every trick that turns.
TEST_P(LowestBoardSpanTest, TheBackflipsTuckChoosesAWholeTurn) {
  ASSERT_TRUE(Sim().IsReady());
  const app::sim::StickmanSpan span = app::sim::MeasureStickmanSpan(Sim(), 2, 0, GetParam(), kBackflip);
  EXPECT_GE(span.span, app::sim::kLeastTuckSpan);
}

INSTANTIATE_TEST_SUITE_P(EveryStickman, LowestBoardSpanTest, ::testing::Range(0, app::StickmanFactory::kStickmanCount));

// ROPE SWING's hanging board tilts further with every level; tilted too far, a gainer's kick pushed the diver off
// it without lift, and every tuck ended within a third of a turn of the others.
TEST(HangingBoardTest, AtLevelFiveTheGainersTuckStillChoosesAWholeTurn) {
  ASSERT_TRUE(Sim().IsReady());
  constexpr int kRopeSwing = 5, kHangingBoard = 2, kSimple = 0, kGainerBackflip = 14;
  const app::sim::StickmanSpan span =
      app::sim::MeasureStickmanSpan(Sim(), kRopeSwing, kHangingBoard, kSimple, kGainerBackflip);
  EXPECT_GE(span.span, app::sim::kLeastTuckSpan);
}

}  // namespace
