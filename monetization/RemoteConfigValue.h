#pragma once
// One value of the remote configuration document and its readings: boolean, whole number, number cast toward
// zero, floating and text. A reading that does not fit (wrong type, a fraction where a whole number is asked,
// out of range, not finite) answers empty with the reason, so the caller keeps its stored value and logs why.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;  // absent
  explicit RemoteConfigValue(nlohmann::json value) : value_(std::move(value)) {}

  bool IsPresent() const { return value_.has_value(); }
  // true/false, the numbers 1/0, or the texts "true"/"false"/"1"/"0" (any case).
  std::optional<bool> BooleanValue() const;
  // A whole number (30, 30.0 or "30") within 32 bits.
  std::optional<std::int32_t> WholeValue() const;
  // Any finite number (or its text) cast toward zero, within 32 bits.
  std::optional<std::int32_t> TruncatedValue() const;
  // Any finite number (or its text).
  std::optional<double> DoubleValue() const;
  // Text only: numbers and flags are not turned into text.
  std::optional<std::string> StringValue() const;

  // Why the last kind of reading failed, for the log line ("absent", "not a boolean: \"yes\"", ...).
  std::string Describe() const;

 private:
  std::optional<double> Number() const;
  std::optional<nlohmann::json> value_;
};
