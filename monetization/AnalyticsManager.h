#pragma once
// The analytics writer: events with their parameters and user properties. Each goes to the debug log and, as
// one JSON line, to the event log in the player's data folder; with the player's consent and an endpoint set,
// the log is uploaded in batches off the frame (AnalyticsUploader).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "monetization/AdsEvent.h"
#include "monetization/AnalyticsValue.h"

class AnalyticsSink;

class AnalyticsManager : public engine::Component {
 public:
  AnalyticsManager();
  ~AnalyticsManager() override;

  // Event names of the ad lifecycle events, filled at construction.
  std::map<AdsEvent, std::string> AdsKey;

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

 private:
  void Send(const std::string& eventName, const AnalyticsParameters& parameters);
  AnalyticsSink* sink_ = nullptr;
};
