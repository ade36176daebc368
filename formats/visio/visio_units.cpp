/*
 * Converts lengths, y positions, angles and sizes between Visio's inches and the model's units,
 * with one shared rounding for the results that must be whole numbers.
 */
#include "formats/visio/visio_units.h"

#include <cmath>

namespace {

std::optional<int32_t> RoundedInt32(double x) {
  // The margin just above one half lifts 2.49999995 to 3, so a half slightly lost to
  // floating-point error still rounds away from zero.
  const double rounded = std::trunc(x < 0.0 ? x - 0.5000001 : x + 0.5000001);
  // Written as a negated test so that NaN, which fails both comparisons, also gives nothing;
  // casting it would be undefined.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

}  // namespace

double VisioLengthToModel(double x, bool toModel) {
  return toModel ? x * kVisioUnitsPerInch : x / kVisioUnitsPerInch;
}

double VisioYToModel(double y, std::optional<double> referenceHeight, bool toModel) {
  if (!referenceHeight) return VisioLengthToModel(y, toModel);
  // At reference height 2540, 3 inches give 2540 - 762 = 1778, and 1778 gives 3 back.
  return toModel ? *referenceHeight - y * kVisioUnitsPerInch
                 : (*referenceHeight - y) / kVisioUnitsPerInch;
}

double VisioAngleToModel(double angle) { return -angle; }

std::optional<int32_t> VisioSizeToPoints(double inches) { return RoundedInt32(inches * 72.0); }

std::optional<int32_t> VisioPaperLengthToModel(double inches) {
  return RoundedInt32(inches * kVisioUnitsPerInch);
}
