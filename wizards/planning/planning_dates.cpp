/*
 * Converts serial day numbers to calendar fields and back with integer arithmetic, and counts
 * weekends by formula. Serials pass through ClampPlanningSerial before any cast to an integer,
 * which keeps NaN and huge values out of the conversions. The weekend functions subtract 2 from a
 * serial to count from Monday 1 January 1900, so remainders 5 and 6 modulo 7 are Saturday and
 * Sunday.
 */
#include "wizards/planning/planning_dates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/locale_settings.h"
#include "platform/text_encoding.h"

namespace kvwiz {

namespace {

double ClampPlanningSerial(double serial) {
  // std::clamp would pass NaN through, and casting it to an integer is undefined.
  if (std::isnan(serial)) return 0.0;
  // The extra fraction leaves the last day its time of day, up to 23:59:59.
  return std::clamp(serial, kPlanningFirstSerial, kPlanningLastSerial + 0.99999);
}

bool IsGregorianLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Weekend days among the day numbers 0 .. k - 1 counted from Monday 1 January 1900.
int64_t WeekendDaysBefore(int64_t k) {
  if (k <= 0) return 0;
  // Each full week adds two, and the remainder adds one only when it reaches past Saturday. For k
  // = 13 that is 2 + 1 = 3.
  return (k / 7) * 2 + std::max<int64_t>(0, k % 7 - 5);
}

}  // namespace

PPDateTime PPDateTime::FromSerial(double serial) {
  serial = ClampPlanningSerial(serial);
  PPDateTime date;
  const double whole = std::trunc(serial);
  const int64_t n = static_cast<int64_t>(whole);
  // Time counts forward even for negative serials: -1.25 is day -1, 29 December 1899, at 06:00.
  const double f = std::fabs(serial - whole);
  date.hour = static_cast<int>(std::trunc(f * 24));
  date.minute = static_cast<int>(std::trunc(f * 1440 - date.hour * 60.0));
  // Rounds to the nearest second, which can give 60; the carries below deal with that.
  date.second = static_cast<int>(std::trunc(f * 86400 - date.hour * 3600.0 - date.minute * 60.0 + 0.5));
  if (date.second == 60) {
    date.second = 0;
    ++date.minute;
  }
  if (date.minute == 60) {
    date.minute = 0;
    ++date.hour;
  }
  // Julian day number to the Gregorian date; a = JDN + 32044.
  const int64_t a = n + 2447063;
  // Years run from March here, so the leap day comes last. Serial 2 gives a = 2447065, b = 66, c =
  // 36465, d = 99, e = 306 and m = 10, which is 1 January 1900.
  const int64_t b = (4 * a + 3) / 146097;
  const int64_t c = a - (146097 * b) / 4;
  const int64_t d = (4 * c + 3) / 1461;
  const int64_t e = c - (1461 * d) / 4;
  const int64_t m = (5 * e + 2) / 153;
  date.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  date.month = static_cast<int>(m + 3 - 12 * (m / 10));
  date.year = static_cast<int>(100 * b + d - 4800 + m / 10);
  // January and February count as months 11 and 12 of the year before, so a leap day affects only
  // the dates after it.
  const int shift = (14 - date.month) / 12;
  const int y = date.year - shift;
  const int mm = date.month + 12 * shift - 2;
  date.weekday = ((date.day + y + y / 4 - y / 100 + y / 400 + (31 * mm) / 12) % 7 + 7) % 7;
  return date;
}

double PPDateTime::ToSerial() const {
  const int64_t a = (14 - month) / 12;
  const int64_t y = int64_t{year} + 4800 - a;
  const int64_t m = month + 12 * a - 3;
  const int64_t days = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 2447064;
  const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before day 0 the time is subtracted, mirroring FromSerial: day -1 at 06:00 gives -1.25, not
  // -0.75.
  return days < 0 ? static_cast<double>(days) - time : static_cast<double>(days) + time;
}

PPDateTime PPDateTime::FromTm(const std::tm& tm) {
  PPDateTime date;
  date.year = tm.tm_year + 1900;
  date.month = tm.tm_mon + 1;
  date.day = tm.tm_mday;
  date.hour = tm.tm_hour;
  date.minute = tm.tm_min;
  date.second = tm.tm_sec;
  date.weekday = tm.tm_wday;
  return date;
}

std::tm PPDateTime::ToTm() const {
  static constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  std::tm tm{};
  tm.tm_sec = second;
  tm.tm_min = minute;
  tm.tm_hour = hour;
  tm.tm_mday = day;
  tm.tm_mon = month - 1;
  tm.tm_year = year >= 1900 ? year - 1900 : year;
  tm.tm_wday = weekday;
  const int index = std::clamp(month, 1, 12) - 1;
  // Zero-based day of the year; 1 March 2024 gives 59 + 1 + 1 - 1 = 60.
  tm.tm_yday = kDaysBeforeMonth[index] + (index >= 2 && IsGregorianLeapYear(year) ? 1 : 0) + day - 1;
  tm.tm_isdst = 0;
  return tm;
}

std::tm SerialToTm(double serial) { return PPDateTime::FromSerial(serial).ToTm(); }

double TodaySerial() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return PPDateTime::FromTm(local).ToSerial();
}

bool IsWeekendSerial(double serial) {
  const double w = std::trunc(ClampPlanningSerial(serial) - 2);
  if (w < 0) return false;
  return static_cast<int64_t>(w) % 7 >= 5;
}

// Steps by whole days, so the time of day survives: Saturday 7.25 becomes Monday 9.25. The bound
// on the last serial ensures the loop ends.
double NextWorkingSerial(double serial) {
  serial = ClampPlanningSerial(serial);
  while (IsWeekendSerial(serial) && serial < kPlanningLastSerial) serial += 1;
  return serial;
}

int64_t CountWorkingDays(double start, double finish) {
  start = ClampPlanningSerial(start);
  finish = ClampPlanningSerial(finish);
  if (finish < start) return 0;
  // The days start + i keep start's fraction; each is weighed by its whole day number w.
  const int64_t count = static_cast<int64_t>(std::floor(finish - start)) + 1;
  const int64_t first = static_cast<int64_t>(std::trunc(start - 2));
  int64_t last = static_cast<int64_t>(std::trunc(start + static_cast<double>(count - 1) - 2));
  // Below day 0 trunc folds two days onto 0; none of them is a weekend.
  const int64_t from = std::max<int64_t>(first, 0);
  // Takes the weekend days before the start from those up to the end. From Friday 6 to Monday 9
  // there are four days, first is 4 and last is 7, so 2 - 0 weekend days leave 2.
  const int64_t weekend = last < 0 ? 0 : WeekendDaysBefore(last + 1) - WeekendDaysBefore(from);
  return count - weekend;
}

std::u16string FormatPlanningDate(double serial, int dateOrder) {
  const char* pattern = nullptr;
  switch (dateOrder) {
    case 0: pattern = "%m/%d/%y"; break;
    case 1: pattern = "%d/%m/%y"; break;
    case 2: pattern = "%y/%m/%d"; break;
    // An unknown order gives an empty text.
    default: return {};
  }
  const std::tm tm = SerialToTm(serial);
  char text[50];
  const size_t length = std::strftime(text, sizeof text, pattern, &tm);
  return kvplatform::Utf8ToUtf16String(std::string_view(text, length));
}

int SystemDateOrder() {
  static const int order = kvplatform::ReadSystemLocale().dateOrder;
  return order;
}

}  // namespace kvwiz
