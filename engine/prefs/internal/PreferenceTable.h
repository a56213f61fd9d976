#pragma once
// The table of stored preferences inside one open SQLite database, with its prepared statements. Internal to
// PreferenceStore, which decides what happens when a database cannot be opened or used.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs/internal/SqliteStatement.h"

namespace engine {

// A stored value has exactly one of these types; writing another type under the same key replaces it.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// The outcome of one database operation: an SQLite result code (0 is success) and its explanation.
struct SqliteResult {
  int code = 0;
  std::string message;
  int systemErrno = 0;            // the operating system's error behind it, when there was one
  bool isSchemaMismatch = false;  // the file is a database, but its "preferences" table is not ours
  bool IsOk() const { return code == 0; }
};

class PreferenceTable {
 public:
  // Opens the database (a file path, created when absent, or ":memory:"), checks it and prepares the table.
  // Any failure leaves the table closed. busyTimeoutMs: how long a statement waits for another connection's lock.
  SqliteResult Open(const std::string& sqliteName, int busyTimeoutMs = DefaultBusyTimeoutMs);
  // Opens an in-memory copy of a database file that cannot be opened for writing (a full disk, a read-only
  // folder, too few file descriptors): the file is only read, through a read-only connection (immutable when no
  // write-ahead log lies beside it, so not even a lock or a side file is made), and is closed again at once.
  SqliteResult OpenCopyOf(const std::string& file);
  // Every row of our table that can still be read from a damaged database file, read-only: a scan from the
  // first key up to the first unreadable page and one from the last key down to it. Keys are unique.
  static std::vector<std::pair<std::string, PreferenceValue>> SalvageRows(const std::string& file);
  bool IsOpen() const { return db_ != nullptr; }
  // How many values the table holds (0 when it cannot tell).
  int CountRows();
  void SetBusyTimeout(int milliseconds);

  static constexpr int DefaultBusyTimeoutMs = 2000;

  // value is left empty when the key is absent or holds a value this build does not know.
  SqliteResult Read(std::string_view key, std::optional<PreferenceValue>& value);
  // Each write is its own transaction, committed (and synced) before it returns.
  SqliteResult Write(std::string_view key, const PreferenceValue& value);
  // All writes in one transaction: committed together, or rolled back together on the first failure.
  SqliteResult WriteAll(const std::vector<std::pair<std::string, PreferenceValue>>& writes);
  SqliteResult Contains(std::string_view key, bool& isFound);
  SqliteResult Remove(std::string_view key);
  SqliteResult RemoveAll();

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };

  static SqliteResult MarkSchemaMismatch(SqliteResult result);
  SqliteResult Configure();
  SqliteResult CheckIntegrity();
  SqliteResult PrepareTable();
  SqliteResult Execute(std::string_view sql);
  SqliteResult PrepareStatements();
  SqliteResult Finish(int code);
  void Close();
  SqliteResult Failure(int code) const;

  // Declared before the statements so that they are finalized before the connection closes.
  std::unique_ptr<sqlite3, Closer> db_;
  SqliteStatement select_;
  SqliteStatement upsert_;
  SqliteStatement contains_;
  SqliteStatement remove_;
  SqliteStatement removeAll_;
};

}  // namespace engine
