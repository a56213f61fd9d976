// Screenshots of tricks in their tuck, headless, with the software renderer: the one-player scene on POOL SEA's
// first stage, a finger that crouches, jumps and tucks at the same moments for every trick, and a picture the
// same time into the held tuck, so the tuck shapes can be compared side by side.
//   tuck-shots OUT_DIR [TRICK...]     writes OUT_DIR/tuck_<trick>.png (default tricks 0 1 6 9: Frontflip,
//                                      Frontflip Pike, Layout Backflip, Backflip XOut)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr double kCrouch = 2.5;    // s after start: the camera has glided to the stage and the diver stands
constexpr double kJump = 3.0;
constexpr double kTuck = 3.3;      // 0.3 s into the flight
constexpr double kPicture = 3.9;   // 0.6 s into the held tuck
constexpr double kGainerKick = 0.35;  // the gainer's leg kick before it leaves the board
constexpr int kFps = 90;

bool IsGainer(int trick) { return trick >= 14 && trick <= 17; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: tuck-shots OUT_DIR [TRICK...]\n");
    return argc >= 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  std::vector<int> tricks;
  for (int i = 2; i < argc; ++i) tricks.push_back(std::atoi(argv[i]));
  if (tricks.empty()) tricks = {0, 1, 6, 9};
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const app::TemporaryFolder scratch("splorna-tuck-shots");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "tuck-shots: cannot make a temporary folder\n");
    return 1;
  }
  int failures = 0;
  for (size_t i = 0; i < tricks.size(); ++i) {
    const int trick = tricks[i];
    const std::filesystem::path data = scratch.Path() / ("shot" + std::to_string(i));  // a fresh player each
    std::filesystem::create_directories(data);
    const double shift = IsGainer(trick) ? kGainerKick : 0.0;
    const std::filesystem::path script = data / "touches.txt";
    std::ofstream(script) << kCrouch << " down 640 360\n"
                          << kJump << " up 640 360\n"
                          << kTuck + shift << " down 640 360\n";
    app::CommandLine options;
    options.headless = true;
    options.frames = static_cast<int>(std::lround((kPicture + shift) * kFps));
    options.scene = "Splorna";
    options.seed = 1;
    options.dataDir = data.string();
    options.script = script.string();
    options.screenshot = (out / ("tuck_" + std::to_string(trick) + ".png")).string();
    app::Game game(options, argv[0]);
    if (auto* prefs = game.GetEngine().GetService<engine::PreferenceStore>()) prefs->SetInt("TuckUsing", trick);
    failures += game.Run() != 0;
  }
  return failures == 0 ? 0 : 1;
}
