/*
 * Keeps analytics events and their running counts in one SQLite file over one connection. The
 * constructor switches to WAL and makes the tables, or leaves db_ null, after which Store fails
 * and the reads come back empty. Store writes a batch's rows and its counts in one transaction, so
 * that the two cannot drift apart when a step fails. Store, GetCounts and GetLines take mutex_;
 * the private helpers take no lock and rely on their caller holding it, or on running inside the
 * constructor.
 */
#include "SqliteEventStore.h"

#include <sqlite3.h>

#include <memory>

namespace {

// Statements are locals held by unique_ptr, so they are finalized on every return path.
// sqlite3_close refuses to close a connection that still has one open.
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The result is null when the SQL cannot be prepared, so callers test it before binding.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the string need not live until
  // the step. The length is given, so the text does not have to end at its first zero byte.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteEventStore::SqliteEventStore(const std::string& databaseFile) {
  if (sqlite3_open(databaseFile.c_str(), &db_) != SQLITE_OK) {
    // A failed open normally still yields a handle, which carries the message and has to be
    // closed; it is null when there was no memory for one. The message is copied before the close
    // frees it.
    error_ = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // A statement waits up to 2000 ms for another connection's lock before it fails as busy. Set
  // ahead of CreateTables, so that opening the file waits too.
  sqlite3_busy_timeout(db_, 2000);
  if (!Execute("PRAGMA journal_mode=WAL") || !CreateTables()) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

SqliteEventStore::~SqliteEventStore() {
  if (db_) sqlite3_close(db_);
}

bool SqliteEventStore::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // The message is allocated by sqlite3_exec and must go back through sqlite3_free, which accepts
  // null.
  error_ = message ? message : "sqlite error";
  sqlite3_free(message);
  return false;
}

// The order of the two seeding steps matters: install_counts is filled only while totals has no
// row, and the row added next ends that for good. With 5 rows and 2 repeats for A and 3 rows for
// B, they give A (5, 2), B (3, 0) and shard 0 (8, 2). A new file gets shard 0 as (0, 0), the row
// AddCounts later updates.
bool SqliteEventStore::CreateTables() {
  // IMMEDIATE takes the write lock at once, so two processes opening the same file cannot both
  // find totals empty and seed the counts twice.
  if (!Execute("BEGIN IMMEDIATE")) return false;
  const bool ok =
      Execute(
          "CREATE TABLE IF NOT EXISTS events (install TEXT NOT NULL, seq INTEGER NOT NULL, kind TEXT NOT NULL, "
          "name TEXT NOT NULL, line TEXT NOT NULL, received INTEGER NOT NULL, PRIMARY KEY (install, seq))") &&
      Execute("CREATE TABLE IF NOT EXISTS repeats (install TEXT PRIMARY KEY, count INTEGER NOT NULL)") &&
      Execute(
          "CREATE TABLE IF NOT EXISTS install_counts (install TEXT PRIMARY KEY, events INTEGER NOT NULL, "
          "duplicates INTEGER NOT NULL)") &&
      Execute(
          "CREATE TABLE IF NOT EXISTS totals (shard INTEGER PRIMARY KEY, events INTEGER NOT NULL, "
          "duplicates INTEGER NOT NULL)");
  // A file written before the running counts existed gets them once from its rows; from then on they move with
  // every batch.
  const bool counted =
      ok &&
      Execute(
          "INSERT INTO install_counts (install, events, duplicates) "
          "SELECT e.install, e.n, COALESCE((SELECT count FROM repeats r WHERE r.install = e.install), 0) "
          "FROM (SELECT install, COUNT(*) AS n FROM events GROUP BY install) e "
          "WHERE NOT EXISTS (SELECT 1 FROM totals)") &&
      Execute(
          "INSERT OR IGNORE INTO totals (shard, events, duplicates) "
          "SELECT 0, COALESCE(SUM(events), 0), COALESCE(SUM(duplicates), 0) FROM install_counts");
  if (!counted || !Execute("COMMIT")) {
    Execute("ROLLBACK");
    return false;
  }
  return true;
}

EventStore::Outcome SqliteEventStore::Store(const std::string& install, std::vector<StoredEvent> events,
                                            std::int64_t receivedAt) {
  std::lock_guard lock(mutex_);
  if (!db_) return {false, "no database"};
  if (!Execute("BEGIN IMMEDIATE")) return {false, error_};
  std::int64_t stored = 0;
  // The chain runs left to right: InsertEvents sets stored, which AddCounts needs, and COMMIT
  // comes last. A batch of 5 with 2 already in the file gives stored 3 and repeats 5 - 3 = 2.
  if (!InsertEvents(install, events, receivedAt, stored) ||
      !AddCounts(install, stored, static_cast<std::int64_t>(events.size()) - stored) || !Execute("COMMIT")) {
    // Copied first, because a ROLLBACK that fails would overwrite error_.
    const std::string why = error_;
    Execute("ROLLBACK");
    return {false, why.empty() ? "cannot store the batch" : why};
  }
  return {true, {}};
}

bool SqliteEventStore::InsertEvents(const std::string& install, const std::vector<StoredEvent>& events,
                                    std::int64_t receivedAt, std::int64_t& stored) {
  // OR IGNORE skips a row whose (install, seq) is already there, also when the batch itself holds
  // the pair twice; the first one stays as it was.
  Statement insert = Prepare(db_,
                             "INSERT OR IGNORE INTO events (install, seq, kind, name, line, received) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  if (!insert) return false;
  for (const auto& e : events) {
    // A statement that has been stepped must be reset before it takes new bindings. On the first
    // pass this does nothing.
    sqlite3_reset(insert.get());
    BindText(insert.get(), 1, install);
    sqlite3_bind_int64(insert.get(), 2, static_cast<sqlite3_int64>(e.seq));
    BindText(insert.get(), 3, e.kind);
    BindText(insert.get(), 4, e.name);
    BindText(insert.get(), 5, e.line);
    sqlite3_bind_int64(insert.get(), 6, receivedAt);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
      error_ = sqlite3_errmsg(db_);
      return false;
    }
    // sqlite3_changes gives 1 for a row that went in and 0 for one that was ignored, so stored
    // counts the new events.
    stored += sqlite3_changes(db_);
  }
  return true;
}

bool SqliteEventStore::AddCounts(const std::string& install, std::int64_t stored, std::int64_t repeats) {
  // The first batch of an install inserts its row and later ones add to it: 3 stored and 2 repeats
  // turn (5, 2) into (8, 4).
  Statement perInstall = Prepare(db_,
                                 "INSERT INTO install_counts (install, events, duplicates) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT(install) DO UPDATE SET events = events + ?2, "
                                 "duplicates = duplicates + ?3");
  // Relies on CreateTables having made shard 0: an UPDATE that matches no row still ends in
  // SQLITE_DONE and would lose the counts silently.
  Statement all = Prepare(db_, "UPDATE totals SET events = events + ?1, duplicates = duplicates + ?2 WHERE shard = 0");
  if (!perInstall || !all) return false;
  BindText(perInstall.get(), 1, install);
  sqlite3_bind_int64(perInstall.get(), 2, stored);
  sqlite3_bind_int64(perInstall.get(), 3, repeats);
  sqlite3_bind_int64(all.get(), 1, stored);
  sqlite3_bind_int64(all.get(), 2, repeats);
  return sqlite3_step(perInstall.get()) == SQLITE_DONE && sqlite3_step(all.get()) == SQLITE_DONE;
}

EventCounts SqliteEventStore::GetCounts(const std::string& install) {
  std::lock_guard lock(mutex_);
  EventCounts counts;
  if (!db_) return counts;
  // An empty install asks for the totals over all installs. That statement has no ?1, which is why
  // the binding below depends on the same test.
  Statement row = Prepare(db_, install.empty() ? "SELECT events, duplicates FROM totals WHERE shard = 0"
                                               : "SELECT events, duplicates FROM install_counts WHERE install = ?1");
  if (!row) return counts;
  if (!install.empty()) BindText(row.get(), 1, install);
  // An install that has stored nothing has no row, and counts is returned as it was constructed.
  if (sqlite3_step(row.get()) == SQLITE_ROW) {
    counts.events = sqlite3_column_int64(row.get(), 0);
    counts.duplicates = sqlite3_column_int64(row.get(), 1);
  }
  return counts;
}

std::vector<std::string> SqliteEventStore::GetLines(const std::string& install, int limit) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  if (!db_) return lines;
  // Lines come from the lowest seq up, so a limit cuts off the highest ones. SQLite takes a
  // negative limit as none.
  Statement rows = Prepare(db_, "SELECT line FROM events WHERE install = ?1 ORDER BY seq LIMIT ?2");
  if (!rows) return lines;
  BindText(rows.get(), 1, install);
  sqlite3_bind_int(rows.get(), 2, limit);
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    // A std::string cannot be built from a null pointer; the word "null" keeps a place for the
    // row.
    lines.emplace_back(text ? text : "null");
  }
  return lines;
}
