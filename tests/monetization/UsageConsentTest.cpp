// Usage data is collected only with the player's consent: nothing before the answer, nothing after a
// withdrawal (and what was queued is dropped), the opening events and the attribution wait for the consent.
#include <gtest/gtest.h>

#include <algorithm>

#include "BridgeFixture.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/CMP.h"
#include "monetization/ConsentAnswer.h"
#include "monetization/ConsentPanel.h"
#include "monetization/DorvelAdjust.h"

namespace {

class UsageConsentTest : public BridgeFixture {
 protected:
  UsageConsentTest() : BridgeFixture(false) {}

  std::size_t Queued() const { return analytics->GetLog() ? analytics->GetLog()->GetPendingCount() : 0; }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(sink.events.begin(), sink.events.end(),
                                          [&](const RecordedEvent& e) { return e.name == name; }));
  }
  int PropertyCount(const std::string& name) const {
    return static_cast<int>(std::count_if(sink.properties.begin(), sink.properties.end(),
                                          [&](const auto& p) { return p.first == name; }));
  }
  // The player answers in the game's consent panel.
  void Answer(bool usageData) {
    auto& cmp = engine->GetScene().CreateObject("CMP").AddComponent<CMP>();
    engine->RunFrames(1);
    ASSERT_TRUE(cmp.IsAsking());
    if (usageData) cmp.GetPanel()->ToggleAnalytics();
    cmp.GetPanel()->Confirm();
  }
  // The settings open the consent panel again and the answer is changed.
  void ChangeInSettings(bool usageData) {
    auto& cmp = engine->GetScene().CreateObject("Settings").AddComponent<CMP>();
    cmp.runConsentStep = false;
    cmp.ShowConsentPanel();
    if (cmp.GetPanel()->GetChoice().analyticsUpload != usageData) cmp.GetPanel()->ToggleAnalytics();
    cmp.GetPanel()->Confirm();
  }
  void Withdraw() { ChangeInSettings(false); }
};

TEST_F(UsageConsentTest, NothingIsCollectedBeforeTheAnswerAndEverythingAfterAConsent) {
  Frames(2);
  ASSERT_NE(analytics->GetLog(), nullptr);
  bridge->LogEvent("before_answer");
  bridge->SetUserProperty("level_reach", "3");
  EXPECT_FALSE(analytics->IsCollecting());
  EXPECT_TRUE(sink.events.empty());
  EXPECT_TRUE(sink.properties.empty());
  EXPECT_EQ(Queued(), 0u);

  Answer(true);
  EXPECT_TRUE(analytics->IsCollecting());  // at once, not at the next look at the store
  bridge->LogEvent("after_answer");
  EXPECT_EQ(Count("before_answer"), 0);
  EXPECT_EQ(Count("after_answer"), 1);
  EXPECT_GE(Queued(), 1u);
}

TEST_F(UsageConsentTest, ARefusalCollectsNothingAtAll) {
  Answer(false);
  Frames(3);
  bridge->LogEvent("refused");
  EXPECT_TRUE(sink.events.empty());
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(UsageConsentTest, WithdrawingStopsCollectionAndDropsWhatWasQueued) {
  Answer(true);
  Frames(2);
  for (const char* name : {"a", "b", "c"}) bridge->LogEvent(name);
  ASSERT_GE(Queued(), 3u);
  const std::uint64_t acknowledged = analytics->GetLog()->GetAcknowledged();

  Withdraw();
  EXPECT_FALSE(analytics->IsCollecting());
  EXPECT_EQ(Queued(), 0u);
  EXPECT_GT(analytics->GetLog()->GetAcknowledged(), acknowledged);  // marked as gone, never offered
  const std::size_t seen = sink.events.size();
  bridge->LogEvent("after_withdrawal");
  EXPECT_EQ(sink.events.size(), seen);
  EXPECT_EQ(Queued(), 0u);

  // A later consent collects from then on only: nothing of before comes back, also after a restart.
  RestartApp();
  EXPECT_EQ(Queued(), 0u);
  ChangeInSettings(true);
  bridge->LogEvent("consented_again");
  EXPECT_EQ(Count("after_withdrawal"), 0);
  EXPECT_EQ(Count("consented_again"), 1);
}

TEST_F(UsageConsentTest, AWithdrawalStoredElsewhereIsNoticedWithinASecond) {
  Answer(true);
  bridge->LogEvent("kept");
  ASSERT_GE(Queued(), 1u);
  ConsentAnswer{false, false}.Store(*prefs);  // not through the panel
  RunUntil(Now() + 1.2);
  EXPECT_FALSE(analytics->IsCollecting());
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(UsageConsentTest, RecordsQueuedWithoutConsentAreDroppedAtTheNextStart) {
  Answer(true);
  bridge->LogEvent("queued");
  ASSERT_GE(Queued(), 1u);
  ConsentAnswer{false, false}.Store(*prefs);  // withdrawn, and the game killed before it noticed
  RestartApp();
  Frames(1);
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(UsageConsentTest, TheOpeningEventsAreLoggedWhenTheConsentIsGiven) {
  Frames(5);
  ASSERT_TRUE(bridge->servicesReady);
  EXPECT_EQ(Count("app_open"), 0);
  EXPECT_EQ(PropertyCount("level_reach"), 0);

  Answer(true);
  Frames(2);
  EXPECT_EQ(Count("app_open"), 1);
  EXPECT_EQ(PropertyCount("level_reach"), 1);
  EXPECT_EQ(PropertyCount("app_version"), 1);
  Frames(5);
  EXPECT_EQ(Count("app_open"), 1);  // once per start

  RestartApp();
  Frames(5);
  EXPECT_EQ(Count("app_open"), 1);           // the next start: consented before, at once
  EXPECT_EQ(PropertyCount("level_reach"), 0);  // the first open's properties only once
}

TEST_F(UsageConsentTest, TheFirstOpenPropertiesWaitForAConsentGivenOnALaterStart) {
  Answer(false);
  Frames(5);
  EXPECT_EQ(PropertyCount("level_reach"), 0);
  RestartApp();
  Frames(3);
  EXPECT_EQ(Count("app_open"), 0);
  ChangeInSettings(true);
  Frames(3);
  EXPECT_EQ(PropertyCount("level_reach"), 1);
  EXPECT_EQ(Count("app_open"), 1);
}

TEST_F(UsageConsentTest, AttributionStartsOnlyAfterTheConsent) {
  auto& adjust = engine->GetScene().CreateObject("DorvelAdjust").AddComponent<DorvelAdjust>();
  adjust.analytics = analytics;
  adjust.initialiseOnStart = true;
  Frames(5);
  EXPECT_FALSE(adjust.IsStarted());
  EXPECT_FALSE(prefs->HasKey(DorvelAdjust::kRecordedKey));
  EXPECT_EQ(Count("install_attributed"), 0);

  Answer(true);
  Frames(2);
  EXPECT_TRUE(adjust.IsStarted());
  EXPECT_EQ(Count("install_attributed"), 1);
  Frames(3);
  EXPECT_EQ(Count("install_attributed"), 1);
}

TEST_F(UsageConsentTest, ARefusalAttributesNothing) {
  auto& adjust = engine->GetScene().CreateObject("DorvelAdjust").AddComponent<DorvelAdjust>();
  adjust.analytics = analytics;
  adjust.initialiseOnStart = true;
  Answer(false);
  Frames(5);
  EXPECT_FALSE(adjust.IsStarted());
  EXPECT_FALSE(prefs->HasKey(DorvelAdjust::kRecordedKey));  // a later consent can still attribute the install
}

}  // namespace
