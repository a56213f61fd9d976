/*
 * Checks the solar to lunar conversion against known dates, working from single Julian day numbers
 * up to whole lunar years. The year tables and the month 11 lookup are stated as day numbers, so
 * they rest on the first test's results.
 */
#include "kit/LunarCalendar.h"

#include <gtest/gtest.h>

using Mossgate::LunarCalendar;
using Mossgate::LunarDate;

namespace {

TEST(LunarCalendar, JulianDayNumbers) {
  EXPECT_EQ(LunarCalendar::JulianDayNumber(1, 1, 2000), 2451545);
  EXPECT_EQ(LunarCalendar::JulianDayNumber(15, 10, 1582), 2299161);  // the first Gregorian day
  EXPECT_EQ(LunarCalendar::JulianDayNumber(4, 10, 1582), 2299160);   // the last Julian one
}

TEST(LunarCalendar, NewYearsDaysAndTheLeapSecondMonthOf2023) {
  struct Case {
    int day, month, year;
    LunarDate expected;
  };
  // The lunar year trails the solar one until its New Year: 16 February 2026 is still 29/12/2025,
  // and the next day opens 2026.
  const Case cases[] = {
      {10, 2, 2024, {1, 1, 2024, false}},  // Tet of the years below
      {29, 1, 2025, {1, 1, 2025, false}},
      {17, 2, 2026, {1, 1, 2026, false}},
      {6, 2, 2027, {1, 1, 2027, false}},
      {16, 2, 2026, {29, 12, 2025, false}},
      {20, 2, 2023, {1, 2, 2023, false}},
      {22, 3, 2023, {1, 2, 2023, true}},  // 2023 repeats its second month
      {20, 4, 2023, {1, 3, 2023, false}},
      {24, 12, 2026, {16, 11, 2026, false}},  // the new moon of 9 December 2026 began month 11
  };
  for (const Case& c : cases)
    EXPECT_EQ(LunarCalendar::Solar2Lunar(c.day, c.month, c.year), c.expected) << c.day << "/" << c.month << "/" << c.year;
}

TEST(LunarCalendar, YearsHaveTwelveOrThirteenMonths) {
  const auto y2023 = LunarCalendar::LunarYear(2023);
  ASSERT_EQ(y2023.size(), 13u);
  EXPECT_EQ(y2023.front().firstDay, LunarCalendar::JulianDayNumber(22, 1, 2023));
  // The leap month directly follows the month it repeats, so index 2 holds month 2 again, and
  // later months sit one index further on.
  EXPECT_EQ(y2023[2].month, 2);
  EXPECT_TRUE(y2023[2].isLeap);
  const auto y2026 = LunarCalendar::LunarYear(2026);
  ASSERT_EQ(y2026.size(), 12u);
  EXPECT_EQ(y2026.front().firstDay, LunarCalendar::JulianDayNumber(17, 2, 2026));
  for (size_t i = 0; i < y2026.size(); ++i) EXPECT_EQ(y2026[i].month, static_cast<int>(i) + 1);
  EXPECT_EQ(LunarCalendar::LunarMonth11(2026), y2026[10].firstDay);
}

}  // namespace
