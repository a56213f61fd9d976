#include "app/WindowedLoop.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/WindowState.h"
#include "app/looks/AppIcon.h"
#include "app/looks/GameRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

constexpr long kWarmUpFrames = 90;
constexpr int kWindowIconSize = 128;  // desktops scale it for their title bars and task switchers

void LogPacing(const engine::FramePacer& pacer) {
  const engine::PacingStats stats = pacer.GetStats();
  if (stats.frames == 0) return;
  engine::Log::Info(
      fmt::format("window: {} frames after the first second, mean {:.3f} ms ({:.1f} fps), worst {:.3f} ms, {} late, "
                  "spin {:.3f} ms a frame (at most {:.3f} ms); {} presents, {} late, worst {:.3f} ms between two",
                  stats.frames, stats.meanInterval * 1000.0, 1.0 / stats.meanInterval, stats.worstInterval * 1000.0,
                  stats.lateFrames, stats.meanSpin * 1000.0, stats.worstSpin * 1000.0, stats.presents,
                  stats.latePresents, stats.worstPresentInterval * 1000.0));
}

}  // namespace

int RunWindowed(engine::Engine& engine, engine::AudioDevice& audio, const CommandLine& options,
                engine::InputScript* script) {
  engine::Window window;
  auto* prefs = engine.GetService<engine::PreferenceStore>();
  const WindowState start =
      WindowStateStore::ChooseStart(options, prefs ? WindowStateStore::Load(*prefs) : WindowState{});
  if (!window.Open("Splorna", *start.size, engine::Window::ParseRendererChoice(options.renderer),
                   start.fitToDisplay ? engine::WindowSizing::FitDisplay : engine::WindowSizing::AsAsked)) {
    std::fprintf(stderr,
                 "Splorna cannot open its window (%s). Is there a display? Without one, run "
                 "\"splorna --headless --frames N --screenshot FILE.png\".\n",
                 window.GetError().c_str());
    return kExitNoDisplay;
  }
  window.SetIcon(AppIcon::MakeSurface(kWindowIconSize).get());
  window.SetFullscreen(start.fullscreen);
  engine::Log::Info("window: " + window.Describe());
  engine::EventPump pump(window);
  pump.onFocusChanged.Add([&engine](bool focused) { engine.SetApplicationFocused(focused); });
  pump.onPausedChanged.Add([&engine, &audio](bool paused) {
    engine.SetApplicationPaused(paused);
    audio.SetPaused(paused);  // no sound from a minimised game
  });
  GameRenderer renderer(window, engine);
  // A frame that would look like the one on the screen is not drawn nor presented: a still screen (pause, a
  // dialog, the menu between its animations) costs the frame's update alone.
  renderer.GetRenderer().SetSkipsUnchangedFrames(true);
  pump.onExposed.Add([&renderer] { renderer.GetRenderer().RedrawNextFrame(); });
  engine::StillScreen still;
  engine::FramePacer pacer = engine::FramePacer::WithSdlClock();
  // X11 is read only when SDL's queue is pumped, and SDL stamps an event as it reads it: reading while the pacer
  // sleeps keeps a press's moment (to 2 ms), where the next frame's pump would date it to that frame's start.
  pacer.SetBetweenSleeps([&pump] { pump.Gather(); });
  pacer.SetWakeWhen([&still] { return still.IsStill() && engine::EventPump::HasWaiting(); });
  double frameSeconds = 1.0 / std::max(1, engine.GetTime().GetTargetFrameRate());
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    // The frame about to run ends, on the engine's clock, now: the events waiting happened during it.
    const double frameEnd = engine.GetTime().GetRealtimeSinceStartup() + frameSeconds;
    if (!pump.Pump(engine.GetInput(), frameEnd) || engine.IsQuitRequested()) break;
    // Touches arrive in drawable pixels; the UI lays out and hit-tests against the same size.
    if (auto* ui = engine.GetService<engine::UiCanvas>()) ui->SetScreenSize(window.GetDrawableSize());
    if (script) script->Feed(engine.GetInput(), frameEnd);
    engine.Frame(static_cast<float>(frameSeconds));
    if (still.BeginFrame(frameSeconds)) renderer.GetRenderer().RedrawNextFrame();
    const bool drawn = renderer.DrawFrame();
    if (drawn) window.Present();
    still.EndFrame(drawn);
    pacer.NotePresent(drawn);
    audio.Update(frameSeconds);
    // The rate the game asks for now (the round asks for 90), or the still screen's.
    pacer.SetTargetRate(still.GetFrameRate(engine.GetTime().GetTargetFrameRate()));
    frameSeconds = pacer.Wait();
    // The first second paints the sprites and the text once; the pacing reported is the steady one after it.
    if (frame == kWarmUpFrames) pacer.ResetStats();
  }
  LogPacing(pacer);
  if (prefs) WindowStateStore::Save(*prefs, {window.GetWindowedSize(), window.IsFullscreen()});
  return 0;
}

}  // namespace app
