// The mediated manager over a scripted network: its start-up, the retries of the interstitial and the banner,
// the banner only where it is wanted, and a rewarded video that pays only after its end, once.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using Mode = ScriptedAdSdk::Mode;

// Drives the ads through two scripted networks, the mediated one and the direct one, which record
// the load requests and shows they receive. A test picks how loads of a format are answered,
// starts the ads, moves game time on, and plays the viewer by hand with calls such as Open, Reward
// and Close. It then checks the callbacks, the recorded analytics events and the bridge's flags. A
// mode meant for the first load has to be set before StartAds, since the start-up already requests
// a banner and an interstitial.
class LevelPlayManagerTest : public AdsFixture {};

TEST_F(LevelPlayManagerTest, TheStartUpLoadsTheFirstAdsAndStartsTheDirectNetworkOnce) {
  StartAds();
  EXPECT_EQ(mediatedSdk.RequestsOf(AdFormat::Banner), 1);
  EXPECT_EQ(mediatedSdk.RequestsOf(AdFormat::Interstitial), 1);
  EXPECT_TRUE(admob->initialized);
  EXPECT_EQ(directSdk.RequestsOf(AdFormat::AppOpen), 1);
  // A second initialization must send no new requests; the two frames give a wrongly scheduled
  // load time to appear.
  levelPlay->InitializeAds();
  Frames(2);
  EXPECT_EQ(mediatedSdk.RequestsOf(AdFormat::Banner), 1);
  EXPECT_EQ(directSdk.RequestsOf(AdFormat::AppOpen), 1);
}

TEST_F(LevelPlayManagerTest, InterstitialFailuresRetryAfterTwoFourEightAndASuccessStartsOverAtTwo) {
  mediatedSdk.modes[AdFormat::Interstitial] = Mode::Fail;
  StartAds();
  // Loads fall at about 0, 2, 6 and 14 s. The extra half second takes in the fourth, while the
  // fifth is not due until 30 s.
  Advance(2.0 + 4.0 + 8.0 + 0.5);
  auto loads = mediatedSdk.RequestsFor(AdFormat::Interstitial);
  ASSERT_EQ(loads.size(), 4u);
  EXPECT_NEAR(loads[1].at - loads[0].at, 2.0, 0.05);
  EXPECT_NEAR(loads[2].at - loads[1].at, 4.0, 0.05);
  EXPECT_NEAR(loads[3].at - loads[2].at, 8.0, 0.05);
  EXPECT_EQ(Count("ad_inter_fail"), 4);
  mediatedSdk.modes[AdFormat::Interstitial] = Mode::Fill;
  // From 14.5 s to 31 s, past the fifth load at 30 s, which now fills and resets the retry count.
  Advance(16.5);
  EXPECT_EQ(levelPlay->currentRetryInterstitial, 0);
  EXPECT_EQ(Count("ad_inter_load"), 1);
  // Shown and closed: the next load (next frame) fails and waits 2 s again.
  mediatedSdk.modes[AdFormat::Interstitial] = Mode::Fail;
  levelPlay->ShowInterstitial("", {});
  mediatedSdk.Close();
  Frames(1);
  // The scheduled time is an optional, so it is asserted before being dereferenced. A wait of 2 s,
  // not 32 s, shows that the earlier failures were forgotten.
  ASSERT_TRUE(levelPlay->ScheduledInterstitialLoad());
  EXPECT_NEAR(*levelPlay->ScheduledInterstitialLoad() - GameTime(), 2.0, 0.05);
}

TEST_F(LevelPlayManagerTest, SevenOrMoreBannerFailuresWaitSixtyFourSeconds) {
  mediatedSdk.modes[AdFormat::Banner] = Mode::Fail;
  StartAds();
  // The ninth load comes after 2+4+8+16+32+64+64+64 = 254 s, well inside these 585 s.
  for (int i = 0; i < 9; ++i) Advance(65.0);
  const auto loads = mediatedSdk.RequestsFor(AdFormat::Banner);
  // The loop below reads up to loads[8], so fewer than nine entries must stop the test here.
  ASSERT_GE(loads.size(), 9u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(loads[i + 1].at - loads[i].at, expected[i], 0.05) << "retry " << i + 1;
}

TEST_F(LevelPlayManagerTest, TheBannerShowsOnlyWhileItIsWanted) {
  // Hold leaves the load unanswered until Release, which lets the test change its mind about the
  // banner while the load is under way.
  mediatedSdk.modes[AdFormat::Banner] = Mode::Hold;
  StartAds();
  bridge->ShowBanner();  // wanted before there is one: nothing to show yet
  EXPECT_FALSE(bridge->IsShowingBanner());
  bridge->HideBanner();  // no longer wanted when it arrives
  mediatedSdk.Release(Mode::Fill);
  EXPECT_FALSE(mediatedSdk.bannerVisible);
  EXPECT_FALSE(bridge->IsShowingBanner());
  bridge->ShowBanner();
  EXPECT_TRUE(mediatedSdk.bannerVisible);
  EXPECT_TRUE(bridge->IsShowingBanner());
  bridge->HideBanner();
  EXPECT_FALSE(mediatedSdk.bannerVisible);
  EXPECT_FALSE(bridge->IsShowingBanner());

  // Wanted while it loads: it appears when it arrives.
  RestartAds();
  // Set before StartAds, because that call sends the load which has to be held.
  mediatedSdk.modes[AdFormat::Banner] = Mode::Hold;
  StartAds();
  bridge->ShowBanner();
  mediatedSdk.Release(Mode::Fill);
  EXPECT_TRUE(mediatedSdk.bannerVisible);
  EXPECT_TRUE(bridge->IsShowingBanner());
}

TEST_F(LevelPlayManagerTest, ARewardedVideoPaysOnlyWhenWatchedToItsEndAndOnlyOnce) {
  struct Case {
    const char* name;
    std::function<void(ScriptedAdSdk&)> viewer;
    int paid;
  };
  // Payment follows the network's reward report, not the close: a reward after the close, or after
  // a failed show, still pays, and a second one adds nothing.
  const Case cases[] = {
      {"watched to the end", [](ScriptedAdSdk& s) { s.WatchToTheEnd(); }, 1},
      {"closed early", [](ScriptedAdSdk& s) { s.Open(); s.Close(); }, 0},
      {"the reward after the close", [](ScriptedAdSdk& s) { s.Open(); s.Close(); s.Reward(); }, 1},
      {"the reward twice", [](ScriptedAdSdk& s) { s.Open(); s.Reward(); s.Reward(); s.Close(); }, 1},
      {"failed to show", [](ScriptedAdSdk& s) { s.FailShow("5"); s.Reward(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks below expect one show and one reward_attempt, so every case needs a fresh start.
    RestartAds();
    StartAds();
    mediatedSdk.Ready(AdFormat::Rewarded);
    int paid = 0, failed = 0;
    bridge->ShowRewarded("", [&] { ++paid; }, [&] { ++failed; });
    ASSERT_EQ(mediatedSdk.shows.size(), 1u);
    EXPECT_FALSE(paid);  // nothing before the video has played
    c.viewer(mediatedSdk);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(failed, 0);  // a failed or skipped video leaves the screen as it was
    EXPECT_EQ(Count("ads_reward_complete"), c.paid);
    EXPECT_EQ(Count("reward_attempt"), 1);
  }
}

// A newer request takes over the pending reward. The handlers of the first show stay callable, but
// they must pay neither the first caller nor the second.
TEST_F(LevelPlayManagerTest, TwoRequestsBeforeAnyRewardPayOnlyTheSecond) {
  StartAds();
  int first = 0, second = 0;
  mediatedSdk.Ready(AdFormat::Rewarded);
  levelPlay->ShowRewarded("", [&] { ++first; }, {});
  mediatedSdk.Ready(AdFormat::Rewarded);
  levelPlay->ShowRewarded("", [&] { ++second; }, {});
  ASSERT_EQ(mediatedSdk.shows.size(), 2u);
  mediatedSdk.shows[0].handlers.rewardEarned();  // the first video's late reward
  EXPECT_EQ(first + second, 0);
  mediatedSdk.Reward();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(LevelPlayManagerTest, NoVideoReadyRunsNoCallbackAndClearsResumeFromAds) {
  mediatedSdk.modes[AdFormat::Rewarded] = Mode::NoFill;
  StartAds();
  // Raised by hand, so that the check below proves the failed request lowers it.
  bridge->resumeFromAds = true;
  int calls = 0;
  // Both callbacks share one counter: with no video to show, even the failure callback stays
  // silent, so a caller can't rely on being told.
  levelPlay->ShowRewarded("", [&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(bridge->resumeFromAds);
  EXPECT_TRUE(mediatedSdk.shows.empty());
  EXPECT_FALSE(bridge->IsRewardReady());
}

TEST_F(LevelPlayManagerTest, TheBridgePrefersTheMediatedInterstitialAndFallsBackToTheDirectOne) {
  mediatedSdk.modes[AdFormat::Interstitial] = Mode::NoFill;
  StartAds();
  int closes = 0;
  bridge->ShowInterstitial("", [&] { ++closes; });
  ASSERT_EQ(directSdk.shows.size(), 1u);  // the direct network's, as the mediated one had none
  EXPECT_TRUE(mediatedSdk.shows.empty());
  // The close callback handed to the bridge has to travel with the fallback and run when the
  // direct network's ad closes.
  directSdk.Close();
  EXPECT_EQ(closes, 1);
}

TEST_F(LevelPlayManagerTest, AShownMediatedInterstitialReportsItsShowAndImpression) {
  StartAds();
  int closes = 0;
  levelPlay->ShowInterstitial("", [&] { ++closes; });
  ASSERT_EQ(mediatedSdk.shows.size(), 1u);
  // The flag is up as soon as the show is requested, before the network reports the ad open.
  EXPECT_TRUE(bridge->resumeFromAds);
  mediatedSdk.Open();
  mediatedSdk.Impression({"house", "house-interstitial", 0.004});
  mediatedSdk.Close();
  // A repeated close must not run the caller's callback again.
  mediatedSdk.Close();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Count("inter_attempt"), 1);
  EXPECT_EQ(Count("ad_inter_show"), 2);  // with its parameters and the plain one
  const RecordedEvent* impression = Find("ad_impression");
  ASSERT_NE(impression, nullptr);
  ASSERT_EQ(impression->parameters.size(), 5u);
  // The revenue is sent as text; std::get throws if the parameter holds another type.
  EXPECT_EQ(std::get<std::string>(impression->parameters[4].second), "0.004");
  Frames(1);
  EXPECT_FALSE(bridge->resumeFromAds);
  // The start-up's load plus one after the close; the second close adds none.
  EXPECT_EQ(mediatedSdk.RequestsOf(AdFormat::Interstitial), 2);
}

}  // namespace
