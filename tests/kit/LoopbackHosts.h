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
#include <fstream>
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

// What the frames of one run looked like.
struct FrameRun {
  bool finished = false;   // the condition came true before the limit
  long frames = 0;
  double longest = 0.0;    // the longest frame time on the engine's real-time clock, seconds
  double longestOwn = 0.0; // the longest frame time less the time the thread waited for a processor
};

// Nanoseconds this thread has waited, runnable, for a processor (the system's scheduler statistics).
inline double SecondsWaitingForProcessor() {
  std::ifstream in("/proc/thread-self/schedstat");
  unsigned long long running = 0, waiting = 0;
  in >> running >> waiting;
  return static_cast<double>(waiting) * 1e-9;
}

// Runs frames back to back as the windowed loop does, each given the wall time since the previous one began,
// until `isDone` or the wall-clock limit, and reads each frame's time from the engine's own real-time clock
// (its unscaled frame time). A frame that waited on the network spends that time asleep; a frame on a crowded
// machine may also wait for a processor, which is the machine's doing and is taken out of `longestOwn`.
inline FrameRun RunRealFramesUntil(engine::Engine& engine, const std::function<bool()>& isDone,
                                   std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + limit;
  auto previous = Clock::now();
  double waitedBefore = SecondsWaitingForProcessor();
  FrameRun run;
  while (!(run.finished = isDone()) && Clock::now() < end) {
    std::this_thread::yield();
    const auto start = Clock::now();
    const double waited = SecondsWaitingForProcessor();
    engine.Frame(std::chrono::duration<float>(start - previous).count());
    // The frame time covers the previous frame's work, from its start to this one's.
    const double frameTime = engine.GetTime().GetUnscaledDeltaTime();
    if (run.frames > 0) {
      run.longest = std::max(run.longest, frameTime);
      run.longestOwn = std::max(run.longestOwn, frameTime - (waited - waitedBefore));
    }
    previous = start;
    waitedBefore = waited;
    ++run.frames;
  }
  return run;
}

}  // namespace kittest
