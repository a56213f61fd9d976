#pragma once
// The collector's shared store: a PostgreSQL database that several splorna-services processes write at once.
// The database keeps each (install, seq) once (a primary key and ON CONFLICT DO NOTHING), so two collectors
// given the same batch store it once and both count the repeat. Each process holds a few connections, one per
// request being stored; a connection that broke is opened again on its next use.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EventStore.h"

struct pg_conn;

class PostgresEventStore : public EventStore {
 public:
  // conninfo: a libpq connection string or URI ("postgresql://user@127.0.0.1:5432/splorna").
  explicit PostgresEventStore(std::string conninfo, int connections = 8);
  ~PostgresEventStore() override;
  PostgresEventStore(const PostgresEventStore&) = delete;
  PostgresEventStore& operator=(const PostgresEventStore&) = delete;

  bool IsOpen() const override { return isOpen_; }
  const std::string& GetError() const override { return error_; }
  Outcome Store(const std::string& install, std::vector<StoredEvent> events, std::int64_t receivedAt) override;
  EventCounts GetCounts(const std::string& install) override;
  std::vector<std::string> GetLines(const std::string& install, int limit) override;

  // Shards of the running totals: each batch adds to one, so collectors do not queue on a single row.
  static constexpr int kTotalShards = 16;

 private:
  struct ConnectionDeleter {
    void operator()(pg_conn* connection) const;
  };
  using Connection = std::unique_ptr<pg_conn, ConnectionDeleter>;
  class Lease;

  Connection Connect(std::string& error) const;
  bool CreateTables(pg_conn* connection);

  std::string conninfo_;
  bool isOpen_ = false;
  std::string error_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<Connection> idle_;
  int open_ = 0;  // connections made and not dropped, idle or leased
  int capacity_;
  unsigned nextShard_ = 0;
};
