// Conversions between model units and the display units of the one length-unit table
// (`model/base/length_units.h`), with pixels and points counted as screen pixels.
#pragma once

#include <string>

#include "model/base/length_units.h"

// Pixels and points count as screen pixels. A unit outside the table leaves the value unchanged.
double ConvertUnitsToInternal(double value, int unit);
double ConvertInternalToUnits(double value, int unit);

// The 1-based row whose short name equals the text after leading blanks and one trailing full
// stop are dropped (the text is shortened in place); 0 for an empty text, -1 when none matches.
int ParseUnitName(std::u16string& text);
// The short name of a row, empty outside 0..14.
std::u16string& UnitShortName(std::u16string& out, int unit);
