/*
 * Converts dates, UTC offsets and durations to and from text without using the system locale. Both
 * directions of date conversion pass through a plain set of calendar fields, and MakeDateTime
 * decides whether parsed fields form a real date. The readers share a cursor that moves forward
 * only on a match, so a failed attempt can be followed by another at the same place. Format
 * strings are taken in runs of equal characters, where the run's length chooses the width or
 * style. HTTP dates are tried in three layouts in turn.
 */
#include "kit/TimeFormat.h"

#include <array>
#include <cctype>
#include <cstdint>

#include <fmt/format.h>

namespace Mossgate {
namespace {
using namespace std::chrono;

// Indexed by month minus one. The first three letters double as the abbreviations used in display
// and in HTTP dates.
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

// The length of the run of `c` starting at `at`.
size_t RunLength(std::string_view text, size_t at) {
  // Starts at 1 because the callers guarantee that at lies inside the text; in "yyyy-MM" position
  // 0 gives 4.
  size_t n = 1;
  while (at + n < text.size() && text[at + n] == text[at]) ++n;
  return n;
}

// The defaults stand in for whatever a format leaves out: parsing "08:30" with "HH:mm" gives 08:30
// on 1 January of year 1.
struct Fields {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

Fields Split(DateTime time) {
  // floor rounds towards the earlier day, so the clock part is never negative: one second before
  // the epoch becomes 31 December 1969, 23:59:59.
  const auto days = floor<std::chrono::days>(time);
  const year_month_day date{days};
  const hh_mm_ss clock{time - days};
  return {static_cast<int>(date.year()),         static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

// Reads between minDigits and maxDigits decimal digits at `at`; advances `at`.
std::optional<int> ReadNumber(std::string_view text, size_t& at, size_t minDigits, size_t maxDigits) {
  size_t n = 0;
  int value = 0;
  while (n < maxDigits && at + n < text.size() && std::isdigit(static_cast<unsigned char>(text[at + n]))) {
    value = value * 10 + (text[at + n] - '0');
    ++n;
  }
  // Too few digits leave the cursor where it was. The callers ask for at most four digits, so
  // value cannot overflow.
  if (n < minDigits) return std::nullopt;
  at += n;
  return value;
}

// Case matters, and the cursor stays put on a mismatch, which lets callers try several literals in
// a row. As it never passes the end of the text, substr cannot throw.
bool ReadLiteral(std::string_view text, size_t& at, std::string_view literal) {
  if (text.substr(at, literal.size()) != literal) return false;
  at += literal.size();
  return true;
}

std::optional<int> ReadMonthAbbreviation(std::string_view text, size_t& at) {
  for (int m = 0; m < 12; ++m)
    if (ReadLiteral(text, at, kMonthNames[m].substr(0, 3))) return m + 1;
  return std::nullopt;
}

// Skips one of the seven English day names (full or abbreviated, as `full` asks).
bool ReadDayName(std::string_view text, size_t& at, bool full) {
  static constexpr std::array<std::string_view, 7> kDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                            "Friday", "Saturday", "Sunday"};
  for (std::string_view name : kDays)
    if (ReadLiteral(text, at, full ? name : name.substr(0, 3))) return true;
  return false;
}

// "HH:MM:SS" of an HTTP date.
bool ReadClock(std::string_view text, size_t& at, Fields& f) {
  const auto h = ReadNumber(text, at, 2, 2);
  if (!h || !ReadLiteral(text, at, ":")) return false;
  const auto m = ReadNumber(text, at, 2, 2);
  if (!m || !ReadLiteral(text, at, ":")) return false;
  const auto s = ReadNumber(text, at, 2, 2);
  if (!s) return false;
  // Ranges are not checked here: "99:99:99" is read, and MakeDateTime turns it down later.
  f.hour = *h, f.minute = *m, f.second = *s;
  return true;
}

std::optional<Fields> ReadImfDate(std::string_view text) {  // Tue, 23 Dec 2025 10:00:00 GMT
  size_t at = 0;
  Fields f;
  if (!ReadDayName(text, at, false) || !ReadLiteral(text, at, ", ")) return std::nullopt;
  const auto day = ReadNumber(text, at, 2, 2);
  if (!day || !ReadLiteral(text, at, " ")) return std::nullopt;
  const auto month = ReadMonthAbbreviation(text, at);
  if (!month || !ReadLiteral(text, at, " ")) return std::nullopt;
  const auto year = ReadNumber(text, at, 4, 4);
  if (!year || !ReadLiteral(text, at, " ") || !ReadClock(text, at, f) || !ReadLiteral(text, at, " GMT"))
    return std::nullopt;
  // Trailing text makes the whole date invalid.
  if (at != text.size()) return std::nullopt;
  f.day = *day, f.month = *month, f.year = *year;
  return f;
}

std::optional<Fields> ReadRfc850Date(std::string_view text) {  // Tuesday, 23-Dec-25 10:00:00 GMT
  size_t at = 0;
  Fields f;
  if (!ReadDayName(text, at, true) || !ReadLiteral(text, at, ", ")) return std::nullopt;
  const auto day = ReadNumber(text, at, 2, 2);
  if (!day || !ReadLiteral(text, at, "-")) return std::nullopt;
  const auto month = ReadMonthAbbreviation(text, at);
  if (!month || !ReadLiteral(text, at, "-")) return std::nullopt;
  const auto year = ReadNumber(text, at, 2, 2);
  if (!year || !ReadLiteral(text, at, " ") || !ReadClock(text, at, f) || !ReadLiteral(text, at, " GMT"))
    return std::nullopt;
  if (at != text.size()) return std::nullopt;
  // Two-digit years: HTTP reads them as within 50 years of now; for the dates this game meets, 20xx.
  f.day = *day, f.month = *month, f.year = 2000 + *year;
  return f;
}

std::optional<Fields> ReadAsctimeDate(std::string_view text) {  // Tue Dec 23 10:00:00 2025 (day may be " 3")
  size_t at = 0;
  Fields f;
  if (!ReadDayName(text, at, false) || !ReadLiteral(text, at, " ")) return std::nullopt;
  const auto month = ReadMonthAbbreviation(text, at);
  if (!month || !ReadLiteral(text, at, " ")) return std::nullopt;
  // The result is ignored on purpose: this second space is there only when a one-digit day is
  // padded.
  ReadLiteral(text, at, " ");
  const auto day = ReadNumber(text, at, 1, 2);
  if (!day || !ReadLiteral(text, at, " ") || !ReadClock(text, at, f) || !ReadLiteral(text, at, " "))
    return std::nullopt;
  const auto year = ReadNumber(text, at, 4, 4);
  if (!year || at != text.size()) return std::nullopt;
  f.day = *day, f.month = *month, f.year = *year;
  return f;
}

std::optional<DateTime> FromFields(const Fields& f) {
  return MakeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

}  // namespace

// The gate for parsed dates. Second 60 is refused, so a leap second has no value here.
std::optional<DateTime> MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Range checks come before the chrono types are built, because those hold small numbers and an
  // out-of-range int might not survive the conversion.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days the month lacks: 29 February passes for 2024 but not for 2025.
  if (!date.ok()) return std::nullopt;
  return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

// For 3 December 2025, "d" gives 3, "dd" 03, "MMM" Dec, "MMMM" December, "yy" 25 and "yyyy" 2025.
// Characters without a meaning are copied as they are.
std::string FormatDateTime(DateTime time, std::string_view format) {
  const Fields f = Split(time);
  std::string out;
  for (size_t at = 0; at < format.size();) {
    const char c = format[at];
    if (c == '\\') {
      // A backslash makes the next character literal; one at the very end adds nothing.
      if (at + 1 < format.size()) out += format[at + 1];
      at += 2;
      continue;
    }
    const size_t n = RunLength(format, at);
    const auto twoOrOne = [&](int value) { out += n >= 2 ? fmt::format("{:02}", value) : fmt::format("{}", value); };
    switch (c) {
      case 'd': twoOrOne(f.day); break;
      case 'M':
        if (n >= 4) out += kMonthNames[f.month - 1];
        else if (n == 3) out += kMonthNames[f.month - 1].substr(0, 3);
        else twoOrOne(f.month);
        break;
      case 'y': out += n >= 3 ? fmt::format("{:04}", f.year) : fmt::format("{:02}", f.year % 100); break;
      case 'H': twoOrOne(f.hour); break;
      case 'm': twoOrOne(f.minute); break;
      case 's': twoOrOne(f.second); break;
      default: out.append(n, c); break;
    }
    at += n;
  }
  return out;
}

// Walks format and text side by side. The whole text must be used up, and the fields must form a
// real date.
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view format) {
  Fields f;
  size_t at = 0;
  for (size_t p = 0; p < format.size();) {
    const char c = format[p];
    if (c == '\\') {
      if (p + 1 < format.size() && !ReadLiteral(text, at, format.substr(p + 1, 1))) return std::nullopt;
      p += 2;
      continue;
    }
    const size_t n = RunLength(format, p);
    int* field = nullptr;
    switch (c) {
      case 'd': field = &f.day; break;
      case 'M': field = &f.month; break;
      case 'y': field = &f.year; break;
      case 'H': field = &f.hour; break;
      case 'm': field = &f.minute; break;
      case 's': field = &f.second; break;
      default:
        for (size_t i = 0; i < n; ++i)
          if (!ReadLiteral(text, at, format.substr(p, 1))) return std::nullopt;
        p += n;
        continue;
    }
    if (c == 'M' && n >= 3) return std::nullopt;  // month names are for display only
    const size_t width = c == 'y' ? (n >= 3 ? 4 : 2) : 2;
    // A single letter takes one or two digits, as many as it finds, while a doubled one needs
    // exactly two. With "dM" the text "123" therefore reads as day 12, month 3. Years need their
    // full width, and a two-digit 25 becomes 2025.
    const auto value = ReadNumber(text, at, c == 'y' ? width : (n >= 2 ? 2 : 1), width);
    if (!value) return std::nullopt;
    *field = (c == 'y' && n < 3) ? 2000 + *value : *value;
    p += n;
  }
  if (at != text.size()) return std::nullopt;
  return FromFields(f);
}

// The layouts cannot be confused: after "Tue" the first wants a comma, the second wants the full
// day name, the third a space. The day name is not compared with the date, so a wrong weekday
// still parses.
std::optional<sys_seconds> ParseHttpDate(std::string_view text) {
  std::optional<Fields> f = ReadImfDate(text);
  if (!f) f = ReadRfc850Date(text);
  if (!f) f = ReadAsctimeDate(text);
  if (!f) return std::nullopt;
  const auto local = FromFields(*f);
  if (!local) return std::nullopt;
  // The fields are already UTC, so the count since the epoch carries over without a zone shift.
  return sys_seconds{local->time_since_epoch()};
}

std::string FormatUtcOffset(int minutes) {
  const char sign = minutes < 0 ? '-' : '+';
  // Splitting the magnitude keeps the minus sign out of the parts: -330 gives 5 and 30, printed as
  // "-05:30".
  const int magnitude = minutes < 0 ? -minutes : minutes;
  return fmt::format("{}{:02}:{:02}", sign, magnitude / 60, magnitude % 60);
}

std::optional<int> ParseUtcOffset(std::string_view text) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  size_t at = 1;
  const auto h = ReadNumber(text, at, 2, 2);
  // Steps over the colon checked above. If the hours failed, the cursor is off, but the test below
  // rejects the text anyway.
  ++at;
  const auto m = ReadNumber(text, at, 2, 2);
  if (!h || !m || *h > 14 || *m > 59) return std::nullopt;
  const int total = *h * 60 + *m;
  // The sign applies to hours and minutes together: "-05:30" is -330, not -270.
  return text[0] == '-' ? -total : total;
}

std::string FormatTimeSpan(std::chrono::seconds duration, std::string_view format) {
  const bool negative = duration.count() < 0;
  const std::int64_t total = negative ? -duration.count() : duration.count();
  // Each part is what remains below the next larger unit: 93784 seconds split into 1 day, 2 hours,
  // 3 minutes and 4 seconds. A format without d therefore drops whole days.
  const std::int64_t days = total / 86400, hoursOfDay = total / 3600 % 24, minutes = total / 60 % 60,
                     secondsOfMinute = total % 60;
  std::string out = negative ? "-" : "";
  for (size_t at = 0; at < format.size();) {
    const char c = format[at];
    if (c == '\\') {
      if (at + 1 < format.size()) out += format[at + 1];
      at += 2;
      continue;
    }
    // A percent sign is skipped, and the letter after it keeps its usual meaning.
    if (c == '%') {
      ++at;
      continue;
    }
    if (c == '\'' || c == '"') {
      const size_t end = format.find(c, at + 1);
      // Quoted text is copied without its quotes; if the closing quote is missing, the rest of the
      // format counts as quoted.
      out += format.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
      at = end == std::string_view::npos ? format.size() : end + 1;
      continue;
    }
    const size_t n = RunLength(format, at);
    // The run length is a minimum width: 5 minutes print as "5" for m and "05" for mm, and a
    // longer number is never cut.
    const auto put = [&](std::int64_t value) { out += fmt::format("{:0{}}", value, static_cast<int>(n)); };
    switch (c) {
      case 'd': put(days); break;
      case 'h': put(hoursOfDay); break;
      case 'm': put(minutes); break;
      case 's': put(secondsOfMinute); break;
      default: out.append(n, c); break;
    }
    at += n;
  }
  return out;
}

}  // namespace Mossgate
