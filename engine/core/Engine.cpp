/*
 * Advances the game by one frame: the clocks move first, then input, fixed steps, updates,
 * routines and destruction run against them in a set order. Game time owed to physics gathers in
 * an accumulator that fixed steps drain, so a frame may run none or several. The headless runners
 * call the same Frame with a constant delta.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Engine::Engine() : scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
  // Done in the body while all members still exist; left to member destruction, scenes_ would go
  // before scene_.
  scene_->UnloadAll(false);
  routines_.StopEverything();
}

void Engine::Frame(float realDeltaSeconds) {
  FrameSpan span{time_.realtime_, 0.0, time_.time_, 0.0};
  time_.unscaledDeltaTime_ = realDeltaSeconds;
  time_.realtime_ += realDeltaSeconds;
  // The cap comes before the scale and spares realtime_, so a long stall passes in full there but
  // not in game time.
  time_.deltaTime_ = std::min(realDeltaSeconds, Time::kMaximumDeltaTime) * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;
  span.realEnd = time_.realtime_;
  span.gameEnd = time_.time_;

  input_.BeginFrame(span);
  // Iterates a copy, so a system may add or remove systems during the pass; one removed midway is
  // still called in it and must stay alive until then.
  for (auto* s : std::vector<System*>(systems_)) s->BeginFrame();
  scene_->RunStarts();
  RunFixedSteps();
  scene_->RunStarts();
  scene_->RunUpdate();
  for (auto* s : std::vector<System*>(systems_)) s->Update(time_.deltaTime_);
  routines_.RunFrame();
  invokes_.RunDue();
  scene_->RunLateUpdate();
  for (auto* s : std::vector<System*>(systems_)) s->LateUpdate(time_.deltaTime_);
  scene_->RunDelayedDestroys(time_.time_);
  scene_->ApplyDestroys();
  scenes_.EndFrame();
  for (auto* s : std::vector<System*>(systems_)) s->EndFrame();
}

void Engine::RunFixedSteps() {
  // With a 0.02 step, an empty accumulator and a 0.05 delta, two steps run and 0.01 carries over.
  time_.fixedAccumulator_ += time_.deltaTime_;
  const double step = time_.fixedDeltaTime_;
  // A small tolerance so that 0.02 s of accumulated float frame times still counts as one step.
  while (time_.fixedAccumulator_ + 1e-7 >= step) {
    time_.fixedAccumulator_ -= step;
    time_.inFixedStep_ = true;
    // The calls, events and fixed-seconds waits of the moments in the step act before it, each reading its own
    // moment as the time (what it starts counts from then), never before the step's start.
    const double stepStart = time_.fixedTime_, stepEnd = stepStart + step;
    const auto atMoment = [&](double moment) { time_.callMoment_ = std::max(moment, stepStart); };
    input_.BeginStep(stepEnd);
    stepCalls_.RunDue(stepEnd, atMoment);
    routines_.RunStepStart(stepEnd, atMoment);
    time_.callMoment_ = -1.0;
    time_.fixedTime_ = stepEnd;
    scene_->RunFixedUpdate();
    for (auto* s : std::vector<System*>(systems_)) s->FixedStep(time_.fixedDeltaTime_);
    routines_.RunFixedStep();
    time_.inFixedStep_ = false;
  }
}

void Engine::RunFrames(int frames, InputScript* script) {
  const float dt = 1.f / static_cast<float>(std::max(1, time_.targetFrameRate_));
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    if (script) script->Feed(input_, time_.realtime_ + dt);
    Frame(dt);
  }
}

void Engine::RunUntil(double realTime, InputScript* script) {
  // Half a frame of slack stops at the nearest frame: at 60 per second, 1.0 takes 60 frames
  // despite rounding.
  const double dt = 1.0 / std::max(1, time_.targetFrameRate_);
  while (time_.realtime_ + dt * 0.5 < realTime && !quitRequested_) RunFrames(1, script);
}

void Engine::AddSystem(System& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Engine::RemoveSystem(System& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Engine::SetApplicationPaused(bool paused) { scene_->NotifyApplicationPause(paused); }
void Engine::SetApplicationFocused(bool focused) { scene_->NotifyApplicationFocus(focused); }

}  // namespace engine
