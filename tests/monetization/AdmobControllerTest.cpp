// The direct network's controller over a scripted network: the count of starts, the app-open gates and
// expiry, the retries and their pauses, the interstitial tiers, and the revenue batches.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using Mode = ScriptedAdSdk::Mode;

// Adds nothing to AdsFixture; it only gives these tests their own suite name, and AdmobRevenueTest
// derives from it to add parameters.
class AdmobControllerTest : public AdsFixture {};

TEST_F(AdmobControllerTest, EachStartIsCountedOnceInAmountOpen) {
  // The count reaches both the stored key and the member during the first frames; the second frame
  // shows that it is not raised again on every frame. After RestartAds the stored 1 is read back
  // and becomes 2.
  Frames(2);
  EXPECT_EQ(prefs->GetInt("Amount_Open", 0), 1);
  EXPECT_EQ(admob->amountOpen, 1);
  RestartAds();
  Frames(2);
  EXPECT_EQ(prefs->GetInt("Amount_Open", 0), 2);
  EXPECT_EQ(admob->amountOpen, 2);
}

TEST_F(AdmobControllerTest, TheAppOpenRequestReadsPendingUntilAnsweredThenFilledOrNoFill) {
  // The mode has to be set before StartAds, because the first request goes out during start-up and
  // would otherwise be filled.
  directSdk.modes[AdFormat::AppOpen] = Mode::Hold;
  StartAds();
  EXPECT_EQ(admob->GetAppOpenRequestState(), AdRequestState::Pending);
  directSdk.Release(Mode::NoFill);
  Frames(1);  // answered on the next frame
  EXPECT_EQ(admob->GetAppOpenRequestState(), AdRequestState::NoFill);
  EXPECT_TRUE(admob->isDoneRequest());
  EXPECT_EQ(Count("ad_aoa_fail"), 1);

  // RestartAds puts a new ScriptedAdSdk in place, so the Hold mode is gone and the next request is
  // filled by default.
  RestartAds();
  StartAds();
  EXPECT_EQ(admob->GetAppOpenRequestState(), AdRequestState::Filled);
  EXPECT_TRUE(admob->IsAppOpenAdAvailable());
  EXPECT_EQ(Count("ad_aoa_load"), 1);
}

TEST_F(AdmobControllerTest, ANetworkThatAnswersTwiceIsHeardOnce) {
  // Each request gets its failure twice. If the second answer were taken as a new failure, the
  // event counts and the retry counters below would read 2, and the retry counters set the length
  // of the next pause.
  directSdk.answerTwice = true;
  directSdk.modes[AdFormat::AppOpen] = Mode::Fail;
  directSdk.modes[AdFormat::Interstitial] = Mode::Fail;
  StartAds();
  EXPECT_EQ(Count("ad_aoa_fail"), 1);
  EXPECT_EQ(admob->currentRetryAppOpenAds, 1);
  EXPECT_EQ(Count("ad_admob_inter_fail"), 1);
  EXPECT_EQ(admob->retryAttemptInter, 1);
}

TEST_F(AdmobControllerTest, AnAppOpenAdIsShownWithItsPlacementAndClosesIntoTheBanner) {
  StartAds();
  bool closed = false;
  // The callback is tied to the close, not to the opening: it is still false after Open() and true
  // only after Close().
  admob->ShowAppOpenAd("opengame_aoa", [&] { closed = true; });
  ASSERT_EQ(directSdk.shows.size(), 1u);
  EXPECT_EQ(directSdk.shows[0].placement, "opengame_aoa");
  directSdk.Open();
  EXPECT_TRUE(bridge->resumeFromAds);
  const RecordedEvent* shown = Find("ad_aoa_show");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(std::get<std::string>(shown->parameters.at(0).second), "opengame_aoa");
  EXPECT_FALSE(closed);
  directSdk.Close();
  directSdk.Close();  // a faulty network
  EXPECT_TRUE(closed);
  EXPECT_FALSE(bridge->resumeFromAds);
  EXPECT_TRUE(bridge->canShowBanner);
  // One request from the start and one from the close. The repeated Close() must not add a third.
  EXPECT_EQ(directSdk.RequestsOf(AdFormat::AppOpen), 2);  // the next one is asked for at once
}

TEST_F(AdmobControllerTest, TheAppOpenGatesStopTheShow) {
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  // The lambdas capture this and not the bridge pointer, so each one reaches the bridge as it
  // stands after RestartAds has linked the controllers again.
  const Case cases[] = {
      {"offline", [this] { online = false; }},
      {"services not ready", [this] { bridge->servicesReady = false; }},
      {"app-open ads off", [this] { ChangeAds([](AdSettings& a) { a.CanShowAOA = false; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartAds();
    StartAds();
    // Closed after start-up, so it is the check made at show time that is tested and not the one
    // at the start.
    c.close();
    int closes = 0;
    admob->ShowAppOpenAd("opengame_aoa", [&] { ++closes; });
    EXPECT_TRUE(directSdk.shows.empty());
    EXPECT_EQ(closes, 1);  // the caller goes on at once
  }
}

TEST_F(AdmobControllerTest, AnAppOpenAdLoadedFourHoursAgoIsNotShownAndANewOneIsRequested) {
  StartAds();
  ASSERT_TRUE(admob->IsAppOpenAdAvailable());
  // Only the device clock moves here, no frames run. At 3:59:59 the ad is still good and at
  // exactly 4:00:00 it is not, so the limit itself already counts as expired.
  clock.now += std::chrono::hours(4) - std::chrono::seconds(1);
  EXPECT_TRUE(admob->IsAppOpenAdAvailable());
  clock.now += std::chrono::seconds(1);
  EXPECT_FALSE(admob->IsAppOpenAdAvailable());
  // Hold keeps the replacement request unanswered, so the count of 2 is the start's request plus
  // the one the refused show made.
  directSdk.modes[AdFormat::AppOpen] = Mode::Hold;
  admob->ShowAppOpenAd("backtogame_aoa");
  EXPECT_TRUE(directSdk.shows.empty());
  EXPECT_EQ(directSdk.RequestsOf(AdFormat::AppOpen), 2);
}

TEST_F(AdmobControllerTest, ReturningToTheAppAfterAFullScreenAdShowsNoAppOpenAd) {
  StartAds();
  ASSERT_TRUE(admob->IsInterAdsReady());
  bool closed = false;
  admob->ShowInterAds("", [&] { closed = true; });
  // ShowInterAds sets resumeFromAds before the network reports the ad as opened; that flag is what
  // keeps the return to the app from showing a second ad.
  ASSERT_TRUE(bridge->resumeFromAds);
  admob->OnAppStateChanged(false);
  admob->OnAppStateChanged(true);  // back from the ad's page, the interstitial still on screen
  Frames(1);
  ASSERT_EQ(directSdk.shows.size(), 1u);  // only the interstitial
  directSdk.Close();
  EXPECT_TRUE(closed);
  Frames(2);  // resumeFromAds clears on the next frame
  EXPECT_FALSE(bridge->resumeFromAds);
  // The same call that showed nothing above now shows the ad, because resumeFromAds has been
  // cleared in between.
  admob->OnAppStateChanged(true);
  Frames(1);
  ASSERT_EQ(directSdk.shows.size(), 2u);
  EXPECT_EQ(directSdk.shows[1].format, AdFormat::AppOpen);
  EXPECT_EQ(directSdk.shows[1].placement, "backtogame_aoa");
}

TEST_F(AdmobControllerTest, ReturningToTheAppDuringAJumpInFlightShowsNoAppOpenAd) {
  StartAds();
  bool inFlight = true;
  // holdAds is asked at each return and reads the local through a reference, so changing inFlight
  // is enough to lift the hold.
  bridge->holdAds = [&] { return inFlight; };
  admob->OnAppStateChanged(true);
  Frames(1);
  EXPECT_TRUE(directSdk.shows.empty());
  inFlight = false;
  admob->OnAppStateChanged(true);
  Frames(1);
  ASSERT_EQ(directSdk.shows.size(), 1u);
  EXPECT_EQ(directSdk.shows[0].placement, "backtogame_aoa");
}

TEST_F(AdmobControllerTest, FailedAppOpenLoadsRetryAfterTwoFourEightUpToSixtyFourSeconds) {
  directSdk.modes[AdFormat::AppOpen] = Mode::Fail;
  StartAds();
  // The seven pauses add up to 2+4+8+16+32+64+64 = 190 s, well within the 490 s run here, so the
  // first load and all seven retries have gone out.
  for (int i = 0; i < 7; ++i) Advance(70.0);
  const auto loads = directSdk.RequestsFor(AdFormat::AppOpen);
  ASSERT_GE(loads.size(), 8u);
  // The pause doubles with each failure and stops growing at 64: the seventh would be 128 s but
  // stays at 64. The tolerance of 0.05 s allows for requests that go out on a frame and not at the
  // exact moment.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(loads[i + 1].at - loads[i].at, expected[i], 0.05) << "retry " << i + 1;
}

TEST_F(AdmobControllerTest, NoRetryWhileNoNetworkIsReachable) {
  online = false;
  directSdk.modes[AdFormat::AppOpen] = Mode::Fail;
  StartAds();
  // The first retry would be due after 2 s, yet after 10 s offline there is still only the start's
  // request. Once online, it follows within 2.1 s, so the time offline has not lengthened the
  // pause.
  Advance(10.0);
  EXPECT_EQ(directSdk.RequestsOf(AdFormat::AppOpen), 1);
  online = true;
  Advance(2.1);
  EXPECT_EQ(directSdk.RequestsOf(AdFormat::AppOpen), 2);
}

TEST_F(AdmobControllerTest, AnAppOpenAdThatFailsToShowIsRequestedAgainInFiveSeconds) {
  StartAds();
  admob->ShowAppOpenAd("opengame_aoa");
  directSdk.FailShow("7");
  EXPECT_FALSE(admob->isShowingAppOpenAd);
  EXPECT_FALSE(bridge->resumeFromAds);
  ASSERT_TRUE(admob->ScheduledAppOpenRequest());
  // The schedule holds an absolute game time, hence the subtraction. A failed show waits a fixed 5
  // s, unlike a failed load, whose first pause is 2 s.
  EXPECT_NEAR(*admob->ScheduledAppOpenRequest() - GameTime(), 5.0, 1e-6);
  const RecordedEvent* fail = Find("ad_aoa_fail");
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(std::get<std::string>(fail->parameters.at(1).second), "error_code_7");
}

TEST_F(AdmobControllerTest, ThreeTiersThatAllFailAreTriedInOrderTwoAndFourSecondsApartThenRest) {
  directSdk.modes[AdFormat::Interstitial] = Mode::Fail;
  ChangeAds([](AdSettings& a) { a.InterTier = "high,mid,low"; });
  // The comma-separated setting is split into interTierShow here, before StartAds, so that the
  // first load already uses the top tier.
  admob->LoadDataInter();
  ASSERT_EQ(admob->interTierShow, (std::vector<std::string>{"high", "mid", "low"}));
  StartAds();
  // The loads fall at about 0, 2 and 6 s. The rest of the 30 s would leave room for a fourth load
  // after a further 8 s pause, so a count of three shows that the cycle has stopped.
  Advance(30.0);
  const auto loads = directSdk.RequestsFor(AdFormat::Interstitial);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].unit, "high");
  EXPECT_EQ(loads[1].unit, "mid");
  EXPECT_EQ(loads[2].unit, "low");
  EXPECT_NEAR(loads[1].at - loads[0].at, 2.0, 0.05);
  EXPECT_NEAR(loads[2].at - loads[1].at, 4.0, 0.05);
  EXPECT_EQ(admob->tierIndex, 0);
  EXPECT_FALSE(admob->ScheduledInterstitialLoad());
  EXPECT_EQ(Count("ad_admob_inter_fail"), 3);

  // The next show attempt starts the cycle again at the top tier; a fill there resets the count.
  directSdk.modes[AdFormat::Interstitial] = Mode::Fill;
  int closes = 0;
  // Nothing is loaded, so the callback runs at once, and the same call starts the new load whose
  // fill is checked below.
  admob->ShowInterAds("", [&] { ++closes; });
  EXPECT_EQ(closes, 1);
  Frames(1);
  // RequestsFor returns the whole history, so the new request is the fourth entry.
  const auto again = directSdk.RequestsFor(AdFormat::Interstitial);
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[3].unit, "high");
  EXPECT_EQ(admob->retryAttemptInter, 0);
  EXPECT_TRUE(admob->IsInterAdsReady());
}

TEST_F(AdmobControllerTest, ShowInterAdsWithNothingLoadedClosesAtOnceExactlyOnce) {
  directSdk.modes[AdFormat::Interstitial] = Mode::NoFill;
  StartAds();
  int closes = 0;
  admob->ShowInterAds("", [&] { ++closes; });
  EXPECT_EQ(closes, 1);
  // The show attempt may itself lead to another load that finds no ad; the extra frames would
  // reveal a second, late callback.
  Frames(3);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(directSdk.shows.empty());
}

TEST_F(AdmobControllerTest, AShownInterstitialClosesOnceAndTheIntervalRunsFromItsClose) {
  StartAds();
  int closes = 0;
  admob->ShowInterAds("", [&] { ++closes; });
  ASSERT_EQ(directSdk.shows.size(), 1u);
  directSdk.Open();
  Advance(3.0);
  directSdk.Close();
  directSdk.FailShow("1");  // after the close: ignored
  EXPECT_EQ(closes, 1);
  // The ad was open for 3 s, so a time taken at its opening would miss Now() by 3 and fail.
  EXPECT_NEAR(bridge->lastTimeShowAd, Now(), 1e-3);
  EXPECT_EQ(Count("ad_admob_inter_show"), 1);
  EXPECT_EQ(Count("ad_admob_inter_fail"), 0);
}

// One payment: what the cache holds before it, what is paid, whether the batch goes out, and what
// the cache holds after. The event name carries the threshold with an underscore for the decimal
// point, as 0.02 gives ads_revenue_0_02.
struct RevenueCase {
  float threshold;
  float cached;
  double paid;
  bool sent;
  const char* eventName;
  float cacheAfter;
};

class AdmobRevenueTest : public AdmobControllerTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(AdmobRevenueTest, RevenueIsSentInBatchesOfTheThreshold) {
  const RevenueCase c = GetParam();
  ChangeAds([&](AdSettings& a) { a.TaichiThreshold = c.threshold; });
  prefs->SetFloat("TaichiTroasCache", c.cached);
  StartAds();
  admob->ShowInterAds("", {});
  directSdk.Paid(c.paid);
  // The two impression events go out for every case, whether or not the batch reaches its
  // threshold.
  EXPECT_EQ(Count("ad_impression"), 1);
  EXPECT_EQ(Count("ad_admob_impression_abi"), 1);
  const RecordedEvent* impression = Find("ad_impression");
  ASSERT_NE(impression, nullptr);
  ASSERT_EQ(impression->parameters.size(), 6u);
  EXPECT_EQ(impression->parameters[4].first, "value");
  EXPECT_EQ(Count("Total_Ads_Revenue"), c.sent ? 1 : 0);
  EXPECT_EQ(Count(c.eventName), c.sent ? 1 : 0);
  // The default of -1 makes a missing key fail even where 0 is expected.
  EXPECT_NEAR(prefs->GetFloat("TaichiTroasCache", -1.f), c.cacheAfter, 1e-6);
}

// 0.015 + 0.01 = 0.025 passes 0.02 and is sent; 0.5 + 0.5 equals the threshold of 1 and is sent
// too; 0.5 + 0.25 stays as 0.75. A sent batch takes the whole sum: 1.0 against 0.02 leaves 0, not
// a remainder.
INSTANTIATE_TEST_SUITE_P(Batches, AdmobRevenueTest,
                         ::testing::Values(RevenueCase{0.02f, 0.f, 1.0, true, "ads_revenue_0_02", 0.f},
                                           RevenueCase{0.02f, 0.f, 0.015, false, "ads_revenue_0_02", 0.015f},
                                           RevenueCase{0.02f, 0.015f, 0.01, true, "ads_revenue_0_02", 0.f},
                                           RevenueCase{1.f, 0.5f, 0.25, false, "ads_revenue_1", 0.75f},
                                           RevenueCase{1.f, 0.5f, 0.5, true, "ads_revenue_1", 0.f}));

}  // namespace
