/*
 * Checks that the first start records one "install_attributed" event carrying the install source,
 * and that later starts add none. Each test builds the component on a new scene object through
 * Make, then starts it with InitAdjust or asks it for its source. The results are read from the
 * fixture's event sink, the log and the preferences, where a key remembers across restarts that
 * the install was recorded.
 */
#include "monetization/DorvelAdjust.h"

#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "engine/core/Log.h"

namespace {

class DorvelAdjustTest : public BridgeFixture {
 protected:
  DorvelAdjust& Make(const std::string& source = "") {
    auto& adjust = engine->GetScene().CreateObject("DorvelAdjust").AddComponent<DorvelAdjust>();
    // Both fields are filled before the caller runs InitAdjust, which needs the source for its
    // event.
    adjust.analytics = analytics;
    adjust.launchInstallSource = source;
    return adjust;
  }
  int Recorded() const {
    int n = 0;
    for (const auto& e : sink.events) n += e.name == "install_attributed" ? 1 : 0;
    return n;
  }
};

TEST_F(DorvelAdjustTest, TheFirstOpenIsRecordedOnceWithItsInstallSource) {
  engine::LogCapture log;
  DorvelAdjust& adjust = Make("itch.io");
  EXPECT_EQ(adjust.settings.AppToken, "splorna-desktop");  // from resources/DorvelAdjustSettings.json
  adjust.InitAdjust();
  ASSERT_EQ(Recorded(), 1);
  const auto& parameters = sink.events.back().parameters;
  // The source is read by position, so it has to stay the first parameter of the event.
  EXPECT_EQ(std::get<std::string>(parameters[0].second), "itch.io");
  EXPECT_TRUE(log.Contains("Attribution changed"));
  adjust.Initialize();
  EXPECT_EQ(Recorded(), 1);

  RestartApp();
  Make("itch.io").InitAdjust();
  EXPECT_EQ(Recorded(), 0);  // once per install
}

TEST_F(DorvelAdjustTest, WithoutAnAppTokenNothingStarts) {
  DorvelAdjust& adjust = Make();
  adjust.settings.AppToken.clear();
  adjust.InitAdjust();
  EXPECT_FALSE(adjust.IsStarted());
  EXPECT_EQ(Recorded(), 0);
  // The key must stay unset here, or a later start that does have a token would take the install
  // as already recorded.
  EXPECT_FALSE(prefs->HasKey(DorvelAdjust::kRecordedKey));
}

TEST_F(DorvelAdjustTest, ASourceThatIsNotAPlainNameIsRecordedAsOrganic) {
  // The cases cover a space, path characters, a line break and quotes. Each falls back whole to
  // "organic" and is not trimmed into a usable name.
  for (const char* source : {"a b", "../../x", "x\ny", "\"quoted\""}) EXPECT_EQ(Make(source).InstallSource(), "organic");
  EXPECT_EQ(Make().InstallSource(), "organic");  // the settings' source
}

}  // namespace
