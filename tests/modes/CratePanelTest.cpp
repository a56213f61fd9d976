// The bonus crate in the one-player scene: its words, OK paying the coins, the double paying twice only after a
// finished video and never twice, and a double button that says so when there is no video.
#include "engine/core/Engine.h"
#include "modes/CrateUI.h"
#include "monetization/AdNetwork.h"
#include "monetization/BridgeController.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

// A rewarded video the test finishes when it likes (even twice), or none at all.
class ScriptedVideos : public AdNetwork {
 public:
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitial(const std::string&, Action onClose) override { onClose(); }
  bool IsRewardVideoAvailable() override { return available; }
  void ShowRewarded(const std::string&, Action onSuccess, Action) override { finish = std::move(onSuccess); }
  void ShowBanner() override {}
  void HideBanner() override {}
  bool available = true;
  Action finish;
};

class CratePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<ShellGame>(data.Path(), clock, "Splorna");
    game->Frames(3);
    BridgeController::instance->AdsManager = &videos;
    crate = game->Engine().GetScene().FindObjectOfType<CrateUI>(true);
    ASSERT_NE(crate, nullptr);
    GameData::instance->GetWallet().analytics = [this](const CoinAnalytics& e) { heard.push_back(e); };
    before = GameData::instance->GetPlayerCoin();
  }
  int64_t Gained() const { return GameData::instance->GetPlayerCoin() - before; }

  TempDir data;
  TestClock clock;
  ScriptedVideos videos;
  std::unique_ptr<ShellGame> game;
  CrateUI* crate = nullptr;
  std::vector<CoinAnalytics> heard;
  int64_t before = 0;
};

TEST_F(CratePanelTest, OKPaysTheCoinsOnceWithItsWords) {
  crate->Show(15);
  EXPECT_TRUE(crate->IsShown());
  EXPECT_EQ(crate->labelNumCoin->GetText(), "+ 15");
  EXPECT_EQ(crate->labelDescCoin->GetText(), "You have received 15 coins!");
  EXPECT_EQ(crate->labelTitle->GetText(), "BONUS FREE");
  EXPECT_EQ(crate->labelDoubleup->GetText(), "X2 FREE");
  crate->Hide();
  crate->Hide();
  EXPECT_EQ(Gained(), 15);
  EXPECT_FALSE(crate->IsShown());
  EXPECT_EQ(heard, (std::vector<CoinAnalytics>{{false, 15, "boxbonus"}}));
}

TEST_F(CratePanelTest, TheDoublePaysTwiceOnlyAfterAFinishedVideoAndOnlyOnce) {
  crate->Show(20);
  crate->ViewClipDouble();
  game->Seconds(0.5);
  EXPECT_EQ(Gained(), 0);  // the video is still playing
  ASSERT_TRUE(videos.finish);
  videos.finish();
  videos.finish();  // a network calling back twice
  EXPECT_EQ(Gained(), 40);
  crate->Hide();  // OK after the double
  EXPECT_EQ(Gained(), 40);
  EXPECT_EQ(heard, (std::vector<CoinAnalytics>{{false, 40, "watchvideoboxbonus"}}));
}

TEST_F(CratePanelTest, ClosedDuringTheVideoTheCrateIsPaidOnceAsItIs) {
  crate->Show(12);
  crate->ViewClipDouble();
  crate->Hide();
  videos.finish();  // the reward of a crate already paid
  EXPECT_EQ(Gained(), 12);
  crate->Show(18);  // the next crate is its own
  videos.finish();  // an old reward does not pay the new crate
  EXPECT_EQ(Gained(), 12);
  crate->Hide();
  EXPECT_EQ(Gained(), 30);
}

TEST_F(CratePanelTest, WithoutAVideoTheDoubleSaysSoTakesNoTouchAndOKStillPays) {
  videos.available = false;
  crate->Show(20);
  EXPECT_FALSE(crate->IsDoubleOffered());
  EXPECT_EQ(crate->labelDoubleup->GetText(), "NO VIDEO");
  auto* touch = crate->viewVideoButton->GetComponent<engine::TouchArea>();
  ASSERT_NE(touch, nullptr);
  EXPECT_FALSE(touch->IsEnabled());
  crate->ViewClipDouble();
  EXPECT_FALSE(videos.finish);
  crate->Hide();
  EXPECT_EQ(Gained(), 20);
}

TEST_F(CratePanelTest, CratesStruckInTheAirOpenOnceTheDiverIsDownWithTheirCoinsTogether) {
  bool flying = true;
  crate->isBusy = [&flying] { return flying; };
  crate->Show(11);
  crate->Show(14);  // a second crate in the same flight
  game->Frames(2);
  EXPECT_FALSE(crate->IsShown());  // the finger must stay free for the tuck
  EXPECT_EQ(crate->PendingCoins(), 25);
  flying = false;
  game->Frames(1);
  ASSERT_TRUE(crate->IsShown());
  EXPECT_EQ(crate->labelNumCoin->GetText(), "+ 25");
  crate->Hide();
  EXPECT_EQ(Gained(), 25);
}

TEST_F(CratePanelTest, ACrateLeftOpenIsTakenAsItIsWhenTheDiverIsInTheAirAgain) {
  bool flying = false;
  crate->isBusy = [&flying] { return flying; };
  crate->Show(13);
  ASSERT_TRUE(crate->IsShown());
  flying = true;  // the next jump, the panel still open
  game->Frames(1);
  EXPECT_FALSE(crate->IsShown());
  EXPECT_EQ(Gained(), 13);
  game->Frames(5);
  EXPECT_EQ(Gained(), 13);
}

}  // namespace
