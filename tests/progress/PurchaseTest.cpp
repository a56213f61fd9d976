// Buying with coins: all or nothing, in one durable step, the unlock list only ever growing at its end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "engine/core/Log.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace {

// Checks that GameData's Buy methods change the balance and the unlock list together or not at
// all. The first three tests buy in-process and read the result back through GameData and the raw
// stored strings. The last two fork a child that opens the same preference file with its own
// engine and buys without pause; the parent waits for one byte on a pipe, kills the child after a
// random delay and reopens the file. A round starts from what the round before left on disk, and a
// half-written purchase would show as a changed sum of coins and owned prices.
class PurchaseTest : public GameFixture {
 protected:
  GameData& Create() {
    auto& go = engine->GetScene().CreateObject("store");
    go.AddComponent<GameConfig>();
    return go.AddComponent<GameData>();
  }
};

TEST_F(PurchaseTest, ABuyTakesThePriceAndUnlocksOrDoesNothingAtAll) {
  struct Case {
    int64_t coins;
    bool bought;
    int64_t after;
    const char* maps;
  };
  // The price is 100: 90 is refused, 100 is just enough and leaves 0, 250 leaves 150.
  for (const Case& c : {Case{90, false, 90, "0:1:2"}, Case{100, true, 0, "0:1:2:7"}, Case{250, true, 150, "0:1:2:7"}}) {
    GameData& data = Create();
    data.SetPlayerCoin(c.coins);
    // Balance and list are set again for each case; with map 7 still owned from the case before,
    // the third purchase would be refused.
    data.SetUnlockedMapID({0, 1, 2});
    EXPECT_EQ(data.BuyMap(7, 100), c.bought) << c.coins;
    EXPECT_EQ(data.GetPlayerCoin(), c.after) << c.coins;
    EXPECT_EQ(prefs->GetString("UnlockedMap"), c.maps) << c.coins;
    engine->GetScene().Destroy(data.GetGameObject());
    engine->RunFrames(1);
  }
}

TEST_F(PurchaseTest, TheUnlockListGrowsAtItsEndAndNeverTakesAnIdTwice) {
  GameData& data = Create();
  data.SetPlayerCoin(10000);
  EXPECT_TRUE(data.BuyMap(5, 1500));
  EXPECT_TRUE(data.BuyMap(3, 500));
  EXPECT_FALSE(data.BuyMap(5, 1500));  // owned already: no second payment
  // The order is that of buying, so 5 stands before 3. The coins go 10000 - 1500 - 500 = 8000; a
  // second payment for map 5 would leave 6500.
  EXPECT_EQ(prefs->GetString("UnlockedMap"), "0:1:2:5:3");
  EXPECT_EQ(data.GetPlayerCoin(), 8000);
  engine::LogCapture log;
  EXPECT_FALSE(data.BuyTuck(9, -50));  // a negative price would pay the player
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(data.BuyStickman(4, 0));  // a price of 0 makes it free
  EXPECT_EQ(prefs->GetString("UnlockedStickman"), "0:1:3:4");
}

TEST_F(PurchaseTest, TheCoinDisplaysHearTheOldAndTheNewBalance) {
  GameData& data = Create();
  data.SetPlayerCoin(700);
  std::vector<std::pair<int64_t, int64_t>> heard;
  // Added after the balance is set to 700, so that the setup's own change is not among the pairs
  // heard.
  data.onPlayerCoinChanged.Add([&](int64_t from, int64_t to) { heard.emplace_back(from, to); });
  data.BuyMap(3, 500);
  data.BuyMap(4, 1000);  // too few coins: nothing to hear
  EXPECT_EQ(heard, (std::vector<std::pair<int64_t, int64_t>>{{700, 200}}));
}

// A child process buys maps (and, with all of them owned, starts over in one step) until it is killed at a
// random moment; the balance plus the prices of the maps owned beyond the first three never changes.
TEST_F(PurchaseTest, KilledAtRandomDuringPurchasesNeitherTheCoinsNorTheUnlockAreLost) {
  constexpr int64_t kTotal = 20000;
  constexpr int kKills = 300;
  const std::filesystem::path file = dir.Path() / "prefs.db";
  {
    GameData& data = Create();
    engine::PreferenceBatch start;
    // Coins and list go into one batch, so the invariant holds from the first write. A float holds
    // 20000 exactly, so this form of the balance adds no rounding to the sum.
    start.SetFloat("Coin", static_cast<float>(kTotal)).SetString("UnlockedMap", "0:1:2");
    ASSERT_TRUE(prefs->Commit(start));
    (void)data;
  }
  std::vector<int64_t> price(10);
  // Read before the fork, so parent and child use the same prices. The check below also adds maps
  // 0 to 2, which works only if their prices sum to 0.
  for (int id = 0; id < 10; ++id) price[id] = GameData::instance->GetMapPrice(id);
  std::mt19937 rng(11);
  int purchasesSeen = 0;
  std::string lastList = "0:1:2";
  for (int round = 0; round < kKills; ++round) {
    // The child writes one byte here once its GameData is ready, so the random delay does not
    // count its startup.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const unsigned seed = rng();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this branch: it loops until killed or ends by _exit, and so never
    // runs the rest of the test or the fixture's teardown.
    if (child == 0) {
      close(ready[0]);
      engine::PreferenceStore store(file);
      engine::Resources resources(ResourceRoot());
      engine::Engine e;
      e.SetService<engine::PreferenceStore>(&store);
      e.SetService<engine::Resources>(&resources);
      // The fork copied this static pointer, which still names the parent's component; a newly
      // started process would find it null.
      GameData::instance = nullptr;
      GameData& data = e.GetScene().CreateObject("store").AddComponent<GameData>();
      const char go = 'g';
      // _exit skips the exit handlers and static destructors that the child inherited from the
      // parent.
      if (write(ready[1], &go, 1) != 1) _exit(1);
      std::mt19937 pick(seed);
      for (;;) {
        std::vector<int> locked;
        for (int id = 3; id < 10; ++id)
          if (!data.CheckHasMap(id)) locked.push_back(id);
        // With nothing locked the modulo below would divide by zero. Both keys are reset in one
        // batch, because a kill between two separate writes would break the total.
        if (locked.empty()) {
          engine::PreferenceBatch again;
          again.SetFloat("Coin", static_cast<float>(kTotal)).SetString("UnlockedMap", "0:1:2");
          store.Commit(again);
          continue;
        }
        const int id = locked[pick() % locked.size()];
        data.BuyMap(id, price[id]);
      }
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 at once instead of blocking forever.
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    usleep(200 + rng() % 15000);  // from before the first purchase to well into the loop
    // SIGKILL cannot be caught, so no destructor or late flush in the child can complete a write.
    // The waitpid below makes sure it is gone before the file is reopened.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const engine::PreferenceStore store(file);
    const int64_t coins = Wallet::ReadBalance(store);
    const std::string list = store.GetString("UnlockedMap");
    int64_t owned = 0;
    std::set<int> ids;
    // An id listed twice makes insert return false, and at() throws on an id outside 0 to 9
    // instead of reading past the prices.
    for (int id : GameData::StringToArray(list)) {
      EXPECT_TRUE(ids.insert(id).second) << list;
      owned += price.at(id);
    }
    // A map bought for 500 gives 19500 + 500 = 20000. The test stops at the first mismatch, since
    // later rounds would start from the broken state.
    ASSERT_EQ(coins + owned, kTotal) << "after kill " << round << ": " << coins << " coins, maps " << list;
    if (list != lastList) ++purchasesSeen;
    lastList = list;
  }
  std::printf("%d kills during purchases, %d of them after the unlock list changed; the total held every time\n",
              kKills, purchasesSeen);
}

// The same for the stickman and trick rows' purchases: a child buys locked stickmen and tricks at random
// (starting over in one step once it owns them all) until it is killed; the balance plus the prices of the
// stickmen and tricks owned beyond the first start's never changes, and no id is ever owned twice.
TEST_F(PurchaseTest, KilledAtRandomDuringStickmanAndTrickPurchasesTheTotalHolds) {
  constexpr int64_t kTotal = 80000;  // more than every stickman and trick together
  constexpr int kKills = 300;
  const char* kSticks = "0:1:3";
  const char* kTucks = "0:1";
  const std::filesystem::path file = dir.Path() / "prefs.db";
  // Used by the parent for the first state and by the child to start over, so both write the same
  // three keys in one batch.
  auto startOver = [&] {
    engine::PreferenceBatch batch;
    batch.SetString("Coin", std::to_string(kTotal)).SetString("UnlockedStickman", kSticks).SetString("UnlockedTuckID", kTucks);
    return batch;
  };
  {
    GameData& data = Create();
    ASSERT_TRUE(prefs->Commit(startOver()));
    (void)data;
  }
  const int sticks = static_cast<int>(GameData::instance->listStickman->size());
  const int tucks = static_cast<int>(GameData::instance->listTuck->size());
  std::vector<int64_t> stickPrice(sticks), tuckPrice(tucks);
  for (int id = 0; id < sticks; ++id) stickPrice[id] = GameData::instance->GetStickmanPrice(id);
  for (int id = 0; id < tucks; ++id) tuckPrice[id] = GameData::instance->GetTuckPrice(id);
  auto firstOwned = [](const std::vector<int64_t>& prices, const char* list) {
    int64_t sum = 0;
    for (int id : GameData::StringToArray(list)) sum += prices.at(id);
    return sum;
  };
  // The first start's items cost no coins, so their prices are taken off the sum. If they were
  // worth 300 and one item at 700 was bought, 79300 + 1000 - 300 gives 80000.
  const int64_t firstStart = firstOwned(stickPrice, kSticks) + firstOwned(tuckPrice, kTucks);
  std::mt19937 rng(23);
  int purchasesSeen = 0;
  std::string last = std::string(kSticks) + "|" + kTucks;
  for (int round = 0; round < kKills; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const unsigned seed = rng();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      engine::PreferenceStore store(file);
      engine::Resources resources(ResourceRoot());
      engine::Engine e;
      e.SetService<engine::PreferenceStore>(&store);
      e.SetService<engine::Resources>(&resources);
      GameData::instance = nullptr;
      GameData& data = e.GetScene().CreateObject("store").AddComponent<GameData>();
      const char go = 'g';
      if (write(ready[1], &go, 1) != 1) _exit(1);
      std::mt19937 pick(seed);
      for (;;) {
        std::vector<int> locked;  // stickmen as their ids, tricks as 100 + id
        for (int id = 0; id < sticks; ++id)
          if (!data.CheckHasStickman(id)) locked.push_back(id);
        for (int id = 0; id < tucks; ++id)
          if (!data.CheckHasTuck(id)) locked.push_back(100 + id);
        if (locked.empty()) {
          store.Commit(startOver());
          continue;
        }
        // Stickmen and tricks share one draw. 106 stands for trick 6, which works as long as
        // stickman ids stay below 100.
        const int id = locked[pick() % locked.size()];
        if (id < 100) data.BuyStickman(id, stickPrice[id]);
        else data.BuyTuck(id - 100, tuckPrice[id - 100]);
      }
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    usleep(200 + rng() % 15000);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const engine::PreferenceStore store(file);
    const int64_t coins = Wallet::ReadBalance(store);
    const std::string stickList = store.GetString("UnlockedStickman");
    const std::string tuckList = store.GetString("UnlockedTuckID");
    int64_t owned = 0;
    // One set serves both kinds; the 100 added to trick ids keeps stickman 1 and trick 1 from
    // looking like a duplicate.
    std::set<int> ids;
    for (int id : GameData::StringToArray(stickList)) {
      EXPECT_TRUE(ids.insert(id).second) << stickList;
      owned += stickPrice.at(id);
    }
    for (int id : GameData::StringToArray(tuckList)) {
      EXPECT_TRUE(ids.insert(100 + id).second) << tuckList;
      owned += tuckPrice.at(id);
    }
    ASSERT_EQ(coins + owned - firstStart, kTotal)
        << "after kill " << round << ": " << coins << " coins, stickmen " << stickList << ", tricks " << tuckList;
    const std::string now = stickList + "|" + tuckList;
    // Counts rounds whose lists differ from the round before. It is only reported, so a run with
    // few changes still passes.
    if (now != last) ++purchasesSeen;
    last = now;
  }
  std::printf("%d kills during stickman and trick purchases, %d of them after an unlock list changed; the total "
              "held every time\n",
              kKills, purchasesSeen);
}

}  // namespace
