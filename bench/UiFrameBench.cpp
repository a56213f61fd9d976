// The UI toolkit's share of a frame: layout, routing and the draw list of the "UITest" panel (about 60
// widgets, a clipped scroll view), headless, without drawing. Prints the time per frame.
#include <benchmark/benchmark.h>

#include "app/scenes/SceneBuilders.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace {

void BM_UiTestPanelFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::UiCanvas canvas(engine);
  engine.GetScenes().Register("UITest", [](engine::Engine& e) { app::BuildUITestScene(e); });
  engine.GetScenes().LoadSceneNow("UITest");
  engine.RunFrames(2);
  for (auto _ : state) {
    engine.RunFrames(1);
    benchmark::DoNotOptimize(canvas.GetDrawList().commands.size());
  }
  state.counters["commands"] = static_cast<double>(canvas.GetDrawList().commands.size());
}
BENCHMARK(BM_UiTestPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
  engine::Engine engine;
  engine::UiCanvas canvas(engine);
  engine.GetScenes().Register("UITest", [](engine::Engine& e) { app::BuildUITestScene(e); });
  engine.GetScenes().LoadSceneNow("UITest");
  engine.RunFrames(2);
  for (auto _ : state) benchmark::DoNotOptimize(canvas.FindTouchAreaAt({300.f, 0.f}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
