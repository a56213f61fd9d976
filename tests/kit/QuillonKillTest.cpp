// A writer killed at a random moment never leaves a file that fails to decrypt: the test runs this program
// again as a child that rewrites one encrypted file without end, kills it, and reads what is left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "kit/Quillon.h"
#include "support/GameFixture.h"

extern char** environ;

namespace {
using Mossgate::Quillon;

constexpr const char* kFolderVariable = "SPLORNA_KILL_TEST_FOLDER";

// Two texts large enough that each write takes a while, so kills land in the middle of writes.
std::string Content(int which) { return std::string(256 * 1024, which == 0 ? 'a' : 'b') + std::to_string(which); }

// The child: only when the parent sets the folder; a normal test run skips it.
TEST(QuillonWriterChild, RewritesUntilKilled) {
  const char* folder = std::getenv(kFolderVariable);
  if (!folder) GTEST_SKIP() << "runs only as the kill test's child";
  Quillon::SetPersistentDataPath(folder);
  for (int i = 0;; ++i) {
    if (!Quillon::WriteString("save", Content(i % 2)).empty()) std::_Exit(3);
  }
}

pid_t SpawnWriter(const std::filesystem::path& folder) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=QuillonWriterChild.RewritesUntilKilled";
  std::string variable = std::string(kFolderVariable) + "=" + folder.string();
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(variable.data());
  env.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

TEST(QuillonAtomicWrite, AKilledWriterLeavesTheOldOrTheNewText) {
  TempDir dir;
  const auto before = Quillon::GetPersistentDataPath();
  Quillon::SetPersistentDataPath(dir.Path());
  std::mt19937 random(12);
  std::uniform_int_distribution<int> delayMs(0, 40);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = SpawnWriter(dir.Path());
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir.Path() / "save.txt") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    const Mossgate::CipherText read = Quillon::ReadString("save");
    ASSERT_TRUE(read.text) << "round " << round << ": " << read.error;
    EXPECT_TRUE(*read.text == Content(0) || *read.text == Content(1)) << "round " << round;
  }
  Quillon::SetPersistentDataPath(before);
}

}  // namespace
