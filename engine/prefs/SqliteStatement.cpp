/*
 * Owns one sqlite3_stmt and carries it through repeated use: Prepare once, then bind, Step, read
 * columns and Reset before the next round. Binds return nothing; the first failure is remembered
 * in bindError_ and surfaces at Step. Ownership moves with the object, leaving the source empty.
 */
#include "engine/prefs/internal/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), bindError_(std::exchange(other.bindError_, 0)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // Frees the statement held so far, which would leak once the pointer is overwritten; the
    // self-check above keeps this from destroying the very statement being moved.
    Finalize();
    statement_ = std::exchange(other.statement_, nullptr);
    bindError_ = std::exchange(other.bindError_, 0);
  }
  return *this;
}

void SqliteStatement::Finalize() {
  sqlite3_finalize(statement_);  // harmless on nullptr
  statement_ = nullptr;
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  Finalize();
  bindError_ = SQLITE_OK;
  // SQLITE_PREPARE_PERSISTENT: these statements live as long as the connection.
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                            nullptr);
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // Explicit length keeps embedded NUL bytes; SQLITE_TRANSIENT copies, so the caller's buffer may go.
  const int rc = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  // Keeps the first error, since later binds may succeed or fail for another reason.
  if (rc != SQLITE_OK && bindError_ == SQLITE_OK) bindError_ = rc;
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  const int rc = sqlite3_bind_int64(statement_, index, value);
  if (rc != SQLITE_OK && bindError_ == SQLITE_OK) bindError_ = rc;
}

void SqliteStatement::BindDouble(int index, double value) {
  const int rc = sqlite3_bind_double(statement_, index, value);
  if (rc != SQLITE_OK && bindError_ == SQLITE_OK) bindError_ = rc;
}

int SqliteStatement::Step() {
  if (statement_ == nullptr) return SQLITE_MISUSE;
  // The SQL is not run with a parameter missing: an unbound one would count as NULL.
  if (bindError_ != SQLITE_OK) return bindError_;
  return sqlite3_step(statement_);
}

int SqliteStatement::GetColumnType(int column) const { return sqlite3_column_type(statement_, column); }
std::int64_t SqliteStatement::GetColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }
double SqliteStatement::GetColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::GetColumnText(int column) const {
  // Text first, then its length: the documented order that keeps the pointer valid.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // The byte count, not a terminator, sets the length, so text with embedded NULs comes back
  // whole; SQL NULL gives an empty string.
  const int size = sqlite3_column_bytes(statement_, column);
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

void SqliteStatement::Reset() {
  if (statement_ == nullptr) return;
  sqlite3_reset(statement_);
  // sqlite3_reset keeps the bound values, so they are cleared separately, or the next use could
  // inherit them.
  sqlite3_clear_bindings(statement_);
  bindError_ = SQLITE_OK;
}

}  // namespace engine
