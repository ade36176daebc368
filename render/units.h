// The display units with their factors to model units, and conversions through them.
#pragma once

#include <array>
#include <string>

struct KVUnitRow {
  const char16_t* longName;
  double factor;  // model units (0.1 mm) per unit; radians per unit for the angle rows
  const char16_t* shortName;
};

inline constexpr int kUnitPixels = 11;
inline constexpr int kUnitPoints = 12;
inline constexpr int kUnitCount = 15;
extern const std::array<KVUnitRow, kUnitCount> KVUnitTable;

// Pixels and points count as screen pixels. A unit outside the table leaves the value unchanged.
double ConvertUnitsToInternal(double value, int unit);
double ConvertInternalToUnits(double value, int unit);

// The 1-based row whose short name equals the text after leading blanks and one trailing full
// stop are dropped (the text is shortened in place); 0 for an empty text, -1 when none matches.
int ParseUnitName(std::u16string& text);
// The short name of a row, empty outside 0..14.
std::u16string& UnitShortName(std::u16string& out, int unit);
