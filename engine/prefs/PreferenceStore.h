#pragma once
// The key-value preference store: integer, 32-bit float and text values by key, in an SQLite database file.
// There is no cache: every read and write goes to the database, and a write is on disk when its call returns,
// except while another program holds the database's write lock: the write then waits a few milliseconds at
// most, is retried on a worker thread in order until it lands, and reads see it at once meanwhile.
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

class PreferenceStore {
 public:
  // Opens the database file, creating it and its folders when absent. Only a file that SQLite finds damaged or
  // not a database (or that is not a file at all) is moved aside (renamed to "<file>.damaged-<UTC timestamp>",
  // one error line) and a fresh store begins. When the environment fails instead (no space, no permission, too
  // many open files, an I/O error), the file is left exactly where it is and the store lives in memory for this
  // run (one error line, and GetProblem says why).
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
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes every value of the batch in one transaction, on disk when the call returns: all of them or, on a
  // failure (logged), none. Returns whether they were written.
  bool Commit(const PreferenceBatch& batch);

  // The file asked for, even when the store fell back to memory.
  const std::filesystem::path& GetFile() const { return file_; }
  // False when no database could be used on disk and values last only for this run.
  bool IsPersistent() const { return isPersistent_; }
  // Why the player's progress is not being saved, in words for the player ("the disk is full"); empty while
  // every write lands on disk. Set when the store fell back to memory or a write failed.
  const std::string& GetProblem() const { return problem_; }

  // How long a write on the main thread waits for another program's lock before it is handed to the worker.
  static constexpr int FrameBusyTimeoutMs = 5;

 private:
  void OpenOrRecover();
  void OpenInMemory(std::string_view reason, const SqliteResult& cause);
  void MoveAsideAndStartFresh(const std::string& why);
  // Writes now, or hands the write to the worker when another program holds the lock; false when it failed.
  bool Store(PendingWrite write);
  void NoteProblem(const SqliteResult& cause);
  PendingState FindDelayed(std::string_view key) const;
  std::optional<PreferenceBatch::Value> Read(std::string_view key) const;

  std::filesystem::path file_;
  std::unique_ptr<PreferenceTable> table_;
  bool isPersistent_ = false;
  std::string problem_;
  std::unique_ptr<PreferenceWriteQueue> delayed_;  // made on the first write that meets a lock
};

}  // namespace engine
