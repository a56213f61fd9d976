#include "shell/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;

class SaveProblemNoticeTest : public GameFixture {
 protected:
  // A store that cannot be on disk (its folder is a file), so it plays in memory and says why.
  void UseUnsavableStore() {
    std::ofstream(dir.Path() / "not-a-folder") << "x";
    LogCapture quiet;
    prefs = std::make_unique<engine::PreferenceStore>(dir.Path() / "not-a-folder" / "prefs.db");
    // The line above replaced the fixture's store, so the engine has to be given the new pointer
    // or its lookups would not reach this store.
    engine->SetService<engine::PreferenceStore>(prefs.get());
  }
  SaveProblemNotice& AddNotice() {
    return engine->GetScene().CreateObject("SaveProblemNotice").AddComponent<SaveProblemNotice>();
  }
};

TEST_F(SaveProblemNoticeTest, ShowsOnceWhyProgressIsNotSavedAndTheGameGoesOn) {
  UseUnsavableStore();
  ASSERT_FALSE(prefs->GetProblem().empty());
  LogCapture log;
  auto& notice = AddNotice();
  engine->RunFrames(1);
  ASSERT_TRUE(notice.IsShowing());
  EXPECT_EQ(notice.GetLabel()->GetText(), "Progress is not being saved: " + prefs->GetProblem() + ".");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Progress is not being saved"));
  const int frameRate = engine->GetTime().GetTargetFrameRate();
  // The showing time is turned into frames at the current rate; the two extra frames make up for
  // the cast rounding down and for the frame on which the notice goes.
  engine->RunFrames(static_cast<int>(SaveProblemNotice::kShowSeconds * frameRate) + 2);
  EXPECT_FALSE(notice.IsShowing());
  engine->RunFrames(5 * frameRate);
  EXPECT_FALSE(notice.IsShowing()) << "the same problem is shown once";
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  prefs->SetInt("Coin", 5);  // values still last for this run
  EXPECT_EQ(prefs->GetInt("Coin"), 5);
}

// A damaged save file was replaced: the player is told once per run how many values came back and where the
// damaged file is kept, in the first scene that shows the notice and not again in the next.
TEST_F(SaveProblemNoticeTest, TellsOnceThatADamagedFileWasReplacedAndWhereItIsKept) {
  const std::filesystem::path file = dir.Path() / "damaged.db";
  {
    engine::PreferenceStore healthy(file);
    healthy.SetFloat("Coin", 20000.f);
  }
  std::filesystem::resize_file(file, 3000);  // cut inside its second page
  {
    LogCapture quiet;
    prefs = std::make_unique<engine::PreferenceStore>(file);
  }
  engine->SetService<engine::PreferenceStore>(prefs.get());
  ASSERT_TRUE(prefs->GetRecovery().has_value());
  auto& notice = AddNotice();
  engine->RunFrames(1);
  ASSERT_TRUE(notice.IsShowing());
  const std::string text = notice.GetLabel()->GetText();
  EXPECT_EQ(text, "Your save file was damaged: " + std::to_string(prefs->GetRecovery()->recoveredValues) +
                      " values were recovered. A copy of the damaged file is kept at " +
                      prefs->GetRecovery()->keptAt.string());
  auto& nextScenes = AddNotice();
  engine->RunFrames(2);
  EXPECT_FALSE(nextScenes.IsShowing()) << "told once per run";
  EXPECT_TRUE(notice.IsShowing());
}

// Another program holds the lock: after the store's notice delay the line names the lock; once the lock lifts and
// the writes land, the line goes at the next check.
TEST_F(SaveProblemNoticeTest, ALockIsShownWhileItHoldsTheWritesAndGoesWhenTheyLand) {
  const std::filesystem::path file = dir.Path() / "prefs.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  prefs->SetLockNoticeDelayMs(300);
  auto& notice = AddNotice();
  engine->RunFrames(2);
  prefs->SetInt("Coin", 5);
  EXPECT_FALSE(notice.IsShowing());
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const int frameRate = engine->GetTime().GetTargetFrameRate();
  engine->RunFrames(frameRate + 1);  // the next check
  ASSERT_TRUE(notice.IsShowing());
  EXPECT_EQ(notice.GetLabel()->GetText(), "Progress is not being saved: the save file is locked by another program.");
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  for (int i = 0; i < 100 && prefs->GetProblemKind() != engine::SaveProblem::None; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  engine->RunFrames(frameRate + 1);
  EXPECT_FALSE(notice.IsShowing());
  EXPECT_EQ(prefs->GetInt("Coin"), 5);
}

TEST_F(SaveProblemNoticeTest, StaysHiddenWhileProgressIsSaved) {
  auto& notice = AddNotice();
  engine->RunFrames(200);
  EXPECT_TRUE(prefs->GetProblem().empty());
  EXPECT_FALSE(notice.IsShowing());
}

}  // namespace
