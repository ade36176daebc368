// What the geometry panel's fields mean in each of its modes, and how their typed texts become the
// values it sends: lengths in the document's unit, the size percentages, the angle in degrees (or
// radians when the text says so).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/panelvalues/panel_values.h"

// The panel's modes; each is also the item data of its entry in the mode list (the number of the
// entry's text).
enum class KVGeometryMode : int32_t {
  kNone = 0,
  kDimensions = 498,
  kPosition = 499,
  kEndPoints = 500,
};

// The four length fields, by row and column, and the angle field.
enum class KVGeometryField { kRow1Column1, kRow2Column1, kRow1Column2, kRow2Column2, kAngle };
inline constexpr int kGeometryLengthFieldCount = 4;

struct KVGeometryModeTexts {
  std::u16string row1;  // the row labels
  std::u16string row2;
  std::u16string column1;  // the column headers
  std::u16string column2;
  std::u16string percent1;  // the signs after the second column
  std::u16string percent2;
};

// The labels of a mode; kNone has the Dimensions texts.
KVGeometryModeTexts GeometryModeTexts(KVGeometryMode mode);
// The mode list's entry text of a mode.
const std::u16string& GeometryModeName(KVGeometryMode mode);

// What a field sets in a mode: in Dimensions the second column is the percentage of the first's
// value, so it sets the same kind.
KVGeometryKind GeometryFieldKind(KVGeometryField field, KVGeometryMode mode);
// Whether the field holds a percentage of the stored size rather than a length.
bool IsGeometryPercentField(KVGeometryField field, KVGeometryMode mode);

// A length typed into a length field, in model units; nothing for text that is not a length.
// Anything from a '%' on (after the first character) is left out.
std::optional<double> ReadGeometryLength(std::u16string_view text, int unit);
// The number typed into a percentage field ("150", "150%"); nothing for text that is not a number.
std::optional<double> ReadGeometryPercent(std::u16string_view text, int unit);
// The angle typed, in radians: degrees unless the text says "radians".
std::optional<double> ReadGeometryAngle(std::u16string_view text);

// The angle as the field shows it: degrees with one decimal and "deg".
std::u16string FormatGeometryAngle(double radians);
// A length as the fields show it, with the unit's name.
std::u16string FormatGeometryLength(double value, int unit);

// The angle after `steps` one-degree steps of the spin arrows (up raises it), brought back within
// a half turn either way.
double StepGeometryAngle(double radians, int steps);

// The messages a refused text gets.
std::u16string GeometryLengthRefusal();
std::u16string GeometryPercentRefusal();
std::u16string GeometryAngleRefusal();
