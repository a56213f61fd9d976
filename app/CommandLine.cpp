#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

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
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  }
  return cmd;
}

}  // namespace app
