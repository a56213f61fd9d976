/*
 * Runs the services program as a child process and finds out which address it listens on. The
 * constructor spawns it with its output going into a pipe, asks for port 0 so that the system
 * picks a free one, and waits for the first line, which names the real port. If any step fails the
 * base address stays empty, so a test has to check IsRunning before it uses BaseUrl. The
 * destructor ends the child and waits for it, and copying is forbidden because two handles would
 * both do that.
 */
#pragma once
// splorna-services started on 127.0.0.1 at a free port for one test: it stops when the test process ends
// (--exit-with-parent), after a minute at the latest, or when this handle goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

class ServicesProcess {
 public:
  ServicesProcess(const std::filesystem::path& database, const std::string& root = SPLORNA_SERVICES_WORLD) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {SPLORNA_SERVICES_EXE, "--root", root, "--port", "0", "--db", database.string(),
                                     "--exit-after", "120", "--exit-with-parent"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change or go away before the
    // spawn. The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, SPLORNA_SERVICES_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end. While it stayed open, a child that died early would
    // never show as end of file and the reading would run to its full time limit.
    close(out[1]);
    if (spawned != 0) {
      // The id is not specified after a failed spawn, and -1 keeps the destructor from signalling
      // some other process.
      pid_ = -1;
      close(out[0]);
      return;
    }
    ReadAddress(out[0]);
    close(out[0]);
  }
  ~ServicesProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waiting leaves no zombie behind and makes sure the child has let go of its database before
    // the test removes the folder.
    waitpid(pid_, nullptr, 0);
  }
  ServicesProcess(const ServicesProcess&) = delete;
  ServicesProcess& operator=(const ServicesProcess&) = delete;

  bool IsRunning() const { return !base_.empty(); }
  const std::string& BaseUrl() const { return base_; }

 private:
  // The first line says "splorna-services: listening on http://127.0.0.1:PORT serving ...".
  void ReadAddress(int fd) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      // Waiting in slices of 100 ms lets the loop check its ten-second limit even when the child
      // prints nothing.
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      // One read may bring only part of the line, so pieces are gathered until the line break
      // arrives.
      line.append(buffer, static_cast<size_t>(n));
    }
    const auto at = line.find("http://");
    if (at == std::string::npos) return;
    const auto stop = line.find(' ', at);
    base_ = line.substr(at, stop - at);
  }

  pid_t pid_ = -1;
  std::string base_;
};
