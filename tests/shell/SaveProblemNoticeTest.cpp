/*
 * Checks the notice that tells the player progress is not being saved: it appears once with the
 * store's own reason, goes away after its set time, and stays hidden while the store reports no
 * problem. The failing store is put in place before the notice is created, so the notice meets the
 * problem from its first frame.
 */
#include "shell/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include <fstream>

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

TEST_F(SaveProblemNoticeTest, StaysHiddenWhileProgressIsSaved) {
  auto& notice = AddNotice();
  engine->RunFrames(200);
  EXPECT_TRUE(prefs->GetProblem().empty());
  EXPECT_FALSE(notice.IsShowing());
}

}  // namespace
