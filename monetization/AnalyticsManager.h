#pragma once
// The analytics writer: events with their parameters and user properties. Each goes to the debug log; only with
// the player's consent to share usage data is it also collected: kept as one JSON line in the event log in the
// player's data folder (and uploaded in batches off the frame when an endpoint is set, AnalyticsUploader) and
// passed to the sink. Before the consent answer nothing is collected; withdrawing stops collection and drops
// what was queued, so nothing logged without consent ever leaves after a later one.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "monetization/AdsEvent.h"
#include "monetization/AnalyticsValue.h"

class AnalyticsLog;
struct ConsentAnswer;
class AnalyticsSink;
class AnalyticsUploader;

class AnalyticsManager : public engine::Component {
 public:
  AnalyticsManager();
  ~AnalyticsManager() override;

  // Event names of the ad lifecycle events, filled at construction.
  std::map<AdsEvent, std::string> AdsKey;

  // Where the batches go (http or https); empty keeps the log on this machine. Set before the first frame.
  std::string uploadUrl;
  // Segment size and cap of the event log (bytes).
  std::size_t logSegmentBytes = 64 * 1024;
  std::size_t logCapBytes = 1024 * 1024;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  AnalyticsLog* GetLog() const { return log_.get(); }
  AnalyticsUploader* GetUploader() const { return uploader_.get(); }

  // Where events go besides the debug log (the event log; a test's recorder). Not owned.
  void SetSink(AnalyticsSink* sink) { sink_ = sink; }
  AnalyticsSink* GetSink() const { return sink_; }

  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
  void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
  // Without a placement the event carries no parameters; with one, "placement" and "errormsg" when not empty.
  void LogAdsEvent(AdsEvent eventType, std::optional<std::string> placement, const std::string& errorMsg);
  void SetUserProperty(const std::string& name, const std::string& value);
  // The remote configuration's text under cfgName itself (no platform prefix).
  std::string GetConfigData(const std::string& cfgName) const;

  // Whether events are collected now: the stored consent answer allows sharing usage data.
  bool IsCollecting() const { return collecting_; }
  // A consent answer just given (the stored one is also read again once a second, whoever changed it).
  void ApplyConsent(const ConsentAnswer& answer);

 private:
  void Send(const std::string& eventName, const AnalyticsParameters& parameters);
  void ReportDropped();
  void RefreshConsent();
  void SetCollecting(bool collecting);

  AnalyticsSink* sink_ = nullptr;
  std::unique_ptr<AnalyticsLog> log_;
  std::unique_ptr<AnalyticsUploader> uploader_;
  double consentCheckedAt_ = -1.0;
  bool collecting_ = false;
};
