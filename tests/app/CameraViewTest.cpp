// The camera never loses the diver: on every stage of every map, for a jump without a tuck, a tuck held to the
// water and a tuck let go late, the torso is inside the view on every frame from the take-off to the judgement,
// and the water line is in view at the judgement. One test per map, so the maps run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/MapFactory.h"
#include "app/sim/JumpSim.h"
#include "support/GameFixture.h"

namespace {

struct Flight {
  const char* name;
  bool tuck;
  bool releaseLate;  // let go a quarter second before a plain jump would enter
};

constexpr Flight kFlights[] = {{"plain", false, false}, {"held tuck", true, false}, {"late release", true, true}};
constexpr double kTuckAfterTakeOff = 0.2;
constexpr double kLateRelease = 0.25;

class CameraViewTest : public ::testing::TestWithParam<int> {};

TEST_P(CameraViewTest, TheTorsoStaysInViewAndTheWaterLineIsInViewAtTheJudgement) {
  const int map = GetParam();
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  auto mapTemplate = app::MapFactory::LoadTemplate(sim.GetResources(), map);
  ASSERT_TRUE(mapTemplate);
  for (int stage = 0; stage < static_cast<int>(mapTemplate->stages.size()); ++stage) {
    app::sim::JumpOptions options;
    options.map = app::sim::MapStage{map, stage, 0};
    double plainFlight = 0.0;
    for (const Flight& flight : kFlights) {
      options.input.tucks.clear();
      if (flight.tuck) {
        const double up = flight.releaseLate ? std::max(kTuckAfterTakeOff, plainFlight - kLateRelease) : -1.0;
        options.input.tucks.push_back({kTuckAfterTakeOff, up});
      }
      const app::sim::JumpReport report = sim.Run(options);
      const std::string where = "stage " + std::to_string(stage) + ", " + flight.name;
      ASSERT_TRUE(report.judged) << where;
      ASSERT_TRUE(report.view.camera) << where;
      if (!flight.tuck) plainFlight = report.flightTime;
      EXPECT_EQ(report.view.torsoFramesOutside, 0) << where << ": up to " << report.view.torsoMaxOutside << " units out";
      EXPECT_TRUE(report.view.waterLineInView) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllMaps, CameraViewTest, ::testing::Range(0, app::MapFactory::kMapCount));

}  // namespace
