// Wall time from the start of the game to its first menu frame, headless: the app and its services created,
// the loading scene with its bar (its own pace is about 3.6 s of game time, which headless frames run through
// at once), the bounded waits answered at once (no network: the checker answers offline straight away; the
// consent answered on an earlier start), the menu scene built and prepared, one frame of it. Aim: under 300 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "monetization/ConsentAnswer.h"

namespace {

std::filesystem::path ScratchDir() {
  std::random_device rd;
  auto path = std::filesystem::temp_directory_path() / ("splorna-bench-menu-" + std::to_string(rd()));
  std::filesystem::create_directories(path);
  return path;
}

void StartToFirstMenuFrame(benchmark::State& state) {
  const auto dir = ScratchDir();
  app::CommandLine options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = dir.string();
  {
    engine::PreferenceStore store(engine::PreferenceStore::DefaultFile(dir));
    ConsentAnswer{}.Store(store);
  }
  engine::LogCapture quiet;  // the log is not part of the figure
  int frames = 0;
  for (auto _ : state) {
    app::Game game(options, "splorna");
    engine::Engine& e = game.GetEngine();
    e.GetScenes().LoadSceneNow("Loading");
    frames = 0;
    while (e.GetScenes().GetActiveSceneName() != "MenuGame" && frames < 2000) {
      e.RunFrames(1);
      ++frames;
    }
    e.RunFrames(1);  // the menu's first frame
  }
  state.counters["frames"] = frames;
  std::filesystem::remove_all(dir);
}
BENCHMARK(StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
