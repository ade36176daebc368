// Where the fill patterns sit in the fill-pattern lists: bitmap patterns 0 to 38 at their own
// positions, then the gradient fills 50 to 69 (patterns 39 to 49 do not exist).
#pragma once

#include <cstdint>

inline constexpr int32_t kLastBitmapPatternPosition = 38;
inline constexpr int32_t kLastFillPatternPosition = 58;
inline constexpr int32_t kFirstGradientPattern = 50;
inline constexpr int32_t kGradientPatternOffset =
    kFirstGradientPattern - (kLastBitmapPatternPosition + 1);

// -1 for a negative position (nothing selected).
constexpr int32_t FillPatternOfPosition(int32_t position) {
  if (position < 0) return -1;
  return position > kLastBitmapPatternPosition ? position + kGradientPatternOffset : position;
}

constexpr int32_t PositionOfFillPattern(int32_t pattern) {
  return pattern > kLastBitmapPatternPosition ? pattern - kGradientPatternOffset : pattern;
}
