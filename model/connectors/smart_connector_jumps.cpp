// The line-jump pass: where a self-routing connector crosses its sibling connectors, the
// crossing hangs on the vertical or the horizontal segment (by the document's orientation), and
// the jump outlines are rebuilt from the crossings.
#include <algorithm>
#include <vector>

#include "model/connectors/routing_container.h"
#include "model/drawables/paint/paint_container.h"
#include "model/cells/objects/document_services.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/routing/line_jumps.h"
#include "model/connectors/smart_connector.h"

namespace {

// Finds where a connector's route crosses those of its sibling connectors and stores each crossing
// on one of the two segments. ComputeLineJumps brings the routes up to date and picks candidates
// by route box, CrossSegment compares segment pairs, and RebuildJumpOutlines turns stored
// crossings into jump runs. A crossing carries the id of the connector on the other side, and
// ClearLineJumps and RemoveCrossingsOf use that id to take it away again. Segment i runs from the
// point of record i - 1 to that of record i, so loops over segments start at 1.
constexpr int32_t kJumpsOnVertical = 1;
constexpr int32_t kJumpsOnHorizontal = 2;

// Every other smart connector beside this one (groups searched too) whose route box meets its.
void CollectJumpCandidates(CKVPaintObjContainer& container, CKVSmartConnector& self, const KV_DRECT& box,
                           std::vector<CKVSmartConnector*>& out) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint* paint = container.GetPaintAt(i);
    if (paint == nullptr) continue;
    if (CKVRoutingContainer* group = RoutingContainerOf(paint)) {
      // A group is replaced by its members at any depth and is never a candidate itself.
      CollectJumpCandidates(group->RoutingMembers(), self, box, out);
      continue;
    }
    CKVSmartConnector* other = paint->AsSmartConnector();
    if (other != nullptr && other != &self && GetRouteBounds(*other).Meets(box)) out.push_back(other);
  }
}

// Every smart connector beside `self` in the container, groups searched too.
void ForEachSibling(CKVPaintObjContainer& container, CKVSmartConnector& self, void (*step)(CKVSmartConnector&, int32_t),
                    int32_t id) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint* paint = container.GetPaintAt(i);
    if (paint == nullptr) continue;
    if (CKVRoutingContainer* group = RoutingContainerOf(paint)) {
      ForEachSibling(group->RoutingMembers(), self, step, id);
    } else if (CKVSmartConnector* other = paint->AsSmartConnector(); other != nullptr && other != &self) {
      step(*other, id);
    }
  }
}

// Releases the points of each run before dropping the runs. The crossings and the kRouteHasJumps
// flag stay, so the outlines can be built again from them.
void FreeJumps(KVRouteData& record) {
  for (KVRouteRun& jump : record.jumps) jump.FreePoints();
  record.jumps.clear();
}

// Keeps the list free of duplicates: a connector crossed at several places has its outlines
// rebuilt once.
void AddTouched(std::vector<CKVSmartConnector*>& touched, CKVSmartConnector* connector) {
  if (std::find(touched.begin(), touched.end(), connector) == touched.end()) touched.push_back(connector);
}

// One segment of `self` (records q - 1 to q) against every segment of `other` running across it.
void CrossSegment(CKVSmartConnector& self, size_t q, CKVSmartConnector& other, int32_t orientation, double size,
                  std::vector<CKVSmartConnector*>& touched) {
  KVRouteDataVector& mine = self.GetRouteState().route;
  KVRouteDataVector& theirs = other.GetRouteState().route;
  // A diagonal fallback segment has neither direction and takes no jumps.
  if (!mine[q].IsVertical() && !mine[q].IsHorizontal()) return;
  const bool vertical = mine[q].IsVertical();
  // Along: the coordinate that runs along our segment; across: the fixed one.
  auto along = [vertical](const KV_DPOINT& p) { return vertical ? p.y : p.x; };
  // A vertical segment from (5, 0) to (5, 10) gives fixed 5, lo 0 and hi 10, whichever end comes
  // first.
  auto across = [vertical](const KV_DPOINT& p) { return vertical ? p.x : p.y; };
  const double fixed = across(mine[q].point);
  const double lo = std::min(along(mine[q - 1].point), along(mine[q].point));
  const double hi = std::max(along(mine[q - 1].point), along(mine[q].point));
  // The two segments run at right angles, so when the orientation does not match ours it is the
  // other connector's segment that takes the jump.
  const bool jumpsOnMine = vertical ? orientation == kJumpsOnVertical : orientation == kJumpsOnHorizontal;
  for (size_t r = 1; r < theirs.size(); ++r) {
    if (!(vertical ? theirs[r].IsHorizontal() : theirs[r].IsVertical())) continue;
    const KV_DPOINT& a = theirs[r - 1].point;
    const KV_DPOINT& b = theirs[r].point;
    const double level = along(b);
    // Strict on both sides, here and in the test across: segments that only touch at an end or
    // corner do not cross.
    if (!(lo < level && level < hi)) continue;
    const double theirLo = std::min(across(a), across(b));
    const double theirHi = std::max(across(a), across(b));
    if (!(theirLo < fixed && fixed < theirHi)) continue;
    const KV_DPOINT point = vertical ? KV_DPOINT{fixed, level} : KV_DPOINT{level, fixed};
    if (jumpsOnMine) {
      // A jump needs more than `size` of free segment on either side. With lo 0, hi 10 and size 2,
      // a crossing at 5 fits and one at 1 does not; the latter is dropped, not moved to the other
      // segment.
      if (lo < level - size && level + size < hi) AddCrossing(mine[q], point, other.GetId(), mine[q - 1].point);
    } else if (theirLo < fixed - size && fixed + size < theirHi) {
      // Only the other connector is noted here, since ComputeLineJumps rebuilds the outlines of
      // `self` in any case.
      if (AddCrossing(theirs[r], point, self.GetId(), a)) AddTouched(touched, &other);
    }
  }
}

}  // namespace

// Reads the flags, not the built runs, so it can be true before any outline exists.
bool HasJumps(CKVSmartConnector& connector) {
  for (const KVRouteData& record : connector.GetRouteState().route) {
    if ((record.flags & kRouteHasJumps) != 0) return true;
  }
  return false;
}

bool RebuildJumpOutlines(CKVSmartConnector& connector) {
  CKVDocumentServices* document = connector.GetDocument();
  if (document == nullptr) return false;
  KVSmartRouteState& state = connector.GetRouteState();
  const double size = document->GetLineJumpSize();
  bool any = false;
  for (size_t i = 1; i < state.route.size(); ++i) {
    KVRouteData& record = state.route[i];
    if ((record.flags & kRouteHasJumps) == 0) continue;
    BuildJumps(record, size);
    AppendJumpOutlines(record, state.route[i - 1].point, document->GetLineJumpType(), size);
    any = any || !record.jumps.empty();
  }
  // Set only when some run exists. A caller that removes the last jump has to set kSmartChanged
  // itself, as RemoveCrossingsOf does.
  if (any) state.flags |= kSmartChanged;
  return any;
}

void ComputeLineJumps(CKVSmartConnector& connector) {
  CKVDocumentServices* document = connector.GetDocument();
  if (document == nullptr || document->GetLineJumpOrient() == 0) return;
  // The route must be current before its bounds are used to pick the candidates; the call returns
  // at once when it already is.
  RecomputeRoute(connector);
  CKVRoutingContainer* container = RoutingContainerOf(connector.GetParent());
  if (container == nullptr) return;
  std::vector<CKVSmartConnector*> candidates;
  CollectJumpCandidates(container->RoutingMembers(), connector, GetRouteBounds(connector), candidates);
  const int32_t orientation = document->GetLineJumpOrient();
  const double size = document->GetLineJumpSize();
  std::vector<CKVSmartConnector*> touched;
  for (CKVSmartConnector* other : candidates) {
    RecomputeRoute(*other);
    const size_t count = connector.GetRouteState().route.size();
    for (size_t q = 1; q < count; ++q) CrossSegment(connector, q, *other, orientation, size, touched);
  }
  // Outlines wait until every candidate has been compared, so each is built once from the full set
  // of crossings.
  for (CKVSmartConnector* other : touched) RebuildJumpOutlines(*other);
  RebuildJumpOutlines(connector);
}

void RemoveCrossingsOf(CKVSmartConnector& connector, int32_t crossingId) {
  bool removed = false;
  for (KVRouteData& record : connector.GetRouteState().route) {
    if ((record.flags & kRouteHasJumps) == 0) continue;
    const size_t before = record.crossings.size();
    std::erase_if(record.crossings, [crossingId](const KVRoutePath& c) { return c.crossingId == crossingId; });
    if (record.crossings.size() == before) continue;
    removed = true;
    // The runs were built from the old list of crossings, so they go even when some crossings
    // remain. With crossings of ids 7 and 9, removing 7 leaves 9 and the flag, and
    // RebuildJumpOutlines makes the runs anew; with 7 alone the flag goes too and the record is
    // skipped there.
    FreeJumps(record);
    if (record.crossings.empty()) record.flags &= ~kRouteHasJumps;
  }
  if (!removed) return;
  RebuildJumpOutlines(connector);
  connector.GetRouteState().flags |= kSmartChanged;
}

// Works on both sides: it empties this connector's own records, then has the siblings drop the
// crossings they hold under its id. Outside a routing container only the first half happens.
void ClearLineJumps(CKVSmartConnector& connector) {
  for (KVRouteData& record : connector.GetRouteState().route) {
    record.flags &= ~kRouteHasJumps;
    record.crossings.clear();
    FreeJumps(record);
  }
  CKVRoutingContainer* container = RoutingContainerOf(connector.GetParent());
  if (container != nullptr) ForEachSibling(container->RoutingMembers(), connector, RemoveCrossingsOf, connector.GetId());
}
