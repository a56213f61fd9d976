// The bot's ranking of results and its grid of timings, and its report on a stage it cannot do.
#include <gtest/gtest.h>

#include "app/sim/JumpSim.h"
#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

TEST(JumpSimBotTest, SuccessesRankByTheUprightnessOfTheEntryAndFailuresBelowThemAll) {
  // Best first: the grades from the most upright entry down, then "right on" (7), then an entry led by the torso.
  const std::vector<int> order = {6, 5, 4, 3, 2, 1, 7, 0};
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_GT(app::sim::SuccessRank(order[i - 1]), app::sim::SuccessRank(order[i])) << order[i - 1] << " " << order[i];
  for (int failure : {-1, -2, -3, -4, -5, -6}) {
    EXPECT_EQ(app::sim::SuccessRank(failure), 0) << failure;
    EXPECT_GT(app::sim::SuccessRank(0), app::sim::SuccessRank(failure));
  }
}

TEST(JumpSimBotTest, TheGridTriesEveryStartWithEveryLengthAndOnceNeverTucking) {
  app::sim::BotGrid grid;
  grid.firstTuck = 0.0;
  grid.lastTuck = 1.0;
  grid.tuckStep = 0.5;
  grid.lengths = {0.3, -1.0};
  const auto inputs = app::sim::BotInputs(grid);
  ASSERT_EQ(inputs.size(), 1u + 3u * 2u);
  EXPECT_TRUE(inputs[0].tucks.empty());
  EXPECT_DOUBLE_EQ(inputs[1].tucks.at(0).down, 0.0);
  EXPECT_DOUBLE_EQ(inputs[1].tucks.at(0).up, 0.3);
  EXPECT_DOUBLE_EQ(inputs[6].tucks.at(0).down, 1.0);
  EXPECT_LT(inputs[6].tucks.at(0).up, 0.0);  // held to the end
}

// A cone behind the entry makes every timing a missed landing: found is false, the share 0, and the counts say why.
TEST(JumpSimBotTest, AStageThatCannotBeDoneIsReportedAsSuch) {
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  app::sim::JumpOptions options;
  options.stage.platformHeight = 10.f;
  options.stage.coneX = 5.f;
  app::sim::BotGrid grid;
  grid.lastTuck = 0.4;
  grid.lengths = {0.4};
  const auto result = app::sim::RunBot(sim, options, grid);
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.successes, 0);
  EXPECT_DOUBLE_EQ(result.GetShare(), 0.0);
  EXPECT_EQ(result.jumps, 4);
  EXPECT_EQ(result.codeCounts.at(-1), 4);
  EXPECT_TRUE(result.successEntryX.empty());
}

TEST(JumpSimBotTest, AMissingMapOrStageIsOneLineAndNoJump) {
  app::sim::JumpSim sim(ResourceRoot());
  for (app::sim::MapStage where : {app::sim::MapStage{42, 0, 0}, app::sim::MapStage{0, 9, 0}}) {
    app::sim::JumpOptions options;
    options.map = where;
    engine::LogCapture log;
    const auto report = sim.Run(options);
    EXPECT_FALSE(report.tookOff);
    EXPECT_EQ(report.frames, 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
  }
}

}  // namespace
