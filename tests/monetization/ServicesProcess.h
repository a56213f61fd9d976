#pragma once
// splorna-services started on 127.0.0.1 at a free port for one test: it stops when the test process ends
// (--exit-with-parent), after five minutes at the latest, or when this handle goes. Its stored events can be read
// with the token it was given (AuthHeaders).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <string>
#include <vector>

extern char** environ;

class ServicesProcess {
 public:
  ServicesProcess(const std::filesystem::path& database, const std::string& root = SPLORNA_SERVICES_WORLD)
      : ServicesProcess({"--db", database.string()}, database.parent_path(), root) {}
  // storeArgs choose the store ("--db FILE" or "--postgres CONNINFO"); the token file is written into folder.
  // exe and hasToken let a benchmark time another build of the server (one without the token option).
  ServicesProcess(std::vector<std::string> storeArgs, const std::filesystem::path& folder,
                  const std::string& root = SPLORNA_SERVICES_WORLD, const std::string& exe = SPLORNA_SERVICES_EXE,
                  bool hasToken = true) {
    const auto tokenFile = folder / "events-token";
    if (hasToken) std::ofstream(tokenFile) << token_ << "\n";
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {exe, "--root", root, "--port", "0", "--exit-after", "300", "--exit-with-parent"};
    if (hasToken) args.insert(args.end(), {"--events-token-file", tokenFile.string()});
    args.insert(args.end(), storeArgs.begin(), storeArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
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
    waitpid(pid_, nullptr, 0);
  }
  ServicesProcess(const ServicesProcess&) = delete;
  ServicesProcess& operator=(const ServicesProcess&) = delete;

  bool IsRunning() const { return !base_.empty(); }
  const std::string& BaseUrl() const { return base_; }
  int Port() const { return base_.empty() ? 0 : std::stoi(base_.substr(base_.rfind(':') + 1)); }
  pid_t Pid() const { return pid_; }
  httplib::Headers AuthHeaders() const { return {{"Authorization", "Bearer " + token_}}; }
  // Ends the process at once, as a crash would (kill -9), and waits for it.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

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
  std::string token_ = "test-events-token-" + std::to_string(getpid());
};
