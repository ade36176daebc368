// The keys that name resources in the output. The collectors and the page drawing compute them
// alike, so that what is drawn finds what was collected.
#pragma once

#include <cstdint>

// A shape's fill gradient, or its shadow gradient.
inline int32_t PaintGradientKey(int32_t paintId, bool shadow) {
  return static_cast<int32_t>(2 * static_cast<int64_t>(paintId) + 100 + (shadow ? 1 : 0));
}
