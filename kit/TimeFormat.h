#pragma once
// Date-time texts of the time service, always in one culture-independent form whatever the machine's locale:
// the service's own strings ("dd/MM/yyyy HH:mm:ss"), HTTP "date" headers, UTC offsets ("+07:00") and the
// custom duration patterns ("hh\:mm\:ss"). Pure functions of their input, so they are easy to test and fuzz.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Mossgate {

// A wall-clock time in some zone (the zone is the caller's business), to the second.
using DateTime = std::chrono::local_seconds;

// Builds a DateTime from its fields; nullopt for an impossible date or time.
std::optional<DateTime> MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Formats with the date pattern letters dd, d, MM, M, MMM, MMMM, yyyy, HH, H, mm, m, ss, s (English month names);
// any other character is copied, and a backslash copies the next one as it is.
std::string FormatDateTime(DateTime time, std::string_view format);
// Reads a text written with the same pattern letters (numeric fields only: dd, d, MM, M, yyyy, HH, H, mm, m, ss,
// s); the whole text must match. nullopt when it does not or names an impossible date.
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view format);

// An HTTP date as a point in UTC: the IMF form ("Tue, 23 Dec 2025 10:00:00 GMT") and the two obsolete forms
// that HTTP recipients must still accept (RFC 850 "Tuesday, 23-Dec-25 10:00:00 GMT" and asctime
// "Tue Dec 23 10:00:00 2025"). nullopt for anything else.
std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);

// A UTC offset in minutes as a sign, two hour digits, ":" and two minute digits ("+07:00", "-03:30").
std::string FormatUtcOffset(int minutes);
// The reverse; for a minus sign both the hours and the minutes count negative. nullopt when malformed.
std::optional<int> ParseUtcOffset(std::string_view text);

// A duration through a custom duration pattern: d, dd (days), h, hh (hours of the day), m, mm, s, ss, with "%"
// before a lone one-letter pattern; a backslash makes the next character literal, as do characters in quotes.
// Negative durations show a leading "-".
std::string FormatTimeSpan(std::chrono::seconds duration, std::string_view format);

}  // namespace Mossgate
