// The menu's settings panel opens the consent panel again, and its answer replaces the stored one.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/ui/Ui.h"
#include "monetization/CMP.h"
#include "monetization/ConsentPanel.h"
#include "support/GameFixture.h"

namespace {

// Starts from a stored refusal, opens the panel through the menu's own button and reads the new
// answer back from the preferences, so the whole path from click to storage is covered.
TEST(PrivacySettingsTest, TheSettingsPanelChangesTheConsentAnswer) {
  TempDir data;
  app::CommandLine options;
  options.headless = true;
  options.dataDir = data.Path().string();
  auto game = std::make_unique<app::Game>(options, "splorna");
  auto& engine = game->GetEngine();
  // Only the answered key is written. The switches have no stored value and so read as off, which
  // the single toggle below relies on.
  engine.GetService<engine::PreferenceStore>()->SetInt(ConsentAnswer::kAnsweredKey, 1);  // answered: both off
  engine.GetScenes().LoadSceneNow("MenuGame");
  engine.RunFrames(3);
  CMP* consent = nullptr;
  for (CMP* cmp : engine.GetScene().FindObjectsOfType<CMP>(true)) consent = cmp;
  ASSERT_NE(consent, nullptr);
  EXPECT_FALSE(consent->IsAsking());  // nothing is asked until the player wants to
  engine::Button* privacy = nullptr;
  // The button is recognised by the name of its parent object. The parent is tested first because
  // a root object has none.
  for (engine::Button* button : engine.GetScene().FindObjectsOfType<engine::Button>(true))
    if (button->GetGameObject().GetTransform().GetParent() &&
        button->GetGameObject().GetTransform().GetParent()->GetGameObject().GetName() == "ButtonPrivacy")
      privacy = button;
  ASSERT_NE(privacy, nullptr);
  privacy->OnClick().Invoke();
  ASSERT_TRUE(consent->IsAsking());
  consent->GetPanel()->ToggleAnalytics();
  consent->GetPanel()->Confirm();
  // One toggle turns off into on, so true here proves that Confirm stored the panel's state over
  // the earlier answer.
  EXPECT_TRUE(ConsentAnswer::Read(*engine.GetService<engine::PreferenceStore>()).analyticsUpload);
}

}  // namespace
