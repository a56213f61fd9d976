// The run of the one-player round controller: stages and levels, the landing cone, the coins, the effects and
// the touch area. These need no diver.
#include <gtest/gtest.h>

#include "diving/CameraFollow.h"
#include "diving/FlyingCoin.h"
#include "diving/Map.h"
#include "diving/RotatePingpong.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "modes/GameplayController.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/RoundWiring.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/RoundFixture.h"

namespace {

// A site of three stages: spawn points climbing from (0, -20) and cones at 40, 50, 60.
MapPrefab ThreeStageMap(int id) {
  // The builder captures id by value because it runs later, when a map is made from the template,
  // after this function has returned.
  return {id, {"Map", [id](engine::GameObject& root) {
                 auto& map = root.AddComponent<Map>();
                 map.mapID = id;
                 // Index s means the same stage in all three lists, so they must grow together.
                 // Stage 2, for instance, spawns at (-4, 10), puts the cone at 60 and looks at
                 // (12, 10, 50), where the last number becomes the camera's orthographic size, not
                 // a depth.
                 for (int s = 0; s < 3; ++s) {
                   auto& spawn = root.GetScene().CreateObject("Spawn" + std::to_string(s), &root.GetTransform());
                   spawn.GetTransform().SetLocalPosition({-2.f * s, -20.f + 15.f * s, 0.f});
                   map.PlayerSpawnPos.emplace_back(&spawn.GetTransform());
                   map.CameraLookAt.push_back({10.f + s, -10.f + 10.f * s, 40.f + 5.f * s});
                   map.BallPosition.push_back(40.f + 10.f * s);
                 }
               }}};
}

class GameplayControllerRunTest : public RoundFixture {
 protected:
  GameplayControllerRunTest() {
    Make("GameConfig").AddComponent<GameConfig>();
    Make("GameData").AddComponent<GameData>();
    // Map 1 is chosen rather than 0 so that loading the chosen map can be told from falling back
    // to the first one.
    GameConfig::instance->SetcurrentMapID(1);
    auto& cam = Make("Camera");
    cam.AddComponent<engine::Camera>().SetOrthographicSize(30.f);
    camera = &cam.AddComponent<CameraFollow>();
    cone = &Make("Cone").GetTransform();
    touch = &Make("Touch");
    auto& screens = Make("IngameUI");
    ui = &screens.AddComponent<IngameUI>();
    goal = &Make("Goal").AddComponent<GoalUI>();
    ui->GoalUI = goal;

    // No frame runs in this constructor, so a test can still change the stored map id or the
    // template list, and the controller sees the change on the first frame.
    Scene().BeginBuild();
    auto& go = Make("GameplayController");
    round = &go.AddComponent<GameplayController>();
    round->PrefabsMap = {ThreeStageMap(0), ThreeStageMap(1)};
    round->camera = camera;
    round->ConePlace = cone;
    round->touchCanvas = touch;
    RoundWiring::Connect(*round, *ui);
    round->FlyingCoinPrefab = {"Coin", [](engine::GameObject& root) { root.AddComponent<FlyingCoin>(); }};
    // A template with a name but no builder makes nothing when shown, while the empty builders
    // below still make a bare named object that Find can see.
    round->WaterSplashSuccess = {"SplashOK", nullptr};
    round->WaterSplashFail = {"SplashFail", [](engine::GameObject&) {}};
    round->Fireworks = {"Fireworks", [](engine::GameObject&) {}};
    Scene().EndBuild();
  }
  ~GameplayControllerRunTest() override {
    ResetEngine();  // the instances go with their objects
  }
  int CoinsInScene() const { return static_cast<int>(engine->GetScene().FindObjectsOfType<FlyingCoin>().size()); }

  GameplayController* round = nullptr;
  CameraFollow* camera = nullptr;
  engine::Transform* cone = nullptr;
  engine::GameObject* touch = nullptr;
  IngameUI* ui = nullptr;
  GoalUI* goal = nullptr;
};

TEST_F(GameplayControllerRunTest, FirstFrameLoadsTheChosenMapAndSetsUpStageZero) {
  EXPECT_EQ(GameplayController::instance, round);
  EXPECT_EQ(engine->GetTime().GetTargetFrameRate(), 90);
  touch->SetActive(false);
  engine->RunFrames(1);
  ASSERT_TRUE(round->currentMap);
  EXPECT_EQ(round->currentMap->mapID, 1);
  EXPECT_EQ(Scene().FindObjectsOfType<Map>().size(), 1u);
  EXPECT_EQ(GameConfig::instance->GetcurrentMapID(), 1);
  EXPECT_EQ(round->CurrentLevel, 0);
  EXPECT_EQ(round->CurrentStage, 0);
  EXPECT_EQ(cone->GetLocalPosition(), glm::vec3(40.f, 0.f, 10.f));
  EXPECT_TRUE(touch->IsActiveSelf());
  EXPECT_EQ(goal->showCount, 2);  // the first jump of the run, then the scene start
  // The camera is given just over a second to reach stage zero's look-at entry (10, -10, 40): x
  // and y become its position and 40 its size.
  RunSeconds(1.05);
  EXPECT_NEAR(camera->GetTransform().GetPosition().x, 10.f, 1e-3f);
  EXPECT_NEAR(camera->GetTransform().GetPosition().y, -10.f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 40.f);
}

TEST_F(GameplayControllerRunTest, AnUnknownStoredMapLoadsTheFirstSiteWithOneLogLine) {
  // A damaged or stale stored id would otherwise leave every run of the scene without a site.
  GameConfig::instance->SetcurrentMapID(7);
  engine::LogCapture log;
  engine->RunFrames(2);
  ASSERT_TRUE(round->currentMap);
  EXPECT_EQ(round->currentMap->mapID, 0);
  EXPECT_EQ(Scene().FindObjectsOfType<Map>().size(), 1u);
  EXPECT_EQ(GameConfig::instance->GetcurrentMapID(), 0);  // healed for the next start
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no map 7"));
  EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 40.f);
}

// With no template there is nothing to fall back to, so the stored id stays 1, unlike the unknown
// map above, whose id is rewritten to 0.
TEST_F(GameplayControllerRunTest, WithoutAnyMapTemplateTheSceneHasNoSite) {
  round->PrefabsMap.clear();
  engine->RunFrames(2);
  EXPECT_FALSE(round->currentMap);
  EXPECT_EQ(round->GetStageCount(), 0);
  EXPECT_EQ(GameConfig::instance->GetcurrentMapID(), 1);
}

TEST_F(GameplayControllerRunTest, ThreeSuccessesOnThreeStagesReachLevelOneStageZeroWithTheConeFiveCloser) {
  engine->RunFrames(1);
  for (int jump = 0; jump < 3; ++jump) {
    // IncreaseLevelProgress moves the counters and StartNewGame places the cone from them, so the
    // order matters. Three passes go through stages 1 and 2 and wrap to level 1, stage 0; the
    // fourth jump reaches stage 1, with the cone at 50 - 5 = 45.
    round->IncreaseLevelProgress();
    round->StartNewGame();
  }
  EXPECT_EQ(round->JumpCount, 3);
  EXPECT_EQ(round->CurrentLevel, 1);
  EXPECT_EQ(round->CurrentStage, 0);
  EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 40.f - 5.f);
  round->IncreaseLevelProgress();
  round->StartNewGame();
  EXPECT_EQ(round->CurrentStage, 1);
  EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 50.f - 5.f);
}

TEST_F(GameplayControllerRunTest, TheConeShiftStopsAtLevelFive) {
  engine->RunFrames(1);
  struct Case {
    int level;
    float shift;
  };
  // The shift is -5 for each level, held between levels 0 and 5: level 4 gives -20 and a cone at
  // 40, levels 5, 7 and 40 give -25 and a cone at 35, and a negative level counts as 0.
  for (Case c : {Case{0, 0.f}, Case{1, -5.f}, Case{4, -20.f}, Case{5, -25.f}, Case{7, -25.f}, Case{40, -25.f},
                 Case{-2, 0.f}}) {
    round->CurrentLevel = c.level;
    round->CurrentStage = 2;
    round->StartNewGame();
    EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 60.f + c.shift) << "level " << c.level;
    EXPECT_FLOAT_EQ(round->ConeX(2, c.level), 60.f + c.shift);
  }
}

TEST_F(GameplayControllerRunTest, CoinCountGrowsWithLevelAndStage) {
  struct Case {
    int a, stage, coins;
  };
  // The first argument is not simply the level: (0, 2) gives no coin here, yet the test below
  // expects coins at level 0, stage 2. Stage 0 does not rule coins out either, as (9, 0) gives
  // two.
  for (Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 0, 0}, Case{2, 1, 1}, Case{1, 2, 1}, Case{0, 2, 0},
                 Case{4, 4, 6}, Case{9, 0, 2}, Case{30, 3, 8}})
    EXPECT_EQ(GameplayController::CoinCount(c.a, c.stage), c.coins) << c.a << " at stage " << c.stage;
}

TEST_F(GameplayControllerRunTest, CoinsByLevelAndStageOverManyDraws) {
  engine->RunFrames(1);
  struct Case {
    int level, stage, most;
    bool someCoins;
  };
  for (Case c : {Case{0, 0, 0, false}, Case{1, 1, 1, true}, Case{0, 2, 1, true}, Case{3, 2, 4, true}}) {
    int maximum = 0;
    // The number of coins varies from draw to draw, so the ceiling is checked on each one, but
    // only the largest of the sixty tells whether coins appear at all; a single empty draw is no
    // failure.
    for (int draw = 0; draw < 60; ++draw) {
      round->CurrentLevel = c.level;
      round->CurrentStage = c.stage;
      round->SpawnCoin();
      engine->RunFrames(1);  // the previous coins go at the end of the frame
      const int placed = static_cast<int>(round->listFlyingCoin.size());
      EXPECT_EQ(CoinsInScene(), placed);
      EXPECT_LE(placed, c.most);
      maximum = std::max(maximum, placed);
    }
    EXPECT_EQ(maximum > 0, c.someCoins) << "level " << c.level << " stage " << c.stage;
  }
}

TEST_F(GameplayControllerRunTest, CoinsLieBetweenTheDiverAndTheConeAboveTheWater) {
  engine->RunFrames(1);
  round->CurrentLevel = 3;
  round->CurrentStage = 2;
  // The jump is started before drawing so that the spawn and cone are those of level 3, stage 2.
  // Then x must lie from -4 + 5 = 1 to 0.75 * 45 = 33.75, and y from the spawn height 10 down to
  // -50.
  round->StartNewGame();  // spawn (-4, 10), cone at 60 - 15 = 45
  for (int draw = 0; draw < 30; ++draw) {
    round->SpawnCoin();
    for (const auto& coin : round->listFlyingCoin) {
      const glm::vec3 p = coin->GetTransform().GetPosition();
      EXPECT_GE(p.x, -4.f + 5.f);
      EXPECT_LE(p.x, 0.75f * 45.f);
      EXPECT_LE(p.y, 10.f);
      EXPECT_GE(p.y, -50.f);
      EXPECT_EQ(p.z, 0.f);
    }
  }
}

TEST_F(GameplayControllerRunTest, SplashesSitUnderTheSurfaceAndEffectsLastThreeSeconds) {
  engine->RunFrames(1);
  round->ShowSplashSuccess({12.f, 7.f, 3.f});  // a template without a builder: nothing
  EXPECT_EQ(Scene().Find("SplashOK"), nullptr);
  round->ShowSplashFail({12.f, 7.f, 3.f});
  engine::GameObject* splash = Scene().Find("SplashFail");
  ASSERT_NE(splash, nullptr);
  // Only x is taken from the given point; the height is fixed at -53 and z is flattened to 0.
  // Fireworks keep x and y and lose only z.
  EXPECT_EQ(splash->GetTransform().GetPosition(), glm::vec3(12.f, -53.f, 0.f));
  round->ShowFireworks({1.f, 2.f, 3.f});
  round->ShowFireworks({4.f, 5.f, 6.f});
  ASSERT_EQ(round->fireworksList.size(), 2u);
  EXPECT_EQ(round->fireworksList[1]->GetTransform().GetPosition(), glm::vec3(4.f, 5.f, 0.f));
  RunSeconds(3.05);
  EXPECT_EQ(Scene().Find("SplashFail"), nullptr);
  // An expired firework leaves its entry in the list as an empty reference; ClearFireworks is what
  // empties the list.
  EXPECT_FALSE(round->fireworksList[0]);
  round->ShowFireworks({1.f, 2.f, 3.f});
  round->ClearFireworks();
  EXPECT_TRUE(round->fireworksList.empty());
  engine->RunFrames(1);
  EXPECT_EQ(Scene().Find("Fireworks"), nullptr);
}

TEST_F(GameplayControllerRunTest, EveryNewJumpSwingsTheSwingingPlatformsForTheLevel) {
  auto& a = Make("SwingA").AddComponent<RotatePingpong>();
  auto& b = Make("SwingB").AddComponent<RotatePingpong>();
  engine->RunFrames(1);
  round->CurrentLevel = 4;
  round->StartNewGame();
  RunSeconds(0.5);  // each waits up to 0.2 s after the one before
  for (RotatePingpong* swing : {&a, &b}) {
    // Euler angles come back between 0 and 360, so a swing to -10 degrees reads as 350, and 350 -
    // 360 gives -10.
    float z = swing->GetTransform().GetEulerAngles().z;
    EXPECT_NEAR(z - 360.f, -10.f, 1e-3f);
  }
}

TEST_F(GameplayControllerRunTest, ClearLevelProgressResetsTheRunAndTheTouchAreaFollowsShowAndHide) {
  engine->RunFrames(1);
  round->CurrentLevel = 2;
  round->CurrentStage = 1;
  round->JumpCount = 7;
  round->FlipCount = 5.5f;
  round->CoinsCollected = 3;
  round->isSaveMeShow = false;
  round->ClearLevelProgress();
  EXPECT_EQ(round->CurrentLevel + round->CurrentStage + round->JumpCount + round->CoinsCollected, 0);
  EXPECT_EQ(round->FlipCount, 0.f);
  EXPECT_TRUE(round->isSaveMeShow);
  round->HideTouchCanvas();
  EXPECT_FALSE(touch->IsActiveSelf());
  round->ShowTouchCanvas();
  EXPECT_TRUE(touch->IsActiveSelf());
}

TEST_F(GameplayControllerRunTest, StartNewGameDelayRunsTheNextJumpByNameOnGameTime) {
  engine->RunFrames(1);
  round->IncreaseLevelProgress();
  // The stage has already advanced to 1, but the cone stays at stage zero's 40 until the delayed
  // call runs: not yet at 2.9 s, done by 3.1 s, when it stands at 50.
  round->StartNewGameDelay(3.f);
  EXPECT_TRUE(round->IsInvoking("StartNewGame"));
  EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 40.f);
  RunSeconds(2.9);
  EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 40.f);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(cone->GetLocalPosition().x, 50.f);
}

}  // namespace
