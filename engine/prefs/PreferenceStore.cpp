/*
 * Keeps typed values by key in an SQLite file and decides what happens when the file or a write
 * fails. Construction ends in one of three ways: the file opens, an unfit one is renamed and
 * replaced by a new one, or the table is opened in memory. Setters, deletions and batches all
 * become a PendingWrite and go through Store, which writes at once or hands the write to the queue
 * in delayed_. Lookups ask that queue first and the table second, because a waiting write is newer
 * than the row on disk.
 */
#include "engine/prefs/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/internal/PreferenceTable.h"
#include "engine/prefs/internal/PreferenceWriteQueue.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view LogPrefix = "PreferenceStore: ";
constexpr const char* FileName = "prefs.db";
// Files SQLite may keep beside the database: replayed onto a fresh database, a stale one would bring back pages
// of the damaged file, so they move aside with it.
constexpr const char* SideFileSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quote(const fs::path& path) { return "\"" + path.string() + "\""; }

// Looks at the path itself without following a symbolic link, so a link whose target is gone still
// counts as existing. DamagedName needs that to treat such a name as taken.
bool ExistsOnDisk(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Only SQLite's own verdict on the content (not a database, corrupt, a table that is not ours) means the file is
// damaged. Every other failure comes from the environment (locked, disk full, no memory, no permission, too many
// open files, an I/O error): the file may be perfectly good, so it is left where it is.
bool IsDamaged(const SqliteResult& result) {
  // The low byte of an extended SQLite code is its primary code: 267 (a corrupt virtual table) &
  // 0xff gives 11, SQLITE_CORRUPT.
  const int primary = result.code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || result.isSchemaMismatch;
}

// Masks as well, since extended codes are switched on: 261 (busy while a log is recovered) & 0xff
// gives 5, SQLITE_BUSY.
bool IsLockConflict(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Something other than a file (a folder, a pipe) where the database should be: no database can be there.
bool IsNotAFile(const fs::path& path) {
  // Follows links, so a link to a regular file passes as a file. A missing path or a failed lookup
  // gives false and leaves the verdict to SQLite's open.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_regular_file(status);
}

// What the player is told about a failure of the environment: what happened, in their words.
std::string DescribeForPlayer(const SqliteResult& result) {
  const int primary = result.code & 0xff;
  // The system's errno goes first because it is more exact than SQLite's code: SQLITE_CANTOPEN
  // with EMFILE should read "too many files are open", not "the save file cannot be opened".
  switch (result.systemErrno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    case EACCES:
    case EPERM:
    case EROFS: return "no permission to write the save file";
    case EMFILE:
    case ENFILE: return "too many files are open";
    default: break;
  }
  // SHMSIZE is compared with the full code: its primary code is SQLITE_IOERR, which it shares with
  // I/O errors that have nothing to do with space.
  if (primary == SQLITE_FULL || result.code == SQLITE_IOERR_SHMSIZE) return "the disk is full";
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH)
    return "no permission to write the save file";
  if (IsLockConflict(result.code)) return "the save file is locked by another program";
  if (primary == SQLITE_NOMEM) return "the computer is out of memory";
  if (primary == SQLITE_CANTOPEN) return "the save file cannot be opened";
  return "the disk reports an error";
}

// Runs from year down to second, so names made from it sort by time, and it holds no character
// that is awkward in a file name.
std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// "<file>.damaged-<timestamp>"; a counter keeps two moves within one second apart.
fs::path DamagedName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcTimestamp();
  fs::path candidate = base;
  // The first name has no counter and the next ones end in -2, -3 and so on. The check matters
  // because a rename would silently replace an earlier rescued file.
  for (int n = 2; ExistsOnDisk(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Puts the same suffix on the new name, so "prefs.db-wal" follows the database as "<movedTo>-wal",
// where SQLite looks for the log when someone opens the moved file.
void MoveSideFiles(const fs::path& file, const fs::path& movedTo) {
  for (const char* suffix : SideFileSuffixes) {
    const fs::path side = file.string() + suffix;
    if (!ExistsOnDisk(side)) continue;
    std::error_code ec;
    fs::rename(side, movedTo.string() + suffix, ec);
    if (ec) fs::remove_all(side, ec);  // must not stay beside the fresh database
  }
}

// Moves the file aside without deleting anything, so the player's data can still be rescued by hand.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
  movedTo = DamagedName(file);
  std::error_code ec;
  // The database goes first: if this rename fails, its side files have not been touched and still
  // match it. The new name is in the same folder, so no data is copied.
  fs::rename(file, movedTo, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  MoveSideFiles(file, movedTo);
  return true;
}

SqliteResult OpenFile(PreferenceTable& table, const fs::path& file) {
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);  // a failure shows up as the open's failure
  }
  return table.Open(file.string());
}

// A failed read is logged and then looks like an absent key, so the getters fall back to their
// default.
std::optional<PreferenceValue> ReadValue(PreferenceTable& table, const fs::path& file, std::string_view key) {
  std::optional<PreferenceValue> value;
  const SqliteResult result = table.Read(key, value);
  if (!result.IsOk())
    Log::Error(std::string(LogPrefix) + "cannot read key \"" + std::string(key) + "\" from " + Quote(file) + ": " +
               result.message);
  return value;
}

void ReportWrite(const SqliteResult& result, const fs::path& file, std::string_view action, std::string_view key) {
  if (result.IsOk()) return;
  Log::Error(std::string(LogPrefix) + "cannot " + std::string(action) + " key \"" + std::string(key) + "\" in " +
             Quote(file) + ": " + result.message);
}

// An empty HOME counts as unset. The user database comes next, and the working directory is the
// last resort.
fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return ".";
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path databaseFile)
    : file_(std::move(databaseFile)), table_(std::make_unique<PreferenceTable>()) {
  OpenOrRecover();
}

// The worker (declared last) drains before the table closes.
PreferenceStore::~PreferenceStore() { delayed_.reset(); }

fs::path PreferenceStore::DefaultDataDir(const AppNames& names) {
  // The XDG base directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
    return fs::path(xdg) / names.dataFolder;
  return HomeFolder() / ".local" / "share" / names.dataFolder;
}

fs::path PreferenceStore::DefaultFile(const fs::path& dataDir) { return dataDir / FileName; }

void PreferenceStore::OpenOrRecover() {
  // Must come before the open: SQLite would report a folder here as a file it cannot open, which
  // IsDamaged does not count as damage, and the folder would stay in the way.
  if (IsNotAFile(file_)) {
    MoveAsideAndStartFresh("not a file");
    return;
  }
  const SqliteResult first = OpenFile(*table_, file_);
  if (first.IsOk()) {
    isPersistent_ = true;
    // Shortens the wait only now, because Open sets a timeout of its own on each new connection.
    table_->SetBusyTimeout(FrameBusyTimeoutMs);
    return;
  }
  // A lock met while opening, for example, is no damage, so the file stays put. With nothing on
  // disk there is nothing to move aside either.
  if (!IsDamaged(first) || !ExistsOnDisk(file_)) {
    OpenInMemory("cannot open " + Quote(file_) + " (" + first.message + "); the file is left as it is", first);
    return;
  }
  // The failed open has already closed its connection, so the file is not in use by this table
  // when it is renamed.
  MoveAsideAndStartFresh(first.message);
}

void PreferenceStore::MoveAsideAndStartFresh(const std::string& why) {
  fs::path movedTo;
  std::string moveError;
  if (!MoveAside(file_, movedTo, moveError)) {
    // A failed rename has no SQLite code, so a result is made up for OpenInMemory to describe.
    OpenInMemory("damaged database " + Quote(file_) + " (" + why + ") cannot be moved aside (" + moveError + ")",
                 SqliteResult{SQLITE_CANTOPEN, moveError});
    return;
  }
  const std::string damaged = "damaged database " + Quote(file_) + " (" + why + ") moved aside to " + Quote(movedTo);
  const SqliteResult fresh = OpenFile(*table_, file_);
  if (!fresh.IsOk()) {
    OpenInMemory(damaged + ", but a fresh store cannot be made (" + fresh.message + ")", fresh);
    return;
  }
  // problem_ stays empty here, since new values do reach the disk; the move is reported in the log
  // alone.
  isPersistent_ = true;
  table_->SetBusyTimeout(FrameBusyTimeoutMs);
  Log::Error(std::string(LogPrefix) + damaged + "; started a fresh store");
}

void PreferenceStore::OpenInMemory(std::string_view reason, const SqliteResult& cause) {
  isPersistent_ = false;
  problem_ = DescribeForPlayer(cause);
  // Reuses the same table object. If this fails too, table calls return an error, so getters give
  // their defaults and Commit returns false.
  const SqliteResult result = table_->Open(":memory:");
  std::string line = std::string(LogPrefix) + std::string(reason) +
                     "; using an in-memory store, values will not be kept (" + problem_ + ")";
  if (!result.IsOk()) line += " (and even that failed: " + result.message + ")";
  Log::Error(line);
}

// Keeps the first cause: a later failure does not replace the reason already given to the player.
void PreferenceStore::NoteProblem(const SqliteResult& cause) {
  if (problem_.empty()) problem_ = DescribeForPlayer(cause);
}

PendingState PreferenceStore::FindDelayed(std::string_view key) const {
  return delayed_ ? delayed_->Find(key) : PendingState{};
}

std::optional<PreferenceValue> PreferenceStore::Read(std::string_view key) const {
  // A known key without a value is a waiting deletion. If the table still holds 5, GetInt must
  // return the default and not that 5.
  if (PendingState pending = FindDelayed(key); pending.isKnown) return pending.value;
  return ReadValue(*table_, file_, key);
}

// True means written or queued; false means the write was dropped after being logged and noted in
// problem_.
bool PreferenceStore::Store(PendingWrite write) {
  // Once writes wait for a lock, later ones queue behind them so that they land in the order they were made.
  if (delayed_ && !delayed_->IsEmpty()) {
    delayed_->Push(std::move(write));
    return true;
  }
  SqliteResult result;
  switch (write.kind) {
    case PendingWrite::Kind::Set: result = table_->Write(write.key, write.value); break;
    case PendingWrite::Kind::Remove: result = table_->Remove(write.key); break;
    case PendingWrite::Kind::RemoveAll: result = table_->RemoveAll(); break;
    case PendingWrite::Kind::Batch: result = table_->WriteAll(write.batch); break;
  }
  if (result.IsOk()) return true;
  // The queue is given the file's name, so it can only serve a store that is on disk.
  if (isPersistent_ && IsLockConflict(result.code)) {
    Log::Warning(std::string(LogPrefix) + Quote(file_) + " is locked by another program; the write of key \"" +
                 write.key + "\" and those after it are retried in the background until they land");
    // Made once and kept. When it has drained, IsEmpty lets writes go straight to the table again.
    if (!delayed_) delayed_ = std::make_unique<PreferenceWriteQueue>(file_.string());
    delayed_->Push(std::move(write));
    return true;  // it will land, and reads see it already
  }
  NoteProblem(result);
  if (write.kind == PendingWrite::Kind::RemoveAll)
    Log::Error(std::string(LogPrefix) + "cannot delete every key in " + Quote(file_) + ": " + result.message);
  else if (write.kind == PendingWrite::Kind::Batch)
    Log::Error(std::string(LogPrefix) + "cannot write " + std::to_string(write.batch.size()) +
               " values together (first \"" + write.key + "\") in " + Quote(file_) + ": " + result.message);
  else
    ReportWrite(result, file_, write.kind == PendingWrite::Kind::Set ? "write" : "delete", write.key);
  return false;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto value = Read(key);
  // Types are not converted: a key stored with SetFloat gives defaultValue here, even if it holds
  // 3.0.
  return value && std::holds_alternative<std::int32_t>(*value) ? std::get<std::int32_t>(*value) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto value = Read(key);
  return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto value = Read(key);
  if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(std::move(*value));
  return std::string(defaultValue);
}

// Store's result is dropped, so a caller learns of a failed set through GetProblem.
void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  Store({PendingWrite::Kind::Set, std::string(key), PreferenceValue(value), {}});
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Store({PendingWrite::Kind::Set, std::string(key), PreferenceValue(value), {}});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Store({PendingWrite::Kind::Set, std::string(key), PreferenceValue(std::string(value)), {}});
}

bool PreferenceStore::Commit(const PreferenceBatch& batch) {
  if (batch.IsEmpty()) return true;
  // The first key stands for the whole batch in Store's log messages; the values travel in
  // write.batch.
  PendingWrite write{PendingWrite::Kind::Batch, batch.GetWrites().front().first, {}, {}};
  write.batch.reserve(batch.GetWrites().size());
  // Keeps the order of the batch, so "coins" set to 10 and then to 5 ends as 5.
  for (const auto& [key, value] : batch.GetWrites())
    write.batch.emplace_back(key, std::visit([](const auto& v) { return PreferenceValue(v); }, value));
  return Store(std::move(write));
}

// Asks only whether a row exists, so a row whose kind cannot be read counts as present although
// the getters return their default. A failed lookup is logged and gives false.
bool PreferenceStore::HasKey(std::string_view key) const {
  if (PendingState pending = FindDelayed(key); pending.isKnown) return pending.value.has_value();
  bool isFound = false;
  const SqliteResult result = table_->Contains(key, isFound);
  if (!result.IsOk())
    Log::Error(std::string(LogPrefix) + "cannot look up key \"" + std::string(key) + "\" in " + Quote(file_) + ": " +
               result.message);
  return isFound;
}

// Deleting an absent key succeeds, because SQL's DELETE with no matching row is no error.
void PreferenceStore::DeleteKey(std::string_view key) { Store({PendingWrite::Kind::Remove, std::string(key), {}, {}}); }

// Carries no key. Behind waiting writes it queues like the others, so it clears what was set
// before it and spares what is set after.
void PreferenceStore::DeleteAll() { Store({PendingWrite::Kind::RemoveAll, {}, {}, {}}); }

}  // namespace engine
