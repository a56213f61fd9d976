// How jumps feel, through the jump simulator: from a platform 20 above the water the simple stickman doing a
// Frontflip reaches each kind of result with some timing, tucks into real flips, and stays in the air for a
// sensible time; every stickman can land a jump.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/sim/JumpSim.h"
#include "diving/DiverControl.h"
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
    if (input.tucks.empty()) {
      EXPECT_EQ(report.code, -3) << "never tucked";
    }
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

namespace {

constexpr int kTricks = 22;
constexpr int kCandle = 11, kStraightDive = 12, kBomb = 13;

// Every trick's tuck pose forms: half a second into a tuck held from 0.3 s after the take-off, the median joint
// is within 10 degrees of its target and the worst within 25.
TEST(JumpFeelTest, EveryTucksPoseFormsWithinHalfASecond) {
  for (int trick = 0; trick < kTricks; ++trick) {
    app::sim::JumpOptions options = Frontflip({{0.3, -1.0}});
    options.trick = trick;
    const app::sim::JumpReport report = Sim().Run(options);
    ASSERT_EQ(report.poseError.size(), 11u) << "trick " << trick << ": the tuck was not held 0.5 s";
    std::vector<float> errors = report.poseError;
    std::sort(errors.begin(), errors.end());
    EXPECT_LT(errors[errors.size() / 2], 10.f) << "trick " << trick;
    EXPECT_LT(errors.back(), 25.f) << "trick " << trick;
    EXPECT_LT(report.maxJointGap, 0.25f) << "trick " << trick;
  }
}

// The flight pose forms half a second after an untucked take-off, and the paddling pose after the jump holds
// each of its targets before it switches to the next (median within 10 degrees, worst within 25).
TEST(JumpFeelTest, TheFlightAndPaddlingPosesForm) {
  auto check = [](const std::vector<float>& errors, const std::string& what) {
    ASSERT_EQ(errors.size(), 11u) << what << ": not sampled";
    std::vector<float> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_LT(sorted[sorted.size() / 2], 10.f) << what;
    EXPECT_LT(sorted.back(), 25.f) << what;
  };
  for (int trick = 0; trick < kTricks; ++trick) {
    app::sim::JumpOptions options = Frontflip({{0.8, 1.4}});
    options.trick = trick;
    options.settleSeconds = 5.0;
    const app::sim::JumpReport report = Sim().Run(options);
    check(report.flightPoseError, "flight pose, trick " + std::to_string(trick));
    check(report.paddlePoseError, "paddling pose, trick " + std::to_string(trick));
  }
}

// Each trick turns its own way from the take-off on; Candle and Bomb, without rotation, earn at most one half
// flip from a plain jump; a gainer rises 2 units and flies at least 80 % as long as a Frontflip.
TEST(JumpFeelTest, TricksDoWhatTheirNamesSay) {
  const app::sim::JumpReport plain = Sim().Run(Frontflip({}));
  for (int trick = 0; trick < kTricks; ++trick) {
    app::sim::JumpOptions options = Frontflip({{0.4, 1.2}});
    options.trick = trick;
    const app::sim::JumpReport report = Sim().Run(options);
    ASSERT_TRUE(report.judged) << "trick " << trick;
    EXPECT_LT(report.wrongWayTurn, 45.f) << "trick " << trick;
    if (DiverControl::IsGainer(trick)) {
      EXPECT_GE(report.apexRise, 2.f) << "trick " << trick;
      EXPECT_GE(report.flightTime, 0.8 * plain.flightTime) << "trick " << trick;
    }
  }
  for (int trick : {kCandle, kBomb}) {
    app::sim::JumpOptions options = Frontflip({});
    options.trick = trick;
    EXPECT_LE(Sim().Run(options).halfFlips, 1) << "trick " << trick;
  }
}

// Even from the lowest board (10.5 above the water, under two seconds in the air) the tuck lets the player choose
// a whole turn more or less: an early held tuck ends at least 360 degrees further round than no tuck, for every
// trick that rotates. (A gainer's tuck the moment it leaves the board cuts its kick short, so it presses at
// 0.2 s as well.)
TEST(JumpFeelTest, FromTheLowestBoardTheTuckChoosesAWholeTurnMoreOrLess) {
  for (int trick = 0; trick < kTricks; ++trick) {
    if (trick == kCandle || trick == kStraightDive || trick == kBomb) continue;
    auto rotation = [trick](std::vector<app::sim::JumpInput::Tuck> tucks) {
      app::sim::JumpOptions options = Frontflip(std::move(tucks));
      options.trick = trick;
      options.stage.platformHeight = 10.5f;
      const app::sim::JumpReport report = Sim().Run(options);
      EXPECT_TRUE(report.judged) << "trick " << trick;
      return report.rotationAtEntry;
    };
    const float plain = rotation({});
    const float tucked = std::max(rotation({{0.0, -1.0}}), rotation({{0.2, -1.0}}));
    EXPECT_GE(tucked - plain, 360.f) << "trick " << trick << ": untucked " << plain << ", tucked " << tucked;
  }
}

// The tuck matters: held, the Frontflip turns at least 1.3 times as fast as untucked; the rotation rating is
// felt (the rating-8 stickman turns at least 15 % faster than the Zombie, rated 5 since no rating is below it);
// the jump rating is not (every stickman's plain jump enters within 15 % of the simple stickman's distance).
TEST(JumpFeelTest, TheTuckAndTheRotationRatingChangeTheSpinAndNothingElseTheJump) {
  auto spin = [](int stickman, std::vector<app::sim::JumpInput::Tuck> tucks) {
    app::sim::JumpOptions options = Frontflip(std::move(tucks));
    options.stickman = stickman;
    const app::sim::JumpReport r = Sim().Run(options);
    return r.rotationAtEntry / static_cast<float>(r.flightTime);
  };
  EXPECT_GE(spin(kSimple, {{0.0, -1.0}}), 1.3f * spin(kSimple, {}));
  constexpr int kZombie = 2, kSanta = 9;  // rotation ratings 5 and 8 (none is below 5: tools/make_stickmen.py)
  EXPECT_GE(spin(kSanta, {{0.0, -1.0}}), 1.15f * spin(kZombie, {{0.0, -1.0}}));
  const float simple = Sim().Run(Frontflip({})).entryX;
  for (int stickman = 1; stickman < 12; ++stickman) {
    app::sim::JumpOptions options = Frontflip({});
    options.stickman = stickman;
    EXPECT_NEAR(Sim().Run(options).entryX, simple, 0.15f * simple) << "stickman " << stickman;
  }
}

}  // namespace
