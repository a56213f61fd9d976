#pragma once
// One parameter value of an analytics event, and an event's parameters in the order they were given.
// Text stays text, float and double are floating, 32- and 64-bit integers are integers; a flag goes as text.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The value as the debug log and a text-only sink show it.
std::string AnalyticsValueText(const AnalyticsValue& value);
