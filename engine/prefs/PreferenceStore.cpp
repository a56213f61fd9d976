#include "engine/prefs/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceTable.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view LogPrefix = "PreferenceStore: ";
constexpr const char* DataFolderName = "splorna";
constexpr const char* FileName = "prefs.db";
// Files SQLite may keep beside the database: replayed onto a fresh database, a stale one would bring back pages
// of the damaged file, so they move aside with it.
constexpr const char* SideFileSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quote(const fs::path& path) { return "\"" + path.string() + "\""; }

bool ExistsOnDisk(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Failures that say nothing about the file's content (locked by another process, disk full, no memory, no
// permission): the file may be perfectly good, so it is left where it is.
bool IsFileProbablyGood(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_AUTH: return true;
    default: return false;
  }
}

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
  for (int n = 2; ExistsOnDisk(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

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

template <typename T>
std::optional<T> ReadAs(PreferenceTable& table, const fs::path& file, std::string_view key) {
  std::optional<PreferenceValue> value = ReadValue(table, file, key);
  if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
  return std::get<T>(std::move(*value));
}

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

PreferenceStore::~PreferenceStore() = default;

fs::path PreferenceStore::DefaultDataDir() {
  // The XDG base directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
    return fs::path(xdg) / DataFolderName;
  return HomeFolder() / ".local" / "share" / DataFolderName;
}

fs::path PreferenceStore::DefaultFile(const fs::path& dataDir) { return dataDir / FileName; }

void PreferenceStore::OpenOrRecover() {
  const SqliteResult first = OpenFile(*table_, file_);
  if (first.IsOk()) {
    isPersistent_ = true;
    return;
  }
  if (IsFileProbablyGood(first.code) || !ExistsOnDisk(file_)) {
    OpenInMemory("cannot open " + Quote(file_) + " (" + first.message + ")");
    return;
  }
  fs::path movedTo;
  std::string moveError;
  if (!MoveAside(file_, movedTo, moveError)) {
    OpenInMemory("damaged database " + Quote(file_) + " (" + first.message + ") cannot be moved aside (" +
                 moveError + ")");
    return;
  }
  const std::string damaged =
      "damaged database " + Quote(file_) + " (" + first.message + ") moved aside to " + Quote(movedTo);
  const SqliteResult fresh = OpenFile(*table_, file_);
  if (!fresh.IsOk()) {
    OpenInMemory(damaged + ", but a fresh store cannot be made (" + fresh.message + ")");
    return;
  }
  isPersistent_ = true;
  Log::Error(std::string(LogPrefix) + damaged + "; started a fresh store");
}

void PreferenceStore::OpenInMemory(std::string_view reason) {
  isPersistent_ = false;
  const SqliteResult result = table_->Open(":memory:");
  std::string line = std::string(LogPrefix) + std::string(reason) + "; using an in-memory store, values will not be kept";
  if (!result.IsOk()) line += " (and even that failed: " + result.message + ")";
  Log::Error(line);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return ReadAs<std::int32_t>(*table_, file_, key).value_or(defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return ReadAs<float>(*table_, file_, key).value_or(defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto value = ReadAs<std::string>(*table_, file_, key);
  return value ? std::move(*value) : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  ReportWrite(table_->Write(key, PreferenceValue(value)), file_, "write", key);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  ReportWrite(table_->Write(key, PreferenceValue(value)), file_, "write", key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  ReportWrite(table_->Write(key, PreferenceValue(std::string(value))), file_, "write", key);
}

bool PreferenceStore::Commit(const PreferenceBatch& batch) {
  if (batch.IsEmpty()) return true;
  std::vector<std::pair<std::string, PreferenceValue>> writes;
  writes.reserve(batch.GetWrites().size());
  for (const auto& [key, value] : batch.GetWrites())
    writes.emplace_back(key, std::visit([](const auto& v) { return PreferenceValue(v); }, value));
  const SqliteResult result = table_->WriteAll(writes);
  if (!result.IsOk())
    Log::Error(std::string(LogPrefix) + "cannot write " + std::to_string(writes.size()) + " values together (first \"" +
               writes.front().first + "\") in " + Quote(file_) + ": " + result.message);
  return result.IsOk();
}

bool PreferenceStore::HasKey(std::string_view key) const {
  bool isFound = false;
  const SqliteResult result = table_->Contains(key, isFound);
  if (!result.IsOk())
    Log::Error(std::string(LogPrefix) + "cannot look up key \"" + std::string(key) + "\" in " + Quote(file_) + ": " +
               result.message);
  return isFound;
}

void PreferenceStore::DeleteKey(std::string_view key) { ReportWrite(table_->Remove(key), file_, "delete", key); }

void PreferenceStore::DeleteAll() {
  const SqliteResult result = table_->RemoveAll();
  if (!result.IsOk())
    Log::Error(std::string(LogPrefix) + "cannot delete every key in " + Quote(file_) + ": " + result.message);
}

}  // namespace engine
