// The stores' whole numbers: straight through to the preference store, the default for what is missing or of
// another kind, and without a store a default on reading and one error line naming the owner on writing.
#include <gtest/gtest.h>

#include "common/StoreInts.h"
#include "engine/core/Core.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/GameFixture.h"

namespace {

class StoreIntsTest : public GameFixture {};

TEST_F(StoreIntsTest, ReadsAndWritesStraightThrough) {
  engine::PreferenceStore* store = prefs.get();
  const StoreInts ints("Owner", [store] { return store; });
  EXPECT_EQ(ints.ReadInt("Missing", 7), 7);
  ints.WriteInt("Count", 3);
  EXPECT_EQ(store->GetInt("Count", 0), 3);
  EXPECT_EQ(ints.ReadInt("Count", 7), 3);
  store->SetString("Text", "12");
  EXPECT_EQ(ints.ReadInt("Text", 5), 5) << "a text is no number";
}

TEST_F(StoreIntsTest, WithoutAStoreReadsTheDefaultAndLogsALostWrite) {
  engine::LogCapture log;
  const StoreInts ints("GameConfig", [] { return static_cast<engine::PreferenceStore*>(nullptr); });
  EXPECT_EQ(ints.ReadInt("Sound", 1), 1);
  ints.WriteInt("Sound", 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameConfig: no preference store, lost Sound"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
