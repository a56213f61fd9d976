#pragma once
// The real web client: GET and POST requests with libcurl (http and https only, redirects followed, certificates checked
// against the system's CA store) and host name look-ups with getaddrinfo, each on a worker thread of its own.
// A status of 400 or more counts as an error ("HTTP 404") but keeps its body and headers. Destroying the client
// completes every request still running with the error "cancelled" and joins the workers; a look-up in progress
// is marked cancelled at once, but its thread can only be joined when the system resolver returns.
// Call it from one thread (the main thread); the requests it returns may be polled from there.
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/web/WebClient.h"

namespace engine {

class CurlWebClient : public WebClient {
 public:
  static constexpr std::chrono::milliseconds DefaultTimeout{10000};

  CurlWebClient();
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  std::shared_ptr<WebRequest> Get(const std::string& url, const Headers& headers = {}) override;
  std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                   const Headers& headers = {}) override;
  std::shared_ptr<NameLookup> ResolveHost(const std::string& host) override;

  // Longest time a request may take, connection included; applies to requests started afterwards.
  void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds GetTimeout() const { return timeout_; }
  // Largest response body a request keeps (after decompression); a longer one fails with an error instead of
  // filling the memory. Applies to requests started afterwards.
  static constexpr std::size_t DefaultMaxResponseBytes = std::size_t{32} << 20;
  void SetMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
  std::size_t GetMaxResponseBytes() const { return maxResponseBytes_; }

 private:
  class Worker;

  void ReapFinishedWorkers();

  std::chrono::milliseconds timeout_ = DefaultTimeout;
  std::size_t maxResponseBytes_ = DefaultMaxResponseBytes;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace engine
