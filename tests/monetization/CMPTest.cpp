/*
 * Checks the consent step from the first start to later changes in the settings, with a real CMP
 * component and panel in a headless engine. Without a stored answer the panel opens within a few
 * frames, and Confirm stores the choice and raises consentCallback; with one, the first frame
 * raises it straight away. Preferences and flags therefore have to be set before that frame.
 */
#include "monetization/CMP.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "monetization/ConsentPanel.h"
#include "support/GameFixture.h"

namespace {

class CMPTest : public GameFixture {
 protected:
  CMP& Make() {
    auto& cmp = engine->GetScene().CreateObject("CMP").AddComponent<CMP>();
    // Subscribed before a frame can run, because a listener added after the first frame would miss
    // the callback of a stored answer.
    cmp.consentCallback.Add([this] { ++raised; });
    return cmp;
  }
  int raised = 0;
};

TEST_F(CMPTest, TheFirstStartAsksOnceAndRaisesTheCallbackWhenAnswered) {
  CMP& cmp = Make();
  engine->RunFrames(3);
  ASSERT_TRUE(cmp.IsAsking());
  EXPECT_EQ(raised, 0);  // the game waits for the answer
  // Consent is given, never assumed: both choices start off.
  EXPECT_FALSE(cmp.GetPanel()->GetChoice().personalisedAds);
  EXPECT_FALSE(cmp.GetPanel()->GetChoice().analyticsUpload);
  // Only one switch is turned, so the stored pair, ads off and upload on, also shows that the two
  // are not mixed up.
  cmp.GetPanel()->ToggleAnalytics();
  cmp.GetPanel()->Confirm();
  cmp.GetPanel()->Confirm();  // a second press of a closed panel does nothing
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(cmp.IsAsking());
  EXPECT_EQ(prefs->GetInt("googleconsent"), 1);
  const ConsentAnswer stored = ConsentAnswer::Read(*prefs);
  EXPECT_FALSE(stored.personalisedAds);
  EXPECT_TRUE(stored.analyticsUpload);
}

TEST_F(CMPTest, AStoredAnswerSkipsThePanelAndRaisesOnTheFirstFrame) {
  ConsentAnswer{true, false}.Store(*prefs);
  CMP& cmp = Make();
  engine->RunFrames(1);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(cmp.IsAsking());
  EXPECT_EQ(cmp.GetPanel(), nullptr);
}

TEST_F(CMPTest, QuittingWhileAskedStoresNothingSoTheNextStartAsksAgain) {
  Make();
  engine->RunFrames(2);
  Restart();
  CMP& cmp = Make();
  engine->RunFrames(2);
  EXPECT_TRUE(cmp.IsAsking());
  EXPECT_FALSE(prefs->HasKey("googleconsent"));
}

TEST_F(CMPTest, TheSettingsCanChangeTheAnswerLaterWithoutASecondCallback) {
  ConsentAnswer{false, true}.Store(*prefs);
  CMP& cmp = Make();
  int changes = 0;
  cmp.consentChanged.Add([&](const ConsentAnswer&) { ++changes; });
  engine->RunFrames(1);
  cmp.ShowConsentPanel();
  ASSERT_TRUE(cmp.IsAsking());
  EXPECT_TRUE(cmp.GetPanel()->GetChoice().analyticsUpload);  // opens on the stored answer
  cmp.GetPanel()->ToggleAnalytics();
  cmp.GetPanel()->ToggleAds();
  // Two toggles and one Confirm count as a single change, from {false, true} to {true, false}. The
  // 1 in raised dates from the first frame, when the stored answer was found.
  cmp.GetPanel()->Confirm();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(changes, 1);
  const ConsentAnswer stored = ConsentAnswer::Read(*prefs);
  EXPECT_TRUE(stored.personalisedAds);
  EXPECT_FALSE(stored.analyticsUpload);
}

TEST_F(CMPTest, ASettingsOnlyConsentAsksNothingUntilOpened) {
  CMP& cmp = Make();
  // Early enough, since the flag takes effect when frames run and not when the component is added.
  cmp.runConsentStep = false;
  engine->RunFrames(3);
  EXPECT_FALSE(cmp.IsAsking());
  EXPECT_EQ(raised, 0);
  cmp.ShowConsentPanel();
  EXPECT_TRUE(cmp.IsAsking());
}

TEST_F(CMPTest, ThePanelIsPressedThroughItsButtons) {
  CMP& cmp = Make();
  engine->RunFrames(2);
  ASSERT_TRUE(cmp.IsAsking());
  auto* root = &cmp.GetGameObject();
  std::vector<engine::Button*> buttons = root->GetComponentsInChildren<engine::Button>();
  ASSERT_EQ(buttons.size(), 3u);  // ads switch, upload switch, OK
  buttons[1]->OnClick().Invoke();
  buttons[2]->OnClick().Invoke();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(ConsentAnswer::Read(*prefs).analyticsUpload);
}

}  // namespace
