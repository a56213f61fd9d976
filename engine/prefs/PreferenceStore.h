#pragma once
// The key-value preference store: integer, 32-bit float and text values by key, in an SQLite database file.
// There is no cache: every read and write goes to the database, and a write is on disk when its call returns.
// A value has one type; reading it as another type gives the default. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceBatch.h"

namespace engine {

class PreferenceTable;

class PreferenceStore {
 public:
  // Opens the database file, creating it and its folders when absent. A file that is damaged or not a database
  // is moved aside (renamed to "<file>.damaged-<UTC timestamp>", one error line) and a fresh store begins; if no
  // store can be made on disk at all, the store lives in memory for this run (one error line).
  explicit PreferenceStore(std::filesystem::path databaseFile);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // $XDG_DATA_HOME/splorna, else ~/.local/share/splorna.
  static std::filesystem::path DefaultDataDir();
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

 private:
  void OpenOrRecover();
  void OpenInMemory(std::string_view reason);

  std::filesystem::path file_;
  std::unique_ptr<PreferenceTable> table_;
  bool isPersistent_ = false;
};

}  // namespace engine
