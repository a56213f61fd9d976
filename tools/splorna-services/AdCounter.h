#pragma once
// The house-ad counter of splorna-services: impressions, clicks and completed views of the house ads, kept in
// a table of their own, each once per (id, kind) however often the game sends it (a report sent again because
// its answer was lost is counted as a repeat, not again).
#include <cstdint>
#include <mutex>
#include <string>

struct sqlite3;

class AdCounter {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };
  struct Counts {
    std::int64_t impression = 0, click = 0, complete = 0, repeats = 0;
  };
  static constexpr std::size_t kMaxBody = 4096;

  explicit AdCounter(const std::string& databaseFile);
  ~AdCounter();
  AdCounter(const AdCounter&) = delete;
  AdCounter& operator=(const AdCounter&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  // One report: {"id":"<1-64 of A-Z a-z 0-9 _ ->","kind":"impression"|"click"|"complete","creative":"<id>"}.
  Answer Receive(const std::string& body);
  Counts GetCounts(const std::string& creative);  // every creative's when empty

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};
