// Calendar record of script dates: Doubles counting days since 1899-12-30 (serial 0), the fraction
// being the time of day. Converts serials to and from year..second, reads dates from text and
// writes the general date text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/locale_settings.h"

// The user's date, time and number conventions that the date texts and FORMAT follow. The host
// fills it from the system (kvplatform::ReadSystemLocale); until then it holds fixed defaults
// (month-day-year, "/" and ":").
using ScriptLocale = kvplatform::LocaleSettings;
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
  // Fills the record from a C broken-down time.
  void FromCTime(const struct tm& time);
  bool IsLeapYear() const;
  int32_t DayOfYear() const;  // 1 for January 1
  // Pattern formatting (FORMAT's date patterns), at most 256 characters.
  std::u16string Format(std::u16string_view pattern, int32_t firstDayOfWeek, int32_t firstWeekOfYear) const;
  std::u16string FormatLongDate() const;
  std::u16string FormatMediumDate() const;
  std::u16string FormatShortDate() const;
  std::u16string FormatLongTime() const;
  std::u16string FormatMediumTime() const;
  std::u16string FormatShortTime() const;
};

// The local date and time now.
DateRecord CurrentLocalTime();
