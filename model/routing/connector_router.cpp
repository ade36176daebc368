/*
 * Turns a routing job into the records of a connector's route. RouteConnector checks the inputs,
 * prepares the work with the full or the simple method, runs the search and converts the points
 * found, or falls back to the plain route. The incoming route is input as well as output: the work
 * points to it until the search is over, and its user-placed runs are then carried over, so it
 * must not be cleared early.
 */
#include "model/routing/connector_router.h"

#include <cmath>

#include "model/routing/route_editing.h"
#include "model/routing/route_grid.h"
#include "model/routing/route_line_search.h"
#include "model/routing/route_work.h"

namespace {

// Record i stands for the run from point i - 1 to point i. Only the line has to match, not the
// extent: a user-placed run from (2, 0) to (2, 5) matches any vertical run at x = 2. Coordinates
// are compared exactly.
bool OldUserRunOnLine(const KVRouteDataVector& old, bool vertical, double at) {
  for (size_t i = 1; i < old.size(); ++i) {
    if ((old[i].flags & kRouteUserPlaced) == 0) continue;
    const KV_DPOINT& a = old[i - 1].point;
    const KV_DPOINT& b = old[i].point;
    bool oldVertical = a.x == b.x;
    if (oldVertical != vertical) continue;
    if (vertical ? a.x == at : (a.y == b.y && a.y == at)) return true;
  }
  return false;
}

bool FinitePoint(const KV_DPOINT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool FiniteBox(const KV_DRECT& b) {
  return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom);
}

// Coordinates come from formulas: a NaN or infinite one would break the grid's orderings, so such
// obstacles are left out and such ends get the plain route.
bool RouteInputsFinite(KVRouteWork& work, bool fullRouter) {
  if (!FinitePoint(work.begin.point) || !FinitePoint(work.end.point)) return false;
  // The obstacles and the route box are checked for the full router only.
  if (!fullRouter) return true;
  // This removes the entries from the caller's work, not from a copy.
  std::erase_if(work.obstacles, [](const KVRouteObstacle& o) { return !FiniteBox(o.box) || !FiniteBox(o.worldBox); });
  return FiniteBox(work.routeBox);
}

}  // namespace

void AppendRoutePoint(KVRouteDataVector& route, const KV_DPOINT& point) {
  KVRouteData record;
  record.point = point;
  if (!route.empty()) {
    record.SetDirection(point.x == route.back().point.x);
  }
  route.push_back(record);
  // The first record has no run before it, so it takes its direction from the second once that is
  // known.
  if (route.size() == 2) {
    route[0].flags = (route[0].flags & ~kRouteDirectionBits) | (route[1].flags & kRouteDirectionBits);
  }
}

void BuildRouteRecords(const KVRouteWork& work, KVRouteDataVector& route) {
  KVFoundRoute found;
  FoundRouteFromNodes(work, found);
  BuildRouteRecords(found.points, route);
}

void BuildRouteRecords(const std::vector<KV_DPOINT>& points, KVRouteDataVector& route) {
  KVRouteDataVector old;
  // The swap saves the old records and empties the route in one step, so fewer than two points
  // leave an empty route.
  old.swap(route);
  if (points.size() < 2) return;
  for (const KV_DPOINT& point : points) AppendRoutePoint(route, point);
  RemoveDuplicateVertices(route, nullptr);
  MergeCollinearRuns(route);
  if (old.size() <= 2) return;
  // Marks are set only after duplicates and collinear runs are gone, because that clean-up can
  // change which record ends a run. Slanted runs get no mark.
  for (size_t i = 1; i < route.size(); ++i) {
    const KV_DPOINT& a = route[i - 1].point;
    const KV_DPOINT& b = route[i].point;
    bool vertical = a.x == b.x;
    if (!vertical && a.y != b.y) continue;
    if (OldUserRunOnLine(old, vertical, vertical ? b.x : b.y)) route[i].flags |= kRouteUserPlaced;
  }
}

KVRouteOutcome RouteConnector(KVRouteWork& work, bool fullRouter, KVRouteDataVector& route) {
  work.currentRoute = &route;
  if (!RouteInputsFinite(work, fullRouter)) {
    // Both ways out reset the pointer, so the work does not keep the address of the caller's route
    // after the return.
    work.currentRoute = nullptr;
    route.clear();
    BuildPlainRoute(work, route, nullptr);
    return KVRouteOutcome::kPlain;
  }
  if (fullRouter) {
    GrowRouteBoxByUserRuns(work);
    RouteAroundObstacles(work);
  } else {
    BuildSimpleGrid(work);
  }
  bool connected = FindRoute(work);
  work.currentRoute = nullptr;
  KVRouteOutcome outcome = KVRouteOutcome::kRouted;
  if (connected) {
    BuildRouteRecords(work.found.points, route);
  } else {
    // The old records are dropped before the plain route is built, so no user-placed marks are
    // carried over on this path.
    route.clear();
    BuildPlainRoute(work, route, nullptr);
    MergeCollinearRuns(route);
    outcome = KVRouteOutcome::kPlain;
  }
  return outcome;
}
