// Cost of one headless frame of the two-player scene ("Splorna2P") on its first site during a contest with both
// divers in the air: two ragdolls with their trick torques, the rippling surface, the site's props, the round's
// clock on the physics steps, both seats. The aim is under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "diving/Stickman.h"
#include "diving/World.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "modes/GameplayController2P.h"
#include "modes/MenuSelect2PUI.h"
#include "modes/PlayerController.h"

namespace {

constexpr int kFps = World::FRAME_RATE;

class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("splorna-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string String() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

bool InFlight(const PlayerController* seat) {
  const Stickman* diver = seat ? seat->ControlStickman.Get() : nullptr;
  return diver && (diver->stickState == FLYING || diver->stickState == TUCKING);
}

bool BothInFlight(const GameplayController2P& round) {
  return InFlight(round.pController[0].Get()) && InFlight(round.pController[1].Get());
}

// A fresh contest (a long one, so the clock never ends it here), both players pressing together through their
// seats (crouch, jump, tuck), running on until both divers are in the air and tucking.
bool StartFlights(engine::Engine& engine) {
  GameplayController2P* round = GameplayController2P::instance;
  if (!round) return false;
  // The selection screen's play button, without its interstitial: the screen goes, the contest starts.
  if (auto* selection = engine.GetScene().FindObjectOfType<MenuSelect2PUI>()) selection->Hide();
  round->duration = 90;
  for (const auto& seat : round->pController)
    if (seat) seat->CancelInvoke();  // the last entries' respawns would replace the new divers mid-jump
  round->StartNewGame();
  engine.RunFrames(2);
  auto both = [round](void (PlayerController::*act)()) {
    for (const auto& seat : round->pController)
      if (seat) (seat.Get()->*act)();
  };
  both(&PlayerController::OnPressDownScreen);
  engine.RunFrames(kFps / 2);
  both(&PlayerController::OnPressUpScreen);
  engine.RunFrames(kFps / 5);
  both(&PlayerController::OnPressDownScreen);  // the trick's full torque
  engine.RunFrames(kFps / 2);
  return BothInFlight(*round);
}

void BM_TwoPlayerFrameWithBothDiversInFlight(benchmark::State& state) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  ScratchDir data;
  app::CommandLine options;
  options.headless = true;
  options.dataDir = data.String();
  options.seed = 7;
  app::Game game(options, "bench_TwoPlayerFrameBench");
  engine::Engine& engine = game.GetEngine();
  engine.GetScenes().LoadSceneNow("Splorna2P");
  engine.RunFrames(2);
  if (!StartFlights(engine)) {
    state.SkipWithError("the two-player scene has no two divers that fly (missing resources?)");
    return;
  }
  int restarts = 0;
  double frameSeconds = 0.0;
  for (auto _ : state) {
    const auto before = std::chrono::steady_clock::now();
    engine.RunFrames(1);
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    if (BothInFlight(*GameplayController2P::instance)) continue;
    state.PauseTiming();  // the entries and the next set-up are not part of a frame in flight
    ++restarts;
    const bool flying = StartFlights(engine);
    state.ResumeTiming();
    if (!flying) {
      state.SkipWithError("no further flights");
      break;
    }
  }
  state.counters["contests"] = restarts + 1;
  if (state.iterations() == 0) return;
  const double perFrame = frameSeconds / static_cast<double>(state.iterations());
  char label[120];
  std::snprintf(label, sizeof label, "%.1f us a frame with both divers in flight, %.0f times faster than real time",
                perFrame * 1e6, 1.0 / (perFrame * kFps));
  state.SetLabel(label);
}
BENCHMARK(BM_TwoPlayerFrameWithBothDiversInFlight)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
