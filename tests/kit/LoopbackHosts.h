#pragma once
// Loopback stand-ins for the web hosts the kit asks: raw TCP listeners on 127.0.0.1 that never answer or that
// close every connection at once, and frames driven at the pace of the wall clock so that the engine's real
// time follows the network. Nothing leaves the machine.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/web/LoopbackServer.h"

namespace kittest {

// A listening socket on a free port. It never accepts: the system completes each connection into the backlog
// and nothing is ever sent back, so a client waits until its own timeout.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 64);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  virtual ~SilentListener() { ::close(fd_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int GetPort() const { return port_; }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 protected:
  int fd_ = -1;
  int port_ = 0;
};

// Accepts every connection and closes it before reading a byte.
class ClosingListener : public SilentListener {
 public:
  ClosingListener() {
    thread_ = std::thread([this] {
      while (!stop_) {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client >= 0) ::close(client);
      }
    });
  }
  ~ClosingListener() override {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);  // wakes the accept
    thread_.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// Runs frames as the windowed loop does, each given the wall time since the previous one began, until `isDone`
// or the wall-clock limit. Returns the longest frame interval the engine's own real-time clock saw (its
// unscaled frame time): a frame that waited on the network would show here.
inline double RunRealFramesUntil(engine::Engine& engine, const std::function<bool()>& isDone,
                                 std::chrono::milliseconds limit, bool* finished = nullptr) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + limit;
  auto previous = Clock::now();
  double longest = 0.0;
  bool done = false;
  while (!(done = isDone()) && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = Clock::now();
    engine.Frame(std::chrono::duration<float>(start - previous).count());
    previous = start;
    longest = std::max(longest, static_cast<double>(engine.GetTime().GetUnscaledDeltaTime()));
  }
  if (finished) *finished = done;
  return longest;
}

}  // namespace kittest
