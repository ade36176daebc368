/*
 * Turns export units into whole twips, in a unit mode chosen at creation. Make measures the stage
 * through the same conversions that callers use later, and derives from it the fit factor those
 * conversions then apply.
 */
#include "formats/flash/geometry/flash_units.h"

#include <cmath>

int32_t FlashTruncToInt32(double v) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  // Casting a double outside the int32 range is undefined, so both ends are caught before the
  // cast.
  if (t >= 2147483647.0) return INT32_MAX;
  if (t <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(t);
}

std::optional<CFlashMovieUnits> CFlashMovieUnits::Make(double width, double height, int32_t unitMode,
                                                       int32_t frameRate, double xScale, double yScale,
                                                       std::u16string* error) {
  CFlashMovieUnits u;
  u.m_stageWidth = FlashTruncToInt32(width);
  u.m_stageHeight = FlashTruncToInt32(height);
  u.m_unitMode = unitMode;
  u.m_frameRate = frameRate;
  u.m_xScale = xScale;
  u.m_yScale = yScale;
  // The stage has to be measured unfitted, so the factor is 1 until both sides are known.
  u.m_fit = 1.0;
  const int32_t d = u.ToTwipsX(u.m_stageWidth);
  const int32_t e = u.ToTwipsY(u.m_stageHeight);
  const int32_t m = d > e ? d : e;
  if (d <= 0 || e <= 0) {
    if (error) *error = kFlashEmptyStage;
    return std::nullopt;
  }
  // A stage of 30000 by 6000 twips gets 0.5 and ends at 15000 by 3000. Enlarging needs both sides
  // below the minimum: 1000 by 400 gets 2.0.
  if (m > kFlashMaxStageTwips) u.m_fit = static_cast<double>(kFlashMaxStageTwips) / m;
  else if (d < kFlashMinStageTwips && e < kFlashMinStageTwips) u.m_fit = static_cast<double>(kFlashMinStageTwips) / m;
  return u;
}

// Fractions are cut before scaling and again after it: in the times-8 mode 1.9 gives 15.2, then
// 15, and a scale of 0.5 without fit makes that 7. An unknown mode gives -1, which leads Make to
// refuse the stage.
int32_t CFlashMovieUnits::Convert(double v, double scale) const {
  switch (m_unitMode) {
    case kFlashUnitsTimes8: return FlashTruncToInt32(std::trunc(v * 8.0) * scale * m_fit);
    case kFlashUnitsTimes20: return FlashTruncToInt32(std::trunc(v * 20.0) * scale * m_fit);
    case kFlashUnitsTwips: return FlashTruncToInt32(scale * m_fit * std::trunc(v));
    default: return -1;
  }
}

int32_t CFlashMovieUnits::ToTwipsX(double v) const { return Convert(v, m_xScale); }
int32_t CFlashMovieUnits::ToTwipsY(double v) const { return Convert(v, m_yScale); }
int32_t CFlashMovieUnits::ToTwipsAvg(double v) const {
  return static_cast<int32_t>((static_cast<int64_t>(ToTwipsY(v)) + ToTwipsX(v)) / 2);
}
