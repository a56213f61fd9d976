#pragma once
// The options of the splorna executable, parsed from argv.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Core.h"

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
  std::string logLevel;           // "error", "warning" or "info"; empty: warning in a window, info headless
  bool verbose = false;           // the same as --log-level info
  bool fullscreen = false;        // start in full screen (remembered for the next start)
  std::optional<glm::ivec2> windowSize;  // --window WxH (remembered for the next start)
};

// What the game's exit code means; listed by --help and the manual page.
enum ExitCode : int {
  kExitOk = 0,
  kExitWriteFailed = 1,   // the screenshot or the sound recording could not be written
  kExitBadArguments = 2,  // unknown or malformed arguments, an unknown scene, an unreadable --script file
  kExitNoCatalogs = 3,    // the game's catalogs are missing or damaged
  kExitNoDisplay = 4,     // no window can be opened
  kExitFolderInUse = 5,   // another copy of the game plays on the same data folder
};

// Returns nullopt when the game should not start: the arguments are wrong (exitCode kExitBadArguments, with a
// message on stderr) or --help / --version was asked for (exitCode 0, printed on stdout).
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

// The log lines printed to stderr under these options: --log-level, else info with --verbose, else warnings in
// a window (expected conditions are not a player's business) and everything headless (tests and tools).
engine::LogLevel PrintLevelOf(const CommandLine& options);

// "1600x900" as a window size; nullopt unless both are whole numbers from 320 to 16384.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

}  // namespace app
