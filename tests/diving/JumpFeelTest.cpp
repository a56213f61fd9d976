// How jumps feel, through the jump simulator: from a platform 20 above the water the simple stickman doing a
// Frontflip reaches each kind of result with some timing, tucks into real flips, and stays in the air for a
// sensible time; every stickman can land a jump.
#include <gtest/gtest.h>

#include <set>

#include "app/sim/JumpSim.h"
#include "support/GameFixture.h"

namespace {

constexpr int kSimple = 0;
constexpr int kFrontflip = 0;

app::sim::JumpSim& Sim() {
  static app::sim::JumpSim sim(ResourceRoot());
  return sim;
}

app::sim::JumpOptions Frontflip(std::vector<app::sim::JumpInput::Tuck> tucks) {
  app::sim::JumpOptions options;
  options.stickman = kSimple;
  options.trick = kFrontflip;
  options.stage.platformHeight = 20.f;
  options.input.tucks = std::move(tucks);
  return options;
}

TEST(JumpFeelTest, TimingDecidesTheResult) {
  ASSERT_TRUE(Sim().IsReady());
  struct Case {
    const char* what;
    std::vector<app::sim::JumpInput::Tuck> tucks;  // seconds after the take-off; up -1 holds to the end
    std::set<int> codes;
  };
  const Case cases[] = {
      {"late tuck held: upright entry", {{1.0, -1.0}}, {5, 6}},
      {"short late tuck: upright entry", {{1.5, 1.9}}, {5, 6}},
      {"never tucked", {}, {-3}},
      {"tucked too early and held: over-rotated flop", {{0.6, -1.0}}, {-4, -5}},
      {"early long tuck: back flop", {{0.6, 1.2}}, {-4, -5}},
      {"tuck held into the water", {{2.0, -1.0}}, {-6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const app::sim::JumpReport report = Sim().Run(Frontflip(c.tucks));
    ASSERT_TRUE(report.tookOff);
    ASSERT_TRUE(report.judged);
    EXPECT_TRUE(c.codes.count(report.code)) << "code " << report.code << ", first " << report.firstPart;
    EXPECT_FALSE(report.stillBody);
    EXPECT_GE(report.flightTime, 1.5);
    EXPECT_LE(report.flightTime, 4.0);
    EXPECT_GT(report.apexHeight, 20.f) << "the jump rises above the platform";
  }
}

TEST(JumpFeelTest, AHeldTuckMakesAtLeastTwoFlips) {
  for (double start : {0.0, 0.3, 0.6}) {
    const app::sim::JumpReport report = Sim().Run(Frontflip({{start, -1.0}}));
    ASSERT_TRUE(report.judged);
    EXPECT_GE(report.halfFlips, 4) << "tuck from " << start;
  }
  // And tucking turns faster than not tucking.
  EXPECT_GT(Sim().Run(Frontflip({{0.0, -1.0}})).halfFlips, Sim().Run(Frontflip({})).halfFlips);
}

class EveryStickmanTest : public testing::TestWithParam<int> {};

TEST_P(EveryStickmanTest, CanLandAFrontflipAndStaysInTheAirOneAndAHalfToFourSeconds) {
  app::sim::JumpOptions base = Frontflip({});
  base.stickman = GetParam();
  int successes = 0, jumps = 0;
  for (const app::sim::JumpInput& input : app::sim::SweepInputs()) {
    base.input.tucks = input.tucks;
    const app::sim::JumpReport report = Sim().Run(base);
    ++jumps;
    ASSERT_TRUE(report.judged);
    if (report.code >= 0) ++successes;
    EXPECT_GE(report.flightTime, 1.5);
    EXPECT_LE(report.flightTime, 4.0);
  }
  EXPECT_GT(successes, 0);
  EXPECT_LT(successes, jumps) << "some timings must fail";
}

INSTANTIATE_TEST_SUITE_P(Stickmen, EveryStickmanTest, testing::Range(0, 12));

}  // namespace
