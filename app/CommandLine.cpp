/*
 * Fills a CommandLine from argv and decides whether the game may start at all. CLI11 writes the
 * options straight into the struct's fields, so an option left out keeps the default set there.
 * The window size is the exception: it arrives as text, is checked during the parse and is
 * converted after it. PrintLevelOf works on the finished options and needs no parser.
 */
#include "app/CommandLine.h"

#include <charconv>

#include <CLI/CLI.hpp>

#include "app/ProductNames.h"

namespace app {

namespace {

constexpr int kSmallestWindowSide = 320;
constexpr int kLargestWindowSide = 16384;

const char* const kExitCodesFooter =
    "Exit codes:\n"
    "  0  the game ended normally\n"
    "  1  the screenshot or the sound recording could not be written\n"
    "  2  bad arguments, an unknown scene or an unreadable --script file\n"
    "  3  the game's catalogs are missing or damaged (reinstall the resources)\n"
    "  4  no window can be opened (no display; try --headless)\n"
    "  5  another copy of the game plays on the same data folder";

// from_chars skips no blanks and takes no plus sign, and the number must reach the end of the
// text: "900" passes, while "900px", " 900" and an empty text fail. side may already hold the
// number when the range check fails, so use it only after true.
bool ParseSide(std::string_view text, int& side) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc() && end == text.data() + text.size() && side >= kSmallestWindowSide &&
         side <= kLargestWindowSide;
}

}  // namespace

// Splits at the first x of either case: "1600x900" gives "1600" and "900". A second x stays in the
// right half, so "1600x900x2" fails in ParseSide.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
  const auto cross = text.find_first_of("xX");
  if (cross == std::string::npos) return std::nullopt;
  glm::ivec2 size;
  const std::string_view all(text);
  if (!ParseSide(all.substr(0, cross), size.x) || !ParseSide(all.substr(cross + 1), size.y)) return std::nullopt;
  return size;
}

// The order of the tests sets the priority: an explicit "error" or "warning" beats both --verbose
// and --headless, so --headless --log-level error prints errors only.
engine::LogLevel PrintLevelOf(const CommandLine& options) {
  if (options.logLevel == "error") return engine::LogLevel::Error;
  if (options.logLevel == "warning") return engine::LogLevel::Warning;
  if (options.logLevel == "info" || options.verbose || options.headless) return engine::LogLevel::Info;
  return engine::LogLevel::Warning;
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
  CommandLine cmd;
  CLI::App cli{"Splorna - a stickman diving game"};
  cli.add_flag("--headless", cmd.headless, "run without a window or sound");
  cli.add_option("--frames", cmd.frames, "number of frames to run, then quit (window or headless)");
  cli.add_option("--screenshot", cmd.screenshot, "write a PNG of the last frame");
  cli.add_option("--scene", cmd.scene, "scene to open (Loading, MenuGame, Splorna, Splorna2P, ...)");
  cli.add_option("--seed", cmd.seed, "seed of the random generator");
  cli.add_option("--data-dir", cmd.dataDir, "folder of the player's saved data");
  cli.add_option("--script", cmd.script, "file of timed touches and keys to play");
  // Other words must be stopped here: ApplyDeveloperReset compares with these two and would log
  // any other word as applied without resetting anything.
  cli.add_option("--reset", cmd.reset, "developer reset of the player's progress: money | unlock-all")
      ->check(CLI::IsMember({"money", "unlock-all"}));
  cli.add_option("--renderer", cmd.renderer,
                 "window drawing: auto (the GPU unless OpenGL is itself software), gpu, or software")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  cli.add_option("--record-sound", cmd.recordSound,
                 "headless: write the sound mix to this WAV file; the announcer alone to FILE-lead.wav, the music and "
                 "ambience alone to FILE-beds.wav");
  cli.add_flag("--authoring", cmd.authoring, "authoring keys on (space dumps the diver's joints)");
  cli.add_option("--services", cmd.services,
                 "base address of the outside services, e.g. http://127.0.0.1:8765 (tools/splorna-services)");
  cli.add_flag("--offline", cmd.offline,
               "no outside contact at all: no time hosts, no connectivity probe, no services (also the stored "
               "setting outsideContactOff=1)");
  cli.add_option("--time-hosts", cmd.timeHosts, "http(s) addresses whose Date header gives the time, comma-separated");
  cli.add_option("--probe-url", cmd.probeUrl, "http(s) address the connectivity check asks");
  cli.add_option("--install-source", cmd.installSource, "install source recorded with the first open");
  cli.add_option("--ads", cmd.ads, "the ad network: house (the game's own ads) or none (no ads)")
      ->check(CLI::IsMember({"house", "none"}));
  cli.add_option("--log-level", cmd.logLevel,
                 "log lines printed: error, warning (default in a window) or info (default headless)")
      ->check(CLI::IsMember({"error", "warning", "info"}));
  cli.add_flag("-v,--verbose", cmd.verbose, "print every log line (the same as --log-level info)");
  cli.add_flag("--fullscreen", cmd.fullscreen, "start in full screen (F11 or Alt+Enter toggles it)");
  // CLI11 keeps a reference to this text and fills it in parse, so it must stay in scope until
  // then.
  std::string windowText;
  cli.add_option("--window", windowText, "the window's size, e.g. 1600x900 (else the last one, fitted to the display)")
      ->check([](const std::string& text) {
        // For CLI11 an empty result accepts the value; any other text is the complaint and ends in
        // the catch below.
        return ParseWindowSize(text) ? std::string() : "WIDTH x HEIGHT, each 320 to 16384, e.g. 1600x900";
      });
  cli.set_version_flag("--version", std::string("splorna ") + GameVersion(), "print the version and exit");
  cli.footer(kExitCodesFooter);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int cliCode = cli.exit(e);  // prints the help, the version or the complaint
    // CLI11 has its own error numbers; all but 0 (help and version) become the one code the footer
    // lists. On success exitCode is left untouched.
    exitCode = cliCode == 0 ? kExitOk : kExitBadArguments;
    return std::nullopt;
  }
  // The check above has already accepted this text, so the conversion yields a size. Without
  // --window the field stays nullopt.
  if (!windowText.empty()) cmd.windowSize = ParseWindowSize(windowText);
  return cmd;
}

}  // namespace app
