#pragma once
// The options of the splorna executable, parsed from argv.
#include <optional>
#include <string>

namespace app {

struct CommandLine {
  bool headless = false;
  int frames = -1;            // headless: frames to run; -1 runs until the game quits
  std::string screenshot;     // PNG written after the last frame
  std::string scene;          // scene to open instead of the normal start
  std::optional<unsigned> seed;
  std::string dataDir;        // overrides the player's data folder
  std::string script;         // timed touches for demos and end-to-end tests
  std::string reset;          // developer resets: "money" or "unlock-all"
  bool authoring = false;     // authoring keys (joint dump) on
  std::string services;       // base address of the outside services (remote configuration, analytics upload)
  bool offline = false;       // no outside contact at all
  std::string timeHosts;      // the time hosts, comma-separated (empty: the stored or built-in ones)
  std::string probeUrl;       // the connectivity probe's address (empty: the stored or built-in one)
  std::string installSource;  // where this install came from, recorded once with the first open
  std::string ads = "house";  // the ad network: "house" (the game's own ads) or "none"
  std::string renderer = "auto";  // window drawing: "auto", "gpu" or "software"
  std::string recordSound;        // headless: the mix written here (and the announcer alone beside it)
};

// Returns nullopt and prints usage when the arguments are wrong or --help was asked for; exitCode is then set.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace app
