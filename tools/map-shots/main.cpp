// Screenshots of the one-player scene "Splorna" on each map, headless, with the software renderer:
//   map-shots OUT_DIR [FRAMES]      writes OUT_DIR/splorna_map<id>.png for the ten maps
// Each map runs in its own fresh data folder with the map chosen in the stored settings, as a player who
// picked it would see it after FRAMES frames (default 180: the camera has glided to the stage).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/MapFactory.h"
#include "app/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
  const int frames = argc > 2 ? std::atoi(argv[2]) : 180;
  if (argc < 2 || argv[1][0] == '-' || frames <= 0) {
    std::fprintf(stderr, "usage: map-shots OUT_DIR [FRAMES]\n");
    return argc >= 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const app::TemporaryFolder scratch("splorna-map-shots");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "map-shots: cannot make a temporary folder\n");
    return 1;
  }
  int failures = 0;
  for (int id = 0; id < app::MapFactory::kMapCount; ++id) {
    const std::filesystem::path data = scratch.Path() / ("map" + std::to_string(id));  // a fresh player each
    app::CommandLine options;
    options.headless = true;
    options.frames = frames;
    options.scene = "Splorna";
    options.seed = 1;
    options.dataDir = data.string();
    options.screenshot = (out / ("splorna_map" + std::to_string(id) + ".png")).string();
    app::Game game(options, argv[0]);
    if (auto* prefs = game.GetEngine().GetService<engine::PreferenceStore>()) prefs->SetInt("MapUsing", id);
    failures += game.Run() != 0;
  }
  return failures == 0 ? 0 : 1;
}
