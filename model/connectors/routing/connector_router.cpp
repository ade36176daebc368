#include "model/connectors/routing/connector_router.h"

#include <algorithm>
#include <cmath>

#include "model/connectors/routing/route_editing.h"
#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_line_search.h"
#include "model/connectors/routing/route_work.h"

namespace {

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
  if (!fullRouter) return true;
  std::erase_if(work.obstacles, [](const KVRouteObstacle& o) { return !FiniteBox(o.box) || !FiniteBox(o.worldBox); });
  return FiniteBox(work.routeBox);
}

void GrowCorridor(KV_DRECT& box, const KV_DRECT& by) {
  box.left = std::min(box.left, by.left);
  box.top = std::min(box.top, by.top);
  box.right = std::max(box.right, by.right);
  box.bottom = std::max(box.bottom, by.bottom);
}

// The box of the two ends and their glued shapes' obstacle boxes, grown by `pad` on every side
// and kept inside the route box (obstacles outside the route box were never collected).
KV_DRECT CorridorAroundEnds(const KVRouteWork& work, double pad, const KV_DRECT& routeBox) {
  const KV_DPOINT& b = work.begin.point;
  const KV_DPOINT& e = work.end.point;
  KV_DRECT box{std::min(b.x, e.x), std::min(b.y, e.y), std::max(b.x, e.x), std::max(b.y, e.y)};
  for (const KVRouteEnd* end : {&work.begin, &work.end}) {
    if (end->hasShape) GrowCorridor(box, end->obstacleBox);
  }
  // Segments the user placed become lines of their own; they stay inside the corridor.
  if (work.currentRoute != nullptr) {
    const KVRouteDataVector& route = *work.currentRoute;
    for (size_t i = 1; i < route.size(); ++i) {
      if ((route[i].flags & kRouteUserPlaced) == 0) continue;
      const KV_DPOINT& p = route[i - 1].point;
      const KV_DPOINT& q = route[i].point;
      GrowCorridor(box, {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)});
    }
  }
  return {std::max(box.left - pad, routeBox.left), std::max(box.top - pad, routeBox.top),
          std::min(box.right + pad, routeBox.right), std::min(box.bottom + pad, routeBox.bottom)};
}

double CorridorFirstPad(const KVRouteWork& work) {
  double pad = 2 * work.margin;
  for (const KVRouteEnd* end : {&work.begin, &work.end}) {
    if (!end->hasShape) continue;
    const KV_DRECT& box = end->obstacleBox;
    pad = std::max({pad, box.right - box.left, box.bottom - box.top});
  }
  return std::isfinite(pad) && pad > 1.0 ? pad : 1.0;
}

// Stands for the part of a corridor an L-shaped try leaves out; never a drawable's id.
constexpr int32_t kCorridorWallId = -2;

bool BoxWithin(const KV_DRECT& inner, const KV_DRECT& outer) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// The box of one end (its glued shape's obstacle box, or the point) grown by `pad`.
KV_DRECT EndBand(const KVRouteEnd& end, double pad) {
  KV_DRECT box{end.point.x, end.point.y, end.point.x, end.point.y};
  if (end.hasShape) GrowCorridor(box, end.obstacleBox);
  return {box.left - pad, box.top - pad, box.right + pad, box.bottom + pad};
}

// The walls that leave of the corridor only an L: the rows of `rows` and the columns of `columns`.
std::vector<KV_DRECT> CorridorWalls(const KV_DRECT& corridor, const KV_DRECT& rows, const KV_DRECT& columns) {
  const std::pair<double, double> ys[2] = {{corridor.top, rows.top}, {rows.bottom, corridor.bottom}};
  const std::pair<double, double> xs[2] = {{corridor.left, columns.left}, {columns.right, corridor.right}};
  std::vector<KV_DRECT> walls;
  for (const auto& y : ys) {
    for (const auto& x : xs) {
      if (y.first < y.second && x.first < x.second) walls.push_back({x.first, y.first, x.second, y.second});
    }
  }
  return walls;
}

// The obstacles meeting the corridor, less those wholly behind a wall, then the walls.
void FillCorridorObstacles(KVRouteWork& work, const KV_DRECT& corridor, const std::vector<KV_DRECT>& walls) {
  work.obstacles.clear();
  for (const KVRouteObstacle& obstacle : work.allObstacles) {
    if (!obstacle.box.Meets(corridor)) continue;
    bool walledOff = !work.IsGluedShape(obstacle) &&
                     std::any_of(walls.begin(), walls.end(), [&](const KV_DRECT& w) { return BoxWithin(obstacle.box, w); });
    if (!walledOff) work.obstacles.push_back(obstacle);
  }
  for (const KV_DRECT& wall : walls) {
    KVRouteObstacle obstacle;
    obstacle.box = obstacle.worldBox = wall;
    obstacle.id = kCorridorWallId;
    work.obstacles.push_back(obstacle);
  }
}

// A route found in an L-shaped band with at most this many runs is kept without trying the
// whole corridor.
constexpr int32_t kBandRunsTaken = 9;

// Whether route a comes before route b in the search's order: fewer runs, then the larger total
// line kind, then the shorter.
bool RanksBefore(const KVFoundRoute& a, const KVFoundRoute& b) {
  if (a.runs != b.runs) return a.runs < b.runs;
  if (a.weight != b.weight) return a.weight > b.weight;
  return a.cost < b.cost;
}

bool RouteInRegion(KVRouteWork& work, const KV_DRECT& corridor, const std::vector<KV_DRECT>& walls) {
  work.routeBox = corridor;
  FillCorridorObstacles(work, corridor, walls);
  ++work.gridsLaid;
  RouteAroundObstacles(work);
  return FindRoute(work);
}

// Lays the grid and searches it. A large obstacle range is tried in a corridor around the ends
// first: the two L-shaped bands along the ends' rows and columns, then the whole corridor, which
// is widened until it holds a route or takes in the whole route box. The search grows faster than
// the obstacles, and a route that exists near the ends is rarely much shorter further out. The
// lines of each try end at its edges or walls and are cut by every obstacle meeting it, so a route
// keeps clear of every obstacle however many were collected. The work is left with the last
// corridor as its route box and the obstacles meeting it (all of them in allObstacles).
bool RouteInCorridors(KVRouteWork& work) {
  work.gridsLaid = 1;
  work.allObstacles.clear();
  if (work.obstacles.size() <= work.wholeBoxObstacles) {
    RouteAroundObstacles(work);
    return FindRoute(work);
  }
  const KV_DRECT whole = work.routeBox;
  work.allObstacles.swap(work.obstacles);
  double pad = CorridorFirstPad(work);
  work.gridsLaid = 0;
  bool first = true;
  for (;;) {
    KV_DRECT corridor = CorridorAroundEnds(work, pad, whole);
    bool wholeBox = corridor.left <= whole.left && corridor.top <= whole.top &&
                    corridor.right >= whole.right && corridor.bottom >= whole.bottom;
    if (first) {
      first = false;
      const KV_DRECT beginBand = EndBand(work.begin, 2 * work.margin);
      const KV_DRECT endBand = EndBand(work.end, 2 * work.margin);
      for (const auto& [rows, columns] : {std::pair{beginBand, endBand}, std::pair{endBand, beginBand}}) {
        std::vector<KV_DRECT> walls = CorridorWalls(corridor, rows, columns);
        if (walls.empty()) continue;
        if (RouteInRegion(work, corridor, walls)) {
          std::erase_if(work.obstacles, [](const KVRouteObstacle& o) { return o.id == kCorridorWallId; });
          if (work.found.runs <= kBandRunsTaken) return true;
          // A narrow band among scattered shapes makes the route weave: the whole corridor is
          // searched too and the better route kept, as the search itself ranks routes.
          KVFoundRoute band = std::move(work.found);
          if (RouteInRegion(work, corridor, {}) && !RanksBefore(band, work.found)) return true;
          work.found = std::move(band);
          return true;
        }
      }
    }
    if (RouteInRegion(work, corridor, {})) return true;
    if (wholeBox) return false;
    pad *= 3;
  }
}

}  // namespace

void AppendRoutePoint(KVRouteDataVector& route, const KV_DPOINT& point) {
  KVRouteData record;
  record.point = point;
  if (!route.empty()) {
    record.SetDirection(point.x == route.back().point.x);
  }
  route.push_back(record);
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
  old.swap(route);
  if (points.size() < 2) return;
  for (const KV_DPOINT& point : points) AppendRoutePoint(route, point);
  RemoveDuplicateVertices(route, nullptr);
  MergeCollinearRuns(route);
  if (old.size() <= 2) return;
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
    work.currentRoute = nullptr;
    route.clear();
    BuildPlainRoute(work, route, nullptr);
    return KVRouteOutcome::kPlain;
  }
  bool connected = false;
  if (fullRouter) {
    GrowRouteBoxByUserRuns(work);
    connected = RouteInCorridors(work);
  } else {
    BuildSimpleGrid(work);
    work.gridsLaid = 1;
    connected = FindRoute(work);
  }
  work.currentRoute = nullptr;
  KVRouteOutcome outcome = KVRouteOutcome::kRouted;
  if (connected) {
    BuildRouteRecords(work.found.points, route);
  } else {
    route.clear();
    BuildPlainRoute(work, route, nullptr);
    MergeCollinearRuns(route);
    outcome = KVRouteOutcome::kPlain;
  }
  return outcome;
}
