#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path DataFolderLock::FileIn(const std::filesystem::path& dataDir, const AppNames& names) {
  return dataDir / (names.dataFolder + ".lock");
}

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir, const AppNames& names)
    : file_(FileIn(dataDir, names)) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    Log::Warning("DataFolderLock: cannot create \"" + file_.string() + "\" (" + std::strerror(errno) +
                 "); a second copy of the game on this folder would not be noticed");
    isHeld_ = true;
    return;
  }
  // flock, not fcntl locks: it belongs to this open file, so even another object of this process is refused.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    isHeld_ = true;
    return;
  }
  isHeld_ = errno != EWOULDBLOCK;
  if (isHeld_)
    Log::Warning("DataFolderLock: cannot lock \"" + file_.string() + "\" (" + std::strerror(errno) + ")");
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
