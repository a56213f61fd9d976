// The game and its data folder as a player meets them: a second copy on the same folder, and a folder where
// progress cannot be saved.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ProductNames.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "kit/Quillon.h"
#include "shell/SaveProblemNotice.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace {

// Starts real games without a window on temporary folders and checks how they deal with the
// folder: who holds it, what the player is told when it cannot be used, and which names and paths
// the game passes on. Headless builds the options for this, with the folder given explicitly so
// that a test does not touch the player's own data. The order of construction matters, since the
// first game on a folder takes it and a second one finds it in use.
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
  // Capturing starts after the first game is built, so the text checked below comes from the
  // second one.
  testing::internal::CaptureStderr();
  app::Game second(Headless(dir.Path(), 2), "splorna");
  const int code = second.Run();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, app::Game::kExitFolderInUse);
  EXPECT_NE(message.find("already running"), std::string::npos) << message;
  EXPECT_NE(message.find(dir.Path().string()), std::string::npos) << message;
  // The first copy runs only now, after the second has ended, which shows that the refused start
  // did not disturb it.
  EXPECT_EQ(first.Run(), 0) << "the first copy plays on";
}

TEST(DataFolder, TheOnePlayerSceneTellsThePlayerThatProgressIsNotSaved) {
  TempDir dir;
  // A plain file stands where the path needs a directory, so file/data below it cannot be created,
  // whatever rights the user has.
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

// The game names its folder, its lock and its resources variable; the engine below it names none of them.
TEST(DataFolder, TheGameGivesTheEngineItsOwnNames) {
  const engine::AppNames names = app::ProductNames();
  EXPECT_EQ(names.dataFolder, "splorna");
  EXPECT_EQ(names.resourcesVariable, "SPLORNA_RESOURCES");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    // The folder name is appended to the variable's value: /data/xdg and splorna give
    // /data/xdg/splorna.
    EXPECT_EQ(engine::PreferenceStore::DefaultDataDir(names), std::filesystem::path("/data/xdg/splorna"));
  }
  {
    ScopedEnv resources("SPLORNA_RESOURCES", "/elsewhere/resources");
    // The variable's value is taken as it is, with no folder name appended, and it wins over the
    // program path passed in.
    EXPECT_EQ(engine::Resources::DefaultRoot("/nowhere/splorna", names), std::filesystem::path("/elsewhere/resources"));
  }
  TempDir dir;
  // The kit's path is shared by the whole process and building a game changes it, so it is kept
  // here and put back at the end for the tests that follow.
  const std::filesystem::path before = Mossgate::Quillon::GetPersistentDataPath();
  {
    app::Game game(Headless(dir.Path(), 1), "splorna");
    ASSERT_TRUE(game.HasDataFolder());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "splorna.lock"));
    EXPECT_EQ(Mossgate::Quillon::GetPersistentDataPath(), dir.Path()) << "the kit's files stay beside the store";
  }
  Mossgate::Quillon::SetPersistentDataPath(before);
}

}  // namespace
