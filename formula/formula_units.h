// Unit factors of number constants with a unit ("10 mm", "90 deg"): model units (0.1 mm) or
// radians per unit. Formula constants use the ten-decimal degree factor, so stored formulas keep
// their values bit for bit.
#pragma once

#include "model/base/length_units.h"

inline constexpr double kFormulaDegreeFactor = 0.01745329251994;

inline double FormulaUnitFactor(int unitCode) {
  return unitCode == kUnitDegrees ? kFormulaDegreeFactor : GetLengthUnit(unitCode).factor;
}
