// The game's waits for the network count wall seconds in every mode: a headless run (a tool, a test) runs its
// frames far faster than the time they stand for, and must still give a slow service the seconds it is owed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Core.h"
#include "engine/web/LoopbackServer.h"
#include "monetization/RemoteConfig.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;

// A configuration service that answers only once the game's frames stand for more seconds than the fetch may
// wait (and a little wall time has passed): frames counted as the wait would have given up before the answer.
class SlowConfigService {
 public:
  std::atomic<bool> framesPastTheBound = false;
  webtest::LoopbackServer server{[this](httplib::Server& s) {
    s.Get("/remote-config.json", [this](const httplib::Request&, httplib::Response& res) {
      const auto start = std::chrono::steady_clock::now();
      while (!framesPastTheBound || std::chrono::steady_clock::now() - start < 300ms) std::this_thread::sleep_for(5ms);
      res.set_content(R"({"android_LevelAllowADS": 7})", "application/json");
    });
  }};
};

TEST(NetworkWait, AHeadlessRunWaitsWallSecondsForASlowService) {
  SlowConfigService service;
  ASSERT_TRUE(service.server.IsRunning());
  TempDir data;
  app::CommandLine options;
  options.headless = true;
  options.dataDir = data.Path().string();
  options.seed = 4;
  options.services = service.server.Url("");
  engine::LogCapture log;
  app::Game game(options, "splorna");
  engine::Engine& engine = game.GetEngine();
  EXPECT_TRUE(engine.GetTime().IsWallClockOn());
  engine.GetScenes().LoadSceneNow("Splorna");
  const auto end = std::chrono::steady_clock::now() + 20s;
  long frames = 0;
  auto isFetched = [] { return RemoteConfig::instance && RemoteConfig::instance->IsFetchFinished(); };
  while (!isFetched() && std::chrono::steady_clock::now() < end) {
    engine.RunFrames(1);
    ++frames;
    if (engine.GetTime().GetRealtimeSinceStartup() > RemoteConfig::kFetchTimeoutSeconds + 1.0)
      service.framesPastTheBound = true;
  }
  service.framesPastTheBound = true;  // lets the server's handler end
  ASSERT_TRUE(isFetched());
  EXPECT_GT(engine.GetTime().GetRealtimeSinceStartup(), RemoteConfig::kFetchTimeoutSeconds) << frames << " frames";
  EXPECT_EQ(RemoteConfig::instance->GetLastFetchStatus(), RemoteConfig::FetchStatus::Success);
  EXPECT_EQ(RemoteConfig::instance->GetValue("android_LevelAllowADS").DoubleValue(), 7.0);
  EXPECT_FALSE(log.Contains("no answer within"));
}

}  // namespace
