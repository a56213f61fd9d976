// splorna-services: the game's outside world on one small HTTP server. It serves a folder (the remote
// configuration document, cross-promotion lists, pictures and videos, the house-ad inventory) with a "Date"
// header on every answer, and collects analytics batches into SQLite. The protocol: docs/services.md.
//
//   splorna-services --root tools/splorna-services/world --port 8765
//   ./play --services http://127.0.0.1:8765
#include <httplib.h>
#include <sys/prctl.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "Collector.h"
#include "app/ProductNames.h"
#include "engine/prefs/Prefs.h"

namespace {

// The batch handler gets its body already read into req.body, so this cap, 4194304 bytes, bounds
// what one request can hold in memory.
constexpr std::size_t kMaxBatchBytes = 4 * 1024 * 1024;

// The format ends in a literal "GMT", so the time is split as UTC. gmtime_r writes to the caller's
// struct, so threads answering at once do not share one.
std::string HttpDate(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// A signal handler gets no argument but the signal number, so the server is reached through this
// pointer. It is null until main has bound the port.
httplib::Server* runningServer = nullptr;

// Stopping the server makes listen_after_bind return in main, which then joins the timer and ends
// normally.
void StopOnSignal(int) {
  if (runningServer) runningServer->stop();
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = "tools/splorna-services/world";
  std::string host = "127.0.0.1";
  int port = 8765;
  // Beside the game's own data, not in whatever folder it was started from.
  const std::filesystem::path dataDir = engine::PreferenceStore::DefaultDataDir(app::ProductNames());
  std::string database = (dataDir / "splorna-services.db").string();
  double exitAfter = 0.0;
  bool exitWithParent = false;
  CLI::App cli{"splorna-services - remote configuration, promotion files, house ads and an analytics collector"};
  cli.add_option("--root", root, "folder to serve")->check(CLI::ExistingDirectory);
  cli.add_option("--host", host, "address to listen on (loopback unless you mean otherwise)");
  cli.add_option("--port", port, "port to listen on; 0 picks a free one (printed on start)");
  cli.add_option("--db", database, "SQLite file of the analytics collector (default: in the game's data folder)");
  cli.add_option("--exit-after", exitAfter, "stop by itself after this many seconds (0: run until stopped)");
  cli.add_flag("--exit-with-parent", exitWithParent, "stop when the process that started it ends (tests)");
  // Returns from main on a bad option or on --help, before any folder, database or port is
  // touched.
  CLI11_PARSE(cli, argc, argv);

  // The kernel sends SIGTERM when the parent ends. Until StopOnSignal is installed below that ends
  // the process outright; afterwards it stops the server.
  if (exitWithParent) prctl(PR_SET_PDEATHSIG, SIGTERM);
  std::error_code folderError;
  // The error code keeps a failure from throwing and is not looked at: a bare name such as x.db
  // has an empty parent, which is an error here though no folder is needed.
  std::filesystem::create_directories(std::filesystem::path(database).parent_path(), folderError);
  // Declared before the server, and so destroyed after it, because the route handlers hold a
  // reference to it.
  Collector collector(database);
  if (!collector.IsOpen()) {
    std::cerr << "splorna-services: cannot open " << database << ": " << collector.GetError() << "\n";
    return 1;
  }

  httplib::Server server;
  server.set_payload_max_length(kMaxBatchBytes);
  // The arguments are seconds and microseconds: a client that stalls for 5 s loses its connection
  // instead of holding a server thread.
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  if (!server.set_mount_point("/", root)) {
    std::cerr << "splorna-services: cannot serve " << root << "\n";
    return 1;
  }
  server.set_file_extension_and_mimetype_mapping("json", "application/json");
  // Runs after routing, so mounted files and error answers get the headers as well as the
  // analytics routes.
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", HttpDate(std::time(nullptr)));
    res.set_header("Cache-Control", "no-store");
  });
  server.Post("/analytics/batch", [&collector](const httplib::Request& req, httplib::Response& res) {
    const auto answer = collector.Receive(req.body);
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  });
  server.Get("/analytics/stats", [&collector](const httplib::Request& req, httplib::Response& res) {
    const auto stats = collector.GetStats(req.get_param_value("install"));
    res.set_content(nlohmann::json{{"events", stats.events}, {"duplicates", stats.duplicates}}.dump(),
                    "application/json");
  });

  server.Get("/analytics/events", [&collector](const httplib::Request& req, httplib::Response& res) {
    res.set_content(collector.GetEvents(req.get_param_value("install"), 100000), "application/json");
  });

  // Both ways of binding end in one test: bind_to_any_port returns the port it chose or -1, and a
  // failed fixed port is set to -1 here.
  if (port == 0) port = server.bind_to_any_port(host);
  else if (!server.bind_to_port(host, port)) port = -1;
  if (port <= 0) {
    std::cerr << "splorna-services: cannot listen on " << host << "\n";
    return 1;
  }
  // Printed after the bind, so the port is the real one even for --port 0. std::endl flushes, so a
  // program reading this through a pipe sees the line at once.
  std::cout << "splorna-services: listening on http://" << host << ":" << port << " serving "
            << std::filesystem::absolute(root).string() << std::endl;

  // Set before the handlers are installed, so a signal they catch finds the server.
  runningServer = &server;
  std::signal(SIGTERM, StopOnSignal);
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGPIPE, SIG_IGN);  // a client gone mid-answer must not end the server
  std::thread timer;
  if (exitAfter > 0.0) {
    timer = std::thread([&server, exitAfter] {
      // The steady clock does not jump when the system time is changed.
      const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(exitAfter);
      // Waits for the server to start first. Without this loop the next one could find it not yet
      // running, end at once and stop it far too early.
      while (std::chrono::steady_clock::now() < end && !server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Also ends when a signal has stopped the server, so the join in main waits about 50 ms at
      // most and not the rest of exitAfter.
      while (std::chrono::steady_clock::now() < end && server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      server.stop();
    });
  }
  server.listen_after_bind();
  // The thread uses server by reference, so it must end before main returns; destroying a thread
  // that is still joinable would also terminate the program.
  if (timer.joinable()) timer.join();
  return 0;
}
