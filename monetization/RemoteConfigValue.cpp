/*
 * Reads one JSON value as the type a caller asks for and gives nothing when it is absent or does
 * not fit. The numeric readers share Number, which also takes decimal strings, and check the range
 * before they convert to an integer.
 */
#include "monetization/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// strtod accepts "nan", "inf" and hex; only plain decimal numbers count here.
std::optional<double> ParseDecimal(const std::string& text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  // The fixed format takes no exponent: "1.5" is read whole, while "1e3" stops at the e and is
  // refused because ptr is not at the end.
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Needed before each cast, as converting a double outside the int32 range is undefined behaviour.
bool FitsInt32(double value) {
  return value >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
         value <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

std::optional<double> RemoteConfigValue::Number() const {
  if (!value_) return std::nullopt;
  if (value_->is_number()) {
    const double v = value_->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  }
  if (value_->is_string()) return ParseDecimal(value_->get<std::string>());
  return std::nullopt;
}

std::optional<bool> RemoteConfigValue::BooleanValue() const {
  if (!value_) return std::nullopt;
  if (value_->is_boolean()) return value_->get<bool>();
  if (value_->is_number_integer() || value_->is_number_unsigned()) {
    const auto v = value_->get<long long>();
    // Whole numbers other than 0 and 1 are no boolean, so 2 gives nothing; neither does 1.0, which
    // is not an integer in JSON terms here.
    if (v == 0 || v == 1) return v == 1;
    return std::nullopt;
  }
  if (value_->is_string()) {
    const std::string text = Lower(value_->get<std::string>());
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
  }
  return std::nullopt;
}

std::optional<std::int32_t> RemoteConfigValue::WholeValue() const {
  const auto number = Number();
  // 3.0 and "3" both give 3, while 3.5 gives nothing.
  if (!number || std::trunc(*number) != *number || !FitsInt32(*number)) return std::nullopt;
  return static_cast<std::int32_t>(*number);
}

std::optional<std::int32_t> RemoteConfigValue::TruncatedValue() const {
  const auto number = Number();
  if (!number) return std::nullopt;
  // Truncated toward zero before the range check: -2.7 gives -2, and 2147483647.9 still fits as
  // 2147483647.
  const double truncated = std::trunc(*number);
  if (!FitsInt32(truncated)) return std::nullopt;
  return static_cast<std::int32_t>(truncated);
}

std::optional<double> RemoteConfigValue::DoubleValue() const { return Number(); }

std::optional<std::string> RemoteConfigValue::StringValue() const {
  if (!value_ || !value_->is_string()) return std::nullopt;
  return value_->get<std::string>();
}

std::string RemoteConfigValue::Describe() const {
  if (!value_) return "absent";
  std::string text = value_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Keeps the result within 80 bytes: a text of 100 becomes its first 77 and three dots.
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return text;
}
