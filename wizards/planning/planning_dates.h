// Planning dates are serial day numbers: doubles counting days from 30 December 1899, the fraction
// being the time of day. These convert them to calendar dates and back, decide working days and
// give the short date text of the grid.
#pragma once

#include <ctime>
#include <string>

namespace kvwiz {

// Serials outside 1 January 100 .. 31 December 9999 are taken as the nearer end: no date in a
// file can make the conversions overflow.
inline constexpr double kPlanningFirstSerial = -657434.0;
inline constexpr double kPlanningLastSerial = 2958465.0;

struct PPDateTime {
  int year = 1899;
  int month = 12;  // 1-12
  int day = 30;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 6;  // 0 Sunday .. 6 Saturday

  static PPDateTime FromSerial(double serial);
  double ToSerial() const;
  static PPDateTime FromTm(const std::tm& tm);
  std::tm ToTm() const;
};

std::tm SerialToTm(double serial);
// The current local date and time.
double TodaySerial();

// Saturday or Sunday; no day before serial 2 (Monday 1 January 1900) is one.
bool IsWeekendSerial(double serial);
// The day itself, or the Monday after it when it falls on a weekend.
double NextWorkingSerial(double serial);
// Working days among start, start + 1, ... up to finish; 0 when finish is before start.
int64_t CountWorkingDays(double start, double finish);

// The three short date orders: 0 month first, 1 day first, 2 year first.
std::u16string FormatPlanningDate(double serial, int dateOrder);
// The order of the process locale's short date (D_FMT), read once.
int SystemDateOrder();

}  // namespace kvwiz
