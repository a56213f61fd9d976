/*
 * Saves a file by writing a temporary sibling and renaming it over the target. WriteFileAtomically
 * runs the steps in a fixed order: write, flush, close, rename, flush the folder. A failure up to
 * the rename returns a text naming the step, and the target keeps its old content.
 */
#include "kit/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Mossgate {
namespace {

// Reads errno, so it must run before another system call can change it. In a return statement it
// is evaluated before the FileDescriptor destructor closes the file.
std::string Failure(const char* step, const std::filesystem::path& path) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting the error a deferred write may only show here.
  bool Close() {
    const int fd = fd_;
    // Forgotten before closing, so the destructor cannot close the same number again, even when
    // close reports an error.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 counts as failure too; retrying it could loop forever.
    if (n <= 0) return false;
    // A write may take only part: if 4 of 10 bytes went out, the next round sends the remaining 6.
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // O_TRUNC discards whatever an interrupted save left under this name. A newly created file is
    // accessible to its owner only, and the rename carries that mode to the target.
    FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.Get() < 0) return Failure("cannot create", temporary);
    if (!WriteAll(out.Get(), content)) return Failure("cannot write", temporary);
    // Must come before the rename; otherwise a power cut could leave the new name on content that
    // never reached the disk.
    if (::fsync(out.Get()) != 0) return Failure("cannot flush", temporary);
    if (!out.Close()) return Failure("cannot close", temporary);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    // The text is built before unlink, which may overwrite errno.
    const std::string error = Failure("cannot replace", file);
    ::unlink(temporary.c_str());
    return error;
  }
  // A bare file name such as "a.txt" has no parent path, so the current folder is flushed.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());  // best effort: the content is already safe in either name
  return {};
}

}  // namespace Mossgate
