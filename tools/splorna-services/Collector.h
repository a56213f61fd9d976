#pragma once
// The analytics collector of splorna-services: stores the events of each batch in SQLite, once per
// (install, seq), and answers with the last seq it now holds. Repeats of events it already has (a batch sent
// again because its answer was lost) are counted, not stored.
#include <cstdint>
#include <mutex>
#include <string>

struct sqlite3;

class Collector {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };
  struct Stats {
    std::int64_t events = 0;
    std::int64_t duplicates = 0;
  };

  static constexpr std::size_t kMaxEventsPerBatch = 1000;

  explicit Collector(const std::string& databaseFile);
  ~Collector();
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  const std::string& GetError() const { return error_; }

  // Handles one POSTed batch: {"install":"<32 hex>","events":[{"seq":1,...},...]}.
  Answer Receive(const std::string& body);
  Stats GetStats(const std::string& install);
  // The stored events of an install in seq order, as a JSON array of the lines received (at most limit).
  std::string GetEvents(const std::string& install, int limit);

 private:
  bool Execute(const char* sql);

  sqlite3* db_ = nullptr;
  std::string error_;
  std::mutex mutex_;  // the server answers on several threads
};
