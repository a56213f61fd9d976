/*
 * Keeps the ad settings in the preference store and takes new values from a remote configuration.
 * Four tables tie each stored key to a member of AdSettings, and one walk over them serves
 * loading, comparing and storing, so the three cannot disagree about a key or its type. Values
 * pass a check on the way in from either side, and one that fails leaves the setting as it was.
 * ApplyRemote answers stored keys rather than remote ones, so its result can go straight to Store.
 */
#include "monetization/AdSettings.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"

namespace {

// One row of a table: the stored key and the member it fills, as a pointer to member. A setting
// without a row is neither loaded, compared nor stored.
template <class T>
struct Field {
  const char* key;
  T AdSettings::*member;
};

// The stored keys, as older builds wrote them.
constexpr Field<bool> kFlags[] = {
    {"OpenAdsOnAwake", &AdSettings::OpenAdsOnAwake},
    {"CanShowAdsIngame", &AdSettings::CanShowAdsIngame},
    {"CanShowAOA", &AdSettings::CanShowAOA},
    {"IsFreeContinue", &AdSettings::IsFreeContinue},
    {"ShowInstallGame", &AdSettings::IsShowInstallGame},
    {"CheckShowInstallGame", &AdSettings::IsCheckShowInstallGame},
    {"IsRewardRateGame", &AdSettings::IsRewardRateGame},
};
// A row's type decides how its value is stored and checked. Key and member names may differ:
// "aoa_show" holds CountShowAOA.
constexpr Field<int> kCounts[] = {
    {"LevelShowAds", &AdSettings::LevelShowAds},
    {"LevelCountShowAds", &AdSettings::LevelCountShowAds},
    {"aoa_show", &AdSettings::CountShowAOA},
    {"RewardedLevelPlayToday", &AdSettings::RewardedLevelPlayToday},
    {"SimulateCountAll", &AdSettings::simulateCountAll},
};
constexpr Field<float> kAmounts[] = {
    {"TimeShowAds", &AdSettings::TimeShowAds},
    {"TimeShowAdsIngame", &AdSettings::TimeShowAdsIngame},
    {"taichi_threshold", &AdSettings::TaichiThreshold},
};
constexpr Field<std::string> kTexts[] = {
    {"TierShow", &AdSettings::InterTier},
    {"DataGamePlay", &AdSettings::DataGamePlay},
};

// What a stored value may be: a negative interval would show ads back to back, an empty tier list has no unit.
bool IsSound(const char*, bool) { return true; }
bool IsSound(const char*, int value) { return value >= 0; }
// Infinity would pass the comparison with zero alone, so finiteness is tested too. Zero is
// accepted.
bool IsSound(const char*, float value) { return std::isfinite(value) && value >= 0.f; }
// Only the tier text is limited: 4096 bytes pass, 4097 do not. DataGamePlay may hold any text, the
// empty one included.
bool IsSound(const char* key, const std::string& value) {
  if (std::string_view(key) != "TierShow") return true;
  return !value.empty() && value.size() <= AdSettings::kMaxTierBytes;
}

// The form a setting has always been stored in: flags and counts as integers.
template <class T>
using Stored = std::conditional_t<std::is_same_v<T, bool>, std::int32_t, T>;

// A flag stored as 2 reads as false and is not reported as damaged, since both flag values pass
// IsSound.
template <class T>
T FromStored(const Stored<T>& stored) {
  if constexpr (std::is_same_v<T, bool>) return stored == 1;
  else return stored;
}

// Calls visit(field) for every setting's field, whatever its type.
template <class Visit>
void ForEachField(Visit&& visit) {
  // The tables hold different field types, so the visitor must be generic. Their order is also the
  // order of the keys in the lists that Load and ChangedKeys fill.
  for (const auto& field : kFlags) visit(field);
  for (const auto& field : kCounts) visit(field);
  for (const auto& field : kAmounts) visit(field);
  for (const auto& field : kTexts) visit(field);
}

}  // namespace

// Starts from the defaults and overwrites only what reads well. A stored TimeShowAds of -5 leaves
// 20 in place and adds "TimeShowAds" to the damaged keys.
AdSettings AdSettings::Load(const engine::PreferenceStore& store, std::vector<std::string>* damaged,
                            std::initializer_list<std::string_view> only) {
  AdSettings settings;
  ForEachField([&]<class T>(const Field<T>& field) {
    if (only.size() != 0 && std::find(only.begin(), only.end(), field.key) == only.end()) return;
    const auto value = store.GetValue(field.key);
    if (!value) return;  // never written: the default
    // The stored type must match exactly: an integer under a float key gives null here and counts
    // as damaged, with no conversion tried.
    const auto* stored = std::get_if<Stored<T>>(&*value);
    if (stored && IsSound(field.key, FromStored<T>(*stored))) settings.*field.member = FromStored<T>(*stored);
    else if (damaged) damaged->push_back(field.key);
  });
  return settings;
}

std::vector<std::string> AdSettings::ChangedKeys(const AdSettings& before) const {
  std::vector<std::string> keys;
  ForEachField([&]<class T>(const Field<T>& field) {
    // Values are compared exactly, without tolerance for floats.
    if (!(this->*field.member == before.*field.member)) keys.push_back(field.key);
  });
  return keys;
}

bool AdSettings::Store(engine::PreferenceStore& store, const std::vector<std::string>& keys) const {
  engine::PreferenceBatch batch;
  ForEachField([&]<class T>(const Field<T>& field) {
    if (std::find(keys.begin(), keys.end(), field.key) == keys.end()) return;
    const T& value = this->*field.member;
    // The branch is chosen at compile time from the field's type, so each setting is written in
    // the form Load expects back.
    if constexpr (std::is_same_v<T, bool>) batch.SetInt(field.key, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, int>) batch.SetInt(field.key, value);
    else if constexpr (std::is_same_v<T, float>) batch.SetFloat(field.key, value);
    else batch.SetString(field.key, value);
  });
  // With no matching key there is nothing to write, and that counts as success without a commit.
  return batch.IsEmpty() || store.Commit(batch);
}

std::vector<std::string> AdSettings::ApplyRemote(const std::string& platform, const RemoteLookup& lookup) {
  std::vector<std::string> taken;
  // The prefix must bring its own separator: "android_" and "firstTime" give "android_firstTime".
  const auto value = [&](const char* key) { return lookup(platform + key); };
  const auto refuse = [&](const char* key, const RemoteConfigValue& v, const char* wanted) {
    engine::Log::Warning(std::string("BridgeController: remote ") + platform + key + " kept the stored value (" +
                         wanted + " expected, got " + v.Describe() + ")");
  };
  // Setting and key are recorded together, so the answer names exactly the settings that were
  // assigned.
  const auto take = [&](auto& setting, auto got, const char* storedKey) {
    setting = std::move(got);
    taken.push_back(storedKey);
  };
  const auto readFlag = [&](const char* key, const char* storedKey, bool& setting) {
    const auto v = value(key);
    if (auto b = v.BooleanValue()) take(setting, *b, storedKey);
    else refuse(key, v, "a boolean");
  };
  // Intervals and counts are whole numbers of zero or more; a negative one would show ads back to back.
  const auto readSeconds = [&](const char* key, const char* storedKey, float& setting, const char* wanted) {
    const auto v = value(key);
    if (auto n = v.WholeValue(); n && *n >= 0) take(setting, static_cast<float>(*n), storedKey);
    else refuse(key, v, wanted);
  };
  const auto readCount = [&](const char* key, const char* storedKey, int& setting) {
    const auto v = value(key);
    if (auto n = v.TruncatedValue(); n && *n >= 0) take(setting, *n, storedKey);
    else refuse(key, v, "a number, 0 or more");
  };
  const auto readTier = [&](const char* key, const char* storedKey, std::string& setting) {
    const auto v = value(key);
    const auto text = v.StringValue();
    // These are the limits IsSound applies to the stored text, so a tier list taken here is
    // accepted again by Load.
    if (text && !text->empty() && text->size() <= kMaxTierBytes) take(setting, *text, storedKey);
    else refuse(key, v, "a non-empty text of ad unit ids");
  };

  // In the order the remote configuration has always been read, each with its stored key.
  readFlag("firstTime", "OpenAdsOnAwake", OpenAdsOnAwake);
  readCount("LevelAllowADS", "LevelShowAds", LevelShowAds);
  readSeconds("timeIntersitialDefault", "TimeShowAds", TimeShowAds, "a whole number of seconds, 0 or more");
  readFlag("showadsingame", "CanShowAdsIngame", CanShowAdsIngame);
  readSeconds("timeshowadsingame", "TimeShowAdsIngame", TimeShowAdsIngame, "a whole number of seconds, 0 or more");
  readFlag("showadsAOA", "CanShowAOA", CanShowAOA);
  readCount("countShowAOA", "aoa_show", CountShowAOA);
  readTier("adsTierShow", "TierShow", InterTier);
  readSeconds("taichithreshold", "taichi_threshold", TaichiThreshold, "a whole number, 0 or more");
  return taken;
}
