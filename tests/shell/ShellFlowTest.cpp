// The scenes in their real order, played through the engine's input: the loading scene with its bounded waits,
// the menu's preparation, the map list, the scene fader and the back key.
#include <algorithm>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFader.h"
#include "engine/prefs/PreferenceStore.h"
#include "monetization/BridgeController.h"
#include "monetization/ConsentAnswer.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/DailyBonusUI.h"
#include "shell/LoadingManager.h"
#include "shell/MapItem.h"
#include "shell/MapUI.h"
#include "shell/MenuUI.h"
#include "kit/ConnectInternetManager.h"
#include "monetization/AdmobController.h"
#include "support/ScriptedAdSdk.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

using engine::LogCapture;

// Drives a whole game through its scenes over one temporary data folder and one test clock. Both
// stay in the fixture while the game object comes and goes, which lets Restart act as a second
// launch that finds what the first one stored. The game is declared last so that it is destroyed
// first, while the folder and clock it was given still exist.
class ShellFlowTest : public ::testing::Test {
 protected:
  void Start(const std::string& scene = "Loading") { game = std::make_unique<ShellGame>(data.Path(), clock, scene); }
  // The old game is destroyed before the new one is built. Start alone would construct the new
  // game first and free the old one on assignment, leaving two games alive over the same data
  // folder.
  void Restart(const std::string& scene = "Loading") {
    game.reset();
    Start(scene);
  }
  // Dereferences the service without a check, so a game must be running. The reference comes from
  // the current game, so fetch it again after Restart.
  engine::PreferenceStore& Store() { return *game->Engine().GetService<engine::PreferenceStore>(); }
  MenuUI* Menu() { return game->Engine().GetScene().FindObjectOfType<MenuUI>(); }
  // Counts the play records whose clip name contains "titleread". It gives -1 when the audio
  // device is not the null device, so that a missing record list cannot pass for a title sound
  // that was not played.
  int TitleReads() {
    auto* device = dynamic_cast<engine::NullAudioDevice*>(game->Engine().GetService<engine::AudioDevice>());
    if (!device) return -1;
    return static_cast<int>(std::count_if(device->GetRecords().begin(), device->GetRecords().end(),
                                          [](const engine::PlayRecord& r) { return r.clipName.find("titleread") != std::string::npos; }));
  }

  TempDir data;
  TestClock clock;
  std::unique_ptr<ShellGame> game;
};

TEST_F(ShellFlowTest, TheLoadingSceneReachesTheMenuWithNoNetworkAndTheBarNeverGoesBack) {
  // The capture starts before the game is built, so lines logged during construction count too.
  LogCapture log;
  Start();
  EXPECT_EQ(game->Engine().GetScenes().GetActiveSceneIndex(), 0);
  ASSERT_TRUE(game->RunUntil([&] { return game->Engine().GetScene().Find("ButtonConfirm") != nullptr; }, 2.0));
  ASSERT_TRUE(game->Tap("ButtonConfirm"));  // the consent step comes before the loader
  float shown = 0.f;
  bool wentBack = false;
  const double start = game->Now();
  // The predicate doubles as a sampler: each call compares the new progress with the last one
  // before overwriting it, and wentBack stays true once set. A step from 0.4 to 0.3 would
  // therefore be remembered even if the bar later filled.
  ASSERT_TRUE(game->RunUntil([&] {
    if (LoadingManager::instance) {
      wentBack = wentBack || LoadingManager::instance->GetShownProgress() < shown;
      shown = LoadingManager::instance->GetShownProgress();
    }
    return game->IsMenu();
  }, 20.0));
  EXPECT_FALSE(wentBack);
  // shown keeps the last value read while a loader existed, so this says the bar was full by the
  // time the menu replaced it.
  EXPECT_FLOAT_EQ(shown, 1.f);
  EXPECT_LT(game->Now() - start, 10.0);  // the bar's own pace plus the bounded waits, never the network's
  EXPECT_TRUE(log.Contains("isOnline: False"));
  EXPECT_TRUE(log.Contains("Active!"));
  EXPECT_EQ(game->Engine().GetScenes().GetActiveSceneIndex(), 1);
}

TEST_F(ShellFlowTest, WithTheServicesAnsweringAtOnceTheMenuComesAfterTheBarsOwnPace) {
  Start();
  // The answer has to be in the store before Restart, because it is the second launch that must
  // find it there.
  ConsentAnswer{}.Store(Store());  // answered on an earlier start: no panel
  Restart();
  const double start = game->Now();
  ASSERT_TRUE(game->RunUntilScene("MenuGame", 10.0));
  // 0.5 s, two runs of 101 steps at 60 frames a second, a few frames of loading.
  EXPECT_LT(game->Now() - start, 4.5);
}

// The loading scene of a start that may show an app-open ad: online (the connectivity checker's answer is made
// "online" once it has checked, as the machine running the test has no network to find), consent answered.
class AppOpenLaunchTest : public ShellFlowTest {
 protected:
  // Frames until the menu, keeping the checker's answer "online"; the wall of game seconds it took.
  double RunToMenu(double limit, const std::function<void()>& eachFrame = {}) {
    // Running into the limit is not reported here: the result is only the elapsed time, so callers
    // check IsMenu themselves.
    const double start = game->Now();
    game->RunUntil([&] {
      // The answer is written again on each call, so one the checker sets in between does not
      // last. Waiting for isFirst leaves its first check undisturbed.
      if (auto* checker = Mossgate::ConnectInternetManager::instance; checker && checker->isFirst) checker->isOnline = true;
      if (eachFrame) eachFrame();
      return game->IsMenu();
    }, limit);
    return game->Now() - start;
  }
  // Makes two launches over the same data. The single frame is needed for the first launch to be
  // counted; after the restart Amount_Open then stands at 2, which is what the tests of a second
  // start rely on.
  void SecondStart() {
    Start();
    ConsentAnswer{}.Store(Store());
    game->Frames(1);  // the first start is counted
    Restart();
  }
};

TEST_F(AppOpenLaunchTest, ARequestAnsweredWithoutAnAdDoesNotHoldTheLoadingBar) {
  SecondStart();
  LogCapture log;
  const double took = RunToMenu(20.0);
  RecordProperty("seconds_to_menu", std::to_string(took));
  ASSERT_TRUE(game->IsMenu());
  EXPECT_TRUE(log.Contains("isOnline: True"));
  // The loader's time-out message must be absent: a request that ends without an ad has to release
  // the loader by its answer and not by the limit running out.
  EXPECT_FALSE(log.Contains("TIME OUT!"));
  EXPECT_LT(took, 4.5);  // 0.5 s, the bar's two runs of 101 steps and a few frames: no wait for the ad
  EXPECT_EQ(Store().GetInt("Amount_Open", 0), 2);
}

TEST_F(AppOpenLaunchTest, AFilledAppOpenAdShowsAtTheSecondStartAndTheMenuWaitsForItsClose) {
  SecondStart();
  ScriptedAdSdk network;
  ASSERT_NE(AdmobController::instance, nullptr);
  AdmobController::instance->sdk = &network;
  bool heldWhileShown = false;
  // This callback runs inside RunToMenu's predicate, before the menu check. It does nothing until
  // an ad is on show with its close callback still pending.
  RunToMenu(20.0, [&] {
    if (network.shows.empty() || !network.Last().closed) return;
    heldWhileShown = game->Engine().GetScenes().GetActiveSceneIndex() == 0;
    // Stepping frames from inside the predicate keeps the ad open while the game goes on. Scene 0
    // is checked before and after, and the && keeps an early failure from being overwritten.
    game->Frames(120);  // two seconds on screen: the loader waits
    heldWhileShown = heldWhileShown && game->Engine().GetScenes().GetActiveSceneIndex() == 0;
    network.Close();
    // With the callback cleared, the guard at the top returns on later frames, so the ad is held
    // and closed only once.
    network.Last().closed = nullptr;
  });
  EXPECT_TRUE(game->IsMenu());
  ASSERT_EQ(network.shows.size(), 1u);
  EXPECT_EQ(network.shows[0].format, AdFormat::AppOpen);
  EXPECT_EQ(network.shows[0].placement, "opengame_aoa");
  EXPECT_TRUE(heldWhileShown);
  // The fixture's game outlives this local object, so the controller's pointer to it is cleared
  // before the test returns.
  AdmobController::instance->sdk = nullptr;
}

TEST_F(AppOpenLaunchTest, TheFirstStartShowsNoAppOpenAdEvenWithOneLoaded) {
  Start();
  ScriptedAdSdk network;
  ASSERT_NE(AdmobController::instance, nullptr);
  // The scripted network is put in before consent is given, so the request made after the tap is
  // counted by it.
  AdmobController::instance->sdk = &network;
  ASSERT_TRUE(game->RunUntil([&] { return game->Engine().GetScene().Find("ButtonConfirm") != nullptr; }, 2.0));
  ASSERT_TRUE(game->Tap("ButtonConfirm"));
  RunToMenu(20.0);
  EXPECT_TRUE(game->IsMenu());
  EXPECT_EQ(Store().GetInt("Amount_Open", 0), 1);
  EXPECT_EQ(network.RequestsOf(AdFormat::AppOpen), 1);  // asked for, kept for the next start or a return
  EXPECT_TRUE(network.shows.empty());
  AdmobController::instance->sdk = nullptr;
}

TEST_F(ShellFlowTest, FirstStartShowsTheDailyBonusWithIndexZeroAndStoresTodayWithIndexOne) {
  Start();
  ASSERT_TRUE(game->ReachMenu());
  EXPECT_EQ(Store().GetInt("firstLogin"), 1);
  auto* bonus = game->Engine().GetScene().FindObjectOfType<DailyBonusUI>();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->bonus, 0);
  // The record holds day, month, year and the index of the next bonus: index 0 was shown, so 1 is
  // stored.
  EXPECT_EQ(Store().GetString("DailyBonus"), "10:3:2026:1");
  EXPECT_TRUE(BridgeController::instance && BridgeController::instance->isLoadGameSuccess);
}

TEST_F(ShellFlowTest, TheMenuTwiceTheSameDayShowsTheBonusOnceAndIndexFiveIsFollowedByZero) {
  Start("MenuGame");
  game->Frames(2);
  ASSERT_NE(game->Engine().GetScene().FindObjectOfType<DailyBonusUI>(), nullptr);
  Restart("MenuGame");
  game->Frames(2);
  EXPECT_EQ(game->Engine().GetScene().FindObjectOfType<DailyBonusUI>(), nullptr);  // still inactive
  // Yesterday's date makes a new bonus due, and 5 is the index to show. The record written
  // afterwards must wrap to 0 and not go on to 6.
  Store().SetString("DailyBonus", "9:3:2026:5");
  Restart("MenuGame");
  game->Frames(2);
  auto* bonus = game->Engine().GetScene().FindObjectOfType<DailyBonusUI>();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->bonus, 5);
  EXPECT_EQ(Store().GetString("DailyBonus"), "10:3:2026:0");
}

TEST_F(ShellFlowTest, DamagedRecordsDoNotStopThePreparation) {
  Start("MenuGame");
  // Two kinds of damage: a day that February does not have with an index that is no number, and
  // below it a text without any fields. Both are stored before the restart so that the menu's
  // preparation reads them.
  Store().SetString("DailyBonus", "31:2:2026:x");
  Store().SetString("WatchVideo", "garbage");
  LogCapture log;
  Restart("MenuGame");
  game->Frames(2);
  EXPECT_TRUE(log.Contains("Music on"));  // a step after the video record
  // An unreadable bonus record falls back to this old date, which makes a bonus due today, so the
  // panel is expected as well.
  EXPECT_TRUE(log.Contains("prevBonus: 19/05/2017"));
  EXPECT_NE(game->Engine().GetScene().FindObjectOfType<DailyBonusUI>(), nullptr);
  // The video record is not left damaged: it is rewritten with today's date and a count of 0.
  EXPECT_EQ(Store().GetString("WatchVideo"), "10:3:2026:0");
}

TEST_F(ShellFlowTest, MenuStageOneOpensTheOnePlayerListWithoutTheTitleSound) {
  Start("MenuGame");
  game->Frames(2);
  EXPECT_EQ(TitleReads(), 1);
  // The stage is set on the GameConfig instance and takes effect when the menu scene loads again.
  // The count of title sounds must stay at the 1 from the first entry.
  GameConfig::instance->MenuLoadStage = 1;
  game->Engine().GetScenes().LoadScene("MenuGame");
  game->Frames(2);
  EXPECT_EQ(TitleReads(), 1);
  MenuUI* menu = Menu();
  ASSERT_TRUE(menu && menu->MapUI);
  EXPECT_TRUE(menu->MapUI->IsShown());
  EXPECT_FALSE(menu->objMenu->IsActiveInHierarchy());
  EXPECT_EQ(menu->MapUI->GetRows().size(), GameData::instance->listMap->size());
}

TEST_F(ShellFlowTest, AnOutOfRangeMenuStageReadsAsTheMainMenuWithOneWarning) {
  Start("MenuGame");
  game->Frames(1);
  GameConfig::instance->MenuLoadStage = 7;
  // Capturing begins after the first menu has loaded, so the one warning expected belongs to the
  // second load.
  LogCapture log;
  game->Engine().GetScenes().LoadScene("MenuGame");
  game->Frames(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(GameConfig::instance->MenuLoadStage, 0);
  EXPECT_TRUE(Menu()->objMenu->IsActiveInHierarchy());
}

TEST_F(ShellFlowTest, TheTwoPlayerListHoldsOnlyTheTwoPlayerMapsAfterTheOnePlayerList) {
  Start("MenuGame");
  game->Frames(2);
  MapUI& list = *Menu()->MapUI;
  // The one-player list is shown first on purpose: rows left over from it would turn up among the
  // ids collected from the two-player list.
  list.ShowMapUI1P();
  game->Frames(1);
  list.HideMapUI();
  game->Frames(1);
  list.ShowMapUI2P();
  game->Frames(1);
  std::vector<int> ids;
  for (MapItem* row : list.GetRows()) ids.push_back(row->ConnectedID);
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 3, 4, 7, 9}));
}

TEST_F(ShellFlowTest, PlayWithAMapOutOfRangeOrLockedLogsAndStartsNothing) {
  Start("MenuGame");
  game->Frames(2);
  GameConfig::instance->MenuLoadStage = 1;
  // -1 lies below the range and 10 just past its end, while 9 is a real map that is still locked.
  // The capture is made inside the loop so that the warning count starts at zero for each id.
  for (int id : {-1, 10, 9}) {
    LogCapture log;
    Menu()->Play(id);
    game->Seconds(1.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << id;
    EXPECT_TRUE(game->IsMenu());
  }
}

TEST_F(ShellFlowTest, TheFaderRefusesAnUnknownSceneAndASecondLoadWhileFading) {
  Start("MenuGame");
  game->Frames(1);
  LogCapture log;
  EXPECT_FALSE(engine::SceneFader::Load(game->Engine(), "NoSuchScene"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // This load is accepted and starts the fade, and the next call is refused because that fade is
  // still running. The refusal is a warning, while the unknown scene above was an error.
  EXPECT_TRUE(engine::SceneFader::Load(game->Engine(), "Splorna"));
  EXPECT_FALSE(engine::SceneFader::Load(game->Engine(), "Splorna2P"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  game->Seconds(0.3);
  EXPECT_TRUE(game->IsMenu());  // still fading out
  // The scene is looked at 0.3 s and 0.7 s after the load was asked for, so the change has to fall
  // between the two.
  game->Seconds(0.4);
  EXPECT_EQ(game->Engine().GetScenes().GetActiveSceneName(), "Splorna");
}

TEST_F(ShellFlowTest, PlayingAMapFromTheListCarriesTheModeIntoTheScene) {
  Start("MenuGame");
  game->Frames(2);
  Menu()->MapUI->ShowMapUI1P();
  game->Frames(1);
  // Play is called with the map's id, and that id, the mode and the scene it came from must all
  // outlive the scene change.
  Menu()->Play(2);
  ASSERT_TRUE(game->RunUntilScene("Splorna", 2.0));
  EXPECT_EQ(GameData::instance->LoadType, OnePlayer);
  EXPECT_EQ(GameData::instance->PrevLoad, MenuGame);
  EXPECT_EQ(GameConfig::instance->GetcurrentMapID(), 2);
}

}  // namespace
