// The store under a failing environment and under repeated crashes. Each case runs in a child process, since it
// limits what that process may do (file size, open files, user); the child reports through its exit code and the
// parent checks that the healthy file stayed exactly where and as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs check in a child process; its return value (0 = every check held) is the child's exit code.
int RunInChild(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 99;
    {
      LogCapture quiet;  // the child's expected error lines stay out of the test output
      code = check();
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What the child of each environment case checks: the store fell back to memory, still works for this run, and
// names the problem for the player.
int CheckInMemoryFallback(const fs::path& file, const std::string& expectedProblem) {
  PreferenceStore store(file);
  if (store.IsPersistent()) return 10;
  if (store.GetProblem() != expectedProblem) {
    std::fprintf(stderr, "problem: \"%s\"\n", store.GetProblem().c_str());
    return 11;
  }
  store.SetInt("Coin", 7);
  if (store.GetInt("Coin") != 7) return 12;
  return 0;
}

// The store cannot write the file but reads it: the run plays on the player's own values, in memory, and still
// names the problem. Writes last for the run only.
int CheckReadOnlyCopy(const fs::path& file, const std::string& expectedProblem, float expectedCoin = 12345.f) {
  PreferenceStore store(file);
  if (store.IsPersistent()) return 10;
  if (store.GetProblem() != expectedProblem) {
    std::fprintf(stderr, "problem: \"%s\"\n", store.GetProblem().c_str());
    return 11;
  }
  if (!store.IsReadOnlyCopy()) return 13;
  if (store.GetFloat("Coin") != expectedCoin) {
    std::fprintf(stderr, "coin: %g\n", store.GetFloat("Coin"));
    return 14;
  }
  if (store.GetString("UnlockedMap") != "0:1:2:3") return 15;
  store.SetFloat("Coin", 7.f);
  if (store.GetFloat("Coin") != 7.f) return 12;
  return 0;
}

// Runs the check as the user "nobody" when the test runs as root, who would pass every permission check.
bool BecomeSomeoneElseIfRoot() {
  return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

class PreferenceStoreEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-env-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = PreferenceStore::DefaultFile(dir_);
    {
      PreferenceStore store(file_);
      store.SetFloat("Coin", 12345.f);
      store.SetString("UnlockedMap", "0:1:2:3");
    }
    healthy_ = ReadFile(file_);
    ASSERT_FALSE(healthy_.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::all, ec);
    fs::remove_all(dir_, ec);
  }

  // The healthy file is where it was, as it was, nothing was moved aside, and the next start reads it.
  void ExpectHealthyFileKept() {
    ASSERT_TRUE(fs::is_regular_file(file_));
    EXPECT_TRUE(ReadFile(file_) == healthy_) << "the healthy file was changed";
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.damaged-")) << entry.path();
    LogCapture log;
    const PreferenceStore store(file_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetFloat("Coin"), 12345.f);
    EXPECT_EQ(store.GetString("UnlockedMap"), "0:1:2:3");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }

  fs::path dir_;
  fs::path file_;
  std::string healthy_;
};

// No space at start: files may not grow, so SQLite cannot even make the shared-memory index it needs to read a
// WAL database (on a full disk it reports exactly this, SQLITE_IOERR_SHMSIZE).
TEST_F(PreferenceStoreEnvironmentTest, NoSpaceAtStartKeepsTheFileAndPlaysInMemory) {
  const int code = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending the process
    const rlimit noGrowth{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &noGrowth) != 0) return 20;
    return CheckReadOnlyCopy(file_, "the disk is full");
  });
  EXPECT_EQ(code, 0);
  ExpectHealthyFileKept();
}

// The folder and the file belong to someone else and may only be read (a read-only folder): the values are read,
// nothing is made beside the file.
TEST_F(PreferenceStoreEnvironmentTest, ReadOnlyFolderPlaysOnTheStoredValues) {
  const bool isRoot = geteuid() == 0;
  fs::permissions(dir_, isRoot ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec
                               : fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int code = RunInChild([&] {
    if (!BecomeSomeoneElseIfRoot()) return 20;
    if (access(dir_.c_str(), W_OK) == 0 || access(file_.c_str(), R_OK) != 0) return 21;
    return CheckReadOnlyCopy(file_, "no permission to write the save file");
  });
  fs::permissions(dir_, fs::perms::owner_all);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(code, 0);
  ExpectHealthyFileKept();
}

// The last run still has values in the write-ahead log (its connection is open here): a reader that cannot
// write reads them too, through the log.
TEST_F(PreferenceStoreEnvironmentTest, ReadOnlyFolderReadsTheLatestValuesOfTheWriteAheadLog) {
  const bool isRoot = geteuid() == 0;
  PreferenceStore running(file_);
  running.SetFloat("Coin", 20000.f);
  ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
  for (const fs::path& path : {file_, fs::path(file_.string() + "-wal"), fs::path(file_.string() + "-shm")})
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  fs::permissions(dir_, isRoot ? fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec
                               : fs::perms::owner_read | fs::perms::owner_exec);
  const int code = RunInChild([&] {
    if (!BecomeSomeoneElseIfRoot()) return 20;
    if (!isRoot) return 0;  // the file is still the player's own and writable: nothing to show
    return CheckReadOnlyCopy(file_, "no permission to write the save file", 20000.f);
  });
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(running.GetFloat("Coin"), 20000.f);
}

// Too few descriptors for the database and its two side files, enough for one read-only file.
TEST_F(PreferenceStoreEnvironmentTest, TooFewFileDescriptorsPlaysOnTheStoredValues) {
  const int code = RunInChild([&] {
    const rlimit few{32, 32};
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) return 20;
    std::vector<int> taken;
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
    if (errno != EMFILE || taken.size() < 2) return 21;
    close(taken.back());
    close(taken[taken.size() - 2]);
    return CheckReadOnlyCopy(file_, "too many files are open");
  });
  EXPECT_EQ(code, 0);
  ExpectHealthyFileKept();
}

// The disk fills up while playing (here: the file may not grow past a few pages): the write fails, earlier
// values stay, and the player is told.
TEST_F(PreferenceStoreEnvironmentTest, DiskFillingUpWhilePlayingIsReported) {
  const int code = RunInChild([&] {
    PreferenceStore store(file_);
    if (!store.IsPersistent() || !store.GetProblem().empty()) return 10;
    signal(SIGXFSZ, SIG_IGN);
    const rlimit full{static_cast<rlim_t>(fs::file_size(file_) + 8192), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 20;
    store.SetString("Blob", std::string(1 << 20, 'b'));
    if (store.GetProblem().empty()) return 11;
    if (store.GetFloat("Coin") != 12345.f) return 12;
    return 0;
  });
  EXPECT_EQ(code, 0);
  ExpectHealthyFileKept();
}

TEST_F(PreferenceStoreEnvironmentTest, TooManyOpenFilesKeepsTheFileAndPlaysInMemory) {
  const int code = RunInChild([&] {
    const rlimit few{32, 32};
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) return 20;
    while (open("/dev/null", O_RDONLY) >= 0) {
    }
    if (errno != EMFILE) return 21;
    return CheckInMemoryFallback(file_, "too many files are open");
  });
  EXPECT_EQ(code, 0);
  ExpectHealthyFileKept();
}

// The file belongs to someone else and only they may read it (after one start of the game as root, say).
TEST_F(PreferenceStoreEnvironmentTest, UnreadableFileKeepsTheFileAndPlaysInMemory) {
  const bool isRoot = geteuid() == 0;
  // The folder stays writable by the player, so moving the file aside would have been possible.
  fs::permissions(dir_, fs::perms::all);
  // Root's 600 when the test runs as root (the child then becomes "nobody"); nobody's at all otherwise.
  fs::permissions(file_, isRoot ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
  const int code = RunInChild([&] {
    if (isRoot && (setgid(65534) != 0 || setuid(65534) != 0)) return 20;
    if (access(file_.c_str(), R_OK) == 0) return 21;  // the file must really be unreadable here
    return CheckInMemoryFallback(file_, "the save file cannot be read");
  });
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(code, 0);
  ExpectHealthyFileKept();
}

// A child writes one new key after another and reports each write through a pipe once Set has returned; it is
// killed at a random moment. Every reported write must be there afterwards, and the file is never found damaged.
TEST_F(PreferenceStoreEnvironmentTest, HundredsOfKillsLoseNoConfirmedWrite) {
  constexpr int kKills = 300;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> pauseUs(0, 4000);
  std::vector<std::pair<std::string, int>> confirmed;
  for (int round = 0; round < kKills; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      PreferenceStore store(file_);
      for (int j = 0;; ++j) {
        store.SetInt("r" + std::to_string(round) + "w" + std::to_string(j), j);
        if (write(pipeEnds[1], &j, sizeof j) != sizeof j) _exit(1);
      }
    }
    close(pipeEnds[1]);
    int first = 0;
    const bool started = read(pipeEnds[0], &first, sizeof first) == sizeof first;
    usleep(static_cast<useconds_t>(pauseUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "round " << round;
    confirmed.emplace_back("r" + std::to_string(round) + "w0", 0);
    for (int j = 0; read(pipeEnds[0], &j, sizeof j) == sizeof j;)
      confirmed.emplace_back("r" + std::to_string(round) + "w" + std::to_string(j), j);
    close(pipeEnds[0]);
  }
  LogCapture log;
  const PreferenceStore store(file_);
  EXPECT_TRUE(store.IsPersistent());
  for (const auto& [key, value] : confirmed) ASSERT_EQ(store.GetInt(key, -1), value) << key;
  EXPECT_EQ(store.GetFloat("Coin"), 12345.f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.damaged-")) << entry.path();
  RecordProperty("confirmed_writes", static_cast<int>(confirmed.size()));
}

// Another program holds the write lock (a tool with a transaction open): writes wait a few milliseconds at
// most, are read back at once, and land in order once the lock goes.
TEST_F(PreferenceStoreEnvironmentTest, WritesUnderAnotherProgramsLockLandLaterInOrder) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  {
    PreferenceStore store(file_);
    ASSERT_TRUE(store.IsPersistent());
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 1; i <= 7; ++i) store.SetInt("Jump", i);
    store.SetString("UnlockedMap", "0:1:2:3:4");
    store.DeleteKey("Coin");
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_LT(took, std::chrono::milliseconds(1000)) << "each write waited for the lock on the frame";
    EXPECT_EQ(store.GetInt("Jump"), 7);
    EXPECT_EQ(store.GetString("UnlockedMap"), "0:1:2:3:4");
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_TRUE(store.GetProblem().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "locked by another program"));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("Jump", 8);  // still behind the others
    EXPECT_EQ(store.GetInt("Jump"), 8);
  }  // the store waits for its delayed writes as it closes
  sqlite3_close(other);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "have landed"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  const PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Jump"), 8);
  EXPECT_EQ(reopened.GetString("UnlockedMap"), "0:1:2:3:4");
  EXPECT_FALSE(reopened.HasKey("Coin"));
}

// Writes held back by another program's lock for longer than the notice delay name the lock as the problem, and
// the problem goes once they land.
TEST_F(PreferenceStoreEnvironmentTest, ALongLockIsNamedUntilTheWritesLand) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  PreferenceStore store(file_);
  store.SetLockNoticeDelayMs(400);
  store.SetInt("Jump", 1);
  EXPECT_EQ(store.GetProblemKind(), engine::SaveProblem::None) << "a short wait is nothing to tell";
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_EQ(store.GetProblemKind(), engine::SaveProblem::Locked);
  EXPECT_EQ(store.GetProblem(), "the save file is locked by another program");
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  for (int i = 0; i < 200 && store.GetProblemKind() != engine::SaveProblem::None; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(store.GetProblemKind(), engine::SaveProblem::None);
  EXPECT_TRUE(store.GetProblem().empty());
  EXPECT_EQ(store.GetInt("Jump"), 1);
}

// A child buys seven times while another program holds the lock and is killed half a second later, before the
// lock lifts: the next start makes the seven writes again, in order, from the side file.
TEST_F(PreferenceStoreEnvironmentTest, WritesHeldByALockOutliveAKill) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(done[0]);
    LogCapture quiet;
    PreferenceStore store(file_);
    std::string maps = "0:1:2:3";
    for (int i = 0; i < 7; ++i) {
      maps += ":" + std::to_string(4 + i);
      engine::PreferenceBatch purchase;
      purchase.SetFloat("Coin", 12345.f - 100.f * static_cast<float>(i + 1)).SetString("UnlockedMap", maps);
      store.Commit(purchase);
    }
    const char ok = store.GetFloat("Coin") == 11645.f ? 'y' : 'n';
    if (write(done[1], &ok, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(done[1]);
  char ok = 0;
  ASSERT_EQ(read(done[0], &ok, 1), 1);
  close(done[0]);
  EXPECT_EQ(ok, 'y') << "the child reads its own purchases back at once";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  ASSERT_TRUE(fs::exists(PreferenceStore::PendingFile(file_)));
  LogCapture log;
  {
    PreferenceStore next(file_);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "7 writes that waited for a lock"));
    EXPECT_EQ(next.GetFloat("Coin"), 11645.f);
    EXPECT_EQ(next.GetString("UnlockedMap"), "0:1:2:3:4:5:6:7:8:9:10");
  }  // the replayed writes land before the store closes
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  const PreferenceStore after(file_);
  EXPECT_EQ(after.GetFloat("Coin"), 11645.f);
  EXPECT_EQ(after.GetString("UnlockedMap"), "0:1:2:3:4:5:6:7:8:9:10");
  EXPECT_FALSE(fs::exists(PreferenceStore::PendingFile(file_))) << "emptied once every write landed, then removed";
}

}  // namespace
