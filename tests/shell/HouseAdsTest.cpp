// The house ads in the whole game, headless, driven through the engine's input: the app-open ad of a second
// start with its "Ad" mark and its close after a few seconds (the back key too), the banner in the menu and not
// in play, the menu's video reward and the daily bonus's double paid only after a video watched to its end.
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PictureStreams.h"
#include "engine/ui/Ui.h"
#include "kit/ConnectInternetManager.h"
#include "monetization/BridgeController.h"
#include "monetization/ConsentAnswer.h"
#include "monetization/HouseAdNetwork.h"
#include "monetization/HouseAdVideo.h"
#include "sound/SoundManager.h"
#include "shell/DailyBonusUI.h"
#include "progress/GameData.h"
#include "shell/RandomRewardUI.h"
#include "shell/MenuUI.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

class HouseAdsTest : public ::testing::Test {
 protected:
  void Start() {
    game = std::make_unique<ShellGame>(data.Path(), clock, "Loading", std::function<void()>{},
                                       [](app::CommandLine& options) { options.ads = "house"; });
  }
  engine::PreferenceStore& Store() { return *game->Engine().GetService<engine::PreferenceStore>(); }
  HouseAdNetwork& House() { return *HouseAdNetwork::instance; }
  // The checker's answer made "online" once it has checked (the machine running the test has no network).
  void KeepOnline() {
    if (auto* checker = Mossgate::ConnectInternetManager::instance; checker && checker->isFirst) checker->isOnline = true;
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return game->RunUntil([&] {
      KeepOnline();
      return done();
    }, seconds);
  }
  // The menu of a first start (consent answered on the panel): no app-open ad then.
  void FirstStartToMenu() {
    Start();
    ASSERT_TRUE(game->ReachMenu());
    game->Frames(2);
  }
  engine::Widget* WidgetOf(const std::string& name) {
    auto* go = game->Engine().GetScene().Find(name);
    return go ? go->GetComponent<engine::Widget>() : nullptr;
  }
  // Frames until the rewarded ad's video has played to its end. The decoder is a real thread and headless
  // frames run far faster than they stand for, so each frame leaves it a moment, as a real frame's work would.
  bool WatchToTheEnd() {
    return RunUntil([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const HouseAdVideo* video = House().ShowingVideo();
      return !House().IsShowing() || !video || video->HasEnded();
    }, 60.0);
  }
  void HideDailyBonus() {
    if (auto* bonus = game->Engine().GetScene().FindObjectOfType<DailyBonusUI>()) bonus->Hide();
    game->Frames(1);
  }

  TempDir data;
  TestClock clock;
  std::unique_ptr<ShellGame> game;
};

TEST_F(HouseAdsTest, TheSecondStartShowsAnAppOpenAdThatClosesOnlyOnceClosable) {
  Start();
  ConsentAnswer{}.Store(Store());
  game->Frames(1);
  game.reset();
  Start();
  ASSERT_TRUE(RunUntil([&] { return House().IsShowing() || game->IsMenu(); }, 20.0));
  ASSERT_TRUE(House().IsShowing());
  EXPECT_EQ(*House().ShowingFormat(), AdFormat::AppOpen);
  EXPECT_EQ(game->Engine().GetScenes().GetActiveSceneIndex(), 0);  // the loading scene waits under it
  ASSERT_NE(game->Engine().GetScene().Find("AdMark"), nullptr);
  EXPECT_FALSE(House().IsClosable());
  game->PressKey(engine::Key::Escape);  // not yet closable: the back key does nothing
  EXPECT_TRUE(House().IsShowing());
  game->Seconds(3.0);
  ASSERT_TRUE(House().IsClosable());
  game->PressKey(engine::Key::Escape);
  EXPECT_FALSE(House().IsShowing());
  ASSERT_TRUE(RunUntil([&] { return game->IsMenu(); }, 10.0));
  EXPECT_EQ(game->Engine().GetScenes().GetActiveSceneName(), "MenuGame");  // the back key quit nothing
}

TEST_F(HouseAdsTest, TheBannerRunsAlongTheBottomOfTheMenuUnderEveryButtonAndNotInPlay) {
  FirstStartToMenu();
  ASSERT_TRUE(House().IsBannerShown());
  EXPECT_TRUE(BridgeController::instance->IsShowingBanner());
  auto* strip = WidgetOf("Strip");
  ASSERT_NE(strip, nullptr);
  const auto banner = strip->GetBounds();
  for (const char* name : {"ButtonSound", "ButtonMusic", "ButtonSettings", "ButtonQuit", "ButtonMoreGames"}) {
    SCOPED_TRACE(name);
    auto* button = WidgetOf(name);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(banner.Overlaps(button->GetBounds()));
  }
  game->Engine().GetScenes().LoadSceneNow("Splorna");
  game->Frames(2);
  EXPECT_FALSE(House().IsBannerShown());
  EXPECT_FALSE(BridgeController::instance->IsShowingBanner());
}

TEST_F(HouseAdsTest, TheMenusRewardPaysOnlyAfterAVideoWatchedToItsEnd) {
  FirstStartToMenu();
  HideDailyBonus();
  auto* reward = game->Engine().GetScene().FindObjectOfType<RandomRewardUI>(true);
  ASSERT_NE(reward, nullptr);
  auto* menu = game->Engine().GetScene().FindObjectOfType<MenuUI>();
  ASSERT_TRUE(menu->videoButton->IsEnabled());
  EXPECT_FALSE(menu->noVideoMark->IsNoVideo());

  // Left early: nothing paid, and the close button said so.
  ASSERT_TRUE(game->Tap("ButtonVideo"));
  ASSERT_TRUE(House().IsShowing());
  EXPECT_EQ(*House().ShowingFormat(), AdFormat::Rewarded);
  game->Seconds(1.5);
  auto* caption = game->Engine().GetScene().Find("AdClose");
  ASSERT_NE(caption, nullptr);
  ASSERT_TRUE(game->Tap("AdClose"));
  EXPECT_FALSE(House().IsShowing());
  game->Frames(5);
  EXPECT_FALSE(reward->IsShown());

  // Watched to the end: the rolling reward, paid once.
  const int64_t before = GameData::instance->GetPlayerCoin();
  ASSERT_TRUE(game->Tap("ButtonVideo"));
  ASSERT_TRUE(House().IsShowing());
  ASSERT_NE(House().ShowingVideo(), nullptr);
  ASSERT_TRUE(WatchToTheEnd());
  game->Frames(2);
  EXPECT_FALSE(reward->IsShown());  // paid after the close, not under the ad
  ASSERT_TRUE(game->Tap("AdClose"));
  game->Frames(2);
  ASSERT_TRUE(reward->IsShown());
  game->Seconds(1.5);
  ASSERT_TRUE(game->Tap("ButtonOK"));
  const int64_t paid = GameData::instance->GetPlayerCoin() - before;
  EXPECT_GE(paid, 100);
  EXPECT_EQ(paid, reward->prize);
}

TEST_F(HouseAdsTest, TheDailyBonusDoublesAfterAWatchedVideo) {
  FirstStartToMenu();
  auto* bonus = game->Engine().GetScene().FindObjectOfType<DailyBonusUI>();
  ASSERT_TRUE(bonus && bonus->IsShown());
  game->Frames(1);
  ASSERT_TRUE(bonus->DoubleButton->IsEnabled());
  const int64_t before = GameData::instance->GetPlayerCoin();
  ASSERT_TRUE(game->Tap("ButtonDouble"));
  ASSERT_TRUE(House().IsShowing());
  ASSERT_TRUE(WatchToTheEnd());
  game->PressKey(engine::Key::Escape);
  EXPECT_FALSE(House().IsShowing());
  game->Seconds(1.0);
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 2 * bonus->listPrize[0]);
  EXPECT_TRUE(game->IsMenu());
}

TEST_F(HouseAdsTest, TheRewardedAdPlaysARealVideoWithItsSoundAndStopsBothWhenLeft) {
  FirstStartToMenu();
  HideDailyBonus();
  auto& engine = game->Engine();
  auto* streams = engine.GetService<engine::PictureStreams>();
  auto* mixer = engine.GetService<engine::AudioMixer>();
  ASSERT_NE(streams, nullptr);
  ASSERT_NE(mixer, nullptr);
  ASSERT_TRUE(game->Tap("ButtonVideo"));
  ASSERT_TRUE(House().IsShowing());
  const HouseAdVideo* video = House().ShowingVideo();
  ASSERT_NE(video, nullptr) << "the bundled rewarded creative has a video";
  EXPECT_NEAR(video->GetDuration(), 5.0, 0.2);
  ASSERT_NE(engine.GetScene().Find("Video"), nullptr);  // the sprite that shows the stream

  // Two seconds in: pictures shown, one after another, and the sound sent into the mixer.
  std::uint64_t seen = 0;
  int changes = 0;
  for (int f = 0; f < 180; ++f) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game->Frames(1);
    const std::uint64_t version = streams->GetVersion(HouseAdVideo::kStreamName);
    changes += version != seen ? 1 : 0;
    seen = version;
  }
  EXPECT_GE(changes, 10);
  EXPECT_GT(video->GetSoundFramesSent(), engine::AudioClip::SampleRate / 2);
  EXPECT_FALSE(video->HasEnded());

  // Left early: no reward, and neither picture nor sound goes on.
  ASSERT_TRUE(game->Tap("AdClose"));
  EXPECT_FALSE(House().IsShowing());
  EXPECT_FALSE(streams->Has(HouseAdVideo::kStreamName));
  const auto* cues = SoundManager::instance ? SoundManager::instance->source.Get() : nullptr;
  ASSERT_NE(cues, nullptr);
  EXPECT_EQ(mixer->GetStreamQueued(cues->GetSourceId()), 0u);
}

}  // namespace
