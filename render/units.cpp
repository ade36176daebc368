/*
 * Converts lengths by the factor of their row in the unit table; pixels and points are also scaled
 * by 254 over the screen's horizontal resolution, so their results depend on the screen. The two
 * conversions are inverses of each other.
 */
#include "render/units.h"

#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"

namespace {

bool IsScreenUnit(int unit) { return unit == kUnitPixels || unit == kUnitPoints; }

}  // namespace

double ConvertUnitsToInternal(double value, int unit) {
  if (unit < 0 || unit >= kLengthUnitCount) return value;
  const double factor = GetLengthUnit(unit).factor;
  // With a factor of 1 at 96 dots per inch, 96 gives 254.
  if (IsScreenUnit(unit)) return value * factor * 254 / GetScreenDpiX();
  return value * factor;
}

double ConvertInternalToUnits(double value, int unit) {
  if (unit < 0 || unit >= kLengthUnitCount) return value;
  const double factor = GetLengthUnit(unit).factor;
  if (IsScreenUnit(unit)) return value / (254.0 / GetScreenDpiX() * factor);
  return value / factor;
}

// The match is exact, case included. The result is one more than the row, so subtract 1 before
// passing it to the other functions here.
int ParseUnitName(std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  text.erase(0, first == std::u16string::npos ? text.size() : first);
  if (!text.empty() && text.back() == u'.') text.pop_back();
  if (text.empty()) return 0;
  for (int row = 0; row < kLengthUnitCount; ++row) {
    if (text == GetLengthUnit(row).short_name) return row + 1;
  }
  return -1;
}

std::u16string& UnitShortName(std::u16string& out, int unit) {
  out = unit >= 0 && unit < kLengthUnitCount ? GetLengthUnit(unit).short_name : u"";
  return out;
}
