// Cost of one frame of windowed play, the way the window runs it: the engine's frame, the drawing of the
// one-player scene and the present, for each way the window can draw. The software renderer drawing into the
// window's framebuffer is measured always (SDL's "dummy" video driver stands in when there is no display);
// the GPU renderer where the display offers an accelerated one that is not itself software OpenGL. At 90
// frames a second a frame has 11.1 ms; the software path's aim is under 8 ms at 1920 x 1080.
// Run it under a virtual display to see both X11 paths: xvfb-run -s "-screen 0 1920x1080x24" bench_WindowFrameBench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <SDL2/SDL.h>

#include "app/Game.h"
#include "app/TemporaryFolder.h"
#include "app/looks/GameRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiCanvas.h"

namespace {

// A jump every few seconds, so the frames measured hold a standing, a crouching and a flying diver.
constexpr const char* kScript =
    "3.0 down 640 360\n3.5 up 640 360\n3.8 down 640 360\n4.6 up 640 360\n"
    "9.0 down 640 360\n9.5 up 640 360\n9.8 down 640 360\n10.6 up 640 360\n";

void DrawInWindow(benchmark::State& state, engine::RendererChoice choice) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  const glm::ivec2 size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const app::TemporaryFolder scratch("splorna-window-bench");
  const std::filesystem::path& dir = scratch.Path();
  app::CommandLine options;
  options.headless = true;  // no sound device; the window is opened here
  options.seed = 1;
  options.dataDir = (dir / "data").string();
  app::Game game(options, "bench");
  engine::Engine& engine = game.GetEngine();
  engine.GetScenes().LoadSceneNow("Splorna");
  {
    engine::Window window;
    if (!window.Open("Splorna bench", size, choice)) {
      state.SkipWithError(("no window: " + window.GetError()).c_str());
      return;
    }
    if (choice == engine::RendererChoice::Gpu && window.IsSoftware()) {
      state.SkipWithError(("no GPU renderer here: " + window.GetRendererReason()).c_str());
      return;
    }
    engine::InputScript script = *engine::InputScript::Parse(kScript, nullptr);
    app::GameRenderer renderer(window, engine);
    auto* ui = engine.GetService<engine::UiCanvas>();
    const float dt = 1.f / 90.f;
    auto frame = [&] {
      SDL_PumpEvents();
      if (ui) ui->SetScreenSize(window.GetDrawableSize());
      script.Feed(engine.GetInput(), engine.GetTime().GetRealtimeSinceStartup() + dt);
      engine.Frame(dt);
      renderer.DrawFrame();
      window.Present();
    };
    for (int i = 0; i < 90; ++i) frame();  // the sprites and text painted once, the camera's glide under way
    for (auto _ : state) frame();
    state.SetLabel(window.GetRendererReason());
  }
}

void BM_WindowFrame_Software(benchmark::State& state) { DrawInWindow(state, engine::RendererChoice::Software); }
void BM_WindowFrame_Gpu(benchmark::State& state) { DrawInWindow(state, engine::RendererChoice::Gpu); }

BENCHMARK(BM_WindowFrame_Software)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_WindowFrame_Gpu)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
