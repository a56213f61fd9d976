#pragma once
// A throwaway PostgreSQL server for one test or benchmark: initdb into a fresh folder, postgres listening on a
// free port of 127.0.0.1 only (and a socket in that folder), trust logins for the user "splorna". PostgreSQL
// refuses to run as root, so under root both run as "nobody" (setpriv). The server ends with this handle, or
// with the process that made it (parent-death signal). Where Debian's postgresql package is absent, IsRunning()
// is false and WhyNot() says so, for a clear skip.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class PostgresServer {
 public:
  // durable: false turns fsync off, for tests that stop collectors, not the database.
  explicit PostgresServer(bool durable = false) {
    const auto bin = FindBinaries();
    if (bin.empty()) {
      why_ = "PostgreSQL is not installed (Debian package postgresql): skipped";
      return;
    }
    char folder[] = "/tmp/splorna-pg-XXXXXX";
    if (!mkdtemp(folder)) {
      Fail("cannot make a folder");
      return;
    }
    folder_ = folder;
    if (geteuid() == 0 && chown(folder, kNobody, kNobody) != 0) {
      Fail("cannot hand the folder to nobody");
      return;
    }
    const std::string data = (folder_ / "data").string();
    if (Run(AsOwner({(bin / "initdb").string(), "-D", data, "-U", "splorna", "-A", "trust", "-E", "UTF8", "--locale=C",
                     "--no-sync"}),
            true) != 0) {
      Fail("initdb failed");
      return;
    }
    port_ = FreePort();
    std::vector<std::string> args = {(bin / "postgres").string(),
                                     "-D",
                                     data,
                                     "-p",
                                     std::to_string(port_),
                                     "-c",
                                     "listen_addresses=127.0.0.1",
                                     "-k",
                                     folder_.string(),
                                     "-c",
                                     "max_connections=100"};
    if (!durable) args.insert(args.end(), {"-c", "fsync=off", "-c", "synchronous_commit=off"});
    pid_ = Spawn(AsOwner(args), true);
    if (pid_ <= 0) {
      Fail("cannot start postgres");
      return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      if (Run({(bin / "pg_isready").string(), "-q", "-h", "127.0.0.1", "-p", std::to_string(port_)}, true) == 0) {
        isRunning_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Fail("postgres did not become ready");
  }
  ~PostgresServer() {
    if (pid_ > 0) {
      kill(pid_, SIGINT);  // fast shutdown
      waitpid(pid_, nullptr, 0);
    }
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool IsInstalled() const { return !FindBinaries().empty(); }
  bool IsRunning() const { return isRunning_; }
  const std::string& WhyNot() const { return why_; }
  std::string ConnInfo() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " user=splorna dbname=postgres connect_timeout=5";
  }

 private:
  static constexpr uid_t kNobody = 65534;

  static std::filesystem::path FindBinaries() {
    std::error_code error;
    std::filesystem::path best;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
      if (std::filesystem::exists(entry.path() / "bin" / "initdb") && entry.path() > best) best = entry.path();
    return best.empty() ? best : best / "bin";
  }

  static int FreePort() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    close(sock);
    return ntohs(address.sin_port);
  }

  // Under root, the command runs as nobody; always, it ends when this process does.
  static std::vector<std::string> AsOwner(std::vector<std::string> command) {
    std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--pdeathsig", "TERM"};
    if (geteuid() == 0) wrapped.insert(wrapped.end(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
  }

  static pid_t Spawn(std::vector<std::string> args, bool quiet) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
  }

  static int Run(std::vector<std::string> args, bool quiet) {
    const pid_t pid = Spawn(std::move(args), quiet);
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Fail(const std::string& why) { why_ = "cannot start a PostgreSQL server for the test: " + why; }

  std::filesystem::path folder_;
  int port_ = 0;
  pid_t pid_ = -1;
  bool isRunning_ = false;
  std::string why_;
};
