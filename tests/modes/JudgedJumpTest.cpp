// What a judgement does to the run, heard through the diver's event: the beginner counter, the goals and the
// run's counters in the one-player round controller, the seat's counters in the two-player scene.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "diving/DiverFixture.h"
#include "diving/GlobalParam.h"
#include "modes/GameplayController.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "modes/PlayerController.h"
#include "modes/RoundWiring.h"
#include "modes/UIPlaying2P.h"
#include "progress/GameData.h"
#include "progress/Goal.h"

namespace {

// No diver really falls here: a test turns the standing body, then hands the head's trigger the
// water collider. The judgement that follows reaches the round or the seat because it called
// ListenTo on this diver beforehand.
class JudgedJumpTest : public DiverFixture {
 protected:
  // A bare one-player round listening to the standing diver, as it does to each diver it spawns.
  GameplayController& ListeningRound() {
    auto& round = Make("GameplayController").AddComponent<GameplayController>();
    round.ConePlace = stage.cone;
    round.ListenTo(*diver);
    return round;
  }
  GameData& Data(int loadType) {
    auto& data = Make("GameData").AddComponent<GameData>();
    data.LoadType = loadType;
    return data;
  }
  // An entry as the judgement finds it: head first, torso upright (6) or belly flat (-5).
  void Enter(bool success) {
    // Turning about the z axis by 0 degrees keeps the torso upright, and -90 degrees lays it flat
    // on the water.
    diver->Body->GetTransform().SetRotation(
        glm::angleAxis(glm::radians(success ? 0.f : -90.f), glm::vec3(0.f, 0.f, 1.f)));
    // The tuck must be marked as pressed, since an entry without one is judged as not tucked
    // whatever the body's angle.
    diver->IsTuckPressed = true;
    diver->Head->OnTriggerEnter(Touch(*stage.water));
  }
};

// Each case builds its own scene, makes one entry and then reads the goal, the beginner counter
// and the round's counters.
TEST_F(JudgedJumpTest, OnePlayerSuccessFeedsTheFlipGoalWithWholeFlipsAndEndsTheBeginnerCount) {
  struct Case {
    GoalType type;
    bool success;
    int progress;
    int firstTimeAfter;
  };
  // With 2.5 half flips the flip goal advances by 2 and the jump goal by 1. The beginner counter
  // starts at 3: a success sends it straight to 10, a failure moves it one up to 4, and a failure
  // adds nothing to either goal.
  const Case cases[] = {{FlipCount, true, 2, 10}, {JumpCount, true, 1, 10}, {FlipCount, false, 0, 4},
                        {JumpCount, false, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "goal " << c.type << (c.success ? " success" : " failure"));
    GameData& data = Data(OnePlayer);
    data.SetFirstTime(3);
    Stand();  // the data's first frame loads the stored goal: replace it afterwards
    GameplayController& round = ListeningRound();
    data.SetPlayerGoalProgress(0);
    data.CurrentPlayerGoal = std::make_shared<Goal>(prefs.get(), c.type, -1, -1, 0, false, 0);
    diver->tempFlip = 2.5f;
    Enter(c.success);
    ASSERT_EQ(judgements.size(), 1u);
    // The sign of the code carries the outcome: zero or more is a success, below zero a failure.
    EXPECT_EQ(judgements[0] >= 0, c.success);
    EXPECT_EQ(data.GetPlayerGoalProgress(), c.progress);
    EXPECT_EQ(data.GetFirstTime(), c.firstTimeAfter);
    EXPECT_FLOAT_EQ(round.FlipCount, c.success ? 2.5f : 0.f);
    EXPECT_EQ(round.JumpCount, c.success ? 1 : 0);
    // A success schedules the next jump by itself. After a failure nothing is scheduled here,
    // because the run has to be ended or saved first.
    EXPECT_EQ(round.IsInvoking("StartNewGame"), c.success) << "the next jump 3 s later";
    // The list belongs to the fixture and outlives the scene. Without clearing it, the next case
    // would find two judgements and stop at the size check.
    judgements.clear();
    Scene().UnloadAll(false);
    engine->RunFrames(1);
  }
}

// A failure normally adds one, so starting at 10 would give 11 if the counter had no upper limit.
TEST_F(JudgedJumpTest, TheBeginnerCountStopsAtTen) {
  GameData& data = Data(OnePlayer);
  data.SetFirstTime(10);
  Stand();
  ListeningRound();
  Enter(false);
  EXPECT_EQ(data.GetFirstTime(), 10);
}

// Unlike the one-player round, a seat counts a failed jump too: jumps go from 2 to 3 either way.
// Successes go from 1 to 2 and flips from 4 to 5.5 only when the entry succeeds.
TEST_F(JudgedJumpTest, TwoPlayersEveryJumpCountsAndTheSeatGetsANewDiver) {
  struct Case {
    bool success;
    int jumps, successes;
    float flips;
  };
  for (const Case& c : {Case{true, 3, 2, 4.f + 1.5f}, Case{false, 3, 1, 4.f}}) {
    SCOPED_TRACE(c.success);
    Data(TwoPlayers);
    auto& seat = Make("Seat").AddComponent<PlayerController>();
    seat.JumpCount = 2;
    seat.JumpSuccessful = 1;
    seat.FlipCount = 4.f;
    Stand();
    seat.ListenTo(*diver);
    diver->conePlace = stage.cone;
    // The flips of the current jump are put on the seat here, while the one-player test puts them
    // on the diver.
    seat.tempFlips = 1.5f;
    Enter(c.success);
    EXPECT_EQ(seat.JumpCount, c.jumps);
    EXPECT_EQ(seat.JumpSuccessful, c.successes);
    EXPECT_FLOAT_EQ(seat.FlipCount, c.flips);
    EXPECT_TRUE(seat.IsInvoking("SpawnAndCamera")) << "a new diver 0.5 s later";
    judgements.clear();
    Scene().UnloadAll(false);
    engine->RunFrames(1);
  }
}

// The seat shows its mark on the round's overlay and asks for its next diver half a second after the judgement.
TEST_F(JudgedJumpTest, TwoPlayersTheSeatShowsItsMarkAndAsksForItsNextDiverHalfASecondLater) {
  Data(TwoPlayers);
  auto& round = Make("GameplayController2P").AddComponent<GameplayController2P>();
  round.ConePlace = stage.cone;
  auto& screens = Make("IngameUI").AddComponent<IngameUI>();
  // UI2P is still null when the two are connected, so the overlay has to be found through the
  // screens when the mark is shown, not at this point.
  RoundWiring::Connect(round, screens);
  auto& overlay = Make("UIPlaying2P").AddComponent<UIPlaying2P>();
  screens.UI2P = &overlay;
  overlay.ResultOK = &Make("ResultOK");
  overlay.ResultFail = &Make("ResultFail");
  overlay.lbFlips = &Make("lbFlips").AddComponent<engine::Label>();
  overlay.lbEntry = &Make("lbEntry").AddComponent<engine::Label>();
  auto& seat = Make("Seat").AddComponent<PlayerController>();
  round.TakeSeat(0, seat);
  seat.JumpCount = 2;
  seat.JumpSuccessful = 1;
  seat.FlipCount = 4.f;
  int respawns = 0;
  // The event passes the seat that needs a diver, so with two seats a listener can tell which one
  // is asking.
  seat.onRespawnDue.Add([&](PlayerController& due) {
    EXPECT_EQ(&due, &seat);
    ++respawns;
  });
  Stand();
  seat.ListenTo(*diver);
  seat.tempFlips = 1.5f;
  Enter(true);
  ASSERT_EQ(judgements.size(), 1u);
  EXPECT_TRUE(overlay.ResultOK->IsActiveSelf());
  EXPECT_FALSE(overlay.ResultFail->IsActiveSelf());
  // The 4 flips from before plus this jump's 1.5 make 5.5.
  EXPECT_EQ(overlay.lbFlips->GetText(), "5.5");
  // Three jumps divided by two successes give 1.5, so a lower figure means fewer failed entries.
  EXPECT_EQ(overlay.lbEntry->GetText(), "1.5") << "three judged jumps, two of them successful";
  EXPECT_EQ(respawns, 0);
  // Frames are counted from the target rate: four tenths of it is 0.4 s, and two tenths more reach
  // 0.6 s, on either side of the half second.
  const int target = engine->GetTime().GetTargetFrameRate();
  engine->RunFrames(target * 4 / 10);
  EXPECT_EQ(respawns, 0);
  engine->RunFrames(target * 2 / 10);
  EXPECT_EQ(respawns, 1) << "once, 0.5 s after the judgement";
}

}  // namespace
