// Line jumps: the crossings other connectors make with a route segment, kept in order along it,
// merged into jumps, and the outline points that replace the straight line at each jump.
#pragma once

#include <cstdint>
#include <vector>

#include "model/connectors/routing/route_data.h"

// Jump shapes.
inline constexpr int32_t kJumpSquare = 1;
inline constexpr int32_t kJumpArc = 2;
inline constexpr int32_t kJumpTwoSides = 3;
inline constexpr int32_t kJumpThreeSides = 4;
inline constexpr int32_t kJumpGap = 5;

// Adds a crossing to the segment ending at `vertex` (coming from `previous`); false when it is
// already listed.
bool AddCrossing(KVRouteData& vertex, const KV_DPOINT& point, int32_t crossingId, const KV_DPOINT& previous);
// One jump of width 2s per crossing, overlapping or touching jumps merged.
void BuildJumps(KVRouteData& vertex, double size);
// Outline points of every jump, in the direction of travel from `previous` to the vertex.
void AppendJumpOutlines(KVRouteData& vertex, const KV_DPOINT& previous, int32_t jumpType, double height);

// The outline of one jump travelled along +axis (`forward`) or -axis, on a vertical or horizontal
// segment; the bump goes towards smaller x or y.
void AppendSquareJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height);
void AppendArcJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height);
void AppendTwoSidedJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height);
void AppendThreeSidedJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height);
void AppendGapJump(KVRouteRun& jump, bool vertical, bool forward, double width, double height);
