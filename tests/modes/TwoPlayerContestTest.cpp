// The two-player contest: platforms handed out after each jump, the camera on the highest one in use, the
// countdown on the physics step at any frame rate, the seats' divers and counters, and the result's figures.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/MapFactory.h"
#include "app/StickmanFactory.h"
#include "common/ResultCode.h"
#include "diving/CameraFollow.h"
#include "diving/Map.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/render/Render.h"
#include "modes/ContestResult.h"
#include "modes/GameplayController2P.h"
#include "modes/PlayerController.h"
#include "progress/GameData.h"
#include "support/RoundFixture.h"

namespace {

class TwoPlayerContestTest : public RoundFixture {
 protected:
  ~TwoPlayerContestTest() override {
    if (engine) Scene().UnloadAll(false);
  }

  // A bare round over a site of `platforms` platforms (views at X 0, 10, 20 ...), with two seats.
  GameplayController2P& BareRound(int platforms) {
    Make("GameData").AddComponent<GameData>();
    auto& round = Make("GameplayController2P").AddComponent<GameplayController2P>();
    auto& site = Make("Site");
    Map& map = site.AddComponent<Map>();
    for (int i = 0; i < platforms; ++i) {
      auto& spawn = Make("Spawn" + std::to_string(i));
      spawn.GetTransform().SetPosition({static_cast<float>(i) * 10.f, static_cast<float>(i) * 5.f, 0.f});
      map.PlayerSpawnPos.emplace_back(&spawn.GetTransform());
      map.CameraLookAt.push_back({static_cast<float>(i) * 10.f, static_cast<float>(i) * 5.f, 20.f});
      map.BallPosition.push_back(40.f);
    }
    round.currentMap = &map;
    for (int i = 0; i < 2; ++i) {
      auto& seat = Make("Seat" + std::to_string(i)).AddComponent<PlayerController>();
      round.TakeSeat(i, seat);
    }
    return round;
  }

  // The real round of a two-player site, with the game's stickmen, as the scene sets it up.
  GameplayController2P& RealRound(int mapId) {
    Make("GameData").AddComponent<GameData>();
    auto& round = Make("GameplayController2P").AddComponent<GameplayController2P>();
    if (auto map = app::MapFactory::Load(*resources, mapId)) round.PrefabsMap.push_back(*map);
    if (auto stickman = app::StickmanFactory::Load(*resources, 0))
      round.PrefabsStickman.push_back({0, 0, 5, 5, *stickman});
    auto& cone = Make("ConePlace");
    round.ConePlace = &cone.GetTransform();
    for (int i = 0; i < 2; ++i) {
      auto& seat = Make("Seat" + std::to_string(i)).AddComponent<PlayerController>();
      round.TakeSeat(i, seat);
    }
    engine->RunFrames(1);  // the round's first frame makes the site
    return round;
  }

  PlayerController& Seat(GameplayController2P& round, int i) { return *round.pController[i]; }
};

TEST_F(TwoPlayerContestTest, PlayersRotateThroughTheLowestFreePlatforms) {
  GameplayController2P& round = BareRound(3);
  Seat(round, 0).CurrentStage = 0;
  Seat(round, 1).CurrentStage = 1;
  // Each player still holds its old platform when the round picks its next one.
  struct Step {
    int jumper, expected;
  };
  for (const Step& step : {Step{0, 2}, Step{1, 0}, Step{0, 1}, Step{1, 2}, Step{0, 0}}) {
    const int next = round.DecideNextStage();
    EXPECT_EQ(next, step.expected) << "player " << step.jumper + 1;
    Seat(round, step.jumper).CurrentStage = next;
  }
  EXPECT_FALSE(round.CanTakeStage(0));
  EXPECT_TRUE(round.CanTakeStage(1));
}

TEST_F(TwoPlayerContestTest, EveryPlatformTakenGivesNone) {
  GameplayController2P& round = BareRound(2);
  Seat(round, 0).CurrentStage = 0;
  Seat(round, 1).CurrentStage = 1;
  EXPECT_EQ(round.DecideNextStage(), -1);
}

TEST_F(TwoPlayerContestTest, TheCameraFramesTheHighestPlatformInUse) {
  GameplayController2P& round = BareRound(3);
  auto& cameraObject = Make("Main Camera");
  cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(30.f);
  round.camera = &cameraObject.AddComponent<CameraFollow>();
  engine->RunFrames(1);  // the round's first frame sends the camera to the first platform's view
  Seat(round, 0).CurrentStage = 2;
  Seat(round, 1).CurrentStage = 0;
  round.ExecuteCamera();
  RunSeconds(CameraFollow::kMoveSeconds + 0.2);
  const glm::vec3 at = cameraObject.GetTransform().GetPosition();
  EXPECT_NEAR(at.x, 20.f, 0.01f);
  EXPECT_NEAR(at.y, 10.f, 0.01f);
}

// The contest counts down once a second and ends on time whatever the frame rate: the clock is a sum of physics
// steps, which are the same at every frame rate.
TEST_F(TwoPlayerContestTest, TheCountdownEndsOnTimeAtAnyFrameRate) {
  for (int fps : {24, 30, 60, 90, 144, 240}) {
    SCOPED_TRACE(fps);
    GameplayController2P& round = BareRound(3);
    engine->GetTime().SetTargetFrameRate(fps);
    round.duration = 45;
    std::vector<int> shown;
    double endedAt = -1.0;
    int ends = 0;
    round.onTimeLeft.Add([&](int left) { shown.push_back(left); });
    round.onContestEnded.Add([&](const ContestResult&) {
      ++ends;
      endedAt = engine->GetTime().GetFixedTime();
    });
    const double startedAt = engine->GetTime().GetFixedTime();
    round.PlayCount();
    engine->RunFrames(static_cast<int>(44.9 * fps));
    EXPECT_EQ(ends, 0) << "not before 45 s";
    EXPECT_TRUE(round.IsRunning());
    engine->RunFrames(static_cast<int>(0.2 * fps) + 1);
    ASSERT_EQ(ends, 1);
    EXPECT_NEAR(endedAt - startedAt, 45.0, engine->GetTime().GetFixedDeltaTime() + 1e-6);
    ASSERT_EQ(shown.size(), 46u);
    for (int i = 0; i <= 45; ++i) EXPECT_EQ(shown[i], 45 - i);
    engine->RunFrames(fps * 3);
    EXPECT_EQ(ends, 1) << "the countdown stops with the end";
    Scene().UnloadAll(false);
    engine->RunFrames(1);
  }
}

TEST_F(TwoPlayerContestTest, APausedContestWaits) {
  GameplayController2P& round = BareRound(3);
  round.duration = 30;
  int lastShown = -1;
  round.onTimeLeft.Add([&](int left) { lastShown = left; });
  round.PlayCount();
  RunSeconds(2.05);
  EXPECT_EQ(lastShown, 28);
  engine->GetTime().SetTimeScale(0.f);
  RunSeconds(10.0);
  EXPECT_EQ(lastShown, 28);
  engine->GetTime().SetTimeScale(1.f);
  RunSeconds(1.0);
  EXPECT_EQ(lastShown, 27);
}

TEST_F(TwoPlayerContestTest, RoundLengthsCycleThroughThirtyToNinety) {
  EXPECT_EQ(GameplayController2P::NextDuration(30), 45);
  EXPECT_EQ(GameplayController2P::NextDuration(45), 60);
  EXPECT_EQ(GameplayController2P::NextDuration(60), 90);
  EXPECT_EQ(GameplayController2P::NextDuration(90), 30);
  EXPECT_EQ(GameplayController2P::NextDuration(31), -1);
}

// A new contest: both seats' counters back to 0, divers standing on platforms 0 and 1, touch shown.
TEST_F(TwoPlayerContestTest, ANewContestResetsTheSeatsAndStandsThemOnTheFirstTwoPlatforms) {
  GameplayController2P& round = RealRound(0);
  ASSERT_NE(round.currentMap.Get(), nullptr);
  for (int i = 0; i < 2; ++i) {
    Seat(round, i).JumpCount = 7;
    Seat(round, i).FlipCount = 3.f;
    Seat(round, i).JumpSuccessful = 2;
    Seat(round, i).CurrentStage = 3;
    Seat(round, i).touchCanvas = &Make("Touch" + std::to_string(i));
    Seat(round, i).touchCanvas->SetActive(false);
  }
  round.StartNewGame();
  engine->RunFrames(2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    PlayerController& seat = Seat(round, i);
    EXPECT_EQ(seat.JumpCount, 0);
    EXPECT_EQ(seat.JumpSuccessful, 0);
    EXPECT_FLOAT_EQ(seat.FlipCount, 0.f);
    EXPECT_EQ(seat.CurrentStage, i);
    EXPECT_TRUE(seat.touchCanvas->IsActiveSelf());
    ASSERT_NE(seat.ControlStickman.Get(), nullptr);
    EXPECT_EQ(seat.ControlStickman->stickState, FREE);
    EXPECT_EQ(seat.ControlStickman->controller.Get(), &seat);
    const glm::vec3 spawn = round.currentMap->PlayerSpawnPos[i]->GetPosition();
    EXPECT_NEAR(seat.ControlStickman->GetTransform().GetPosition().x, spawn.x, 0.01f);
  }
  EXPECT_TRUE(round.IsRunning());
}

// A judged jump: the seat's counters, the next platform at once, the new diver 0.5 s later there, and the half
// flip the judged diver counted afterwards lost.
TEST_F(TwoPlayerContestTest, AJudgedSeatGetsItsNewDiverHalfASecondLaterOnTheFreePlatform) {
  GameplayController2P& round = RealRound(0);
  round.StartNewGame();
  engine->RunFrames(2);
  PlayerController& first = Seat(round, 0);
  Stickman* judged = first.ControlStickman.Get();
  ASSERT_NE(judged, nullptr);
  first.tempFlips = 2.f;
  first.OnDiverJudged(ResultCode::PERFECT, glm::vec3(30.f, -50.f, 0.f));
  EXPECT_EQ(first.JumpCount, 1);
  EXPECT_EQ(first.JumpSuccessful, 1);
  EXPECT_FLOAT_EQ(first.FlipCount, 2.f);
  EXPECT_EQ(first.CurrentStage, 2) << "player 2 stands on 1";
  first.tempFlips += 0.5f;  // the judged diver turns on after its entry
  RunSeconds(0.4);
  EXPECT_EQ(first.ControlStickman.Get(), judged);
  RunSeconds(0.15);
  ASSERT_NE(first.ControlStickman.Get(), nullptr);
  EXPECT_NE(first.ControlStickman.Get(), judged);
  EXPECT_FLOAT_EQ(first.tempFlips, 0.f);
  const glm::vec3 spawn = round.currentMap->PlayerSpawnPos[2]->GetPosition();
  EXPECT_NEAR(first.ControlStickman->GetTransform().GetPosition().x, spawn.x, 0.01f);
  EXPECT_EQ(Seat(round, 1).JumpCount, 0) << "the other seat's counters are its own";

  PlayerController& second = Seat(round, 1);
  second.OnDiverJudged(ResultCode::BELLYFLOP, glm::vec3(30.f, -50.f, 0.f));
  EXPECT_EQ(second.CurrentStage, 0);
  EXPECT_EQ(second.JumpCount, 1);
  EXPECT_EQ(second.JumpSuccessful, 0);
}

// A diver replaced in the air by a new contest may still enter the water before it is gone: it speaks for no one.
TEST_F(TwoPlayerContestTest, ADiverReplacedInTheAirCountsForNoOne) {
  GameplayController2P& round = RealRound(0);
  round.StartNewGame();
  engine->RunFrames(2);
  PlayerController& seat = Seat(round, 0);
  Stickman* replaced = seat.ControlStickman.Get();
  ASSERT_NE(replaced, nullptr);
  round.StartNewGame();
  ASSERT_NE(seat.ControlStickman.Get(), replaced);
  replaced->onHalfFlip.Invoke(0.5f);
  replaced->onJudged.Invoke(ResultCode::PERFECT, "", glm::vec3(30.f, -50.f, 0.f));
  EXPECT_EQ(seat.JumpCount, 0);
  EXPECT_FLOAT_EQ(seat.tempFlips, 0.f);
  EXPECT_FALSE(seat.IsInvoking("SpawnAndCamera"));
}

TEST_F(TwoPlayerContestTest, ASeatWithoutItsStickmanGetsNoDiverAndItsPressesDoNothing) {
  GameplayController2P& round = RealRound(0);
  Seat(round, 1).currentStickID = 11;  // no template of it in this round
  round.StartNewGame();
  engine->RunFrames(2);
  EXPECT_EQ(Seat(round, 1).ControlStickman.Get(), nullptr);
  Seat(round, 1).OnPressDownScreen();
  Seat(round, 1).OnPressUpScreen();
  ASSERT_NE(Seat(round, 0).ControlStickman.Get(), nullptr);
  EXPECT_EQ(Seat(round, 0).ControlStickman->stickState, FREE);
}

// A finger held through the end lets go there: its late release, and any press after the end, reach no diver.
TEST_F(TwoPlayerContestTest, APressHeldThroughTheEndDoesNothingAfterIt) {
  GameplayController2P& round = RealRound(0);
  round.duration = 30;
  round.StartNewGame();
  engine->RunFrames(2);
  PlayerController& seat = Seat(round, 0);
  int pressed = 0;
  round.onSeatPressed.Add([&] { ++pressed; });
  seat.OnPressDownScreen();
  seat.OnPressDownScreen();  // a key's repeat
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(seat.ControlStickman->stickState, PREPARE);
  RunSeconds(30.1);
  EXPECT_FALSE(round.IsRunning());
  EXPECT_FALSE(seat.IsHeld());
  seat.OnPressUpScreen();
  EXPECT_EQ(seat.ControlStickman->stickState, PREPARE) << "the late release jumps no diver";
  seat.OnPressDownScreen();
  EXPECT_EQ(pressed, 1);
}

TEST(ContestResultTest, EntryValueDividesOnlyBySuccessfulJumps) {
  struct Case {
    int jumps, successes;
    float entry;
  };
  for (const Case& c : {Case{0, 0, 0.f}, Case{3, 0, 0.f}, Case{3, 2, 1.5f}, Case{4, 3, 4.f / 3.f}, Case{2, 2, 1.f}})
    EXPECT_FLOAT_EQ(ContestResult::EntryValue(c.jumps, c.successes), c.entry) << c.jumps << "/" << c.successes;
}

TEST(ContestResultTest, PointsCoinsAndTheWinner) {
  ContestResult result;
  result.seats[0] = ContestResult::Seat("A", 6, 5, 6.f);  // entry 1.2
  result.seats[1] = ContestResult::Seat("B", 3, 3, 3.f);  // entry 1.0
  EXPECT_NEAR(result.seats[0].points, 2.16f, 1e-5f);
  EXPECT_NEAR(result.seats[1].points, 1.2f, 1e-5f);
  EXPECT_EQ(ContestResult::Coins(result.seats[0].points, result.seats[1].points, 0), 3);
  EXPECT_EQ(result.Winner(), 0);
  std::swap(result.seats[0], result.seats[1]);
  EXPECT_EQ(result.Winner(), 1);
  result.seats[0] = result.seats[1];
  EXPECT_EQ(result.Winner(), -1);
  struct Case {
    float a, b;
    int collected;
    int64_t coins;
  };
  for (const Case& c : {Case{0.25f, 0.25f, 0, 0}, Case{0.75f, 0.75f, 0, 2}, Case{1.25f, 1.25f, 0, 2},
                        Case{0.f, 0.f, 4, 4}, Case{-3.f, 0.f, 0, 0}})
    EXPECT_EQ(ContestResult::Coins(c.a, c.b, c.collected), c.coins) << c.a << "+" << c.b << "+" << c.collected;
}

}  // namespace
