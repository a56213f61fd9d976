#include "app/WindowedLoop.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/looks/GameRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

constexpr long kWarmUpFrames = 90;

// Returns false when the game should stop.
bool PumpEvents(engine::Window& window, engine::Engine& engine, engine::AudioDevice& audio) {
  const engine::WindowMetrics metrics{window.GetPixelScale(), window.GetDrawableSize()};
  SDL_Event event;
  bool keepGoing = true;
  while (SDL_PollEvent(&event)) {
    const engine::WindowRequest request = engine::WindowRequestOf(event);
    if (request.quit) keepGoing = false;
    if (request.toggleFullscreen) window.ToggleFullscreen();
    if (request.focused) engine.SetApplicationFocused(*request.focused);
    if (request.paused) {
      engine.SetApplicationPaused(*request.paused);
      audio.SetPaused(*request.paused);  // no sound from a minimised game
    }
    if (auto input = engine::TranslateEvent(event, metrics)) engine.GetInput().Push(std::move(*input));
  }
  return keepGoing;
}

void LogPacing(const engine::FramePacer& pacer) {
  const engine::PacingStats stats = pacer.GetStats();
  if (stats.frames == 0) return;
  engine::Log::Info(fmt::format(
      "window: {} frames after the first second, mean {:.3f} ms ({:.1f} fps), worst {:.3f} ms, {} late, "
      "spin {:.3f} ms a frame (at most {:.3f} ms)",
      stats.frames, stats.meanInterval * 1000.0, 1.0 / stats.meanInterval, stats.worstInterval * 1000.0,
      stats.lateFrames, stats.meanSpin * 1000.0, stats.worstSpin * 1000.0));
}

}  // namespace

int RunWindowed(engine::Engine& engine, engine::AudioDevice& audio, const CommandLine& options,
                engine::InputScript* script) {
  engine::Window window;
  if (!window.Open("Splorna", engine::Window::kDefaultSize, engine::Window::ParseRendererChoice(options.renderer))) {
    std::fprintf(stderr,
                 "Splorna cannot open its window (%s). Is there a display? Without one, run "
                 "\"splorna --headless --frames N --screenshot FILE.png\".\n",
                 window.GetError().c_str());
    return 4;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window.GetRenderer(), &info);
  const glm::ivec2 drawable = window.GetDrawableSize();
  engine::Log::Info(fmt::format("window: video driver {}, renderer {} ({}), {}x{} pixels",
                                SDL_GetCurrentVideoDriver(), info.name ? info.name : "?", window.GetRendererReason(),
                                drawable.x, drawable.y));
  SDL_StartTextInput();  // the name fields read typed text
  GameRenderer renderer(window.GetRenderer(), engine);
  engine::FramePacer pacer = engine::FramePacer::WithSdlClock();
  double frameSeconds = 1.0 / std::max(1, engine.GetTime().GetTargetFrameRate());
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (!PumpEvents(window, engine, audio) || engine.IsQuitRequested()) break;
    // Touches arrive in drawable pixels; the UI lays out and hit-tests against the same size.
    if (auto* ui = engine.GetService<engine::UiCanvas>()) ui->SetScreenSize(window.GetDrawableSize());
    if (script) script->Feed(engine.GetInput(), engine.GetTime().GetRealtimeSinceStartup() + frameSeconds);
    engine.Frame(static_cast<float>(frameSeconds));
    renderer.DrawFrame();
    window.Present();
    audio.Update(frameSeconds);
    // The rate the game asks for now (the round asks for 90).
    pacer.SetTargetRate(engine.GetTime().GetTargetFrameRate());
    frameSeconds = pacer.Wait();
    // The first second paints the sprites and the text once; the pacing reported is the steady one after it.
    if (frame == kWarmUpFrames) pacer.ResetStats();
  }
  LogPacing(pacer);
  return 0;
}

}  // namespace app
