#pragma once
// One prepared SQLite statement, finalized when it goes. Internal to the preference store: values only ever
// reach SQL through Bind*, never through the statement text.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Returns the SQLite result code; on failure the statement stays empty.
  int Prepare(sqlite3* db, std::string_view sql);
  bool IsPrepared() const { return statement_ != nullptr; }

  // Parameters are 1-based, as in SQL ("?1"). A failed bind is reported by the next Step.
  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);

  // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
  int Step();
  int GetColumnType(int column) const;
  std::int64_t GetColumnInt(int column) const;
  double GetColumnDouble(int column) const;
  std::string GetColumnText(int column) const;

  // Makes the statement ready for its next use and drops the bound values.
  void Reset();

 private:
  void Finalize();

  sqlite3_stmt* statement_ = nullptr;
  int bindError_ = 0;
};

// Resets a statement when the scope ends, whichever way it ends.
class SqliteResetGuard {
 public:
  explicit SqliteResetGuard(SqliteStatement& statement) : statement_(statement) {}
  ~SqliteResetGuard() { statement_.Reset(); }
  SqliteResetGuard(const SqliteResetGuard&) = delete;
  SqliteResetGuard& operator=(const SqliteResetGuard&) = delete;

 private:
  SqliteStatement& statement_;
};

}  // namespace engine
