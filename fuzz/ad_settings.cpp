// The stored ad settings as a damaged or hand-edited store may hold them: any key with any of the store's three
// types and any value. Whatever was stored, the loaded settings are ones the ad gates can use, and storing them
// and loading again gives the same settings.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "monetization/AdSettings.h"

namespace {

const char* const kKeys[] = {"OpenAdsOnAwake",   "TimeShowAds",       "LevelShowAds",    "LevelCountShowAds",
                             "CanShowAdsIngame", "TimeShowAdsIngame", "CanShowAOA",      "aoa_show",
                             "TierShow",         "taichi_threshold",  "IsFreeContinue",  "RewardedLevelPlayToday",
                             "DataGamePlay",     "SimulateCountAll",  "ShowInstallGame", "CheckShowInstallGame",
                             "IsRewardRateGame"};
constexpr std::size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

bool IsGoodAmount(float value) { return std::isfinite(value) && value >= 0.f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  static engine::PreferenceStore store{":memory:"};
  store.DeleteAll();
  // Each write: a key byte, a type byte, then four bytes of number or a two-byte length and that much text.
  std::size_t at = 0;
  while (at + 2 <= size) {
    const char* key = kKeys[data[at] % kKeyCount];
    const int type = data[at + 1] % 3;
    at += 2;
    if (type < 2) {
      if (at + 4 > size) break;
      std::uint32_t bits = 0;
      std::memcpy(&bits, data + at, 4);
      at += 4;
      if (type == 0) store.SetInt(key, static_cast<std::int32_t>(bits));
      else store.SetFloat(key, std::bit_cast<float>(bits));
    } else {
      if (at + 2 > size) break;
      const std::size_t length = std::min<std::size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
      store.SetString(key, fuzz::Text(data + at + 2, length));
      at += 2 + length;
    }
  }
  std::vector<std::string> damaged;
  const AdSettings loaded = AdSettings::Load(store, &damaged);
  if (!IsGoodAmount(loaded.TimeShowAds) || !IsGoodAmount(loaded.TimeShowAdsIngame)) __builtin_trap();
  if (!IsGoodAmount(loaded.TaichiThreshold)) __builtin_trap();
  if (loaded.LevelShowAds < 0 || loaded.CountShowAOA < 0) __builtin_trap();
  if (loaded.InterTier.empty() || loaded.InterTier.size() > AdSettings::kMaxTierBytes) __builtin_trap();
  // Stored back in full over the damaged values, the settings read the same and nothing is damaged any more.
  if (!loaded.Store(store, std::vector<std::string>(std::begin(kKeys), std::end(kKeys)))) __builtin_trap();
  damaged.clear();
  if (!(AdSettings::Load(store, &damaged) == loaded) || !damaged.empty()) __builtin_trap();
  return 0;
}
