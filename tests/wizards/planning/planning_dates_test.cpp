// Serial day numbers against the calendar, the weekend rule and the grid's date texts.
#include "wizards/planning/planning_dates.h"

#include <gtest/gtest.h>

namespace kvwiz {
namespace {

// Checks the conversions between serial day numbers, calendar dates and std::tm, then the weekend
// and working-day rules and the short date text built on the same serials. Day 0 is 30 December
// 1899 and the fraction is the time of day. Most cases are tables of literal serials with their
// expected results, and several conversions are also run backwards to the serial they came from.
TEST(PlanningDatesTest, SerialsAgainstCalendarDates) {
  const struct {
    double serial;
    int year, month, day, hour, minute, second, weekday;
  } cases[] = {
      {0, 1899, 12, 30, 0, 0, 0, 6},
      {0.5, 1899, 12, 30, 12, 0, 0, 6},
      {2, 1900, 1, 1, 0, 0, 0, 1},
      {60, 1900, 2, 28, 0, 0, 0, 3},  // no 29 February 1900
      {61, 1900, 3, 1, 0, 0, 0, 4},
      {-1, 1899, 12, 29, 0, 0, 0, 5},
      {-1.25, 1899, 12, 29, 6, 0, 0, 5},  // the fraction counts back from the whole day
      {36526, 2000, 1, 1, 0, 0, 0, 6},
      {45292, 2024, 1, 1, 0, 0, 0, 1},
      {45351, 2024, 2, 29, 0, 0, 0, 4},
      {45351.75, 2024, 2, 29, 18, 0, 0, 4},
      {2958465, 9999, 12, 31, 0, 0, 0, 5},
      {-657434, 100, 1, 1, 0, 0, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    const PPDateTime date = PPDateTime::FromSerial(c.serial);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
    EXPECT_EQ(date.hour, c.hour);
    EXPECT_EQ(date.minute, c.minute);
    EXPECT_EQ(date.second, c.second);
    EXPECT_EQ(date.weekday, c.weekday);
    // The way back must give the same serial, also before day 0: -1.25 is day -1 at 6:00 and must
    // not become -0.75.
    EXPECT_DOUBLE_EQ(date.ToSerial(), c.serial);
  }
}

TEST(PlanningDatesTest, FarAndDamagedSerialsStayOnTheCalendar) {
  // NaN compares false with both ends of a range, so a plain clamp would let it through to the
  // calendar arithmetic.
  for (const double serial : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
    const PPDateTime date = PPDateTime::FromSerial(serial);
    EXPECT_GE(date.year, 100);
    EXPECT_LE(date.year, 9999);
  }
}

TEST(PlanningDatesTest, TmConversionsCountTheDaysOfTheYear) {
  // tm_yday starts at 0, so 1 March is 31 + 29 = 60 in a leap year and 59 otherwise. tm_year
  // counts from 1900. A tmYear of -1 marks the row whose year and way back are not compared.
  const struct {
    double serial;
    int yday, tmYear;
  } cases[] = {
      {45352, 60, 124},  // 1 March 2024, a leap year
      {44986, 59, 123},  // 1 March 2023
      {2, 0, 0},
      {-1, 362, -1},     // 29 December 1899: the year before 1900 stays as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    const std::tm tm = SerialToTm(c.serial);
    EXPECT_EQ(tm.tm_yday, c.yday);
    if (c.tmYear >= 0) EXPECT_EQ(tm.tm_year, c.tmYear);
    EXPECT_EQ(tm.tm_isdst, 0);
    if (c.tmYear >= 0) EXPECT_DOUBLE_EQ(PPDateTime::FromTm(tm).ToSerial(), c.serial);
  }
}

TEST(PlanningDatesTest, WeekendsAndWorkingDays) {
  const struct {
    double serial;
    bool weekend;
    double nextWorking;
  } days[] = {
      {45292, false, 45292},  // Monday 1 January 2024
      {45296, false, 45296},  // Friday
      {45297, true, 45299},   // Saturday
      {45298, true, 45299},   // Sunday
      {0, false, 0},          // a Saturday, but before the weekend rule starts
      {1, false, 1},
      {7, true, 9},           // Saturday 6 January 1900
  };
  for (const auto& d : days) {
    SCOPED_TRACE(d.serial);
    EXPECT_EQ(IsWeekendSerial(d.serial), d.weekend);
    EXPECT_EQ(NextWorkingSerial(d.serial), d.nextWorking);
  }
  // Both ends count. 45292 to 45301 is ten days less one weekend, 8. 0 to 8 is nine days, of which
  // 7 and 8 are weekend while 0 and 1 are not, so 7. The last span is 100 weeks and one Monday,
  // 501.
  const struct {
    double start, finish;
    int64_t count;
  } spans[] = {
      {45292, 45301, 8}, {45292, 45296, 5}, {45297, 45298, 0}, {45296, 45299, 2},
      {45292, 45291, 0}, {45292, 45292, 1}, {0, 8, 7}, {45292, 45292 + 700, 501},
  };
  for (const auto& s : spans) {
    SCOPED_TRACE(s.start);
    EXPECT_EQ(CountWorkingDays(s.start, s.finish), s.count);
    // Counting day by day checks the table itself and ties the count to IsWeekendSerial.
    int64_t counted = 0;
    for (double d = s.start; d <= s.finish; d += 1) counted += IsWeekendSerial(d) ? 0 : 1;
    EXPECT_EQ(counted, s.count);
  }
}

TEST(PlanningDatesTest, ShortDateTextByOrder) {
  // Serial 45301 is 10 January 2024; order 0 puts the month first, 1 the day and 2 the year.
  const struct {
    int order;
    const char16_t* text;
  } cases[] = {{0, u"01/10/24"}, {1, u"10/01/24"}, {2, u"24/01/10"}, {3, u""}, {-1, u""}};
  for (const auto& c : cases) EXPECT_EQ(FormatPlanningDate(45301, c.order), c.text) << c.order;
}

}  // namespace
}  // namespace kvwiz
