// The bridge's typed rules for remote values: a fetched configuration document, whatever it holds, is applied
// through RemoteConfig and BridgeController::GetData as a good fetch is, and every stored setting stays a value
// the ad gates can use (no negative interval or count, no tier text past its cap).
#include <cmath>
#include <string>

#include "app/TemporaryFolder.h"
#include "fuzz/FuzzSupport.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/BridgeController.h"
#include "monetization/RemoteConfig.h"

namespace {

// A store in a folder of its own: the remote configuration keeps each good document beside the store and the
// analytics log lives there too, which must not land in the folder the fuzzer runs in.
struct Services {
  app::TemporaryFolder folder{"splorna-fuzz-bridge"};
  engine::PreferenceStore prefs{engine::PreferenceStore::DefaultFile(folder.Path())};
  fuzz::Headless headless;
  BridgeController* bridge = nullptr;
  RemoteConfig* remote = nullptr;
  Services() {
    if (!folder.IsMade()) __builtin_trap();
    headless.engine.SetService<engine::PreferenceStore>(&prefs);
    auto& scene = headless.engine.GetScene();
    auto& go = scene.CreateObject("BridgeController");
    auto& analytics = go.AddComponent<AnalyticsManager>();
    bridge = &go.AddComponent<BridgeController>();
    bridge->analytics = &analytics;
    remote = &scene.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
    headless.engine.RunFrames(1);
  }
};

bool IsGoodSeconds(float s) { return std::isfinite(s) && s >= 0.f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  static Services services;
  services.remote->FetchComplete(RemoteConfig::TaskOutcome::Completed, std::string(fuzz::Text(data, size)), {});
  const AdSettings ads = services.bridge->GetAdSettings();
  if (!IsGoodSeconds(ads.TimeShowAds) || !IsGoodSeconds(ads.TimeShowAdsIngame)) __builtin_trap();
  if (!IsGoodSeconds(ads.TaichiThreshold)) __builtin_trap();
  if (ads.LevelShowAds < 0 || ads.CountShowAOA < 0) __builtin_trap();
  if (ads.InterTier.size() > AdSettings::kMaxTierBytes) __builtin_trap();
  return 0;
}
