// The goal in force as it is stored: a damaged or unreachable goal is replaced with one warning, a sound one is
// restored as it was, progress above the target pays once, and a flip goal always sums its flips over jumps.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace {

class StoredGoalTest : public GameFixture {
 protected:
  GameData& Create() {
    auto& go = engine->GetScene().CreateObject("store");
    go.AddComponent<GameConfig>();
    GameData& data = go.AddComponent<GameData>();
    engine->RunFrames(1);
    return data;
  }
  // A first start, then the goal as given in the store, then the next start (the log heard from there on).
  GameData& Start(int level, int charid, int tuckid, int oneJump, int progress = 0) {
    Restart();
    Create();
    engine::PreferenceBatch stored;
    stored.SetInt("PlayerGoalLevel", level)
        .SetInt("PlayerGoalCharacter", charid)
        .SetInt("PlayerGoalTrick", tuckid)
        .SetInt("PlayerGoalIsOneJump", oneJump)
        .SetInt("PlayerGoalProgress", progress);
    EXPECT_TRUE(prefs->Commit(stored));
    Restart();
    log = std::make_unique<engine::LogCapture>();
    return Create();
  }
  std::unique_ptr<engine::LogCapture> log;
};

TEST_F(StoredGoalTest, ADamagedOrUnreachableGoalIsReplacedWithOneWarningAndASoundOneIsKept) {
  struct Case {
    const char* what;
    int level, charid, tuckid, oneJump;
    bool damaged;
  };
  for (const Case& c : {Case{"sound, any stickman", 3, -1, 1, 0, false}, Case{"sound, owned stickman", 2, 3, -1, 1, false},
                        Case{"stickman not owned", 1, 7, -1, 0, true}, Case{"stickman out of range", 1, 50, -1, 0, true},
                        Case{"trick not owned", 1, -1, 9, 0, true}, Case{"trick below -1", 1, -1, -3, 0, true},
                        Case{"negative level", -4, -1, -1, 0, true}, Case{"flag not 0 or 1", 1, -1, -1, 5, true}}) {
    GameData& data = Start(c.level, c.charid, c.tuckid, c.oneJump);
    ASSERT_TRUE(data.CurrentPlayerGoal) << c.what;
    const Goal& goal = *data.CurrentPlayerGoal;
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), c.damaged ? 1 : 0) << c.what;
    EXPECT_EQ(log->Contains("a fresh goal replaces it"), c.damaged) << c.what;
    EXPECT_TRUE(data.StoredGoalProblem().empty()) << c.what;  // the replacement is stored sound
    EXPECT_TRUE(goal.charid == -1 || data.IsChoosableStickman(goal.charid)) << c.what;
    EXPECT_TRUE(goal.tuckid == -1 || data.IsChoosableTuck(goal.tuckid)) << c.what;
    if (!c.damaged) {
      EXPECT_EQ(goal.charid, c.charid) << c.what;
      EXPECT_EQ(goal.tuckid, c.tuckid) << c.what;
      EXPECT_EQ(data.GetPlayerGoalLevel(), c.level) << c.what;
    } else {
      EXPECT_EQ(data.GetPlayerGoalLevel(), std::max(c.level, 0)) << c.what;
    }
  }
}

TEST_F(StoredGoalTest, NewGoalsNameOnlyStickmenAndTricksThePlayerCanChoose) {
  GameData& data = Start(0, -1, -1, 0);
  for (int i = 0; i < 200; ++i) {
    data.CreateGoal();
    const Goal& goal = *data.CurrentPlayerGoal;
    EXPECT_TRUE(goal.charid == -1 || goal.charid == 0 || goal.charid == 1 || goal.charid == 3) << goal.charid;
    EXPECT_TRUE(goal.tuckid == -1 || goal.tuckid == 0 || goal.tuckid == 1) << goal.tuckid;
  }
}

TEST_F(StoredGoalTest, ProgressAboveTheTargetPaysOnceAndTheNextGoalStartsFromNothing) {
  GameData& data = Start(0, -1, -1, 0, 40);  // a five-jump goal with forty counted
  const int reward = data.CurrentPlayerGoal->Reward;
  const int64_t before = data.GetPlayerCoin();
  data.CheckDoneGoal();
  EXPECT_EQ(data.GetPlayerCoin(), before + reward);
  EXPECT_EQ(data.GetPlayerGoalProgress(), 0);
  EXPECT_EQ(data.GetPlayerGoalLevel(), 1);
  data.CheckDoneGoal();  // the next run's end, nothing new counted
  EXPECT_EQ(data.GetPlayerCoin(), before + reward);
}

// The one-jump flag is stored and restored but does not change a goal: a flip goal asks for 4 + 4 x level flips
// summed over jumps and runs, and its text has no "in one jump" ending.
TEST_F(StoredGoalTest, AFlipGoalWithTheOneJumpFlagStillSumsItsFlipsOverJumps) {
  GameData& data = Start(1, -1, -1, 1);
  const Goal& goal = *data.CurrentPlayerGoal;
  EXPECT_EQ(goal.Type, FlipCount);
  EXPECT_FLOAT_EQ(goal.Amount, 8.f);
  EXPECT_FALSE(goal.InOneJump);
  EXPECT_EQ(goal.Description, "Make 8 flips");
  EXPECT_TRUE(data.GetPlayerGoalIsOneJump());
  data.AddGoalProgress(5, 0, 0);
  EXPECT_FALSE(goal.CheckForComplete(static_cast<float>(data.GetPlayerGoalProgress())));
  data.AddGoalProgress(4, 1, 1);
  EXPECT_TRUE(goal.CheckForComplete(static_cast<float>(data.GetPlayerGoalProgress())));
  EXPECT_EQ(goal.GetAmountDescription(static_cast<float>(data.GetPlayerGoalProgress())), "(9/8)");
}

}  // namespace
