// splorna-services: the game's outside world on one small HTTP server. It serves a folder (the remote
// configuration document, cross-promotion lists, pictures and videos, the house-ad inventory) with a "Date"
// header on every answer, and collects analytics batches into SQLite (one process) or PostgreSQL (several
// processes on one database). The protocol: docs/services.md.
//
//   splorna-services --root tools/splorna-services/world --port 8765
//   ./play --services http://127.0.0.1:8765
#include <sys/prctl.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "Collector.h"
#include "DeadlineServer.h"
#include "HouseAdRoutes.h"
#include "PostgresEventStore.h"
#include "Routes.h"
#include "SqliteEventStore.h"
#include "engine/prefs/Prefs.h"

namespace {

httplib::Server* runningServer = nullptr;

void StopOnSignal(int) {
  if (runningServer) runningServer->stop();
}

// The collector's default file lives in the server's own data folder, never in whatever folder it was started
// from.
std::string DefaultDatabase() {
  const auto folder = engine::PreferenceStore::DefaultDataDir({.dataFolder = "splorna-services"});
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / "collector.db").string();
}

std::unique_ptr<EventStore> OpenStore(const std::string& postgres, const std::string& database) {
  if (!postgres.empty()) return std::make_unique<PostgresEventStore>(postgres);
  return std::make_unique<SqliteEventStore>(database.empty() ? DefaultDatabase() : database);
}

void StopAfter(httplib::Server& server, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end && !server.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  while (std::chrono::steady_clock::now() < end && server.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  server.stop();
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = "tools/splorna-services/world";
  std::string host = "127.0.0.1";
  int port = 8765;
  std::string database;
  std::string postgres;
  std::string tokenFile;
  double exitAfter = 0.0;
  double requestDeadline = 10.0;
  bool exitWithParent = false;
  CLI::App cli{"splorna-services - remote configuration, promotion files, house ads and an analytics collector"};
  cli.add_option("--root", root, "folder to serve")->check(CLI::ExistingDirectory);
  cli.add_option("--host", host, "address to listen on (loopback unless you mean otherwise)");
  cli.add_option("--port", port, "port to listen on; 0 picks a free one (printed on start)");
  cli.add_option("--db", database, "SQLite file of the analytics collector (default: collector.db in the data folder)");
  cli.add_option("--postgres", postgres,
                 "PostgreSQL connection string of a database shared by several collectors (instead of --db)");
  cli.add_option("--events-token-file", tokenFile,
                 "file whose first line is the token that reading stored events needs (without it they cannot be read)")
      ->check(CLI::ExistingFile);
  cli.add_option("--request-deadline", requestDeadline,
                 "seconds a client has to send one whole request, from its first byte (slow clients are cut off)")
      ->check(CLI::Range(0.1, 600.0));
  cli.add_option("--exit-after", exitAfter, "stop by itself after this many seconds (0: run until stopped)");
  cli.add_flag("--exit-with-parent", exitWithParent, "stop when the process that started it ends (tests)");
  CLI11_PARSE(cli, argc, argv);

  if (exitWithParent) prctl(PR_SET_PDEATHSIG, SIGTERM);
  Collector collector(OpenStore(postgres, database));
  if (!collector.IsOpen()) {
    std::cerr << "splorna-services: cannot open the collector's store: " << collector.GetError() << "\n";
    return 1;
  }
  std::string token;
  if (!tokenFile.empty() && !ReadToken(tokenFile, token)) {
    std::cerr << "splorna-services: " << tokenFile << " holds no token\n";
    return 1;
  }

  // The house ads' counts live in the SQLite file beside the events (also when the events go to PostgreSQL).
  const std::string adDatabase = database.empty() ? DefaultDatabase() : database;
  AdCounter adCounter(adDatabase);
  if (!adCounter.IsOpen()) {
    std::cerr << "splorna-services: cannot keep the house-ad counts in " << adDatabase << "\n";
    return 1;
  }

  DeadlineServer::Limits limits;
  limits.requestDeadline = std::chrono::milliseconds(static_cast<std::int64_t>(requestDeadline * 1000));
  DeadlineServer server(limits);
  if (!AddRoutes(server, {.root = root, .collector = collector, .eventsToken = token})) {
    std::cerr << "splorna-services: cannot serve " << root << "\n";
    return 1;
  }
  AddHouseAdRoutes(server, adCounter);
  if (port == 0) port = server.bind_to_any_port(host);
  else if (!server.bind_to_port(host, port)) port = -1;
  if (port <= 0) {
    std::cerr << "splorna-services: cannot listen on " << host << "\n";
    return 1;
  }
  std::cout << "splorna-services: listening on http://" << host << ":" << port << " serving "
            << std::filesystem::absolute(root).string() << std::endl;

  runningServer = &server;
  std::signal(SIGTERM, StopOnSignal);
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGPIPE, SIG_IGN);  // a client gone mid-answer must not end the server
  std::thread timer;
  if (exitAfter > 0.0) timer = std::thread(StopAfter, std::ref(server), exitAfter);
  server.listen_after_bind();
  if (timer.joinable()) timer.join();
  return 0;
}
