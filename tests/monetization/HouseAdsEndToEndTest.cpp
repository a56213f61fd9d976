// The game with its house ads against splorna-services on the loopback: a player answers the consent panel,
// reaches the menu, watches the REWARD video to its end and is paid; the ad server counts the showing's
// impression and its completed view once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "LoopbackWebClient.h"
#include "ServicesProcess.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/BridgeController.h"
#include "monetization/ConsentPanel.h"
#include "monetization/HouseAdDownloads.h"
#include "monetization/HouseAdNetwork.h"
#include "monetization/HouseAdVideo.h"
#include "shell/DailyBonusUI.h"
#include "progress/GameData.h"
#include "shell/RandomRewardUI.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

using namespace std::chrono_literals;

nlohmann::json Stats(const std::string& base) {
  httplib::Client client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  const auto answer = client.Get("/house-ads/stats");
  return answer && answer->status == 200 ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
}

TEST(HouseAdsEndToEndTest, AWatchedRewardIsPaidAndItsImpressionAndCompletedViewAreCountedOnce) {
  LoopbackWebClient web;
  TempDir data, collector;
  ServicesProcess services{collector.Path() / "collector.db"};
  ASSERT_TRUE(services.IsRunning());
  TestClock clock;
  ShellGame game(data.Path(), clock, "Loading", {}, [&](app::CommandLine& options) {
    options.ads = "house";
    options.services = services.BaseUrl();
  });
  game.Engine().SetService<engine::WebClient>(&web);
  // The player shares usage data, so the ad events go to the collector too.
  ASSERT_TRUE(game.RunUntil([&] { return game.Engine().GetScene().FindObjectOfType<ConsentPanel>() != nullptr; }, 3.0));
  game.Engine().GetScene().FindObjectOfType<ConsentPanel>()->ToggleAnalytics();
  ASSERT_TRUE(game.ReachMenu());
  game.Frames(2);
  if (auto* bonus = game.Engine().GetScene().FindObjectOfType<DailyBonusUI>()) bonus->Hide();
  game.Frames(2);
  auto* house = HouseAdNetwork::instance;
  ASSERT_NE(house, nullptr);
  // The served inventory and its video come through the creative cache and replace the bundled inventory.
  ASSERT_NE(house->GetDownloads(), nullptr);
  ASSERT_TRUE(game.RunUntil([&] {
    std::this_thread::sleep_for(1ms);
    return house->GetDownloads()->IsIdle();
  }, 60.0));
  const auto& creatives = house->inventory.Creatives();
  EXPECT_TRUE(std::any_of(creatives.begin(), creatives.end(), [](const HouseAdCreative& c) {
    return c.id == "video-rough-cliff";
  }));
  EXPECT_TRUE(house->GetDownloads()->VideoFile("video-rough-cliff.webm"));
  const int64_t before = GameData::instance->GetPlayerCoin();
  ASSERT_TRUE(game.Tap("ButtonVideo"));
  ASSERT_TRUE(house->IsShowing());
  // The video plays to its end, its pictures advancing and its sound sent to the mixer; its decoder is a real
  // thread, so each frame leaves it a moment.
  const HouseAdVideo* video = house->ShowingVideo();
  ASSERT_NE(video, nullptr);
  int pictures = 0;
  ASSERT_TRUE(game.RunUntil([&] {
    std::this_thread::sleep_for(1ms);
    if (house->ShowingVideo() != video) return true;
    pictures = std::max(pictures, video->GetPicturesShown());
    return video->HasEnded();
  }, 60.0));
  ASSERT_EQ(house->ShowingVideo(), video);
  EXPECT_GE(pictures, 30);  // of the 75 a five-second video has; late ones are skipped, never waited for
  EXPECT_GT(video->GetSoundFramesSent(), 4 * 44100);
  game.Frames(2);
  ASSERT_TRUE(game.Tap("AdClose"));
  auto* reward = game.Engine().GetScene().FindObjectOfType<RandomRewardUI>(true);
  ASSERT_TRUE(reward && reward->IsShown());
  game.Seconds(1.5);
  ASSERT_TRUE(game.Tap("ButtonOK"));
  EXPECT_EQ(GameData::instance->GetPlayerCoin() - before, reward->prize);

  // The reports leave on the web client's thread: frames, with the wall clock running, until both are counted.
  const auto end = std::chrono::steady_clock::now() + 10s;
  nlohmann::json stats;
  while (std::chrono::steady_clock::now() < end) {
    game.Frames(1);
    std::this_thread::sleep_for(2ms);
    stats = Stats(services.BaseUrl());
    if (stats.is_object() && stats["complete"] == 1) break;
  }
  ASSERT_TRUE(stats.is_object());
  EXPECT_EQ(stats["impression"], 1);
  EXPECT_EQ(stats["complete"], 1);
  EXPECT_EQ(stats["click"], 0);
  EXPECT_EQ(stats["repeats"], 0);

  // Every analytics event, the completed reward's among them, reaches the collector once.
  auto* log = BridgeController::instance->analytics->GetLog();
  ASSERT_NE(log, nullptr);
  const auto uploaded = std::chrono::steady_clock::now() + 10s;
  while (log->GetPendingCount() > 0 && std::chrono::steady_clock::now() < uploaded) {
    game.Frames(1);
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(log->GetPendingCount(), 0u);
  std::ifstream idFile(data.Path() / "analytics" / "install-id");
  std::string install;
  idFile >> install;
  const auto base = services.BaseUrl();
  httplib::Client client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  const auto counted = client.Get(("/analytics/stats?install=" + install).c_str());
  ASSERT_TRUE(counted && counted->status == 200);
  const auto collected = nlohmann::json::parse(counted->body, nullptr, false);
  EXPECT_EQ(collected["events"].get<std::uint64_t>(), log->GetAcknowledged());
  EXPECT_EQ(collected["duplicates"], 0);
  const auto listed = client.Get(("/analytics/events?install=" + install).c_str(), services.AuthHeaders());
  ASSERT_TRUE(listed && listed->status == 200);
  int completes = 0;
  for (const auto& e : nlohmann::json::parse(listed->body, nullptr, false))
    completes += e["name"] == "ads_reward_complete" ? 1 : 0;
  EXPECT_EQ(completes, 1);
}

}  // namespace
