// The user's locale as the script run time reads it: date and time separators and orders, the
// named date and time patterns, the week rules, number settings and the day and month names.
// One record, filled from the system at start-up; tests install fixed values.
#pragma once

#include <array>
#include <string>

namespace kvplatform {

struct LocaleSettings {
  std::u16string dateSeparator = u"/";
  std::u16string timeSeparator = u":";
  int dateOrder = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
  // Patterns in the script language's format notation.
  std::u16string shortDateFormat = u"m/d/yyyy";
  std::u16string longDateFormat = u"dddd, mmmm dd, yyyy";
  std::u16string timeFormat = u"h:mm:ss";
  int firstDayOfWeek = 1;   // 1 Sunday .. 7 Saturday
  int firstWeekOfYear = 1;  // 1 the week of January 1, 2 the first four-day week, 3 the first full week

  // Number formatting.
  int decimals = 2;
  int leadingZero = 1;
  int grouping = 3;
  int negativeMode = 1;  // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
  std::u16string decimalSeparator = u".";
  std::u16string thousandsSeparator = u",";

  std::array<std::u16string, 7> dayNames = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday",
                                            u"Thursday", u"Friday", u"Saturday"};
  std::array<std::u16string, 7> shortDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  std::array<std::u16string, 12> monthNames = {u"January", u"February", u"March",     u"April",
                                               u"May",     u"June",     u"July",      u"August",
                                               u"September", u"October", u"November", u"December"};
  std::array<std::u16string, 12> shortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                    u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  std::u16string amDesignator = u"AM";
  std::u16string pmDesignator = u"PM";
};

// The settings of the process environment's locale (LC_ALL, LC_TIME, LC_NUMERIC, LANG); the
// defaults above for whatever the system does not say.
LocaleSettings ReadSystemLocale();

}  // namespace kvplatform
