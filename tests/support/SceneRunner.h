#pragma once
// Plays the one-player scene headless the way a player would: scripted touches on the screen through the
// engine's input, timed from the moment the diver stands, and frames until the jump is judged.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/scenes/Scenes.h"
#include "diving/Stickman.h"
#include "diving/World.h"
#include "engine/core/Engine.h"
#include "engine/core/InputScript.h"
#include "engine/ui/UiCanvas.h"
#include "modes/GameplayController.h"
#include "support/RoundFixture.h"

class ScenePlayer {
 public:
  static constexpr int kFps = World::FRAME_RATE;  // as the game plays
  static constexpr glm::vec2 kFinger{640.f, 360.f};

  // Seconds from the moment the diver stands (press and release) or from the take-off (tuck down and up);
  // a tuck down below 0 means no tuck.
  struct Timing {
    double down = 0.3, up = 0.8;
    double tuckDown = -1.0, tuckUp = -1.0;
  };

  explicit ScenePlayer(engine::Engine& engine) : engine_(engine) {}

  engine::InputScript& GetScript() { return script_; }
  double Now() const { return engine_.GetTime().GetRealtimeSinceStartup(); }
  void Frames(int n) { engine_.RunFrames(n, &script_); }
  void Seconds(double s) { Frames(static_cast<int>(s * kFps + 0.5)); }
  void TouchDown(double at) { script_.TouchDown(at, kFinger); }
  void TouchUp(double at) { script_.TouchUp(at, kFinger); }

  // Frames until the controller has a standing diver other than `previous` that takes presses (the camera's
  // opening glide is over); null after maxSeconds.
  Stickman* WaitForStandingDiver(const engine::Ref<Stickman>& previous, double maxSeconds = 6.0) {
    for (int f = 0; f < maxSeconds * kFps; ++f) {
      GameplayController* round = GameplayController::instance;
      Stickman* diver = round ? round->GetControlStickman() : nullptr;
      const bool takesPresses = round && engine_.GetTime().GetTime() >= round->acceptPressesFrom;
      if (diver && diver->stickState == FREE && takesPresses && (!previous || diver != previous.Get())) return diver;
      Frames(1);
    }
    return nullptr;
  }

  // Plays one jump of the standing diver with a finger on the screen; the result code, or 99 when the jump
  // was not judged within maxSeconds.
  int PlayJump(Stickman& diver, const Timing& t, double maxSeconds = 12.0) {
    const double start = Now();
    TouchDown(start + t.down);
    TouchUp(start + t.up);
    if (t.tuckDown >= 0.0) {
      TouchDown(start + t.up + t.tuckDown);
      TouchUp(start + t.up + t.tuckUp);
    }
    engine::Ref<Stickman> watched(&diver);
    for (int f = 0; f < maxSeconds * kFps; ++f) {
      Frames(1);
      if (!watched) return 99;
      if (watched->isJudged && script_.IsFinished()) return watched->resultCode;
    }
    return 99;
  }

 private:
  engine::Engine& engine_;
  engine::InputScript script_;
};

// The round fixture with the game's scenes registered and a UI canvas routing the fingers, as in the game.
class SceneRunnerFixture : public RoundFixture {
 protected:
  using Timing = ScenePlayer::Timing;
  static constexpr glm::vec2 kFinger = ScenePlayer::kFinger;

  SceneRunnerFixture() : canvas(std::make_unique<engine::UiCanvas>(*engine)), player(*engine), script(player.GetScript()) {}
  ~SceneRunnerFixture() override { canvas.reset(); }  // it leaves the engine before the engine goes

  void LoadScene(const std::string& name = "Splorna") {
    app::RegisterScenes(*engine, app::CommandLine{});
    engine->GetScenes().LoadSceneNow(name);
  }
  double Now() const { return player.Now(); }
  void Frames(int n) { player.Frames(n); }
  void Seconds(double s) { player.Seconds(s); }
  Stickman* WaitForStandingDiver(const engine::Ref<Stickman>& previous) { return player.WaitForStandingDiver(previous); }
  int PlayJump(Stickman& diver, const Timing& t) { return player.PlayJump(diver, t); }

  std::unique_ptr<engine::UiCanvas> canvas;
  ScenePlayer player;
  engine::InputScript& script;
};
