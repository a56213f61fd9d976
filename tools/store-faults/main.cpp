// Plays the start of the game on a player's store under each fault of the machine (a full disk, a read-only
// folder, an unreadable file, too few file descriptors, a damaged file, an emptied file, another program's lock
// with a kill) and prints what the player gets: the balance shown, whether map 5 stays unlocked, whether the
// consent and the first day's bonus are remembered, and what the log and the save notice say.
//   store-faults            every case, one line each
// Each case runs in its own child process (limits, another user); as root the child becomes "nobody" where a
// permission matters. Exit code 0 always: this measures, the tests judge.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "progress/GameData.h"

namespace {
namespace fs = std::filesystem;

// The player's store: 20000 coins, map 5 bought, consent given, the bonus of 3 March 2026 collected.
void WritePlayersStore(const fs::path& file) {
  engine::PreferenceStore store(file);
  engine::PreferenceBatch player;
  player.SetFloat("Coin", 20000.f)
      .SetString("UnlockedMap", "0:1:2:5")
      .SetString("UnlockedStickman", "0:1:3")
      .SetString("UnlockedTuckID", "0:1")
      .SetInt("BestJump", 4)
      .SetFloat("BestFlip", 6.f)
      .SetInt("googleconsent", 1)
      .SetString("DailyBonus", "3:3:2026:2");
  store.Commit(player);
}

std::string Run(const fs::path& dataDir, const std::function<void()>& beforeStart,
                const std::function<void()>& afterStart = {}) {
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    std::string line;
    {
      engine::LogCapture log;
      beforeStart();
      app::CommandLine options;
      options.headless = true;
      options.dataDir = dataDir.string();
      app::Game game(options, "splorna");
      if (afterStart) afterStart();
      game.GetEngine().GetScenes().LoadSceneNow("Loading");
      game.GetEngine().RunFrames(3);
      auto* store = game.GetEngine().GetService<engine::PreferenceStore>();
      const GameData* data = GameData::instance;
      char text[512];
      std::snprintf(text, sizeof text, "coins %lld, map 5 %s, consent %s, bonus day \"%s\", %d error lines",
                    data ? static_cast<long long>(data->GetPlayerCoin()) : -1LL,
                    data && data->CheckHasMap(5) ? "unlocked" : "LOCKED",
                    store && store->GetInt("googleconsent") == 1 ? "remembered" : "ASKED AGAIN",
                    store ? store->GetString("DailyBonus").c_str() : "", log.Count(engine::LogLevel::Error));
      line = text;
      for (const auto& entry : log.Lines())
        if (entry.text.find("SaveProblemNotice: shown") != std::string::npos)
          line += "; notice: " + entry.text.substr(25);
    }
    if (write(out[1], line.data(), line.size()) < 0) _exit(1);
    _exit(0);
  }
  close(out[1]);
  std::string line;
  char buffer[1024];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return line.empty() ? "child ended with status " + std::to_string(status) : line;
}

void BecomeNobodyIfRoot() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
}

struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "store-faults-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    file = engine::PreferenceStore::DefaultFile(dir);
    WritePlayersStore(file);
  }
  ~Folder() {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  fs::path dir, file;
};

void Print(const char* name, const std::string& line) { std::printf("%-22s %s\n", name, line.c_str()); }

void DiskFull() {
  Folder f;
  Print("full disk", Run(f.dir, [] {
          signal(SIGXFSZ, SIG_IGN);
          const rlimit none{0, 0};
          setrlimit(RLIMIT_FSIZE, &none);
        }));
}

void ReadOnlyFolder() {
  Folder f;
  fs::permissions(f.dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(f.file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  Print("read-only folder", Run(f.dir, BecomeNobodyIfRoot));
}

void UnreadableFile() {
  Folder f;
  fs::permissions(f.dir, fs::perms::all);
  fs::permissions(f.file, geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
  Print("unreadable file", Run(f.dir, BecomeNobodyIfRoot));
}

// Too few descriptors while the store opens (three left: the folder lock and the database); they come back
// once the game has started, so the rest of the start can read its resources.
void FewDescriptors() {
  Folder f;
  static std::vector<int> taken;
  Print("few descriptors", Run(
                               f.dir,
                               [] {
                                 for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
                                 for (int i = 0; i < 3 && !taken.empty(); ++i) {
                                   close(taken.back());
                                   taken.pop_back();
                                 }
                               },
                               [] {
                                 for (int fd : taken) close(fd);
                                 taken.clear();
                               }));
}

void Damaged() {
  Folder f;
  {
    engine::PreferenceStore store(f.file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(1000 + i), std::string(200, 'v'));
  }
  const auto pages = fs::file_size(f.file) / 4096;
  {
    std::fstream out(f.file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(pages / 2 * 4096));
    const std::string garbage(4096, '\x5a');
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  std::string line = Run(f.dir, [] {});
  engine::LogCapture quiet;
  const engine::PreferenceStore after(f.file);
  int kept = 0;
  for (int i = 0; i < 400; ++i) kept += after.HasKey("key" + std::to_string(1000 + i)) ? 1 : 0;
  Print("damaged page", line + "; " + std::to_string(kept) + " of 400 other rows kept");
}

void EmptyFile() {
  Folder f;
  fs::resize_file(f.file, 0);
  fs::remove(f.file.string() + "-wal");
  int out[2];
  if (pipe(out) != 0) return;
  const pid_t child = fork();
  if (child == 0) {
    engine::LogCapture log;
    { const engine::PreferenceStore store(f.file); }
    const int lines = static_cast<int>(log.Lines().size());
    if (write(out[1], &lines, sizeof lines) < 0) _exit(1);
    _exit(0);
  }
  close(out[1]);
  int lines = -1;
  if (read(out[0], &lines, sizeof lines) != sizeof lines) lines = -1;
  close(out[0]);
  waitpid(child, nullptr, 0);
  Print("0-byte file", std::to_string(lines) + " log lines");
}

// Seven purchases while another program holds the write lock; the game is killed 0.5 s later, before the lock
// lifts; then the lock lifts and the game starts again.
void LockThenKill() {
  Folder f;
  sqlite3* other = nullptr;
  sqlite3_open(f.file.c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  const pid_t child = fork();
  if (child == 0) {
    engine::LogCapture quiet;
    engine::PreferenceStore store(f.file);
    std::string maps = "0:1:2:5";
    for (int i = 0; i < 7; ++i) {
      maps += ":" + std::to_string(6 + i % 4);
      engine::PreferenceBatch purchase;
      purchase.SetFloat("Coin", 20000.f - 500.f * static_cast<float>(i + 1)).SetString("UnlockedMap", maps);
      store.Commit(purchase);
    }
    pause();
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  float coins = 0;
  {
    engine::LogCapture quiet;
    const engine::PreferenceStore next(f.file);
    coins = next.GetFloat("Coin");
  }
  const int landed = static_cast<int>((20000.f - coins) / 500.f + 0.5f);
  Print("lock, kill at 0.5 s",
        std::to_string(landed) + " of 7 purchases kept (" + std::to_string(static_cast<int>(coins)) + " coins)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::printf(
        "Usage: %s\nPlays the start of the game on a player's store (20000 coins, map 5, consent, today's bonus) "
        "under each fault of the machine and prints what the player gets.\n",
        argv[0]);
    return 0;
  }
  DiskFull();
  ReadOnlyFolder();
  UnreadableFile();
  FewDescriptors();
  Damaged();
  EmptyFile();
  LockThenKill();
  return 0;
}
