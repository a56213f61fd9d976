// Time to draw one full frame of the one-player scene "Splorna" at 1280 x 720 with SDL's software renderer
// (what the screenshot mode does each frame, and the window falls back to without a GPU): the site, the
// diver, the water, the backgrounds and the UI. The scene runs headless first so the camera has reached the
// stage; "InFlight" scripts a jump and measures with the diver tucked in the air. Aim: under 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <SDL2/SDL.h>

#include "app/Game.h"
#include "app/TemporaryFolder.h"
#include "app/looks/GameRenderer.h"
#include "engine/render/SurfaceTarget.h"

namespace {

void DrawScene(benchmark::State& state, int frames, const char* script) {
  const app::TemporaryFolder scratch("splorna-draw-bench");
  const std::filesystem::path& dir = scratch.Path();
  app::CommandLine options;
  options.headless = true;
  options.frames = frames;
  options.scene = "Splorna";
  options.seed = 1;
  options.dataDir = (dir / "data").string();
  if (script) {
    options.script = (dir / "script.txt").string();
    std::ofstream(options.script) << script;
  }
  app::Game game(options, "bench");
  if (game.Run() != 0) {
    state.SkipWithError("the scene did not run");
    return;
  }
  engine::SurfaceTarget target({1280, 720});
  app::GameRenderer renderer(target, game.GetEngine());
  renderer.DrawFrame();  // paints the sprites and text once, as the first frame in a window does
  for (auto _ : state) {
    renderer.DrawFrame();
    SDL_RenderFlush(target.GetRenderer());
  }
  const engine::FrameStats& stats = renderer.GetRenderer().GetLastStats();
  state.counters["items"] = stats.drawItems;
  state.counters["triangles"] = stats.batch.triangleCount;
}

void BM_DrawOnePlayerFrame_Standing(benchmark::State& state) { DrawScene(state, 240, nullptr); }
void BM_DrawOnePlayerFrame_InFlight(benchmark::State& state) {
  DrawScene(state, 300, "2.0 down 640 360\n2.8 up 640 360\n3.1 down 640 360\n");
}

BENCHMARK(BM_DrawOnePlayerFrame_Standing)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawOnePlayerFrame_InFlight)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
