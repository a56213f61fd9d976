// Stored values at the edges of their types, as a damaged or edited file can hold them: nothing overflows, a
// NaN reads as its default, and the game keeps counting.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <limits>

#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "progress/Goal.h"
#include "engine/resources/Resources.h"
#include "support/GameFixture.h"

namespace {

// Puts extreme numbers into the preferences, or into a copy of the catalogs, and checks that
// GameData hands back values that are finite and in range. The goal and catalog tests write before
// Create, because the data is read as GameData starts; the coin and record tests write under a
// GameData that already exists.
class StoredExtremesTest : public GameFixture {
 protected:
  GameData& Create() {
    auto& go = engine->GetScene().CreateObject("GameData");
    go.AddComponent<GameConfig>();
    return go.AddComponent<GameData>();
  }
};

TEST_F(StoredExtremesTest, GoalValuesNearIntMaxNeitherOverflowNorWrap) {
  // A flip target of 4 + 4 x level no longer fits an int at these levels, and INT_MIN covers the
  // negative side.
  for (const int stored : {INT_MAX, INT_MAX - 1, INT_MIN}) {
    prefs->SetInt("PlayerGoalLevel", stored);
    prefs->SetInt("PlayerGoalCharacter", stored);
    prefs->SetInt("PlayerGoalTrick", stored);
    prefs->SetInt("PlayerGoalProgress", stored);
    auto& data = Create();
    engine->RunFrames(1);  // Start loads the stored goal
    ASSERT_TRUE(data.CurrentPlayerGoal) << stored;
    EXPECT_GE(data.CurrentPlayerGoal->Reward, 0) << stored;
    EXPECT_GT(data.CurrentPlayerGoal->Amount, 0.f) << stored;
    EXPECT_TRUE(std::isfinite(data.CurrentPlayerGoal->Amount)) << stored;
    // Added to a stored progress near INT_MAX, a plain int sum would overflow; the progress must
    // stay at 0 or above.
    data.AddGoalProgress(INT_MAX, -1, -1);
    EXPECT_GE(data.GetPlayerGoalProgress(), 0) << stored;
    data.CheckDoneGoal();
    EXPECT_GE(data.GetPlayerGoalLevel(), 0) << stored;
    EXPECT_GT(data.GetPlayerCoin(), 0) << stored;
    engine->GetScene().Destroy(data.GetGameObject());
    engine->RunFrames(1);
  }
}

TEST_F(StoredExtremesTest, AHugeBalanceStaysPositiveWhenARunPays) {
  auto& data = Create();
  // INT64_MAX is about 9.22e18, so converting any of these floats straight to int64_t would be
  // undefined.
  for (const float stored : {9.3e18f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
    prefs->SetFloat("Coin", stored);
    data.SetPlayerCoin(data.GetPlayerCoin() + 500);
    EXPECT_GT(data.GetPlayerCoin(), 0) << stored;
  }
  prefs->SetFloat("Coin", -9.3e18f);
  data.SetPlayerCoin(data.GetPlayerCoin() - 500);
  EXPECT_EQ(data.GetPlayerCoin(), 0);  // a balance never goes below nothing
}

TEST_F(StoredExtremesTest, ANotANumberRecordReadsAsNoRecordAndCanBeBeaten) {
  auto& data = Create();
  // Any comparison with NaN is false and nothing exceeds infinity, so either one kept as the
  // record could never be beaten.
  for (const float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    prefs->SetFloat("BestFlip", stored);
    EXPECT_EQ(data.GetPlayerBestFlips(), 0.f) << stored;
    EXPECT_TRUE(2.5f > data.GetPlayerBestFlips());
  }
}

// A catalog price far beyond any balance (the fuzzer found 4e131) stays unaffordable and converts defined.
TEST_F(StoredExtremesTest, HugeCatalogPricesStayWithinTheBalancesRange) {
  // The catalogs are edited in a temporary copy, and the Resources service is replaced before
  // Create, so GameData loads the changed prices.
  TempDir folder;
  for (const char* name : {"TuckData.json", "MapData.json", "StickmanData.json"})
    std::filesystem::copy_file(ResourceRoot() / name, folder.Path() / name);
  auto tricks = nlohmann::json::parse(std::ifstream(folder.Path() / "TuckData.json"));
  tricks[0]["price"] = 4.00056e131;
  tricks[1]["price"] = -1e300;
  std::ofstream(folder.Path() / "TuckData.json", std::ios::trunc) << tricks.dump();
  resources = std::make_unique<engine::Resources>(folder.Path());
  engine->SetService<engine::Resources>(resources.get());
  auto& data = Create();
  // The price is limited on both sides: 4e131 becomes kMaxCoins and -1e300 becomes -kMaxCoins.
  EXPECT_EQ(data.GetTuckPrice(tricks[0]["id"].get<int>()), GameData::kMaxCoins);
  EXPECT_EQ(data.GetTuckPrice(tricks[1]["id"].get<int>()), -GameData::kMaxCoins);
}

}  // namespace
