/*
 * These helpers keep a route's vertices and direction bits in agreement. A vertex describes the
 * segment that arrives at it, and the first vertex, having none, borrows the direction of the
 * second. Comparisons allow kRouteSlack on each axis separately.
 */
#include "model/connectors/routing/route_data.h"

#include <cmath>

void KVRouteData::Clear() {
  for (KVRouteRun& jump : jumps) jump.FreePoints();
  // Swapping with an empty vector releases the storage, which clear() would keep. The point and
  // flags stay.
  std::vector<KVRouteRun>().swap(jumps);
  std::vector<KVRoutePath>().swap(crossings);
}

bool RoutePointsCoincide(const KV_DPOINT& a, const KV_DPOINT& b) {
  return std::fabs(a.x - b.x) <= kRouteSlack && std::fabs(a.y - b.y) <= kRouteSlack;
}

// Requires i + 1 < route.size().
KV_DPOINT SegmentMidpoint(const KVRouteDataVector& route, size_t i) {
  const KV_DPOINT& a = route[i].point;
  const KV_DPOINT& b = route[i + 1].point;
  return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

// Only the first segment is measured; the rest are assumed to alternate. Four vertices starting
// vertically get vertical, vertical, horizontal, vertical.
void AssignSegmentDirections(KVRouteDataVector& route) {
  if (route.empty()) return;
  if (route.size() == 1) {
    route[0].SetDirection(false);
    return;
  }
  bool vertical = std::fabs(route[0].point.x - route[1].point.x) <= kRouteSlack;
  route[0].SetDirection(vertical);
  for (size_t i = 1; i < route.size(); ++i) {
    route[i].SetDirection(vertical);
    vertical = !vertical;
  }
}

void SetDirectionsFromSegments(KVRouteDataVector& route) {
  if (route.size() < 2) {
    AssignSegmentDirections(route);
    return;
  }
  for (size_t i = 1; i < route.size(); ++i) {
    // Only x is compared, so a segment of no length counts as vertical.
    route[i].SetDirection(std::fabs(route[i].point.x - route[i - 1].point.x) <= kRouteSlack);
  }
  route[0].SetDirection(route[1].IsVertical());
}

namespace {

// Order along the line is not checked, so a run that doubles back also counts as continuing.
bool RouteRunContinues(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& c) {
  bool sameX = std::fabs(a.x - b.x) <= kRouteSlack && std::fabs(b.x - c.x) <= kRouteSlack;
  bool sameY = std::fabs(a.y - b.y) <= kRouteSlack && std::fabs(b.y - c.y) <= kRouteSlack;
  return sameX || sameY;
}

}  // namespace

void MergeCollinearRuns(KVRouteDataVector& route) {
  size_t i = 1;
  while (route.size() > 2 && i + 1 < route.size()) {
    if (RouteRunContinues(route[i - 1].point, route[i].point, route[i + 1].point)) {
      // The removed vertex's segment is now part of the next one, which inherits its user-placed
      // mark.
      route[i + 1].flags |= route[i].flags & kRouteUserPlaced;
      route.erase(route.begin() + static_cast<std::ptrdiff_t>(i));
      // A removal can make the previous vertex redundant. In (0,0), (10,0), (10,5), (10,0),
      // (20,0), dropping (10,5) exposes (10,0), and stepping back reduces the route to its two
      // ends.
      if (i > 1) --i;
    } else {
      ++i;
    }
  }
  SetDirectionsFromSegments(route);
}
