// Cost of one durable preference write (committed and synced before it returns) and of one read, which the game
// pays on every stored-value access because the store keeps no cache.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"

namespace {
namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    store_ = std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::DefaultFile(dir_));
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  engine::PreferenceStore& Get() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

void BM_DurableSetInt(benchmark::State& state) {
  TempStore store;
  std::int32_t value = 0;
  for (auto _ : state) store.Get().SetInt("Coin", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  TempStore store;
  store.Get().SetInt("Coin", 100);
  for (auto _ : state) benchmark::DoNotOptimize(store.Get().GetInt("Coin"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
