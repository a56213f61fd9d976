#pragma once
// Where the analytics collector keeps events: one row per (install, seq), the first copy kept. A store also keeps
// running counts (events stored and repeats received, per install and in all), updated in the same transaction as
// the rows, so that statistics are a look-up and never a count over the table.
//
// Other tables of splorna-services can follow the same pattern: a small interface of what the routes need, one
// implementation per database, chosen once at start.
#include <cstdint>
#include <string>
#include <vector>

struct StoredEvent {
  std::uint64_t seq = 0;
  std::string kind;
  std::string name;
  std::string line;  // the event as received, members in the order sent
};

struct EventCounts {
  std::int64_t events = 0;
  std::int64_t duplicates = 0;
};

class EventStore {
 public:
  struct Outcome {
    bool isStored = false;  // every event of the batch is now held (new or kept from before)
    std::string error;      // why not, for the log and the 503 answer
  };

  virtual ~EventStore() = default;

  virtual bool IsOpen() const = 0;
  virtual const std::string& GetError() const = 0;
  // Stores the events of one batch of an install atomically; events already held count as repeats.
  virtual Outcome Store(const std::string& install, std::vector<StoredEvent> events, std::int64_t receivedAt) = 0;
  // Counts of one install, or of all installs when install is empty.
  virtual EventCounts GetCounts(const std::string& install) = 0;
  // The stored lines of an install in seq order, at most limit.
  virtual std::vector<std::string> GetLines(const std::string& install, int limit) = 0;
};
