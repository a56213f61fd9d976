// The camera never loses the diver: on every stage of every map, for a jump without a tuck, a tuck held to the
// water and a tuck let go late, the torso is inside the view on every frame from the take-off to the judgement,
// and the water line is in view at the judgement. The diver reads: at 1280 x 720 it is drawn at least 40 px tall
// on every frame of the flight, never under the head-up display's strip, and from the apex on the water line and
// the landing cone are in view; at 9:16, 4:3 and 21:9 too, but for the height. One test per map, so the maps run
// side by side.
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
constexpr double kLeadSeconds = 0.5;  // the water line in view at least this long before the entry
constexpr float kLeastDiverPixels = 40.f;  // at 1280 x 720

class CameraViewTest : public ::testing::TestWithParam<int> {};

void ExpectReadable(const app::sim::ViewReport& view, const std::string& where);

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
      EXPECT_GE(report.view.waterLineLeadSeconds, kLeadSeconds) << where;
      ExpectReadable(report.view, where);
      EXPECT_GE(report.view.flightDiverPixels, kLeastDiverPixels) << where;
    }
  }
}

void ExpectReadable(const app::sim::ViewReport& view, const std::string& where) {
  EXPECT_GT(view.flightFrames, 0) << where;
  EXPECT_EQ(view.panelFrames, 0) << where << ": frames with the diver under the display's strip";
  EXPECT_EQ(view.coneOutFrames, 0) << where << ": frames with the cone out of view from the apex on";
  EXPECT_EQ(view.waterOutFrames, 0) << where << ": frames with the water line out of view from the apex on";
}

TEST_P(CameraViewTest, TheFlightReadsAtEveryWindowShape) {
  const int map = GetParam();
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  auto mapTemplate = app::MapFactory::LoadTemplate(sim.GetResources(), map);
  ASSERT_TRUE(mapTemplate);
  for (glm::ivec2 pixels : {glm::ivec2{720, 1280}, glm::ivec2{960, 720}, glm::ivec2{1680, 720}}) {
    for (int stage = 0; stage < static_cast<int>(mapTemplate->stages.size()); ++stage) {
      app::sim::JumpOptions options;
      options.map = app::sim::MapStage{map, stage, 0};
      options.viewPixels = pixels;
      const app::sim::JumpReport report = sim.Run(options);
      ASSERT_TRUE(report.judged);
      ExpectReadable(report.view, "stage " + std::to_string(stage) + " at " + std::to_string(pixels.x) + "x" +
                                      std::to_string(pixels.y));
    }
  }
}

// The standing view: at 1280 x 720 the diver is at least 60 px tall on the first stage and 40 px on every
// other; at every window shape from 9:16 to 21:9 the diver, its board and the landing cone are in view.
TEST_P(CameraViewTest, TheStandingDiverReadsAndStaysInViewAtEveryWindowShape) {
  const int map = GetParam();
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  auto mapTemplate = app::MapFactory::LoadTemplate(sim.GetResources(), map);
  ASSERT_TRUE(mapTemplate);
  const glm::ivec2 shapes[] = {{1280, 720}, {720, 1280}, {960, 720}, {1680, 720}, {640, 360}};
  for (int stage = 0; stage < static_cast<int>(mapTemplate->stages.size()); ++stage) {
    app::sim::JumpOptions options;
    options.map = app::sim::MapStage{map, stage, 0};
    options.maxSeconds = 0.2;  // standing: the finger comes down at 0.3 s
    for (glm::ivec2 pixels : shapes) {
      options.viewPixels = pixels;
      const app::sim::JumpReport report = sim.Run(options);
      const std::string where = "stage " + std::to_string(stage) + " at " + std::to_string(pixels.x) + "x" +
                                std::to_string(pixels.y);
      ASSERT_TRUE(report.view.camera) << where;
      EXPECT_TRUE(report.view.standingInView) << where;
      EXPECT_TRUE(report.view.coneInView) << where;
      if (pixels == glm::ivec2(1280, 720))
        EXPECT_GE(report.view.standingDiverPixels, stage == 0 ? 60.f : kLeastDiverPixels) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllMaps, CameraViewTest, ::testing::Range(0, app::MapFactory::kMapCount));

}  // namespace
