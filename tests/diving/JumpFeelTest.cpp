// How jumps feel, through the jump simulator: from a platform 20 above the water the simple stickman doing a
// Frontflip reaches each kind of result with some timing, tucks into real flips, and stays in the air for a
// sensible time; every stickman can land a jump.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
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

// The sweep's grid and every held tuck in steps of 0.1 s: the timings a player tries.
std::vector<app::sim::JumpInput> PlayerTimings() {
  std::vector<app::sim::JumpInput> inputs = app::sim::SweepInputs();
  for (int i = 0; i < 30; ++i) {
    app::sim::JumpInput held;
    held.tucks.push_back({0.1 * i, -1.0});
    inputs.push_back(held);
  }
  return inputs;
}

TEST(JumpFeelTest, TimingDecidesTheResult) {
  ASSERT_TRUE(Sim().IsReady());
  std::map<int, std::string> firstTimingOf;  // result code -> the first timing that gave it
  for (const app::sim::JumpInput& input : PlayerTimings()) {
    const app::sim::JumpReport report = Sim().Run(Frontflip(input.tucks));
    std::string timing = "no tuck";
    for (const auto& t : input.tucks) timing = fmt::format("tuck {:.1f}..{}", t.down, t.up < 0 ? "held" : fmt::format("{:.1f}", t.up));
    ASSERT_TRUE(report.tookOff) << timing;
    ASSERT_TRUE(report.judged) << timing;
    EXPECT_FALSE(report.stillBody) << timing;
    EXPECT_GE(report.flightTime, 1.5) << timing;
    EXPECT_LE(report.flightTime, 4.0) << timing;
    EXPECT_GT(report.apexHeight, 20.f) << "the jump rises above the platform, " << timing;
    firstTimingOf.emplace(report.code, timing);
    if (input.tucks.empty()) EXPECT_EQ(report.code, -3) << "never tucked";
  }
  const std::pair<const char*, std::set<int>> kinds[] = {
      {"an upright entry", {5, 6}}, {"no tuck", {-3}}, {"a flop", {-4, -5}}, {"still tucking", {-6}}};
  std::string seen;
  for (const auto& [code, timing] : firstTimingOf) seen += fmt::format(" {} ({})", code, timing);
  for (const auto& [kind, codes] : kinds) {
    bool found = false;
    for (int code : codes) found = found || firstTimingOf.count(code);
    EXPECT_TRUE(found) << "no timing gives " << kind << "; seen:" << seen;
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
