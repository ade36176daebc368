// Calendar record of script dates: Doubles counting days since 1899-12-30 (serial 0), the fraction
// being the time of day. Converts serials to and from year..second, reads dates from text and
// writes the general date text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The user's date conventions the date texts follow. Defaults: month-day-year, "/" and ":".
struct ScriptLocale {
  std::u16string dateSeparator = u"/";
  std::u16string timeSeparator = u":";
  int dateOrder = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
};
ScriptLocale& GetScriptLocale();

struct DateRecord {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t weekday = 0;  // 0 Sunday .. 6 Saturday

  // Serials beyond a few million years leave the record zeroed (invalid).
  void FromSerial(double serial);
  double ToSerial() const;
  bool IsValid() const;
  void ComputeWeekday();
  // The date-text parser; the record stays invalid when no form matches.
  bool Parse(std::u16string_view text);
  std::u16string FormatGeneral() const;
};
