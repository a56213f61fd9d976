#pragma once
// One line of the analytics event log: an event with its parameters or a user property, numbered in the order
// written (seq, from 1, never reused once acknowledged). The text form is one JSON object on one line:
//   {"seq":12,"time":"2026-12-24T21:00:00Z","kind":"event","name":"start_level","params":{"level":7}}
//   {"seq":13,"time":"2026-12-24T21:00:01Z","kind":"property","name":"level_reach","value":"1_3"}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/AnalyticsValue.h"

struct AnalyticsRecord {
  std::uint64_t seq = 0;
  std::string line;  // the JSON text, without the line break
};

// Builds the line of an event or a property (time: UTC seconds since the epoch).
std::string AnalyticsEventLine(std::uint64_t seq, std::int64_t unixTime, std::string_view name,
                               const AnalyticsParameters& parameters);
std::string AnalyticsPropertyLine(std::uint64_t seq, std::int64_t unixTime, std::string_view name,
                                  std::string_view value);

// Reads the lines of a log file. A line that is not a JSON object with a positive "seq" (a torn last line
// after a crash, damage) is skipped and counted in skipped.
std::vector<AnalyticsRecord> ReadAnalyticsLines(std::string_view text, int* skipped = nullptr);
