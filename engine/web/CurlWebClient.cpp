#include "engine/web/CurlWebClient.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/web/internal/CurlTransfer.h"
#include "engine/web/internal/HostResolver.h"

namespace engine {

// One thread running one request or look-up. `cancel` completes the caller's object at once, so that nobody
// waits for a thread that is being shut down.
class CurlWebClient::Worker {
 public:
  Worker(std::function<void(std::stop_token)> work, std::function<void()> cancel) : cancel_(std::move(cancel)) {
    thread_ = std::jthread([this, work = std::move(work)](std::stop_token stop) {
      work(stop);
      isFinished_.store(true, std::memory_order_release);
    });
  }
  bool IsFinished() const { return isFinished_.load(std::memory_order_acquire); }
  void Cancel() {
    thread_.request_stop();
    cancel_();
  }

 private:
  std::function<void()> cancel_;
  std::atomic<bool> isFinished_{false};
  std::jthread thread_;  // last: joined before the members it uses go
};

CurlWebClient::CurlWebClient() { InitCurlOnce(); }

CurlWebClient::~CurlWebClient() {
  // Stop every worker first, then join them all (the vector's destruction), so shutdown waits for the slowest
  // worker only, not for the sum of them.
  for (auto& worker : workers_) worker->Cancel();
  workers_.clear();
}

void CurlWebClient::ReapFinishedWorkers() {
  std::erase_if(workers_, [](const std::unique_ptr<Worker>& worker) { return worker->IsFinished(); });
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url, const Headers& headers) {
  ReapFinishedWorkers();
  auto request = std::make_shared<WebRequest>(url);
  CurlTransferOptions options;
  options.timeout = timeout_;
  options.maxResponseBytes = maxResponseBytes_;
  workers_.push_back(std::make_unique<Worker>(
      [request, headers, options](std::stop_token stop) {
        request->Complete(RunCurlGet(request->GetUrl(), headers, options, stop));
      },
      [request] { request->Fail(CancelledError); }));
  return request;
}

std::shared_ptr<WebRequest> CurlWebClient::Post(const std::string& url, std::string body,
                                                const std::string& contentType, const Headers& headers) {
  ReapFinishedWorkers();
  auto request = std::make_shared<WebRequest>(url);
  CurlTransferOptions options;
  options.timeout = timeout_;
  options.maxResponseBytes = maxResponseBytes_;
  workers_.push_back(std::make_unique<Worker>(
      [request, body = std::move(body), contentType, headers, options](std::stop_token stop) {
        request->Complete(RunCurlPost(request->GetUrl(), body, contentType, headers, options, stop));
      },
      [request] { request->Fail(CancelledError); }));
  return request;
}

std::shared_ptr<NameLookup> CurlWebClient::ResolveHost(const std::string& host) {
  ReapFinishedWorkers();
  auto lookup = std::make_shared<NameLookup>(host);
  workers_.push_back(std::make_unique<Worker>([lookup](std::stop_token) { lookup->Complete(ResolveHostNow(lookup->GetHost())); },
                                              [lookup] { lookup->Fail(CancelledError); }));
  return lookup;
}

}  // namespace engine
