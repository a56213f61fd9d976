// What the in-game screens report and where they lead at the end of a run: the tutorial's end once per player,
// the achieved level's name, and the exit on the prepare screen through an interstitial that leaves once.
#include <gtest/gtest.h>

#include "modes/GameplayController.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/RoundWiring.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/RoundFixture.h"
#include "support/ScriptedVideos.h"
#include "monetization/BridgeFixture.h"
#include "monetization/ConsentAnswer.h"

namespace {

class RunEndReportsTest : public RoundFixture {
 protected:
  RunEndReportsTest() {
    Make("GameConfig").AddComponent<GameConfig>();
    Make("GameData").AddComponent<GameData>();
    // The player shares usage data (answered on an earlier start), so the sink hears what is collected.
    ConsentAnswer{false, true}.Store(*prefs);
    BridgeController& bridge = AddScriptedBridge(Scene(), videos);
    analytics = &bridge.GetGameObject().AddComponent<AnalyticsManager>();
    analytics->SetSink(&sink);
    bridge.analytics = analytics;
    ui = &Make("IngameUI").AddComponent<IngameUI>();
    ui->GoalUI = &Make("Goal").AddComponent<GoalUI>();
    round = &Make("Round").AddComponent<GameplayController>();
    RoundWiring::Connect(*round, *ui);
    engine->RunFrames(1);
  }
  ~RunEndReportsTest() override { ResetEngine(); }
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& heard : sink.Names()) n += heard == name;
    return n;
  }
  ScriptedVideos videos;
  RecordingSink sink;
  AnalyticsManager* analytics = nullptr;
  IngameUI* ui = nullptr;
  GameplayController* round = nullptr;
};

TEST_F(RunEndReportsTest, TheTutorialEndIsReportedOnceAtTheEndOfTheFirstRun) {
  EXPECT_EQ(Count("tutorial_end"), 0);
  round->AnnounceVerdict({-2, false, "GOT HIT!", ""});
  RunSeconds(IngameUI::kDoneJumpDelay + 0.1);
  ASSERT_EQ(ui->doneJumpCount, 1);
  EXPECT_EQ(Count("tutorial_end"), 1);
  round->AnnounceVerdict({-2, false, "GOT HIT!", ""});
  RunSeconds(IngameUI::kDoneJumpDelay + 0.1);
  ASSERT_EQ(ui->doneJumpCount, 2);
  EXPECT_EQ(Count("tutorial_end"), 1);
  EXPECT_FALSE(GameData::instance->TakeFirstRunEnd());  // stored: a later start does not report it again
}

TEST(IngameUILevelText, NamesTheSiteOnlyWhenTheOnePlayerListLedHere) {
  const struct {
    int mapID, menuLoadStage;
    const char* text;
  } cases[] = {{0, 1, "1_1"}, {6, 1, "1_7"}, {6, 0, ""}, {6, 2, ""}, {-1, 1, ""}};
  for (const auto& c : cases) EXPECT_EQ(IngameUI::LevelText(c.mapID, c.menuLoadStage), c.text) << c.mapID;
}

TEST_F(RunEndReportsTest, TheExitOnThePrepareScreenLeavesOnceAfterTheInterstitial) {
  videos.holdInterstitials = true;
  GameData::instance->LoadType = OnePlayer;
  GameConfig::instance->MenuLoadStage = 5;
  ui->ExitOnPrepare();
  ui->ExitOnPrepare();  // a second tap while the interstitial plays
  EXPECT_EQ(videos.interstitialsShown, 1);
  EXPECT_EQ(GameData::instance->LoadType, OnePlayer);  // nothing before the interstitial closes
  std::function<void()> close = videos.pendingClose;
  videos.CloseInterstitial();
  EXPECT_EQ(GameConfig::instance->MenuLoadStage, 0);
  EXPECT_EQ(GameData::instance->LoadType, MenuGame);
  EXPECT_EQ(GameData::instance->PrevLoad, OnePlayer);
  GameData::instance->LoadType = OnePlayer;
  GameConfig::instance->MenuLoadStage = 5;
  ASSERT_TRUE(close);
  close();  // a network closing twice
  EXPECT_EQ(GameConfig::instance->MenuLoadStage, 5);
  EXPECT_EQ(GameData::instance->LoadType, OnePlayer);
}

}  // namespace
