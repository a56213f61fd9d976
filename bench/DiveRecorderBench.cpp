// What recording a jump costs: the recorder's work in one physics step of a crouching diver (twelve part poses
// into the record, which is full and wrapping, as in a long jump), with the allocations it makes there, and
// the memory one jump's record takes, whole and as a real jump fills it. Aims: below 5 us a step, no
// allocation in a step, 200 KB a jump.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/ProductNames.h"
#include "app/StickmanFactory.h"
#include "app/sim/JumpSim.h"
#include "diving/DiveRecorder.h"
#include "diving/JumpRecord.h"
#include "diving/Stickman.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenRunner.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_RecordOneStep(benchmark::State& state) {
  engine::Resources resources(engine::Resources::DefaultRoot("", app::ProductNames()));
  engine::Engine engine;
  engine::PhysicsWorld physics;
  engine::TweenRunner tweens(engine);
  physics.Attach(engine);
  engine.SetService<engine::Resources>(&resources);
  engine.SetService<engine::TweenRunner>(&tweens);
  engine.AddSystem(tweens);
  auto prefab = app::StickmanFactory::Load(resources, 0);
  auto catalog = resources.LoadJson("TuckData");
  if (!prefab || !catalog || !catalog->is_array()) {
    state.SkipWithError("no stickman template or trick catalog");
    return;
  }
  Stickman* diver = app::StickmanFactory::Spawn(engine.GetScene(), *prefab, glm::vec3(0.f));
  diver->currentTuck = StickmanTuckData::FromCatalogRow((*catalog)[0]);
  auto record = std::make_shared<JumpRecord>();
  auto& recorder = diver->GetGameObject().AddComponent<DiveRecorder>();
  recorder.Watch(*diver, record);
  diver->ChangeState(FREE, 1.f);
  engine.RunFrames(3);
  diver->ChangeState(PREPARE, 1.f);
  for (std::size_t i = 0; i < JumpRecord::MAX_STEPS + 10; ++i) recorder.FixedUpdate();  // full: wrapping
  if (!recorder.IsRecording() || record->GetStepCount() != JumpRecord::MAX_STEPS) {
    state.SkipWithError("the diver is not being recorded");
    return;
  }
  const long before = allocations.load();
  for (auto _ : state) {
    recorder.FixedUpdate();
    benchmark::DoNotOptimize(record->GetStepCount());
  }
  state.counters["allocations_per_step"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
  engine.RemoveSystem(tweens);
  engine.GetScene().UnloadAll(false);
}
BENCHMARK(BM_RecordOneStep);

// A whole jump recorded (take-off after 0.3 s of crouch, one tuck, a second past the judgement): the steps it
// fills and the bytes they hold, against the record's fixed size.
void BM_MemoryPerJump(benchmark::State& state) {
  static app::sim::JumpSim sim(engine::Resources::DefaultRoot("", app::ProductNames()));
  app::sim::JumpOptions options;
  options.input.tucks = {{0.1, 0.8}};
  options.settleSeconds = 1.5;
  options.record = std::make_shared<JumpRecord>();
  for (auto _ : state) benchmark::DoNotOptimize(sim.Run(options).code);
  const double used = static_cast<double>(options.record->GetStepCount() * sizeof(JumpRecord::StepPoses) +
                                          options.record->GetEventCount() * sizeof(JumpRecord::Event));
  state.counters["steps"] = static_cast<double>(options.record->GetStepCount());
  state.counters["bytes_filled"] = used;
  state.counters["bytes_per_record"] = static_cast<double>(sizeof(JumpRecord));
  std::printf("record: %zu bytes whole (%zu steps of %zu bytes), a jump of %zu steps fills %.0f bytes\n",
              sizeof(JumpRecord), JumpRecord::MAX_STEPS, sizeof(JumpRecord::StepPoses), options.record->GetStepCount(),
              used);
}
BENCHMARK(BM_MemoryPerJump)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
