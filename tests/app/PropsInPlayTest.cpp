// The sites' props are in play: on the stages that have one, a "Ground" obstacle strikes a badly timed flight
// ("GOT HIT!": a gainer tucked the moment it leaves the board flies low into it) while the good timings clear
// it, and the flights of the stages beside it never touch it; on the maps with a launch pad, a timing of the
// first stage fires it and the pushed flight lasts at most six seconds, and no gainer of the second board reaches
// it; on every map with crates, a successful timing of some stage strikes a crate. Positions come from the maps
// and the flights, so a re-tuned jump that moves the flights away from a prop shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/MapFactory.h"
#include "app/MapTemplate.h"
#include "app/sim/JumpSim.h"
#include "support/GameFixture.h"

namespace {

struct StageRef {
  int map;
  int stage;
};

constexpr int kFrontflip = 0;
constexpr int kGainerBackflip = 14;

// The object's name in "<object> by <part>".
std::string StruckObject(const app::sim::JumpReport& report) {
  return report.groundStruck.substr(0, report.groundStruck.find(" by "));
}

// A "Ground" object of the site that is neither a board, the shore nor a prop a diver stands on.
bool IsObstacle(const app::MapTemplate& map, const std::string& name) {
  const app::MapObjectTemplate* object = app::FindObject(map.objects, name);
  return object && object->tag == "Ground" && object->prop.empty() && name.rfind("Platform", 0) != 0 &&
         name != "Shore";
}

bool IsSuccess(const app::sim::JumpReport& report) { return report.judged && report.code >= 0; }

app::sim::JumpOptions OnStage(int map, int stage, int trick = kFrontflip) {
  app::sim::JumpOptions options;
  options.trick = trick;
  options.map = app::sim::MapStage{map, stage, 0};
  return options;
}

class PropsInPlayTest : public ::testing::Test {
 protected:
  app::sim::JumpSim sim{ResourceRoot()};
};

class ObstacleTest : public PropsInPlayTest, public ::testing::WithParamInterface<StageRef> {};

TEST_P(ObstacleTest, ABadlyTimedFlightStrikesTheObstacleAndAGoodOneClearsIt) {
  ASSERT_TRUE(sim.IsReady());
  const auto [map, stage] = GetParam();
  const auto site = app::MapFactory::LoadTemplate(sim.GetResources(), map);
  ASSERT_TRUE(site);
  const auto bot = app::sim::RunBot(sim, OnStage(map, stage, kGainerBackflip), {}, false, /*keepTimings=*/true);
  std::string obstacle;
  int struck = 0, cleared = 0;
  for (const auto& [input, report] : bot.timings) {
    if (report.judged && report.code == -2 && IsObstacle(*site, StruckObject(report))) {
      ++struck;
      obstacle = StruckObject(report);
      EXPECT_EQ(report.title, "GOT HIT!");
    }
    if (IsSuccess(report)) {
      EXPECT_EQ(report.groundStruck, "") << "a success touched " << report.groundStruck;
      ++cleared;
    }
  }
  ASSERT_GT(struck, 0) << "no timing strikes an obstacle on map " << map << " stage " << stage;
  EXPECT_TRUE(bot.found);
  EXPECT_EQ(bot.bestReport.groundStruck, "");
  // Most good timings are left: the obstacle punishes a mistake, it does not close the stage.
  EXPECT_GE(cleared, bot.jumps / 3) << obstacle;
  std::printf("map %d stage %d: %d of %d timings strike %s, %d succeed\n", map, stage, struck, bot.jumps,
              obstacle.c_str(), cleared);

  // The frontflip's flights of this stage pass clear; of the stages beside it, no flight touches it.
  const auto frontflip = app::sim::RunBot(sim, OnStage(map, stage), {}, false, /*keepTimings=*/true);
  for (const auto& [input, report] : frontflip.timings) EXPECT_EQ(report.groundStruck, "") << "frontflip";
  for (int other : {stage - 1, stage + 1}) {
    if (other < 0 || other >= static_cast<int>(site->stages.size())) continue;
    const auto beside = app::sim::RunBot(sim, OnStage(map, other, kGainerBackflip), {}, false, /*keepTimings=*/true);
    for (const auto& [input, report] : beside.timings)
      EXPECT_NE(StruckObject(report), obstacle) << "stage " << other << " strikes it too";
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ObstacleTest,
                         ::testing::Values(StageRef{2, 3}, StageRef{2, 4}, StageRef{8, 2}),
                         [](const auto& info) {
                           return "Map" + std::to_string(info.param.map) + "Stage" + std::to_string(info.param.stage);
                         });

// A chair or motorbike lifts its diver nearer the board above: of those stages, the one with the least room over
// the prop's top, found from the templates, flown with the Gainer Backflip (the trick that rises highest).
TEST_F(PropsInPlayTest, AGainerOffTheStagePropNearestTheBoardAboveNeverStrikesThatBoard) {
  ASSERT_TRUE(sim.IsReady());
  float least = 1e9f;
  StageRef nearest{-1, -1};
  for (int map = 0; map < app::MapFactory::kMapCount; ++map) {
    const auto site = app::MapFactory::LoadTemplate(sim.GetResources(), map);
    ASSERT_TRUE(site);
    auto top_level = [&](const std::string& name) -> const app::MapObjectTemplate* {
      for (const app::MapObjectTemplate& object : site->objects)
        if (object.name == name) return &object;
      return nullptr;
    };
    for (int stage = 0; stage + 1 < static_cast<int>(site->stages.size()); ++stage) {
      const std::string k = std::to_string(stage);
      const app::MapObjectTemplate* prop = top_level("Chair" + k);
      if (!prop) prop = top_level("MotorBike" + k);
      const app::MapObjectTemplate* above = top_level("Platform" + std::to_string(stage + 1));
      if (!prop || !above) continue;
      const float room = (above->position.y - above->size.y / 2) - (prop->position.y + prop->size.y / 2);
      if (room < least) least = room, nearest = StageRef{map, stage};
    }
  }
  ASSERT_GE(nearest.map, 0);
  const auto bot =
      app::sim::RunBot(sim, OnStage(nearest.map, nearest.stage, kGainerBackflip), {}, false, /*keepTimings=*/true);
  for (const auto& [input, report] : bot.timings)
    EXPECT_EQ(StruckObject(report).rfind("Platform", 0), std::string::npos)
        << "map " << nearest.map << " stage " << nearest.stage << ": " << report.groundStruck;
  std::printf("map %d stage %d: %.2f of room over the prop, %d of %d timings succeed\n", nearest.map, nearest.stage,
              least, bot.successes, bot.jumps);
}

class LaunchPadTest : public PropsInPlayTest, public ::testing::WithParamInterface<int> {};

// Every flight, pushed or not, lasts 1.5 to 6 seconds from the take-off to the judgement.
constexpr double kShortestFlight = 1.5;
constexpr double kLongestFlight = 6.0;

TEST_P(LaunchPadTest, ATimingOfTheFirstStageFiresThePadAndThePushedFlightStaysUnderSixSeconds) {
  ASSERT_TRUE(sim.IsReady());
  const int map = GetParam();
  const auto site = app::MapFactory::LoadTemplate(sim.GetResources(), map);
  ASSERT_TRUE(site);
  ASSERT_TRUE(std::any_of(site->objects.begin(), site->objects.end(),
                          [](const app::MapObjectTemplate& object) { return object.prop == "BoosterJump"; }))
      << "map " << map << " has no launch pad";
  // A gainer tucked the moment it leaves the first board drops onto the pad; the stage still plays.
  const auto first = app::sim::RunBot(sim, OnStage(map, 0, kGainerBackflip), {}, false, /*keepTimings=*/true);
  int pushed = 0;
  double longest = 0.0;
  for (const auto& [input, report] : first.timings) {
    EXPECT_TRUE(report.judged);
    if (!report.judged) continue;
    EXPECT_GE(report.flightTime, kShortestFlight);
    EXPECT_LE(report.flightTime, kLongestFlight) << (report.boosterPushes > 0 ? "pushed" : "not pushed");
    if (report.boosterPushes == 0) continue;
    ++pushed;
    longest = std::max(longest, report.flightTime);
  }
  ASSERT_GT(pushed, 0) << "no timing of map " << map << " stage 0 fires the pad";
  EXPECT_TRUE(first.found);
  EXPECT_GE(first.successes, first.jumps / 3);
  std::printf("map %d stage 0: %d of %d timings fire the pad, longest pushed flight %.2f s\n", map, pushed,
              first.jumps, longest);
  // The second board's flights come down in front of it.
  const auto second = app::sim::RunBot(sim, OnStage(map, 1, kGainerBackflip), {}, false, /*keepTimings=*/true);
  for (const auto& [input, report] : second.timings) EXPECT_EQ(report.boosterPushes, 0) << "stage 1 fires it";
}

// The second board's gainers tucked the moment they leave it drop lowest and closest to the pad: for every
// stickman and every gainer they miss it (a pad within their reach pushed them into flights of over six seconds).
TEST_P(LaunchPadTest, NoStickmansGainerFromTheSecondBoardFiresThePad) {
  ASSERT_TRUE(sim.IsReady());
  const int map = GetParam();
  constexpr int kStickmen = 12, kFirstGainer = 14, kLastGainer = 17;
  for (int stickman = 0; stickman < kStickmen; ++stickman) {
    for (int trick = kFirstGainer; trick <= kLastGainer; ++trick) {
      for (double held : {0.2, 0.4, 0.7, 1.0, -1.0}) {
        app::sim::JumpOptions options = OnStage(map, 1, trick);
        options.stickman = stickman;
        options.input.tucks.push_back({0.0, held});
        const app::sim::JumpReport report = sim.Run(options);
        EXPECT_EQ(report.boosterPushes, 0) << "stickman " << stickman << ", trick " << trick << ", tuck 0.." << held;
        EXPECT_LE(report.flightTime, kLongestFlight) << "stickman " << stickman << ", trick " << trick;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, LaunchPadTest, ::testing::Values(4, 9),
                         [](const auto& info) { return "Map" + std::to_string(info.param); });

class CrateInPlayTest : public PropsInPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrateInPlayTest, ASuccessfulTimingStrikesACrate) {
  ASSERT_TRUE(sim.IsReady());
  const int map = GetParam();
  const auto site = app::MapFactory::LoadTemplate(sim.GetResources(), map);
  ASSERT_TRUE(site);
  std::vector<float> crates;
  for (const app::MapObjectTemplate& object : site->objects)
    if (object.prop == "WoodenBox") crates.push_back(object.position.x);
  if (crates.empty()) GTEST_SKIP() << "map " << map << " has no crates";
  // Stages in the order their plain jumps come down nearest a crate.
  std::vector<std::pair<float, int>> order;
  for (int stage = 0; stage < static_cast<int>(site->stages.size()); ++stage) {
    const app::sim::JumpReport plain = sim.Run(OnStage(map, stage));
    float nearest = 1e9f;
    for (float x : crates) nearest = std::min(nearest, std::fabs(plain.entryX - x));
    order.emplace_back(nearest, stage);
  }
  std::sort(order.begin(), order.end());
  const auto inputs = app::sim::BotInputs({});
  for (const auto& [distance, stage] : order) {
    app::sim::JumpOptions options = OnStage(map, stage);
    for (size_t i = 0; i < inputs.size(); ++i) {
      options.input.tucks = inputs[i].tucks;
      options.seed = 1 + static_cast<uint32_t>(i);  // as the bot seeds its timings
      const app::sim::JumpReport report = sim.Run(options);
      if (IsSuccess(report) && report.cratesStruck > 0) {
        std::printf("map %d: stage %d, timing %zu succeeds on a crate\n", map, stage, i);
        return;
      }
    }
  }
  ADD_FAILURE() << "no successful timing of map " << map << " strikes a crate";
}

INSTANTIATE_TEST_SUITE_P(AllMaps, CrateInPlayTest, ::testing::Range(0, app::MapFactory::kMapCount));

}  // namespace
