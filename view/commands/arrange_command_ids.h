// Ids of the rotate, flip, order, group and centre commands.
#pragma once

#include <cstdint>

// The four stacking ids must stay consecutive, as one command row spans them from first to last.
// The flip pair and the quarter-turn pair are spanned likewise.
inline constexpr uint32_t kCommandBringToFront = 35120;
inline constexpr uint32_t kCommandSendToBack = 35121;
inline constexpr uint32_t kCommandSendBackward = 35122;
inline constexpr uint32_t kCommandBringForward = 35123;
inline constexpr uint32_t kCommandFlipHorizontal = 35124;
inline constexpr uint32_t kCommandFlipVertical = 35125;
inline constexpr uint32_t kCommandRotateRight = 35126;
inline constexpr uint32_t kCommandRotateLeft = 35127;
inline constexpr uint32_t kCommandEditText = 35128;
inline constexpr uint32_t kCommandGroup = 35130;
inline constexpr uint32_t kCommandUngroup = 35131;
inline constexpr uint32_t kCommandEditGroup = 35132;
// Small turns of the Rotate tool: +1, +0.1, -1 and -0.1 degrees.
inline constexpr uint32_t kCommandRotateStepFirst = 35134;
// The distance from the first id indexes the table of angles: 35136 - 35134 = 2 picks -1 degree. A
// further step needs a further angle.
inline constexpr uint32_t kCommandRotateStepLast = 35137;
// Not next to kCommandSelectPrevious, so the two have separate rows.
inline constexpr uint32_t kCommandSelectNext = 33169;
inline constexpr uint32_t kCommandSelectPrevious = 33204;
inline constexpr uint32_t kCommandSelectAll = 57642;
// Keeps both parts of the offset; the next two ids drop one each.
inline constexpr uint32_t kCommandCenterPage = 35228;
inline constexpr uint32_t kCommandCenterVertically = 35229;
inline constexpr uint32_t kCommandCenterHorizontally = 35230;
inline constexpr uint32_t kCommandFitToText = 36428;
