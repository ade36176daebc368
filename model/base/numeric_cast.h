// Narrowing conversions with the answers of the x86 conversion instructions the stored values
// were computed with, and without undefined behaviour for NaN or values out of range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Toward zero; NaN and values outside 64 bits give INT64_MIN (whose low bits are all zero).
inline int64_t TruncateToInt64(double x) {
  if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) {
    return std::numeric_limits<int64_t>::min();
  }
  return static_cast<int64_t>(x);
}

// Toward zero; NaN and values outside 32 bits give INT32_MIN.
inline int32_t TruncateToInt32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

// Half away from zero, to 64 bits.
inline int64_t RoundHalfAway(double x) { return TruncateToInt64(x < 0.0 ? x - 0.5 : x + 0.5); }

// The nearest float; beyond the float range, an infinity of the same sign.
inline float ToNearestFloat(double x) {
  if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max()) {
    // Values that round to the largest float still do.
    const float largest = std::numeric_limits<float>::max();
    const double halfUlp = 0x1p103;
    if (std::fabs(x) < static_cast<double>(largest) + halfUlp) return x < 0 ? -largest : largest;
    return x < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(x);
}
