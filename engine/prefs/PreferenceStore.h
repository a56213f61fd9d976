#pragma once
// The key-value preference store: integer, 32-bit float and text values by key, in an SQLite database file.
// There is no cache: every read and write goes to the database, and a write is on disk when its call returns,
// except while another program holds the database's write lock: the write then waits a few milliseconds at
// most, is kept in a side file (synced) and retried on a worker thread in order until it lands, and reads see it
// at once meanwhile; a run that ends before the lock lifts leaves it to the next start.
// A value has one type; reading it as another type gives the default. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AppNames.h"
#include "engine/prefs/PreferenceBatch.h"

namespace engine {

// The store's own parts (engine/prefs/internal/).
class PreferenceTable;
class PreferenceWriteQueue;
struct PendingState;
struct PendingWrite;
struct SqliteResult;

// Why values are not being saved, for a screen to put in the player's words.
enum class SaveProblem {
  None,
  DiskFull,
  NoPermission,  // the file or its folder cannot be written
  Unreadable,    // the file cannot even be read: the run plays on defaults
  TooManyFiles,
  Locked,  // another program has held the write lock for a while; the writes wait in order
  OutOfMemory,
  CannotOpen,
  DiskError,
};

// What became of a database file found damaged: moved aside (kept, for rescue by hand) and a fresh store begun
// with every value that could still be read from it.
struct StoreRecovery {
  std::filesystem::path keptAt;  // where the damaged file now lies
  int recoveredValues = 0;
};

class PreferenceStore {
 public:
  // Opens the database file, creating it and its folders when absent. Only a file that SQLite finds damaged or
  // not a database (or that is not a file at all) is moved aside (renamed to "<file>.damaged-<UTC timestamp>",
  // one error line), after every value that can still be read from it has been copied into the fresh store
  // (GetRecovery tells how many). When the environment fails instead (no space, no permission, too many open
  // files, an I/O error), the file is left exactly where it is: its values are read into memory, read-only, and
  // the run plays on them, writing nothing to the file (one error line, and GetProblem says why). A file that
  // cannot even be read leaves the run on defaults. Writes that another program's lock held back when the last
  // run ended (kept in "<file>-pending") are made again first.
  explicit PreferenceStore(std::filesystem::path databaseFile);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // $XDG_DATA_HOME/<names.dataFolder>, else ~/.local/share/<names.dataFolder>.
  static std::filesystem::path DefaultDataDir(const AppNames& names = {});
  // The database file inside a data folder: <dataDir>/prefs.db.
  static std::filesystem::path DefaultFile(const std::filesystem::path& dataDir);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // The stored value with its type, or nothing when the key is absent: for a reader that tells a damaged value
  // (stored under another type) from an absent one.
  std::optional<PreferenceBatch::Value> GetValue(std::string_view key) const { return Read(key); }
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes every value of the batch in one transaction, on disk when the call returns: all of them or, on a
  // failure (logged), none. Returns whether they were written.
  bool Commit(const PreferenceBatch& batch);

  // The file asked for, even when the store fell back to memory.
  const std::filesystem::path& GetFile() const { return file_; }
  // False when no database could be used on disk and values last only for this run.
  bool IsPersistent() const { return isPersistent_; }
  // True when the run plays on a copy of the file's values in memory because the file cannot be written.
  bool IsReadOnlyCopy() const { return isReadOnlyCopy_; }
  // Why the player's progress is not being saved, in words for the log ("the disk is full"); empty while every
  // write lands on disk. Set when the store fell back to memory or a write failed, and while writes have waited
  // for another program's lock longer than the lock notice delay (it clears once they land).
  std::string GetProblem() const;
  SaveProblem GetProblemKind() const;
  // Set when this start found the file damaged.
  const std::optional<StoreRecovery>& GetRecovery() const { return recovery_; }
  // Whether the player has been told of the recovery (a screen marks it, so it is told once per run).
  bool IsRecoveryTold() const { return isRecoveryTold_; }
  void MarkRecoveryTold() { isRecoveryTold_ = true; }

  // How long a write on the main thread waits for another program's lock before it is handed to the worker.
  static constexpr int FrameBusyTimeoutMs = 5;
  // How long writes may wait for another program's lock (real time) before GetProblem names the lock.
  static constexpr int DefaultLockNoticeDelayMs = 3000;
  void SetLockNoticeDelayMs(int milliseconds) { lockNoticeDelayMs_ = milliseconds; }
  // The side file that keeps the writes waiting for a lock, so that a run that ends before they land loses none.
  static std::filesystem::path PendingFile(const std::filesystem::path& databaseFile);

 private:
  void OpenOrRecover();
  void OpenInMemory(std::string_view reason, const SqliteResult& cause);
  void OpenReadOnlyCopy(const SqliteResult& cause);
  void MoveAsideAndStartFresh(const std::string& why);
  void ReplayPendingWrites();
  void NoteEmptyFile() const;
  // Writes now, or hands the write to the worker when another program holds the lock; false when it failed.
  bool Store(PendingWrite write);
  void NoteProblem(const SqliteResult& cause);
  PendingState FindDelayed(std::string_view key) const;
  std::optional<PreferenceBatch::Value> Read(std::string_view key) const;

  std::filesystem::path file_;
  std::unique_ptr<PreferenceTable> table_;
  bool isPersistent_ = false;
  bool isReadOnlyCopy_ = false;
  std::string problem_;
  SaveProblem problemKind_ = SaveProblem::None;
  std::optional<StoreRecovery> recovery_;
  bool isRecoveryTold_ = false;
  int lockNoticeDelayMs_ = DefaultLockNoticeDelayMs;
  std::unique_ptr<PreferenceWriteQueue> delayed_;  // made on the first write that meets a lock
};

}  // namespace engine
