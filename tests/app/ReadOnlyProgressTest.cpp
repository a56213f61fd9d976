// The player's own progress when the machine will not let the game save it: a full disk, a read-only folder, too
// few file descriptors. The game starts on the stored balance and unlocks, asks no consent again, offers no
// bonus again, and the save notice is on screen from the consent screen's scene on. A file that cannot even be
// read is said to be so, and the game plays on defaults without touching it. Each case runs in a child process,
// since it limits what that process may do (and, as root, becomes "nobody" where a permission matters).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "monetization/ConsentAnswer.h"
#include "progress/GameData.h"
#include "shell/DailyBonusUI.h"
#include "shell/SaveProblemNotice.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunInChild(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 99;
    {
      engine::LogCapture quiet;
      code = check();
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool BecomeSomeoneElseIfRoot() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }

struct Expected {
  int64_t coins;
  bool hasMap5;
  bool isConsentAsked;
  std::string reason;  // the notice's words after "Progress is not being saved: "
};

class ReadOnlyProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = engine::PreferenceStore::DefaultFile(data_.Path());
    {
      engine::PreferenceStore store(file_);
      engine::PreferenceBatch player;
      player.SetFloat("Coin", 20000.f)
          .SetString("UnlockedMap", "0:1:2:5")
          .SetString("UnlockedStickman", "0:1:3")
          .SetString("UnlockedTuckID", "0:1")
          .SetInt("BestJump", 4)
          .SetFloat("BestFlip", 6.f)
          .SetString("DailyBonus", "10:3:2026:1");  // today's bonus (the test clock's day) is collected
      ASSERT_TRUE(store.Commit(player));
      ConsentAnswer{}.Store(store);
    }
    healthy_ = ReadFile(file_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(data_.Path(), fs::perms::owner_all, ec);
  }

  // The start of the game as the player meets it, in the child; 0 when every check held.
  int CheckTheStart(const Expected& expected, const std::function<void()>& afterServices = {}) {
    TestClock clock;
    ShellGame game(data_.Path(), clock, "Loading", afterServices);
    game.Seconds(0.5);
    const std::string line = "Progress is not being saved: " + expected.reason + ".";
    auto noticeShows = [&] {
      auto notices = game.Engine().GetScene().FindObjectsOfType<SaveProblemNotice>();
      if (notices.size() != 1 || !notices[0]->IsShowing()) return false;
      if (notices[0]->GetLabel()->GetText() == line) return true;
      std::fprintf(stderr, "notice: \"%s\"\n", notices[0]->GetLabel()->GetText().c_str());
      return false;
    };
    if (!noticeShows()) return 10;  // the loading scene, where consent is asked
    const bool isConsentAsked = game.Engine().GetScene().Find("ButtonConfirm") != nullptr;
    if (isConsentAsked != expected.isConsentAsked) return 11;
    if (!game.ReachMenu()) return 12;
    game.Frames(2);
    if (!noticeShows()) return 13;  // and the menu
    const bool isBonusOffered = game.Engine().GetScene().FindObjectOfType<DailyBonusUI>() != nullptr;
    if (isBonusOffered == (expected.coins == 20000)) return 14;  // the bonus only on defaults
    const GameData* data = GameData::instance;
    if (!data) return 15;
    if (data->GetPlayerCoin() != expected.coins) {
      std::fprintf(stderr, "coins: %lld\n", static_cast<long long>(data->GetPlayerCoin()));
      return 16;
    }
    if (data->CheckHasMap(5) != expected.hasMap5) return 17;
    return 0;
  }

  // Nothing was written to the player's file, and the next start with a healthy machine reads it all.
  void ExpectTheFileUntouched() {
    EXPECT_TRUE(ReadFile(file_) == healthy_) << "the player's file was changed";
    engine::LogCapture quiet;
    const engine::PreferenceStore store(file_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetFloat("Coin"), 20000.f);
  }

  TempDir data_;
  fs::path file_;
  std::string healthy_;
};

Expected OwnProgress(const char* reason) { return {20000, true, false, reason}; }

TEST_F(ReadOnlyProgressTest, AFullDiskPlaysOnTheStoredProgress) {
  const int code = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 20;
    return CheckTheStart(OwnProgress("the disk is full"));
  });
  EXPECT_EQ(code, 0);
  ExpectTheFileUntouched();
}

TEST_F(ReadOnlyProgressTest, AReadOnlyFolderPlaysOnTheStoredProgress) {
  fs::permissions(data_.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const int code = RunInChild([&] {
    if (!BecomeSomeoneElseIfRoot()) return 20;
    if (geteuid() != 0 && access(data_.Path().c_str(), W_OK) == 0) {
      // Not root and the folder is our own: make it read-only for ourselves instead.
      fs::permissions(data_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    return CheckTheStart(OwnProgress("no permission to write the save file"));
  });
  EXPECT_EQ(code, 0);
  ExpectTheFileUntouched();
}

// Too few descriptors when the store opens: the folder lock and the database file get one each; the rest of the
// start has them back.
TEST_F(ReadOnlyProgressTest, TooFewFileDescriptorsPlaysOnTheStoredProgress) {
  const int code = RunInChild([&] {
    const rlimit few{64, 64};
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) return 20;
    std::vector<int> taken;
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
    if (taken.size() < 3) return 21;
    for (int i = 0; i < 3; ++i) {
      close(taken.back());
      taken.pop_back();
    }
    return CheckTheStart(OwnProgress("too many files are open"), [&] {
      for (int fd : taken) close(fd);
    });
  });
  EXPECT_EQ(code, 0);
  ExpectTheFileUntouched();
}

TEST_F(ReadOnlyProgressTest, AnUnreadableFileIsSaidSoAndTheGamePlaysOnDefaults) {
  fs::permissions(data_.Path(), fs::perms::all);
  fs::permissions(file_, geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
  const int code = RunInChild([&] {
    if (!BecomeSomeoneElseIfRoot()) return 20;
    if (access(file_.c_str(), R_OK) == 0) return 21;
    return CheckTheStart(
        {100, false, true, "the save file cannot be read, so this game starts anew and the file is left as it is"});
  });
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(code, 0);
  ExpectTheFileUntouched();
}

}  // namespace
