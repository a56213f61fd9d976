// The --script option as a careless command line gives it: a file that is no script ends the start with one
// clear line and exit code 2, before it can take the machine's memory.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

TEST(ScriptFile, ADeviceThatNeverEndsIsRefusedWithOneLine) {
  TempDir dir;
  app::CommandLine options;
  options.headless = true;
  options.frames = 1;
  options.dataDir = dir.Path().string();
  options.script = "/dev/zero";
  engine::LogCapture log;
  app::Game game(options, "splorna");
  EXPECT_EQ(game.Run(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "cannot read input script /dev/zero: larger than 4194304 bytes; refused"));
}

}  // namespace
