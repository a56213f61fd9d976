// End to end: the game as it starts (its services, the "Splorna" scene from its builder, the first site from
// its template), played with a finger on the screen: three successful jumps on POOL SEA, then a failed one
// that hands the run over to the result flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "diving/CameraFollow.h"
#include "diving/Map.h"
#include "diving/StickmanPart.h"
#include "diving/Water.h"
#include "modes/IngameUI.h"
#include "progress/GameConfig.h"
#include "support/GameFixture.h"
#include "support/SceneRunner.h"
#include "support/StartedGameFixture.h"

namespace {

// Tuck timings for the simple stickman's Frontflip on the first stages of map 0. The outcome of a jump
// depends on where the presses fall between the 0.02 s physics steps (at 90 frames a second that comes back
// every 9 frames), so each timing was chosen among those that succeed at all nine offsets with seeds 4 and
// 11 in the jump simulator (splorna-sim --map 0 --stage S with --down/--up shifted by 1/90 s), in the middle of
// a run of such timings 0.1 to 0.2 s apart, and checked in this scene.
constexpr ScenePlayer::Timing kSuccess[3] = {
    {0.3, 0.8, 0.2, 0.8},
    {0.3, 0.8, 0.8, 1.6},
    {0.3, 0.8, 0.4, 1.2},
};
constexpr ScenePlayer::Timing kNeverTucks{0.3, 0.8};

// The largest distance of a surface node from its rest height.
float Ripple(const Water& water) {
  float most = 0.f;
  for (float y : water.ypositions) most = std::max(most, std::abs(y - water.baseheight));
  return most;
}

using OnePlayerRunEndToEndTest = StartedGameFixture;

TEST_F(OnePlayerRunEndToEndTest, ThreeSuccessesOnMapZeroAdvanceTheStagesAndAFailureEndsTheRun) {
  GameplayController* round = GameplayController::instance;
  ASSERT_NE(round, nullptr);
  ASSERT_EQ(GameConfig::instance->GetcurrentMapID(), 0);
  engine::Scene& scene = game->GetEngine().GetScene();
  Water* water = scene.FindObjectOfType<Water>();
  ASSERT_NE(water, nullptr);
  engine::Ref<Stickman> previous;
  float flips = 0.f;
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Stickman* diver = player->WaitForStandingDiver(previous);
    ASSERT_NE(diver, nullptr);
    const Map& map = *round->currentMap;
    ASSERT_EQ(map.mapID, 0);
    ASSERT_GE(map.GetStageCount(), 4);
    EXPECT_EQ(round->CurrentLevel, 0);
    EXPECT_EQ(round->CurrentStage, stage);
    EXPECT_FLOAT_EQ(round->ConePlace->GetPosition().x, map.BallPosition[stage]);
    const glm::vec3 spawn = map.PlayerSpawnPos[stage]->GetPosition();
    EXPECT_NEAR(diver->GetTransform().GetPosition().x, spawn.x, 1e-3f);
    EXPECT_NEAR(diver->GetTransform().GetPosition().y, spawn.y, 1e-3f);

    const int code = player->PlayJump(*diver, kSuccess[stage]);
    ASSERT_GE(code, 0) << "the jump failed with code " << code;
    // The success splash under the entry, and the surface rippling where the diver went in.
    engine::GameObject* splash = scene.Find("WaterSplashSuccess");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->GetTransform().GetPosition().x, diver->Body->GetTransform().GetPosition().x, 3.f);
    EXPECT_FLOAT_EQ(splash->GetTransform().GetPosition().y, -53.f);
    player->Seconds(0.3);
    EXPECT_GT(Ripple(*water), 0.05f);
    EXPECT_TRUE(scene.FindObjectOfType<IngameUI>()->lastIsWin);
    EXPECT_EQ(round->JumpCount, stage + 1);
    EXPECT_EQ(round->CurrentStage, stage + 1);
    EXPECT_GT(round->FlipCount, flips);  // the jump's flips went into the run
    flips = round->FlipCount;
    // The camera followed the torso off the stage's view and stopped once it was in the water.
    EXPECT_TRUE(round->camera->GetIsFollowTarget());
    const glm::vec3 eye = round->camera->GetTransform().GetPosition();
    EXPECT_GT(glm::distance(glm::vec2(eye), glm::vec2(map.CameraLookAt[stage][0], map.CameraLookAt[stage][1])), 0.5f);
    previous = diver;
  }

  Stickman* diver = player->WaitForStandingDiver(previous);
  ASSERT_NE(diver, nullptr);
  EXPECT_EQ(round->CurrentStage, 3);
  EXPECT_FLOAT_EQ(round->ConePlace->GetPosition().x, round->currentMap->BallPosition[3]);
  const int code = player->PlayJump(*diver, kNeverTucks);
  EXPECT_EQ(code, -3);  // never tucked
  EXPECT_NE(scene.Find("WaterSplashFail"), nullptr);
  IngameUI& ui = *scene.FindObjectOfType<IngameUI>();
  EXPECT_FALSE(ui.lastIsWin);
  EXPECT_EQ(round->JumpCount, 3);  // a failure is not counted, and no next jump is set up
  EXPECT_FALSE(round->IsInvoking("StartNewGame"));
  const int coins = round->CoinsCollected;

  // No round was passed, so no second chance: the run ends two seconds after the banner.
  player->Seconds(1.5);
  EXPECT_EQ(ui.doneJumpCount, 0);
  player->Seconds(1.0);
  EXPECT_FALSE(ui.isSaveMeOpen);
  ASSERT_EQ(ui.doneJumpCount, 1);
  EXPECT_EQ(ui.lastRunResult.numJump, 3);
  EXPECT_FLOAT_EQ(ui.lastRunResult.numFlip, flips);
  EXPECT_EQ(ui.lastRunResult.coinsFlip, static_cast<int>(flips * 0.5f));
  EXPECT_EQ(ui.lastRunResult.coinsCollected, coins);
  EXPECT_GE(ui.lastRunResult.videoCoin, 7);
  EXPECT_LE(ui.lastRunResult.videoCoin, 11);
  EXPECT_EQ(round->JumpCount + round->CurrentStage + round->CurrentLevel + round->CoinsCollected, 0);
  EXPECT_EQ(round->FlipCount, 0.f);
  EXPECT_EQ(round->GetControlStickman(), diver);  // the diver of the failed jump stays until the result screen
}

}  // namespace
