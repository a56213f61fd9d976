#pragma once
// Where the analytics writer's events and user properties end up (the event log on disk, a test's recorder).
#include <string>

#include "monetization/AnalyticsValue.h"

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Event(const std::string& name, const AnalyticsParameters& parameters) = 0;
  virtual void UserProperty(const std::string& name, const std::string& value) = 0;
};
