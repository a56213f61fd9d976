#pragma once
// A bounded load on the analytics collector: a fixed number of clients, each with its own install, send batches
// of consecutive events for a fixed time over kept-alive connections. A batch without its acknowledgement (the
// collector was killed, or answered 503) is sent again, to the port the chooser names next, until it is
// acknowledged; a client finishes its batch before it stops, so at the end every event sent is acknowledged.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

struct CollectorLoadResult {
  std::int64_t eventsAcknowledged = 0;
  std::int64_t batchesSent = 0;      // every try, the repeats included
  std::int64_t batchesRepeated = 0;  // tries after one that got no acknowledgement
  std::vector<double> latenciesMs;   // of acknowledged tries, sorted
  std::vector<std::string> installs;
  double seconds = 0;

  double Percentile(double p) const {
    if (latenciesMs.empty()) return 0;
    return latenciesMs[std::min(latenciesMs.size() - 1, static_cast<std::size_t>(p * latenciesMs.size()))];
  }
};

inline std::string LoadInstallId(int client, int salt) {
  char text[33];
  std::snprintf(text, sizeof text, "%016x%016x", static_cast<unsigned>(salt), static_cast<unsigned>(client));
  return text;
}

inline std::string LoadBatch(const std::string& install, std::uint64_t first, int count) {
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i)
    events.push_back({{"seq", first + i},
                      {"time", "2026-12-24T21:00:00Z"},
                      {"kind", "event"},
                      {"name", "start_level"},
                      {"params", {{"level", (first + i) % 40}, {"map", "cliff"}}}});
  return nlohmann::ordered_json{{"install", install}, {"events", events}}.dump();
}

// portFor(client, try) names the collector's port for a client's next try (0: none now, wait a little).
inline CollectorLoadResult RunCollectorLoad(int clients, std::chrono::milliseconds duration, int eventsPerBatch,
                                            int salt, const std::function<int(int, int)>& portFor) {
  CollectorLoadResult result;
  std::mutex mutex;
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + duration;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) result.installs.push_back(LoadInstallId(c, salt));
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      const std::string install = result.installs[c];
      std::uint64_t next = 1;
      int tries = 0;
      int port = 0;
      std::unique_ptr<httplib::Client> client;
      std::vector<double> latencies;
      std::int64_t sent = 0, repeated = 0, acknowledged = 0;
      while (std::chrono::steady_clock::now() < end) {
        const std::string body = LoadBatch(install, next, eventsPerBatch);
        const auto last = next + eventsPerBatch - 1;
        for (bool isFirstTry = true;; isFirstTry = false) {
          if (!isFirstTry) ++repeated;
          const int wanted = portFor(c, tries++);
          if (wanted == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
          }
          if (!client || wanted != port) {
            port = wanted;
            client = std::make_unique<httplib::Client>("127.0.0.1", port);
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);  // as the game's client (curl) does
            client->set_read_timeout(10, 0);
          }
          ++sent;
          const auto before = std::chrono::steady_clock::now();
          const auto answer = client->Post("/analytics/batch", body, "application/json");
          const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
          if (answer && answer->status == 200 &&
              nlohmann::json::parse(answer->body, nullptr, false).value("acknowledged", std::uint64_t{0}) == last) {
            latencies.push_back(ms);
            acknowledged += eventsPerBatch;
            break;
          }
          if (!answer) client.reset();  // the connection is gone: a new one next time
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        next = last + 1;
      }
      std::lock_guard lock(mutex);
      result.latenciesMs.insert(result.latenciesMs.end(), latencies.begin(), latencies.end());
      result.batchesSent += sent;
      result.batchesRepeated += repeated;
      result.eventsAcknowledged += acknowledged;
    });
  }
  for (auto& t : threads) t.join();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::sort(result.latenciesMs.begin(), result.latenciesMs.end());
  return result;
}
