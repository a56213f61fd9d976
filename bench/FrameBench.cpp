// Cost of one headless frame of the frame loop with many idle components (the overhead every scene pays).
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {
struct Idle : engine::Component {
  void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_HeadlessFrameWithIdleComponents(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("idle").AddComponent<Idle>();
  engine.RunFrames(2);
  for (auto _ : state) engine.RunFrames(1);
  state.SetLabel(std::to_string(state.range(0)) + " components");
}
BENCHMARK(BM_HeadlessFrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
