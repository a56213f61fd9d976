// A splash of the right size: a plain entry lifts or lowers the rippling surface by 1 to 6 units at its peak and
// leaves it within 0.5 units of rest 3 s later, when the next jump begins; a belly flop splashes more than a
// clean entry led by the head or the hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MapFactory.h"
#include "app/sim/JumpSim.h"
#include "support/GameFixture.h"

namespace {

constexpr int kBellyflop = -5;
constexpr float kCleanTilt = 20.f;  // degrees from the vertical at the entry

float Peak(const app::sim::JumpReport& report) { return std::max(report.view.surfaceRise, report.view.surfaceDip); }

// An upright entry of good grade led by the head or the hands.
bool IsClean(const app::sim::JumpReport& report) {
  const bool headFirst = report.firstPart == "Head" || report.firstPart.rfind("Arm", 0) == 0;
  return report.code >= 4 && report.code <= 6 && report.entryTilt < kCleanTilt && headFirst;
}

float Median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.f : values[values.size() / 2];
}

class SplashSizeTest : public ::testing::Test {
 protected:
  app::sim::JumpSim sim{ResourceRoot()};
};

TEST_F(SplashSizeTest, APlainEntryMovesTheSurfaceOneToSixUnitsAndItSettlesBeforeTheNextJump) {
  ASSERT_TRUE(sim.IsReady());
  for (int map = 0; map < app::MapFactory::kMapCount; ++map) {
    auto mapTemplate = app::MapFactory::LoadTemplate(sim.GetResources(), map);
    ASSERT_TRUE(mapTemplate);
    for (int stage = 0; stage < static_cast<int>(mapTemplate->stages.size()); ++stage) {
      app::sim::JumpOptions options;
      options.map = app::sim::MapStage{map, stage, 0};
      options.settleSeconds = 3.0;
      const app::sim::JumpReport report = sim.Run(options);
      const std::string where = "map " + std::to_string(map) + " stage " + std::to_string(stage);
      ASSERT_TRUE(report.judged && report.view.surface) << where;
      EXPECT_GE(Peak(report), 1.f) << where;
      EXPECT_LE(Peak(report), 6.f) << where;
      ASSERT_TRUE(report.view.surfaceOffsetAfter3s) << where;
      EXPECT_LE(*report.view.surfaceOffsetAfter3s, 0.5f) << where;
    }
  }
}

TEST_F(SplashSizeTest, ABellyFlopSplashesMoreThanACleanEntry) {
  ASSERT_TRUE(sim.IsReady());
  app::sim::BotGrid grid;
  grid.tuckStep = 0.4;
  struct Stage {
    int map, stage;
  };
  // Stages where both kinds of entry come up among the timings (compared stage by stage: the height sets the
  // entry speed).
  int compared = 0;
  for (Stage where : {Stage{1, 4}, Stage{2, 3}, Stage{3, 2}}) {
    std::vector<float> belly, clean;
    for (int trick : {0, 1}) {
      app::sim::JumpOptions options;
      options.trick = trick;
      options.map = app::sim::MapStage{where.map, where.stage, 0};
      options.settleSeconds = 1.0;  // the peak comes within a second of the entry
      for (const app::sim::JumpInput& input : app::sim::BotInputs(grid)) {
        options.input = input;
        const app::sim::JumpReport report = sim.Run(options);
        if (!report.judged) continue;
        if (report.code == kBellyflop) belly.push_back(Peak(report));
        if (IsClean(report)) clean.push_back(Peak(report));
      }
    }
    if (belly.empty() || clean.empty()) continue;
    ++compared;
    EXPECT_GT(Median(belly), Median(clean)) << "map " << where.map << " stage " << where.stage << ": "
                                            << belly.size() << " belly flops, " << clean.size() << " clean entries";
  }
  EXPECT_GE(compared, 1);
}

}  // namespace
