// splorna-soak: plays scripted runs of the one-player scene for a stretch of game time and reports the
// process's resident memory at the start and at the end, to catch memory that grows over a long game.
// Headless by default; --window draws every frame in a window as play does (a display is needed: under a
// virtual one, xvfb-run -s "-screen 0 1280x720x24" splorna-soak --window --minutes 3).
//   splorna-soak [--minutes M] [--window] [--renderer auto|gpu|software] [--seed N]
// Prints one JSON line: {"minutes":…, "frames":…, "jumps":…, "rss_start_mb":…, "rss_end_mb":…, "growth_mb":…}.
// Exit code 1 when the growth is 5 MB or more.
#include <unistd.h>

#include <CLI/CLI.hpp>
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
  CLI11_PARSE(cli, argc, argv);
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
