// The bits of a document's view option flags, which its file keeps and the drawables read to
// know what the views show.
#pragma once

#include <cstdint>

// Bits of the view option flags the file keeps; other bits are kept as they are.
inline constexpr int32_t kViewGridShown = 0x1;
inline constexpr int32_t kViewGuidesShown = 0x2;
inline constexpr int32_t kViewConnectionPointsShown = 0x4;
inline constexpr int32_t kViewPageBreaksShown = 0x20;
inline constexpr int32_t kViewRulersShown = 0x40;
// A new document shows the grid, the guides, the connection points and the rulers.
inline constexpr int32_t kDefaultViewFlags =
    kViewGridShown | kViewGuidesShown | kViewConnectionPointsShown | kViewRulersShown;
