// A screenshot of the one-player scene on one stage of one map, at a chosen output size, headless:
//   stage-shot OUT.png MAP STAGE [WxH] [FRAMES] [SCRIPT]
// The diver stands on the stage after the camera's glide (FRAMES, default 180), or plays a script of touches
// (lines like "1.5 down 640 360", seconds from the stage's start) to be caught aiming or in the air. For
// checking the framing of tall stages and of narrow and wide windows.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/MapFactory.h"
#include "app/Screenshot.h"
#include "app/TemporaryFolder.h"
#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "modes/GameplayController.h"

int main(int argc, char** argv) {
  if (argc < 4 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: stage-shot OUT.png MAP STAGE [WxH] [FRAMES] [SCRIPT]\n");
    return argc >= 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  const int map = std::atoi(argv[2]);
  const int stage = std::atoi(argv[3]);
  glm::ivec2 size{1280, 720};
  if (argc > 4 && (std::sscanf(argv[4], "%dx%d", &size.x, &size.y) != 2 || size.x < 16 || size.y < 16)) {
    std::fprintf(stderr, "stage-shot: bad size \"%s\" (expected WxH)\n", argv[4]);
    return 2;
  }
  const int frames = argc > 5 ? std::atoi(argv[5]) : 180;
  if (map < 0 || map >= app::MapFactory::kMapCount || stage < 0 || frames <= 0) {
    std::fprintf(stderr, "stage-shot: map 0..%d, stage from 0, frames above 0\n", app::MapFactory::kMapCount - 1);
    return 2;
  }
  const app::TemporaryFolder scratch("splorna-stage-shot");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "stage-shot: cannot make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path data = scratch.Path() / "data";
  app::CommandLine options;
  options.headless = true;
  options.scene = "Splorna";
  options.seed = 1;
  options.dataDir = data.string();
  app::Game game(options, argv[0]);
  engine::Engine& engine = game.GetEngine();
  if (auto* prefs = engine.GetService<engine::PreferenceStore>()) prefs->SetInt("MapUsing", map);
  app::ScreenshotTarget shot(engine, size);
  engine.GetScenes().LoadSceneNow(options.scene);
  engine.RunFrames(1);  // the round starts on stage 0
  GameplayController* round = GameplayController::instance;
  if (!round || stage >= round->GetStageCount()) {
    std::fprintf(stderr, "stage-shot: map %d has %d stages\n", map, round ? round->GetStageCount() : 0);
    return 2;
  }
  std::optional<engine::InputScript> script;
  if (argc > 6) {
    std::string error;
    script = engine::InputScript::Load(argv[6], &error);
    if (!script) {
      std::fprintf(stderr, "stage-shot: cannot read the script %s: %s\n", argv[6], error.c_str());
      return 2;
    }
  }
  round->CurrentStage = stage;
  round->StartNewGame();
  for (int i = 0; i < frames; ++i) engine.RunFrames(1, script ? &*script : nullptr);
  return shot.Write(argv[1]) ? 0 : 1;
}
