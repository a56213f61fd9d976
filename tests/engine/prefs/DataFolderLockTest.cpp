/*
 * Checks that a data folder has one lock holder at a time, and that the lock is freed both when
 * its object is destroyed and when its process is killed.
 */
#include "engine/prefs/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace {
namespace fs = std::filesystem;
using engine::DataFolderLock;

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "lock-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // This subfolder does not exist yet when the lock is given it.
    dir_ = fs::path(pattern) / "data";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_.parent_path(), ec);
  }
  fs::path dir_;
};

TEST_F(DataFolderLockTest, OneHolderAtATime) {
  // Held in an optional so that reset() can release it in mid-test.
  std::optional<DataFolderLock> first(std::in_place, dir_);
  EXPECT_TRUE(first->IsHeld());
  const DataFolderLock second(dir_);
  EXPECT_TRUE(second.IsInUse());
  first.reset();
  const DataFolderLock third(dir_);
  EXPECT_TRUE(third.IsHeld());
}

TEST_F(DataFolderLockTest, IsReleasedWhenTheHolderDies) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DataFolderLock lock(dir_);
    const char held = lock.IsHeld() ? 'y' : 'n';
    if (write(pipeEnds[1], &held, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char held = 0;
  // Blocks until the child has tried the lock, so the check below cannot run too early.
  ASSERT_EQ(read(pipeEnds[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(DataFolderLock(dir_).IsInUse());
  // SIGKILL lets no destructor run, so the release must come from the system.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  EXPECT_TRUE(DataFolderLock(dir_).IsHeld());
}

}  // namespace
