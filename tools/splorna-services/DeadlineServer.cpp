/*
 * Runs each HTTP connection on a pool thread, with time limits on waiting, reading and writing.
 * process_and_close_socket waits for a request, starts its deadline on the DeadlineStream, and
 * lets the library parse and answer through that stream. The stream lives as long as the
 * connection, so bytes read beyond one request stay buffered for the next.
 */
#include "DeadlineServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// The lookup is getpeername or getsockname. If it fails, or the family is neither IPv4 nor IPv6,
// the address stays empty and the port 0.
void AddressOf(int (*lookup)(int, sockaddr*, socklen_t*), socket_t sock, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ip.clear();
  port = 0;
  if (lookup(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    port = ntohs(in->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
    port = ntohs(in->sin6_port);
  }
  ip = text;
}

int WaitFor(socket_t sock, short events, std::chrono::milliseconds wait) {
  pollfd p{sock, events, 0};
  // A negative timeout would make poll wait without end, so a deadline already past becomes 0, a
  // check that returns at once.
  const int ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
  return poll(&p, 1, ms);
}

// A connection read through a buffer (the request parser reads a header byte by byte) with a deadline that
// every read of the current request shares.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, std::chrono::milliseconds writeWait) : sock_(sock), writeWait_(writeWait) {}

  // The deadline is a fixed point in time, so reads share what is left: 9 seconds into a 10 second
  // deadline, the next read waits at most 1 second.
  void StartRequest(std::chrono::milliseconds deadline) { deadline_ = Clock::now() + deadline; }
  bool HasBuffered() const { return begin_ < end_; }

  bool is_readable() const override { return HasBuffered() || WaitFor(sock_, POLLIN, Remaining()) > 0; }
  bool is_writable() const override { return WaitFor(sock_, POLLOUT, writeWait_) > 0; }

  ssize_t read(char* ptr, size_t size) override {
    if (!HasBuffered()) {
      if (!is_readable()) return -1;
      const ssize_t n = recv(sock_, buffer_, sizeof buffer_, 0);
      // 0 means the client closed its side; it is passed on as the end of the stream.
      if (n <= 0) return n;
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
    }
    // May return less than asked: with 30 bytes buffered, a read of 100 gives 30 and the caller
    // reads again.
    const std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the process.
    return send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(getpeername, sock_, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(getsockname, sock_, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  std::chrono::milliseconds Remaining() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
  }

  socket_t sock_;
  std::chrono::milliseconds writeWait_;
  Clock::time_point deadline_ = Clock::now();
  char buffer_[16 * 1024];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

DeadlineServer::DeadlineServer(const Limits& limits) : limits_(limits) {
  set_tcp_nodelay(true);
  set_keep_alive_max_count(1000);
  // The library takes the queue and deletes it when the server stops.
  new_task_queue = [threads = limits_.threads] { return new httplib::ThreadPool(threads); };
}

bool DeadlineServer::process_and_close_socket(socket_t sock) {
  const int on = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  DeadlineStream stream(sock, limits_.writeWait);
  bool ok = true;
  for (std::size_t count = 0; count < keep_alive_max_count_; ++count) {
    // Waits for the next request in short steps, so that a stopping server does not wait for idle clients.
    const auto idleEnd = Clock::now() + limits_.idleWait;
    // A client may send its next request without waiting for the answer; those bytes can already
    // be in the buffer, where poll on the socket would not see them.
    bool hasRequest = stream.HasBuffered();
    while (!hasRequest && svr_sock_ != INVALID_SOCKET && Clock::now() < idleEnd)
      hasRequest = WaitFor(sock, POLLIN, std::chrono::milliseconds(100)) > 0;
    if (!hasRequest) break;
    stream.StartRequest(limits_.requestDeadline);
    // Tells the library that no further request will be read, so that its answer can announce the
    // close to the client.
    const bool isLast = count + 1 == keep_alive_max_count_ || svr_sock_ == INVALID_SOCKET;
    bool isClosed = false;
    ok = process_request(stream, isLast, isClosed, nullptr);
    if (!ok || isClosed) break;
  }
  // The stream does not own the socket, so it is closed here, however the loop ended.
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return ok;
}
