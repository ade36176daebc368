/*
 * Decides by which side a glued connector end leaves its shape, running trial routes when the
 * given side will not do. A side counts as blocked when its exit point, margin included, lies in
 * an obstacle's box. ChooseGluedSide keeps a free side at once; otherwise it has
 * EvaluateSideCandidates route from all four sides and compares the lengths. The trials overwrite
 * the caller's grid, found route and end points, and only the points are put back.
 */
#include "model/connectors/routing/side_choice.h"

#include <algorithm>
#include <cmath>

#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_line_search.h"
#include "model/connectors/routing/route_work.h"

namespace {

// The borders themselves, moved out by kContainment, still count as covered. When several boxes
// cover the point, the first in collection order is named.
int32_t FirstBlockingId(const KVRouteWork& work, int32_t shapeId, const KV_DPOINT& exit) {
  for (const KVRouteObstacle& obstacle : work.obstacles) {
    if (obstacle.excluded || obstacle.id == shapeId) continue;
    const KV_DRECT& b = obstacle.box;
    if (b.left - kContainment <= exit.x && exit.x <= b.right + kContainment &&
        b.top - kContainment <= exit.y && exit.y <= b.bottom + kContainment) {
      return obstacle.id;
    }
  }
  return -1;
}

void MarkObstacleExcluded(KVRouteWork& work, int32_t id, std::vector<int32_t>& exclusions) {
  for (KVRouteObstacle& obstacle : work.obstacles) {
    if (obstacle.id == id) obstacle.excluded = true;
  }
  if (std::find(exclusions.begin(), exclusions.end(), id) == exclusions.end()) exclusions.push_back(id);
}

}  // namespace

int32_t SideToDirection(int32_t side) {
  switch (side) {
    case 0: return kRouteDown;
    case 1: return kRouteUp;
    case 2: return kRouteLeft;
    case 3: return kRouteRight;
    default: return 0;
  }
}

int32_t FirstBlockingObstacle(const KVRouteWork& work, const KVRouteEnd& shape, int32_t side) {
  return FirstBlockingId(work, shape.shapeId, SideExitPoint(shape.frame, side, work.margin));
}

void EvaluateSideCandidates(KVRouteWork& work, bool forBegin, const KV_DPOINT& farPoint,
                            std::vector<KVSideCandidate>& table, int32_t farSide) {
  KVRouteEnd& self = forBegin ? work.begin : work.end;
  KVRouteEnd& far = forBegin ? work.end : work.begin;
  far.point = farPoint;
  work.grid.clear();
  AddObstacleEdgeLines(work);
  AddGluedShapesMidLines(work);
  AddUserRunLines(work);
  for (KVSideCandidate& candidate : table) {
    candidate.length = -1.0;
    candidate.vertexCount = 0;
    if (FirstBlockingObstacle(work, self, candidate.side) != -1) continue;
    auto firstAdded = std::find_if(work.grid.begin(), work.grid.end(), [](const KVRouteSegment& s) {
      return s.kind == kLineTrunk || s.kind == kLineExit;
    });
    // Drops the previous candidate's lines and keeps the obstacle, middle and user lines for the
    // next trial. Cutting off the tail needs trunk and exit lines to stand behind the shared ones
    // after SortGridByKind.
    work.grid.erase(firstAdded, work.grid.end());
    // Margin 0 starts the route on the shape's side itself; the blocking test above uses the point
    // a margin further out.
    self.point = SideExitPoint(self.frame, candidate.side, 0.0);
    AddTrunkLine(work);
    if (far.hasShape && FirstBlockingObstacle(work, far, farSide) != -1) continue;
    // Router directions name the same sides as the shape's side numbers (1 left to 4 bottom).
    int32_t selfDirection = SideToDirection(candidate.side);
    int32_t farDirection = SideToDirection(farSide);
    AddBeginExitLines(work, forBegin ? selfDirection : farDirection);
    AddEndExitLines(work, forBegin ? farDirection : selfDirection);
    SortGridByKind(work.grid);
    FindRoute(work);
    auto vertices = static_cast<int32_t>(work.found.points.size());
    candidate.vertexCount = vertices;
    // Two points or fewer count as no route: 2 vertices give -1, 3 give the cost found.
    candidate.length = vertices < 3 ? -1.0 : work.found.cost;
  }
}

bool KeepsGluedSideUncollected(CKVRoutingIndex& index, const KVObstacleQuery& query, const KVRouteWork& work,
                               bool forBegin, int32_t querySide) {
  const KVRouteEnd& self = forBegin ? work.begin : work.end;
  const KVRouteEnd& other = forBegin ? work.end : work.begin;
  if (!self.hasShape) return true;
  if (other.hasShape && self.obstacleBox.Meets(other.obstacleBox)) return false;
  return !index.MayCollectCovering(query, self.shapeId, SideExitPoint(self.frame, querySide, work.margin));
}

int32_t ChooseGluedSide(KVRouteWork& work, bool forBegin, int32_t querySide, int32_t farSide,
                        std::vector<int32_t>& exclusions) {
  int32_t side = querySide;
  const KVRouteEnd& self = forBegin ? work.begin : work.end;
  const KVRouteEnd& other = forBegin ? work.end : work.begin;
  if (!self.hasShape) return side;
  int32_t blocker = FirstBlockingObstacle(work, self, side);
  if (blocker == -1 && (!other.hasShape || !self.obstacleBox.Meets(other.obstacleBox))) {
    return side;
  }
  const KV_DPOINT beginPoint = work.begin.point;
  const KV_DPOINT endPoint = work.end.point;
  std::vector<bool> excluded;
  for (const KVRouteObstacle& obstacle : work.obstacles) excluded.push_back(obstacle.excluded);

  bool farKnown = farSide >= 0 && farSide <= 3;
  bool found = false;
  KVSideCandidate best;
  // With the far side known every pass is the same trial, so one pass stands for the four.
  for (int32_t pass = 0; pass < (farKnown ? 1 : 4); ++pass) {
    int32_t far = farKnown ? farSide : pass;
    std::vector<KVSideCandidate> table(4);
    // The begin lists its sides as 3, 2, 1, 0 and the end as 0, 1, 2, 3; the stable sort keeps
    // this order for lengths that compare equal.
    for (int32_t k = 0; k < 4; ++k) table[static_cast<size_t>(k)].side = forBegin ? 3 - k : k;
    KV_DPOINT farPoint = other.hasShape ? SideExitPoint(other.frame, far, 0.0) : (forBegin ? endPoint : beginPoint);
    EvaluateSideCandidates(work, forBegin, farPoint, table, far);
    // The trials moved both points; the next pass and the caller need the original ones.
    work.begin.point = beginPoint;
    work.end.point = endPoint;
    std::stable_sort(table.begin(), table.end(), [](const KVSideCandidate& a, const KVSideCandidate& b) {
      // Only the whole part of a difference counts: 100.0 against 100.6 is a tie, 100.0 against
      // 101.5 is not.
      return std::trunc(a.length - b.length) < 0;
    });
    for (const KVSideCandidate& candidate : table) {
      // Failed trials carry -1 and so sort ahead of real lengths; the first candidate after them
      // stands for this pass.
      if (candidate.length == -1.0) continue;
      // Between passes lengths compare exactly, and an equal one leaves the earlier pass's choice
      // in place.
      if (!found || candidate.length < best.length) best = candidate;
      found = true;
      break;
    }
  }
  if (found) return best.side;

  if (blocker != -1 && !(self.hasShape && blocker == self.shapeId) &&
      !(other.hasShape && blocker == other.shapeId)) {
    MarkObstacleExcluded(work, blocker, exclusions);
    if (other.hasShape) {
      // Each round marks one more id, so the search moves on and comes to an end. Reaching the
      // other glued shape stops it, so that shape is not excluded.
      for (;;) {
        int32_t next = FirstBlockingObstacle(work, self, side);
        if (next == -1 || next == other.shapeId) break;
        MarkObstacleExcluded(work, next, exclusions);
      }
    }
  }
  // The marks served only the search above; what lasts is the list of ids in exclusions.
  for (size_t i = 0; i < excluded.size() && i < work.obstacles.size(); ++i) {
    work.obstacles[i].excluded = excluded[i];
  }
  return side;
}
