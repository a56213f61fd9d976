// The time service's readers of outside text: a web host's "date" header, time strings and the time zone from
// the preference store, and enumeration names. What reads must format back to the same reading.
#include <chrono>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kit/Quillon.h"
#include "kit/TimeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Mossgate;
  const std::string_view text = fuzz::Text(data, size);
  constexpr std::string_view kFormat = "dd/MM/yyyy HH:mm:ss";
  if (const auto utc = ParseHttpDate(text)) (void)FormatDateTime(DateTime{utc->time_since_epoch()}, kFormat);
  if (const auto time = ParseDateTime(text, kFormat)) {
    if (ParseDateTime(FormatDateTime(*time, kFormat), kFormat) != time) __builtin_trap();
  }
  // The text as a pattern too: formatting and reading with any pattern must stay in bounds.
  const std::string pattern(text.substr(0, 64));
  (void)FormatDateTime(*MakeDateTime(2027, 1, 5, 9, 3, 7), pattern);
  (void)ParseDateTime("05/01/2027 09:03:07", pattern);
  (void)FormatTimeSpan(std::chrono::seconds{static_cast<long long>(size) * 86399 - 400000}, pattern);
  if (const auto offset = ParseUtcOffset(text)) {
    if (ParseUtcOffset(FormatUtcOffset(*offset)) != offset) __builtin_trap();
  }
  static constexpr std::pair<std::string_view, int> kNames[] = {{"Disabled", 1}, {"Enabled", 3}};
  (void)Quillon::ToEnum<int>(text, kNames);
  return 0;
}
