// The hand-over of the in-game screens after a judged jump.
#include <gtest/gtest.h>

#include "modes/GameplayController.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/RoundWiring.h"
#include "modes/UIPrepare.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "modes/SaveMeUI.h"
#include "support/RoundFixture.h"
#include "support/ScriptedVideos.h"

namespace {

// Screens and round are joined by RoundWiring, so a test speaks to the round through
// AnnounceVerdict and reads the outcome from the flags and counters that IngameUI keeps.
class IngameUITest : public RoundFixture {
 protected:
  IngameUITest() {
    Make("GameConfig").AddComponent<GameConfig>();
    Make("GameData").AddComponent<GameData>();
    ui = &Make("IngameUI").AddComponent<IngameUI>();
    ui->GoalUI = &Make("Goal").AddComponent<GoalUI>();
    ui->PanelPrepare = &Make("Prepare").AddComponent<UIPrepare>();
    ui->TextDoneJump = &Make("Banner");
    ui->HelpTuckFirstTime = &Make("HelpTuck");
    AddScriptedBridge(Scene(), videos);
    ui->SaveMeUI = &Make("SaveMe").AddComponent<SaveMeUI>();
    round = &Make("Round").AddComponent<GameplayController>();
    // Connecting needs both components to exist. The single frame afterwards gives them their
    // first update before a test body touches them.
    RoundWiring::Connect(*round, *ui);
    engine->RunFrames(1);
  }
  ~IngameUITest() override { ResetEngine(); }
  ScriptedVideos videos;
  IngameUI* ui = nullptr;
  GameplayController* round = nullptr;
};

TEST_F(IngameUITest, AWinShowsTheBannerAndLeavesTheRunGoing) {
  round->AnnounceVerdict({5, true, "PERFECT!", ""});
  EXPECT_TRUE(ui->TextDoneJump->IsActiveSelf());
  EXPECT_EQ(ui->lastTitle, "PERFECT!");
  RunSeconds(3.0);
  EXPECT_EQ(ui->doneJumpCount, 0);
  EXPECT_FALSE(ui->isSaveMeOpen);
}

// CurrentLevel is left at 0, so no save-me offer comes in between and the failure leads straight
// to the result.
TEST_F(IngameUITest, AFailedFirstRoundEndsTheRunTwoSecondsLaterAndResetsTheCounters) {
  round->JumpCount = 2;
  round->FlipCount = 3.5f;
  round->CoinsCollected = 4;
  round->CurrentStage = 2;
  // The goal panel may have been shown before, so the test compares with this starting count
  // instead of a fixed number.
  const int goalsShown = ui->GoalUI->showCount;
  round->AnnounceVerdict({-5, false, "BELLYFLOP!", ""});
  EXPECT_FALSE(ui->PanelPrepare->GetGameObject().IsActiveSelf());
  RunSeconds(1.9);
  EXPECT_EQ(ui->doneJumpCount, 0);
  // 1.9 s and 0.2 s bracket the two-second delay: nothing at 1.9 s, the result by 2.1 s.
  RunSeconds(0.2);
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_FALSE(ui->isSaveMeOpen);
  EXPECT_EQ(ui->lastRunResult.numJump, 2);
  EXPECT_FLOAT_EQ(ui->lastRunResult.numFlip, 3.5f);
  // 3.5 half flips halve to 1.75, and the fraction is dropped, which leaves 1 coin.
  EXPECT_EQ(ui->lastRunResult.coinsFlip, 1);
  EXPECT_EQ(ui->lastRunResult.coinsCollected, 4);
  EXPECT_GE(ui->lastRunResult.videoCoin, 7);
  EXPECT_LE(ui->lastRunResult.videoCoin, 11);
  EXPECT_EQ(round->JumpCount + round->CurrentStage + round->CoinsCollected, 0);
  EXPECT_EQ(ui->GoalUI->showCount, goalsShown + 1);
}

TEST_F(IngameUITest, SaveMeIsOfferedOnceARunAfterAPassedRound) {
  // A level above 0 means a round has been passed, which is what makes the second chance
  // available.
  round->CurrentLevel = 1;
  round->AnnounceVerdict({-2, false, "GOT HIT!", "Watch out"});
  // The offer is used up at the announcement itself, before its screen opens about a second later.
  // That is why the second failure below cannot get another.
  EXPECT_FALSE(round->isSaveMeShow);
  RunSeconds(1.05);
  EXPECT_TRUE(ui->isSaveMeOpen);
  EXPECT_EQ(ui->doneJumpCount, 0);
  // The second failure of the same run goes to the result screen.
  round->AnnounceVerdict({-2, false, "GOT HIT!", "Watch out"});
  RunSeconds(2.05);
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_TRUE(round->isSaveMeShow);  // the next run may be saved again
}

TEST_F(IngameUITest, TheTuckHintHidesItselfAfterThreeSeconds) {
  ui->ShowHelpTuck();
  EXPECT_TRUE(ui->HelpTuckFirstTime->IsActiveSelf());
  RunSeconds(2.9);
  EXPECT_TRUE(ui->HelpTuckFirstTime->IsActiveSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(ui->HelpTuckFirstTime->IsActiveSelf());
}

TEST_F(IngameUITest, TheTuckHintGoesAwayAtTheEntry) {
  for (bool win : {true, false}) {
    ui->ShowHelpTuck();
    RunSeconds(1.0);  // a short flight: the hint's own 3 s have not run out at the entry
    round->AnnounceVerdict({win ? 5 : -5, win, win ? "PERFECT!" : "BELLYFLOP!", ""});
    EXPECT_FALSE(ui->HelpTuckFirstTime->IsActiveSelf()) << (win ? "win" : "failure");
    // The pending call has to be cancelled along with the hint. Left waiting, it would fire 3 s
    // after the old hint and could hide one shown for the next jump.
    EXPECT_FALSE(ui->IsInvoking("HideHelpTuck"));
  }
}

}  // namespace
