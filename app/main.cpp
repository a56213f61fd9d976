/*
 * Parses the command line, then runs the game unless parsing ends it.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  engine::Log::SetPrintLevel(app::PrintLevelOf(*options));
  // argc may be zero, leaving argv[0] null.
  app::Game game(*options, argc > 0 ? argv[0] : "splorna");
  return game.Run();
}
