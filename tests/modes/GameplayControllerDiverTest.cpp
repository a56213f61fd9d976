// The one-player round controller with a real diver: spawning on the stage, trick loading, press routing.
#include <gtest/gtest.h>

#include "app/StickmanFactory.h"
#include "diving/CameraFollow.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "modes/GameplayController.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/RoundWiring.h"
#include "modes/UIPrepare.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/RoundFixture.h"
#include "support/TestMap.h"

namespace {

constexpr int kFrontflip = 0;
// The trick whose take-off comes some time after the release; tests that expect FLYING straight
// after OnPressUpScreen must use another one.
constexpr int kGainer = 14;

// Builds a round with one map and one stickman and runs a single frame, so a test begins with the
// diver standing and the camera still gliding. Tests that press at once must first let the glide
// pass.
class GameplayControllerDiverTest : public RoundFixture {
 protected:
  GameplayControllerDiverTest() {
    // Both components must exist before the ids are set through GameConfig::instance, and the ids
    // must be set before the first frame, which spawns the diver from them.
    Make("GameConfig").AddComponent<GameConfig>();
    Make("GameData").AddComponent<GameData>();
    GameConfig::instance->SetcurrentMapID(0);
    GameConfig::instance->SetcurrentStickmanID(0);
    GameConfig::instance->SetcurrentTuckID(kFrontflip);
    auto& cam = Make("Camera");
    cam.AddComponent<engine::Camera>().SetOrthographicSize(30.f);
    camera = &cam.AddComponent<CameraFollow>();
    cone = &Make("Cone").GetTransform();
    ui = &Make("IngameUI").AddComponent<IngameUI>();
    ui->PanelPrepare = &Make("Prepare").AddComponent<UIPrepare>();

    // The controller's map, templates, camera and cone are all filled in before EndBuild and the
    // first frame, since the spawn needs them.
    Scene().BeginBuild();
    round = &Make("GameplayController").AddComponent<GameplayController>();
    round->PrefabsMap = {testmap::Make(0)};
    auto simple = app::StickmanFactory::Load(*resources, 0);
    // ASSERT_TRUE returns from the function, which a constructor does not allow, so a failed load
    // is only recorded here. The check below then keeps the empty result from being dereferenced.
    EXPECT_TRUE(simple.has_value());
    if (simple) round->PrefabsStickman.push_back({0, 0, 5, 5, *simple});
    round->camera = camera;
    round->ConePlace = cone;
    RoundWiring::Connect(*round, *ui);
    Scene().EndBuild();
    engine->RunFrames(1);
  }
  ~GameplayControllerDiverTest() override { ResetEngine(); }

  // Asks the controller anew on each call, because StartNewGame replaces the diver. A test keeps
  // the earlier pointer to tell whether it still has the same one.
  Stickman* Diver() const { return round->GetControlStickman(); }
  // The standing diver takes presses once the camera's opening glide is over.
  void WaitOutTheOpeningGlide() { RunSeconds(CameraFollow::kMoveSeconds); }
  // Counts in the scene and not through the controller, so a replaced diver that was left behind
  // shows up as a second one.
  int DiversInScene() const { return static_cast<int>(Scene().FindObjectsOfType<Stickman>().size()); }
  engine::Scene& Scene() const { return engine->GetScene(); }

  GameplayController* round = nullptr;
  CameraFollow* camera = nullptr;
  engine::Transform* cone = nullptr;
  IngameUI* ui = nullptr;
};

TEST_F(GameplayControllerDiverTest, TheFirstFrameStandsADiverOnStageZeroWithItsTrickAndTheCameraOnItsTorso) {
  Stickman* diver = Diver();
  ASSERT_NE(diver, nullptr);
  EXPECT_EQ(DiversInScene(), 1);
  EXPECT_EQ(diver->stickState, FREE);
  ASSERT_TRUE(diver->currentTuck.has_value());
  EXPECT_EQ(diver->currentTuck->id, kFrontflip);
  const glm::vec3 at = diver->GetTransform().GetPosition();
  EXPECT_NEAR(at.x, testmap::SpawnX(0), 1e-4f);
  EXPECT_NEAR(at.y, testmap::PlatformTop(0) + 0.005f, 1e-4f);
  EXPECT_EQ(camera->target.Get(), &diver->Body->GetTransform());
  EXPECT_TRUE(ui->PanelPrepare->GetGameObject().IsActiveSelf());
  // Standing a second on the platform keeps it there: the feet are fastened.
  RunSeconds(1.0);
  EXPECT_EQ(diver->stickState, FREE);
  // The torso is moved by the physics and may lean over the fastened feet, hence the wide margin
  // of 0.5.
  EXPECT_NEAR(diver->Body->GetTransform().GetPosition().x, testmap::SpawnX(0), 0.5f);
  EXPECT_GT(round->GetJumpHeight(), 12.f);
}

TEST_F(GameplayControllerDiverTest, APressDuringTheOpeningGlideDoesNothingNorDoesItsRelease) {
  Stickman* diver = Diver();
  ASSERT_NE(diver, nullptr);
  // The press at 0.5 s falls inside the glide, and the further 0.7 s carries the time to 1.2 s,
  // past its end. Both waits depend on CameraFollow::kMoveSeconds and must be chosen again if it
  // changes.
  RunSeconds(0.5);
  round->OnPressDownScreen();
  EXPECT_EQ(diver->stickState, FREE);
  RunSeconds(0.7);  // the glide ends while that finger is still down
  round->OnPressUpScreen();
  EXPECT_EQ(diver->stickState, FREE);  // no jump from the ignored finger
  round->OnPressDownScreen();          // a new press counts
  EXPECT_EQ(diver->stickState, PREPARE);
}

TEST_F(GameplayControllerDiverTest, PressDownInDoneJumpOrPrepareDoesNothing) {
  WaitOutTheOpeningGlide();
  Stickman* diver = Diver();
  ASSERT_NE(diver, nullptr);
  round->OnPressDownScreen();
  ASSERT_EQ(diver->stickState, PREPARE);
  RunSeconds(0.3);
  // No frame runs between this reading and the comparison, so the arrow can differ only if the
  // second press itself moved it. That is why exact equality works.
  const glm::quat arrow = diver->arrowStart->GetRotation();
  round->OnPressDownScreen();  // a second finger while crouching
  EXPECT_EQ(diver->stickState, PREPARE);
  EXPECT_EQ(diver->arrowStart->GetRotation(), arrow);  // the swing was not restarted
  EXPECT_TRUE(diver->arrowStart->GetGameObject().IsActiveSelf());

  // Puts the diver into the finished state directly, without a jump, so that only the press is
  // under test. The press must neither tuck, move the torso nor spawn a new diver.
  diver->ChangeState(DONEJUMP, 1.f);
  const glm::vec3 torso = diver->Body->GetTransform().GetPosition();
  round->OnPressDownScreen();
  EXPECT_EQ(diver->stickState, DONEJUMP);
  EXPECT_FALSE(diver->IsTuckPressed);
  EXPECT_EQ(diver->Body->GetTransform().GetPosition(), torso);
  EXPECT_EQ(Diver(), diver);
}

TEST_F(GameplayControllerDiverTest, PressesMoveTheDiverFromStandingThroughTheJumpAndTheTuck) {
  WaitOutTheOpeningGlide();
  Stickman* diver = Diver();
  ASSERT_NE(diver, nullptr);
  struct Step {
    bool down;
    StickmanState after;
  };
  // The last step is a release with no press before it, which must leave a flying diver as it is.
  // With 0.2 s after each step, that release comes 0.6 s after the take-off, so the jump must last
  // longer than that.
  for (Step step : {Step{true, PREPARE}, Step{false, FLYING}, Step{true, TUCKING}, Step{false, FLYING},
                    Step{false, FLYING}}) {
    if (step.down) round->OnPressDownScreen();
    else round->OnPressUpScreen();
    EXPECT_EQ(diver->stickState, step.after);
    RunSeconds(0.2);
  }
  EXPECT_TRUE(camera->GetIsFollowTarget());
  // Still true after the finger has been lifted: the flag records that the diver tucked during
  // this jump, not that the finger is down now.
  EXPECT_TRUE(diver->IsTuckPressed);
}

TEST_F(GameplayControllerDiverTest, AGainersReleaseStartsTheGainerAndTheJumpFollowsAThirdOfASecondLater) {
  WaitOutTheOpeningGlide();
  round->LoadPlayerTuck(kGainer);
  Stickman* diver = Diver();
  ASSERT_NE(diver, nullptr);
  ASSERT_EQ(diver->currentTuck->id, kGainer);
  round->OnPressDownScreen();
  RunSeconds(0.3);
  const double released = engine->GetTime().GetTime();
  double tookOff = -1.0;
  // Notes the engine time of the first change to FLYING only; the negative start value marks that
  // none has come yet. Reading it in the callback gives the moment of the change, not the end of
  // the frame it fell in.
  diver->onStateChanged.Add([&](StickmanState, StickmanState next) {
    if (next == FLYING && tookOff < 0.0) tookOff = engine->GetTime().GetTime();
  });
  round->OnPressUpScreen();
  EXPECT_EQ(diver->stickState, PREPARE);  // the legs kick first, the feet still fastened
  int framesToTakeOff = 0;
  // The limit of 90 frames ends the loop if the diver never takes off, and the check after it then
  // fails instead of the test hanging.
  while (diver->stickState == PREPARE && framesToTakeOff < 90) {
    engine->RunFrames(1);
    ++framesToTakeOff;
  }
  EXPECT_EQ(diver->stickState, FLYING);
  // The kick and the fold take 0.35 s; the take-off acts on the physics step that moment falls in.
  EXPECT_GE(tookOff - released, 0.35 - 1e-6);
  // The take-off waits for a physics step, so it may come late by less than one step; the small
  // allowance in the lower bound is for rounding.
  EXPECT_LT(tookOff - released, 0.35 + engine::Time::kFixedDeltaTime);
  // The callback holds tookOff by reference, and that variable ends with this test while the diver
  // lives until the engine is reset. A later state change would write to a variable that is gone.
  diver->onStateChanged.Clear();
}

TEST_F(GameplayControllerDiverTest, EveryOtherTrickTakesOffOnTheRelease) {
  WaitOutTheOpeningGlide();
  for (int trick : {0, 13, 18}) {
    round->LoadPlayerTuck(trick);
    round->OnPressDownScreen();
    RunSeconds(0.2);
    round->OnPressUpScreen();
    EXPECT_EQ(Diver()->stickState, FLYING) << "trick " << trick;
    // Only the first round has the opening glide to wait out: in the next turn of the loop the
    // press counts after a single frame.
    round->StartNewGame();  // a fresh diver on the stage
    engine->RunFrames(1);
  }
}

TEST_F(GameplayControllerDiverTest, ChoosingATrickWhileStandingReloadsTheSameDiver) {
  Stickman* diver = Diver();
  ASSERT_NE(diver, nullptr);
  RunSeconds(0.5);
  round->LoadPlayerTuck(5);
  engine->RunFrames(1);
  EXPECT_EQ(Diver(), diver);
  EXPECT_EQ(DiversInScene(), 1);
  EXPECT_EQ(diver->currentTuck->id, 5);
  EXPECT_EQ(diver->stickState, FREE);
  EXPECT_EQ(GameConfig::instance->GetcurrentTuckID(), 5);
  // Still standing fastened on the spawn point, and still able to jump.
  RunSeconds(1.0);
  EXPECT_NEAR(diver->GetTransform().GetPosition().x, testmap::SpawnX(0), 1e-3f);
  EXPECT_NEAR(diver->Body->GetTransform().GetPosition().x, testmap::SpawnX(0), 0.5f);
  round->OnPressDownScreen();
  RunSeconds(0.3);
  round->OnPressUpScreen();
  RunSeconds(0.3);
  EXPECT_EQ(diver->stickState, FLYING);
  // More than the 0.5 allowed above for leaning, so the diver has really jumped forward from the
  // platform.
  EXPECT_GT(diver->Body->GetTransform().GetPosition().x, testmap::SpawnX(0) + 0.5f);
}

TEST_F(GameplayControllerDiverTest, AMissingTrickRowIsLoggedAndTheDiverKeepsItsTrick) {
  engine::LogCapture log;
  round->LoadPlayerTuck(99);
  EXPECT_TRUE(log.Contains("no tuck data"));
  ASSERT_NE(Diver(), nullptr);
  EXPECT_EQ(Diver()->currentTuck->id, kFrontflip);
  EXPECT_EQ(Diver()->stickState, FREE);
  // The id is stored only when its row exists, so a bad choice does not reach the next round.
  EXPECT_EQ(GameConfig::instance->GetcurrentTuckID(), kFrontflip);
}

TEST_F(GameplayControllerDiverTest, ANewJumpReplacesTheDiverOnTheNextStage) {
  Stickman* first = Diver();
  // Must come before StartNewGame, which places the new diver on the stage reached by then.
  round->IncreaseLevelProgress();
  round->StartNewGame();
  engine->RunFrames(1);
  Stickman* second = Diver();
  ASSERT_NE(second, nullptr);
  // The old pointer is only compared, not followed, since its diver is no longer in the scene.
  EXPECT_NE(second, first);
  EXPECT_EQ(DiversInScene(), 1);
  EXPECT_NEAR(second->GetTransform().GetPosition().x, testmap::SpawnX(1), 1e-4f);
  EXPECT_NEAR(second->GetTransform().GetPosition().y, testmap::PlatformTop(1) + 0.005f, 1e-4f);
  EXPECT_EQ(camera->target.Get(), &second->Body->GetTransform());
  EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 50.f);
}

TEST_F(GameplayControllerDiverTest, AnUnknownStoredStickmanOrTrickFallsBackToTheFirstOne) {
  // Damaged stored ids would otherwise leave every jump without a diver, or with one that never stands up.
  GameConfig::instance->SetcurrentStickmanID(11);  // only stickman 0 is in this scene
  GameConfig::instance->SetcurrentTuckID(57);
  engine::LogCapture log;
  round->StartNewGame();
  engine->RunFrames(1);
  ASSERT_NE(Diver(), nullptr);
  EXPECT_EQ(Diver()->stickid, 0);
  EXPECT_EQ(DiversInScene(), 1);
  ASSERT_TRUE(Diver()->currentTuck.has_value());
  // A new diver has no earlier trick to keep, so here the first one is used, unlike a bad choice
  // made while standing.
  EXPECT_EQ(Diver()->currentTuck->id, kFrontflip);
  EXPECT_EQ(Diver()->stickState, FREE);
  EXPECT_TRUE(log.Contains("no stickman 11"));
  EXPECT_TRUE(log.Contains("no tuck data"));
  // The ids that were used instead are stored as well, so the next round starts from ids that
  // exist.
  EXPECT_EQ(GameConfig::instance->GetcurrentStickmanID(), 0);
  EXPECT_EQ(GameConfig::instance->GetcurrentTuckID(), kFrontflip);
}

TEST_F(GameplayControllerDiverTest, WithoutAnyStickmanTemplateThereIsNoDiverAndPressesDoNothing) {
  // The diver from the first frame is still standing at this point; the new game must remove it
  // even though there is no template to replace it.
  round->PrefabsStickman.clear();
  round->StartNewGame();
  engine->RunFrames(1);
  EXPECT_EQ(Diver(), nullptr);
  EXPECT_EQ(DiversInScene(), 0);
  // With no diver to act on, both calls and the jump height must cope with a null pointer.
  round->OnPressDownScreen();
  round->OnPressUpScreen();
  EXPECT_EQ(round->GetJumpHeight(), 0.f);
}

}  // namespace
