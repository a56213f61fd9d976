/*
 * Counts ad reports in SQLite. Receive checks a JSON report and inserts it under its (id, kind)
 * key; a copy that meets an existing row raises a per-kind repeat count instead. GetCounts reads
 * both tables back. The two methods share one connection and hold mutex_ while they use it. If the
 * constructor cannot open the file or create the tables, db_ is null, Receive answers 503 and
 * GetCounts returns zeros.
 */
#include "AdCounter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace {

bool IsId(const std::string& text) {
  // The unsigned char parameter matters: isalnum is undefined for negative values, which bytes
  // above 127 can be as plain char.
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

std::string Error(const std::string& why) { return nlohmann::json{{"error", why}}.dump(); }

}  // namespace

AdCounter::AdCounter(const std::string& databaseFile) {
  // SQLite usually hands back a handle even when opening fails, so it is closed on this path too.
  if (sqlite3_open(databaseFile.c_str(), &db_) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  const char* schema =
      "CREATE TABLE IF NOT EXISTS ad_counts (id TEXT NOT NULL, kind TEXT NOT NULL, creative TEXT NOT NULL, "
      "PRIMARY KEY (id, kind));"
      "CREATE TABLE IF NOT EXISTS ad_repeats (kind TEXT PRIMARY KEY, count INTEGER NOT NULL);";
  if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

AdCounter::~AdCounter() {
  if (db_) sqlite3_close(db_);
}

AdCounter::Answer AdCounter::Receive(const std::string& body) {
  if (body.size() > kMaxBody) return {413, Error("report too large")};
  // With exceptions off, bad JSON gives a discarded value, which is not an object and so gets the
  // 400 below.
  const auto report = nlohmann::json::parse(body, nullptr, false);
  if (!report.is_object()) return {400, Error("not a JSON object")};
  // A missing or non-string member becomes empty text, which the id and kind checks then refuse.
  const auto text = [&](const char* key) {
    const auto it = report.find(key);
    return it != report.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string id = text("id"), kind = text("kind"), creative = text("creative");
  if (!IsId(id) || !IsId(creative)) return {400, Error("bad id or creative")};
  if (kind != "impression" && kind != "click" && kind != "complete") return {400, Error("bad kind")};
  std::lock_guard lock(mutex_);
  if (!db_) return {503, Error("no database")};
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db_, "INSERT OR IGNORE INTO ad_counts (id, kind, creative) VALUES (?, ?, ?)", -1, &insert, nullptr);
  sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert, 3, creative.c_str(), -1, SQLITE_TRANSIENT);
  const int step = sqlite3_step(insert);
  sqlite3_finalize(insert);
  if (step != SQLITE_DONE) return {503, Error(sqlite3_errmsg(db_))};
  // The change count belongs to the connection, so it must be read under the same lock as the
  // insert. An ignored insert changes 0 rows.
  const bool counted = sqlite3_changes(db_) > 0;
  // One (id, kind) sent three times leaves one row and adds 2 here, even if the creative differs,
  // since that is not in the key.
  if (!counted) {
    sqlite3_stmt* repeat = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO ad_repeats (kind, count) VALUES (?, 1) ON CONFLICT(kind) DO UPDATE SET count = count + 1",
                       -1, &repeat, nullptr);
    sqlite3_bind_text(repeat, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(repeat);
    sqlite3_finalize(repeat);
  }
  return {200, nlohmann::json{{"counted", counted}}.dump()};
}

AdCounter::Counts AdCounter::GetCounts(const std::string& creative) {
  Counts counts;
  std::lock_guard lock(mutex_);
  if (!db_) return counts;
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db_, "SELECT kind, COUNT(*) FROM ad_counts WHERE ?1 = '' OR creative = ?1 GROUP BY kind", -1,
                     &query, nullptr);
  sqlite3_bind_text(query, 1, creative.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(query) == SQLITE_ROW) {
    const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    const std::int64_t n = sqlite3_column_int64(query, 1);
    if (kind == "impression") counts.impression = n;
    else if (kind == "click") counts.click = n;
    else if (kind == "complete") counts.complete = n;
  }
  sqlite3_finalize(query);
  // Repeats are kept per kind only, so this sum covers all creatives whichever one was asked for.
  // COALESCE gives 0 for an empty table.
  sqlite3_prepare_v2(db_, "SELECT COALESCE(SUM(count), 0) FROM ad_repeats", -1, &query, nullptr);
  if (sqlite3_step(query) == SQLITE_ROW) counts.repeats = sqlite3_column_int64(query, 0);
  sqlite3_finalize(query);
  return counts;
}
