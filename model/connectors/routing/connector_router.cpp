#include "model/connectors/routing/connector_router.h"

#include <algorithm>
#include <cmath>

#include "model/connectors/routing/route_editing.h"
#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_legs.h"
#include "model/connectors/routing/route_line_search.h"
#include "model/connectors/routing/route_straighten.h"
#include "model/connectors/routing/route_visibility_search.h"
#include "model/connectors/routing/route_work.h"

namespace {

// A bend costs as much as this many margins of length in the second look among many obstacles:
// a dearer bend widens the region any cheaper route may lie in, and fewer routes get the look.
constexpr double kVisibilityBendPenalty = 0.5;
// A direct route of at most this many bends is kept as the corridor tries found it.
constexpr size_t kVisibilityFewBends = 4;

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

// Without a branch a coordinate: x - x is 0 for a finite x and NaN otherwise, and a NaN term
// makes the sum NaN.
bool FiniteBox(const KV_DRECT& b) {
  return ((b.left - b.left) + (b.top - b.top)) + ((b.right - b.right) + (b.bottom - b.bottom)) == 0.0;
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

// The boxes of a region sorted by their left edges: a box meeting an obstacle has its left edge
// within the widest box's width left of the obstacle, so a test reads a few boxes, not all.
class RegionBoxes {
 public:
  explicit RegionBoxes(const std::vector<KV_DRECT>& boxes) : m_boxes(boxes) {
    std::sort(m_boxes.begin(), m_boxes.end(), [](const KV_DRECT& a, const KV_DRECT& b) { return a.left < b.left; });
    for (const KV_DRECT& box : m_boxes) m_widest = std::max(m_widest, box.right - box.left);
  }

  bool Meet(const KV_DRECT& box) const {
    auto it = std::lower_bound(m_boxes.begin(), m_boxes.end(), box.left - m_widest,
                               [](const KV_DRECT& r, double left) { return r.left < left; });
    for (; it != m_boxes.end() && it->left <= box.right; ++it) {
      if (it->Meets(box)) return true;
    }
    return false;
  }

 private:
  std::vector<KV_DRECT> m_boxes;
  double m_widest = 0.0;
};

// The obstacles meeting the corridor, less those wholly behind a wall (or, for a region given as
// the boxes it is made of, those meeting none of them), then the walls.
void FillCorridorObstacles(KVRouteWork& work, const KV_DRECT& corridor, const std::vector<KV_DRECT>& walls,
                           const std::vector<KV_DRECT>& region, const std::vector<KVRouteObstacle>& candidates) {
  const int32_t wallId = region.empty() ? kRegionWallId : kBandWallId;
  const RegionBoxes regionBoxes(region);
  work.obstacles.clear();
  for (const KVRouteObstacle& obstacle : candidates) {
    if (!obstacle.box.Meets(corridor)) continue;
    bool walledOff = false;
    if (!work.IsGluedShape(obstacle)) {
      walledOff = region.empty()
                      ? std::any_of(walls.begin(), walls.end(), [&](const KV_DRECT& w) { return BoxWithin(obstacle.box, w); })
                      : !regionBoxes.Meet(obstacle.box);
    }
    if (!walledOff) work.obstacles.push_back(obstacle);
  }
  for (const KV_DRECT& wall : walls) {
    KVRouteObstacle obstacle;
    obstacle.box = obstacle.worldBox = wall;
    obstacle.id = wallId;
    work.obstacles.push_back(obstacle);
  }
}

// Where `rects` leave the corridor uncovered: vertical slabs between the rects' edges, each
// split into the stretches no rect covers, slabs of the same stretches joined.
std::vector<KV_DRECT> WallsOutside(const KV_DRECT& corridor, const std::vector<KV_DRECT>& rects) {
  std::vector<double> xs{corridor.left, corridor.right};
  for (const KV_DRECT& r : rects) {
    xs.push_back(std::clamp(r.left, corridor.left, corridor.right));
    xs.push_back(std::clamp(r.right, corridor.left, corridor.right));
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<KV_DRECT> walls;
  std::vector<std::pair<double, double>> covered;
  std::vector<std::pair<double, double>> open;
  std::vector<std::pair<double, double>> previous;
  size_t previousFirst = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const double left = xs[i];
    const double right = xs[i + 1];
    covered.clear();
    for (const KV_DRECT& r : rects) {
      if (r.left <= left && right <= r.right && r.top < corridor.bottom && corridor.top < r.bottom) {
        covered.emplace_back(std::max(r.top, corridor.top), std::min(r.bottom, corridor.bottom));
      }
    }
    std::sort(covered.begin(), covered.end());
    open.clear();
    double y = corridor.top;
    for (const auto& [top, bottom] : covered) {
      if (top > y) open.emplace_back(y, top);
      y = std::max(y, bottom);
    }
    if (y < corridor.bottom) open.emplace_back(y, corridor.bottom);
    if (open == previous && !walls.empty() && walls.size() - previousFirst == open.size()) {
      for (size_t k = previousFirst; k < walls.size(); ++k) walls[k].right = right;
      continue;
    }
    previousFirst = walls.size();
    for (const auto& [top, bottom] : open) walls.push_back({left, top, right, bottom});
    previous = open;
  }
  return walls;
}

// Steps of the band along the line between the ends, as a share of its half width, and their
// most: fewer steps make fewer walls, longer ones a wider band in the middle of each.
constexpr double kBandStep = 2.0;
// The band's half width as a share of the corridor's first pad: a wider band finds routes of
// fewer runs that go further round, a narrower one shorter routes with more steps.
constexpr double kBandHalfWidth = 0.75;
constexpr double kBandMaxSteps = 32.0;
// Runs the first L-shaped try may take before the band is tried: routes between rows and
// columns of shapes take few.
constexpr int32_t kQuickRuns = 7;

// A band along the straight line between the two ends, as a staircase of boxes each at most
// kBandStep half widths long on the line's longer axis and grown by `halfWidth`, with each end's
// box grown by twice the margin: a route inside it runs from end to end without turning back. The
// points where the steps meet go into `joints`.
std::vector<KV_DRECT> DiagonalBand(const KVRouteWork& work, double halfWidth, std::vector<KV_DPOINT>& joints) {
  std::vector<KV_DRECT> rects{EndBand(work.begin, 2 * work.margin), EndBand(work.end, 2 * work.margin)};
  const KV_DPOINT& b = work.begin.point;
  const KV_DPOINT& e = work.end.point;
  const double longer = std::max(std::fabs(e.x - b.x), std::fabs(e.y - b.y));
  const auto steps = static_cast<int32_t>(std::clamp(std::ceil(longer / (kBandStep * halfWidth)), 1.0, kBandMaxSteps));
  joints.clear();
  for (int32_t k = 0; k < steps; ++k) {
    const double t0 = static_cast<double>(k) / steps;
    const double t1 = static_cast<double>(k + 1) / steps;
    const double x0 = b.x + (e.x - b.x) * t0;
    const double x1 = b.x + (e.x - b.x) * t1;
    const double y0 = b.y + (e.y - b.y) * t0;
    const double y1 = b.y + (e.y - b.y) * t1;
    rects.push_back({std::min(x0, x1) - halfWidth, std::min(y0, y1) - halfWidth, std::max(x0, x1) + halfWidth,
                     std::max(y0, y1) + halfWidth});
    // Whole coordinates keep the search's run lengths exact.
    if (k > 0) joints.push_back({std::round(x0), std::round(y0)});
  }
  return rects;
}

// The length up to which a route counts as direct: the ends' distance along the axes with a
// little to spare, and a quarter of the way round each glued shape (an end may leave on its far
// side): more keeps roundabout routes among scattered shapes, less sends routes between rows of
// shapes to the band.
double DirectLength(const KVRouteWork& work) {
  const KV_DPOINT& b = work.begin.point;
  const KV_DPOINT& e = work.end.point;
  double length = 1.05 * (std::fabs(b.x - e.x) + std::fabs(b.y - e.y));
  for (const KVRouteEnd* end : {&work.begin, &work.end}) {
    const KV_DRECT& box = end->obstacleBox;
    if (end->hasShape) length += 0.25 * ((box.right - box.left) + (box.bottom - box.top));
  }
  return length;
}

// The fewest runs along a leg of an L (the stretch of one end's band between it and the other's)
// that cross it without entering an obstacle, stepping across between them anywhere: fewer than
// any route through the leg takes, capped at `most`. An empty leg (the bands overlap along it)
// takes none; one no run can cross takes `most`.
int32_t LegRunsAtLeast(const KVRouteWork& work, const std::vector<KVRouteObstacle>& inCorridor,
                       const KV_DRECT& corridor, const KV_DRECT& rows, const KV_DRECT& columns, bool horizontal,
                       int32_t most, std::vector<KV_DRECT>& blockers) {
  // Along: the axis the leg runs on; across: the other. Boxes are turned so that along is x.
  auto along = [horizontal](const KV_DRECT& b) { return horizontal ? b : KV_DRECT{b.top, b.left, b.bottom, b.right}; };
  const KV_DRECT from = along(rows);
  const KV_DRECT to = along(columns);
  const KV_DRECT room = along(corridor);
  double lo = 0.0;
  double hi = 0.0;
  if (from.right < to.left) {
    lo = from.right;
    hi = to.left;
  } else if (to.right < from.left) {
    lo = to.right;
    hi = from.left;
  } else {
    return 0;
  }
  // Across, the leg is the band it runs in: the rows' for the leg along x, the columns' for the
  // one along y. The try sees nothing outside the corridor.
  const KV_DRECT& band = horizontal ? from : to;
  const KV_DRECT leg{std::max(lo, room.left), std::max(band.top, room.top), std::min(hi, room.right),
                     std::min(band.bottom, room.bottom)};
  if (leg.left >= leg.right || leg.top > leg.bottom) return 0;
  blockers.clear();
  for (const KVRouteObstacle& obstacle : inCorridor) {
    if (obstacle.excluded || work.IsGluedShape(obstacle)) continue;
    const KV_DRECT b = along(obstacle.box);
    if (b.left < leg.right && leg.left < b.right && b.top < leg.bottom && leg.top < b.bottom) blockers.push_back(b);
  }
  return FewestRunsAcross(leg, blockers, most);
}

// Whether a route of at most kQuickRuns runs may pass through the L's two legs, by the fewest
// runs each leg takes.
bool QuickLegsMayExist(const KVRouteWork& work, const std::vector<KVRouteObstacle>& inCorridor,
                       const KV_DRECT& corridor, const KV_DRECT& rows, const KV_DRECT& columns) {
  std::vector<KV_DRECT> blockers;
  // A leg crossed in n runs along it takes n - 1 more across, between them.
  auto runsThrough = [&](bool horizontal) {
    const int32_t along = LegRunsAtLeast(work, inCorridor, corridor, rows, columns, horizontal, kQuickRuns + 1, blockers);
    return along > 0 ? 2 * along - 1 : 0;
  };
  return runsThrough(true) + runsThrough(false) <= kQuickRuns;
}

// Lines also run along the corridor's edges, round the walls, and a route may leave the L's strips
// for them: the rows' strip meets the left and right edges, the columns' strip the top and bottom
// ones, each the others too where its band reaches them. A route round the edges from one strip to
// the other touches an edge both meet, or a side edge and a top or bottom one, and goes out to
// each edge it touches and back. The shortest such route's cost, less a unit a run (the search
// truncates run lengths).
double LengthRoundTheEdges(const KVRouteWork& work, const KV_DRECT& corridor, const KV_DRECT& rows,
                           const KV_DRECT& columns) {
  const KV_DPOINT& b = work.begin.point;
  const KV_DPOINT& e = work.end.point;
  const double left = std::max(0.0, std::min(b.x, e.x) - corridor.left);
  const double right = std::max(0.0, corridor.right - std::max(b.x, e.x));
  const double top = std::max(0.0, std::min(b.y, e.y) - corridor.top);
  const double bottom = std::max(0.0, corridor.bottom - std::max(b.y, e.y));
  double out = std::min(left, right) + std::min(top, bottom);
  if (rows.top <= corridor.top) out = std::min(out, top);
  if (rows.bottom >= corridor.bottom) out = std::min(out, bottom);
  if (columns.left <= corridor.left) out = std::min(out, left);
  if (columns.right >= corridor.right) out = std::min(out, right);
  return std::fabs(b.x - e.x) + std::fabs(b.y - e.y) + 2 * out - (kQuickRuns + 1);
}

// Lays the grid in the corridor less its walls and searches it. `byRegion` leaves out the
// obstacles meeting none of the region's boxes (walls cut in slabs meet one another, so an
// obstacle behind them need not lie within one); otherwise those wholly within a wall.
bool RouteInRegion(KVRouteWork& work, const std::vector<KVRouteObstacle>& candidates, const KV_DRECT& corridor,
                   const std::vector<KV_DRECT>& walls, const std::vector<KV_DRECT>& region, bool byRegion,
                   const std::vector<KV_DPOINT>& through = {}) {
  work.routeBox = corridor;
  // The route depends on every try before it too: one that failed might not fail again.
  if (region.empty()) {
    work.region.clear();
  } else {
    work.region.insert(work.region.end(), region.begin(), region.end());
  }
  FillCorridorObstacles(work, corridor, walls, byRegion ? region : std::vector<KV_DRECT>{}, candidates);
  ++work.gridsLaid;
  RouteAroundObstacles(work, 0, 0, &through);
  return FindRoute(work);
}

// Lays the grid and searches it. A large obstacle range is tried in a corridor around the ends
// first: the L-shaped band along the begin's rows and the end's columns while it holds a route of
// few runs, then a band along the straight line between the ends, then both L-shaped bands
// whatever their runs, then the whole corridor, which is widened until it holds a route or takes
// in the whole route box. The search grows faster than the obstacles, and a route that exists
// near the ends is rarely much shorter further out. Where shapes stand in the L's way its route
// weaves round each of them; the diagonal band lets the route step past them without turning
// back. The lines of each try end at its edges or walls and are cut by every obstacle meeting
// it, so a route keeps clear of every obstacle however many were collected. The work is left with the last corridor as its route
// box, the regions tried in it (none when the last try took it whole), and the obstacles meeting
// the last region with its walls (all of them in allObstacles).
bool RouteInCorridors(KVRouteWork& work) {
  work.gridsLaid = 1;
  work.allObstacles.clear();
  work.region.clear();
  if (work.obstacles.size() <= work.wholeBoxObstacles) {
    RouteAroundObstacles(work);
    return FindRoute(work);
  }
  const KV_DRECT whole = work.routeBox;
  work.allObstacles.swap(work.obstacles);
  double pad = CorridorFirstPad(work);
  work.gridsLaid = 0;
  KV_DRECT corridor = CorridorAroundEnds(work, pad, whole);
  // The tries before the corridor widens see only what meets it: the page's other obstacles are
  // passed over once, not once a try.
  std::vector<KVRouteObstacle> inCorridor;
  for (const KVRouteObstacle& obstacle : work.allObstacles) {
    if (obstacle.box.Meets(corridor)) inCorridor.push_back(obstacle);
  }
  const KV_DRECT beginBand = EndBand(work.begin, 2 * work.margin);
  const KV_DRECT endBand = EndBand(work.end, 2 * work.margin);
  // An L-shaped try: the rows of one end's band and the columns of the other's.
  auto tryL = [&](const KV_DRECT& rows, const KV_DRECT& columns, int32_t maxRuns) {
    std::vector<KV_DRECT> walls = CorridorWalls(corridor, rows, columns);
    if (walls.empty()) return false;
    const std::vector<KV_DRECT> region{{corridor.left, rows.top, corridor.right, rows.bottom},
                                       {columns.left, corridor.top, columns.right, corridor.bottom}};
    work.maxRuns = maxRuns;
    bool found = RouteInRegion(work, inCorridor, corridor, walls, region, false);
    work.maxRuns = 0;
    return found;
  };
  // An L that needs few runs and goes little out of its way is as good as any route; one that
  // weaves round the shapes in its way, or goes round them far, is left for the band, and a
  // roundabout L stays only when the band finds nothing shorter. Where no quick route fits through
  // the L's legs and none round the corridor's edges would be direct, the L can give the route only
  // when the band's is no shorter than a route round the edges could be: the band goes first, and
  // the L's grid is laid after it only then.
  const double roundLength = LengthRoundTheEdges(work, corridor, beginBand, endBand);
  const bool lFirst = QuickLegsMayExist(work, inCorridor, corridor, beginBand, endBand) || roundLength <= DirectLength(work);
  bool quick = lFirst && tryL(beginBand, endBand, kQuickRuns);
  if (quick && work.found.cost <= DirectLength(work)) return true;
  KVFoundRoute quickRoute;
  std::vector<KVRouteObstacle> quickObstacles;
  if (quick) {
    quickRoute = work.found;
    quickObstacles = work.obstacles;
  }
  std::vector<KV_DPOINT> joints;
  const std::vector<KV_DRECT> band = DiagonalBand(work, kBandHalfWidth * pad, joints);
  const std::vector<KV_DRECT> walls = WallsOutside(corridor, band);
  const bool inBand = !walls.empty() && RouteInRegion(work, inCorridor, corridor, walls, band, true, joints);
  if (!lFirst && inBand && work.found.cost < roundLength) {
    // The L left out still shapes the route: a move in it may open a leg.
    work.region.push_back({corridor.left, beginBand.top, corridor.right, beginBand.bottom});
    work.region.push_back({endBand.left, corridor.top, endBand.right, corridor.bottom});
  } else if (!lFirst) {
    KVFoundRoute bandRoute;
    std::vector<KVRouteObstacle> bandObstacles;
    if (inBand) {
      bandRoute = work.found;
      bandObstacles = work.obstacles;
    }
    quick = tryL(beginBand, endBand, kQuickRuns);
    if (quick && work.found.cost <= DirectLength(work)) return true;
    if (quick) {
      quickRoute = work.found;
      quickObstacles = work.obstacles;
    }
    if (inBand) {
      work.found = std::move(bandRoute);
      work.obstacles = std::move(bandObstacles);
    }
  }
  if (quick && !(inBand && work.found.cost < quickRoute.cost)) {
    work.found = std::move(quickRoute);
    work.obstacles = std::move(quickObstacles);
    return true;
  }
  if (inBand) return true;
  if (tryL(beginBand, endBand, 0) || tryL(endBand, beginBand, 0)) return true;
  for (;;) {
    bool wholeBox = corridor.left <= whole.left && corridor.top <= whole.top &&
                    corridor.right >= whole.right && corridor.bottom >= whole.bottom;
    if (RouteInRegion(work, work.allObstacles, corridor, {}, {}, false)) return true;
    if (wholeBox) return false;
    pad *= 3;
    corridor = CorridorAroundEnds(work, pad, whole);
  }
}

// Straightening would take a route off the lines that carry a rule of their own: a fan's trunk,
// the segments the user placed, and a connector leaving and reaching one shape.
bool MayStraighten(const KVRouteWork& work) {
  if (work.fanCount > 1) return false;
  if (work.begin.hasShape && work.end.hasShape && work.begin.shapeId == work.end.shapeId) return false;
  if (work.currentRoute != nullptr) {
    for (const KVRouteData& record : *work.currentRoute) {
      if ((record.flags & kRouteUserPlaced) != 0) return false;
    }
  }
  return true;
}

// The found route straightened within the region it was found in: the obstacles meeting the
// region and its walls are what it keeps out of, so it depends on nothing the search did not.
void StraightenFoundRoute(KVRouteWork& work) {
  if (!MayStraighten(work)) return;
  KVStraightenScene scene;
  scene.region = work.routeBox;
  scene.boxes.reserve(work.obstacles.size());
  for (const KVRouteObstacle& obstacle : work.obstacles) {
    if (obstacle.excluded) continue;
    // The glued shapes' boxes as the index gives them: the grid may have narrowed them.
    const KV_DRECT* box = &obstacle.box;
    if (work.end.hasShape && obstacle.id == work.end.shapeId) {
      box = &work.end.obstacleBox;
      scene.firstShapeBox = static_cast<int32_t>(scene.boxes.size());
      scene.firstShape = work.end.worldBox;
    } else if (work.begin.hasShape && obstacle.id == work.begin.shapeId) {
      box = &work.begin.obstacleBox;
      scene.lastShapeBox = static_cast<int32_t>(scene.boxes.size());
      scene.lastShape = work.begin.worldBox;
    }
    scene.boxes.push_back(*box);
  }
  StraightenRoute(scene, work.found.points);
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
    const KV_DRECT collectedBox = work.routeBox;
    connected = RouteInCorridors(work);
    if (connected && work.flowAround) StraightenFoundRoute(work);
    // Among many obstacles the corridor tries saw only a band round the ends: a route that weaves
    // or goes round far gets a second look.
    if (connected && work.flowAround && !work.allObstacles.empty() && MayStraighten(work) &&
        (RouteBendCount(work.found.points) > kVisibilityFewBends || RouteLength(work.found.points) > DirectLength(work))) {
      ImproveByVisibility(work, collectedBox, kVisibilityBendPenalty * work.margin);
    }
    std::erase_if(work.obstacles, [](const KVRouteObstacle& o) { return IsRegionWall(o.id); });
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
