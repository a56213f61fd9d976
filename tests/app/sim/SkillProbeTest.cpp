// The timing of the tuck matters from the first stages on: on a map's first two stages, tucks pressed and
// released at random moments succeed at most two thirds as often as tucks pressed and released inside the
// best 0.3 s windows, and on the first stage an aimed tuck still nearly always succeeds. One test per stage
// of four sites (each site frames its boards differently); splorna-sim --skill probes all ten.
#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "app/sim/JumpSim.h"
#include "app/sim/SkillProbe.h"
#include "support/GameFixture.h"

namespace {

class SkillProbeTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SkillProbeTest, RandomTucksSucceedAtMostTwoThirdsAsOftenAsAimedOnes) {
  const auto [map, stage] = GetParam();
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  app::sim::JumpOptions options;
  options.map = app::sim::MapStage{map, stage, 0};
  const app::sim::SkillResult skill = app::sim::ProbeSkill(sim, options);
  ASSERT_GT(skill.pairs, 100) << "the grid spans the plain flight of " << skill.flightTime << " s";
  EXPECT_LE(skill.GetRatio(), app::sim::kSkillRatioLimit)
      << "random " << skill.randomShare << ", aimed " << skill.aimedShare;
  if (stage == 0) EXPECT_GE(skill.aimedShare, app::sim::kFirstStageAimedShare);
  EXPECT_GT(skill.randomShare, 0.3) << "random tucks still succeed now and then";
  std::printf("map %d stage %d: random %.3f, aimed %.3f (press %.1f, release %.1f s), ratio %.3f\n", map, stage,
              skill.randomShare, skill.aimedShare, skill.windowPress, skill.windowRelease, skill.GetRatio());
}

INSTANTIATE_TEST_SUITE_P(FirstStages, SkillProbeTest,
                         ::testing::Combine(::testing::Values(1, 5, 7, 9), ::testing::Values(0, 1)));

}  // namespace
