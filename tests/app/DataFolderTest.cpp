// The game and its data folder as a player meets them: a second copy on the same folder, and a folder where
// progress cannot be saved.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "shell/SaveProblemNotice.h"
#include "support/GameFixture.h"

namespace {

app::CommandLine Headless(const std::filesystem::path& dataDir, int frames) {
  app::CommandLine options;
  options.headless = true;
  options.frames = frames;
  options.dataDir = dataDir.string();
  return options;
}

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysSoAndEnds) {
  TempDir dir;
  app::Game first(Headless(dir.Path(), 2), "splorna");
  ASSERT_TRUE(first.HasDataFolder());
  testing::internal::CaptureStderr();
  app::Game second(Headless(dir.Path(), 2), "splorna");
  const int code = second.Run();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, app::Game::kExitFolderInUse);
  EXPECT_NE(message.find("already running"), std::string::npos) << message;
  EXPECT_NE(message.find(dir.Path().string()), std::string::npos) << message;
  EXPECT_EQ(first.Run(), 0) << "the first copy plays on";
}

TEST(DataFolder, TheOnePlayerSceneTellsThePlayerThatProgressIsNotSaved) {
  TempDir dir;
  std::ofstream(dir.Path() / "file") << "x";
  engine::LogCapture quiet;
  app::Game game(Headless(dir.Path() / "file" / "data", 90), "splorna");
  game.GetEngine().GetScenes().LoadSceneNow("Splorna");
  game.GetEngine().RunFrames(2);
  auto notices = game.GetEngine().GetScene().FindObjectsOfType<SaveProblemNotice>();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0]->IsShowing());
  EXPECT_NE(notices[0]->GetLabel()->GetText().find("Progress is not being saved: "), std::string::npos);
  game.GetEngine().RunFrames(90);  // and the game goes on
}

}  // namespace
