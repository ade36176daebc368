#include "model/connectors/routing/route_visibility_search.h"

#include <algorithm>
#include <cmath>

#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_straighten.h"
#include "model/connectors/routing/route_work.h"

namespace {

// The region's area at most, in square margins (63 x 63 margins hold about 85 shapes of the
// benchmark's random pages): the states the search takes grow with the boxes in it, and every
// move in the region routes the connector again. Ends whose box alone is larger keep the route
// the corridor tries found.
constexpr double kVisibilityMaxRegion = 4000.0;
// Past this many boxes in its region (margins far smaller than the shapes), or this many vertices
// of its graph (few boxes far apart, whose lines all cross), likewise: the search's memory stays
// bounded whatever the page holds.
constexpr size_t kVisibilityMaxBoxes = 5000;
constexpr size_t kVisibilityMaxVertices = 500'000;
// The open states' buckets at most: past that a bucket holds more than a unit of estimate.
constexpr size_t kVisibilityMaxBuckets = 1 << 16;

// Directions are 0 left, 1 up, 2 right, 3 down (the router's kRouteLeft .. kRouteDown less one).

bool VisibilityEntersInterior(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DRECT& box) {
  const double loX = std::min(a.x, b.x);
  const double hiX = std::max(a.x, b.x);
  const double loY = std::min(a.y, b.y);
  const double hiY = std::max(a.y, b.y);
  if (loY == hiY) return box.top < loY && loY < box.bottom && loX < box.right && box.left < hiX;
  if (loX == hiX) return box.left < loX && loX < box.right && loY < box.bottom && box.top < hiY;
  return loX < box.right && box.left < hiX && loY < box.bottom && box.top < hiY;
}

// Where an end's way out leaves its obstacle box, going from its point in direction d (0-3).
KV_DPOINT VisibilityExitPoint(const KVRouteEnd& end, int32_t d) {
  const KV_DRECT& box = end.obstacleBox;
  KV_DPOINT p = end.point;
  switch (d) {
    case 0: p.x = std::min(p.x, box.left); break;
    case 1: p.y = std::min(p.y, box.top); break;
    case 2: p.x = std::max(p.x, box.right); break;
    default: p.y = std::max(p.y, box.bottom); break;
  }
  return p;
}

// The distance from p to t along direction d (negative when t lies behind).
double VisibilityAhead(int32_t d, double px, double py, double tx, double ty) {
  switch (d) {
    case 0: return px - tx;
    case 1: return py - ty;
    case 2: return tx - px;
    default: return ty - py;
  }
}

// The fewest bends from p heading d to t arriving heading f, with nothing in the way: the search's
// estimate, so that it never ranks a route above its real cost.
int32_t VisibilityBendsAtLeast(int32_t d, int32_t f, double px, double py, double tx, double ty) {
  const double ahead = VisibilityAhead(d, px, py, tx, ty);
  if (f == d) {
    if (ahead < 0) return 4;
    const double across = (d == 0 || d == 2) ? ty - py : tx - px;
    return across == 0 ? 0 : 2;
  }
  if (f == (d + 2) % 4) return 2;
  return ahead >= 0 && VisibilityAhead(f, px, py, tx, ty) >= 0 ? 1 : 3;
}

// Boxes in strips across one axis, so that a line's blockers are looked for among the boxes of
// its strip only. `horizontal`: strips of rows (for horizontal lines).
void FillVisibilityStrips(KVVisibilityScratch& s, const KV_DRECT& region, bool horizontal) {
  std::vector<int32_t>& start = horizontal ? s.rowStripStart : s.columnStripStart;
  std::vector<int32_t>& members = horizontal ? s.rowStripBoxes : s.columnStripBoxes;
  const double lo = horizontal ? region.top : region.left;
  const double hi = horizontal ? region.bottom : region.right;
  const size_t strips = std::clamp<size_t>(s.boxes.size() / 4, 1, 4096);
  const double height = std::max((hi - lo) / static_cast<double>(strips), 1e-9);
  auto stripOf = [&](double c) {
    return static_cast<size_t>(std::clamp((c - lo) / height, 0.0, static_cast<double>(strips - 1)));
  };
  start.assign(strips + 1, 0);
  for (const KV_DRECT& box : s.boxes) {
    const size_t first = stripOf(horizontal ? box.top : box.left);
    const size_t last = stripOf(horizontal ? box.bottom : box.right);
    for (size_t k = first; k <= last; ++k) ++start[k + 1];
  }
  for (size_t k = 0; k < strips; ++k) start[k + 1] += start[k];
  members.assign(static_cast<size_t>(start[strips]), 0);
  std::vector<int32_t> filled(start.begin(), start.end() - 1);
  for (size_t i = 0; i < s.boxes.size(); ++i) {
    const KV_DRECT& box = s.boxes[i];
    const size_t first = stripOf(horizontal ? box.top : box.left);
    const size_t last = stripOf(horizontal ? box.bottom : box.right);
    for (size_t k = first; k <= last; ++k) members[static_cast<size_t>(filled[k]++)] = static_cast<int32_t>(i);
  }
  (horizontal ? s.rowStripLo : s.columnStripLo) = lo;
  (horizontal ? s.rowStripHeight : s.columnStripHeight) = height;
}

// The line through a point along one axis, as far as it runs free of every box's inside (to the
// region's edge at most); none when the point lies inside a box or outside the region. Gives how
// far along the line reaches (-infinity for none).
double AddVisibilityLine(KVVisibilityScratch& s, const KV_DRECT& region, bool horizontal, const KV_DPOINT& p) {
  if (p.x < region.left || p.x > region.right || p.y < region.top || p.y > region.bottom) return -INFINITY;
  const std::vector<int32_t>& start = horizontal ? s.rowStripStart : s.columnStripStart;
  const std::vector<int32_t>& members = horizontal ? s.rowStripBoxes : s.columnStripBoxes;
  const double at = horizontal ? p.y : p.x;
  const double along = horizontal ? p.x : p.y;
  const size_t strips = start.size() - 1;
  const double height = horizontal ? s.rowStripHeight : s.columnStripHeight;
  const double lo = horizontal ? s.rowStripLo : s.columnStripLo;
  const auto strip = static_cast<size_t>(std::clamp((at - lo) / height, 0.0, static_cast<double>(strips - 1)));
  double from = horizontal ? region.left : region.top;
  double to = horizontal ? region.right : region.bottom;
  for (int32_t k = start[strip]; k < start[strip + 1]; ++k) {
    const KV_DRECT& box = s.boxes[static_cast<size_t>(members[static_cast<size_t>(k)])];
    const double acrossLo = horizontal ? box.top : box.left;
    const double acrossHi = horizontal ? box.bottom : box.right;
    if (!(acrossLo < at && at < acrossHi)) continue;
    const double boxLo = horizontal ? box.left : box.top;
    const double boxHi = horizontal ? box.right : box.bottom;
    if (boxLo < along && along < boxHi) return -INFINITY;
    if (boxHi <= along) from = std::max(from, boxHi);
    if (boxLo >= along) to = std::min(to, boxLo);
  }
  (horizontal ? s.rows : s.columns).push_back({at, from, to});
  return to;
}

// Sorted by place, then start; lines of one place that overlap become one.
void MergeVisibilityLines(std::vector<KVVisibilityLine>& lines) {
  std::sort(lines.begin(), lines.end(), [](const KVVisibilityLine& a, const KVVisibilityLine& c) {
    return a.at != c.at ? a.at < c.at : a.lo < c.lo;
  });
  size_t kept = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (kept > 0 && lines[kept - 1].at == lines[i].at && lines[i].lo <= lines[kept - 1].hi) {
      lines[kept - 1].hi = std::max(lines[kept - 1].hi, lines[i].hi);
    } else {
      lines[kept++] = lines[i];
    }
  }
  lines.resize(kept);
}

// The orthogonal visibility graph of the region: lines through every box corner and the two ends'
// ways out, each as far as it runs free; vertices where a row line and a column line cross, each
// linked to the next along both. False when the graph would hold more than
// kVisibilityMaxVertices vertices.
bool BuildVisibilityGraph(KVVisibilityScratch& s, const KV_DRECT& region, const KV_DPOINT& bOut,
                          const KV_DPOINT& eOut) {
  FillVisibilityStrips(s, region, true);
  FillVisibilityStrips(s, region, false);
  s.rows.clear();
  s.columns.clear();
  for (const KV_DPOINT& p : {bOut, eOut}) {
    AddVisibilityLine(s, region, true, p);
    AddVisibilityLine(s, region, false, p);
  }
  // Lines through the corners; the far corner of an edge only where the line from the near one
  // stops short of it.
  for (const KV_DRECT& box : s.boxes) {
    for (double y : {box.top, box.bottom}) {
      if (AddVisibilityLine(s, region, true, {box.left, y}) < box.right) AddVisibilityLine(s, region, true, {box.right, y});
    }
    for (double x : {box.left, box.right}) {
      if (AddVisibilityLine(s, region, false, {x, box.top}) < box.bottom) AddVisibilityLine(s, region, false, {x, box.bottom});
    }
  }
  MergeVisibilityLines(s.rows);
  MergeVisibilityLines(s.columns);
  s.vertices.clear();
  s.columnEntries.clear();
  for (const KVVisibilityLine& row : s.rows) {
    auto it = std::lower_bound(s.columns.begin(), s.columns.end(), row.lo,
                               [](const KVVisibilityLine& c, double x) { return c.at < x; });
    int32_t previous = -1;
    for (; it != s.columns.end() && it->at <= row.hi; ++it) {
      if (it->lo > row.at || row.at > it->hi) continue;
      const auto v = static_cast<int32_t>(s.vertices.size());
      KVVisibilityVertex vertex;
      vertex.x = it->at;
      vertex.y = row.at;
      if (previous >= 0) {
        vertex.next[0] = previous;
        s.vertices[static_cast<size_t>(previous)].next[2] = v;
      }
      if (s.vertices.size() >= kVisibilityMaxVertices) return false;
      s.vertices.push_back(vertex);
      s.columnEntries.push_back({static_cast<int32_t>(it - s.columns.begin()), v});
      previous = v;
    }
  }
  // Rows were taken top to bottom: placed by column in that order, each column's vertices come
  // in order of y.
  s.columnStart.assign(s.columns.size() + 1, 0);
  for (const auto& entry : s.columnEntries) ++s.columnStart[static_cast<size_t>(entry.first) + 1];
  for (size_t k = 0; k < s.columns.size(); ++k) s.columnStart[k + 1] += s.columnStart[k];
  s.byColumn.resize(s.columnEntries.size());
  for (const auto& entry : s.columnEntries) {
    s.byColumn[static_cast<size_t>(s.columnStart[static_cast<size_t>(entry.first)]++)] = entry;
  }
  s.columnEntries.swap(s.byColumn);
  for (size_t k = 1; k < s.columnEntries.size(); ++k) {
    if (s.columnEntries[k].first != s.columnEntries[k - 1].first) continue;
    const int32_t upper = s.columnEntries[k - 1].second;
    const int32_t lower = s.columnEntries[k].second;
    s.vertices[static_cast<size_t>(lower)].next[1] = upper;
    s.vertices[static_cast<size_t>(upper)].next[3] = lower;
  }
  return true;
}

}  // namespace

double VisibilityRouteCost(const std::vector<KV_DPOINT>& points, double bendPenalty) {
  return RouteLength(points) + bendPenalty * static_cast<double>(RouteBendCount(points));
}

bool ImproveByVisibility(KVRouteWork& work, const KV_DRECT& collectedBox, double bendPenalty) {
  const KVRouteEnd& begin = work.begin;
  const KVRouteEnd& end = work.end;
  if (!begin.glued || !begin.hasShape || !end.glued || !end.hasShape || work.found.points.size() < 2) return false;
  const int32_t beginWay = ChooseBeginExitDirection(work) - 1;
  const int32_t endWay = ChooseEndExitDirection(work) - 1;
  if (beginWay < 0 || beginWay > 3 || endWay < 0 || endWay > 3) return false;
  const KV_DPOINT b = begin.point;
  const KV_DPOINT e = end.point;
  const KV_DPOINT bOut = VisibilityExitPoint(begin, beginWay);
  const KV_DPOINT eOut = VisibilityExitPoint(end, endWay);
  const double oldCost = VisibilityRouteCost(work.found.points, bendPenalty);
  const double distance = std::fabs(b.x - e.x) + std::fabs(b.y - e.y);
  // Every point p of a route no dearer than the found one has |p - b| + |p - e| <= its length.
  double grow = std::max(0.0, (oldCost - distance) / 2) + 1.0;
  if (!std::isfinite(grow)) return false;
  // A region past the bound is narrowed to it: the route found there is then only the cheapest
  // near the ends' box. Decided on the ends and the found route alone, so that a route left as it
  // was depends on nothing more.
  const double side = std::max(work.margin, 1.0);
  const double most = kVisibilityMaxRegion * side * side;
  const double wide = std::fabs(b.x - e.x);
  const double high = std::fabs(b.y - e.y);
  if (wide * high > most) return false;
  grow = std::min(grow, (std::sqrt((wide - high) * (wide - high) + 4 * most) - (wide + high)) / 4);
  const KV_DRECT region{std::max(std::min(b.x, e.x) - grow, collectedBox.left),
                        std::max(std::min(b.y, e.y) - grow, collectedBox.top),
                        std::min(std::max(b.x, e.x) + grow, collectedBox.right),
                        std::min(std::max(b.y, e.y) + grow, collectedBox.bottom)};
  // The route now depends on what lies in the region, whether or not the search finds it.
  if (work.region.empty()) work.region.push_back(work.routeBox);
  work.region.push_back(region);
  work.routeBox = {std::min(work.routeBox.left, region.left), std::min(work.routeBox.top, region.top),
                   std::max(work.routeBox.right, region.right), std::max(work.routeBox.bottom, region.bottom)};
  for (const KV_DPOINT& p : {bOut, eOut}) {
    if (p.x < region.left || p.x > region.right || p.y < region.top || p.y > region.bottom) return false;
  }

  KVVisibilityScratch& s = work.visibility;
  s.boxes.clear();
  const std::vector<KVRouteObstacle>& source = work.allObstacles.empty() ? work.obstacles : work.allObstacles;
  for (const KVRouteObstacle& obstacle : source) {
    if (obstacle.excluded || IsRegionWall(obstacle.id)) continue;
    const bool ownBegin = obstacle.id == begin.shapeId;
    const bool ownEnd = obstacle.id == end.shapeId;
    const KV_DRECT& box = ownBegin ? begin.obstacleBox : ownEnd ? end.obstacleBox : obstacle.box;
    if (!(box.left < region.right && region.left < box.right && box.top < region.bottom && region.top < box.bottom)) {
      continue;
    }
    // The ways out through the glued shapes' margins must be clear of every other box.
    if ((!ownBegin && VisibilityEntersInterior(b, bOut, box)) || (!ownEnd && VisibilityEntersInterior(e, eOut, box))) {
      return false;
    }
    s.boxes.push_back(box);
  }
  if (s.boxes.size() > kVisibilityMaxBoxes || (bOut.x == eOut.x && bOut.y == eOut.y)) {
    ++s.tooLarge;
    return false;
  }
  if (!BuildVisibilityGraph(s, region, bOut, eOut)) {
    ++s.tooLarge;
    return false;
  }
  s.gridNodes += s.vertices.size();
  int32_t startVertex = -1;
  int32_t goalVertex = -1;
  for (size_t v = 0; v < s.vertices.size(); ++v) {
    const KVVisibilityVertex& vertex = s.vertices[v];
    if (vertex.x == bOut.x && vertex.y == bOut.y) startVertex = static_cast<int32_t>(v);
    if (vertex.x == eOut.x && vertex.y == eOut.y) goalVertex = static_cast<int32_t>(v);
  }
  if (startVertex < 0 || goalVertex < 0) return false;

  const size_t states = s.vertices.size() * 4;
  s.cost.assign(states, INFINITY);
  s.from.assign(states, -1);
  const double tx = eOut.x;
  const double ty = eOut.y;
  const int32_t arrive = (endWay + 2) % 4;
  auto estimate = [&](int32_t v, int32_t d) {
    const KVVisibilityVertex& vertex = s.vertices[static_cast<size_t>(v)];
    return std::fabs(vertex.x - tx) + std::fabs(vertex.y - ty) +
           bendPenalty * VisibilityBendsAtLeast(d, arrive, vertex.x, vertex.y, tx, ty);
  };
  // The route must cost less than the found one, with a little to spare for rounding.
  const double bound = oldCost - 1e-6;
  const int32_t goal = goalVertex * 4 + arrive;
  // The open states in buckets of one unit of estimate, each taken last in first (routes further
  // on first, since many tie): the route found costs at most a unit more than the cheapest.
  const double base = estimate(startVertex, beginWay);
  const double span = bound - base;
  if (!(span > 0)) return false;
  const double width = std::max(1.0, span / static_cast<double>(kVisibilityMaxBuckets));
  const auto bucketCount = static_cast<size_t>(span / width) + 2;
  if (s.buckets.size() < bucketCount) s.buckets.resize(bucketCount);
  size_t current = 0;
  size_t highest = 0;
  auto push = [&](int32_t v, int32_t d, double cost, int32_t previous) {
    const int32_t state = v * 4 + d;
    if (cost >= s.cost[static_cast<size_t>(state)]) return;
    const double f = cost + estimate(v, d);
    if (f >= bound) return;
    s.cost[static_cast<size_t>(state)] = cost;
    s.from[static_cast<size_t>(state)] = previous;
    const size_t bucket = std::clamp(static_cast<size_t>(std::max(0.0, f - base) / width), current, bucketCount - 1);
    s.buckets[bucket].push_back({cost, state});
    highest = std::max(highest, bucket);
  };
  push(startVertex, beginWay, 0.0, -1);
  bool found = false;
  for (;;) {
    while (current <= highest && s.buckets[current].empty()) ++current;
    if (current > highest) break;
    const KVVisibilityScratch::Entry entry = s.buckets[current].back();
    s.buckets[current].pop_back();
    const int32_t state = entry.state;
    const double cost = entry.cost;
    if (cost > s.cost[static_cast<size_t>(state)]) continue;  // reached more cheaply since
    ++s.expanded;
    if (state == goal) {
      found = true;
      break;
    }
    const int32_t v = state / 4;
    const int32_t d = state % 4;
    const KVVisibilityVertex& vertex = s.vertices[static_cast<size_t>(v)];
    const int32_t ahead = vertex.next[d];
    if (ahead >= 0) {
      const KVVisibilityVertex& to = s.vertices[static_cast<size_t>(ahead)];
      push(ahead, d, cost + std::fabs(to.x - vertex.x) + std::fabs(to.y - vertex.y), state);
    }
    for (int32_t turn : {1, 3}) {
      const int32_t nd = (d + turn) % 4;
      if (vertex.next[nd] >= 0 || v * 4 + nd == goal) push(v, nd, cost + bendPenalty, state);
    }
  }
  for (size_t k = 0; k <= highest && k < s.buckets.size(); ++k) s.buckets[k].clear();
  if (!found) return false;

  // The route end point first, as the search leaves it: a vertex where the direction changes.
  std::vector<KV_DPOINT> points{e};
  int32_t previousDirection = arrive;
  for (int32_t state = goal; state >= 0; state = s.from[static_cast<size_t>(state)]) {
    const KVVisibilityVertex& vertex = s.vertices[static_cast<size_t>(state / 4)];
    const int32_t d = state % 4;
    if (d != previousDirection || state == goal) points.push_back({vertex.x, vertex.y});
    previousDirection = d;
  }
  points.push_back(bOut);
  points.push_back(b);
  points.erase(std::unique(points.begin(), points.end(),
                           [](const KV_DPOINT& p, const KV_DPOINT& q) { return p.x == q.x && p.y == q.y; }),
               points.end());
  if (VisibilityRouteCost(points, bendPenalty) >= bound) return false;
  ++s.replaced;
  work.found.points = std::move(points);
  work.found.runs = static_cast<int32_t>(RouteBendCount(work.found.points)) + 1;
  work.found.cost = RouteLength(work.found.points);
  return true;
}
