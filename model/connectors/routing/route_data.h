// The route of a self-routing connector: one record per vertex, running from the connector's end
// point (record 0) to its begin point (last record), with the crossings and line jumps that hang
// on the segment ending at each vertex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

// Flag bits of a route record; each describes the segment that ends at the record.
inline constexpr uint32_t kRouteUserPlaced = 0x01;
inline constexpr uint32_t kRouteRedraw = 0x02;
inline constexpr uint32_t kRouteHasJumps = 0x04;
inline constexpr uint32_t kRouteVertical = 0x08;
inline constexpr uint32_t kRouteHorizontal = 0x10;
inline constexpr uint32_t kRouteDirectionBits = kRouteVertical | kRouteHorizontal;

// Route coordinates compare with this slack.
inline constexpr double kRouteSlack = 1e-6;

// A point where another connector crosses a segment.
struct KVRoutePath {
  KV_DPOINT point;
  int32_t crossingId = 0;
};

// One line jump; the outline is derived from the crossings and never stored.
struct KVRouteRun {
  KV_DPOINT point;
  double size = 0.0;
  std::vector<KV_DPOINT> outline;

  void FreePoints() { std::vector<KV_DPOINT>().swap(outline); }
};

struct KVRouteData {
  std::vector<KVRoutePath> crossings;
  std::vector<KVRouteRun> jumps;
  KV_DPOINT point;
  uint32_t flags = 0;

  void Clear();
  int32_t GetRunCount() const { return static_cast<int32_t>(jumps.size()); }
  bool IsVertical() const { return (flags & kRouteVertical) != 0; }
  bool IsHorizontal() const { return (flags & kRouteHorizontal) != 0; }
  void SetDirection(bool vertical) {
    flags = (flags & ~kRouteDirectionBits) | (vertical ? kRouteVertical : kRouteHorizontal);
  }
};

using KVRouteDataVector = std::vector<KVRouteData>;

// Alternating direction bits from the first segment on: right for a route the router or an edit
// left orthogonal.
void AssignSegmentDirections(KVRouteDataVector& route);
// Direction bits read from each segment itself, so a route that does not alternate (a diagonal
// fallback, a run not yet merged) is still described truthfully.
void SetDirectionsFromSegments(KVRouteDataVector& route);
// Removes every vertex lying inside a straight run (its neighbours share its x or its y), so
// consecutive segments turn; the user-placed bit of a merged segment survives on the merged one.
void MergeCollinearRuns(KVRouteDataVector& route);

bool RoutePointsCoincide(const KV_DPOINT& a, const KV_DPOINT& b);
// The average of records i and i + 1.
KV_DPOINT SegmentMidpoint(const KVRouteDataVector& route, size_t i);

// Payload of a segment-position command: the segment's midpoint, bit 0 of the record ending it
// and the segment index i (records i to i + 1).
struct KVSegmentPosition {
  KV_DPOINT middle;
  uint32_t userPlaced = 0;
  int32_t index = 0;
};
