#include "kit/LunarCalendar.h"

#include <cmath>
#include <numbers>

namespace Mossgate {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadians = kPi / 180.0;
// The mean synodic month and the Julian day of the new moon of 1 January 1900, the series' origin.
constexpr double kSynodicMonth = 29.530588853;
constexpr double kFirstNewMoon = 2415021.076998695;

int Floor(double x) { return static_cast<int>(std::floor(x)); }

// The Julian day (with fraction, in UT) of the k-th new moon after the series' origin (Meeus' terms).
double NewMoon(int k) {
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t;
  double jd = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3;
  jd += 0.00033 * std::sin((166.56 + 132.87 * t - 0.009173 * t2) * kRadians);
  const double m = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;  // sun's mean anomaly
  const double mpr = 306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;  // moon's mean anomaly
  const double f = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;  // moon's argument of latitude
  double c = (0.1734 - 0.000393 * t) * std::sin(m * kRadians) + 0.0021 * std::sin(2 * kRadians * m);
  c = c - 0.4068 * std::sin(mpr * kRadians) + 0.0161 * std::sin(kRadians * 2 * mpr);
  c = c - 0.0004 * std::sin(kRadians * 3 * mpr);
  c = c + 0.0104 * std::sin(kRadians * 2 * f) - 0.0051 * std::sin(kRadians * (m + mpr));
  c = c - 0.0074 * std::sin(kRadians * (m - mpr)) + 0.0004 * std::sin(kRadians * (2 * f + m));
  c = c - 0.0004 * std::sin(kRadians * (2 * f - m)) - 0.0006 * std::sin(kRadians * (2 * f + mpr));
  c = c + 0.0010 * std::sin(kRadians * (2 * f - mpr)) + 0.0005 * std::sin(kRadians * (2 * mpr + m));
  const double deltaT = t < -11 ? 0.001 + 0.000839 * t + 0.0002261 * t2 - 0.00000845 * t3 - 0.000000081 * t * t3
                                : -0.000278 + 0.000265 * t + 0.000262 * t2;
  return jd + c - deltaT;
}

// The sun's apparent longitude in radians (0..2 pi) at a Julian day in UT.
double SunLongitude(double julianDay) {
  const double t = (julianDay - 2451545.0) / 36525;
  const double t2 = t * t;
  const double m = 357.52910 + 35999.05030 * t - 0.0001559 * t2 - 0.00000048 * t * t2;
  const double l0 = 280.46645 + 36000.76983 * t + 0.0003032 * t2;
  double dl = (1.914600 - 0.004817 * t - 0.000014 * t2) * std::sin(kRadians * m);
  dl += (0.019993 - 0.000101 * t) * std::sin(kRadians * 2 * m) + 0.000290 * std::sin(kRadians * 3 * m);
  const double l = (l0 + dl) * kRadians;
  return l - 2 * kPi * std::floor(l / (2 * kPi));
}

}  // namespace

int LunarCalendar::JulianDayNumber(int day, int month, int year) {
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  int jd = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  if (jd < 2299161) jd = day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
  return jd;
}

int LunarCalendar::NewMoonDay(int k, double timeZone) { return Floor(NewMoon(k) + 0.5 + timeZone / 24); }

// Which of the twelve 30-degree sectors the sun is in at the start of the day: 0 from the spring equinox on.
int LunarCalendar::SunLongitudeSector(int julianDay, double timeZone) {
  return Floor(SunLongitude(julianDay - 0.5 - timeZone / 24) / kPi * 6);
}

int LunarCalendar::LunarMonth11(int year, double timeZone) {
  const int offset = JulianDayNumber(31, 12, year) - 2415021;
  const int k = Floor(offset / kSynodicMonth);
  const int newMoon = NewMoonDay(k, timeZone);
  // The new moon before 31 December begins month 11 unless the sun has passed the winter solstice already.
  return SunLongitudeSector(newMoon, timeZone) >= 9 ? NewMoonDay(k - 1, timeZone) : newMoon;
}

int LunarCalendar::LeapMonthOffset(int month11, double timeZone) {
  const int k = Floor((month11 - kFirstNewMoon) / kSynodicMonth + 0.5);
  int last = 0;
  int i = 1;
  int arc = SunLongitudeSector(NewMoonDay(k + i, timeZone), timeZone);
  do {
    last = arc;
    ++i;
    arc = SunLongitudeSector(NewMoonDay(k + i, timeZone), timeZone);
  } while (arc != last && i < 14);
  return i - 1;
}

LunarDate LunarCalendar::Solar2Lunar(int day, int month, int year, double timeZone) {
  const int dayNumber = JulianDayNumber(day, month, year);
  const int k = Floor((dayNumber - kFirstNewMoon) / kSynodicMonth);
  int monthStart = NewMoonDay(k + 1, timeZone);
  if (monthStart > dayNumber) monthStart = NewMoonDay(k, timeZone);
  int a11 = LunarMonth11(year, timeZone);
  int b11 = a11;
  LunarDate lunar;
  if (a11 >= monthStart) {
    lunar.year = year;
    a11 = LunarMonth11(year - 1, timeZone);
  } else {
    lunar.year = year + 1;
    b11 = LunarMonth11(year + 1, timeZone);
  }
  lunar.day = dayNumber - monthStart + 1;
  const int diff = Floor((monthStart - a11) / 29.0);
  lunar.month = diff + 11;
  if (b11 - a11 > 365) {
    const int leapMonthDiff = LeapMonthOffset(a11, timeZone);
    if (diff >= leapMonthDiff) {
      lunar.month = diff + 10;
      lunar.isLeap = diff == leapMonthDiff;
    }
  }
  if (lunar.month > 12) lunar.month -= 12;
  if (lunar.month >= 11 && diff < 4) lunar.year -= 1;
  return lunar;
}

std::vector<LunarMonth> LunarCalendar::LunarYear(int year, double timeZone) {
  // From the first month (after month 12 of the year before) to the last month before the next year's first.
  std::vector<LunarMonth> months;
  const int a11 = LunarMonth11(year - 1, timeZone);
  const int c11 = LunarMonth11(year + 1, timeZone);
  const int k = Floor(0.5 + (a11 - kFirstNewMoon) / kSynodicMonth);
  const int end = Floor(0.5 + (c11 - kFirstNewMoon) / kSynodicMonth);
  for (int i = k; i <= end; ++i) {
    const int first = NewMoonDay(i, timeZone);
    // The Gregorian date of the month's first day (the inverse of JulianDayNumber), whose lunar date names it.
    const int a = first + 32044, b = (4 * a + 3) / 146097, c = a - b * 146097 / 4, d = (4 * c + 3) / 1461,
              e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    const int dd = e - (153 * m + 2) / 5 + 1, mm = m + 3 - 12 * (m / 10), yy = b * 100 + d - 4800 + m / 10;
    const LunarDate date = Solar2Lunar(dd, mm, yy, timeZone);
    if (date.year == year) months.push_back({first, date.month, date.isLeap});
  }
  return months;
}

}  // namespace Mossgate
