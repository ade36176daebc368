// How the Grid & Rulers fields show and read a length: a short number in the document's unit,
// and a typed number with an optional unit name in any case and with blanks anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The model length as a number of the unit, five significant digits at most: "25.4", "0.5".
std::u16string FormatGridNumber(double value, int unit);
// The same with the unit's short name: "25.4 mm", "0.5 in".
std::u16string FormatGridLength(double value, int unit);
// The typed text in model units; a name that is no length unit (or "pix" and later) leaves the
// number in `documentUnit`. Nothing when the text does not start with a number.
std::optional<double> ParseGridLength(std::u16string_view text, int documentUnit);
