#pragma once
// The Vietnamese lunisolar calendar: Gregorian dates to lunar day, month, year and leap flag, from Julian day
// numbers, the new-moon series and the sun's longitude, evaluated in a time zone (UTC+7 for Vietnam). Months
// begin on the day of the new moon; the month holding the winter solstice is month 11; a year with 13 months
// repeats the first month after month 11 that holds no major solar term. Pure functions.
#include <vector>

namespace Mossgate {

struct LunarDate {
  int day = 1;
  int month = 1;
  int year = 1;
  bool isLeap = false;
  bool operator==(const LunarDate&) const = default;
};

struct LunarMonth {
  int firstDay = 0;  // Julian day number of its first day
  int month = 1;
  bool isLeap = false;
};

class LunarCalendar {
 public:
  static constexpr double kVietnamTimeZone = 7.0;

  // Julian day number of a Gregorian date (Julian calendar before 15 October 1582).
  static int JulianDayNumber(int day, int month, int year);
  // Julian day number of the first day of the lunar month 11 of the Gregorian year.
  static int LunarMonth11(int year, double timeZone = kVietnamTimeZone);
  // The months of the lunar year that begins in the Gregorian year, in order (12 or 13).
  static std::vector<LunarMonth> LunarYear(int year, double timeZone = kVietnamTimeZone);
  static LunarDate Solar2Lunar(int day, int month, int year, double timeZone = kVietnamTimeZone);

 private:
  static int NewMoonDay(int k, double timeZone);
  static int SunLongitudeSector(int julianDay, double timeZone);
  static int LeapMonthOffset(int month11, double timeZone);
};

}  // namespace Mossgate
