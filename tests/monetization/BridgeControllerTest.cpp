/*
 * Drives a BridgeController through frames and a clock under the tests' control, then checks what
 * reached the fake ad networks, the recorded analytics and the stored preferences. An ad request
 * passes through the bridge to mediated or direct, and the fakes hold on to the bridge's callbacks
 * until a test runs them, so the test decides when and how often a network answers. Waits are
 * absolute moments of real time, hence the RunUntil(Now() + n) form. RestartApp builds a new
 * bridge over the same stored data, which is how once-per-install behaviour is checked.
 */
#include "monetization/BridgeController.h"

#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "engine/core/Log.h"

namespace {

using Bridge = BridgeController;

// Gives these tests their own suite name and a base for the parameterized suite below. GoogleTest
// builds a new fixture for each test, so settings, counters and the clock do not carry over.
class BridgeControllerTest : public BridgeFixture {};

TEST_F(BridgeControllerTest, StoredSettingsHaveTheirDefaultsAndKeys) {
  EXPECT_TRUE(bridge->GetAdSettings().OpenAdsOnAwake);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 20.f);
  EXPECT_EQ(bridge->GetAdSettings().LevelShowAds, 2);
  EXPECT_EQ(bridge->GetAdSettings().LevelCountShowAds, 2);
  EXPECT_FALSE(bridge->GetAdSettings().CanShowAdsIngame);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAdsIngame, 40.f);
  EXPECT_TRUE(bridge->GetAdSettings().CanShowAOA);
  EXPECT_EQ(bridge->GetAdSettings().CountShowAOA, 2);
  EXPECT_EQ(bridge->GetAdSettings().InterTier, AdSettings::kDefaultInterstitialUnit);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TaichiThreshold, 0.02f);
  EXPECT_FALSE(bridge->GetAdSettings().IsFreeContinue);
  EXPECT_EQ(bridge->GetAdSettings().RewardedLevelPlayToday, 0);
  EXPECT_EQ(bridge->GetAdSettings().DataGamePlay, "");
  EXPECT_EQ(bridge->GetAdSettings().simulateCountAll, 0);
  EXPECT_FALSE(bridge->GetAdSettings().IsShowInstallGame);
  EXPECT_FALSE(bridge->GetAdSettings().IsCheckShowInstallGame);
  EXPECT_FALSE(bridge->GetAdSettings().IsRewardRateGame);

  // Written straight through under their keys; a flag counts as set only when it is exactly 1.
  ChangeAds([](AdSettings& ads) {
    ads.TimeShowAds = 31.f;
    ads.CountShowAOA = 5;
    ads.InterTier = "a,b";
    ads.CanShowAdsIngame = true;
  });
  // Read from the preferences directly, because the key is part of the contract: data stored by an
  // earlier run is found again by this exact text. Some keys differ from their field, such as
  // aoa_show for CountShowAOA and TierShow for InterTier.
  EXPECT_FLOAT_EQ(prefs->GetFloat("TimeShowAds"), 31.f);
  EXPECT_EQ(prefs->GetInt("aoa_show"), 5);
  EXPECT_EQ(prefs->GetString("TierShow"), "a,b");
  EXPECT_EQ(prefs->GetInt("CanShowAdsIngame"), 1);
  // The value 2 tells "exactly 1" apart from "not zero". It is written behind the bridge's back,
  // so the next line also shows that GetAdSettings reads the stored values again instead of
  // keeping a copy.
  prefs->SetInt("OpenAdsOnAwake", 2);
  EXPECT_FALSE(bridge->GetAdSettings().OpenAdsOnAwake);
  prefs->SetInt("CanShowAOA", 0);
  EXPECT_FALSE(bridge->GetAdSettings().CanShowAOA);
  prefs->SetInt("taichi_threshold", 3);  // stored under another type: the default answers
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TaichiThreshold, 0.02f);
}

// ---- The interval gate and the first-show allowance ----------------------------------------------------

TEST_F(BridgeControllerTest, FirstInterstitialMayComeEarlyThenTheIntervalRunsFromTheLastClose) {
  mediated.interReady = true;
  Frames(1);
  // One second is far inside the default interval of 20 s, so the ad below can come only through
  // the OpenAdsOnAwake allowance.
  RunUntil(1.0);
  int closed = 0;
  bridge->ShowInterstitial("", [&] { ++closed; });
  EXPECT_EQ(mediated.interShown, 1);
  EXPECT_EQ(closed, 0);  // still on screen
  // CloseAd first sets lastTimeShowAd to the current time, then runs the bridge's close handler.
  // The interval therefore starts here and not when the ad appeared.
  mediated.CloseAd();
  EXPECT_EQ(closed, 1);

  RunUntil(Now() + 10.0);
  bridge->ShowInterstitial("", [&] { ++closed; });
  EXPECT_EQ(mediated.interShown, 1);
  EXPECT_EQ(closed, 2);  // no ad: at once

  // 10.0 + 10.1 = 20.1 s since the close, just past the 20 s of TimeShowAds. The refused request
  // in between did not restart the interval.
  RunUntil(Now() + 10.1);
  bridge->ShowInterstitial("", [&] { ++closed; });
  EXPECT_EQ(mediated.interShown, 2);
}

TEST_F(BridgeControllerTest, WithoutTheAllowanceNoInterstitialInTheFirstInterval) {
  ChangeAds([](AdSettings& ads) { ads.OpenAdsOnAwake = false; });
  mediated.interReady = true;
  Frames(1);
  int closed = 0;
  // With the allowance off and no ad closed yet, the interval counts from the start of the app:
  // 19.9 s is still refused and 20.05 s below is let through. Each refusal runs its callback at
  // once, which makes four.
  for (double t : {0.5, 5.0, 12.0, 19.9}) {
    RunUntil(t);
    bridge->ShowInterstitial("", [&] { ++closed; });
  }
  EXPECT_EQ(mediated.interShown, 0);
  EXPECT_EQ(closed, 4);
  RunUntil(20.05);
  bridge->ShowInterstitial("", [&] { ++closed; });
  EXPECT_EQ(mediated.interShown, 1);
}

TEST_F(BridgeControllerTest, TheDirectControllerShowsWhenTheMediatedOneHasNoAd) {
  Frames(1);
  bridge->ShowInterstitial("", [] {});
  EXPECT_EQ(mediated.interShown, 0);
  // direct.interReady is false here as well, so the bridge hands the request on without needing a
  // ready ad from the direct controller.
  EXPECT_EQ(direct.interShown, 1);
}

// ---- onClosed exactly once, onRewarded only after a finished video -----------------------------------------

struct CloseCase {
  const char* name;
  bool linked;          // a fake network is linked (else the "no ads" network answers)
  bool gateOpen;        // the interval gate lets the ad through
  int networkCalls;     // how often the network calls its close handler
};

class OnClosedOnce : public BridgeControllerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OnClosedOnce, RunsExactlyOnce) {
  const CloseCase c = GetParam();
  // Both links have to go: with only AdsManager cleared, the direct controller would still be
  // there to take the request.
  if (!c.linked) bridge->AdsManager = bridge->admobController = nullptr;
  mediated.interReady = true;
  // The request comes after a single frame, well within the first 20 s, so switching the allowance
  // off is enough to close the gate.
  if (!c.gateOpen) ChangeAds([](AdSettings& ads) { ads.OpenAdsOnAwake = false; });
  Frames(1);
  int closed = 0;
  bridge->ShowInterstitial("", [&] { ++closed; });
  // CloseAd leaves pendingClose in place, so repeated calls run the same handler again. The guard
  // against a second run has to sit in the callback the bridge passes to the network.
  for (int i = 0; i < c.networkCalls; ++i) mediated.CloseAd();
  // pendingClose is empty when nothing was shown, as in the first two cases. For AdReportsTwice
  // this is the third run of the handler, and closed must still be 1.
  if (mediated.pendingClose) mediated.pendingClose();  // a late, stray second report
  EXPECT_EQ(closed, 1);
}

// The last argument turns the name field into the test's suffix, as in
// RunsExactlyOnce/GateRefuses. GoogleTest needs these suffixes to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OnClosedOnce,
                         ::testing::Values(CloseCase{"NoAdsNetwork", false, true, 0},
                                           CloseCase{"GateRefuses", true, false, 0},
                                           CloseCase{"AdClosesOnce", true, true, 1},
                                           CloseCase{"AdReportsTwice", true, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BridgeControllerTest, NoCallbackWithoutACallerIsFine) {
  Frames(1);
  mediated.interReady = true;
  bridge->ShowInterstitial("", nullptr);
  // A bridge that ran the caller's null callback unchecked would fail here; reaching the end is
  // the whole check.
  mediated.CloseAd();
  SUCCEED();
}

TEST_F(BridgeControllerTest, RewardedPaysOnlyAfterAFinishedVideo) {
  Frames(1);
  int rewarded = 0, failed = 0;
  bridge->ShowRewarded("", [&] { ++rewarded; }, [&] { ++failed; });  // nothing ready
  EXPECT_EQ(mediated.rewardShown, 0);

  mediated.rewardReady = true;
  bridge->ShowRewarded("", [&] { ++rewarded; }, [&] { ++failed; });
  // The network reports the failure to the bridge, which does not pass it on: failed is compared
  // with 0 further down, after this skip and the earlier request with nothing ready.
  mediated.pendingFail();  // skipped
  EXPECT_EQ(rewarded, 0);

  bridge->ShowRewarded("", [&] { ++rewarded; }, [&] { ++failed; });
  mediated.pendingSuccess();
  mediated.pendingSuccess();  // a network reporting twice pays once
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(failed, 0);  // the failure callback is never run

  bridge->AdsManager = nullptr;  // "no ads": never a reward
  bridge->ShowRewarded("", [&] { ++rewarded; });
  EXPECT_EQ(rewarded, 1);
  // mediated still claims a ready video, so the answer false comes from the missing link alone.
  EXPECT_FALSE(bridge->IsRewardReady());
}

TEST_F(BridgeControllerTest, BannerCallsAndFixedAnswers) {
  engine::LogCapture log;
  bridge->ShowBanner();
  EXPECT_TRUE(bridge->canShowBanner);
  EXPECT_EQ(mediated.bannerShows, 1);
  bridge->HideBanner();
  EXPECT_FALSE(bridge->canShowBanner);
  EXPECT_EQ(mediated.bannerHides, 1);
  EXPECT_TRUE(log.Contains("=====Banner Hide success!====="));
  EXPECT_EQ(bridge->GetBannerHeightInPixels(), 150);
  EXPECT_TRUE(bridge->InterAdsCanShow());
  EXPECT_FALSE(bridge->CheckShowInterReward());
  int rewarded = 0;
  // Unlike ShowRewarded, this pays within the call itself, with no report from a network.
  bridge->ShowIntersitialRewardedAd([&] { ++rewarded; });
  EXPECT_EQ(rewarded, 1);
  bridge->LoadNative(3);
  EXPECT_TRUE(log.Contains("NATIVE -----x- load3"));
}

// ---- Idle interstitial ------------------------------------------------------------------------------------

TEST_F(BridgeControllerTest, IdleInterstitialAfterTheIdleTimeOnceTheMenuWasReached) {
  ChangeAds([](AdSettings& ads) {
    ads.CanShowAdsIngame = true;
    ads.TimeShowAdsIngame = 40.f;
  });
  direct.interReady = true;
  Frames(1);
  RunUntil(50.0);
  // 50 s is past the idle limit of 40 s, so only the unreached menu holds the ad back. That time
  // is not credited later either, or the ad would come as soon as the flag below is set.
  EXPECT_EQ(direct.interShown, 0);  // menu not reached: no idle ad
  bridge->isLoadGameSuccess = true;
  Frames(1);
  RunUntil(Now() + 30.0);
  engine->GetInput().Push({engine::InputEvent::Type::MouseDown, 0, {10.f, 10.f}});
  Frames(1);
  engine->GetInput().Push({engine::InputEvent::Type::MouseUp, 0, {10.f, 10.f}});
  Frames(1);
  // Without the touch, 30 + 39 = 69 s of idling would have passed the limit. Counted from the
  // touch it is 39 s, and the next step brings it to about 40.1 s.
  RunUntil(Now() + 39.0);
  EXPECT_EQ(direct.interShown, 0);  // the touch restarted the count
  RunUntil(Now() + 1.1);
  // Stops the test on failure, because back() on an empty vector is undefined behaviour.
  ASSERT_EQ(direct.interShown, 1);
  EXPECT_EQ(direct.placements.back(), "ingame_ads");
}

TEST_F(BridgeControllerTest, NoIdleInterstitialDuringAJumpInFlightAndTheIdleTimeCountsFromItsEnd) {
  ChangeAds([](AdSettings& ads) {
    ads.CanShowAdsIngame = true;
    ads.TimeShowAdsIngame = 40.f;
  });
  direct.interReady = true;
  bool inFlight = false;
  // The bridge asks this function while frames run, and the capture by reference lets the test
  // start and end the flight by changing the local flag.
  bridge->holdAds = [&] { return inFlight; };
  bridge->isLoadGameSuccess = true;
  Frames(1);
  RunUntil(Now() + 30.0);
  inFlight = true;  // a long flight that passes the idle time
  // 30 + 20 = 50 s since the menu, so the limit of 40 s is crossed in mid-flight. The ad is not
  // saved up for the landing: the count begins again there.
  RunUntil(Now() + 20.0);
  EXPECT_EQ(direct.interShown, 0);
  inFlight = false;
  RunUntil(Now() + 39.0);
  EXPECT_EQ(direct.interShown, 0);  // counted from the landing
  RunUntil(Now() + 1.1);
  EXPECT_EQ(direct.interShown, 1);
}

TEST_F(BridgeControllerTest, IdleTimerStandsStillWhileTheGameIsFrozen) {
  ChangeAds([](AdSettings& ads) { ads.CanShowAdsIngame = true; });
  bridge->isLoadGameSuccess = true;
  Frames(1);
  engine->GetTime().SetTimeScale(0.f);
  // Real time goes on at time scale 0, so RunUntil still gets to 100 s, while the idle timer
  // follows the scaled time and gains nothing.
  RunUntil(100.0);
  EXPECT_EQ(direct.interShown, 0);
  engine->GetTime().SetTimeScale(1.f);
  RunUntil(Now() + 40.1);
  EXPECT_EQ(direct.interShown, 1);
}

// ---- Analytics --------------------------------------------------------------------------------------------

TEST_F(BridgeControllerTest, LevelEventsAreSentOncePerLevelAcrossRestarts) {
  bridge->LogLevelStartWithParameter(7);
  bridge->LogLevelCompleteWithParameter(7);
  bridge->LogLevelStartWithParameterGame2(7);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"start_level", "level_start_007", "win_level",
                                                    "level_complete_007", "start_map", "map_start_0007"}));
  // The stored data survives but the recorder starts empty, so the second list holds only events
  // of the new run. The general events repeat, the numbered start turns into a retry, and
  // level_complete_007 is not sent again.
  RestartApp();
  bridge->LogLevelStartWithParameter(7);
  bridge->LogLevelCompleteWithParameter(7);
  bridge->LogLevelStartWithParameterGame2(7);
  bridge->LogLevelFailWithParameter(7);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"start_level", "level_retry_007", "win_level", "start_map",
                                                    "map_retry_0007", "lose_level"}));
  ASSERT_EQ(sink.events[0].parameters.size(), 1u);
  EXPECT_EQ(sink.events[0].parameters[0].first, "level");
  // std::get throws if the parameter holds another type, so this checks that the level is sent as
  // a 32-bit integer and not as text.
  EXPECT_EQ(std::get<std::int32_t>(sink.events[0].parameters[0].second), 7);
}

TEST_F(BridgeControllerTest, LevelNumbersArePadded) {
  const std::pair<int, const char*> levels[] = {{7, "007"}, {12, "012"}, {123, "123"}, {1234, "1234"}};
  // Three digits are a minimum: 7 becomes 007, while 1234 stays whole. Maps below use four in the
  // same way.
  for (auto [level, text] : levels) EXPECT_EQ(Bridge::PadLevel(level), text);
  const std::pair<int, const char*> maps[] = {{7, "0007"}, {12, "0012"}, {123, "0123"}, {12345, "12345"}};
  for (auto [level, text] : maps) EXPECT_EQ(Bridge::PadMap(level), text);
}

TEST_F(BridgeControllerTest, AdsEventsUseTheirNames) {
  const std::pair<AdsEvent, const char*> table[] = {
      {RewardLoad, "ads_reward_load"},         {RewardClick, "ads_reward_click"},
      {RewardShow, "ads_reward_show"},         {RewardFail, "ads_reward_fail"},
      {RewardComplete, "ads_reward_complete"}, {InterFail, "ad_inter_fail"},
      {InterImpression, "ad_inter_impression"}, {InterLoad, "ad_inter_load"},
      {InterShow, "ad_inter_show"},            {InterClick, "ad_inter_click"},
      {InterAdmobFail, "ad_admob_inter_fail"}, {InterAdmobLoad, "ad_admob_inter_load"},
      {InterAdmobShow, "ad_admob_inter_show"}, {InterAdmobClick, "ad_admob_inter_click"},
      {AoaLoad, "ad_aoa_load"},                {AoaFail, "ad_aoa_fail"},
      {AoaShow, "ad_aoa_show"}};
  for (auto [type, name] : table) {
    bridge->LogAdsEvent(type, std::nullopt, "");
    EXPECT_EQ(sink.events.back().name, name);
    EXPECT_TRUE(sink.events.back().parameters.empty());
  }
  bridge->LogAdsEvent(InterFail, std::string("menu"), "error_code_3");
  ASSERT_EQ(sink.events.back().parameters.size(), 2u);
  EXPECT_EQ(std::get<std::string>(sink.events.back().parameters[0].second), "menu");
  EXPECT_EQ(std::get<std::string>(sink.events.back().parameters[1].second), "error_code_3");
  // An empty placement counts as no placement, just like nullopt, so no empty parameter is sent.
  bridge->LogAdsEvent(InterFail, std::string(""), "");
  EXPECT_TRUE(sink.events.back().parameters.empty());

  engine::LogCapture log;
  // The recorder already holds the events sent above, so an unknown type is shown to send nothing
  // by comparing the size before and after.
  const size_t before = sink.events.size();
  bridge->LogAdsEvent(static_cast<AdsEvent>(40), std::nullopt, "");
  EXPECT_EQ(sink.events.size(), before);
  EXPECT_TRUE(log.Contains("gg No such event type 40"));
}

TEST_F(BridgeControllerTest, CurrencyEventsCarryTheirParametersInOrder) {
  bridge->LogEarnCurrency("coin", 50, "dailybonus");
  // This reference points into the recorder's vector and may dangle once another event is added,
  // so the spend event below is fetched with a new back().
  const auto& e = sink.events.back();
  EXPECT_EQ(e.name, "earn_virtual_currency");
  ASSERT_EQ(e.parameters.size(), 3u);
  EXPECT_EQ(e.parameters[0].first, "virtual_currency_name");
  EXPECT_EQ(std::get<std::int32_t>(e.parameters[1].second), 50);
  EXPECT_EQ(std::get<std::string>(e.parameters[2].second), "dailybonus");
  bridge->LogSpendCurrency("coin", 10, "map_3");
  EXPECT_EQ(sink.events.back().parameters[2].first, "item_name");
}

TEST_F(BridgeControllerTest, FirstOpenWaitsForTheServicesThenForTheTimeServiceAndTheFirstTouch) {
  Frames(1);
  EXPECT_TRUE(sink.properties.empty() || bridge->servicesReady);
  Frames(3);  // the remote configuration reports the services ready on its first frame
  ASSERT_TRUE(bridge->servicesReady);
  EXPECT_EQ(sink.properties, (std::vector<std::pair<std::string, std::string>>{{"level_reach", "1"},
                                                                             {"app_version", "1.0"}}));
  EXPECT_EQ(prefs->GetInt("IsFirstOpen"), 1);
  EXPECT_TRUE(bridge->isDeviceTest());
  engine->GetInput().Push({engine::InputEvent::Type::TouchDown, 1, {100.f, 100.f}});
  Frames(2);
  EXPECT_TRUE(bridge->isDeviceTest());  // the time service has not finished its start
  // The finger pressed earlier was not released, and that touch still counts once the time service
  // is done; no new one is needed.
  timeDone = true;
  Frames(2);
  EXPECT_FALSE(bridge->isDeviceTest());  // one finger: diagnostics off

  // timeDone stays true and IsFirstOpen stays stored, so the new run differs from the first in its
  // stored data and not in its services.
  RestartApp();
  Frames(4);
  EXPECT_TRUE(sink.properties.empty());  // only the first run sends them
}

TEST_F(BridgeControllerTest, ThreeFingersInTheUpperHalfKeepDiagnosticsOn) {
  timeDone = true;
  // Starts as false so that the later true can only have come from the event.
  bool lastMode = false;
  bridge->onTestModeChanged.Add([&](bool on) { lastMode = on; });
  Frames(4);
  // All three presses are queued before the next frame runs, so the bridge finds the fingers down
  // together.
  for (int finger = 1; finger <= 3; ++finger)
    engine->GetInput().Push({engine::InputEvent::Type::TouchDown, finger, {100.f * finger, 50.f}});
  Frames(2);
  EXPECT_TRUE(bridge->isDeviceTest());
  EXPECT_TRUE(lastMode);
  bridge->ChangeTestMode();
  EXPECT_FALSE(bridge->isDeviceTest());
  EXPECT_FALSE(lastMode);
}

TEST_F(BridgeControllerTest, TheTimeServiceReachesTheBridgeThroughItsInterface) {
  auto* forTime = engine->GetService<Mossgate::TimeServiceBridge>();
  ASSERT_EQ(forTime, bridge);
  EXPECT_FALSE(forTime->IsServicesReady());
  EXPECT_TRUE(forTime->IsDeviceTest());
  // Sent before any frame has run, so this property does not wait for the services to be ready.
  forTime->SetPropertyRetendDay("3");
  EXPECT_EQ(sink.properties.back(), (std::pair<std::string, std::string>{"retent_type", "3"}));
  Frames(3);
  EXPECT_TRUE(forTime->IsServicesReady());
  bool online = false;
  // The answer changes between two calls without a frame in between, so HasInternet has to ask
  // this function anew and may not cache it.
  bridge->internetReachable = [&] { return online; };
  EXPECT_FALSE(bridge->HasInternet());
  online = true;
  EXPECT_TRUE(bridge->HasInternet());
}

TEST_F(BridgeControllerTest, ASecondBridgeDestroysItself) {
  auto& other = engine->GetScene().CreateObject("Other").AddComponent<BridgeController>();
  Frames(1);
  // The check goes through the static instance, since other must not be used once its component
  // may have been destroyed.
  EXPECT_EQ(BridgeController::instance, bridge);
  (void)other;
}

}  // namespace
