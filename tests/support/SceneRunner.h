#pragma once
// Plays the one-player scene headless the way a player would: scripted touches on the screen through the
// engine's input, timed from the moment the diver stands, and frames until the jump is judged.
#include <string>

#include "app/CommandLine.h"
#include "app/scenes/Scenes.h"
#include "diving/Stickman.h"
#include "engine/core/InputScript.h"
#include "engine/ui/UiCanvas.h"
#include "modes/GameplayController.h"
#include "support/RoundFixture.h"

class SceneRunnerFixture : public RoundFixture {
 protected:
  static constexpr int kFps = 90;

  SceneRunnerFixture() : canvas(std::make_unique<engine::UiCanvas>(*engine)) {}
  ~SceneRunnerFixture() override { canvas.reset(); }  // it leaves the engine before the engine goes

  // Seconds from the moment the diver stands (press and release) or from the take-off (tuck down and up);
  // a tuck down below 0 means no tuck.
  struct Timing {
    double down = 0.3, up = 0.8;
    double tuckDown = -1.0, tuckUp = -1.0;
  };

  void LoadScene(const std::string& name = "Splorna") {
    app::RegisterScenes(*engine, app::CommandLine{});
    engine->GetScenes().LoadSceneNow(name);
  }

  double Now() const { return engine->GetTime().GetRealtimeSinceStartup(); }
  void Frames(int n) { engine->RunFrames(n, &script); }
  void Seconds(double s) { Frames(static_cast<int>(s * kFps + 0.5)); }

  // Frames until the controller has a standing diver other than `previous`; null after maxSeconds.
  Stickman* WaitForStandingDiver(const engine::Ref<Stickman>& previous, double maxSeconds = 6.0) {
    for (int f = 0; f < maxSeconds * kFps; ++f) {
      GameplayController* round = GameplayController::instance;
      Stickman* diver = round ? round->GetControlStickman() : nullptr;
      if (diver && diver->stickState == FREE && !previous) return diver;
      if (previous && diver && diver != previous.Get() && diver->stickState == FREE) return diver;
      Frames(1);
    }
    return nullptr;
  }

  // Plays one jump of the standing diver with fingers on the screen; the result code, or 99 when the jump
  // was not judged within maxSeconds.
  int PlayJump(Stickman& diver, const Timing& t, double maxSeconds = 12.0) {
    const double start = Now();
    script.TouchDown(start + t.down, kFinger);
    script.TouchUp(start + t.up, kFinger);
    if (t.tuckDown >= 0.0) {
      script.TouchDown(start + t.up + t.tuckDown, kFinger);
      script.TouchUp(start + t.up + t.tuckUp, kFinger);
    }
    engine::Ref<Stickman> watched(&diver);
    for (int f = 0; f < maxSeconds * kFps; ++f) {
      Frames(1);
      if (!watched) return 99;
      if (watched->isJudged && script.IsFinished()) return watched->resultCode;
    }
    return 99;
  }

  static constexpr glm::vec2 kFinger{640.f, 360.f};
  engine::InputScript script;
  std::unique_ptr<engine::UiCanvas> canvas;  // routes the fingers to the touch areas, as in the game
};
