#include "render/units.h"

#include "model/draw/measure_port.h"
#include "model/draw/tool.h"

const std::array<KVUnitRow, kUnitCount> KVUnitTable = {{
    {u"yards", 9144, u"yd"},
    {u"feet, decimal", 3048, u"ft"},
    {u"feet, decimal inches", 3048, u"ft"},
    {u"feet, fractional inches", 3048, u"ft"},
    {u"inches, decimal", 254, u"in"},
    {u"inches, fractional", 254, u"in"},
    {u"meters", 10000, u"m"},
    {u"centimeters", 100, u"cm"},
    {u"millimeters", 10, u"mm"},
    {u"kilometers", 10000000, u"km"},
    {u"miles", 16093440, u"mi"},
    {u"pixels", 1, u"pix"},
    {u"points", 1, u"pt"},
    {u"radians", 1, u"rad"},
    {u"degrees", 0.01745329251994, u"deg"},
}};

namespace {

bool IsScreenUnit(int unit) { return unit == kUnitPixels || unit == kUnitPoints; }

}  // namespace

double ConvertUnitsToInternal(double value, int unit) {
  if (unit < 0 || unit >= kUnitCount) return value;
  const double factor = KVUnitTable[unit].factor;
  if (IsScreenUnit(unit)) return value * factor * 254 / GetScreenDpiX();
  return value * factor;
}

double ConvertInternalToUnits(double value, int unit) {
  if (unit < 0 || unit >= kUnitCount) return value;
  const double factor = KVUnitTable[unit].factor;
  if (IsScreenUnit(unit)) return value / (254.0 / GetScreenDpiX() * factor);
  return value / factor;
}

int ParseUnitName(std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  text.erase(0, first == std::u16string::npos ? text.size() : first);
  if (!text.empty() && text.back() == u'.') text.pop_back();
  if (text.empty()) return 0;
  for (int row = 0; row < kUnitCount; ++row) {
    if (text == KVUnitTable[row].shortName) return row + 1;
  }
  return -1;
}

std::u16string& UnitShortName(std::u16string& out, int unit) {
  out = unit >= 0 && unit < kUnitCount ? KVUnitTable[unit].shortName : u"";
  return out;
}
