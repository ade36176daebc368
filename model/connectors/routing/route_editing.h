// Editing a route by hand (segment and vertex moves, the clean-up of degenerate vertices) and the
// plain route that replaces the router when auto-routing is off or finds nothing. Operations that
// an undo step records take an optional out-list of the commands' payloads: the route as it was
// (route snapshot) or segment positions.
#pragma once

#include <cstdint>
#include <vector>

#include "model/connectors/routing/route_data.h"

struct KVRouteEnd;
struct KVRouteWork;

// Route handle kinds.
inline constexpr uint32_t kHandleCorner = 0x4000;
inline constexpr uint32_t kHandleFirstCorner = 0x10000;
inline constexpr uint32_t kHandleLastCorner = 0x20000;
inline constexpr uint32_t kHandleVerticalMiddle = 0x48000;
inline constexpr uint32_t kHandleHorizontalMiddle = 0x88000;

// False for an index outside the route.
bool MakeSegmentPosition(const KVRouteDataVector& route, int32_t index, KVSegmentPosition& out);
// Moves segment i so that it passes through the point; false for an index outside the route.
bool SetSegmentPosition(KVRouteDataVector& route, const KV_DPOINT& point, int32_t index);
// Restores a segment position, appending the inverse first when `undo` is given.
bool ApplySegmentPosition(KVRouteDataVector& route, const KVSegmentPosition& position,
                          std::vector<KVSegmentPosition>* undo);
// Moves the segment at vertex `index` through `point`; the user-placed flag goes on the record
// that ends the moved segment. False when nothing moved.
bool MoveRouteVertex(KVRouteDataVector& route, const KV_DPOINT& point, uint32_t handleKind,
                     int32_t index, bool userPlaced, std::vector<KVSegmentPosition>* undo);
// Removes coincident neighbours and merges the collinear runs around them; `snapshot` receives the
// route as it was before the first removal. True when anything was removed.
bool RemoveDuplicateVertices(KVRouteDataVector& route, KVRouteDataVector* snapshot);
// Splits segment i (records i to i + 1) at its middle with two coincident vertices: the first
// keeps the segment's direction bit, the second takes the other, so the route still alternates.
// False for an index outside the route.
bool InsertJog(KVRouteDataVector& route, int32_t index);
// Inserts a vertex next to the begin (before the last record) or the end (after record 0) and
// keeps the far neighbour's segment axis-parallel.
void InsertEndVertex(KVRouteDataVector& route, const KV_DPOINT& vertex, bool atBegin);
// Drops a degenerate segment next to either end; true when records were removed.
bool TrimEndSegments(KVRouteDataVector& route, KVRouteDataVector* snapshot);
// The route without auto-routing: a straight run, or a Z with the jog between the ends, fitted to
// the ends in `work` and stepped off the shapes' edges. A route of fewer than two records starts
// as the two ends. `snapshot` receives the route before a trim.
void BuildPlainRoute(const KVRouteWork& work, KVRouteDataVector& route, KVRouteDataVector* snapshot);
