/*
 * Edits a connector route in place, as a run of records from the end point (record 0) to the begin
 * point (last record), where segment i spans records i and i + 1. A move shifts both records of
 * one segment along a single axis, so the neighbouring segments stretch or shrink to follow.
 * Inserting or merging vertices relies on vertical and horizontal segments alternating, and the
 * direction bits are reassigned after such changes where needed. The plain route builder chains
 * these steps: it shapes a straight run or a Z, fits the ends, steps off the shapes' edges, then
 * trims a collapsed segment.
 */
#include "model/connectors/routing/route_editing.h"

#include <algorithm>
#include <cmath>

#include "model/placed/shape_frame.h"
#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_work.h"

namespace {

// A route of n records has n - 1 segments, so the last valid index is n - 2; an empty or
// single-record route has none.
bool ValidSegment(const KVRouteDataVector& route, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) + 1 < route.size();
}

bool EditNear(double a, double b) { return std::fabs(a - b) <= kRouteSlack; }

KVRouteData MakeRouteVertex(const KV_DPOINT& point, uint32_t flags) {
  KVRouteData record;
  record.point = point;
  record.flags = flags;
  return record;
}

void EraseRecord(KVRouteDataVector& route, size_t i) {
  route.erase(route.begin() + static_cast<std::ptrdiff_t>(i));
}

// Pushes the segment beyond the vertex next to an end out to the box edge that the exit direction
// faces. SetSegmentPosition uses only one coordinate of the target, chosen by how that segment
// lies.
void PointInsideBoxStubMove(KVRouteDataVector& route, const KVRouteEnd& end, bool atBegin,
                            int32_t direction) {
  const KV_DRECT& box = end.worldBox;
  size_t vertex = atBegin ? route.size() - 2 : 1;
  const KV_DPOINT& p = route[vertex].point;
  // A vertex already outside the box by more than the tolerance needs no push.
  if (p.x < box.left - kContainment || p.x > box.right + kContainment ||
      p.y < box.top - kContainment || p.y > box.bottom + kContainment) {
    return;
  }
  int32_t segment = atBegin ? static_cast<int32_t>(route.size()) - 3 : 1;
  KV_DPOINT target = p;
  switch (direction) {
    case kRouteLeft: target.x = box.left; break;
    case kRouteUp: target.y = box.top; break;
    case kRouteRight: target.x = box.right; break;
    case kRouteDown: target.y = box.bottom; break;
    default: return;
  }
  SetSegmentPosition(route, target, segment);
}

// Steps the route off the edge of the begin (or end) shape it runs along, so it leaves the shape
// perpendicular to that edge.
void AdjustStub(KVRouteDataVector& route, const KVRouteEnd& end, bool atBegin, double margin) {
  // Connect types 1 to 4 are left to PointInsideBoxStubMove, which BuildPlainRoute calls for them
  // afterwards.
  if (!end.hasShape || (end.connectType >= 1 && end.connectType <= 4) || route.size() < 3) return;
  const KV_DRECT& box = end.worldBox;
  size_t count = route.size();
  const KV_DPOINT l = route[atBegin ? count - 1 : 0].point;
  const KV_DPOINT p = route[atBegin ? count - 2 : 1].point;
  // With three records at the begin there is no vertex beyond p to align with; r is then p itself,
  // and the margin sets the step instead.
  const KV_DPOINT r = atBegin ? route[count > 3 ? count - 3 : count - 2].point : route[2].point;
  bool shortRoute = atBegin && count <= 3;
  double m = atBegin ? margin : 0.0;
  bool matched = false;
  KV_DPOINT vertex;
  uint32_t bit = 0;
  // Both records lie on the top edge, so the route runs along it. With l at (50, 100) and r.y = 40
  // the new vertex is (50, 40), and the route leaves straight up; a short route with margin 10
  // gets (50, 90).
  if (EditNear(l.y, box.top) && EditNear(p.y, box.top)) {
    vertex = {l.x, shortRoute ? p.y - m : r.y};
    bit = kRouteVertical;
    matched = true;
  }
  if (EditNear(l.y, box.bottom) && EditNear(p.y, box.bottom)) {
    vertex = {l.x, shortRoute ? p.y + m : r.y};
    bit = kRouteVertical;
    matched = true;
  }
  if (EditNear(l.x, box.left) && EditNear(p.x, box.left)) {
    vertex = {shortRoute ? p.x - m : r.x, l.y};
    bit = kRouteHorizontal;
    matched = true;
  }
  if (EditNear(l.x, box.right) && EditNear(p.x, box.right)) {
    vertex = {shortRoute ? p.x + m : r.x, l.y};
    bit = kRouteHorizontal;
    matched = true;
  }
  if (!matched) return;
  (void)bit;  // InsertEndVertex reassigns the alternating bits
  // The insertion can pull the old neighbour onto the vertex beyond it; the removal that follows
  // merges that pair.
  InsertEndVertex(route, vertex, atBegin);
  RemoveDuplicateVertices(route, nullptr);
}

}  // namespace

bool MakeSegmentPosition(const KVRouteDataVector& route, int32_t index, KVSegmentPosition& out) {
  if (!ValidSegment(route, index)) return false;
  out.middle = SegmentMidpoint(route, static_cast<size_t>(index));
  out.userPlaced = route[static_cast<size_t>(index) + 1].flags & kRouteUserPlaced;
  out.index = index;
  return true;
}

bool SetSegmentPosition(KVRouteDataVector& route, const KV_DPOINT& point, int32_t index) {
  if (!ValidSegment(route, index)) return false;
  KVRouteData& a = route[static_cast<size_t>(index)];
  KVRouteData& b = route[static_cast<size_t>(index) + 1];
  // The comparison is exact: any difference in x counts as horizontal, so (10, 5) to (30, 5) moved
  // through (99, 8) just takes y = 8. A zero-length segment counts as vertical and moves in x.
  if (a.point.x != b.point.x) {
    a.point.y = point.y;
    b.point.y = point.y;
  } else {
    a.point.x = point.x;
    b.point.x = point.x;
  }
  return true;
}

bool ApplySegmentPosition(KVRouteDataVector& route, const KVSegmentPosition& position,
                          std::vector<KVSegmentPosition>* undo) {
  KVSegmentPosition inverse;
  // The inverse must be read before the move; this also validates the index, so the result of the
  // move below needs no check.
  if (!MakeSegmentPosition(route, position.index, inverse)) return false;
  if (undo != nullptr) undo->push_back(inverse);
  SetSegmentPosition(route, position.middle, position.index);
  KVRouteData& ending = route[static_cast<size_t>(position.index) + 1];
  // Only the user-placed bit is replaced; the direction, redraw and jump bits stay.
  ending.flags = (ending.flags & ~kRouteUserPlaced) | (position.userPlaced & kRouteUserPlaced);
  return true;
}

// Picks a neighbour s of the vertex and shifts the segment between them along one axis. A
// last-corner handle takes the record before, a first-corner handle the record after, and other
// handles decide by where the point lies.
bool MoveRouteVertex(KVRouteDataVector& route, const KV_DPOINT& p, uint32_t kind, int32_t index,
                     bool userPlaced, std::vector<KVSegmentPosition>* undo) {
  if (index < 0 || static_cast<size_t>(index) >= route.size()) return false;
  size_t i = static_cast<size_t>(index);
  bool towardsBegin;
  if ((kind & kHandleLastCorner) != 0) {
    towardsBegin = false;
  } else if ((kind & kHandleFirstCorner) != 0) {
    towardsBegin = true;
  } else {
    // A point on the line of the following segment would not move that segment, so the preceding
    // one is taken. With records at (10, 5) and (30, 5) and p = (18, 5), a vertical segment before
    // them moves to x = 18.
    bool onLine = i + 1 < route.size() &&
                  ((p.y == route[i].point.y && p.y == route[i + 1].point.y) ||
                   (p.x == route[i].point.x && p.x == route[i + 1].point.x));
    towardsBegin = !onLine;
  }
  if (towardsBegin ? i + 1 >= route.size() : i == 0) return false;
  size_t s = towardsBegin ? i + 1 : i - 1;
  const KV_DPOINT& ps = route[s].point;
  const KV_DPOINT& pi = route[i].point;
  if ((kind & (kHandleLastCorner | kHandleFirstCorner)) != 0 &&
      ((p.y == ps.y && p.y == pi.y) || (p.x == ps.x && p.x == pi.x))) {
    return false;
  }
  // Recorded after every rejecting test, so a false return leaves the undo list as it was. Both
  // segments starting at s and at i are stored; one past the last record is skipped.
  if (undo != nullptr) {
    KVSegmentPosition position;
    if (MakeSegmentPosition(route, static_cast<int32_t>(s), position)) undo->push_back(position);
    if (MakeSegmentPosition(route, index, position)) undo->push_back(position);
  }
  if (route[i].point.x != route[s].point.x) {
    route[i].point.y = p.y;
    route[s].point.y = p.y;
  } else {
    route[i].point.x = p.x;
    route[s].point.x = p.x;
  }
  // The record that ends the moved segment is the later of the two.
  KVRouteData& ending = route[std::max(i, s)];
  ending.flags = userPlaced ? ending.flags | kRouteUserPlaced : ending.flags & ~kRouteUserPlaced;
  return true;
}

// Routes of two records or fewer are left alone, even when their points coincide.
bool RemoveDuplicateVertices(KVRouteDataVector& route, KVRouteDataVector* snapshot) {
  if (route.size() <= 2) return false;
  bool removed = false;
  size_t i = 1;
  while (i < route.size()) {
    if (!RoutePointsCoincide(route[i - 1].point, route[i].point)) {
      ++i;
      continue;
    }
    // Taken once, before the first removal; without a removal the snapshot is not written.
    if (!removed && snapshot != nullptr) *snapshot = route;
    removed = true;
    // At either end one record of the pair must stay as the route's end. Inside, both go, because
    // the segments around a zero-length one are parallel and join into one.
    bool atEnd = i == 1 || i + 1 == route.size();
    EraseRecord(route, i);
    if (atEnd) {
      i = 1;
    } else {
      EraseRecord(route, i - 1);
      // The former record i + 1 now sits at i - 1 and must be compared with its new predecessor.
      i = i >= 2 ? i - 1 : 1;
    }
  }
  AssignSegmentDirections(route);
  return removed;
}

// Splitting (0, 0) to (20, 0) gives (0, 0), (10, 0), (10, 0), (20, 0), with a zero-length vertical
// segment in the middle. One half has to be moved before RemoveDuplicateVertices runs, or that
// call takes the pair out again.
bool InsertJog(KVRouteDataVector& route, int32_t index) {
  if (!ValidSegment(route, index)) return false;
  const size_t at = static_cast<size_t>(index) + 1;
  const KV_DPOINT middle = SegmentMidpoint(route, static_cast<size_t>(index));
  const uint32_t kept = route[at].flags & kRouteDirectionBits;
  const uint32_t other = kept == kRouteVertical ? kRouteHorizontal : kRouteVertical;
  route.insert(route.begin() + static_cast<std::ptrdiff_t>(at), {MakeRouteVertex(middle, kept), MakeRouteVertex(middle, other)});
  return true;
}

void InsertEndVertex(KVRouteDataVector& route, const KV_DPOINT& vertex, bool atBegin) {
  if (route.size() < 2) return;
  size_t at = atBegin ? route.size() - 1 : 1;
  route.insert(route.begin() + static_cast<std::ptrdiff_t>(at), MakeRouteVertex(vertex, 0));
  AssignSegmentDirections(route);
  size_t count = route.size();
  if (count < 3) return;
  if (atBegin) {
    KVRouteData& far = route[count - 3];
    const KVRouteData& near = route[count - 2];
    // The bit of the new vertex describes the segment from far to near, so a vertical one makes
    // them share x.
    if (near.IsVertical()) {
      far.point.x = near.point.x;
    } else {
      far.point.y = near.point.y;
    }
  } else {
    KVRouteData& far = route[2];
    const KVRouteData& near = route[1];
    // Here the bit describes the segment from record 0 to the new vertex; the one to far turns, so
    // a vertical bit makes them share y.
    if (near.IsVertical()) {
      far.point.y = near.point.y;
    } else {
      far.point.x = near.point.x;
    }
  }
}

// Looks at the segment second from each end, the begin first, and trims at most one per call. Its
// two records go together, so the parallel segments on both sides join: (0, 0), (5, 0), (5, 0),
// (20, 0) becomes (0, 0), (20, 0).
bool TrimEndSegments(KVRouteDataVector& route, KVRouteDataVector* snapshot) {
  size_t count = route.size();
  if (count < 4) return false;
  const KV_DPOINT& a = route[count - 3].point;
  const KV_DPOINT& b = route[count - 2].point;
  bool beginDegenerate = route[count - 1].IsVertical() ? EditNear(a.x, b.x) : EditNear(a.y, b.y);
  if (beginDegenerate) {
    if (snapshot != nullptr) *snapshot = route;
    route.erase(route.begin() + static_cast<std::ptrdiff_t>(count - 3),
                route.begin() + static_cast<std::ptrdiff_t>(count - 1));
    return true;
  }
  const KV_DPOINT& c = route[1].point;
  const KV_DPOINT& d = route[2].point;
  // No segment ends at record 0; its bit is read as the direction of the segment leaving it.
  bool endDegenerate = route[0].IsVertical() ? EditNear(c.x, d.x) : EditNear(c.y, d.y);
  if (!endDegenerate) return false;
  if (snapshot != nullptr) *snapshot = route;
  route.erase(route.begin() + 1, route.begin() + 3);
  return true;
}

void BuildPlainRoute(const KVRouteWork& work, KVRouteDataVector& route, KVRouteDataVector* snapshot) {
  const KV_DPOINT& begin = work.begin.point;
  const KV_DPOINT& end = work.end.point;
  if (route.size() < 2) {
    route.clear();
    route.push_back(MakeRouteVertex(end, 0));
    route.push_back(MakeRouteVertex(begin, 0));
  }
  // Aligned ends need no corner, so the stub and trim steps are skipped.
  if (route.size() == 2 && (EditNear(begin.x, end.x) || EditNear(begin.y, end.y))) {
    route.back().point = begin;
    route.front().point = end;
    bool vertical = EditNear(begin.x, end.x);
    route.front().SetDirection(vertical);
    route.back().SetDirection(vertical);
    return;
  }
  if (route.size() == 2) {
    // The stored run decides the Z's shape. For end (0, 0), begin (100, 40) and a horizontal run,
    // both jog records start at (50, 40); fitting the ends then gives (0, 0), (50, 0), (50, 40),
    // (100, 40).
    bool storedHorizontal = EditNear(route.back().point.y, route.front().point.y);
    KV_DPOINT jog = storedHorizontal ? KV_DPOINT{(end.x + begin.x) * 0.5, begin.y}
                                     : KV_DPOINT{begin.x, (end.y + begin.y) * 0.5};
    uint32_t first = storedHorizontal ? kRouteHorizontal : kRouteVertical;
    uint32_t second = storedHorizontal ? kRouteVertical : kRouteHorizontal;
    route.insert(route.begin() + 1, {MakeRouteVertex(jog, first), MakeRouteVertex(jog, second)});
    // The ends' bits follow the Z just chosen, also for a stored route that was neither
    // horizontal nor vertical (a diagonal left by a failed search).
    route.front().SetDirection(!storedHorizontal);
    route.back().SetDirection(!storedHorizontal);
  }
  // Fit the ends: the records next to them take the ends' lines.
  size_t count = route.size();
  // In a three-record route this is also route[1], so the single corner takes one coordinate from
  // each end when its two segments turn.
  KVRouteData& beforeBegin = route[count - 2];
  if (route.back().IsHorizontal()) {
    beforeBegin.point.y = begin.y;
  } else {
    beforeBegin.point.x = begin.x;
  }
  if (route.front().IsHorizontal()) {
    route[1].point.y = end.y;
  } else {
    route[1].point.x = end.x;
  }
  route.back().point = begin;
  route.front().point = end;
  AdjustStub(route, work.begin, true, work.margin);
  AdjustStub(route, work.end, false, work.margin);
  // The stub steps can change the number of records, so the size is tested again before indexing
  // next to the ends.
  if (route.size() >= 3) {
    if (work.begin.hasShape && work.begin.connectType >= 1 && work.begin.connectType <= 4) {
      PointInsideBoxStubMove(route, work.begin, true, ChooseExitDirection(work.begin, end, work.margin));
    }
    if (work.end.hasShape && work.end.connectType >= 1 && work.end.connectType <= 4) {
      PointInsideBoxStubMove(route, work.end, false, ChooseExitDirection(work.end, begin, work.margin));
    }
  }
  TrimEndSegments(route, snapshot);
}
