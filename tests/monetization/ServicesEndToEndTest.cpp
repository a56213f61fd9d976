// The game against splorna-services on the loopback: the first start asks for consent, fetches the remote
// configuration and applies it, and uploads the events of a played run; the collector holds each once.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "LoopbackWebClient.h"
#include "ServicesProcess.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/ui/Ui.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/BridgeController.h"
#include "monetization/CMP.h"
#include "monetization/ConsentPanel.h"
#include "monetization/RemoteConfig.h"
#include "support/GameFixture.h"
#include "support/SceneRunner.h"

namespace {

using namespace std::chrono_literals;

nlohmann::json GetJson(const std::string& base, const std::string& path, const httplib::Headers& headers = {}) {
  const auto at = base.rfind(':');
  httplib::Client client("127.0.0.1", std::stoi(base.substr(at + 1)));
  const auto answer = client.Get(path.c_str(), headers);
  return answer && answer->status == 200 ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
}

class ServicesEndToEndTest : public ::testing::Test {
 protected:
  void StartGame() {
    app::CommandLine options;
    options.headless = true;
    options.dataDir = data.Path().string();
    options.seed = 4;
    options.services = services.BaseUrl();
    options.installSource = "e2e";
    game = std::make_unique<app::Game>(options, "splorna");
    // The client is swapped before the scene loads, so requests made by the scene's objects
    // already go through the loopback-only one.
    game->GetEngine().SetService<engine::WebClient>(&web);
    game->GetEngine().GetScenes().LoadSceneNow("Splorna");
    player = std::make_unique<ScenePlayer>(game->GetEngine());
    // The loading scene's consent step, placed as that scene places it.
    cmp = &game->GetEngine().GetScene().CreateObject("CMP").AddComponent<CMP>();
  }
  // Frames and real time advance together here, because the answers come from another process. The
  // limit is in wall-clock time for the same reason.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      player->Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // The id is the one the game wrote into its own data folder. The collector is asked by it, so
  // the answers cover this install only. A file that is absent gives empty text.
  std::string InstallId() const {
    std::ifstream in(data.Path() / "analytics" / "install-id");
    std::string id;
    in >> id;
    return id;
  }

  LoopbackWebClient web;  // outlives the game
  TempDir data;
  TempDir collectorDir;
  ServicesProcess services{collectorDir.Path() / "collector.db"};
  // Members are destroyed in reverse order: the player goes before the game whose engine it uses,
  // and the game before the services, the folders and the web client.
  std::unique_ptr<app::Game> game;
  std::unique_ptr<ScenePlayer> player;
  CMP* cmp = nullptr;
};

TEST_F(ServicesEndToEndTest, FirstStartAsksFetchesAppliesAndUploadsTheRunOnce) {
  ASSERT_TRUE(services.IsRunning());
  StartGame();
  auto* bridge = BridgeController::instance;
  ASSERT_NE(bridge, nullptr);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 20.f);  // the default, before the fetch

  // The configuration arrives and is applied (the served document says 30 s and a threshold of 1).
  ASSERT_TRUE(PumpUntil([] { return RemoteConfig::instance && RemoteConfig::instance->IsFetchFinished(); }));
  EXPECT_EQ(RemoteConfig::instance->GetLastFetchStatus(), RemoteConfig::FetchStatus::Success);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 30.f);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TaichiThreshold, 1.f);

  // Consent is asked; until it is answered nothing is collected, so nothing can leave the machine later: the
  // start's "app_open" and the first open's properties wait for the answer.
  ASSERT_TRUE(cmp->IsAsking());
  player->Seconds(3.0);
  std::this_thread::sleep_for(100ms);
  player->Frames(5);
  EXPECT_EQ(GetJson(services.BaseUrl(), "/analytics/stats")["events"], 0);
  ASSERT_NE(bridge->analytics->GetLog(), nullptr);
  EXPECT_EQ(bridge->analytics->GetLog()->GetPendingCount(), 0u);
  std::vector<engine::Button*> buttons = cmp->GetGameObject().GetComponentsInChildren<engine::Button>();
  ASSERT_EQ(buttons.size(), 3u);
  buttons[1]->OnClick().Invoke();  // share usage data: on
  buttons[2]->OnClick().Invoke();  // OK
  ASSERT_FALSE(cmp->IsAsking());

  // A run: a jump played with the finger, and the calls its screens make to the bridge.
  const double t = player->Now();
  player->TouchDown(t + 0.2);
  player->TouchUp(t + 0.9);
  bridge->LogLevelStartWithParameter(1);
  player->Seconds(4.0);
  bridge->LogLevelCompleteWithParameter(1);
  bridge->LogEarnCurrency("coin", 35, "boxbonus");
  player->Seconds(3.0);  // the first run's end: its result screen reports the tutorial's end itself

  auto* log = bridge->analytics->GetLog();
  ASSERT_NE(log, nullptr);
  const std::uint64_t written = log->GetPendingCount() + log->GetAcknowledged();
  ASSERT_TRUE(PumpUntil([&] { return log->GetPendingCount() == 0; }));
  const std::string install = InstallId();
  const auto stats = GetJson(services.BaseUrl(), "/analytics/stats?install=" + install);
  EXPECT_EQ(stats["events"].get<std::uint64_t>(), written);
  EXPECT_EQ(stats["duplicates"], 0);

  const auto events = GetJson(services.BaseUrl(), "/analytics/events?install=" + install, services.AuthHeaders());
  std::multiset<std::string> names;
  for (const auto& e : events) names.insert(e["name"].get<std::string>());
  for (const char* name : {"app_open", "level_reach", "app_version", "install_attributed", "start_level",
                           "level_start_001", "win_level", "level_complete_001", "earn_virtual_currency",
                           "tutorial_end"})
    EXPECT_EQ(names.count(name), 1u) << name;
  std::set<std::uint64_t> seqs;
  for (const auto& e : events) seqs.insert(e["seq"].get<std::uint64_t>());
  EXPECT_EQ(seqs.size(), events.size());  // each event once
}

TEST_F(ServicesEndToEndTest, ASecondStartSkipsConsentAndKeepsTheValuesWithoutTheServices) {
  ASSERT_TRUE(services.IsRunning());
  StartGame();
  ASSERT_TRUE(PumpUntil([] { return RemoteConfig::instance && RemoteConfig::instance->IsFetchFinished(); }));
  std::vector<engine::Button*> buttons = cmp->GetGameObject().GetComponentsInChildren<engine::Button>();
  buttons[2]->OnClick().Invoke();  // both off
  player.reset();
  game.reset();

  app::CommandLine options;  // offline this time
  options.headless = true;
  options.dataDir = data.Path().string();
  game = std::make_unique<app::Game>(options, "splorna");
  game->GetEngine().GetScenes().LoadSceneNow("Splorna");
  player = std::make_unique<ScenePlayer>(game->GetEngine());
  int raised = 0;
  cmp = &game->GetEngine().GetScene().CreateObject("CMP").AddComponent<CMP>();
  cmp->consentCallback.Add([&] { ++raised; });
  player->Frames(3);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(cmp->IsAsking());
  EXPECT_FLOAT_EQ(BridgeController::instance->GetAdSettings().TimeShowAds, 30.f);
  EXPECT_EQ(GetJson(services.BaseUrl(), "/analytics/stats")["events"], 0);  // refused: the log stays local
}

}  // namespace
