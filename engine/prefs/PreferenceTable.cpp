#include "engine/prefs/internal/PreferenceTable.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <map>

namespace engine {
namespace {

// The stored type of a value; kept in its own column so that a value read with another type can be told apart.
enum class ValueKind : std::int64_t { Int = 0, Float = 1, Text = 2 };

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound with.
constexpr std::string_view CreateTableSql =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view SelectSql = "SELECT kind, value FROM preferences WHERE key = ?1";
constexpr std::string_view UpsertSql =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr std::string_view ContainsSql = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr std::string_view RemoveSql = "DELETE FROM preferences WHERE key = ?1";
constexpr std::string_view RemoveAllSql = "DELETE FROM preferences";

// Durability: write-ahead log with synchronous=FULL. Every committed write is appended to the log and the log is
// fsynced before the commit returns, so a value is on disk when Set returns, and a crash (or power loss) in the
// middle of a write leaves at worst that one uncommitted frame at the log's end, which SQLite ignores on the next
// open: earlier values are never touched. A rollback journal would give the same guarantee but needs three syncs
// per write (journal, database, journal removal) instead of one, and blocks readers while it writes.
constexpr std::string_view JournalModeSql = "PRAGMA journal_mode = WAL";
constexpr std::string_view SynchronousSql = "PRAGMA synchronous = FULL";

std::optional<PreferenceValue> ReadInt(const SqliteStatement& row, int column) {
  const std::int64_t stored = row.GetColumnInt(column);
  // Only SetInt writes this kind, so a value out of range means the file was edited: treat it as absent.
  if (row.GetColumnType(column) != SQLITE_INTEGER || stored < std::numeric_limits<std::int32_t>::min() ||
      stored > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return PreferenceValue(static_cast<std::int32_t>(stored));
}

std::optional<PreferenceValue> ReadFloat(const SqliteStatement& row, int column) {
  // SQLite stores a bound NaN as NULL, so NULL under the float kind reads back as NaN.
  if (row.GetColumnType(column) == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
  // The double holds the float exactly, so the conversion back is exact.
  return PreferenceValue(static_cast<float>(row.GetColumnDouble(column)));
}

// A row's kind and value, from the columns `first` (kind) and `first` + 1 (value).
std::optional<PreferenceValue> ReadRow(const SqliteStatement& row, int first = 0) {
  switch (static_cast<ValueKind>(row.GetColumnInt(first))) {
    case ValueKind::Int: return ReadInt(row, first + 1);
    case ValueKind::Float: return ReadFloat(row, first + 1);
    case ValueKind::Text: return PreferenceValue(row.GetColumnText(first + 1));
  }
  return std::nullopt;
}

// "file:" URI of a path, with the characters that URIs give a meaning escaped.
std::string FileUri(const std::string& path, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + std::string(query);
}

bool HasWriteAheadLog(const std::string& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file + "-wal", ec);
  return !ec && size > 0;
}

// A database file opened only for reading. With a write-ahead log beside it, the log holds the latest values,
// so SQLite must read it (mode=ro, which also works where the log's index cannot be written); without one the
// file is complete and is read as immutable: no lock, no side file, nothing written anywhere.
class ReadOnlyDatabase {
 public:
  ReadOnlyDatabase(const std::string& file, SqliteResult& result) {
    const bool hasLog = HasWriteAheadLog(file);
    if (hasLog) result = Open(FileUri(file, "mode=ro"));
    // The log cannot be read (too few descriptors, say): the file alone is the state of its last checkpoint.
    if (!hasLog || !result.IsOk()) result = Open(FileUri(file, "immutable=1"));
  }
  ~ReadOnlyDatabase() { sqlite3_close_v2(db_); }
  ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
  ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

  sqlite3* Get() const { return db_; }
  SqliteResult Failure(int code) const {
    const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return {code, message != nullptr ? message : sqlite3_errstr(code), db_ ? sqlite3_system_errno(db_) : 0};
  }

 private:
  SqliteResult Open(const std::string& uri) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (db_) sqlite3_extended_result_codes(db_, 1);
    SqliteResult result = rc == SQLITE_OK ? SqliteResult{} : Failure(rc);
    // Opening reads nothing yet: the first read tells whether the file can really be read.
    if (result.IsOk()) {
      const int read = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
      if (read != SQLITE_OK) result = Failure(read);
    }
    return result;
  }

  sqlite3* db_ = nullptr;
};

void BindValue(SqliteStatement& statement, const PreferenceValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    statement.BindInt(2, static_cast<std::int64_t>(ValueKind::Int));
    statement.BindInt(3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    statement.BindInt(2, static_cast<std::int64_t>(ValueKind::Float));
    statement.BindDouble(3, static_cast<double>(*f));
  } else {
    statement.BindInt(2, static_cast<std::int64_t>(ValueKind::Text));
    statement.BindText(3, std::get<std::string>(value));
  }
}

}  // namespace

void PreferenceTable::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteResult PreferenceTable::Failure(int code) const {
  const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
  return {code, message != nullptr ? message : sqlite3_errstr(code), db_ ? sqlite3_system_errno(db_.get()) : 0};
}

void PreferenceTable::SetBusyTimeout(int milliseconds) {
  if (db_) sqlite3_busy_timeout(db_.get(), milliseconds);
}

SqliteResult PreferenceTable::Open(const std::string& sqliteName, int busyTimeoutMs) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(sqliteName.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // even a failed open hands back a handle that must be closed
  if (db_) {
    sqlite3_busy_timeout(db_.get(), busyTimeoutMs);
    sqlite3_extended_result_codes(db_.get(), 1);  // tells a full disk (IOERR_SHMSIZE, FULL) from other I/O errors
  }
  SqliteResult result = rc == SQLITE_OK ? SqliteResult{} : Failure(rc);
  if (result.IsOk() && sqlite3_db_readonly(db_.get(), "main") == 1)
    result = {SQLITE_READONLY, "the database file is read-only"};
  if (result.IsOk()) result = PrepareTable();
  if (!result.IsOk()) Close();
  return result;
}

SqliteResult PreferenceTable::PrepareTable() {
  // Checks that only read come first, so that a file found unfit is moved aside exactly as it was found.
  SqliteResult result = CheckIntegrity();
  if (result.IsOk()) result = MarkSchemaMismatch(Execute(CreateTableSql));
  if (result.IsOk()) result = MarkSchemaMismatch(PrepareStatements());
  if (result.IsOk()) result = Configure();
  return result;
}

void PreferenceTable::Close() {
  for (SqliteStatement* statement : {&select_, &upsert_, &contains_, &remove_, &removeAll_})
    *statement = SqliteStatement();
  db_.reset();
}

SqliteResult PreferenceTable::OpenCopyOf(const std::string& file) {
  Close();
  SqliteResult result;
  {
    const ReadOnlyDatabase source(file, result);
    if (!result.IsOk()) return result;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
      result = Failure(rc);
      Close();
      return result;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_backup* backup = sqlite3_backup_init(db_.get(), "main", source.Get(), "main");
    if (backup == nullptr) {
      result = Failure(sqlite3_errcode(db_.get()));
    } else {
      const int step = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (step != SQLITE_DONE) result = source.Failure(step);
    }
  }  // the file is closed here, before anything is written to the copy
  if (result.IsOk()) result = PrepareTable();
  if (!result.IsOk()) Close();
  return result;
}

std::vector<std::pair<std::string, PreferenceValue>> PreferenceTable::SalvageRows(const std::string& file) {
  std::map<std::string, PreferenceValue> found;
  SqliteResult opened;
  const ReadOnlyDatabase source(file, opened);
  if (!opened.IsOk()) return {};
  // A damaged page ends a scan where it stands; the rows before it come from the first scan, the rows after it
  // from the second, which walks the table's key order the other way.
  for (std::string_view sql : {"SELECT key, kind, value FROM preferences ORDER BY key ASC",
                               "SELECT key, kind, value FROM preferences ORDER BY key DESC"}) {
    SqliteStatement scan;
    if (scan.Prepare(source.Get(), sql) != SQLITE_OK) break;  // the table itself cannot be found
    while (scan.Step() == SQLITE_ROW) {
      if (scan.GetColumnType(0) != SQLITE_TEXT) continue;
      if (std::optional<PreferenceValue> value = ReadRow(scan, 1)) found.emplace(scan.GetColumnText(0), *value);
    }
  }
  return {found.begin(), found.end()};
}

int PreferenceTable::CountRows() {
  if (!IsOpen()) return 0;
  SqliteStatement count;
  if (count.Prepare(db_.get(), "SELECT count(*) FROM preferences") != SQLITE_OK || count.Step() != SQLITE_ROW) return 0;
  return static_cast<int>(count.GetColumnInt(0));
}

SqliteResult PreferenceTable::MarkSchemaMismatch(SqliteResult result) {
  // A plain SQL error while creating or using our table means the file holds something else under that name
  // (another table's shape, a view); failures of the environment come with their own codes.
  if ((result.code & 0xff) == SQLITE_ERROR) result.isSchemaMismatch = true;
  return result;
}

SqliteResult PreferenceTable::Configure() {
  // An in-memory database answers "memory" to the journal mode and stays so. A file system without shared memory
  // keeps the rollback journal, which synchronous=FULL makes just as durable, only slower.
  SqliteResult result = Execute(JournalModeSql);
  if (result.IsOk()) result = Execute(SynchronousSql);
  return result;
}

SqliteResult PreferenceTable::CheckIntegrity() {
  // The first statement that reads the file, so a file that is not a database fails here. quick_check walks
  // every page of a file this small in well under a millisecond and finds truncation and garbage that a first
  // query might not reach.
  SqliteStatement check;
  int rc = check.Prepare(db_.get(), "PRAGMA quick_check(1)");
  if (rc != SQLITE_OK) return Failure(rc);
  rc = check.Step();
  if (rc != SQLITE_ROW) return Failure(rc);
  const std::string verdict = check.GetColumnText(0);
  if (verdict != "ok") return {SQLITE_CORRUPT, verdict};
  return {};
}

SqliteResult PreferenceTable::Execute(std::string_view sql) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_.get(), sql);
  if (rc != SQLITE_OK) return Failure(rc);
  do rc = statement.Step();
  while (rc == SQLITE_ROW);
  return rc == SQLITE_DONE ? SqliteResult{} : Failure(rc);
}

SqliteResult PreferenceTable::PrepareStatements() {
  // A database with a "preferences" table of another shape fails here, and counts as unusable.
  const std::pair<SqliteStatement*, std::string_view> statements[] = {
      {&select_, SelectSql}, {&upsert_, UpsertSql}, {&contains_, ContainsSql},
      {&remove_, RemoveSql}, {&removeAll_, RemoveAllSql}};
  for (const auto& [statement, sql] : statements) {
    const int rc = statement->Prepare(db_.get(), sql);
    if (rc != SQLITE_OK) return Failure(rc);
  }
  return {};
}

SqliteResult PreferenceTable::Finish(int code) { return code == SQLITE_DONE ? SqliteResult{} : Failure(code); }

SqliteResult PreferenceTable::Read(std::string_view key, std::optional<PreferenceValue>& value) {
  value.reset();
  if (!IsOpen()) return {SQLITE_MISUSE, "the store is not open"};
  SqliteResetGuard guard(select_);
  select_.BindText(1, key);
  const int rc = select_.Step();
  if (rc == SQLITE_ROW) {
    value = ReadRow(select_);
    return {};
  }
  return Finish(rc);
}

SqliteResult PreferenceTable::Write(std::string_view key, const PreferenceValue& value) {
  if (!IsOpen()) return {SQLITE_MISUSE, "the store is not open"};
  SqliteResetGuard guard(upsert_);
  upsert_.BindText(1, key);
  BindValue(upsert_, value);
  return Finish(upsert_.Step());
}

SqliteResult PreferenceTable::WriteAll(const std::vector<std::pair<std::string, PreferenceValue>>& writes) {
  if (!IsOpen()) return {SQLITE_MISUSE, "the store is not open"};
  // IMMEDIATE takes the write lock at once, so another copy of the game cannot slip in between the writes.
  SqliteResult result = Execute("BEGIN IMMEDIATE");
  if (!result.IsOk()) return result;
  for (const auto& [key, value] : writes) {
    result = Write(key, value);
    if (!result.IsOk()) break;
  }
  if (result.IsOk()) result = Execute("COMMIT");
  if (!result.IsOk()) Execute("ROLLBACK");  // a failed commit may have rolled back already; harmless then
  return result;
}

SqliteResult PreferenceTable::Contains(std::string_view key, bool& isFound) {
  isFound = false;
  if (!IsOpen()) return {SQLITE_MISUSE, "the store is not open"};
  SqliteResetGuard guard(contains_);
  contains_.BindText(1, key);
  const int rc = contains_.Step();
  isFound = rc == SQLITE_ROW;
  return isFound ? SqliteResult{} : Finish(rc);
}

SqliteResult PreferenceTable::Remove(std::string_view key) {
  if (!IsOpen()) return {SQLITE_MISUSE, "the store is not open"};
  SqliteResetGuard guard(remove_);
  remove_.BindText(1, key);
  return Finish(remove_.Step());
}

SqliteResult PreferenceTable::RemoveAll() {
  if (!IsOpen()) return {SQLITE_MISUSE, "the store is not open"};
  SqliteResetGuard guard(removeAll_);
  return Finish(removeAll_.Step());
}

}  // namespace engine
