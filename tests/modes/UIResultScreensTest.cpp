// The small screens of a one-player run: the prepare panel's texts and timed hints, the result screen's texts,
// payment and records, and the save-me offer that runs out when no video can pay for it.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "diving/RunBonus.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/RoundWiring.h"
#include "modes/RunResult.h"
#include "modes/SaveMeUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIPrepare.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/RoundFixture.h"
#include "support/ScriptedVideos.h"

namespace {

// Gives the screen tests a scene with the configuration and saved player data in it. Tests set the
// saved values through data before they show a screen, and read them back afterwards to see what
// was stored.
class ScreensFixture : public RoundFixture {
 protected:
  ScreensFixture() {
    Make("GameConfig").AddComponent<GameConfig>();
    data = &Make("GameData").AddComponent<GameData>();
  }
  // A derived destructor runs before its base's, so the engine is reset ahead of the rest of the
  // round fixture's teardown.
  ~ScreensFixture() override { ResetEngine(); }
  engine::Label* NewLabel(const std::string& name) { return &Make(name).AddComponent<engine::Label>(); }
  GameData* data = nullptr;
};

// Puts each label on an object of its own, so hiding the map name leaves the round label alone.
// The panel gets all its references before the first frame runs.
class UIPrepareTest : public ScreensFixture {
 protected:
  UIPrepareTest() {
    prepare = &Make("PanelPrepare").AddComponent<UIPrepare>();
    prepare->LabelMapName = NewLabel("MapName");
    prepare->LabelMapRound = NewLabel("Round");
    prepare->LabelJumpCount = NewLabel("Jumps");
    prepare->LabelJumpMeter = NewLabel("Meters");
    prepare->LabelFlipCount = NewLabel("Flips");
    prepare->LabelFlipCoin = NewLabel("FlipCoin");
    prepare->HelpFirstTime = &Make("Help");
    engine->RunFrames(1);
  }
  bool HelpShown() const { return prepare->HelpFirstTime->IsActiveSelf(); }
  bool NameShown() const { return prepare->LabelMapName->GetGameObject().IsActiveSelf(); }
  UIPrepare* prepare = nullptr;
};

TEST_F(UIPrepareTest, TheNameShowsForASecondAndTheRoundStays) {
  // Ten is the first value without a hint; the next test uses nine, the last value that still gets
  // one.
  data->SetFirstTime(10);
  prepare->ShowMapInfo("POOL SEA", 3);
  EXPECT_EQ(prepare->LabelMapName->GetText(), "POOL SEA");
  EXPECT_EQ(prepare->LabelMapRound->GetText(), "ROUND 3");
  EXPECT_TRUE(NameShown());
  EXPECT_FALSE(HelpShown());  // a player past the beginner's jumps gets no hint at all
  // The extra 0.05 s keeps the check clear of the exact frame in which the name hides.
  RunSeconds(1.05);
  EXPECT_FALSE(NameShown());
  EXPECT_TRUE(prepare->LabelMapRound->GetGameObject().IsActiveSelf());
}

TEST_F(UIPrepareTest, ABeginnerSeesTheJumpHintForFiveSeconds) {
  data->SetFirstTime(9);
  prepare->ShowMapInfo("POOL SEA", 1);
  EXPECT_TRUE(HelpShown());
  // The two checks stand at 4.9 s and 5.1 s, so the hint must go within 0.1 s of the fifth second.
  RunSeconds(4.9);
  EXPECT_TRUE(HelpShown());
  RunSeconds(0.2);
  EXPECT_FALSE(HelpShown());
}

TEST_F(UIPrepareTest, TheRunsNumbers) {
  RunProgress progress;
  progress.jumpCount = 3;
  progress.meters = 12.f;
  progress.flipCount = 3.5f;
  progress.flipCoins = RunResult::FlipCoins(3.5f);
  prepare->ShowGameProgressInfo(progress);
  EXPECT_EQ(prepare->LabelJumpCount->GetText(), "3");
  EXPECT_EQ(prepare->LabelJumpMeter->GetText(), "12m");
  EXPECT_EQ(prepare->LabelFlipCount->GetText(), "3.5");
  EXPECT_EQ(prepare->LabelFlipCoin->GetText(), "1");  // half the flips, truncated
}

TEST(UIPrepareNumberText, WholeNumbersPlainOthersWithoutTrailingZeros) {
  // Negative zero must lose its sign, and infinity falls back to "0" so that no "inf" reaches a
  // label.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.f, "0"}, {12.f, "12"}, {3.5f, "3.5"}, {2.25f, "2.25"}, {-0.f, "0"}, {1.f / 0.f, "0"}};
  for (const auto& c : cases) EXPECT_EQ(UIPrepare::NumberText(c.value), c.text) << c.value;
}

TEST(RunResultBonusCoins, TheTricksBonusRoundsHalvesToEven) {
  const struct {
    int coins;
    float bonus;
    int paid;
  } cases[] = {{4, 1.25f, 5}, {2, 1.25f, 2}, {14, 0.25f, 4}, {3, 1.f, 3}, {0, 1.5f, 0}, {5, -1.f, 0},
               {5, 0.f / 0.f, 0}};
  for (const auto& c : cases) EXPECT_EQ(RunResult::BonusCoins(c.coins, c.bonus), c.paid) << c.coins << " " << c.bonus;
}

class UIDoneJumpTest : public ScreensFixture {
 protected:
  UIDoneJumpTest() {
    auto& panel = Make("PanelDoneJump");
    result = &panel.AddComponent<UIDoneJump>();
    result->LabelNumJump = NewLabel("NumJump");
    result->LabelBestJump = NewLabel("BestJump");
    result->LabelNumFlip = NewLabel("NumFlip");
    result->LabelBestFlip = NewLabel("BestFlip");
    result->LabelCoinsCollected = NewLabel("Collected");
    result->LabelCoinsFlip = NewLabel("FromFlips");
    result->RJump = &Make("RJump");
    result->RFlips = &Make("RFlips");
    panel.SetActive(false);
    engine->RunFrames(1);
  }
  // A run's result as the round hands it over: the counters, the records before it and the coins of its flips.
  static RunResult Result(int numJump, int bestJump, float numFlip, float bestFlip, int coinsCollected, int coinsFlip,
                          int videoCoin) {
    RunResult run;
    run.numJump = numJump;
    run.bestJump = bestJump;
    run.numFlip = numFlip;
    run.bestFlip = bestFlip;
    run.coinsCollected = coinsCollected;
    run.coinsFlip = coinsFlip;
    run.videoCoin = videoCoin;
    return run;
  }
  UIDoneJump* result = nullptr;
};

TEST_F(UIDoneJumpTest, ShowsTheRunPaysItAndMarksTheRecordBeaten) {
  data->SetPlayerCoin(100);
  data->SetPlayerBestJumps(3);
  data->SetPlayerBestFlips(6.f);
  const RunResult run = Result(5, 3, 4.5f, 6.f, 12, 4, 9);  // no diver: the flips pay without a trick bonus
  run.Settle(*data);
  result->Show(run);
  EXPECT_TRUE(result->IsShown());
  EXPECT_EQ(result->LabelNumJump->GetText(), "5");
  EXPECT_EQ(result->LabelBestJump->GetText(), "Best: 3");  // the old record stays on show
  EXPECT_EQ(result->LabelNumFlip->GetText(), "4.5");
  EXPECT_EQ(result->LabelBestFlip->GetText(), "Best: 6");
  EXPECT_EQ(result->LabelCoinsCollected->GetText(), "+ 12");
  EXPECT_EQ(result->LabelCoinsFlip->GetText(), "+ 4");
  EXPECT_EQ(data->GetPlayerCoin(), 116);
  EXPECT_TRUE(result->RJump->IsActiveSelf());
  EXPECT_EQ(data->GetPlayerBestJumps(), 5);
  EXPECT_FALSE(result->RFlips->IsActiveSelf());
  EXPECT_FLOAT_EQ(data->GetPlayerBestFlips(), 6.f);
}

TEST_F(UIDoneJumpTest, EqualValuesAreNoRecordAndReplayOnlyFromAnOpenScreen) {
  data->SetPlayerBestJumps(2);
  data->SetPlayerBestFlips(3.f);
  result->Show(Result(2, 2, 3.f, 3.f, 0, 1, 7));
  EXPECT_FALSE(result->RJump->IsActiveSelf());
  EXPECT_FALSE(result->RFlips->IsActiveSelf());
  // Each new run shows the goal it works on, so the goal banner counts the runs started.
  auto& ui = Make("IngameUI").AddComponent<IngameUI>();
  ui.GoalUI = &Make("Goal").AddComponent<GoalUI>();
  ui.PanelDoneJump = result;
  auto& round = Make("Round").AddComponent<GameplayController>();
  RoundWiring::Connect(round, ui);
  engine->RunFrames(1);
  const int shown = ui.GoalUI->showCount;
  result->Replay();
  EXPECT_FALSE(result->IsShown());
  EXPECT_EQ(ui.GoalUI->showCount, shown + 1);
  result->Replay();  // a second tap on the closed screen starts no second run
  EXPECT_EQ(ui.GoalUI->showCount, shown + 1);
}

// The result screen with its video reward, its multiplier bar and the ads behind them.
class ResultRewardTest : public UIDoneJumpTest {
 protected:
  ResultRewardTest() {
    AddScriptedBridge(Scene(), videos);
    result->LabelCoinsForVideo = NewLabel("ForVideo");
    result->LabelOtherMode = NewLabel("OtherMode");
    auto& button = Make("ViewVideoButton");
    button.AddComponent<engine::ColorRect>();
    button.AddComponent<engine::TouchArea>();
    result->ViewVideoButton = &button;
    auto& bar = Make("RunBonus");
    bonus = &bar.AddComponent<RunBonus>();
    bonus->textBonusCoin = NewLabel("Bonus");
    result->runBonus = bonus;
    result->onFireworkDue.Add([this](glm::vec3 at) { fireworks.push_back(at); });
    result->onFireworksCleared.Add([this] { ++cleared; });
    result->onReplayChosen.Add([this] { ++replays; });
    engine->RunFrames(1);
  }
  ~ResultRewardTest() override { ResetEngine(); }  // the bridge goes before the videos it shows
  // The pointer stands in the zone of that multiplier.
  void PointerIn(const std::string& zone) { bonus->OnZoneEnter(zone); }
  bool VideoUsable() const { return result->ViewVideoButton->GetComponent<engine::TouchArea>()->IsEnabled(); }
  float VideoAlpha() const { return result->ViewVideoButton->GetComponent<engine::ColorRect>()->GetAlpha(); }

  ScriptedVideos videos;
  RunBonus* bonus = nullptr;
  std::vector<glm::vec3> fireworks;
  int cleared = 0, replays = 0;
};

TEST_F(ResultRewardTest, ARecordSetsOffSevenToElevenFireworksHalfASecondApartUntilTheScreenHides) {
  result->Show(Result(5, 3, 4.f, 6.f, 0, 2, 9));
  ASSERT_EQ(fireworks.size(), 1u);  // the first at once
  RunSeconds(0.45);
  EXPECT_EQ(fireworks.size(), 1u);
  RunSeconds(0.1);
  EXPECT_EQ(fireworks.size(), 2u);
  RunSeconds(6.0);
  EXPECT_GE(fireworks.size(), 7u);
  EXPECT_LE(fireworks.size(), 11u);
  for (const glm::vec3& at : fireworks) {
    EXPECT_LE(std::abs(at.x), 18.f);
    EXPECT_GE(at.y, 8.f);
    EXPECT_LE(at.y, 30.f);
  }
  EXPECT_EQ(result->LabelCoinsForVideo->GetText(), "+ 9");
  EXPECT_EQ(result->LabelOtherMode->GetText(), "2 PLAYERS");
  // A second record, hidden early: the sequence stops and the fireworks are cleared once.
  fireworks.clear();
  result->Show(Result(2, 1, 0.f, 0.f, 0, 0, 7));
  RunSeconds(0.55);
  ASSERT_EQ(fireworks.size(), 2u);
  result->Hide();
  result->Hide();
  EXPECT_EQ(cleared, 1);
  RunSeconds(3.0);
  EXPECT_EQ(fireworks.size(), 2u);
}

TEST_F(ResultRewardTest, NoRecordNoFireworks) {
  result->Show(Result(2, 2, 3.f, 3.f, 0, 1, 7));
  RunSeconds(2.0);
  EXPECT_TRUE(fireworks.empty());
}

TEST_F(ResultRewardTest, TheVideoPaysTheMultipliedBaseOnceAfterAFinishedVideo) {
  const int64_t before = GameData::instance->GetPlayerCoin();
  result->Show(Result(1, 4, 1.f, 4.f, 0, 0, 9));
  EXPECT_TRUE(result->IsVideoRewardOpen());
  PointerIn("3");
  EXPECT_EQ(bonus->textBonusCoin->GetText(), "+27");
  result->ViewVideo();
  ASSERT_EQ(videos.videosShown, 1);
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before);  // nothing before the end of the video
  videos.Finish();
  videos.Finish();  // a network calling back twice
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 27);
  EXPECT_FALSE(VideoUsable());
  EXPECT_FLOAT_EQ(VideoAlpha(), UIDoneJump::kVideoUsedAlpha);
  result->ViewVideo();  // the used button asks for nothing
  EXPECT_EQ(videos.videosShown, 1);
}

TEST_F(ResultRewardTest, ARewardArrivingAfterTheScreenClosedPaysOnceAndNeverIntoTheNextResult) {
  const int64_t before = GameData::instance->GetPlayerCoin();
  result->Show(Result(1, 4, 1.f, 4.f, 0, 0, 8));
  result->ViewVideo();
  result->Replay();  // closes the screen during the video
  EXPECT_EQ(replays, 1);
  videos.Finish();
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 8);  // the bar's base: the pointer was in no zone yet
  result->Show(Result(1, 4, 1.f, 4.f, 0, 0, 10));
  videos.Finish();  // the old video's reward again
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 8);
  EXPECT_TRUE(result->IsVideoRewardOpen());  // the new result's reward is still to take
}

TEST_F(ResultRewardTest, WithoutAVideoTheButtonTakesNoTouch) {
  videos.available = false;
  result->Show(Result(1, 4, 1.f, 4.f, 0, 0, 8));
  EXPECT_FALSE(result->IsVideoRewardOpen());
  EXPECT_FALSE(VideoUsable());
  result->ViewVideo();
  EXPECT_EQ(videos.videosShown, 0);
}

TEST_F(ResultRewardTest, ReplayWaitsForTheInterstitialAndRunsItsCloseOnce) {
  videos.holdInterstitials = true;
  result->Show(Result(1, 4, 1.f, 4.f, 0, 0, 8));
  result->Replay();
  result->Replay();  // a second tap while the interstitial shows
  EXPECT_EQ(videos.interstitialsShown, 1);
  EXPECT_EQ(replays, 0);
  EXPECT_TRUE(result->IsShown());
  std::function<void()> close = videos.pendingClose;
  videos.CloseInterstitial();
  ASSERT_TRUE(close);
  close();  // a network closing twice
  EXPECT_EQ(replays, 1);
  EXPECT_FALSE(result->IsShown());
}

// The card's exit buttons through the in-game screens: the menu stage the menu opens at, and the load type.
class ResultExitTest : public ResultRewardTest {
 protected:
  void ExitThrough(void (UIDoneJump::*button)(), int menuStage) {
    auto& ui = Make("IngameUI").AddComponent<IngameUI>();
    ui.PanelDoneJump = result;
    auto& round = Make("Round").AddComponent<GameplayController>();
    RoundWiring::Connect(round, ui);
    engine->RunFrames(1);
    GameData::instance->LoadType = OnePlayer;
    GameConfig::instance->MenuLoadStage = 7;
    result->Show(Result(1, 4, 1.f, 4.f, 0, 0, 8));
    (result->*button)();
    EXPECT_EQ(GameConfig::instance->MenuLoadStage, menuStage);
    EXPECT_EQ(GameData::instance->LoadType, MenuGame);
    EXPECT_EQ(GameData::instance->PrevLoad, OnePlayer);
  }
};

TEST_F(ResultExitTest, TheMapListOpensTheOnePlayerList) { ExitThrough(&UIDoneJump::ShowListMap, 1); }
TEST_F(ResultExitTest, TheTwoPlayerButtonOpensTheTwoPlayerList) { ExitThrough(&UIDoneJump::Play2PMode, 2); }
TEST_F(ResultExitTest, TheMenuButtonOpensTheMainMenu) { ExitThrough(&UIDoneJump::BackToMenu, 0); }

class SaveMeTest : public ScreensFixture {
 protected:
  SaveMeTest() {
    AddScriptedBridge(Scene(), videos);
    ui = &Make("IngameUI").AddComponent<IngameUI>();
    ui->GoalUI = &Make("Goal").AddComponent<GoalUI>();
    ui->TextDoneJump = &Make("Banner");
    saveMe = &Make("SaveMeUI").AddComponent<SaveMeUI>();
    saveMe->panel = &Make("PanelSaveMe");
    saveMe->panel->SetActive(false);
    saveMe->sprthanhchay = &Make("Bar").AddComponent<engine::ColorRect>();
    saveMe->isHeld = [this] { return videos.onScreen; };
    ui->SaveMeUI = saveMe;
    round = &Make("Round").AddComponent<GameplayController>();
    RoundWiring::Connect(*round, *ui);
    saveMe->onSaved.Add([this] { ++saved; });
    engine->RunFrames(1);
  }
  ~SaveMeTest() override { ResetEngine(); }  // the bridge goes before the videos it shows
  // A failure after a passed round, and the second before its offer opens.
  void FailAfterARound() {
    round->CurrentLevel = 1;
    round->AnnounceVerdict({-2, false, "GOT HIT!", "Watch out"});
    RunSeconds(IngameUI::kSaveMeDelay + 0.02);
  }
  float Bar() const { return saveMe->sprthanhchay->GetFillAmount(); }
  ScriptedVideos videos;
  IngameUI* ui = nullptr;
  SaveMeUI* saveMe = nullptr;
  GameplayController* round = nullptr;
  int saved = 0;
};

TEST_F(SaveMeTest, TheBarEmptiesOverThreeSecondsThenTheRunEndsOnce) {
  FailAfterARound();
  ASSERT_TRUE(ui->isSaveMeOpen);
  EXPECT_TRUE(saveMe->panel->IsActiveSelf());
  EXPECT_FALSE(ui->TextDoneJump->IsActiveSelf());
  EXPECT_GT(Bar(), 0.97f);
  RunSeconds(1.0);
  EXPECT_NEAR(Bar(), 2.f / 3.f, 0.03f);
  RunSeconds(IngameUI::kSaveMeSeconds - 1.0 - 0.1);
  EXPECT_EQ(ui->doneJumpCount, 0);
  RunSeconds(0.2);
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_FALSE(ui->isSaveMeOpen);
  EXPECT_FALSE(saveMe->panel->IsActiveSelf());
  EXPECT_EQ(round->CurrentLevel, 0);
  RunSeconds(5.0);
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_EQ(saved, 0);
}

TEST_F(SaveMeTest, TheCountdownRunsOnGameTimeOneDecrementPerPhysicsStep) {
  // At a frame rate unrelated to the physics step the bar still follows the steps that ran.
  engine->GetTime().SetTargetFrameRate(37);
  ui->ShowSaveMe();
  ASSERT_TRUE(saveMe->IsShown());
  const double opened = engine->GetTime().GetFixedTime();
  while (saveMe->IsShown()) engine->RunFrames(1);
  const double ran = engine->GetTime().GetFixedTime() - opened;
  EXPECT_NEAR(ran, IngameUI::kSaveMeSeconds, 1.0 / 37 + engine->GetTime().GetFixedDeltaTime());
  EXPECT_EQ(ui->doneJumpCount, 1);
}

TEST_F(SaveMeTest, OnlyAFinishedVideoContinuesTheRunAndOnlyOnce) {
  FailAfterARound();
  saveMe->SaveMe();
  ASSERT_EQ(videos.videosShown, 1);
  RunSeconds(10.0);  // the video plays: the offer's seconds wait for it
  EXPECT_TRUE(ui->isSaveMeOpen);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ui->doneJumpCount, 0);
  videos.Finish();
  videos.Finish();  // a network calling back twice
  EXPECT_EQ(saved, 1);
  EXPECT_FALSE(saveMe->IsShown());
  EXPECT_FALSE(saveMe->panel->IsActiveSelf());
  EXPECT_EQ(round->CurrentLevel, 1);  // the run goes on where it failed
  RunSeconds(5.0);
  EXPECT_EQ(ui->doneJumpCount, 0);
  // The second failure of the saved run has no offer: the result follows the banner.
  round->AnnounceVerdict({-2, false, "GOT HIT!", "Watch out"});
  RunSeconds(IngameUI::kSaveMeDelay + 0.05);
  EXPECT_FALSE(ui->isSaveMeOpen);
  RunSeconds(IngameUI::kDoneJumpDelay);
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_EQ(saveMe->offerCount, 1);
}

TEST_F(SaveMeTest, AVideoClosedEarlyOrRewardedLateEndsTheRunAsTheCountdownSays) {
  FailAfterARound();
  saveMe->SaveMe();
  RunSeconds(1.0);
  videos.Drop();  // closed before its end: no reward, the countdown goes on
  RunSeconds(IngameUI::kSaveMeSeconds + 0.1);
  EXPECT_EQ(ui->doneJumpCount, 1);
  videos.Finish();  // a reward arriving after the run ended
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_EQ(round->CurrentLevel, 0);
}

TEST_F(SaveMeTest, WithoutAVideoThereIsNoOfferAndTheResultComesAtOnce) {
  videos.available = false;
  round->CurrentLevel = 1;
  round->AnnounceVerdict({-2, false, "GOT HIT!", "Watch out"});
  RunSeconds(IngameUI::kSaveMeDelay - 0.05);
  EXPECT_EQ(ui->doneJumpCount, 0);
  RunSeconds(0.1);
  EXPECT_EQ(ui->doneJumpCount, 1);
  EXPECT_FALSE(ui->isSaveMeOpen);
  EXPECT_FALSE(saveMe->panel->IsActiveSelf());
  EXPECT_EQ(saveMe->offerCount, 0);
  saveMe->SaveMe();  // a tap on the closed offer asks for nothing
  EXPECT_EQ(videos.videosShown, 0);
}

TEST_F(SaveMeTest, NotOfferedInTheFirstRound) {
  round->AnnounceVerdict({-2, false, "GOT HIT!", "Watch out"});
  RunSeconds(IngameUI::kSaveMeDelay + 0.05);
  EXPECT_FALSE(ui->isSaveMeOpen);
  EXPECT_EQ(saveMe->offerCount, 0);
  RunSeconds(IngameUI::kDoneJumpDelay);
  EXPECT_EQ(ui->doneJumpCount, 1);
}

TEST_F(SaveMeTest, ADiverStandingAgainCancelsTheHandOverOfTheJumpBefore) {
  round->AnnounceVerdict({-5, false, "BELLYFLOP!", ""});
  RunSeconds(1.0);
  ui->ShowPrepare();  // a new jump was set up before the run ended
  RunSeconds(3.0);
  EXPECT_EQ(ui->doneJumpCount, 0);
  round->CurrentLevel = 1;
  round->AnnounceVerdict({-2, false, "GOT HIT!", ""});
  RunSeconds(1.05);
  ASSERT_TRUE(ui->isSaveMeOpen);
  ui->ShowPrepare();  // the second chance was taken
  EXPECT_FALSE(ui->isSaveMeOpen);
  RunSeconds(4.0);
  EXPECT_EQ(ui->doneJumpCount, 0);
}

}  // namespace
