// The "Splorna" scene as its builder lays it out, played headless with fingers on the screen.
#include <gtest/gtest.h>

#include "app/looks/LookData.h"
#include "diving/CameraFollow.h"
#include "diving/FlyingCoin.h"
#include "diving/Map.h"
#include "diving/StickmanPart.h"
#include "diving/Water.h"
#include "engine/render/Camera.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/Widget.h"
#include "modes/IngameUI.h"
#include "progress/GameConfig.h"
#include "support/SceneRunner.h"
#include "support/TestMap.h"

namespace {

// Drives the single-player scene through scripted touches and reads the outcome from the live
// round and its diver. Each test loads the scene, swaps in the small test site, then lets frames
// run, so the swap is in place before the round starts. Touches are queued at absolute scene
// times, and nothing happens until Frames or Seconds carries the clock past them. Apart from the
// wiring test, each one first waits for a diver standing on the board, since a touch sent earlier
// would have nobody to act on.
class OnePlayerSceneTest : public SceneRunnerFixture {
 protected:
  // The scene with a small three-stage site in place of the chosen one.
  void LoadWithTestMap() {
    LoadScene();
    GameplayController::instance->PrefabsMap = {testmap::Make(GameConfig::instance->GetcurrentMapID(), 3)};
  }
};

// Works in two halves: up to the single frame, the checks see only what the builder wired; after
// it, they see what the round set up on starting.
TEST_F(OnePlayerSceneTest, TheBuilderWiresTheControllerCameraWaterConeAndTouchArea) {
  LoadWithTestMap();
  GameplayController* round = GameplayController::instance;
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->PrefabsStickman.size(), 12u);
  ASSERT_TRUE(round->camera);
  engine::Camera* main = engine::Camera::GetMain(engine->GetScene());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(&main->GetGameObject(), &round->camera->GetGameObject());
  // The main camera has exactly one child, and that child carries a camera of its own.
  ASSERT_EQ(main->GetTransform().GetChildCount(), 1u);
  EXPECT_NE(main->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Camera>(), nullptr);
  ASSERT_NE(round->waterSurface, nullptr);
  EXPECT_FLOAT_EQ(round->waterSurface->GetPosition().y, -50.f);
  ASSERT_NE(round->ConePlace, nullptr);
  EXPECT_NE(round->ConePlace->GetGameObject().GetComponent<app::LookData>(), nullptr);
  ASSERT_TRUE(round->touchCanvas);
  EXPECT_NE(round->touchCanvas->GetComponent<engine::TouchArea>(), nullptr);
  EXPECT_FALSE(round->touchCanvas->IsActiveSelf());

  // The touch area goes from inactive to active within this one frame.
  Frames(1);
  EXPECT_TRUE(round->touchCanvas->IsActiveSelf());
  ASSERT_NE(round->currentMap.Get(), nullptr);
  Water* water = engine->GetScene().FindObjectOfType<Water>();
  ASSERT_NE(water, nullptr);
  EXPECT_FLOAT_EQ(water->baseheight, -50.f);
  ASSERT_FALSE(water->meshes.empty());
  EXPECT_NE(water->meshobjects[0]->GetComponent<app::LookData>(), nullptr);
  // The cone stands on the water at the stage's X.
  EXPECT_EQ(round->ConePlace->GetPosition(), glm::vec3(40.f, -50.f, 10.f));
}

TEST_F(OnePlayerSceneTest, AFingerOnTheScreenCrouchesJumpsAndTucksTheDiver) {
  LoadWithTestMap();
  Stickman* diver = WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  const double start = Now();
  script.TouchDown(start + 0.1, kFinger);
  Seconds(0.2);
  EXPECT_EQ(diver->stickState, PREPARE);
  // A release acts on the physics step of its moment: by the end of that step, at most 0.02 s and a frame
  // later (four frames at 90 a second).
  script.TouchUp(Now(), kFinger);
  Frames(4);
  EXPECT_EQ(diver->stickState, FLYING);
  EXPECT_TRUE(GameplayController::instance->camera->GetIsFollowTarget());
  script.TouchDown(Now() + 0.3, kFinger);
  Seconds(0.4);
  EXPECT_EQ(diver->stickState, TUCKING);
  script.TouchUp(Now(), kFinger);
  Frames(4);
  EXPECT_EQ(diver->stickState, FLYING);
}

TEST_F(OnePlayerSceneTest, WhileTheTouchAreaIsHiddenTheFingerDoesNothing) {
  LoadWithTestMap();
  Stickman* diver = WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  // Hidden only once the diver stands, because starting the round switches the area on.
  GameplayController::instance->HideTouchCanvas();
  script.TouchDown(Now() + 0.05, kFinger);
  Seconds(0.2);
  EXPECT_EQ(diver->stickState, FREE);
}

TEST_F(OnePlayerSceneTest, ASuccessfulJumpAdvancesTheStageAndTheNextDiverStandsThereThreeSecondsLater) {
  LoadWithTestMap();
  GameplayController* round = GameplayController::instance;
  Stickman* diver = WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  // Kept so that the second wait can tell the diver that has jumped from the one that follows it.
  engine::Ref<Stickman> first(diver);
  const int code = PlayJump(*diver, {0.3, 0.8, 0.9, 1.7});
  // A negative code is a failed jump; stopping here keeps the stage and count checks from
  // reporting misleading errors.
  ASSERT_GE(code, 0) << "the jump failed";
  EXPECT_EQ(round->JumpCount, 1);
  EXPECT_EQ(round->CurrentStage, 1);
  EXPECT_GT(round->FlipCount, 0.f);
  // The stage number has already moved on while the new round is still only scheduled.
  EXPECT_TRUE(round->IsInvoking("StartNewGame"));
  Stickman* next = WaitForStandingDiver(first);
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->GetTransform().GetPosition().x, testmap::SpawnX(1), 1e-3f);
  // The cone has moved along with the stage, from x 40 on stage 0 to x 50 on stage 1.
  EXPECT_FLOAT_EQ(round->ConePlace->GetPosition().x, 50.f);
}

TEST_F(OnePlayerSceneTest, ACoinInTheDiversPathIsPickedUpOnceAndCounted) {
  LoadWithTestMap();
  GameplayController* round = GameplayController::instance;
  Stickman* diver = WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  // Press at 0.1 s and release at 0.5 s leave the diver about 0.3 s into its flight when the 0.8 s
  // are over.
  script.TouchDown(Now() + 0.1, kFinger);
  script.TouchUp(Now() + 0.5, kFinger);
  Seconds(0.8);
  ASSERT_EQ(diver->stickState, FLYING);
  // A coin right on the torso touches several parts in the same step.
  const glm::vec3 torso = diver->Body->GetTransform().GetPosition();
  engine::GameObject& coin = engine->GetScene().Instantiate(round->FlyingCoinPrefab, torso, glm::quat(1, 0, 0, 0));
  // Hooked up before any frame runs, as the coin already overlaps the diver and can be picked up
  // in the very next step.
  round->ListenTo(*coin.GetComponent<FlyingCoin>());  // as the round does with the coins it places
  // The reference turns false once the coin is destroyed, which is how the pickup is detected
  // below without touching a dead object.
  engine::Ref<engine::GameObject> held(&coin);
  Seconds(0.1);
  EXPECT_FALSE(held);
  EXPECT_EQ(round->CoinsCollected, 1);
  // One far from the diver stays.
  engine::GameObject& far = engine->GetScene().Instantiate(round->FlyingCoinPrefab, torso + glm::vec3(0, 30, 0),
                                                           glm::quat(1, 0, 0, 0));
  round->ListenTo(*far.GetComponent<FlyingCoin>());
  engine::Ref<engine::GameObject> away(&far);
  Seconds(0.1);
  EXPECT_TRUE(away);
  // Still 1: the distant coin adds nothing, and the first one is not counted again later.
  EXPECT_EQ(round->CoinsCollected, 1);
}

TEST_F(OnePlayerSceneTest, AButtonOverThePlayAreaTakesItsTouchAndTheDiverStaysStanding) {
  LoadWithTestMap();
  Stickman* diver = WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  // A screen's button on the left half, even one drawn below the default depth.
  auto& button = engine->GetScene().CreateObject("Button");
  // The corners are fractions of the screen: half its width, full height. So a touch at x 200
  // lands on the button and one at x 1000 misses it.
  auto& area = engine::TouchArea::AddToScreen(button, {0.f, 0.f}, {0.5f, 1.f});
  area.GetWidget()->SetDepth(-1);
  int pressed = 0;
  area.OnPress().Add([&](const engine::UiTouch&) { ++pressed; });
  Frames(1);
  script.TouchDown(Now() + 0.05, {200.f, 360.f});
  script.TouchUp(Now() + 0.15, {200.f, 360.f});
  Seconds(0.3);
  // One press and release count once, so lifting the finger does not raise the press event again.
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(diver->stickState, FREE);
  // The right half is still the play area.
  script.TouchDown(Now() + 0.05, {1000.f, 360.f});
  // This finger is never lifted, so the diver is still crouching when checked.
  Seconds(0.2);
  EXPECT_EQ(diver->stickState, PREPARE);
}

}  // namespace
