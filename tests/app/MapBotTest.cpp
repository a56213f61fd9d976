// Every stage of every map can be done, and each map gets harder: with the simple stickman and the Frontflip,
// the bot finds a successful tuck timing on every stage, and fewer timings succeed on the last stage than on
// the first. From level 5 on the cone stands 25 units closer: still every stage can be done. On the last stage
// at level 5, the hardest jump of a map, every stickman lands the Frontflip, the Backflip and the Gainer
// Backflip, and the simple stickman every trick (splorna-sim --matrix tries every stage). One test per map, so
// the maps run side by side.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/MapFactory.h"
#include "app/sim/BotMatrix.h"
#include "app/sim/JumpSim.h"
#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

constexpr int kSimpleStickman = 0;
constexpr int kFrontflip = 0;

class MapBotTest : public ::testing::TestWithParam<int> {
 protected:
  static app::sim::JumpOptions StageOptions(int map, int stage, int level = 0) {
    app::sim::JumpOptions options;
    options.stickman = kSimpleStickman;
    options.trick = kFrontflip;
    options.map = app::sim::MapStage{map, stage, level};
    return options;
  }
};

TEST_P(MapBotTest, EveryStageCanBeDoneAndTheLastIsHarderThanTheFirst) {
  const int map = GetParam();
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  auto mapTemplate = app::MapFactory::LoadTemplate(sim.GetResources(), map);
  ASSERT_TRUE(mapTemplate);
  const int stages = static_cast<int>(mapTemplate->stages.size());

  const app::sim::BotResult first = app::sim::RunBot(sim, StageOptions(map, 0));
  const app::sim::BotResult last = app::sim::RunBot(sim, StageOptions(map, stages - 1));
  EXPECT_TRUE(first.found) << "stage 0";
  EXPECT_TRUE(last.found) << "stage " << stages - 1;
  EXPECT_LT(last.GetShare(), first.GetShare()) << "first " << first.GetShare() << ", last " << last.GetShare();
  for (int stage = 1; stage < stages - 1; ++stage) {
    const auto middle = app::sim::RunBot(sim, StageOptions(map, stage), {}, /*stopAtFirstSuccess=*/true);
    EXPECT_TRUE(middle.found) << "stage " << stage;
  }
  for (int stage = 0; stage < stages; ++stage) {
    const auto tight = app::sim::RunBot(sim, StageOptions(map, stage, 5), {}, /*stopAtFirstSuccess=*/true);
    EXPECT_TRUE(tight.found) << "stage " << stage << " at level 5";
  }
  // Nothing of the site is in the way of a jump: no timing strikes a platform or a prop.
  EXPECT_EQ(first.codeCounts.count(-2), 0u);
  EXPECT_EQ(last.codeCounts.count(-2), 0u);
  for (auto [stickman, trick] : app::sim::MatrixPairs()) {
    app::sim::JumpOptions options = StageOptions(map, stages - 1, 5);
    options.stickman = stickman;
    options.trick = trick;
    const auto hardest = app::sim::RunBot(sim, options, {}, /*stopAtFirstSuccess=*/true);
    EXPECT_TRUE(hardest.found) << "stickman " << stickman << ", trick " << trick << ", last stage at level 5";
  }
  RecordProperty("firstShare", std::to_string(first.GetShare()));
  RecordProperty("lastShare", std::to_string(last.GetShare()));
  std::printf("map %d: first stage %.3f, last stage %.3f of %d timings succeed\n", map, first.GetShare(),
              last.GetShare(), first.jumps);
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapBotTest, ::testing::Range(0, app::MapFactory::kMapCount));

}  // namespace
