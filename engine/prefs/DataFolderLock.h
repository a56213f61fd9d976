#pragma once
// An advisory lock on the player's data folder, held for the life of the object: a second copy of the game on
// the same folder finds it taken and can say so instead of fighting over the store. The operating system
// releases it when the holder ends or dies, so a crash never leaves the folder locked.
#include <filesystem>
#include <string>

#include "engine/core/AppNames.h"

namespace engine {

class DataFolderLock {
 public:
  // Creates the folder and its lock file when absent and tries to take the lock without waiting.
  explicit DataFolderLock(const std::filesystem::path& dataDir, const AppNames& names = {});
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // True when this object holds the lock. Also true when the folder cannot hold a lock file at all (read-only,
  // missing permission): the store then reports its own problem, and the game still starts.
  bool IsHeld() const { return isHeld_; }
  // Another process holds the lock: the folder is in use.
  bool IsInUse() const { return !isHeld_; }
  const std::filesystem::path& GetFile() const { return file_; }

  // The lock file inside a data folder: <names.dataFolder>.lock.
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir, const AppNames& names = {});

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  bool isHeld_ = false;
};

}  // namespace engine
