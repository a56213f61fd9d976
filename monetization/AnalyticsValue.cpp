/*
 * Turns an analytics value into text by visiting the variant with one overload for each
 * alternative.
 */
#include "monetization/AnalyticsValue.h"

#include <fmt/format.h>

std::string AnalyticsValueText(const AnalyticsValue& value) {
  struct Text {
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    // Formatted as a float, not widened to double, so 0.1f reads "0.1".
    std::string operator()(float v) const { return fmt::format("{}", v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
  };
  return std::visit(Text{}, value);
}
