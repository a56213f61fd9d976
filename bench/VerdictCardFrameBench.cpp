// The frames that open something, drawn as the window draws them (unchanged frames skipped): a failed first
// jump on the first site shows its verdict banner, and two seconds later the result card. Each iteration plays
// that jump headless on an off-screen target of the size given and times every frame (the engine's update and
// the drawing); the counters are the worst frame at the verdict and at the card (the ten frames from the one
// that shows it) and the median frame, in milliseconds, and those worsts over the period at 90 frames a
// second: under 1.5 the opening costs no visible hitch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/looks/GameRenderer.h"
#include "diving/Stickman.h"
#include "engine/core/Engine.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController.h"
#include "modes/IngameUI.h"

namespace {

constexpr int kFps = 90;
constexpr double kPeriodMs = 1000.0 / kFps;
constexpr int kWatchFrames = 10;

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

struct JumpFrames {
  std::vector<double> ms;      // every frame's update and drawing
  std::vector<double> drawMs;  // of which the drawing
  int verdictAt = -1;          // the frame that judged the entry
  int cardAt = -1;             // the frame that opened the result card
};

// A fresh game plays one jump that never tucks (a failure) and waits for the result card, drawing every frame.
bool PlayFailedJump(glm::ivec2 size, JumpFrames& out) {
  ScratchDir data;
  app::CommandLine options;
  options.headless = true;
  options.dataDir = data.String();
  options.seed = 7;
  app::Game game(options, "bench_VerdictCardFrameBench");
  engine::Engine& engine = game.GetEngine();
  engine.GetScenes().LoadSceneNow("Splorna");
  engine::SurfaceTarget target(size);
  app::GameRenderer renderer(target, engine);
  renderer.GetRenderer().SetSkipsUnchangedFrames(true);
  engine::InputScript script;
  auto frame = [&] {
    if (auto* ui = engine.GetService<engine::UiCanvas>()) ui->SetScreenSize(size);
    const auto before = std::chrono::steady_clock::now();
    engine.RunFrames(1, &script);
    const auto updated = std::chrono::steady_clock::now();
    renderer.DrawFrame();
    const auto drawn = std::chrono::steady_clock::now();
    out.ms.push_back(std::chrono::duration<double, std::milli>(drawn - before).count());
    out.drawMs.push_back(std::chrono::duration<double, std::milli>(drawn - updated).count());
  };
  frame();
  GameplayController* round = GameplayController::instance;
  if (!round) return false;
  while (engine.GetTime().GetTime() < round->acceptPressesFrom || !round->GetControlStickman()) {
    frame();
    if (out.ms.size() > 10u * kFps) return false;
  }
  Stickman* diver = round->GetControlStickman();
  const double now = engine.GetTime().GetRealtimeSinceStartup();
  const glm::vec2 finger(size.x * 0.5f, size.y * 0.5f);
  script.TouchDown(now + 0.3, finger);
  script.TouchUp(now + 0.8, finger);  // jumps, and never tucks
  IngameUI* ui = engine.GetScene().FindObjectOfType<IngameUI>();
  for (int f = 0; f < 15 * kFps && out.cardAt < 0; ++f) {
    frame();
    const int index = static_cast<int>(out.ms.size()) - 1;
    if (out.verdictAt < 0 && diver->isJudged) out.verdictAt = index;
    if (ui && ui->doneJumpCount > 0) out.cardAt = index;
  }
  for (int f = 0; f < kWatchFrames; ++f) frame();
  return out.verdictAt >= 0 && out.cardAt >= 0;
}

double WorstFrom(const std::vector<double>& ms, int from) {
  double worst = 0.0;
  for (int i = from; i < std::min<int>(from + kWatchFrames, static_cast<int>(ms.size())); ++i)
    worst = std::max(worst, ms[i]);
  return worst;
}

void BM_VerdictAndResultCard(benchmark::State& state) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double verdict = 0.0, card = 0.0, median = 0.0, verdictDraw = 0.0, cardDraw = 0.0;
  for (auto _ : state) {
    JumpFrames frames;
    if (!PlayFailedJump(size, frames)) {
      state.SkipWithError("the jump reached no verdict or no result card (missing resources?)");
      return;
    }
    verdict = std::max(verdict, WorstFrom(frames.ms, frames.verdictAt));
    card = std::max(card, WorstFrom(frames.ms, frames.cardAt));
    verdictDraw = std::max(verdictDraw, WorstFrom(frames.drawMs, frames.verdictAt));
    cardDraw = std::max(cardDraw, WorstFrom(frames.drawMs, frames.cardAt));
    std::vector<double> sorted = frames.ms;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    median = std::max(median, sorted[sorted.size() / 2]);
  }
  state.counters["verdict_ms"] = verdict;
  state.counters["card_ms"] = card;
  state.counters["median_ms"] = median;
  state.counters["verdict_draw_ms"] = verdictDraw;  // the worst drawing alone
  state.counters["card_draw_ms"] = cardDraw;
  state.counters["verdict_periods"] = verdict / kPeriodMs;
  state.counters["card_periods"] = card / kPeriodMs;
  char label[160];
  std::snprintf(label, sizeof label, "%dx%d: verdict %.1f ms, card %.1f ms, median %.1f ms (period %.1f ms)", size.x,
                size.y, verdict, card, median, kPeriodMs);
  state.SetLabel(label);
}
BENCHMARK(BM_VerdictAndResultCard)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(2)
    ->Unit(benchmark::kSecond);

}  // namespace
