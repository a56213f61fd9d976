#pragma once
// An HTTP server on 127.0.0.1 at a port the system picks, serving the routes a test gives it, for as long as it
// lives. Nothing leaves the machine.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace webtest {

class LoopbackServer {
 public:
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes) {
    addRoutes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool IsRunning() const { return port_ > 0 && server_.is_running(); }
  int GetPort() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

// Polls until `isDone` or the time is up, 1 ms at a time; returns whether it got done.
template <typename Predicate>
bool WaitUntil(Predicate isDone, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!isDone()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace webtest
