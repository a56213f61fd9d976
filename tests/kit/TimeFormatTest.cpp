/*
 * Checks how dates, offsets and durations become text and back: HTTP dates, pattern-driven date
 * strings, UTC offsets in minutes and time spans. Parsers answer an empty optional for anything
 * that does not fit, so most cases here are near misses. One test changes the global locale for
 * the whole process and puts it back at its end, to show that the output does not depend on it.
 */
#include "kit/TimeFormat.h"

#include <gtest/gtest.h>

#include <locale>

using namespace Mossgate;
using namespace std::chrono;

namespace {

// Takes the fields as UTC without any zone shift. The optional is dereferenced unchecked, so pass
// only dates that exist.
sys_seconds Utc(int y, int mo, int d, int h, int mi, int s) {
  return sys_seconds{MakeDateTime(y, mo, d, h, mi, s)->time_since_epoch()};
}

TEST(TimeFormat, HttpDatesInTheirThreeFormsAndNothingElse) {
  struct Case {
    const char* text;
    // An empty optional means that the text must be refused; the one comparison below covers both
    // outcomes.
    std::optional<sys_seconds> expected;
  };
  const Case cases[] = {
      {"Tue, 23 Dec 2025 10:00:00 GMT", Utc(2025, 12, 23, 10, 0, 0)},
      {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
      {"Sunday, 06-Nov-94 08:49:37 GMT", Utc(2094, 11, 6, 8, 49, 37)},
      {"Thursday, 24-Dec-26 23:59:59 GMT", Utc(2026, 12, 24, 23, 59, 59)},
      {"Sun Nov  6 08:49:37 1994", Utc(1994, 11, 6, 8, 49, 37)},
      {"Thu Dec 24 21:00:00 2026", Utc(2026, 12, 24, 21, 0, 0)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"Tue, 23 Dec 2025 10:00:00", std::nullopt},        // no zone
      {"Tue, 23 Dec 2025 10:00:00 PST", std::nullopt},    // not GMT
      {"Tue, 31 Feb 2025 10:00:00 GMT", std::nullopt},    // no such day
      {"Tue, 23 Dec 2025 24:00:00 GMT", std::nullopt},
      {"Tue, 23 Foo 2025 10:00:00 GMT", std::nullopt},
      {"Tue, 23 Dec 2025 10:00:00 GMT trailing", std::nullopt},
      {"Tue, 3 Dec 2025 10:00:00 GMT", std::nullopt},     // IMF days have two digits
      {"Tue, 23 Dec 25 10:00:00 GMT", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHttpDate(c.text), c.expected) << c.text;
}

// Doubled letters pad to two digits and single ones do not; MMM gives the short month name and
// MMMM the full one. A backslash makes the next character literal, so "H\h m\m" gives "9h 3m".
TEST(TimeFormat, ServiceStringsRoundTripAndRefuseDamage) {
  const DateTime t = *MakeDateTime(2027, 1, 5, 9, 3, 7);
  EXPECT_EQ(FormatDateTime(t, "dd/MM/yyyy HH:mm:ss"), "05/01/2027 09:03:07");
  EXPECT_EQ(ParseDateTime("05/01/2027 09:03:07", "dd/MM/yyyy HH:mm:ss"), t);
  EXPECT_EQ(FormatDateTime(t, "dd MM yyyy"), "05 01 2027");
  EXPECT_EQ(FormatDateTime(t, "MMMM"), "January");
  EXPECT_EQ(FormatDateTime(t, "MMM d"), "Jan 5");
  EXPECT_EQ(FormatDateTime(t, "MM yyyy"), "01 2027");
  EXPECT_EQ(FormatDateTime(t, "H\\h m\\m"), "9h 3m");
  // The day comes first, so "05/13/2027" asks for month 13. The unpadded "5/1/2027 9:3:7" fails
  // only because this pattern wants two digits; the single-letter pattern below accepts it.
  for (const char* damaged : {"", "05/01/2027", "5/1/2027 9:3:7", "31/02/2027 10:00:00", "05/13/2027 10:00:00",
                              "05/01/2027 09:03:07x", "aa/bb/cccc dd:ee:ff", "05-01-2027 09:03:07"})
    EXPECT_FALSE(ParseDateTime(damaged, "dd/MM/yyyy HH:mm:ss")) << damaged;
  EXPECT_EQ(ParseDateTime("5/1/2027 9:3:7", "d/M/yyyy H:m:s"), t);
}

// A locale whose numbers group thousands with "." and whose decimal mark is ",": the service's strings must
// not follow it.
struct GermanStyleNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3, not the digit '3': groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(TimeFormat, StringsIgnoreTheMachinesLocale) {
  std::locale before;
  // The locale owns the facet and deletes it, so there is no delete here.
  std::locale german = std::locale(std::locale::classic(), new GermanStyleNumbers);
  try {
    const std::locale installed("de_DE.UTF-8");  // first, so a missing locale throws before the facet exists
    german = std::locale(installed, new GermanStyleNumbers);
  } catch (const std::runtime_error&) {
    // The German locale is not installed here; the numbers facet alone still changes how numbers print.
  }
  // From here on, streams created without a locale of their own would print 2027 as "2.027". The
  // checks below are EXPECT and not ASSERT, so a failed one still reaches the line that restores
  // the old locale.
  std::locale::global(german);
  const DateTime t = *MakeDateTime(2027, 1, 5, 9, 3, 7);
  EXPECT_EQ(FormatDateTime(t, "dd/MM/yyyy HH:mm:ss"), "05/01/2027 09:03:07");
  EXPECT_EQ(FormatDateTime(*MakeDateTime(2027, 12, 24, 23, 59, 59), "dd/MM/yyyy HH:mm:ss"), "24/12/2027 23:59:59");
  EXPECT_EQ(ParseDateTime("05/01/2027 09:03:07", "dd/MM/yyyy HH:mm:ss"), t);
  EXPECT_EQ(FormatDateTime(t, "MMMM"), "January");
  // A day count above 999 is where thousands grouping would show, as "1.234d".
  EXPECT_EQ(FormatTimeSpan(seconds{86400 * 1234 + 5}, "d\\d\\,hh\\:mm\\:ss"), "1234d,00:00:05");
  std::locale::global(before);
}

// The sign covers hours and minutes together: -210 is -(3 * 60 + 30), hence "-03:30".
TEST(TimeFormat, UtcOffsets) {
  EXPECT_EQ(FormatUtcOffset(420), "+07:00");
  EXPECT_EQ(FormatUtcOffset(-210), "-03:30");
  EXPECT_EQ(FormatUtcOffset(0), "+00:00");
  EXPECT_EQ(FormatUtcOffset(345), "+05:45");
  EXPECT_EQ(ParseUtcOffset("+07:00"), 420);
  EXPECT_EQ(ParseUtcOffset("-03:30"), -210);
  EXPECT_EQ(ParseUtcOffset("+00:00"), 0);
  for (const char* bad : {"", "07:00", "+7:00", "+07:60", "+07-00", "+15:00", "+07:00 "})
    EXPECT_FALSE(ParseUtcOffset(bad)) << bad;
}

TEST(TimeFormat, DurationPatterns) {
  struct Case {
    long long seconds;
    const char* pattern;
    const char* expected;
  };
  // 93784 is 86400 + 2 * 3600 + 3 * 60 + 4, so 1 day and 02:03:04. Units without a letter in the
  // pattern are dropped, not rounded: 3784 as hours and minutes gives "01h 03m" and loses 4
  // seconds. A negative span gets one minus sign in front. Quotes and backslashes mark literal
  // text, and "%d" stands for a single d.
  const Case cases[] = {
      {93784, "d\\d\\,hh\\:mm\\:ss", "1d,02:03:04"},
      {93784, "%d\\d\\ hh\\h", "1d 02h"},
      {184, "mm\\:ss", "03:04"},
      {3784, "hh\\:mm\\:ss", "01:03:04"},
      {3784, "hh\\h mm\\m", "01h 03m"},
      {0, "hh\\:mm\\:ss", "00:00:00"},
      {-65, "mm\\:ss", "-01:05"},
      {65, "m' min 's' s'", "1 min 5 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimeSpan(seconds{c.seconds}, c.pattern), c.expected) << c.pattern;
}

}  // namespace
