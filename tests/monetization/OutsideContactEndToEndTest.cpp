// The game's outside contact as a launch sets it: pointed at the services, the time service takes its time from
// their Date header (no other host is asked); with outside contact off, nothing is asked, the services neither.
#include <gtest/gtest.h>

#include <thread>

#include "ServicesProcess.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/web/Web.h"
#include "kit/ConnectInternetManager.h"
#include "kit/MyTime.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;

// Launches whole headless games with different outside-contact settings and looks at which web
// client they install and where the time service gets its time. Launch builds the options, the
// game is constructed from them, and two of the tests then load the Loading scene and run frames
// until the time service has started. The last test needs no frames, as it checks what
// construction alone has set up. Data goes to a temporary folder, which two games share when a
// stored setting has to carry over.
app::CommandLine Launch(const std::filesystem::path& dataDir, const std::string& services, bool offline) {
  app::CommandLine options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.services = services;
  options.offline = offline;
  return options;
}

// Frames until the time service has its start (it waits for the network in wall seconds), at most 10 s.
void RunUntilTimeStarted(app::Game& game) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  // The instance may not exist in the first frames, so it is tested before its flag. Running out
  // of time is not reported here; callers check the state themselves.
  while (std::chrono::steady_clock::now() < end &&
         !(Mossgate::MyTime::instance && Mossgate::MyTime::instance->isDoneStart)) {
    game.GetEngine().RunFrames(1);
    std::this_thread::sleep_for(2ms);
  }
}

TEST(OutsideContactEndToEnd, WithTheServicesTheTimeComesFromTheirDateHeader) {
  TempDir dir;
  ServicesProcess services(dir.Path() / "collector.db");
  ASSERT_TRUE(services.IsRunning());
  engine::LogCapture log;
  app::Game game(Launch(dir.Path() / "data", services.BaseUrl(), false), "splorna");
  game.GetEngine().GetScenes().LoadSceneNow("Loading");
  RunUntilTimeStarted(game);
  auto* time = Mossgate::MyTime::instance;
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(time->isDoneStart);
  EXPECT_TRUE(time->isCheckedTimeOnline) << "the services' Date header was not read";
  // The list of time sources must hold no address but the services' own, or another host could be
  // asked.
  for (const auto& url : time->urls) EXPECT_EQ(url, services.BaseUrl() + "/remote-config.json");
  ASSERT_NE(Mossgate::ConnectInternetManager::instance, nullptr);
  EXPECT_EQ(Mossgate::ConnectInternetManager::instance->probeUrl, services.BaseUrl() + "/remote-config.json");
}

TEST(OutsideContactEndToEnd, WithOutsideContactOffNothingIsAskedNotEvenTheServices) {
  TempDir dir;
  engine::LogCapture log;
  // A services address is given together with the offline option, to show that offline wins.
  app::Game game(Launch(dir.Path() / "data", "http://127.0.0.1:9", true), "splorna");
  EXPECT_NE(dynamic_cast<engine::OfflineWebClient*>(game.GetEngine().GetService<engine::WebClient>()), nullptr);
  game.GetEngine().GetScenes().LoadSceneNow("Loading");
  RunUntilTimeStarted(game);
  ASSERT_NE(Mossgate::MyTime::instance, nullptr);
  EXPECT_FALSE(Mossgate::MyTime::instance->isAllowGetTimeOnline);
  EXPECT_FALSE(Mossgate::MyTime::instance->isCheckedTimeOnline);
  EXPECT_TRUE(log.Contains("outside contact is off"));
}

TEST(OutsideContactEndToEnd, TheStoredSettingTurnsOutsideContactOffToo) {
  TempDir dir;
  {
    // This block ends the first game before the second one opens the same data folder, where the
    // setting has to be found again.
    engine::LogCapture quiet;
    app::Game first(Launch(dir.Path() / "data", "", false), "splorna");
    first.GetEngine().GetService<engine::PreferenceStore>()->SetInt("outsideContactOff", 1);
  }
  // Capture starts before the game is built, because the message checked below is logged during
  // construction.
  engine::LogCapture log;
  // The offline option is false here, so the stored value alone must switch contact off.
  app::Game game(Launch(dir.Path() / "data", "http://127.0.0.1:9", false), "splorna");
  EXPECT_NE(dynamic_cast<engine::OfflineWebClient*>(game.GetEngine().GetService<engine::WebClient>()), nullptr);
  EXPECT_TRUE(log.Contains("outside contact is off"));
}

}  // namespace
