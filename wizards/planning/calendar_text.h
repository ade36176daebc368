// The calendar dialog's text: start serial, finish serial and time scale, separated by blanks.
#pragma once

#include <string>

namespace kvwiz {

struct PPCalendarValues {
  double start = 0;
  double finish = 0;
  int timeScale = 0;  // 0 day, 1 week, 2 month, 3 quarter, 4 year; -1 none chosen
};

// Values the text does not hold: the start is today, the finish the start, the scale days.
PPCalendarValues ReadCalendarText(std::u16string_view text, double today);
std::u16string WriteCalendarText(const PPCalendarValues& values);

}  // namespace kvwiz
