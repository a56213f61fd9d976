#include "monetization/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Core.h"

extern char** environ;

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Warning("UrlOpener: not a web address, not opened: " + url);
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("UrlOpener: cannot start xdg-open for " + url);
    return false;
  }
  // The handler may take its time (a browser starting); reap it off the main thread.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
