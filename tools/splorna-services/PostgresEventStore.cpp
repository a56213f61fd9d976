/*
 * Stores event batches in PostgreSQL through a pool of connections. The constructor opens the
 * first one and creates the tables; later ones are opened on demand, up to capacity_. Store,
 * GetCounts and GetLines each take a Lease, run one statement and give the connection back when
 * the Lease ends. mutex_ guards the idle list, the open count and the shard counter, and is not
 * held while a statement runs.
 */
#include "PostgresEventStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>

namespace {

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Values travel apart from the SQL, as C strings pointing into params. No types are given, so the
// server infers them, helped by casts such as ::bigint in the statements. Results come back as
// text.
Result Run(pg_conn* connection, const char* sql, const std::vector<std::string>& params = {}) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p.c_str());
  return Result(
      PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
}

bool IsGood(const Result& result) {
  // libpq can return no result at all, for instance when out of memory; that counts as a failure.
  const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string ErrorOf(pg_conn* connection, const Result& result) {
  std::string text = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.empty() ? "database error" : text;
}

// One statement, so one transaction, and one round trip: the new rows, the install's counts and one shard of
// the totals move together or not at all.
std::string StoreStatement(std::size_t events) {
  std::string sql = "WITH added AS (INSERT INTO events (install, seq, kind, name, line, received) VALUES ";
  for (std::size_t i = 0; i < events; ++i) {
    // $1 to $4 are the install, the time received, the batch size and the shard. Each event then
    // takes four more: event 0 has $5 to $8, event 1 has $9 to $12. There must be at least one
    // event, or VALUES would have no rows.
    const std::size_t at = 5 + i * 4;
    if (i) sql += ',';
    sql += "($1, $" + std::to_string(at) + "::bigint, $" + std::to_string(at + 1) + ", $" + std::to_string(at + 2) +
           ", $" + std::to_string(at + 3) + ", $2::bigint)";
  }
  // RETURNING yields a row only for events really inserted, so c counts the new ones. For a batch
  // of 10 with 3 already held, c is 7, and the install and the shard each gain 7 events and 3
  // duplicates. PostgreSQL runs the counted and total parts although the final SELECT does not
  // read them.
  sql +=
      " ON CONFLICT DO NOTHING RETURNING 1), n AS (SELECT COUNT(*) AS c FROM added), "
      "counted AS (INSERT INTO install_counts (install, events, duplicates) SELECT $1, c, $3::bigint - c FROM n "
      "ON CONFLICT (install) DO UPDATE SET events = install_counts.events + EXCLUDED.events, "
      "duplicates = install_counts.duplicates + EXCLUDED.duplicates), "
      "total AS (UPDATE totals SET events = totals.events + n.c, duplicates = totals.duplicates + $3::bigint - n.c "
      "FROM n WHERE shard = $4::int) "
      "SELECT c FROM n";
  return sql;
}

}  // namespace

void PostgresEventStore::ConnectionDeleter::operator()(pg_conn* connection) const { PQfinish(connection); }

// A connection taken from the pool for one request and given back (or dropped, if it broke) at the end.
class PostgresEventStore::Lease {
 public:
  explicit Lease(PostgresEventStore& store) : store_(store) {
    std::unique_lock lock(store_.mutex_);
    // open_ counts connections both idle and leased, so at capacity the caller waits until one
    // comes back or a broken one frees its place.
    if (store_.idle_.empty() && store_.open_ >= store_.capacity_)
      store_.returned_.wait(lock, [this] { return !store_.idle_.empty() || store_.open_ < store_.capacity_; });
    if (!store_.idle_.empty()) {
      connection_ = std::move(store_.idle_.back());
      store_.idle_.pop_back();
      return;
    }
    // The place is claimed under the lock, so threads connecting together cannot pass capacity_.
    // The lock is then released, so a slow connect does not hold up the others. If connecting
    // fails, the destructor gives the place back.
    ++store_.open_;
    lock.unlock();
    connection_ = store_.Connect(error_);
  }
  ~Lease() {
    std::lock_guard lock(store_.mutex_);
    // A failed statement leaves the status OK, and the connection is kept. A lost or never made
    // connection gives up its place instead. Either way one waiter can go on.
    if (connection_ && PQstatus(connection_.get()) == CONNECTION_OK) store_.idle_.push_back(std::move(connection_));
    else --store_.open_;
    store_.returned_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  pg_conn* Get() const { return connection_.get(); }
  const std::string& GetError() const { return error_; }

 private:
  PostgresEventStore& store_;
  Connection connection_;
  std::string error_;
};

PostgresEventStore::PostgresEventStore(std::string conninfo, int connections)
    : conninfo_(std::move(conninfo)), capacity_(std::max(1, connections)) {
  Connection first = Connect(error_);
  if (!first || !CreateTables(first.get())) return;
  idle_.push_back(std::move(first));
  open_ = 1;
  isOpen_ = true;
}

PostgresEventStore::~PostgresEventStore() = default;

PostgresEventStore::Connection PostgresEventStore::Connect(std::string& error) const {
  Connection connection(PQconnectdb(conninfo_.c_str()));
  // A failed connect still returns an object that carries the error message; the smart pointer
  // frees it on return.
  if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
    error = connection ? ErrorOf(connection.get(), nullptr) : "cannot connect";
    return nullptr;
  }
  // A database that hangs gives the client a 503 to try again later, not an answer that never comes.
  Run(connection.get(), "SET statement_timeout = '10s'");
  Run(connection.get(), "SET client_min_messages = warning");  // not a notice per table that already exists
  return connection;
}

bool PostgresEventStore::CreateTables(pg_conn* connection) {
  const char* steps[] = {
      "BEGIN",
      // Collectors started together would otherwise race to create the same tables.
      "SELECT pg_advisory_xact_lock(6076840226418241)",
      "CREATE TABLE IF NOT EXISTS events (install text NOT NULL, seq bigint NOT NULL, kind text NOT NULL, "
      "name text NOT NULL, line text NOT NULL, received bigint NOT NULL, PRIMARY KEY (install, seq))",
      "CREATE TABLE IF NOT EXISTS install_counts (install text PRIMARY KEY, events bigint NOT NULL, "
      "duplicates bigint NOT NULL)",
      "CREATE TABLE IF NOT EXISTS totals (shard int PRIMARY KEY, events bigint NOT NULL, duplicates bigint NOT NULL)",
      "INSERT INTO totals (shard, events, duplicates) SELECT g, 0, 0 FROM generate_series(0, 15) g "
      "ON CONFLICT DO NOTHING",
      "COMMIT"};
  // Must match the rows 0 to 15 inserted above: an UPDATE for a shard without a row changes
  // nothing and reports no error, so the totals would fall behind.
  static_assert(kTotalShards == 16);
  for (const char* sql : steps) {
    const Result result = Run(connection, sql);
    if (!IsGood(result)) {
      error_ = ErrorOf(connection, result);
      // Undoes the tables made so far and releases the advisory lock, which lasts until the
      // transaction ends.
      Run(connection, "ROLLBACK");
      return false;
    }
  }
  return true;
}

EventStore::Outcome PostgresEventStore::Store(const std::string& install, std::vector<StoredEvent> events,
                                              std::int64_t receivedAt) {
  // Rows are taken in seq order, so two collectors storing overlapping batches wait on each other, never in a
  // circle.
  std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.seq < b.seq; });
  // Sixteen batches in a row update sixteen different totals rows, so collectors' threads seldom
  // wait for one another's row lock.
  unsigned shard;
  {
    std::lock_guard lock(mutex_);
    shard = nextShard_++ % kTotalShards;
  }
  // The order must match $1 to $4 in StoreStatement, and the loop below its four values per event.
  std::vector<std::string> params = {install, std::to_string(receivedAt), std::to_string(events.size()),
                                     std::to_string(shard)};
  params.reserve(4 + events.size() * 4);
  for (auto& e : events) {
    params.push_back(std::to_string(e.seq));
    params.push_back(std::move(e.kind));
    params.push_back(std::move(e.name));
    params.push_back(std::move(e.line));
  }
  // Leased only once the parameters are ready, so the connection is held just for the statement.
  // Moving the strings out left events.size() unchanged.
  Lease lease(*this);
  if (!lease.Get()) return {false, lease.GetError()};
  const Result result = Run(lease.Get(), StoreStatement(events.size()).c_str(), params);
  if (!IsGood(result)) return {false, ErrorOf(lease.Get(), result)};
  return {true, {}};
}

EventCounts PostgresEventStore::GetCounts(const std::string& install) {
  EventCounts counts;
  Lease lease(*this);
  if (!lease.Get()) return counts;
  // The totals are spread over the shards and must be summed; an install has a single row. An
  // unknown install gives no row, and so zeros, as does a failed query.
  const Result result =
      install.empty() ? Run(lease.Get(), "SELECT COALESCE(SUM(events), 0), COALESCE(SUM(duplicates), 0) FROM totals")
                      : Run(lease.Get(), "SELECT events, duplicates FROM install_counts WHERE install = $1", {install});
  if (IsGood(result) && PQntuples(result.get()) == 1) {
    counts.events = std::stoll(PQgetvalue(result.get(), 0, 0));
    counts.duplicates = std::stoll(PQgetvalue(result.get(), 0, 1));
  }
  return counts;
}

std::vector<std::string> PostgresEventStore::GetLines(const std::string& install, int limit) {
  std::vector<std::string> lines;
  Lease lease(*this);
  if (!lease.Get()) return lines;
  const Result result = Run(lease.Get(), "SELECT line FROM events WHERE install = $1 ORDER BY seq LIMIT $2::int",
                            {install, std::to_string(limit)});
  if (!IsGood(result)) return lines;
  // Each line is copied, since the text belongs to the result and is freed with it.
  for (int row = 0; row < PQntuples(result.get()); ++row) lines.emplace_back(PQgetvalue(result.get(), row, 0));
  return lines;
}
