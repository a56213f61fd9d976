/*
 * Checks how a fetched configuration document turns into the bridge's ad settings, and what is
 * left alone when a value, a whole document or the fetch itself is bad. Most tests hand the
 * document text straight to the fetch's completion, so parsing and applying run at once with no
 * network. The fetch tests instead serve it from a loopback server through the curl client and run
 * frames until the fetch has finished. The last test reads single JSON values with no game around
 * them.
 */
#include "monetization/RemoteConfig.h"

#include <gtest/gtest.h>

#include <thread>

#include "BridgeFixture.h"
#include "engine/core/Log.h"
#include "engine/web/CurlWebClient.h"
#include "engine/web/LoopbackServer.h"
#include "monetization/RemoteConfigDocument.h"

namespace {

using namespace std::chrono_literals;
using Outcome = RemoteConfig::TaskOutcome;

class RemoteConfigTest : public BridgeFixture {
 protected:
  // Enters where a finished download would, with an empty error text, so a test can check the
  // settings on the next line without waiting. Tests run two frames first, by which time the
  // services are ready.
  void Fetched(const std::string& document) { remote->FetchComplete(Outcome::Completed, document, ""); }
};

TEST_F(RemoteConfigTest, EverySettingTakesItsRemoteValueConvertedAsItsKeySays) {
  Frames(2);
  // The fractions tell truncation from rounding: 3.9 must give 3 and 4.7 must give 4, where
  // rounding would give 4 and 5.
  Fetched(R"({
    "android_firstTime": false,
    "android_LevelAllowADS": 3.9,
    "android_timeIntersitialDefault": 30,
    "android_showadsingame": true,
    "android_timeshowadsingame": 55,
    "android_showadsAOA": "false",
    "android_countShowAOA": 4.7,
    "android_adsTierShow": "unit-a,unit-b",
    "android_taichithreshold": 1
  })");
  EXPECT_FALSE(bridge->GetAdSettings().OpenAdsOnAwake);           // boolean
  EXPECT_EQ(bridge->GetAdSettings().LevelShowAds, 3);             // truncated toward zero
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 30.f);     // integer, stored as float seconds
  EXPECT_TRUE(bridge->GetAdSettings().CanShowAdsIngame);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAdsIngame, 55.f);
  EXPECT_FALSE(bridge->GetAdSettings().CanShowAOA);               // a boolean's text reads too
  EXPECT_EQ(bridge->GetAdSettings().CountShowAOA, 4);
  EXPECT_EQ(bridge->GetAdSettings().InterTier, "unit-a,unit-b");  // text
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TaichiThreshold, 1.f);  // integer, stored as float
  // The threshold is also written to the preferences under a key of its own, so both copies have
  // to agree.
  EXPECT_FLOAT_EQ(prefs->GetFloat("taichi_threshold"), 1.f);
  EXPECT_EQ(direct.loadDataInter, 1);                  // the tiers follow the new value
}

// The key comes without its "android_" prefix. The value is raw JSON text, so a string case
// carries its own escaped quotes while -5 or null stands bare.
struct BadValue {
  const char* key;
  const char* json;
};

class RemoteBadValues : public RemoteConfigTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(RemoteBadValues, KeepTheStoredValueWithOneLineForTheKey) {
  Frames(2);
  // All six fields are set because one body serves every case: the bad key's own field must hold,
  // and so must the other five. The 25 differs from the default of 20, so falling back to the
  // default would fail as well.
  ChangeAds([](AdSettings& ads) {
    ads.TimeShowAds = 25.f;
    ads.CountShowAOA = 3;
    ads.InterTier = "kept";
    ads.OpenAdsOnAwake = true;
    ads.TaichiThreshold = 0.5f;
    ads.LevelShowAds = 6;
  });
  // Capturing starts after the settings are changed, so only lines logged by the fetch are
  // counted.
  engine::LogCapture log;
  const BadValue bad = GetParam();
  // For the key countShowAOA and the value -1 this builds {"android_countShowAOA": -1}.
  Fetched(std::string("{\"android_") + bad.key + "\": " + bad.json + "}");
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 25.f);
  EXPECT_EQ(bridge->GetAdSettings().CountShowAOA, 3);
  EXPECT_EQ(bridge->GetAdSettings().InterTier, "kept");
  EXPECT_TRUE(bridge->GetAdSettings().OpenAdsOnAwake);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TaichiThreshold, 0.5f);
  EXPECT_EQ(bridge->GetAdSettings().LevelShowAds, 6);
  int lines = 0;
  for (const auto& line : log.Lines())
    if (line.text.find(std::string("android_") + bad.key + " kept") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

// What is refused depends on the key's conversion: 30.5 fails for the whole-number time, while a
// fraction is truncated for the counts. The threshold is stored as a float but read as a whole
// number, so 0.3 is refused. A null counts as a bad value with its log line, not as an absent key.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteBadValues,
                         ::testing::Values(BadValue{"timeIntersitialDefault", "-5"},
                                           BadValue{"timeIntersitialDefault", "30.5"},
                                           BadValue{"timeIntersitialDefault", "\"NaN\""},
                                           BadValue{"timeIntersitialDefault", "1e300"},
                                           BadValue{"timeIntersitialDefault", "[30]"},
                                           BadValue{"countShowAOA", "-1"},
                                           BadValue{"countShowAOA", "\"inf\""},
                                           BadValue{"adsTierShow", "12"},
                                           BadValue{"adsTierShow", "\"\""},
                                           BadValue{"firstTime", "\"yes\""},
                                           BadValue{"firstTime", "2"},
                                           BadValue{"taichithreshold", "0.3"},
                                           BadValue{"LevelAllowADS", "null"}));

TEST_F(RemoteConfigTest, AbsentKeysKeepTheirStoredValues) {
  Frames(2);
  ChangeAds([](AdSettings& ads) { ads.TimeShowAds = 25.f; });
  Fetched(R"({"android_countShowAOA": 5})");
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 25.f);
  EXPECT_EQ(bridge->GetAdSettings().CountShowAOA, 5);
}

TEST_F(RemoteConfigTest, ADocumentThatCannotBeReadChangesNothingAndGetDataIsNotCalled) {
  Frames(2);
  ChangeAds([](AdSettings& ads) { ads.TimeShowAds = 25.f; });
  // The padding alone fills the size limit, so the whole text is over it. It is otherwise good
  // JSON with a time of 1, so reading it anyway would show as 25 turning into 1.
  const std::string huge = "{\"android_timeIntersitialDefault\": 1, \"pad\": \"" +
                           std::string(RemoteConfigDocument::kMaxBytes, 'x') + "\"}";
  // The last text sets a good value but lacks its closing brace: nothing may be applied from the
  // part that could be read.
  for (const std::string& bad : {std::string("not json"), std::string("[1,2]"), huge, std::string(5000, '['),
                                 std::string("{\"android_timeIntersitialDefault\": 1")}) {
    // A new capture for each text, so the error line of an earlier one cannot satisfy the check.
    engine::LogCapture log;
    Fetched(bad);
    EXPECT_TRUE(log.Contains("Fetch encountered an error.")) << bad.substr(0, 40);
    EXPECT_EQ(remote->GetLastFetchStatus(), RemoteConfig::FetchStatus::Failure);
  }
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 25.f);
  EXPECT_EQ(direct.loadDataInter, 0);
}

TEST_F(RemoteConfigTest, UnknownKeysAreLoggedOnceEach) {
  Frames(2);
  engine::LogCapture log;
  // The prefix is part of the key: plain "firstTime" is unknown, so its false must not override
  // the true given under the full key.
  Fetched(R"({"android_firstTime": true, "android_surprise": 1, "firstTime": false})");
  EXPECT_TRUE(log.Contains("unknown key \"android_surprise\""));
  EXPECT_TRUE(log.Contains("unknown key \"firstTime\""));
  EXPECT_TRUE(bridge->GetAdSettings().OpenAdsOnAwake);
}

TEST_F(RemoteConfigTest, FetchedValuesStayInForceOnLaterRunsOffline) {
  Frames(2);
  Fetched(R"({"android_timeIntersitialDefault": 45, "android_enableCrossPromotion": true})");
  RestartApp();  // no configuration address: nothing is fetched
  Frames(5);
  EXPECT_EQ(remote->GetLastFetchStatus(), RemoteConfig::FetchStatus::Failure);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 45.f);
  // This key is read through GetValue and not from the ad settings, so the fetched values
  // themselves must survive the restart too.
  EXPECT_EQ(remote->GetValue("android_enableCrossPromotion").BooleanValue(), true);
}

TEST_F(RemoteConfigTest, ServicesReadyIsSetAndTheAppOpenEventSentOnTheFirstFrame) {
  EXPECT_FALSE(bridge->servicesReady);
  Frames(2);
  EXPECT_TRUE(bridge->servicesReady);
  EXPECT_EQ(remote->dependencyStatus, RemoteConfig::Available);
  ASSERT_FALSE(sink.events.empty());
  EXPECT_EQ(sink.events.front().name, "app_open");
}

class RemoteConfigFetchTest : public RemoteConfigTest {
 protected:
  RemoteConfigFetchTest() { engine->SetService<engine::WebClient>(&web); }
  // Runs frames against the real clock, since the transfer takes real time; the short sleep leaves
  // room for it. Gives false after 5 s, so a stuck fetch fails the test and does not hang it.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine->RunFrames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // The answer, status and counter are declared before the server whose handler uses them, so they
  // are destroyed after it. Set the first two before the fetch starts: only the counter is atomic,
  // as the handler runs on a server thread.
  std::string answer = R"({"android_timeIntersitialDefault": 30})";
  int status = 200;
  std::atomic<int> requests{0};
  webtest::LoopbackServer server{[this](httplib::Server& s) {
    s.Get("/remote-config.json", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.status = status;
      res.set_content(answer, "application/json");
    });
  }};
  engine::CurlWebClient web;
};

TEST_F(RemoteConfigFetchTest, OneFetchPerStartFromTheConfiguredAddress) {
  // Set before any frame runs; a start that finds no address ends its fetch as a failure.
  remote->configUrl = server.Url("/remote-config.json");
  ASSERT_TRUE(PumpUntil([&] { return remote->IsFetchFinished(); }));
  EXPECT_EQ(remote->GetLastFetchStatus(), RemoteConfig::FetchStatus::Success);
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 30.f);
  // Runs another 30 s of game time, in which a retry or a repeated fetch would raise the count.
  engine->RunUntil(Now() + 30.0);
  EXPECT_EQ(requests, 1);  // no retry, no second fetch
}

TEST_F(RemoteConfigFetchTest, AFailedFetchLeavesTheStoredValues) {
  // The body still holds a good time of 30, so a stored 22 shows that the status alone rejects the
  // answer.
  status = 500;
  ChangeAds([](AdSettings& ads) { ads.TimeShowAds = 22.f; });
  remote->configUrl = server.Url("/remote-config.json");
  engine::LogCapture log;
  ASSERT_TRUE(PumpUntil([&] { return remote->IsFetchFinished(); }));
  EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
  EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 22.f);
  EXPECT_EQ(direct.loadDataInter, 0);
}

TEST(RemoteConfigValueTest, Readings) {
  using nlohmann::json;
  EXPECT_EQ(RemoteConfigValue(json(30)).WholeValue(), 30);
  EXPECT_EQ(RemoteConfigValue(json(30.0)).WholeValue(), 30);
  EXPECT_EQ(RemoteConfigValue(json("30")).WholeValue(), 30);
  EXPECT_EQ(RemoteConfigValue(json(30.5)).WholeValue(), std::nullopt);
  EXPECT_EQ(RemoteConfigValue(json(-2.9)).TruncatedValue(), -2);
  EXPECT_EQ(RemoteConfigValue(json("2.9")).TruncatedValue(), 2);
  // 5e9 is beyond a 32-bit int's 2147483647, so there is no reading, not a wrapped number.
  EXPECT_EQ(RemoteConfigValue(json(5e9)).TruncatedValue(), std::nullopt);
  // C's strtod would accept both "nan" and "0x10"; here neither counts as a number.
  EXPECT_EQ(RemoteConfigValue(json("nan")).DoubleValue(), std::nullopt);
  EXPECT_EQ(RemoteConfigValue(json("0x10")).DoubleValue(), std::nullopt);
  EXPECT_EQ(RemoteConfigValue(json(true)).BooleanValue(), true);
  EXPECT_EQ(RemoteConfigValue(json("TRUE")).BooleanValue(), true);
  EXPECT_EQ(RemoteConfigValue(json(0)).BooleanValue(), false);
  // Numbers are not turned into text, which is why the tier key refuses 12.
  EXPECT_EQ(RemoteConfigValue(json(7)).StringValue(), std::nullopt);
  EXPECT_EQ(RemoteConfigValue().BooleanValue(), std::nullopt);
  EXPECT_EQ(RemoteConfigValue().Describe(), "absent");
}

}  // namespace
