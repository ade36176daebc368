// Visio's units against the model's: Visio lengths are inches counted up from the bottom of the
// page or shape, the model's are tenths of a millimetre counted down from the top; Visio's angles
// turn the other way. A drawing's cells hold these internal units whatever their Unit attribute
// says (that only names how Visio shows the value), so no unit name enters the conversion.
#pragma once

#include <cstdint>
#include <optional>

// Model units per Visio inch.
inline constexpr double kVisioUnitsPerInch = 254.0;

// toModel: inches to model units; otherwise back.
double VisioLengthToModel(double x, bool toModel);
// A y value against a reference height (model units): H - y x 254 to the model, (H - y) / 254
// back. Without a reference it converts as a length.
double VisioYToModel(double y, std::optional<double> referenceHeight, bool toModel);
// Radians, the same both ways.
double VisioAngleToModel(double angle);
// A font size in inches as whole points, rounded half away from zero; nothing when the points
// do not fit 32 bits.
std::optional<int32_t> VisioSizeToPoints(double inches);
// A paper side in inches as whole model units, rounded (a written size reads back the same);
// nothing when it does not fit 32 bits.
std::optional<int32_t> VisioPaperLengthToModel(double inches);
