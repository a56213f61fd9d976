// Cost of loading the seventeen ad settings from a store on disk, which the bridge pays every frame (the idle
// interstitial asks whether it is on) and at every interstitial request, since the settings are not cached.
#include <benchmark/benchmark.h>

#include "app/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"
#include "monetization/AdSettings.h"

namespace {

void BM_LoadAdSettings(benchmark::State& state) {
  app::TemporaryFolder folder{"splorna-ad-settings-bench"};
  engine::PreferenceStore store{engine::PreferenceStore::DefaultFile(folder.Path())};
  if (state.range(0) == 1) {  // every key stored, as after a fetch and a few changes
    AdSettings changed;
    changed.TimeShowAds = 30.f;
    changed.CanShowAdsIngame = true;
    changed.Store(store, {"OpenAdsOnAwake", "TimeShowAds", "LevelShowAds", "LevelCountShowAds", "CanShowAdsIngame",
                          "TimeShowAdsIngame", "CanShowAOA", "aoa_show", "TierShow", "taichi_threshold",
                          "IsFreeContinue", "RewardedLevelPlayToday", "DataGamePlay", "SimulateCountAll",
                          "ShowInstallGame", "CheckShowInstallGame", "IsRewardRateGame"});
  }
  for (auto _ : state) benchmark::DoNotOptimize(AdSettings::Load(store));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadAdSettings)->Arg(0)->Arg(1)->ArgNames({"stored"})->Unit(benchmark::kMicrosecond);

}  // namespace
