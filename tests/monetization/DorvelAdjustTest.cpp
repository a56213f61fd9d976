/*
 * Checks that an install's first open is sent to analytics once, with the source it came from, and
 * that damaged settings fall back field by field. Each test makes a component wired to the
 * fixture's analytics, starts it and counts the matching events in the sink. A mark in the
 * preferences outlives a restart and stops a second record.
 */
#include "monetization/DorvelAdjust.h"

#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "engine/core/Log.h"
#include "monetization/DorvelAdjustSettings.h"

namespace {

class DorvelAdjustTest : public BridgeFixture {
 protected:
  // The source is set before InitAdjust is called. An empty one stands for a launch that named
  // none, and the settings' source is used.
  DorvelAdjust& Make(const std::string& source = "") {
    auto& adjust = engine->GetScene().CreateObject("DorvelAdjust").AddComponent<DorvelAdjust>();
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
  // Read by position, so the source has to stay the event's first parameter; std::get throws if it
  // is no longer text.
  EXPECT_EQ(std::get<std::string>(parameters[0].second), "itch.io");
  EXPECT_TRUE(log.Contains("Attribution changed"));
  adjust.Initialize();
  EXPECT_EQ(Recorded(), 1);

  RestartApp();
  Make("itch.io").InitAdjust();
  // Expecting 0 and not 1 relies on the sink being empty again after the restart.
  EXPECT_EQ(Recorded(), 0);  // once per install
}

TEST_F(DorvelAdjustTest, WithoutAnAppTokenNothingStarts) {
  DorvelAdjust& adjust = Make();
  // The settings are already loaded when Make returns, so the token has to be cleared after it.
  adjust.settings.AppToken.clear();
  adjust.InitAdjust();
  EXPECT_FALSE(adjust.IsStarted());
  EXPECT_EQ(Recorded(), 0);
  // No mark is left, so a later start with a token can still record the install.
  EXPECT_FALSE(prefs->HasKey(DorvelAdjust::kRecordedKey));
}

TEST_F(DorvelAdjustTest, ASourceThatIsNotAPlainNameIsRecordedAsOrganic) {
  for (const char* source : {"a b", "../../x", "x\ny", "\"quoted\""}) EXPECT_EQ(Make(source).InstallSource(), "organic");
  EXPECT_EQ(Make().InstallSource(), "organic");  // the settings' source
}

// The settings file as a damaged install could hold it: each field of the wrong kind or out of its range keeps
// its default; a file that is no JSON object keeps them all, with one warning.
TEST(DorvelAdjustSettingsText, FieldsOutOfKindOrRangeKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* token;
    int logLevel, environment;
    int warnings;
  };
  // Valid JSON, but 100 levels deep. It needs a name of its own because its row keeps only a
  // pointer into it.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // The defaults are an empty token, 3 and 0. A bad field gives no warning; only a text that is no
  // object does. The fourth row holds numbers too large for an int: the first, cut down to 32
  // bits, would turn into -1.
  const Case cases[] = {
      {R"({"AppToken": "t", "logLevel": 5, "environment": 1})", "t", 5, 1, 0},
      {R"({"AppToken": 7, "logLevel": 0, "environment": 2})", "", 3, 0, 0},
      {R"({"logLevel": 8, "environment": -1})", "", 3, 0, 0},
      {R"({"logLevel": 18446744073709551615, "environment": 1e300})", "", 3, 0, 0},
      {R"({"logLevel": "4", "environment": true})", "", 3, 0, 0},
      {R"(["AppToken", "t"])", "", 3, 0, 1},
      {R"({"AppToken": "t")", "", 3, 0, 1},
      {deep.c_str(), "", 3, 0, 1},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const auto settings = DorvelAdjustSettings::FromText(c.text, "settings");
    EXPECT_EQ(settings.AppToken, c.token) << c.text;
    EXPECT_EQ(settings.logLevel, c.logLevel) << c.text;
    EXPECT_EQ(settings.environment, c.environment) << c.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.text;
  }
}

}  // namespace
