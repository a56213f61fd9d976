#pragma once
// The analytics collector of splorna-services: reads and checks each POSTed batch, hands its events to the
// store, and answers with the last seq the store now holds. Repeats of events the store already has (a batch sent
// again because its answer was lost) are counted there, not stored again. The store (SQLite embedded, or
// PostgreSQL shared by several collector processes) is chosen at start.
#include <cstdint>
#include <memory>
#include <string>

#include "EventStore.h"

class Collector {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };
  using Stats = EventCounts;

  static constexpr std::size_t kMaxEventsPerBatch = 1000;

  explicit Collector(std::unique_ptr<EventStore> store);

  bool IsOpen() const { return store_ && store_->IsOpen(); }
  std::string GetError() const { return store_ ? store_->GetError() : "no store"; }

  // Handles one POSTed batch: {"install":"<32 hex>","events":[{"seq":1,...},...]}.
  Answer Receive(const std::string& body);
  Stats GetStats(const std::string& install);
  // The stored events of an install in seq order, as a JSON array of the events received (at most limit).
  std::string GetEvents(const std::string& install, int limit);

 private:
  std::unique_ptr<EventStore> store_;
};
