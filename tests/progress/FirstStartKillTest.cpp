// The very first start killed at random moments: whatever it left, the next start shows the free maps, stickmen
// and tricks unlocked (a balance without its unlock lists once locked LIGHT HOUSE and HOT AIR BALLOON for good).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace {
namespace fs = std::filesystem;

// One start of the store and the player data on a data folder, as the game makes it.
struct Start {
  explicit Start(const fs::path& file) : store(file), resources(ResourceRoot()) {
    e.SetService<engine::PreferenceStore>(&store);
    e.SetService<engine::Resources>(&resources);
    GameData::instance = nullptr;
    data = &e.GetScene().CreateObject("store").AddComponent<GameData>();
  }
  ~Start() { GameData::instance = nullptr; }
  engine::PreferenceStore store;
  engine::Resources resources;
  engine::Engine e;
  GameData* data = nullptr;
};

// A child that makes the first start on an empty folder and ends; its wall time from fork to exit, in us.
pid_t StartChild(const fs::path& file) {
  const pid_t child = fork();
  if (child == 0) {
    {
      engine::LogCapture quiet;
      Start start(file);
    }
    _exit(0);
  }
  return child;
}

long TimeOneFirstStartUs(const fs::path& dir) {
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = StartChild(dir / "prefs.db");
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin).count());
}

std::vector<int> LockedFree(const GameData& data) {
  std::vector<int> locked;
  for (int id = 0; id < 10; ++id)
    if (data.GetMapPrice(id) == 0 && !data.CheckHasMap(id)) locked.push_back(id);
  return locked;
}

TEST(FirstStartKill, NoStartAfterAKilledFirstStartShowsAFreeMapLocked) {
  constexpr int kKills = 520;
  TempDir root;
  // The quickest of a few first starts, so that most kills land inside one even on an idle machine.
  long firstStartUs = 0;
  for (int i = 0; i < 5; ++i) {
    const fs::path dir = root.Path() / ("time" + std::to_string(i));
    fs::create_directories(dir);
    const long us = TimeOneFirstStartUs(dir);
    firstStartUs = i == 0 ? us : std::min(firstStartUs, us);
  }
  std::mt19937 random(424242);
  // From the moment of the fork to about when a first start ends on its own. A busy machine (a parallel build,
  // the sanitizers) changes how long that is, so the bound follows what the kills find: a child that ended before
  // its kill shortens it, a kill that landed lengthens it a little (about one child in twelve ends on its own).
  long boundUs = firstStartUs;
  int lockedStarts = 0, killedMidway = 0, halfWritten = 0;
  for (int round = 0; round < kKills; ++round) {
    const fs::path dir = root.Path() / ("r" + std::to_string(round));
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";
    const pid_t child = StartChild(file);
    ASSERT_GE(child, 0);
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, boundUs)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
      ++killedMidway;
      boundUs = std::min(boundUs + boundUs / 50 + 1, firstStartUs * 4);
    } else {
      boundUs = std::max(boundUs * 4 / 5, 50L);
    }
    {
      engine::LogCapture quiet;
      const engine::PreferenceStore look(file);
      if (look.HasKey("Coin") && !look.HasKey("UnlockedMap")) ++halfWritten;
    }
    engine::LogCapture log;
    const Start next(file);
    const std::vector<int> locked = LockedFree(*next.data);
    if (!locked.empty()) {
      ++lockedStarts;
      ADD_FAILURE() << "round " << round << ": free map " << locked.front() << " locked after the kill";
    }
    EXPECT_TRUE(next.data->CheckHasStickman(0) && next.data->CheckHasStickman(1) && next.data->CheckHasStickman(3))
        << "round " << round;
    EXPECT_TRUE(next.data->CheckHasTuck(0) && next.data->CheckHasTuck(1)) << "round " << round;
    EXPECT_EQ(next.data->GetPlayerCoin(), 100) << "round " << round;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "round " << round;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::printf(
      "%d kills within %ld us of the first start (%d before it ended), %d left \"Coin\" without its unlock "
      "lists, %d later starts showed a free map locked\n",
      kKills, firstStartUs, killedMidway, halfWritten, lockedStarts);
  // A busy machine makes the timing vary; most kills still land inside a first start.
  EXPECT_GT(killedMidway, kKills / 3) << "the kills should land inside the first start";
}

// A store left by an older build with "Coin" and nothing else is completed from the first start's values, with
// one warning; the balance it has is kept.
TEST(FirstStartKill, AStoreWithCoinButNoUnlockListsIsCompletedOnce) {
  TempDir dir;
  const fs::path file = dir.Path() / "prefs.db";
  {
    engine::PreferenceStore store(file);
    store.SetFloat("Coin", 20000.f);
    store.SetString("UnlockedTuckID", "0:1:7");
  }
  {
    engine::LogCapture log;
    const Start start(file);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lacks UnlockedMap, UnlockedStickman, BestJump, BestFlip"));
    EXPECT_EQ(start.data->GetPlayerCoin(), 20000);
    EXPECT_EQ(start.store.GetString("UnlockedMap"), "0:1:2");
    EXPECT_EQ(start.store.GetString("UnlockedStickman"), "0:1:3");
    EXPECT_EQ(start.store.GetString("UnlockedTuckID"), "0:1:7") << "a list that is there is kept";
    EXPECT_TRUE(start.store.HasKey("BestJump"));
    EXPECT_TRUE(start.store.HasKey("BestFlip"));
  }
  engine::LogCapture log;
  const Start again(file);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "completed once";
}

}  // namespace
