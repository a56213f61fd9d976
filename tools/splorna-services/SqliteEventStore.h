#pragma once
// The collector's embedded store: one SQLite file (WAL) held by one splorna-services process. Writes are
// serialised by SQLite itself; the connection is shared by the server's threads under one lock, which is held
// only for a batch's transaction or a point look-up of the running counts.
#include <mutex>
#include <string>

#include "EventStore.h"

struct sqlite3;

class SqliteEventStore : public EventStore {
 public:
  explicit SqliteEventStore(const std::string& databaseFile);
  ~SqliteEventStore() override;
  SqliteEventStore(const SqliteEventStore&) = delete;
  SqliteEventStore& operator=(const SqliteEventStore&) = delete;

  bool IsOpen() const override { return db_ != nullptr; }
  const std::string& GetError() const override { return error_; }
  Outcome Store(const std::string& install, std::vector<StoredEvent> events, std::int64_t receivedAt) override;
  EventCounts GetCounts(const std::string& install) override;
  std::vector<std::string> GetLines(const std::string& install, int limit) override;

 private:
  bool Execute(const char* sql);
  bool CreateTables();
  bool InsertEvents(const std::string& install, const std::vector<StoredEvent>& events, std::int64_t receivedAt,
                    std::int64_t& stored);
  bool AddCounts(const std::string& install, std::int64_t stored, std::int64_t repeats);

  sqlite3* db_ = nullptr;
  std::string error_;
  std::mutex mutex_;
};
