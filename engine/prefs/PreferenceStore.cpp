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
#include "engine/prefs/internal/PendingWriteJournal.h"
#include "engine/prefs/internal/PreferenceTable.h"
#include "engine/prefs/internal/PreferenceWriteQueue.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view LogPrefix = "PreferenceStore: ";
constexpr const char* FileName = "prefs.db";
constexpr const char* InMemoryName = ":memory:";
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

// What kind of failure of the environment it was, for the player.
SaveProblem Classify(const SqliteResult& result) {
  const int primary = result.code & 0xff;
  switch (result.systemErrno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SaveProblem::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return SaveProblem::NoPermission;
    case EMFILE:
    case ENFILE: return SaveProblem::TooManyFiles;
    default: break;
  }
  if (primary == SQLITE_FULL || result.code == SQLITE_IOERR_SHMSIZE) return SaveProblem::DiskFull;
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH) return SaveProblem::NoPermission;
  if (IsLockConflict(result.code)) return SaveProblem::Locked;
  if (primary == SQLITE_NOMEM) return SaveProblem::OutOfMemory;
  if (primary == SQLITE_CANTOPEN) return SaveProblem::CannotOpen;
  return SaveProblem::DiskError;
}

// The same in words, for the log and for GetProblem.
std::string Describe(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None: return {};
    case SaveProblem::DiskFull: return "the disk is full";
    case SaveProblem::NoPermission: return "no permission to write the save file";
    case SaveProblem::Unreadable: return "the save file cannot be read";
    case SaveProblem::TooManyFiles: return "too many files are open";
    case SaveProblem::Locked: return "the save file is locked by another program";
    case SaveProblem::OutOfMemory: return "the computer is out of memory";
    case SaveProblem::CannotOpen: return "the save file cannot be opened";
    case SaveProblem::DiskError: return "the disk reports an error";
  }
  return {};
}

bool IsPermissionDenied(const SqliteResult& result) {
  return result.systemErrno == EACCES || result.systemErrno == EPERM;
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

fs::path PreferenceStore::PendingFile(const fs::path& databaseFile) { return databaseFile.string() + "-pending"; }

void PreferenceStore::OpenOrRecover() {
  if (file_ == InMemoryName) {  // asked for on purpose: nothing on disk to check, read or replay
    isPersistent_ = table_->Open(InMemoryName).IsOk();  // as SQLite counts it: a database that works
    return;
  }
  if (IsNotAFile(file_)) {
    MoveAsideAndStartFresh("not a file");
    return;
  }
  NoteEmptyFile();
  const SqliteResult first = OpenFile(*table_, file_);
  if (first.IsOk()) {
    isPersistent_ = true;
    table_->SetBusyTimeout(FrameBusyTimeoutMs);
    ReplayPendingWrites();
    return;
  }
  if (IsDamaged(first) && ExistsOnDisk(file_)) {
    MoveAsideAndStartFresh(first.message);
    return;
  }
  if (ExistsOnDisk(file_)) {
    OpenReadOnlyCopy(first);
    return;
  }
  OpenInMemory("cannot open " + Quote(file_) + " (" + first.message + "); the file is left as it is", first);
}

// SQLite takes an empty file for a new database; it is one only on a first start that ended before its first
// write. Anywhere else something emptied the player's file, so the log says so.
void PreferenceStore::NoteEmptyFile() const {
  std::error_code ec;
  if (!fs::is_regular_file(file_, ec) || fs::file_size(file_, ec) != 0 || ec) return;
  Log::Warning(std::string(LogPrefix) + Quote(file_) + " is empty (0 bytes): no values to read, the store starts new");
}

void PreferenceStore::OpenReadOnlyCopy(const SqliteResult& cause) {
  const SqliteResult copy = table_->OpenCopyOf(file_.string());
  isPersistent_ = false;
  if (copy.IsOk()) {
    isReadOnlyCopy_ = true;
    problemKind_ = Classify(cause);
    problem_ = Describe(problemKind_);
    // What the last run left waiting for a lock belongs to the player's progress too; the file itself stays.
    std::size_t replayed = 0;
    for (const PendingWrite& write : PendingWriteJournal::Load(PendingFile(file_).string())) {
      if (PreferenceWriteQueue::Apply(*table_, write).IsOk()) ++replayed;
    }
    Log::Error(
        std::string(LogPrefix) + "cannot open " + Quote(file_) + " for writing (" + cause.message + "); read its " +
        std::to_string(table_->CountRows()) + " values into memory" +
        (replayed ? " with " + std::to_string(replayed) + " writes of the last run that waited for a lock" : "") +
        ": this run plays on them and writes nothing to the file (" + problem_ + ")");
    return;
  }
  // The file cannot even be read: the run plays on defaults, and the player is told exactly that.
  if (IsPermissionDenied(copy) || IsPermissionDenied(cause)) {
    problemKind_ = SaveProblem::Unreadable;
    problem_ = Describe(problemKind_);
    const SqliteResult opened = table_->Open(":memory:");
    Log::Error(std::string(LogPrefix) + "cannot read " + Quote(file_) + " (" + copy.message +
               "); the file is left as it is and this run plays on defaults, values will not be kept (" + problem_ +
               ")" + (opened.IsOk() ? "" : " (and even memory failed: " + opened.message + ")"));
    return;
  }
  OpenInMemory("cannot open " + Quote(file_) + " (" + cause.message + "), nor read it (" + copy.message +
                   "); the file is left as it is",
               cause);
}

void PreferenceStore::ReplayPendingWrites() {
  const fs::path journal = PendingFile(file_);
  if (!ExistsOnDisk(journal)) return;
  std::vector<PendingWrite> earlier = PendingWriteJournal::Load(journal.string());
  if (earlier.empty()) {
    std::error_code ec;
    fs::remove(journal, ec);
    return;
  }
  Log::Info(std::string(LogPrefix) + std::to_string(earlier.size()) +
            " writes that waited for a lock when the last run ended are made now, in order");
  delayed_ = std::make_unique<PreferenceWriteQueue>(file_.string(), journal.string(), std::move(earlier));
}

void PreferenceStore::MoveAsideAndStartFresh(const std::string& why) {
  // Before the move, so that the rows still readable come along; read-only, so the file is moved as it was.
  const auto rows =
      IsNotAFile(file_) ? decltype(PreferenceTable::SalvageRows("")){} : PreferenceTable::SalvageRows(file_.string());
  fs::path movedTo;
  std::string moveError;
  if (!MoveAside(file_, movedTo, moveError)) {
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
  isPersistent_ = true;
  table_->SetBusyTimeout(FrameBusyTimeoutMs);
  int recovered = 0;
  if (!rows.empty()) {
    const SqliteResult written = table_->WriteAll(rows);
    if (written.IsOk()) recovered = static_cast<int>(rows.size());
    else
      Log::Error(std::string(LogPrefix) + "cannot write the values recovered from " + Quote(movedTo) + ": " +
                 written.message);
  }
  recovery_ = StoreRecovery{movedTo, recovered};
  Log::Error(std::string(LogPrefix) + damaged + "; started a fresh store with the " + std::to_string(recovered) +
             " values recovered from it");
  ReplayPendingWrites();
}

void PreferenceStore::OpenInMemory(std::string_view reason, const SqliteResult& cause) {
  isPersistent_ = false;
  problemKind_ = Classify(cause);
  problem_ = Describe(problemKind_);
  const SqliteResult result = table_->Open(":memory:");
  std::string line = std::string(LogPrefix) + std::string(reason) +
                     "; using an in-memory store, values will not be kept (" + problem_ + ")";
  if (!result.IsOk()) line += " (and even that failed: " + result.message + ")";
  Log::Error(line);
}

void PreferenceStore::NoteProblem(const SqliteResult& cause) {
  if (problemKind_ != SaveProblem::None) return;
  problemKind_ = Classify(cause);
  problem_ = Describe(problemKind_);
}

SaveProblem PreferenceStore::GetProblemKind() const {
  if (problemKind_ != SaveProblem::None) return problemKind_;
  if (delayed_ && delayed_->GetWaitingFor() >= std::chrono::milliseconds(lockNoticeDelayMs_))
    return SaveProblem::Locked;
  return SaveProblem::None;
}

std::string PreferenceStore::GetProblem() const {
  return problemKind_ != SaveProblem::None ? problem_ : Describe(GetProblemKind());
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

bool PreferenceStore::Store(PendingWrite write) {
  // Once writes wait for a lock, later ones queue behind them so that they land in the order they were made.
  if (delayed_ && !delayed_->IsEmpty()) {
    delayed_->Push(std::move(write));
    return true;
  }
  const SqliteResult result = PreferenceWriteQueue::Apply(*table_, write);
  if (result.IsOk()) return true;
  if (isPersistent_ && IsLockConflict(result.code)) {
    Log::Warning(std::string(LogPrefix) + Quote(file_) + " is locked by another program; the write of key \"" +
                 write.key + "\" and those after it are retried in the background until they land");
    if (!delayed_) delayed_ = std::make_unique<PreferenceWriteQueue>(file_.string(), PendingFile(file_).string());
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
