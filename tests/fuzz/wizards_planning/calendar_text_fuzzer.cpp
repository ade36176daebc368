// Calendar texts as a script passes them: every text gives a period on the calendar and a scale
// the dialog can show, and its answer reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wizards/planning/calendar_text.h"
#include "wizards/planning/planning_dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const kvwiz::PPCalendarValues values = kvwiz::ReadCalendarText(text, 45292.5);
  if (!(values.start >= kvwiz::kPlanningFirstSerial && values.start <= kvwiz::kPlanningLastSerial)) std::abort();
  if (!(values.finish >= kvwiz::kPlanningFirstSerial && values.finish <= kvwiz::kPlanningLastSerial)) std::abort();
  if (values.timeScale < -1 || values.timeScale > 4) std::abort();
  const kvwiz::PPCalendarValues again = kvwiz::ReadCalendarText(kvwiz::WriteCalendarText(values), 0);
  if (again.start != values.start || again.finish != values.finish || again.timeScale != values.timeScale) std::abort();
  return 0;
}
