// splorna-soak: plays scripted runs of the one-player scene for a stretch of game time and reports the
// process's resident memory at the start and at the end, to catch memory that grows over a long game.
// Headless by default; --window draws every frame in a window as play does (a display is needed: under a
// virtual one, xvfb-run -s "-screen 0 1280x720x24" splorna-soak --window --minutes 3).
//   splorna-soak [--minutes M] [--window] [--renderer auto|gpu|software] [--seed N]
// Prints one JSON line: {"minutes":…, "frames":…, "jumps":…, "rss_start_mb":…, "rss_end_mb":…, "growth_mb":…}.
// Exit code 1 when the growth is 5 MB or more.
//
// --idle menu|pause measures a still screen in a window as play shows it instead: the menu (its first start's
// bonus closed) or a paused round, at --size WxH, paced on the real clock for --seconds after it settles, and
// prints the processor time it takes per second (a share of one core: over the whole stretch, and the least
// and most of its single seconds, as the menu's background changes every 7 s) and the resident memory:
//   xvfb-run -s "-screen 0 3840x2160x24" taskset -c 0,1 splorna-soak --idle pause --size 1920x1080
// {"idle":…, "size":…, "renderer":…, "seconds":…, "cpu_per_second":…, "cpu_per_second_least":…,
//  "cpu_per_second_most":…, "rss_mb":…, "frames":…, "presents":…, "late_presents":…}
#include <sys/resource.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <SDL2/SDL.h>

#include "app/Game.h"
#include "app/TemporaryFolder.h"
#include "app/looks/GameRenderer.h"
#include "diving/Stickman.h"
#include "diving/World.h"
#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController.h"

namespace {

constexpr int kFps = World::FRAME_RATE;  // as the game plays
constexpr double kAllowedGrowthMb = 5.0;
constexpr glm::vec2 kFinger{640.f, 360.f};

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Draws each frame into a window when asked to, so the soak covers the drawing's memory too.
class Drawing {
 public:
  Drawing(engine::Engine& engine, engine::RendererChoice choice) {
    if (!window_.Open("Splorna soak", engine::Window::kDefaultSize, choice)) {
      std::fprintf(stderr, "splorna-soak: no window (%s)\n", window_.GetError().c_str());
      return;
    }
    renderer_ = std::make_unique<app::GameRenderer>(window_, engine);
  }
  bool IsOpen() const { return renderer_ != nullptr; }
  void Frame(engine::Engine& engine) {
    SDL_PumpEvents();
    if (auto* ui = engine.GetService<engine::UiCanvas>()) ui->SetScreenSize(window_.GetDrawableSize());
    renderer_->DrawFrame();
    window_.Present();
  }

 private:
  engine::Window window_;
  std::unique_ptr<app::GameRenderer> renderer_;
};

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A still screen in a window, run as play runs it: unchanged frames left undrawn, the still screen's low rate,
// frames paced on the real clock.
class IdleRun {
 public:
  IdleRun(engine::Engine& engine, glm::ivec2 size, engine::RendererChoice choice) : engine_(engine) {
    if (!window_.Open("Splorna idle", size, choice)) {
      std::fprintf(stderr, "splorna-soak: no window (%s)\n", window_.GetError().c_str());
      return;
    }
    pump_ = std::make_unique<engine::EventPump>(window_);
    renderer_ = std::make_unique<app::GameRenderer>(window_, engine);
    renderer_->GetRenderer().SetSkipsUnchangedFrames(true);
    pump_->onExposed.Add([this] { renderer_->GetRenderer().RedrawNextFrame(); });
    pacer_.SetBetweenSleeps([this] { pump_->Gather(); });
    pacer_.SetWakeWhen([this] { return still_.IsStill() && engine::EventPump::HasWaiting(); });
  }
  bool IsOpen() const { return renderer_ != nullptr; }
  std::string Describe() const { return window_.Describe(); }
  const engine::FramePacer& GetPacer() const { return pacer_; }

  // Runs frames for `seconds` of real time; the script's input is fed on the same clock.
  long Run(double seconds, engine::InputScript& script) {
    const double end = engine_.GetTime().GetRealtimeSinceStartup() + seconds;
    long frames = 0;
    while (engine_.GetTime().GetRealtimeSinceStartup() < end) {
      const double frameEnd = engine_.GetTime().GetRealtimeSinceStartup() + frameSeconds_;
      pump_->Pump(engine_.GetInput(), frameEnd);
      if (auto* ui = engine_.GetService<engine::UiCanvas>()) ui->SetScreenSize(window_.GetDrawableSize());
      script.Feed(engine_.GetInput(), frameEnd);
      engine_.Frame(static_cast<float>(frameSeconds_));
      if (still_.BeginFrame(frameSeconds_)) renderer_->GetRenderer().RedrawNextFrame();
      const bool drawn = renderer_->DrawFrame();
      if (drawn) window_.Present();
      still_.EndFrame(drawn);
      pacer_.NotePresent(drawn);
      pacer_.SetTargetRate(still_.GetFrameRate(engine_.GetTime().GetTargetFrameRate()));
      frameSeconds_ = pacer_.Wait();
      ++frames;
    }
    return frames;
  }
  void ResetStats() { pacer_.ResetStats(); }

 private:
  engine::Engine& engine_;
  engine::Window window_;
  std::unique_ptr<engine::EventPump> pump_;
  std::unique_ptr<app::GameRenderer> renderer_;
  engine::StillScreen still_;
  engine::FramePacer pacer_ = engine::FramePacer::WithSdlClock();
  double frameSeconds_ = 1.0 / 60.0;
};

int MeasureIdle(const std::string& what, glm::ivec2 size, const std::string& renderer, double seconds,
                const app::CommandLine& options, const char* argv0) {
  app::Game game(options, argv0);
  engine::Engine& engine = game.GetEngine();
  engine.GetScenes().LoadSceneNow(what == "pause" ? "Splorna" : "MenuGame");
  IdleRun run(engine, size, engine::Window::ParseRendererChoice(renderer));
  if (!run.IsOpen()) return 4;
  engine::InputScript script;
  // Escape pauses the round, or closes the menu's first-start bonus (a quit it may ask for is not obeyed here).
  const double now = engine.GetTime().GetRealtimeSinceStartup();
  script.KeyDown(now + 2.0, engine::Key::Escape);
  script.KeyUp(now + 2.05, engine::Key::Escape);
  run.Run(4.0, script);  // the press, the panels' tweens, the first pictures painted
  run.ResetStats();
  std::vector<double> perSecond;
  const double from = ProcessorSeconds();
  long frames = 0;
  for (int s = 0; s < static_cast<int>(seconds + 0.5); ++s) {
    const double before = ProcessorSeconds();
    frames += run.Run(1.0, script);
    perSecond.push_back(ProcessorSeconds() - before);
  }
  const double total = (ProcessorSeconds() - from) / std::max<std::size_t>(perSecond.size(), 1);
  const engine::PacingStats stats = run.GetPacer().GetStats();
  std::string described = run.Describe();
  std::replace(described.begin(), described.end(), '"', '\'');
  std::printf(
      "{\"idle\": \"%s\", \"size\": \"%dx%d\", \"renderer\": \"%s\", \"seconds\": %zu, "
      "\"cpu_per_second\": %.4f, \"cpu_per_second_least\": %.4f, \"cpu_per_second_most\": %.4f, "
      "\"rss_mb\": %.1f, \"frames\": %ld, \"presents\": %d, \"late_presents\": %d}\n",
      what.c_str(), size.x, size.y, described.c_str(), perSecond.size(), total,
      perSecond.empty() ? 0.0 : *std::min_element(perSecond.begin(), perSecond.end()),
      perSecond.empty() ? 0.0 : *std::max_element(perSecond.begin(), perSecond.end()), ResidentMb(), frames,
      stats.presents, stats.latePresents);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 10.0;
  bool inWindow = false;
  std::string renderer = "auto";
  unsigned seed = 1;
  CLI::App cli{"splorna-soak - plays runs for a long stretch and reports the resident memory"};
  cli.add_option("--minutes", minutes, "game time to play, in minutes");
  cli.add_flag("--window", inWindow, "draw every frame in a window");
  cli.add_option("--renderer", renderer, "window drawing: auto, gpu or software")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  cli.add_option("--seed", seed, "seed of the random timings");
  std::string idle;
  std::string sizeText = "1280x720";
  double idleSeconds = 10.0;
  cli.add_option("--idle", idle, "measure a still screen in a window instead: menu or pause")
      ->check(CLI::IsMember({"menu", "pause"}));
  cli.add_option("--size", sizeText, "with --idle: the window's size, WxH");
  cli.add_option("--seconds", idleSeconds, "with --idle: real seconds measured")->check(CLI::Range(1.0, 600.0));
  CLI11_PARSE(cli, argc, argv);
  glm::ivec2 size{0, 0};
  if (std::sscanf(sizeText.c_str(), "%dx%d", &size.x, &size.y) != 2 || size.x < 480 || size.y < 270 || size.x > 16384 ||
      size.y > 16384) {
    std::fprintf(stderr, "splorna-soak: --size wants WxH, from 480x270 to 16384x16384 (got \"%s\")\n",
                 sizeText.c_str());
    return 2;
  }
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);

  const app::TemporaryFolder scratch("splorna-soak");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "splorna-soak: cannot make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path data = scratch.Path() / "data";
  app::CommandLine options;
  options.headless = true;  // sound and the window are this tool's business
  options.seed = seed;
  options.dataDir = data.string();
  if (!idle.empty()) return MeasureIdle(idle, size, renderer, idleSeconds, options, argv[0]);
  int exitCode = 0;
  {
    app::Game game(options, argv[0]);
    engine::Engine& engine = game.GetEngine();
    engine.GetScenes().LoadSceneNow("Splorna");
    std::optional<Drawing> drawing;
    if (inWindow) {
      drawing.emplace(engine, engine::Window::ParseRendererChoice(renderer));
      if (!drawing->IsOpen()) return 4;
    }
    engine::InputScript script;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> tuck(0.1, 0.6), hold(0.3, 1.0);
    const long frames = static_cast<long>(minutes * 60.0 * kFps);
    const long warmUp = 10 * kFps;  // the first jumps fill the caches that stay
    double startMb = 0.0;
    int jumps = 0;
    engine::Ref<Stickman> scripted;
    for (long f = 0; f < frames; ++f) {
      GameplayController* round = GameplayController::instance;
      Stickman* diver = round ? round->GetControlStickman() : nullptr;
      const double now = engine.GetTime().GetRealtimeSinceStartup();
      if (diver && diver != scripted.Get() && diver->stickState == FREE && script.IsFinished() &&
          engine.GetTime().GetTime() >= round->acceptPressesFrom) {
        // A jump with a random tuck: some succeed, some fail and end the run on the result card.
        const double up = now + 0.5;
        const double tuckDown = up + tuck(random);
        script.TouchDown(now + 0.1, kFinger);
        script.TouchUp(up, kFinger);
        script.TouchDown(tuckDown, kFinger);
        script.TouchUp(tuckDown + hold(random), kFinger);
        scripted = diver;
        ++jumps;
      } else if (round && !diver && script.IsFinished()) {
        round->StartNewGame();  // the run ended: a new one, as the result card's button does
      } else if (round && diver && diver == scripted.Get() && diver->isJudged && script.IsFinished() &&
                 f % (8 * kFps) == 0) {
        round->CancelInvoke();  // a run that ended on the result card: play again
        round->StartNewGame();
      }
      engine.RunFrames(1, &script);
      if (drawing) drawing->Frame(engine);
      if (f == warmUp) startMb = ResidentMb();
    }
    const double endMb = ResidentMb();
    const double growth = endMb - startMb;
    std::printf("{\"minutes\": %.1f, \"frames\": %ld, \"jumps\": %d, \"window\": %s, \"rss_start_mb\": %.1f, "
                "\"rss_end_mb\": %.1f, \"growth_mb\": %.2f}\n",
                minutes, frames, jumps, inWindow ? "true" : "false", startMb, endMb, growth);
    exitCode = growth < kAllowedGrowthMb ? 0 : 1;
  }
  return exitCode;
}
