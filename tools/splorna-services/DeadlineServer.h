#pragma once
// splorna-services' HTTP server: cpp-httplib's routing and parsing over connections it runs itself, so that
//  - every connection has TCP_NODELAY (an answer on a kept-alive connection otherwise waits for the client's
//    delayed acknowledgement, about 40 ms);
//  - each request must arrive whole within a deadline from its first byte: a client sending a byte every few
//    seconds is cut off, where a timeout per read alone would let it hold its thread for ever;
//  - a connection waits for its next request for a while only, and not at all once the server stops.
// Many threads answer, so slow clients, each held to the deadline, leave room for the others.
#include <httplib.h>

#include <chrono>

class DeadlineServer : public httplib::Server {
 public:
  struct Limits {
    std::chrono::milliseconds requestDeadline{10000};  // first byte to last byte of one request
    std::chrono::milliseconds idleWait{5000};          // between requests on one connection
    std::chrono::milliseconds writeWait{5000};         // for the client to take each piece of the answer
    std::size_t threads = 64;
  };

  explicit DeadlineServer(const Limits& limits);

 private:
  bool process_and_close_socket(socket_t sock) override;

  Limits limits_;
};
