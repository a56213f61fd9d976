/*
 * Sends the log's oldest unacknowledged lines, one request at a time, polled from Update. While a
 * request is out, Update only checks whether it is done or late; otherwise it starts a batch once
 * address, consent, client, waiting time and pending records permit. A good answer moves the log's
 * acknowledged mark and resets the retry pause. A failure leaves the records in the log, so a
 * later batch picks them up again.
 */
#include "monetization/AnalyticsUploader.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "engine/web/Web.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/UrlOpener.h"

AnalyticsUploader::AnalyticsUploader(AnalyticsLog& log, Options options)
    : log_(log), options_(options), retryPause_(options.firstRetrySeconds) {}

AnalyticsUploader::~AnalyticsUploader() = default;

// A refused address becomes the empty one, which Update treats as upload switched off.
void AnalyticsUploader::SetEndpoint(std::string url) {
  if (!url.empty() && !IsWebAddress(url)) {
    engine::Log::Warning("AnalyticsUploader: not an http or https address, nothing is uploaded: " + url);
    url.clear();
  }
  endpoint_ = std::move(url);
}

// The lines are JSON objects already and go in unquoted; the install id is hex digits only and
// needs no escaping.
std::string AnalyticsUploader::BatchBody(const std::string& installId, const std::string& joinedLines) {
  return "{\"install\":\"" + installId + "\",\"events\":[" + joinedLines + "]}";
}

// Returns 0 on failure, which cannot be mistaken for a record because seq starts at 1. The reason
// is written to why only in that case.
std::uint64_t AnalyticsUploader::ReadAcknowledgement(const std::string& answer, std::string* why) {
  std::string error;
  const auto parsed = engine::ParseJsonText(answer, &error);
  if (!parsed) {
    if (why) *why = "the answer is not JSON: " + error;
    return 0;
  }
  if (!parsed->is_object() || !parsed->contains("acknowledged") || !(*parsed)["acknowledged"].is_number_unsigned()) {
    if (why) *why = "the answer has no acknowledged count";
    return 0;
  }
  return (*parsed)["acknowledged"].get<std::uint64_t>();
}

void AnalyticsUploader::Update(engine::WebClient* web, double now, bool allowed) {
  if (request_) {
    if (request_->IsDone()) Finish(now);
    else if (now >= requestDeadline_) Fail(now, "no answer in time");
    return;
  }
  if (endpoint_.empty() || !allowed || !web || now < nextAttempt_ || log_.GetPendingCount() == 0) return;
  Start(*web, now);
}

void AnalyticsUploader::Start(engine::WebClient& web, double now) {
  const auto batch = log_.Pending(options_.batchRecords, options_.batchBytes);
  if (batch.empty()) return;
  std::string lines;
  for (const auto* record : batch) {
    if (!lines.empty()) lines += ',';
    lines += record->line;
  }
  // The text has been copied by now, and only the two numbers are kept: the record pointers may
  // not outlive the next change to the log.
  batchFirst_ = batch.front()->seq;
  batchLast_ = batch.back()->seq;
  request_ = web.Post(endpoint_, BatchBody(log_.GetInstallId(), lines), "application/json");
  requestDeadline_ = now + options_.requestTimeoutSeconds;
}

void AnalyticsUploader::Finish(double now) {
  const auto request = std::move(request_);
  request_.reset();
  if (request->HasError()) {
    Fail(now, request->GetError());
    return;
  }
  std::string why = "the answer acknowledges nothing of the batch";
  const std::uint64_t acknowledged = ReadAcknowledgement(request->GetText(), &why);
  // For a batch 11..30, an answer of 10 is a failure, 20 settles 11 to 20 and leaves the rest for
  // the next batch, and 99 is cut to 30 below.
  if (acknowledged < batchFirst_) {
    Fail(now, why);
    return;
  }
  // The collector can only vouch for what it was sent.
  log_.Acknowledge(std::min(acknowledged, batchLast_));
  ++batches_;
  failures_ = 0;
  retryPause_ = options_.firstRetrySeconds;
  // If a full batch is still waiting, the next one may start without the usual pause.
  const bool backlog = log_.GetPendingCount() >= options_.batchRecords;
  nextAttempt_ = backlog ? now : now + options_.batchPauseSeconds;
}

void AnalyticsUploader::Fail(double now, const std::string& why) {
  request_.reset();  // a late answer is ignored; the batch goes again and the collector drops repeats by seq
  ++failures_;
  engine::Log::Warning(fmt::format("AnalyticsUploader: batch {}..{} not acknowledged ({}); next try in {:.0f} s",
                                   batchFirst_, batchLast_, why, retryPause_));
  nextAttempt_ = now + retryPause_;
  // Doubled after it was used, so this failure waits the old pause. With a first pause of 5 s and
  // a maximum of 60 s, the waits would be 5, 10, 20, 40, 60 and 60.
  retryPause_ = std::min(retryPause_ * 2.0, options_.maxRetrySeconds);
}
