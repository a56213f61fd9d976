/*
 * Pins down how GameData keeps the player's progress in the preference store, both as raw stored
 * text and as the values its getters give back. Tests make the store through Create(), then write
 * damaged or older values straight into prefs, or call the setters, and compare the two sides.
 * Catalogs and starting values are there as soon as the component is added, but the tests run one
 * frame before they use the current goal. The goal tests then follow a goal from creation through
 * progress and payment to a restart.
 */
#include "progress/GameData.h"

#include <fstream>

#include "progress/GameConfig.h"
#include "support/GameFixture.h"

namespace {

class GameDataTest : public GameFixture {
 protected:
  GameData& Create() {
    auto& go = engine->GetScene().CreateObject("store");
    go.AddComponent<GameConfig>();
    return go.AddComponent<GameData>();
  }
};

TEST_F(GameDataTest, FirstRunWritesTheStartingProgressAndAFirstGoal) {
  auto& data = Create();
  EXPECT_EQ(prefs->GetString("Coin"), "100");  // a whole number, kept exactly
  EXPECT_EQ(prefs->GetString("UnlockedMap"), "0:1:2");
  EXPECT_EQ(prefs->GetString("UnlockedStickman"), "0:1:3");
  EXPECT_EQ(prefs->GetString("UnlockedTuckID"), "0:1");
  // The fallback of -1 tells a stored 0 from a missing key: without the write these two reads
  // would give -1.
  EXPECT_EQ(prefs->GetInt("BestJump", -1), 0);
  EXPECT_FLOAT_EQ(prefs->GetFloat("BestFlip", -1), 0.f);
  EXPECT_EQ(data.GetFirstTime(), 1);
  engine->RunFrames(1);
  ASSERT_TRUE(data.CurrentPlayerGoal);
  EXPECT_EQ(data.CurrentPlayerGoal->Type, JumpCount);
  EXPECT_FLOAT_EQ(data.CurrentPlayerGoal->Amount, 5.f);
}

// The second component must be inspected before the frame runs, because that frame removes it and
// the reference is dead afterwards. GameData::instance stays with the first one throughout.
TEST_F(GameDataTest, SecondStoreDestroysItselfAndLoadsNothing) {
  auto& first = Create();
  engine::LogCapture log;
  auto& go = engine->GetScene().CreateObject("again");
  auto& second = go.AddComponent<GameData>();
  EXPECT_EQ(GameData::instance, &first);
  EXPECT_FALSE(second.listTuck);
  engine->RunFrames(1);
  EXPECT_EQ(engine->GetScene().FindObjectsOfType<GameData>().size(), 1u);
}

// Each pair is checked in both directions, so the table holds only texts that writing reproduces
// exactly: "12:-1" reads as 12 and -1 and is joined to the same text again. extendArray takes the
// new id first but puts it last.
TEST_F(GameDataTest, ColonLists) {
  struct Case {
    std::string text;
    std::vector<int> list;
  };
  for (const Case& c : {Case{"", {}}, Case{"4", {4}}, Case{"0:1:3", {0, 1, 3}}, Case{"12:-1", {12, -1}}}) {
    EXPECT_EQ(GameData::StringToArray(c.text), c.list) << c.text;
    EXPECT_EQ(GameData::ArrayToString(c.list), c.text);
  }
  EXPECT_EQ(GameData::extendArray(7, {1, 2}), (std::vector<int>{1, 2, 7}));
}

// A bad piece is dropped whole, not repaired: "1.5" does not become 1, " 4" fails on its leading
// space, and 99999999999 does not fit an int. The capture is made anew for each case, so the count
// covers one read.
TEST_F(GameDataTest, DamagedColonListsDropBadPiecesWithOneWarning) {
  struct Case {
    std::string stored;
    std::vector<int> read;
  };
  auto& data = Create();
  for (const Case& c : {Case{"0:x:2", {0, 2}}, Case{"0::1", {0, 1}}, Case{"1.5:3", {3}}, Case{" 4", {}},
                        Case{"99999999999:1", {1}}}) {
    prefs->SetString("UnlockedMap", c.stored);
    engine::LogCapture log;
    EXPECT_EQ(data.GetUnlockedMapID(), c.read) << c.stored;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.stored;
    EXPECT_EQ(prefs->GetString("UnlockedMap"), c.stored);  // reading never rewrites the stored value
  }
}

// A valid text has exactly four numbers, the first three forming a real calendar date: 29:2 passes
// in 2024, a leap year, and fails in 2023. A damaged stored text and an absent one both read as
// the default, but only the damaged one warns, so the running count stays at 1.
TEST_F(GameDataTest, DateCountTexts) {
  struct Case {
    std::string text;
    bool valid;
  };
  for (const Case& c : {Case{"19:5:2017:0", true}, Case{"29:2:2024:3", true}, Case{"29:2:2023:0", false},
                        Case{"31:4:2020:0", false}, Case{"1:13:2020:0", false}, Case{"1:1:2020", false},
                        Case{"a:1:2020:0", false}, Case{"", false}, Case{"1:1:2020:0:5", false}}) {
    EXPECT_EQ(GameData::ParseDateCount(c.text).has_value(), c.valid) << c.text;
  }
  auto& data = Create();
  prefs->SetString("DailyBonus", "32:1:2020:4");
  engine::LogCapture log;
  EXPECT_EQ(data.GetCurrentDailyBonus(), "19:5:2017:0");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(data.GetDayWatchVideo(), "19:5:2017:0");  // absent: the default, no warning
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Unlocking an id that is already listed changes nothing: 5 twice and then 0 turn "0:1" into
// "0:1:5".
TEST_F(GameDataTest, UnlocksAreAppendOnly) {
  auto& data = Create();
  data.UnlockTuck(5);
  data.UnlockTuck(5);
  data.UnlockTuck(0);
  EXPECT_EQ(prefs->GetString("UnlockedTuckID"), "0:1:5");
  EXPECT_TRUE(data.CheckHasTuck(5));
  EXPECT_FALSE(data.CheckHasTuck(2));
  data.UnlockMap(9);
  EXPECT_EQ(data.GetUnlockedMapID(), (std::vector<int>{0, 1, 2, 9}));
}

TEST_F(GameDataTest, AnOlderFloatCoinBalanceIsReadTruncatedTowardZeroAndNeverBelowNothing) {
  auto& data = Create();
  struct Case {
    float stored;
    int64_t read;
  };
  // Truncation alone would make -3.7 into -3, so the 0 shows the lower bound. A float has 24
  // significant bits, so 16777217 is already rounded to 16777216 in the literal.
  for (Case c : {Case{12.9f, 12}, Case{-0.5f, 0}, Case{-3.7f, 0}, Case{16777217.f, 16777216}}) {
    prefs->SetFloat("Coin", c.stored);
    EXPECT_EQ(data.GetPlayerCoin(), c.read) << c.stored;
  }
  data.PlayerMoneyLoad();
  EXPECT_EQ(data.GetPlayerCoin(), 999999999);  // exactly: the balance is no longer kept as a float
  // PlayerMoneyLoad also cuts the stickman list back, from the first run's 0, 1 and 3 to 0 alone.
  EXPECT_EQ(data.GetUnlockedStickmanID(), std::vector<int>{0});
}

TEST_F(GameDataTest, CatalogLookupsAndOutOfRangeIds) {
  auto& data = Create();
  ASSERT_TRUE(data.HasCatalogs());
  // An unknown id costs 0, the same as a free map, so the price alone cannot tell a caller whether
  // the map exists.
  EXPECT_EQ(data.GetMapPrice(99), 0);
  EXPECT_FALSE(data.GetMapIs2P(99));
  // The catalog has 22 tricks with ids 0 to 21, so 22 is the first id past the end.
  EXPECT_FALSE(data.LoadPlayerTuck(22));
  ASSERT_TRUE(data.LoadPlayerTuck(4));
  EXPECT_EQ((*data.LoadPlayerTuck(4))["id"], 4);
  EXPECT_EQ(data.GetTuckName(0), "Frontflip");
  EXPECT_EQ(data.GetTuckName(22), "");
  EXPECT_EQ(data.GetStickmanDesc(2), "No brain zombie. Jump!");
  EXPECT_EQ(data.GetStickmanDesc(3), "");
  EXPECT_EQ(data.GetMapName(9), "THE LAKESHORE");
  prefs->SetInt("Language", 1);
  EXPECT_EQ(data.GetTuckName(0), "");
}

TEST_F(GameDataTest, UnlockAllUsesEveryCatalogId) {
  auto& data = Create();
  data.PlayerUnlockAllLoad();
  EXPECT_EQ(data.GetUnlockedTuckID().size(), 22u);
  EXPECT_EQ(data.GetUnlockedStickmanID().size(), 12u);
  EXPECT_EQ(data.GetUnlockedMapID().size(), 10u);
  EXPECT_EQ(data.GetPlayerCoin(), 100);
}

TEST_F(GameDataTest, OneJumpFlagIsTrueOnlyForExactlyOne) {
  auto& data = Create();
  prefs->SetInt("PlayerGoalIsOneJump", 2);
  EXPECT_FALSE(data.GetPlayerGoalIsOneJump());
  // With the key gone the flag reads true, so a missing value counts as 1.
  prefs->DeleteKey("PlayerGoalIsOneJump");
  EXPECT_TRUE(data.GetPlayerGoalIsOneJump());
}

// The three catalogs cover three cases: MapData is intact, TuckData is valid JSON but an object
// instead of an array, and StickmanData has no file. One bad catalog does not stop another from
// loading, yet HasCatalogs is false.
TEST_F(GameDataTest, MissingOrMalformedCatalogLeavesItAbsentWithAnErrorNamingIt) {
  TempDir broken;
  std::filesystem::copy(ResourceRoot() / "MapData.json", broken.Path() / "MapData.json");
  { std::ofstream(broken.Path() / "TuckData.json") << "{\"not\": \"an array\"}"; }
  engine::Resources partial(broken.Path());
  // The service has to be replaced before Create(), since the catalogs are read while the
  // component is being added.
  engine->SetService<engine::Resources>(&partial);
  engine::LogCapture log;
  auto& data = Create();
  EXPECT_FALSE(data.listTuck);
  EXPECT_FALSE(data.listStickman);
  EXPECT_TRUE(data.listMap);
  EXPECT_FALSE(data.HasCatalogs());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TuckData"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StickmanData"));
  // The object is destroyed and a frame run while the local resources and their folder still
  // exist.
  engine->GetScene().Destroy(data.GetGameObject());
  engine->RunFrames(1);
}

TEST_F(GameDataTest, GoalsFollowLevelsCountMatchingJumpsAndPayOnce) {
  auto& data = Create();
  engine->RunFrames(1);
  data.SetPlayerGoalLevel(1);
  data.SetPlayerGoalProgress(0);
  data.CreateGoal();
  // A copy, because CheckDoneGoal puts the next goal in place and the old reward is still needed
  // for the coin check.
  const Goal goal = *data.CurrentPlayerGoal;
  EXPECT_EQ(goal.Type, FlipCount);
  EXPECT_FLOAT_EQ(goal.Amount, 8.f);
  // An id of -1 accepts any stickman or trick, so 0 serves there; otherwise the jump must use the
  // goal's own id to count.
  const int stick = goal.charid == -1 ? 0 : goal.charid;
  const int tuck = goal.tuckid == -1 ? 0 : goal.tuckid;
  data.AddGoalProgress(5, stick, tuck);
  if (goal.charid != -1) data.AddGoalProgress(5, goal.charid + 100, tuck);  // other stickman: ignored
  data.AddGoalProgress(4, stick, tuck);
  EXPECT_EQ(data.GetPlayerGoalProgress(), 9);
  EXPECT_EQ(goal.GetAmountDescription(9.f), "(9/8)");
  const int64_t coins = data.GetPlayerCoin();
  data.CheckDoneGoal();
  // Progress may overshoot, here 5 + 4 = 9 of 8, but the extra flip is not carried into the next
  // goal.
  EXPECT_EQ(data.GetPlayerGoalProgress(), 0);
  EXPECT_EQ(data.GetPlayerGoalLevel(), 2);
  EXPECT_EQ(data.GetPlayerCoin(), coins + goal.Reward);
  EXPECT_FLOAT_EQ(data.CurrentPlayerGoal->Amount, 7.f);
  data.CheckDoneGoal();  // not reached: nothing
  EXPECT_EQ(data.GetPlayerGoalLevel(), 2);
}

TEST_F(GameDataTest, GoalRewardAndTextFromParameters) {
  Goal jump(prefs.get(), JumpCount, -1, -1, 0, false, 0);
  EXPECT_EQ(jump.Reward, 20);
  EXPECT_EQ(jump.Description, "Make 5 successful jumps");
  Goal flip(prefs.get(), FlipCount, 5, 7, 3, false, 0);
  EXPECT_EQ(flip.Reward, 180);
  EXPECT_FLOAT_EQ(flip.Amount, 16.f);
  Goal named(prefs.get(), FlipCount, 1, 4, 1, true, 0);
  EXPECT_EQ(named.Description, "Make 8 flips with Fat Stickman and Backflip");
  // Building a Goal stores its parameters, so the keys now describe this last one and no longer
  // the stickman 5 of the goal before it.
  EXPECT_EQ(prefs->GetInt("PlayerGoalIsOneJump"), 1);
  EXPECT_EQ(prefs->GetInt("PlayerGoalCharacter"), 1);
}

TEST_F(GameDataTest, RestartRestoresTheSameGoal) {
  {
    auto& data = Create();
    engine->RunFrames(1);
    data.SetPlayerGoalLevel(3);
    data.CreateGoal();
    data.SetPlayerGoalProgress(6);
  }
  // Copied before Restart() so that the comparison does not depend on the old component. The "load
  // goal" message shows that the goal was restored and not newly made.
  const Goal before = *GameData::instance->CurrentPlayerGoal;
  Restart();
  engine::LogCapture log;
  auto& data = Create();
  engine->RunFrames(1);
  EXPECT_TRUE(log.Contains("load goal"));
  EXPECT_EQ(data.CurrentPlayerGoal->Description, before.Description);
  EXPECT_EQ(data.CurrentPlayerGoal->Reward, before.Reward);
  EXPECT_EQ(data.GetPlayerGoalProgress(), 6);
}

TEST_F(GameDataTest, SettingsDefaultsAndSwitches) {
  auto& go = engine->GetScene().CreateObject("config");
  auto& config = go.AddComponent<GameConfig>();
  EXPECT_EQ(config.GetLanguage(), 0);
  EXPECT_TRUE(config.GetisSound());
  EXPECT_TRUE(config.GetisMusic());
  EXPECT_TRUE(config.GetisReplay());
  EXPECT_EQ(config.GetcurrentStickmanID() + config.GetcurrentTuckID() + config.GetcurrentMapID(), 0);
  prefs->SetInt("Sound", 2);
  EXPECT_FALSE(config.GetisSound());
  config.SetisMusic(false);
  EXPECT_EQ(prefs->GetInt("Music", -1), 0);
}

}  // namespace
