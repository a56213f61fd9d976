#pragma once
// Sends the event log to the collector in batches by HTTP POST, off the frame: the request runs on the web
// client's worker thread and its answer is read here, on the main thread, in a later frame. A batch leaves the
// log only once the collector acknowledged it ({"acknowledged": <last seq it holds>}); a failure (no answer,
// an error status, a malformed answer) keeps it and tries again after a growing pause (2 s doubling to 5 min).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class WebClient;
class WebRequest;
}  // namespace engine
class AnalyticsLog;

class AnalyticsUploader {
 public:
  struct Options {
    std::size_t batchRecords = 200;
    std::size_t batchBytes = 128 * 1024;
    double firstRetrySeconds = 2.0;
    double maxRetrySeconds = 300.0;
    double requestTimeoutSeconds = 30.0;  // a collector that never answers is given up on after this
    double batchPauseSeconds = 1.0;       // between batches when the log holds less than a full one
  };

  AnalyticsUploader(AnalyticsLog& log, Options options);
  ~AnalyticsUploader();

  void SetEndpoint(std::string url);
  const std::string& GetEndpoint() const { return endpoint_; }
  // Once a frame: now is wall seconds (Time::GetWallClockSeconds); allowed says the player consented to uploads.
  void Update(engine::WebClient* web, double now, bool allowed);

  bool IsInFlight() const { return static_cast<bool>(request_); }
  int GetFailuresInARow() const { return failures_; }
  std::uint64_t GetBatchesAcknowledged() const { return batches_; }
  // Body of the next batch (tests, fuzzing of the collector side): {"install":"…","events":[…]}.
  static std::string BatchBody(const std::string& installId, const std::string& joinedLines);
  // The acknowledged seq of an answer, or 0 when the answer is not one (*why then says what is wrong with it).
  static std::uint64_t ReadAcknowledgement(const std::string& answer, std::string* why = nullptr);

 private:
  void Start(engine::WebClient& web, double now);
  void Finish(double now);
  void Fail(double now, const std::string& why);

  AnalyticsLog& log_;
  Options options_;
  std::string endpoint_;
  std::shared_ptr<engine::WebRequest> request_;
  std::uint64_t batchFirst_ = 0, batchLast_ = 0;
  double requestDeadline_ = 0.0;
  double nextAttempt_ = 0.0;
  double retryPause_ = 0.0;
  int failures_ = 0;
  std::uint64_t batches_ = 0;
};
