/*
 * Checks how the ad settings travel between memory, the preference store and the remote
 * configuration. One fully altered settings object and one table of stored forms serve as the
 * shared reference: the storage tests write one and compare with the other, and the damage cases
 * spoil a single entry of it. The remote tests apply a JSON document to that same object and look
 * at both the resulting fields and the returned list of stored keys. The last tests repeat the
 * main rules through the bridge, where repeated reads and a completed fetch come into play.
 */
#include "monetization/AdSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "BridgeFixture.h"
#include "app/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using Value = engine::PreferenceBatch::Value;

class AdSettingsTest : public ::testing::Test {
 protected:
  // Declared before the store because members are destroyed in reverse order: the store goes
  // first, while the folder holding its database still exists.
  app::TemporaryFolder folder{"splorna-ad-settings"};
  engine::PreferenceStore store{folder.Path() / "prefs.db"};
};

// Every setting away from its default, and the key and stored form each must have (as older builds wrote them).
AdSettings EverySettingChanged() {
  // A new setting needs a line here and an entry in kStoredForm. Left at its default it would not
  // appear among the changed keys, so the round trip would pass without testing it.
  AdSettings s;
  s.OpenAdsOnAwake = false;
  s.TimeShowAds = 31.f;
  s.LevelShowAds = 7;
  s.LevelCountShowAds = 8;
  s.CanShowAdsIngame = true;
  s.TimeShowAdsIngame = 55.f;
  s.CanShowAOA = false;
  s.CountShowAOA = 9;
  s.InterTier = "unit-a,unit-b";
  s.TaichiThreshold = 0.5f;
  s.IsFreeContinue = true;
  s.RewardedLevelPlayToday = 3;
  s.DataGamePlay = "1:2:3";
  s.simulateCountAll = 11;
  s.IsShowInstallGame = true;
  s.IsCheckShowInstallGame = true;
  s.IsRewardRateGame = true;
  return s;
}

// The keys are not always the field names: CountShowAOA is stored as aoa_show, InterTier as
// TierShow, IsShowInstallGame as ShowInstallGame. Flags are stored as the integers 0 and 1,
// seconds and the threshold as floats. The explicit types matter, since they choose which
// alternative of the variant is expected.
const std::map<std::string, Value> kStoredForm = {
    {"OpenAdsOnAwake", std::int32_t{0}},
    {"TimeShowAds", 31.f},
    {"LevelShowAds", std::int32_t{7}},
    {"LevelCountShowAds", std::int32_t{8}},
    {"CanShowAdsIngame", std::int32_t{1}},
    {"TimeShowAdsIngame", 55.f},
    {"CanShowAOA", std::int32_t{0}},
    {"aoa_show", std::int32_t{9}},
    {"TierShow", std::string("unit-a,unit-b")},
    {"taichi_threshold", 0.5f},
    {"IsFreeContinue", std::int32_t{1}},
    {"RewardedLevelPlayToday", std::int32_t{3}},
    {"DataGamePlay", std::string("1:2:3")},
    {"SimulateCountAll", std::int32_t{11}},
    {"ShowInstallGame", std::int32_t{1}},
    {"CheckShowInstallGame", std::int32_t{1}},
    {"IsRewardRateGame", std::int32_t{1}},
};

TEST_F(AdSettingsTest, StoreAndLoadRoundTripUnderTheKeysAndFormsOlderBuildsWrote) {
  const AdSettings changed = EverySettingChanged();
  // Compared with a default object, all seventeen settings differ, so the size check fails if a
  // changed field has no entry in the table or the other way round.
  const auto keys = changed.ChangedKeys(AdSettings{});
  EXPECT_EQ(keys.size(), kStoredForm.size());
  ASSERT_TRUE(changed.Store(store, keys));
  // Variants are equal only if they hold the same type as well as the same value, so 31 stored as
  // an integer would fail against 31.f.
  for (const auto& [key, form] : kStoredForm) EXPECT_EQ(store.GetValue(key), form) << key;
  std::vector<std::string> damaged;
  EXPECT_EQ(AdSettings::Load(store, &damaged), changed);
  EXPECT_TRUE(damaged.empty());
}

TEST_F(AdSettingsTest, LoadingOnlySomeKeysLeavesTheOthersAtTheirDefaults) {
  const AdSettings changed = EverySettingChanged();
  // Everything is stored, so a default in the loaded result can only come from the key filter and
  // not from a missing entry.
  ASSERT_TRUE(changed.Store(store, changed.ChangedKeys(AdSettings{})));
  AdSettings expected;
  expected.CanShowAdsIngame = changed.CanShowAdsIngame;
  expected.TimeShowAdsIngame = changed.TimeShowAdsIngame;
  EXPECT_EQ(AdSettings::Load(store, nullptr, {"CanShowAdsIngame", "TimeShowAdsIngame"}), expected);
}

TEST_F(AdSettingsTest, AStoreWrittenKeyByKeyReadsTheSame) {
  for (const auto& [key, form] : kStoredForm) {
    // get_if gives null for another type, so the chain picks the setter matching the form. The
    // last branch assumes text, and std::get would throw if the table ever held a fourth type.
    if (const auto* i = std::get_if<std::int32_t>(&form)) store.SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&form)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(form));
  }
  EXPECT_EQ(AdSettings::Load(store), EverySettingChanged());
}

TEST_F(AdSettingsTest, AnEmptyStoreGivesTheDefaultsAndOnlyChangedKeysAreWritten) {
  EXPECT_EQ(AdSettings::Load(store), AdSettings{});
  AdSettings s;
  s.CountShowAOA = 5;
  ASSERT_TRUE(s.Store(store, s.ChangedKeys(AdSettings{})));
  for (const auto& [key, form] : kStoredForm) EXPECT_EQ(store.HasKey(key), key == "aoa_show") << key;
  EXPECT_EQ(AdSettings::Load(store), s);
}

// The type held in stored is part of the case: for a float setting, an integer 30 is damage
// although the number itself is reasonable.
struct Damage {
  const char* key;
  Value stored;
};

class DamagedSetting : public AdSettingsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSetting, ReadsAsItsDefault) {
  const Damage d = GetParam();
  // Every other setting stored good, so only the damaged one may fall back.
  const AdSettings changed = EverySettingChanged();
  ASSERT_TRUE(changed.Store(store, changed.ChangedKeys(AdSettings{})));
  // Overwrites the one good entry, now that all the others are in place.
  engine::PreferenceBatch batch;
  batch.Set(d.key, d.stored);
  ASSERT_TRUE(store.Commit(batch));

  std::vector<std::string> damaged;
  const AdSettings read = AdSettings::Load(store, &damaged);
  // Exactly one name must be reported: this also proves that none of the intact settings was taken
  // for damaged.
  EXPECT_EQ(damaged, std::vector<std::string>{d.key});
  // The damaged one answers as if it had never been stored, the others as stored.
  engine::PreferenceStore fresh{folder.Path() / "fresh.db"};
  std::vector<std::string> others;
  // Leaves the damaged key out altogether, so the second store shows what loading gives when that
  // key is absent.
  for (const auto& [key, form] : kStoredForm)
    if (key != d.key) others.push_back(key);
  ASSERT_TRUE(changed.Store(fresh, others));
  EXPECT_EQ(read, AdSettings::Load(fresh));
}

// The cases are of two kinds: a value of the wrong type, and one of the right type outside what
// the setting accepts. NaN needs its own case because every ordered comparison with it is false,
// so a check for negative seconds alone would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSetting,
                         ::testing::Values(Damage{"OpenAdsOnAwake", std::string("yes")},  // flag as text
                                           Damage{"CanShowAOA", 0.f},                     // flag as float
                                           Damage{"TimeShowAds", std::int32_t{30}},       // seconds as integer
                                           Damage{"TimeShowAds", -5.f},                   // back-to-back ads
                                           Damage{"TimeShowAdsIngame", std::nanf("")},    // never shows
                                           Damage{"taichi_threshold", std::int32_t{3}},   // another type
                                           Damage{"aoa_show", -1},                        // negative count
                                           Damage{"aoa_show", 2.f},                       // count as float
                                           Damage{"LevelShowAds", std::string("2")},      // count as text
                                           Damage{"TierShow", std::string()},             // no ad unit
                                           Damage{"TierShow", std::string(5000, 'u')},    // past the cap
                                           Damage{"TierShow", std::int32_t{1}},           // not text
                                           Damage{"DataGamePlay", 1.5f}));

TEST(AdSettingsFlags, AFlagCountsAsSetOnlyWhenItIsExactlyOne) {
  app::TemporaryFolder folder{"splorna-ad-flags"};
  engine::PreferenceStore store{folder.Path() / "prefs.db"};
  // An integer other than 0 or 1 reads as false without being reported, unlike a flag stored as
  // text or float, which counts as damage. As false is also this flag's default, the empty damaged
  // list is what tells the two apart.
  for (const auto& [stored, set] : std::map<std::int32_t, bool>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    store.SetInt("CanShowAdsIngame", stored);
    std::vector<std::string> damaged;
    EXPECT_EQ(AdSettings::Load(store, &damaged).CanShowAdsIngame, set) << stored;
    EXPECT_TRUE(damaged.empty());
  }
}

// ---- The remote update ------------------------------------------------------------------------------------

AdSettings::RemoteLookup From(const nlohmann::json& document) {
  // Captures the document by value, so the lookup stays valid after the caller's temporary is
  // gone. A key not in the document yields a default-constructed value, which stands for absent.
  return [document](const std::string& key) {
    return document.contains(key) ? RemoteConfigValue(document.at(key)) : RemoteConfigValue();
  };
}

TEST(AdSettingsRemote, TakesTheNineRemoteSettingsAndNamesTheirStoredKeys) {
  AdSettings s = EverySettingChanged();
  // Starting from changed settings makes each taken value visible. The inputs also cover
  // conversions: 3.9 and 4.7 become the counts 3 and 4, the text "false" and the number 1 are
  // accepted as flags, and the integer 1 becomes the threshold 1.f. The result lists stored keys,
  // not remote ones, so it has the form Store expects: android_countShowAOA comes back as
  // aoa_show.
  const auto taken = s.ApplyRemote("android_", From({{"android_firstTime", true},
                                                     {"android_LevelAllowADS", 3.9},
                                                     {"android_timeIntersitialDefault", 20},  // the default still
                                                     {"android_showadsingame", "false"},
                                                     {"android_timeshowadsingame", 41},
                                                     {"android_showadsAOA", 1},
                                                     {"android_countShowAOA", 4.7},
                                                     {"android_adsTierShow", "x,y"},
                                                     {"android_taichithreshold", 1}}));
  AdSettings expected = EverySettingChanged();
  expected.OpenAdsOnAwake = true;
  expected.LevelShowAds = 3;
  expected.TimeShowAds = 20.f;
  expected.CanShowAdsIngame = false;
  expected.TimeShowAdsIngame = 41.f;
  expected.CanShowAOA = true;
  expected.CountShowAOA = 4;
  expected.InterTier = "x,y";
  expected.TaichiThreshold = 1.f;
  EXPECT_EQ(s, expected);  // the eight settings without a remote key are untouched
  // A taken value is stored even when it equals the default, so a later default does not replace it.
  EXPECT_EQ(taken,
            (std::vector<std::string>{"OpenAdsOnAwake", "LevelShowAds", "TimeShowAds", "CanShowAdsIngame",
                                      "TimeShowAdsIngame", "CanShowAOA", "aoa_show", "TierShow", "taichi_threshold"}));
}

TEST(AdSettingsRemote, ValuesThatDoNotReadAsTheirKeyAsksKeepTheSettingWithOneLineEach) {
  AdSettings s = EverySettingChanged();
  engine::LogCapture log;
  // Each value fails for its own key: "yes" is no flag here, seconds may not be negative, "inf" is
  // no count, and the tier text may not be empty. The threshold 0.3 is refused too, although the
  // whole number 1 is taken in the test above.
  const auto taken = s.ApplyRemote("android_", From({{"android_firstTime", "yes"},
                                                     {"android_timeIntersitialDefault", -5},
                                                     {"android_countShowAOA", "inf"},
                                                     {"android_adsTierShow", ""},
                                                     {"android_taichithreshold", 0.3}}));
  EXPECT_EQ(s, EverySettingChanged());
  EXPECT_TRUE(taken.empty());
  // The nine keys each have their line: five refused values and four absent ones.
  int lines = 0;
  // Both fragments must match, so other captured log lines do not disturb the count.
  for (const auto& line : log.Lines())
    if (line.text.find("BridgeController: remote android_") != std::string::npos &&
        line.text.find(" kept the stored value") != std::string::npos)
      ++lines;
  EXPECT_EQ(lines, 9);
  EXPECT_TRUE(log.Contains("android_timeIntersitialDefault kept the stored value"));
}

// ---- Through the bridge -----------------------------------------------------------------------------------

class BridgeAdSettingsTest : public BridgeFixture {};

TEST_F(BridgeAdSettingsTest, ADamagedStoredValueIsLoggedOnceAndReadAsItsDefault) {
  // Written straight to the preferences, as text where a float belongs, and before the first read
  // of the settings here.
  prefs->SetString("TimeShowAds", "soon");
  engine::LogCapture log;
  // Reading repeatedly is the point: without a memory of what was already reported, each read
  // would add another line to the log.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(bridge->GetAdSettings().TimeShowAds, 20.f);
  Frames(5);  // the idle interstitial reads the settings every frame
  int lines = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("stored ad setting \"TimeShowAds\" is damaged") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(BridgeAdSettingsTest, SetWritesOnlyWhatChangedAndAFetchStoresWhatItTook) {
  ChangeAds([](AdSettings& ads) { ads.IsFreeContinue = true; });
  EXPECT_TRUE(prefs->HasKey("IsFreeContinue"));
  // Also the starting point for the fetch below: the key is absent now, so finding it afterwards
  // shows that the fetch wrote it.
  EXPECT_FALSE(prefs->HasKey("TimeShowAds"));
  Frames(2);
  remote->FetchComplete(RemoteConfig::TaskOutcome::Completed, R"({"android_timeIntersitialDefault": 20})", "");
  EXPECT_FLOAT_EQ(prefs->GetFloat("TimeShowAds", -1.f), 20.f);  // stored although it is the default
  EXPECT_FALSE(prefs->HasKey("aoa_show"));                      // absent remotely: left absent
  // The fetch changes only what it took, so the setting changed locally before it survives.
  EXPECT_TRUE(bridge->GetAdSettings().IsFreeContinue);
}

}  // namespace
