#pragma once
// The remotely tuned ad settings as one value: the interstitial interval and its first-show allowance, the idle
// interstitial, the app-open ad, the interstitial tiers and the revenue threshold, and the flags and counts that
// are only kept for the ad networks' sake. Each setting has its own key in the preference store, in the form the
// store has always held it (flags as the integers 0 and 1, seconds and the threshold as floats), so a store
// written by an older build reads the same. Nothing here caches: the bridge loads the value from the store each
// time it asks and writes back only what changed.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/RemoteConfigValue.h"

namespace engine {
class PreferenceStore;
}

struct AdSettings {
  static constexpr const char* kDefaultInterstitialUnit = "house-interstitial";
  // The longest tier text taken from the remote configuration (and read back from the store).
  static constexpr std::size_t kMaxTierBytes = 4096;

  bool OpenAdsOnAwake = true;  // the first interstitial of a run may come before the interval has passed
  float TimeShowAds = 20.f;    // seconds of real time between interstitials
  int LevelShowAds = 2;
  int LevelCountShowAds = 2;
  bool CanShowAdsIngame = false;                     // the idle interstitial
  float TimeShowAdsIngame = 40.f;                    // idle seconds of game time before it
  bool CanShowAOA = true;                            // app-open ads
  int CountShowAOA = 2;                              // app starts before the launch app-open ad
  std::string InterTier = kDefaultInterstitialUnit;  // comma-separated interstitial ad unit ids, best first
  float TaichiThreshold = 0.02f;                     // ad revenue batching
  bool IsFreeContinue = false;
  int RewardedLevelPlayToday = 0;
  std::string DataGamePlay;
  int simulateCountAll = 0;
  bool IsShowInstallGame = false;
  bool IsCheckShowInstallGame = false;
  bool IsRewardRateGame = false;

  bool operator==(const AdSettings&) const = default;

  // Every setting from the store; an absent key answers its default. A stored value that cannot be one of these
  // settings (another type than the key has always held, a negative or non-finite interval, a negative count, an
  // empty or overlong tier text) answers its default too, and its key is added to `damaged` when given. A flag
  // counts as set only when it is exactly 1.
  // With `only`, just those stored keys are read and the other settings keep their defaults (for a check made
  // every frame, which needs one or two of them).
  static AdSettings Load(const engine::PreferenceStore& store, std::vector<std::string>* damaged = nullptr,
                         std::initializer_list<std::string_view> only = {});
  // The stored keys of the settings that differ from `before`.
  std::vector<std::string> ChangedKeys(const AdSettings& before) const;
  // Writes the settings under the given stored keys in one transaction; the others are left as they are in the
  // store, so keys never written stay absent and keep following the defaults. False when the store refused the
  // write (it logs why).
  bool Store(engine::PreferenceStore& store, const std::vector<std::string>& keys) const;

  // Takes the nine remotely tuned settings from a fetched configuration: `value` answers a key with the platform
  // prefix ("android_firstTime"). A value that does not read as its key asks keeps the setting as it is, with
  // one warning line naming the key. Answers the stored keys of the settings taken (to be stored even when a
  // taken value equals the default, so that it stays in force).
  using RemoteLookup = std::function<RemoteConfigValue(const std::string& key)>;
  std::vector<std::string> ApplyRemote(const std::string& platform, const RemoteLookup& value);
};
