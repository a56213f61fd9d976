// What the one-player round raises as a run goes on, heard without any screen: the verdict of each judged jump,
// the round a success passed, and the run's result when it ends (paid, recorded, counters reset). And the other
// way round: the screens show the values they are given, with no round in the scene.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "diving/DiverFixture.h"
#include "common/ResultCode.h"
#include "engine/ui/Label.h"
#include "lang/MultiLanguage.h"
#include "modes/GameplayController.h"
#include "modes/IngameUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIPrepare.h"
#include "progress/GameData.h"
#include "modes/GoalUI.h"

namespace {

// A bare round listening to the standing diver, and everything it raises written down.
class RoundEventsTest : public DiverFixture {
 protected:
  // The data exists before the diver stands and the round is created, and the round listens to the
  // diver before any entry. The three listeners copy what they receive, so a test can still read a
  // value after the round has moved on or reset itself.
  RoundEventsTest() {
    data = &Make("GameData").AddComponent<GameData>();
    data->LoadType = OnePlayer;
    Stand();
    round = &Make("GameplayController").AddComponent<GameplayController>();
    round->ConePlace = stage.cone;
    round->SetControlStickman(diver);
    round->ListenTo(*diver);
    round->onJudged.Add([this](const JumpVerdict& v) { verdicts.push_back(v); });
    round->onRoundPassed.Add([this](const RunProgress& p) { passed.push_back(p); });
    round->onRunEnded.Add([this](const RunResult& r) { results.push_back(r); });
  }
  // An entry as the judgement finds it: head first, torso upright (a success) or belly flat (a bellyflop).
  void Enter(bool success) {
    // The angle alone decides the outcome: 0 degrees about z is the upright entry, -90 degrees the
    // flat one.
    diver->Body->GetTransform().SetRotation(
        glm::angleAxis(glm::radians(success ? 0.f : -90.f), glm::vec3(0.f, 0.f, 1.f)));
    diver->IsTuckPressed = true;
    // Calling the trigger directly runs the judgement at once, so the verdict is already in the
    // list when this returns and no frame has to pass.
    diver->Head->OnTriggerEnter(Touch(*stage.water));
  }

  GameData* data = nullptr;
  GameplayController* round = nullptr;
  std::vector<JumpVerdict> verdicts;
  std::vector<RunProgress> passed;
  std::vector<RunResult> results;
};

TEST_F(RoundEventsTest, ASuccessRaisesItsVerdictAndTheRoundItPassedWithTheJumpsFlips) {
  diver->tempFlip = 2.5f;
  Enter(true);
  ASSERT_EQ(judgements.size(), 1u);
  // The code is taken from the diver's own judgement, so the test checks that it is passed on
  // unchanged without fixing which success it must be.
  const int code = judgements[0];
  ASSERT_TRUE(ResultCode::IsSuccess(code));
  ASSERT_EQ(verdicts.size(), 1u);
  EXPECT_EQ(verdicts[0].code, code);
  EXPECT_TRUE(verdicts[0].isWin);
  EXPECT_EQ(verdicts[0].title, MultiLanguage::ResultTitle(code, 0));
  EXPECT_EQ(verdicts[0].subtitle, "");
  EXPECT_FALSE(verdicts[0].isSaveMeOffered);
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed[0].jumpCount, 1);
  EXPECT_FLOAT_EQ(passed[0].flipCount, 2.5f);
  // 2.5 half flips halve to 1.25, which pays 1 coin.
  EXPECT_EQ(passed[0].flipCoins, 1);  // half the half flips, truncated
  // Level and stage are compared with the round as it stands after the jump, so the event has to
  // carry the same place in the run that the round was left at.
  EXPECT_EQ(passed[0].level, round->CurrentLevel);
  EXPECT_EQ(passed[0].stage, round->CurrentStage);
  EXPECT_TRUE(results.empty());
}

// The offer needs two things at once: a level above 0 and a second chance not yet used in this
// run. The table goes through the combinations that matter, setting both on the round by hand
// before each verdict.
TEST_F(RoundEventsTest, AFailureRaisesItsVerdictAndTheSaveMeOfferOnceARunAfterAPassedRound) {
  const struct Case {
    int level;
    bool saveMeLeft;
    bool offered;
    const char* what;
  } cases[] = {
      {0, true, false, "no round passed yet: no second chance"},
      {1, true, true, "a round passed: the offer"},
      {1, false, false, "the offer was taken this run"},
      {3, true, true, "any level past the first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    verdicts.clear();
    round->CurrentLevel = c.level;
    round->isSaveMeShow = c.saveMeLeft;
    // The verdict is handed in without any word on the offer; the round fills that in before
    // raising the event.
    round->AnnounceVerdict({ResultCode::BELLYFLOP, false, "BELLYFLOP!", ""});
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].isSaveMeOffered, c.offered);
    // The chance is spent only by being offered. At level 0 it stays available, so failing the
    // first round does not cost the player a later offer.
    EXPECT_EQ(round->isSaveMeShow, c.saveMeLeft && !c.offered);
  }
}

TEST_F(RoundEventsTest, AJudgedFailureCarriesBothLinesOfTheBannerAndPassesNoRound) {
  Enter(false);
  ASSERT_EQ(judgements.size(), 1u);
  const int code = judgements[0];
  ASSERT_FALSE(ResultCode::IsSuccess(code));
  ASSERT_EQ(verdicts.size(), 1u);
  EXPECT_FALSE(verdicts[0].isWin);
  EXPECT_EQ(verdicts[0].code, code);
  EXPECT_EQ(verdicts[0].title, MultiLanguage::ResultTitle(code, 0));
  // A failure has a second line with advice for the banner, where a success leaves the subtitle
  // empty.
  EXPECT_EQ(verdicts[0].subtitle, MultiLanguage::ResultSecondLine(code, 0));
  EXPECT_FALSE(verdicts[0].isSaveMeOffered);
  EXPECT_TRUE(passed.empty());
  // In the one-player round a failed entry is not counted as a jump, unlike at a two-player seat.
  EXPECT_EQ(round->JumpCount, 0);
}

// EndRun is called directly with counters set by hand. For each run the test follows one chain:
// the result is raised with the old records in it, coins are paid, new records are stored and the
// counters go back to zero.
TEST_F(RoundEventsTest, TheRunsEndRaisesItsResultPaidAndRecordedWithTheTricksBonus) {
  const struct Case {
    int jumps;
    float flips;
    int coins;
    float bonus;
    int bestJumps;
    float bestFlips;
    // flipCoins is half of the half flips with the fraction dropped, and bonusCoins is that number
    // times the trick's bonus, rounded. For 9 half flips and a bonus of 1.25: 4.5 becomes 4, and 4
    // times 1.25 is 5.
    int flipCoins, bonusCoins;
    bool newJumps, newFlips;
  } cases[] = {
      {2, 5.f, 4, 1.5f, 1, 10.f, 2, 3, true, false},   // more jumps than ever; the bonus rounds 3.0
      {3, 9.f, 0, 1.25f, 3, 8.f, 4, 5, false, true},   // as many jumps as the record is no record
      {0, 0.f, 2, 2.f, 0, 0.f, 0, 0, false, false},    // a first jump failed: the picked coins still pay
      {1, 3.f, 0, 0.f / 0.f, 0, 1.f, 1, 0, true, true},  // a damaged bonus pays no flip coins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jumps << " jumps, " << c.flips << " half flips");
    results.clear();
    // The stored records are set before the run ends, because EndRun compares with them and may
    // then replace them.
    data->SetPlayerBestJumps(c.bestJumps);
    data->SetPlayerBestFlips(c.bestFlips);
    // The bonus comes from the diver's current tuck, so it has to be in place before EndRun.
    diver->currentTuck->coinBonusTuck = c.bonus;
    round->JumpCount = c.jumps;
    round->FlipCount = c.flips;
    round->CoinsCollected = c.coins;
    round->CurrentLevel = 2;
    // The same GameData serves all the cases and its coins add up, so the balance is read anew
    // before each run.
    const int64_t balance = data->GetPlayerCoin();
    round->EndRun();
    ASSERT_EQ(results.size(), 1u);
    const RunResult& r = results[0];
    EXPECT_EQ(r.numJump, c.jumps);
    EXPECT_FLOAT_EQ(r.numFlip, c.flips);
    EXPECT_EQ(r.coinsCollected, c.coins);
    EXPECT_EQ(r.coinsFlip, c.flipCoins);
    EXPECT_EQ(r.BonusFlipCoins(), c.bonusCoins);
    // The result must keep the old record even when the run has beaten it, otherwise the new best
    // could not be recognised by comparing the two.
    EXPECT_EQ(r.bestJump, c.bestJumps) << "the record before the run, as the card shows it";
    EXPECT_FLOAT_EQ(r.bestFlip, c.bestFlips);
    // A record has to be beaten, not equalled: 3 jumps against a best of 3 leave this false.
    EXPECT_EQ(r.IsNewBestJump(), c.newJumps);
    EXPECT_EQ(r.IsNewBestFlip(), c.newFlips);
    EXPECT_GE(r.videoCoin, 7);
    EXPECT_LE(r.videoCoin, 11);
    // Flip coins are paid with the bonus applied, picked coins as they are. The first case pays 3
    // + 4 = 7; the video coins in the result are not part of this payment.
    EXPECT_EQ(data->GetPlayerCoin(), balance + c.bonusCoins + c.coins);
    EXPECT_EQ(data->GetPlayerBestJumps(), c.newJumps ? c.jumps : c.bestJumps);
    EXPECT_FLOAT_EQ(data->GetPlayerBestFlips(), c.newFlips ? c.flips : c.bestFlips);
    // The counters are not negative here, so one sum of zero shows that all three were reset.
    EXPECT_EQ(round->JumpCount + round->CurrentLevel + round->CoinsCollected, 0) << "the counters start again";
    EXPECT_EQ(round->FlipCount, 0.f);
  }
}

// The screens alone: no round in the scene, only the values handed to them.
class ScreensWithoutARoundTest : public RoundFixture {
 protected:
  // Everything a screen writes to is assigned by hand, with no RoundWiring and no round. SaveMeUI
  // is left unset on purpose, which the test of the failed verdict relies on.
  ScreensWithoutARoundTest() {
    data = &Make("GameData").AddComponent<GameData>();
    ui = &Make("IngameUI").AddComponent<IngameUI>();
    ui->GoalUI = &Make("Goal").AddComponent<GoalUI>();
    ui->TextDoneJump = &Make("Banner");
    auto& panel = Make("PanelDoneJump");
    result = &panel.AddComponent<UIDoneJump>();
    result->LabelMapName = Label("MapName");
    result->LabelNumJump = Label("NumJump");
    result->LabelBestJump = Label("BestJump");
    result->LabelNumFlip = Label("NumFlip");
    result->LabelBestFlip = Label("BestFlip");
    result->LabelCoinsCollected = Label("Collected");
    result->LabelCoinsFlip = Label("FromFlips");
    result->RJump = &Make("RJump");
    result->RFlips = &Make("RFlips");
    // The panel starts hidden, so finding it shown later proves that ShowResult opened it.
    panel.SetActive(false);
    ui->PanelDoneJump = result;
    prepare = &Make("PanelPrepare").AddComponent<UIPrepare>();
    prepare->LabelMapName = Label("PrepareMapName");
    prepare->LabelMapRound = Label("Round");
    prepare->LabelJumpCount = Label("Jumps");
    prepare->LabelJumpMeter = Label("Meters");
    prepare->LabelFlipCount = Label("Flips");
    prepare->LabelFlipCoin = Label("FlipCoin");
    ui->PanelPrepare = prepare;
    engine->RunFrames(1);
  }
  ~ScreensWithoutARoundTest() override { ResetEngine(); }
  // Puts the label on an object of its own, which the scene owns; the pointer is just for reading
  // the text back.
  engine::Label* Label(const std::string& name) { return &Make(name).AddComponent<engine::Label>(); }

  GameData* data = nullptr;
  IngameUI* ui = nullptr;
  UIDoneJump* result = nullptr;
  UIPrepare* prepare = nullptr;
};

TEST_F(ScreensWithoutARoundTest, AResultIsShownAsGivenAndPaysNothingItself) {
  // Checked first because a round left over from another test could supply the values and hide a
  // screen that still depends on it.
  ASSERT_EQ(GameplayController::instance, nullptr);
  data->SetPlayerCoin(50);
  RunResult run;
  run.mapName = "POOL SEA";
  // 4 jumps stay below the best of 6 while 7.5 flips beat 7, so one run covers both states of the
  // record marks.
  run.numJump = 4;
  run.bestJump = 6;
  run.numFlip = 7.5f;
  run.bestFlip = 7.f;
  run.coinsCollected = 3;
  run.coinsFlip = 3;
  run.coinBonusTuck = 1.5f;  // 4.5 rounds to the even 4
  int shown = 0;
  ui->onResultShown.Add([&] { ++shown; });
  ui->ShowResult(run);
  EXPECT_TRUE(result->IsShown());
  EXPECT_EQ(result->LabelMapName->GetText(), "POOL SEA");
  EXPECT_EQ(result->LabelNumJump->GetText(), "4");
  EXPECT_EQ(result->LabelBestJump->GetText(), "Best: 6");
  EXPECT_EQ(result->LabelNumFlip->GetText(), "7.5");
  EXPECT_EQ(result->LabelBestFlip->GetText(), "Best: 7");
  EXPECT_EQ(result->LabelCoinsCollected->GetText(), "+ 3");
  // The card shows the flip coins after the bonus, 4, not the 3 that came in.
  EXPECT_EQ(result->LabelCoinsFlip->GetText(), "+ 4");
  EXPECT_FALSE(result->RJump->IsActiveSelf());
  EXPECT_TRUE(result->RFlips->IsActiveSelf());
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_EQ(ui->lastRunResult.numJump, 4);
  EXPECT_EQ(ui->GoalUI->showCount, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(data->GetPlayerCoin(), 50) << "the round pays; the screen only shows";
  // The flips beat the given best, yet the screen stores nothing: records, like coins, are the
  // round's business.
  EXPECT_EQ(data->GetPlayerBestJumps(), 0);
}

TEST_F(ScreensWithoutARoundTest, AFailedVerdictLeadsToTheOfferOrAsksForTheRunsEnd) {
  // These screens have no save-me offer to open, so an offered second chance ends the run when it would open.
  const struct Case {
    bool offered;
    double askedAfter;  // s after the banner
  } cases[] = {{false, IngameUI::kDoneJumpDelay}, {true, IngameUI::kSaveMeDelay}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered ? "with the offer" : "without the offer");
    int asked = 0;
    // The listener refers to a counter that lives for one pass of the loop, so its id is kept and
    // it is removed at the end. Left in place, it would write to a dead variable in the next pass.
    const auto id = ui->onRunEndDue.Add([&] { ++asked; });
    ui->ShowVerdict({ResultCode::GOT_HIT, false, "GOT HIT!", "Watch out", c.offered});
    EXPECT_EQ(ui->lastTitle, "GOT HIT!");
    EXPECT_EQ(ui->lastSubtitle, "Watch out");
    EXPECT_TRUE(ui->TextDoneJump->IsActiveSelf());
    // The check stops 0.05 s short of the delay, and the next wait goes 0.05 s beyond it, which
    // pins the moment from both sides.
    RunSeconds(c.askedAfter - 0.05);
    EXPECT_EQ(asked, 0);
    RunSeconds(0.1);
    EXPECT_EQ(asked, 1) << "once";
    EXPECT_FALSE(ui->isSaveMeOpen);
    // Three more seconds outlast both delays, so a second request left waiting would be caught
    // here.
    RunSeconds(3.0);
    EXPECT_EQ(asked, 1);
    ui->onRunEndDue.Remove(id);
  }
}

TEST_F(ScreensWithoutARoundTest, ThePreparePanelShowsTheProgressItIsGiven) {
  RunProgress progress;
  progress.mapName = "CLIFFS";
  progress.level = 2;
  progress.jumpCount = 5;
  progress.meters = 31.f;
  progress.flipCount = 6.5f;
  progress.flipCoins = 3;
  ui->ShowPrepare(progress);
  EXPECT_TRUE(prepare->GetGameObject().IsActiveSelf());
  EXPECT_EQ(prepare->LabelMapName->GetText(), "CLIFFS");
  // Levels count from 0 but are shown from 1, so level 2 reads as round 3.
  EXPECT_EQ(prepare->LabelMapRound->GetText(), "ROUND 3");
  EXPECT_EQ(prepare->LabelJumpCount->GetText(), "5");
  // The metres are a float, shown here without decimals, while the flips below keep their half.
  EXPECT_EQ(prepare->LabelJumpMeter->GetText(), "31m");
  EXPECT_EQ(prepare->LabelFlipCount->GetText(), "6.5");
  EXPECT_EQ(prepare->LabelFlipCoin->GetText(), "3");
}

}  // namespace
