/*
 * Converts calendar settings to and from a short line of three numbers. Reading is tolerant: it
 * keeps the leading numbers it can parse, fills in the rest with defaults and forces the results
 * into range, so it has no failure result. Writing produces text that the reader accepts again.
 */
#include "wizards/planning/calendar_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text_encoding.h"
#include "wizards/planning/planning_dates.h"

namespace kvwiz {

namespace {

// Reads the numbers at the front of the text as "%lf %lf %ld" would, stopping at the first that
// is missing; answers how many were read.
int ReadCalendarNumbers(const std::string& text, double* start, double* finish, long* scale) {
  const char* p = text.c_str();
  char* end = nullptr;
  double values[2];
  for (int i = 0; i < 2; ++i) {
    const double value = std::strtod(p, &end);
    // No digits, an infinity or a NaN all count as a missing number, which keeps the floor and
    // clamp in ReadCalendarText on finite values.
    if (end == p || !std::isfinite(value)) return i;
    values[i] = value;
    p = end;
    if (i == 0) *start = values[0];
    if (i == 1) *finish = values[1];
  }
  // strtol reports overflow only through errno and does not reset it on success, so an old error
  // would otherwise reject a good number.
  errno = 0;
  const long value = std::strtol(p, &end, 10);
  if (end == p || errno != 0) return 2;
  *scale = value;
  return 3;
}

}  // namespace

PPCalendarValues ReadCalendarText(std::u16string_view text, double today) {
  // Copying stops at the first NUL or non-ASCII character; whatever stands before it is still
  // parsed.
  std::string ascii;
  for (const char16_t c : text) {
    if (c == 0 || c > 127) break;
    ascii.push_back(static_cast<char>(c));
  }
  double start = 0, finish = 0;
  long scale = 0;
  const int read = ReadCalendarNumbers(ascii, &start, &finish, &scale);
  PPCalendarValues values;
  // Fractions of a day are dropped: "45000.7 45010" gives 45000, 45010 and scale 0. A missing
  // finish takes the start after its clamping.
  values.start = read >= 1 ? std::clamp(std::floor(start), kPlanningFirstSerial, kPlanningLastSerial) : std::floor(today);
  values.finish = read >= 2 ? std::clamp(std::floor(finish), kPlanningFirstSerial, kPlanningLastSerial) : values.start;
  // A missing scale means days, but one that is present and out of range means none chosen: 7
  // becomes -1.
  values.timeScale = read >= 3 ? (scale >= 0 && scale <= 4 ? static_cast<int>(scale) : -1) : 0;
  return values;
}

std::u16string WriteCalendarText(const PPCalendarValues& values) {
  char text[96];
  // "%.0f" writes no decimals, so start 45000, finish 45030 and scale 2 become "45000 45030 2".
  std::snprintf(text, sizeof text, "%.0f %.0f %d", values.start, values.finish, values.timeScale);
  return kvplatform::Utf8ToUtf16String(text);
}

}  // namespace kvwiz
