#pragma once
// A headless engine for tests of the round and its props: the game fixture plus the tween runner, at the
// one-player frame rate (90 frames a second).
#include "engine/tween/TweenRunner.h"
#include "support/GameFixture.h"

class RoundFixture : public GameFixture {
 protected:
  RoundFixture() : tweens(std::make_unique<engine::TweenRunner>(*engine)) {
    engine->AddSystem(*tweens);
    engine->SetService<engine::TweenRunner>(tweens.get());
    engine->GetTime().SetTargetFrameRate(90);
  }
  ~RoundFixture() override {
    if (engine) engine->RemoveSystem(*tweens);
    ResetEngine();
  }

  engine::Scene& Scene() { return engine->GetScene(); }
  engine::GameObject& Make(const std::string& name) { return Scene().CreateObject(name); }
  // Runs the frames of the given seconds of game time (rounded to whole frames).
  void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds * 90.0 + 0.5)); }

  std::unique_ptr<engine::TweenRunner> tweens;
};
