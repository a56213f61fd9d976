/*
 * Takes batches of numbered game events as JSON text, keeps them in an SQLite database and reads
 * them back as counts or as a JSON array. A batch is checked in full first, then stored in one
 * transaction, so it goes in whole or not at all. Resent events are recognised by install and seq,
 * counted as repeats and still acknowledged. One mutex covers the connection and its error text
 * once the object is built, and a null connection marks a database that could not be set up.
 */
#include "Collector.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// SQLite leaves the pointer null when the SQL does not compile, so failure comes back as an empty
// Statement.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement);
}

// Only lower-case digits pass: the same id in capitals is refused, not folded.
bool IsInstallId(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

Collector::Answer Refuse(const std::string& why) {
  // The reason may quote the body, which need not be UTF-8.
  return {400, nlohmann::json{{"error", why}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace

// Failure does not throw. It leaves db_ null, after which Receive answers 503, GetStats runs no
// query and GetEvents returns an empty array.
Collector::Collector(const std::string& databaseFile) {
  if (sqlite3_open(databaseFile.c_str(), &db_) != SQLITE_OK) {
    // A failed open usually still yields a handle. It holds the message, so the text is copied
    // before the handle is closed.
    error_ = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // A statement that meets another connection's lock retries for up to two seconds before it
  // fails.
  sqlite3_busy_timeout(db_, 2000);
  // The chain stops at the first failure, so error_ describes that one. The primary key on install
  // and seq is what lets Receive detect resent events.
  const bool ok = Execute("PRAGMA journal_mode=WAL") &&
                  Execute("CREATE TABLE IF NOT EXISTS events (install TEXT NOT NULL, seq INTEGER NOT NULL, "
                          "kind TEXT NOT NULL, name TEXT NOT NULL, line TEXT NOT NULL, received INTEGER NOT NULL, "
                          "PRIMARY KEY (install, seq))") &&
                  Execute("CREATE TABLE IF NOT EXISTS repeats (install TEXT PRIMARY KEY, count INTEGER NOT NULL)");
  if (!ok) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

Collector::~Collector() {
  if (db_) sqlite3_close(db_);
}

bool Collector::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message ? message : "sqlite error";
  sqlite3_free(message);
  return false;
}

Collector::Answer Collector::Receive(const std::string& body) {
  // Nesting is limited before anything is parsed: each event is printed again to be stored, and printing walks
  // the document recursively (a 2 MB batch of nested brackets would overflow the stack).
  std::string error;
  const auto parsed = engine::ParseJsonText(body, &error);
  if (!parsed) return Refuse("not JSON: " + error);
  const nlohmann::json& batch = *parsed;
  if (!batch.is_object()) return Refuse("not a JSON object");
  // The order matters: reading a missing key of a const JSON object is undefined, so contains
  // comes first, and the type is tested before the conversion to a string.
  if (!batch.contains("install") || !batch["install"].is_string() || !IsInstallId(batch["install"]))
    return Refuse("install must be 32 hex digits");
  if (!batch.contains("events") || !batch["events"].is_array()) return Refuse("events must be an array");
  const auto& events = batch["events"];
  if (events.empty() || events.size() > kMaxEventsPerBatch) return Refuse("1 to 1000 events per batch");
  // One bad event refuses the whole batch before anything is written. A seq of -1 or 1.0 fails the
  // unsigned test, and the upper bound exists because SQLite integers are signed 64-bit.
  for (const auto& e : events) {
    const bool good = e.is_object() && e.contains("seq") && e["seq"].is_number_unsigned() &&
                      e["seq"].get<std::uint64_t>() > 0 &&
                      e["seq"].get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX) &&
                      e.contains("kind") && e["kind"].is_string() && e.contains("name") && e["name"].is_string();
    if (!good) return Refuse("every event needs a positive seq, a kind and a name");
  }
  const std::string install = batch["install"];
  const auto received = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();

  // Parsing and checking are done by now, so a large or malformed body does not hold up other
  // callers.
  std::lock_guard lock(mutex_);
  if (!db_) return {503, nlohmann::json{{"error", "no database"}}.dump()};
  // IMMEDIATE takes the write lock at the start, so a busy database is reported here and not
  // halfway through the inserts.
  if (!Execute("BEGIN IMMEDIATE")) return {503, nlohmann::json{{"error", error_}}.dump()};
  Statement insert = Prepare(db_, "INSERT OR IGNORE INTO events (install, seq, kind, name, line, received) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  std::uint64_t last = 0;
  std::int64_t repeats = 0;
  bool failed = !insert;
  for (const auto& e : events) {
    if (failed) break;
    const auto seq = e["seq"].get<std::uint64_t>();
    const std::string kind = e["kind"], name = e["name"];
    // kind and name also have their own columns, while this keeps the full event. Without the
    // replace handler, dump would throw on invalid UTF-8 and leave the transaction open.
    const std::string line = e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A statement that has been stepped must be reset before it accepts new bindings.
    sqlite3_reset(insert.get());
    sqlite3_bind_text(insert.get(), 1, install.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.get(), 2, static_cast<sqlite3_int64>(seq));
    sqlite3_bind_text(insert.get(), 3, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 4, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 5, line.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.get(), 6, received);
    // OR IGNORE turns an existing key into a successful step that changes no row. With seq 5 and 6
    // stored, a batch of 5, 6, 7 gives two repeats and acknowledges 7.
    if (sqlite3_step(insert.get()) != SQLITE_DONE) failed = true;
    else if (sqlite3_changes(db_) == 0) ++repeats;
    last = std::max(last, seq);
  }
  if (!failed && repeats > 0) {
    // Adds to the install's running total: 4 earlier repeats and 2 new ones make 6. It shares the
    // transaction, so a batch that is rolled back leaves the total alone.
    Statement count = Prepare(db_, "INSERT INTO repeats (install, count) VALUES (?1, ?2) "
                                   "ON CONFLICT(install) DO UPDATE SET count = count + ?2");
    sqlite3_bind_text(count.get(), 1, install.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(count.get(), 2, repeats);
    failed = !count || sqlite3_step(count.get()) != SQLITE_DONE;
  }
  if (failed || !Execute("COMMIT")) {
    // Closes the transaction after a failure, since a later BEGIN would fail inside one still
    // open.
    Execute("ROLLBACK");
    return {503, nlohmann::json{{"error", "cannot store the batch"}}.dump()};
  }
  // Only now, with the batch on disk, does the game hear that it may forget it.
  return {200, nlohmann::json{{"acknowledged", last}}.dump()};
}

// An empty install means totals over all installs. That SQL has no parameter, so the bind is
// skipped.
Collector::Stats Collector::GetStats(const std::string& install) {
  std::lock_guard lock(mutex_);
  Stats stats;
  if (!db_) return stats;
  Statement events = Prepare(db_, install.empty() ? "SELECT COUNT(*) FROM events"
                                                  : "SELECT COUNT(*) FROM events WHERE install = ?1");
  if (!install.empty()) sqlite3_bind_text(events.get(), 1, install.c_str(), -1, SQLITE_TRANSIENT);
  if (events && sqlite3_step(events.get()) == SQLITE_ROW) stats.events = sqlite3_column_int64(events.get(), 0);
  // SUM over no rows is NULL, which COALESCE turns into 0.
  Statement repeats = Prepare(db_, install.empty() ? "SELECT COALESCE(SUM(count), 0) FROM repeats"
                                                   : "SELECT COALESCE(SUM(count), 0) FROM repeats WHERE install = ?1");
  if (!install.empty()) sqlite3_bind_text(repeats.get(), 1, install.c_str(), -1, SQLITE_TRANSIENT);
  if (repeats && sqlite3_step(repeats.get()) == SQLITE_ROW) stats.duplicates = sqlite3_column_int64(repeats.get(), 0);
  return stats;
}

std::string Collector::GetEvents(const std::string& install, int limit) {
  std::lock_guard lock(mutex_);
  nlohmann::json out = nlohmann::json::array();
  if (!db_) return out.dump();
  Statement rows = Prepare(db_, "SELECT line FROM events WHERE install = ?1 ORDER BY seq LIMIT ?2");
  if (!rows) return out.dump();
  sqlite3_bind_text(rows.get(), 1, install.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(rows.get(), 2, limit);
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    // The column text is valid only until the next step, so it is parsed within the same pass.
    // Parsing is set not to throw.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    out.push_back(nlohmann::json::parse(text ? text : "null", nullptr, false));
  }
  return out.dump();
}
