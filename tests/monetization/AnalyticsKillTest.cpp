// Kills a process that logs and uploads analytics events at random moments (SIGKILL), starts it again, and
// finally lets one run drain the log into splorna-services. Then it counts, against a witness file the
// child appends each event's number to once the event is in the log: events lost (in the witness, not in the
// collector), repeats the collector received (batches sent again because a kill took their answer), and
// events stored more than once (never: the collector keeps one per install and seq).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "LoopbackWebClient.h"
#include "ServicesProcess.h"
#include "engine/core/Core.h"
#include "engine/prefs/PreferenceStore.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/ConsentAnswer.h"
#include "support/GameFixture.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildDir = "SPLORNA_KILL_CHILD_DIR";
constexpr const char* kChildUrl = "SPLORNA_KILL_CHILD_URL";
constexpr const char* kChildDrain = "SPLORNA_KILL_CHILD_DRAIN";

nlohmann::json GetJson(const std::string& base, const std::string& path, const httplib::Headers& headers = {}) {
  httplib::Client client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  const auto answer = client.Get(path.c_str(), headers);
  return answer && answer->status == 200 ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
}

int CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) ++n;
  return n;
}

// The child: a headless engine with the analytics writer, consent given, logging one event a frame.
TEST(AnalyticsKillChild, LogsAndUploadsUntilKilled) {
  const char* dir = std::getenv(kChildDir);
  if (!dir) GTEST_SKIP() << "run by AnalyticsKillTest only";
  const std::filesystem::path folder(dir);
  const bool drain = std::getenv(kChildDrain) != nullptr;
  engine::PreferenceStore prefs(folder / "prefs.db");
  ConsentAnswer{false, true}.Store(prefs);
  LoopbackWebClient web;
  engine::Engine engine;
  engine.SetService<engine::PreferenceStore>(&prefs);
  engine.SetService<engine::WebClient>(&web);
  auto& analytics = engine.GetScene().CreateObject("Analytics").AddComponent<AnalyticsManager>();
  analytics.uploadUrl = std::getenv(kChildUrl);
  const auto witnessFile = folder / "witness.txt";
  int next = CountLines(witnessFile);
  const int witness = ::open(witnessFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ASSERT_GE(witness, 0);
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < end) {
    if (!drain) {
      analytics.LogEvent("kill_test", AnalyticsParameters{{"n", std::int32_t{next}}});
      const std::string line = std::to_string(next++) + "\n";
      ASSERT_EQ(::write(witness, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    } else if (analytics.GetLog()->GetPendingCount() == 0) {
      break;
    }
    engine.RunFrames(1);
    std::this_thread::sleep_for(2ms);
  }
  ::close(witness);
  EXPECT_EQ(analytics.GetLog()->GetPendingCount(), 0u);
}

pid_t SpawnChild(const std::filesystem::path& dir, const std::string& url, bool drain) {
  std::vector<std::string> env = {std::string(kChildDir) + "=" + dir.string(),
                                  std::string(kChildUrl) + "=" + url};
  if (drain) env.push_back(std::string(kChildDrain) + "=1");
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=AnalyticsKillChild.*";
  char* argv[] = {self.data(), filter.data(), nullptr};
  // The child's own test output is not wanted among the parent's.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST(AnalyticsKillTest, KillsAtAnyMomentLoseNothingAndStoreEachEventOnce) {
  TempDir dir, collectorDir;
  ServicesProcess services(collectorDir.Path() / "collector.db");
  ASSERT_TRUE(services.IsRunning());
  const std::string url = services.BaseUrl() + "/analytics/batch";
  std::mt19937 random(20261224);
  // Each child lives until it has witnessed a random number of further events (so a slow build, such as the
  // sanitizer's, still logs enough of them), then a little longer, so the kill falls anywhere in a write.
  std::uniform_int_distribution<int> further(20, 45);
  std::uniform_int_distribution<int> extra(0, 30);  // ms after that
  constexpr int kKills = 12;
  for (int round = 0; round < kKills; ++round) {
    const int target = CountLines(dir.Path() / "witness.txt") + further(random);
    const pid_t child = SpawnChild(dir.Path(), url, false);
    ASSERT_GT(child, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (CountLines(dir.Path() / "witness.txt") < target && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(extra(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  const pid_t drainer = SpawnChild(dir.Path(), url, true);
  int status = 0;
  waitpid(drainer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run did not drain the log";

  std::set<int> witnessed;
  {
    std::ifstream in(dir.Path() / "witness.txt");
    for (int n; in >> n;) witnessed.insert(n);
  }
  std::ifstream idFile(dir.Path() / "analytics" / "install-id");
  std::string install;
  idFile >> install;
  const auto events = GetJson(services.BaseUrl(), "/analytics/events?install=" + install, services.AuthHeaders());
  const auto stats = GetJson(services.BaseUrl(), "/analytics/stats?install=" + install);
  std::map<int, int> stored;  // n -> rows
  std::set<std::uint64_t> seqs;
  for (const auto& e : events) {
    seqs.insert(e["seq"].get<std::uint64_t>());
    if (e["name"] == "kill_test") ++stored[e["params"]["n"].get<int>()];
  }
  int lost = 0, storedTwice = 0, unwitnessed = 0;
  for (int n : witnessed) lost += stored.count(n) ? 0 : 1;
  for (auto [n, rows] : stored) {
    storedTwice += rows > 1 ? 1 : 0;
    unwitnessed += witnessed.count(n) ? 0 : 1;
  }
  const auto repeats = stats["duplicates"].get<std::int64_t>();
  std::printf("[ kill test ] %d kills, %zu events witnessed, %zu stored, lost %d, stored twice %d, "
              "in the log but killed before the witness %d, repeats received %lld\n",
              kKills, witnessed.size(), stored.size(), lost, storedTwice, unwitnessed,
              static_cast<long long>(repeats));
  EXPECT_GT(witnessed.size(), 200u);
  EXPECT_EQ(lost, 0);
  // A child numbers its events after the witness file, so an event logged just before a kill, but not yet
  // witnessed, is logged again under the same number by the next child: at most one such number per kill, each
  // as two events of their own (two sequence numbers). The same logged event stored twice would share its
  // sequence number, which the last check catches.
  EXPECT_LE(storedTwice + unwitnessed, kKills);
  EXPECT_EQ(seqs.size(), events.size());
}

}  // namespace
