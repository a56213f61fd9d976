// splorna-services under load, each figure from a real server process on the loopback:
//  - KeptAliveRequests: small requests a second from 8 clients on kept-alive connections (TCP_NODELAY matters);
//  - CollectorLoad/0, /1 and /2: events a second and the p50/p99 of a batch's answer, 8 or 32 clients sending
//    batches of 20 events for 3 s, on SQLite (one collector) and on PostgreSQL (durable; two collectors on one database,
//    and one for comparison);
//  - StatsAtRows: the p50/p99 of GET /analytics/stats on a table of 1.9 million rows while batches arrive;
//  - SlowClients: with 16 clients sending a byte every 2 s, how many of 20 ordinary requests are answered
//    within 2 s.
// SPLORNA_SERVICES_BENCH_EXE times another build of the server instead (one without the events token and the
// PostgreSQL store, whose cases are then skipped).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <thread>

#include "support/GameFixture.h"
#include "tests/monetization/CollectorLoad.h"
#include "tests/monetization/PostgresServer.h"
#include "tests/monetization/ServicesProcess.h"

namespace {

using namespace std::chrono_literals;

std::string ExeUnderTest() {
  const char* other = std::getenv("SPLORNA_SERVICES_BENCH_EXE");
  return other && *other ? other : SPLORNA_SERVICES_EXE;
}
bool IsOtherBuild() { return ExeUnderTest() != SPLORNA_SERVICES_EXE; }

std::unique_ptr<ServicesProcess> StartOn(std::vector<std::string> args, const TempDir& dir) {
  return std::make_unique<ServicesProcess>(std::move(args), dir.Path(), SPLORNA_SERVICES_WORLD, ExeUnderTest(),
                                           !IsOtherBuild());
}

void KeptAliveRequests(benchmark::State& state) {
  static TempDir dir;
  static auto services = StartOn({"--db", (dir.Path() / "collector.db").string()}, dir);
  httplib::Client client("127.0.0.1", services->Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  std::int64_t answered = 0;
  for (auto _ : state) {
    auto answer = client.Get("/analytics/stats?install=0123456789abcdef0123456789abcdef");
    if (answer && answer->status == 200) ++answered;
  }
  state.SetItemsProcessed(answered);
}
BENCHMARK(KeptAliveRequests)->Threads(8)->UseRealTime()->MinTime(2.0);

void CollectorLoad(benchmark::State& state) {
  TempDir dir;
  std::unique_ptr<PostgresServer> postgres;
  std::vector<std::unique_ptr<ServicesProcess>> collectors;
  if (state.range(0) == 0) {
    collectors.push_back(StartOn({"--db", (dir.Path() / "collector.db").string()}, dir));
  } else {
    if (IsOtherBuild()) return state.SkipWithError("the other build has no PostgreSQL store");
    postgres = std::make_unique<PostgresServer>(true);
    if (!postgres->IsRunning()) return state.SkipWithError(postgres->WhyNot().c_str());
    const int count = state.range(0) == 1 ? 2 : 1;
    for (int i = 0; i < count; ++i) collectors.push_back(StartOn({"--postgres", postgres->ConnInfo()}, dir));
  }
  std::vector<int> ports;
  for (const auto& c : collectors) ports.push_back(c->Port());
  CollectorLoadResult load;
  for (auto _ : state)
    load = RunCollectorLoad(static_cast<int>(state.range(1)), 3000ms, 20, 3, [&ports](int client, int) { return ports[client % ports.size()]; });
  state.counters["events_per_s"] = static_cast<double>(load.eventsAcknowledged) / load.seconds;
  state.counters["p50_ms"] = load.Percentile(0.50);
  state.counters["p99_ms"] = load.Percentile(0.99);
  const char* labels[] = {"SQLite, one collector", "PostgreSQL, two collectors", "PostgreSQL, one collector"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(CollectorLoad)
    ->ArgsProduct({{0, 1, 2}, {8, 32}})
    ->ArgNames({"store", "clients"})
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// A table written straight into the file, as an old collector would have left it.
void FillEvents(const std::filesystem::path& file, int rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; CREATE TABLE events (install TEXT NOT NULL, seq INTEGER NOT NULL, kind TEXT "
               "NOT NULL, name TEXT NOT NULL, line TEXT NOT NULL, received INTEGER NOT NULL, PRIMARY KEY (install, "
               "seq)); CREATE TABLE repeats (install TEXT PRIMARY KEY, count INTEGER NOT NULL); BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO events VALUES (?1, ?2, 'event', 'start_level', '{}', 0)", -1, &insert, nullptr);
  for (int i = 0; i < rows; ++i) {
    const std::string install = LoadInstallId(i % 1000, 9);
    sqlite3_bind_text(insert, 1, install.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, i / 1000 + 1);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void StatsAtRows(benchmark::State& state) {
  TempDir dir;
  FillEvents(dir.Path() / "collector.db", 1900000);
  auto services = StartOn({"--db", (dir.Path() / "collector.db").string()}, dir);
  std::atomic<bool> isDone = false;
  std::thread writer([&, port = services->Port()] {
    httplib::Client batches("127.0.0.1", port);
    batches.set_keep_alive(true);
    batches.set_tcp_nodelay(true);
    for (std::uint64_t seq = 1; !isDone; seq += 20)
      batches.Post("/analytics/batch", LoadBatch(LoadInstallId(1, 4), seq, 20), "application/json");
  });
  httplib::Client client("127.0.0.1", services->Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto before = std::chrono::steady_clock::now();
    auto answer = client.Get("/analytics/stats");
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    if (!answer) state.SkipWithError("no answer");
  }
  isDone = true;
  writer.join();
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(StatsAtRows)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

void SlowClients(benchmark::State& state) {
  TempDir dir;
  auto services = StartOn({"--db", (dir.Path() / "collector.db").string()}, dir);
  std::vector<int> slow;
  for (int i = 0; i < 16; ++i) {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(services->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    send(sock, "P", 1, MSG_NOSIGNAL);
    slow.push_back(sock);
  }
  std::atomic<bool> isDone = false;
  std::thread dripper([&] {
    while (!isDone) {
      for (int i = 0; i < 20 && !isDone; ++i) std::this_thread::sleep_for(100ms);
      for (int sock : slow) send(sock, "O", 1, MSG_NOSIGNAL);
    }
  });
  int answered = 0, asked = 0;
  for (auto _ : state) {
    httplib::Client client("127.0.0.1", services->Port());
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(2, 0);
    ++asked;
    if (auto answer = client.Get("/analytics/stats"); answer && answer->status == 200) ++answered;
  }
  isDone = true;
  dripper.join();
  for (int sock : slow) close(sock);
  state.counters["answered_in_2s"] = answered;
  state.counters["asked"] = asked;
}
BENCHMARK(SlowClients)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
