// The cross promotion against splorna-services on the loopback, as a player meets it: the menu's start video of
// the promoted app plays (its pictures advance), a tap on it opens that app's store page (through a recording
// opener, no browser), and the next day's start promotes the next app of the served list.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "LoopbackWebClient.h"
#include "ServicesProcess.h"
#include "engine/prefs/Prefs.h"
#include "monetization/CrossPromotionManager.h"
#include "monetization/UrlOpener.h"
#include "shell/CrossPromotionManager.h"
#include "shell/DailyBonusUI.h"
#include "shell/PromotionVideo.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

using namespace std::chrono_literals;
using Service = Mossgate::CrossPromotion::CrossPromotionManager;

class RecordingOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// The served world with the start video switched on (the shipped one leaves it off).
void MakeWorld(const std::filesystem::path& to) {
  std::filesystem::copy(SPLORNA_SERVICES_WORLD, to, std::filesystem::copy_options::recursive);
  const auto file = to / "remote-config.json";
  std::ifstream in(file);
  auto config = nlohmann::ordered_json::parse(in);
  config["android_startShowVideo"] = true;
  std::ofstream(file) << config.dump(2);
}

class PromotionEndToEndTest : public ::testing::Test {
 protected:
  PromotionEndToEndTest() {
    MakeWorld(world.Path() / "world");
    services = std::make_unique<ServicesProcess>(collector.Path() / "collector.db", (world.Path() / "world").string());
  }

  std::unique_ptr<ShellGame> Start() {
    auto game = std::make_unique<ShellGame>(data.Path(), clock, "Loading", std::function<void()>{},
                                            [&](app::CommandLine& options) { options.services = services->BaseUrl(); });
    game->Engine().SetService<engine::WebClient>(&web);
    game->Engine().SetService<UrlOpener>(&opener);
    return game;
  }
  // Frames with the wall clock running (downloads and the decoder are real threads) until done; false after 10 s.
  static bool Wait(ShellGame& game, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      game.Frames(1);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  static void HideBonus(ShellGame& game) {
    if (auto* bonus = game.Engine().GetScene().FindObjectOfType<DailyBonusUI>()) bonus->Hide();
    game.Frames(2);
  }

  LoopbackWebClient web;
  RecordingOpener opener;
  TempDir data, collector, world;
  std::unique_ptr<ServicesProcess> services;
  TestClock clock;
};

TEST_F(PromotionEndToEndTest, TheStartVideoPlaysATapOpensItsStorePageAndTheNextDayPromotesTheNextApp) {
  ASSERT_TRUE(services->IsRunning());
  const std::string first = "com.mossgate.cliffhopper", second = "com.mossgate.reefrunner";
  {
    auto game = Start();
    ASSERT_TRUE(game->ReachMenu());
    HideBonus(*game);
    PromotionVideo* video = nullptr;
    ASSERT_TRUE(Wait(*game, [&] {
      video = CrossPromotionManager::instance ? CrossPromotionManager::instance->videoPlayer.Get() : nullptr;
      return video && video->IsPlaying();
    }));
    ASSERT_NE(Service::instance, nullptr);
    EXPECT_EQ(Service::instance->GetCurrentCrossAppByVideo(), first);
    EXPECT_EQ(video->GetUrl(), services->BaseUrl() + "/promotion/video-cliffhopper.mp4");
    const int shown = video->GetPicturesShown();
    const double at = video->GetTime();
    ASSERT_TRUE(Wait(*game, [&] { return video->GetTime() >= at + 0.5 || !video->IsPlaying(); }));
    EXPECT_GE(video->GetPicturesShown(), shown + 5);  // 15 pictures a second
    EXPECT_TRUE(video->screen->GetSpriteName().starts_with("picture:"));

    ASSERT_TRUE(game->Tap("CrossVideo"));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + first});
    EXPECT_EQ(Service::instance->GetCurrentCrossAppByVideo(), second);  // a tap moves on to the next app
    ASSERT_TRUE(game->Tap("CrossVideoClose"));
    EXPECT_EQ(game->Engine().GetScene().Find("CrossVideoPanel"), nullptr);  // closed
    EXPECT_FALSE(video->IsPlaying());
  }
  // The next day's start: the choice moves on once more, round to the first app, and that video plays. The day
  // is the services' (their Date header), which a test cannot move: the last day of play is moved back instead.
  clock.NextDay();
  {
    engine::PreferenceStore store(engine::PreferenceStore::DefaultFile(data.Path()));
    ASSERT_TRUE(store.HasKey("FirstLoginDay"));
    store.SetString("FirstLoginDay", "01/01/2000 12:00:00");
  }
  auto game = Start();
  ASSERT_TRUE(game->ReachMenu());
  HideBonus(*game);
  PromotionVideo* video = nullptr;
  ASSERT_TRUE(Wait(*game, [&] {
    video = CrossPromotionManager::instance ? CrossPromotionManager::instance->videoPlayer.Get() : nullptr;
    return video && video->IsPlaying();
  }));
  EXPECT_EQ(Service::instance->GetCurrentCrossAppByVideo(), first);
  EXPECT_EQ(video->GetUrl(), services->BaseUrl() + "/promotion/video-cliffhopper.mp4");
  // Its video and the pictures were kept from the first day: this start downloaded nothing.
  EXPECT_EQ(Service::instance->GetRequestsMade(), 0);
}

}  // namespace
