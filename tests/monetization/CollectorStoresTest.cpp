// The analytics collector on both of its stores under load and kill -9: bounded clients send batches for a
// bounded time while a collector is killed mid-upload (and, on SQLite, started again on the same file; on
// PostgreSQL the clients go on with the second collector on the same database). Afterwards every event
// acknowledged is stored, each exactly once, with nothing stored that was not sent, and the running counts
// agree with the rows. On PostgreSQL two collectors given the same batch store it once.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "CollectorLoad.h"
#include "PostgresServer.h"
#include "ServicesProcess.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;

nlohmann::json GetJson(int port, const std::string& path, const httplib::Headers& headers = {}) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(20, 0);
  const auto answer = client.Get(path.c_str(), headers);
  return answer && answer->status == 200 ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
}

// Every install's stored seqs are exactly 1..n (none twice, none missing, none unsent); the sum of the n is the
// number acknowledged, and the running counts say the same.
void ExpectStoredOnceEach(const ServicesProcess& reader, const CollectorLoadResult& load, const char* store) {
  std::int64_t stored = 0;
  for (const auto& install : load.installs) {
    const auto events = GetJson(reader.Port(), "/analytics/events?install=" + install, reader.AuthHeaders());
    ASSERT_TRUE(events.is_array()) << store;
    std::uint64_t expected = 1;
    for (const auto& e : events) {
      ASSERT_EQ(e.value("seq", std::uint64_t{0}), expected) << store << " install " << install;
      ++expected;
    }
    stored += static_cast<std::int64_t>(events.size());
    EXPECT_EQ(GetJson(reader.Port(), "/analytics/stats?install=" + install).value("events", -1),
              static_cast<std::int64_t>(events.size()))
        << store;
  }
  const auto totals = GetJson(reader.Port(), "/analytics/stats");
  EXPECT_EQ(stored, load.eventsAcknowledged) << store;
  EXPECT_EQ(totals.value("events", std::int64_t{-1}), stored) << store;
  std::cout << store << ": " << load.eventsAcknowledged << " events acknowledged, " << stored << " stored, "
            << totals.value("duplicates", std::int64_t{-1}) << " repeats received (" << load.batchesRepeated
            << " batches sent again), none stored twice\n";
}

TEST(CollectorStoresTest, SqliteKilledMidUploadAndStartedAgainKeepsEveryAcknowledgedEventOnce) {
  TempDir dir;
  const auto file = dir.Path() / "collector.db";
  auto first = std::make_unique<ServicesProcess>(file);
  ASSERT_TRUE(first->IsRunning());
  std::atomic<int> port = first->Port();
  // The collectors are started on this thread: each ends with the thread that started it (its parent-death
  // signal). The clients run on their own.
  CollectorLoadResult load;
  std::thread clients([&] { load = RunCollectorLoad(8, 2000ms, 20, 1, [&](int, int) { return port.load(); }); });
  std::this_thread::sleep_for(700ms);
  port = 0;
  first->Kill();
  auto second = std::make_unique<ServicesProcess>(file);
  port = second->Port();
  clients.join();
  ASSERT_TRUE(second && second->IsRunning());
  EXPECT_GT(load.eventsAcknowledged, 0);
  ExpectStoredOnceEach(*second, load, "SQLite");
}

class PostgresCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!postgres.IsInstalled()) GTEST_SKIP() << postgres.WhyNot();
    ASSERT_TRUE(postgres.IsRunning()) << postgres.WhyNot();
  }
  std::vector<std::string> Store() const { return {"--postgres", postgres.ConnInfo()}; }

  PostgresServer postgres;
  TempDir dir;
};

TEST_F(PostgresCollectorTest, TwoCollectorsOnOneDatabaseStoreABatchOnceAndBothCountTheRepeat) {
  ServicesProcess a(Store(), dir.Path());
  ServicesProcess b(Store(), dir.Path());
  ASSERT_TRUE(a.IsRunning() && b.IsRunning());
  const std::string batch = LoadBatch(LoadInstallId(7, 7), 1, 3);
  for (const ServicesProcess* collector : {&a, &b, &a}) {
    httplib::Client client("127.0.0.1", collector->Port());
    const auto answer = client.Post("/analytics/batch", batch, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
  }
  for (const ServicesProcess* collector : {&a, &b}) {
    const auto stats = GetJson(collector->Port(), "/analytics/stats");
    EXPECT_EQ(stats.value("events", -1), 3);
    EXPECT_EQ(stats.value("duplicates", -1), 6);
  }
  const auto events = GetJson(b.Port(), "/analytics/events?install=" + LoadInstallId(7, 7), b.AuthHeaders());
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["params"].dump(), R"({"level":1,"map":"cliff"})");  // in the order sent
}

TEST_F(PostgresCollectorTest, OneOfTwoCollectorsKilledMidUploadLosesNoAcknowledgedEventAndStoresNoneTwice) {
  auto a = std::make_unique<ServicesProcess>(Store(), dir.Path());
  ServicesProcess b(Store(), dir.Path());
  ASSERT_TRUE(a->IsRunning() && b.IsRunning());
  const int portA = a->Port(), portB = b.Port();
  std::atomic<bool> isAAlive = true;
  std::thread killer([&] {
    std::this_thread::sleep_for(700ms);
    isAAlive = false;
    a->Kill();
  });
  // Tries alternate between the two; once one is gone every try goes to the other.
  const auto load = RunCollectorLoad(8, 2000ms, 20, 2, [&](int client, int attempt) {
    return isAAlive && (client + attempt) % 2 == 0 ? portA : portB;
  });
  killer.join();
  EXPECT_GT(load.eventsAcknowledged, 0);
  ExpectStoredOnceEach(b, load, "PostgreSQL, two collectors");
}

}  // namespace
