// Cost of one headless frame of the one-player scene ("Splorna") on its first site (map 0) with a diver in the
// air: the ragdoll and the trick torque, the rippling surface with its trigger boxes, the site's props, the
// camera following, the coins, the round controller. Real time at 90 frames a second leaves 11.1 ms per frame;
// the aim is under 0.15 ms, so that bots and tests can play many jumps quickly.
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
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "modes/GameplayController.h"

namespace {

constexpr int kFps = World::FRAME_RATE;  // as the game plays
constexpr glm::vec2 kFinger{640.f, 360.f};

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

bool InFlight(const Stickman* diver) { return diver && (diver->stickState == FLYING || diver->stickState == TUCKING); }

// Sets a fresh diver on the current stage, crouches, jumps, and runs on until it is well in the air and tucking.
// False when no diver could be made to fly.
bool StartFlight(engine::Engine& engine, engine::InputScript& script) {
  GameplayController* round = GameplayController::instance;
  if (!round) return false;
  round->CancelInvoke();
  round->StartNewGame();
  engine.RunFrames(2, &script);
  Stickman* diver = round->GetControlStickman();
  if (!diver) return false;
  // The scene's opening glide holds presses back for its first second.
  while (engine.GetTime().GetTime() < round->acceptPressesFrom) engine.RunFrames(1, &script);
  const double now = engine.GetTime().GetRealtimeSinceStartup();
  script.TouchDown(now + 0.3, kFinger);
  script.TouchUp(now + 0.8, kFinger);
  script.TouchDown(now + 1.0, kFinger);  // tuck from 0.2 s after the take-off: the trick's full torque
  script.TouchUp(now + 1.8, kFinger);
  engine.RunFrames(static_cast<int>(1.2 * kFps), &script);
  return InFlight(round->GetControlStickman());
}

void BM_OnePlayerFrameWithADiverInFlight(benchmark::State& state) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);  // the diver's information lines would drown the figure
  ScratchDir data;
  app::CommandLine options;
  options.headless = true;
  options.dataDir = data.String();
  options.seed = 7;
  app::Game game(options, "bench_OnePlayerFrameBench");
  engine::Engine& engine = game.GetEngine();
  engine.GetScenes().LoadSceneNow("Splorna");
  engine::InputScript script;
  engine.RunFrames(1, &script);
  if (!StartFlight(engine, script)) {
    state.SkipWithError("the one-player scene has no diver that flies (missing resources?)");
    return;
  }
  const engine::PhysicsWorld* physics = engine.GetService<engine::PhysicsWorld>();
  int restarts = 0;
  double frameSeconds = 0.0;  // the frames in flight alone, for the label
  // At 90 frames a second and 50 physics steps a second, four frames in nine hold no step: their mean is the
  // frame's cost outside the physics steps (everything the game and engine do besides stepping).
  double stepFreeSeconds = 0.0;
  long stepFreeFrames = 0;
  for (auto _ : state) {
    const long stepsBefore = physics ? physics->GetStepCount() : 0;
    const auto before = std::chrono::steady_clock::now();
    engine.RunFrames(1, &script);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    frameSeconds += seconds;
    if (physics && physics->GetStepCount() == stepsBefore) {
      stepFreeSeconds += seconds;
      ++stepFreeFrames;
    }
    if (InFlight(GameplayController::instance->GetControlStickman()) || !script.IsFinished()) continue;
    state.PauseTiming();  // the entry and the next set-up are not part of a frame in flight
    ++restarts;
    const bool flying = StartFlight(engine, script);
    state.ResumeTiming();
    if (!flying) {
      state.SkipWithError("no further flight");
      break;
    }
  }
  state.counters["jumps"] = restarts + 1;
  if (state.iterations() == 0) return;
  const double perFrame = frameSeconds / static_cast<double>(state.iterations());
  const double stepFree = stepFreeFrames ? stepFreeSeconds / static_cast<double>(stepFreeFrames) : 0.0;
  state.counters["outside_steps_us"] = stepFree * 1e6;
  char label[160];
  std::snprintf(label, sizeof label, "%.1f us a frame (%.1f us outside physics steps), %.0f times faster than real time at %d fps",
                perFrame * 1e6, stepFree * 1e6, 1.0 / (perFrame * kFps), kFps);
  state.SetLabel(label);
}
BENCHMARK(BM_OnePlayerFrameWithADiverInFlight)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
