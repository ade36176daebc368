// Shaping a self-routing connector's route by hand: the segment and corner drags, the undo
// commands of route edits and their replay, and the moves of the whole connector or one end.
#include <utility>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/placed/end_points.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/smart_connector.h"

namespace {

// The undo record for moving one segment. Its position names the segment by index, so it can only
// be replayed onto a route that still has the numbering it was taken from.
struct KVSegmentPositionRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  KVSegmentPosition position;
};

// Holds a full copy of the route. Edits that change the number of records, such as inserting jogs
// or removing duplicates, need it, because a segment position cannot bring records back or take
// them out.
struct KVRouteSnapshotRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  KVRouteDataVector route;
};

// A null history means the edit is not recorded. A null command is what MakeSegmentCommand returns
// for a segment it cannot describe, and it is dropped here so that callers need no test of their
// own.
void AddRouteCommand(CKVCommandHistory* history, std::unique_ptr<CKVCommand> command) {
  if (history != nullptr && command != nullptr) history->AddCommand(std::move(command));
}

// Announces the edit through the Height cell, then marks that cell evaluated so that only the
// connector's change is announced. The notice reaches the move event as well, which would hand
// the route back to the router: the route's own state is kept through it.
void NoteRouteEdit(CKVSmartConnector& connector) {
  KVSmartRouteState& state = connector.GetRouteState();
  const uint32_t flags = state.flags;
  const bool computed = state.routeComputed;
  connector.NoteCellChanging(&connector.GetHeightCell());
  connector.GetHeightCell().MarkEvaluated();
  // Assigning the saved value, rather than setting one bit, discards every flag change made during
  // the notice.
  state.flags = flags | kSmartChanged;
  state.routeComputed = computed;
}

// A route fixed by something other than the router stays as it is.
void MarkHandShaped(CKVSmartConnector& connector) {
  // Call this after the points have changed: UpdateLocalFrame measures the route as it stands now.
  KVSmartRouteState& state = connector.GetRouteState();
  state.routeComputed = true;
  state.flags = (state.flags & ~kSmartRouteFollowsRouter) | kSmartChanged;
  connector.UpdateLocalFrame();
}

// Segment i runs from record i to record i + 1, and a record's flags describe the segment that
// ends at it. With i = 1 in a route of four records, record 2 is marked as placed by the user, and
// records 1, 2 and 3 are marked for redrawing, because both neighbours stretch when the segment
// moves. The last segment has no following neighbour, hence the second bounds test.
void MarkDraggedSegments(KVRouteDataVector& route, size_t i) {
  if (i + 1 >= route.size()) return;
  route[i].flags |= kRouteRedraw;
  route[i + 1].flags |= kRouteUserPlaced | kRouteRedraw;
  if (i + 2 < route.size()) route[i + 2].flags |= kRouteRedraw;
}

bool ValidRouteSegment(const KVRouteDataVector& route, int32_t index) {
  // Four records give the segments 0 to 2. The sign is tested before the cast, which would turn -1
  // into a huge index, and adding 1 on the left avoids size() - 1 wrapping round on an empty
  // route.
  return index >= 0 && static_cast<size_t>(index) + 1 < route.size();
}

}  // namespace

// Captures the segment where it is now, so it has to be called before the segment moves. Returns
// null when no position can be made for the index.
std::unique_ptr<CKVCommand> MakeSegmentCommand(CKVSmartConnector& connector, int32_t index) {
  KVSegmentPositionRecord record;
  if (!MakeSegmentPosition(connector.GetRouteState().route, index, record.position)) return nullptr;
  return MakeRecordCommand(kCmdRouteSegmentPosition, &connector, std::move(record));
}

std::unique_ptr<CKVCommand> MakeRouteSnapshotCommand(CKVSmartConnector& connector) {
  return MakeRecordCommand(kCmdRouteSnapshot, &connector, KVRouteSnapshotRecord{connector.GetRouteState().route});
}

void ApplySegmentCommand(CKVSmartConnector& connector, const KVSegmentPosition& position,
                         CKVCommandHistory* history) {
  KVSmartRouteState& state = connector.GetRouteState();
  NoteRouteEdit(connector);
  // The command is made from the route before the position is applied, so it holds the reverse of
  // this edit. Replaying it later goes through here again and records the opposite step.
  AddRouteCommand(history, MakeSegmentCommand(connector, position.index));
  ApplySegmentPosition(state.route, position, nullptr);
  MarkHandShaped(connector);
}

void ApplyRouteSnapshot(CKVSmartConnector& connector, const KVRouteDataVector& snapshot,
                        CKVCommandHistory* history) {
  KVSmartRouteState& state = connector.GetRouteState();
  NoteRouteEdit(connector);
  // Must come before the assignment below; afterwards the old route is gone and the command would
  // only repeat the new one.
  AddRouteCommand(history, MakeRouteSnapshotCommand(connector));
  state.route = snapshot;
  MarkHandShaped(connector);
}

// The result tells whether the command type belongs here, not whether anything changed. A route
// command whose target is missing or is no self-routing connector still counts as handled.
bool ReplayRouteEditCommand(CKVCommand& command, CKVCommandHistory* history) {
  const int32_t type = command.GetType();
  if (type != kCmdRouteSegmentPosition && type != kCmdRouteSnapshot) return false;
  CKVObject* target = command.GetTarget();
  CKVSmartConnector* connector = target != nullptr ? target->AsSmartConnector() : nullptr;
  if (connector == nullptr) return true;
  if (type == kCmdRouteSegmentPosition) {
    if (const auto* record = command.GetRecord<KVSegmentPositionRecord>()) {
      ApplySegmentCommand(*connector, record->position, history);
    }
  } else if (const auto* record = command.GetRecord<KVRouteSnapshotRecord>()) {
    ApplyRouteSnapshot(*connector, record->route, history);
  }
  return true;
}

bool MoveRouteVertex(CKVSmartConnector& connector, const KV_DPOINT& point, const KVPlaceHandleHit& handle,
                     bool userPlaced, CKVCommandHistory* history) {
  KVSmartRouteState& state = connector.GetRouteState();
  std::vector<KVSegmentPosition> positions;
  // The move comes first here and the notice after it, so a refused move leaves without a notice
  // or a command. Old positions are collected only when there is a history to take them.
  if (!MoveRouteVertex(state.route, point, static_cast<uint32_t>(handle.kind), handle.index, userPlaced,
                       history != nullptr ? &positions : nullptr)) {
    return false;
  }
  NoteRouteEdit(connector);
  state.flags |= kSmartChanged;
  if (history != nullptr) {
    // The commands hold the segments as they were before the move.
    for (const KVSegmentPosition& position : positions) {
      history->AddCommand(MakeRecordCommand(kCmdRouteSegmentPosition, &connector, KVSegmentPositionRecord{position}));
    }
  }
  return true;
}

// Gives no change notice and leaves the frame alone; EndDrag updates the frame itself after the
// call. The snapshot is filled only when there is a history, and is then moved into the command.
bool RemoveDuplicateVertices(CKVSmartConnector& connector, CKVCommandHistory* history) {
  KVSmartRouteState& state = connector.GetRouteState();
  KVRouteDataVector snapshot;
  if (!RemoveDuplicateVertices(state.route, history != nullptr ? &snapshot : nullptr)) return false;
  if (history != nullptr) {
    history->AddCommand(MakeRecordCommand(kCmdRouteSnapshot, &connector, KVRouteSnapshotRecord{std::move(snapshot)}));
  }
  return true;
}

void RecordRouteIfEdited(CKVSmartConnector& connector, CKVCommandHistory* history) {
  if (history == nullptr) return;
  // One record placed by the user is enough, and the snapshot covers the whole route, so the
  // search stops there. A route without such a record adds nothing to the history.
  for (const KVRouteData& record : connector.GetRouteState().route) {
    if ((record.flags & kRouteUserPlaced) != 0) {
      history->AddCommand(MakeRouteSnapshotCommand(connector));
      return;
    }
  }
}

// ---- drags of route handles ----

int32_t CKVSmartConnector::BeginDrag(CKVCommandHistory* history, int32_t mode,
                                     std::vector<KVPlaceHandleHit>& selection) {
  if (mode != kDragRouteSegments && mode != kDragRouteCorner) return 0;
  KVSmartRouteState& state = *m_routeState;
  // Has to run before the flags are replaced below, since it puts back the flags it found.
  NoteRouteEdit(*this);
  // The route now stays as the user shapes it.
  state.flags = kSmartChanged | kSmartJumpsStale;
  ClearLineJumps(*this);
  SetDragMode(mode);
  KVRouteDataVector& route = state.route;
  if (mode == kDragRouteSegments) {
    for (const KVPlaceHandleHit& handle : selection) {
      if (handle.kind == 0 || !ValidRouteSegment(route, handle.index)) continue;
      // Recorded once at the start of the drag, while the segment is still in its old place. Drag
      // adds no commands of its own.
      AddRouteCommand(history, MakeSegmentCommand(*this, handle.index));
      MarkDraggedSegments(route, static_cast<size_t>(handle.index));
    }
    return 1;
  }
  if (selection.empty()) return 1;
  // Taken by reference because inserted jogs shift the corner, and the later Drag calls find it
  // through the index stored in the selection. Only the first selected handle counts in a corner
  // drag.
  KVPlaceHandleHit& handle = selection.front();
  auto kind = static_cast<uint32_t>(handle.kind);
  // The first and last records are the connector's ends, not corners. Passing this test also means
  // at least three records, so route[2] below exists.
  if (handle.index < 1 || static_cast<size_t>(handle.index) + 1 >= route.size()) return 1;
  // A handle that arrives without either mark gets the last-corner mark if only one record follows
  // it, for example index 3 of five records.
  if (route.size() == static_cast<size_t>(handle.index) + 2 && (kind & (kHandleFirstCorner | kHandleLastCorner)) == 0) {
    kind |= kHandleLastCorner;
  }
  // Jogs let the corner move while the first and last segments keep leaving the ends in their
  // directions.
  if ((kind & kHandleFirstCorner) != 0) {
    AddRouteCommand(history, MakeRouteSnapshotCommand(*this));
    const bool shortRoute = route.size() <= 3;
    // These two are copied before InsertJog, which puts records in front of them and so changes
    // what the indexes 1 and 2 refer to.
    const KVRouteData afterCorner = route[2];
    const KV_DPOINT afterMiddle = SegmentMidpoint(route, 1);
    InsertJog(route, 0);
    if (shortRoute) {
      // The segment after the corner, split at its middle as it was before the first jog.
      const size_t corner = 3;
      const uint32_t kept = afterCorner.flags & kRouteDirectionBits;
      KVRouteData first;
      first.point = afterMiddle;
      first.flags = kept;
      KVRouteData second = first;
      second.flags = kept == kRouteVertical ? kRouteHorizontal : kRouteVertical;
      // With three records the corner moves from index 1 to 3, and the route grows to five and
      // then seven records. The two new ones share the middle point: the first ends the near half
      // in the old direction, the second is a zero-length segment across it, which opens when the
      // corner is dragged.
      route.insert(route.begin() + static_cast<std::ptrdiff_t>(corner + 1), {first, second});
    }
    kind &= ~kHandleFirstCorner;
    handle.index += 2;
  } else if ((kind & kHandleLastCorner) != 0) {
    AddRouteCommand(history, MakeRouteSnapshotCommand(*this));
    // The later segment gets its jog first, so that the index of the earlier one is still right.
    // Only the jog before the corner shifts it: index 3 becomes 5.
    InsertJog(route, handle.index);
    InsertJog(route, handle.index - 1);
    kind &= ~kHandleLastCorner;
    handle.index += 2;
  }
  handle.kind = static_cast<int32_t>(kind);
  const size_t i = static_cast<size_t>(handle.index);
  // These commands use indexes that count the jogs, so they follow the snapshot of the route
  // without jogs. Undone in reverse order, the positions go back first and the route after them.
  AddRouteCommand(history, MakeSegmentCommand(*this, handle.index - 1));
  AddRouteCommand(history, MakeSegmentCommand(*this, handle.index));
  // Together with the next two lines, a corner at i = 3 marks records 2 to 5 for redrawing and
  // records 3 and 4 as placed by the user.
  route[i - 1].flags |= kRouteRedraw;
  MarkDraggedSegments(route, i);
  route[i].flags |= kRouteUserPlaced;
  return 1;
}

// The meaning of step depends on the mode: for segments it is a displacement that is added, for a
// corner it is the new position that is assigned.
int32_t CKVSmartConnector::Drag(const std::vector<KVPlaceHandleHit>& selection, KV_DPOINT step) {
  const int32_t mode = GetDragMode();
  if (mode != kDragRouteSegments && mode != kDragRouteCorner) return 0;
  NoteRouteEdit(*this);
  KVRouteDataVector& route = m_routeState->route;
  if (mode == kDragRouteSegments) {
    for (const KVPlaceHandleHit& handle : selection) {
      if (handle.kind == 0 || !ValidRouteSegment(route, handle.index)) continue;
      const size_t i = static_cast<size_t>(handle.index);
      // Both ends move by the same amount, and only across the segment. A vertical one from (4, 1)
      // to (4, 3) with step (2, 5) goes to (6, 1) and (6, 3); the 5 is ignored.
      for (size_t k : {i, i + 1}) {
        if (static_cast<uint32_t>(handle.kind) == kHandleVerticalMiddle) {
          route[k].point.x += step.x;
        } else {
          route[k].point.y += step.y;
        }
      }
    }
    return 1;
  }
  if (selection.empty()) return 1;
  const int32_t index = selection.front().index;
  if (index < 1 || static_cast<size_t>(index) + 1 >= route.size()) return 1;
  const size_t i = static_cast<size_t>(index);
  // The two segments meeting at the corner follow it and stay axis-parallel.
  if (route[i].IsVertical()) {
    // With records (4, 1), (4, 3), (9, 3) and the corner dragged to (6, 5), the result is (6, 1),
    // (6, 5), (9, 5).
    route[i].point.x = route[i - 1].point.x = step.x;
    route[i + 1].point.y = route[i].point.y = step.y;
  } else {
    route[i].point.y = route[i - 1].point.y = step.y;
    route[i + 1].point.x = route[i].point.x = step.x;
  }
  return 1;
}

int32_t CKVSmartConnector::EndDrag(CKVCommandHistory* history) {
  const int32_t mode = GetDragMode();
  if (mode != kDragRouteSegments && mode != kDragRouteCorner) return 0;
  // Duplicates go before the frame is updated, so that the frame is measured on the final route.
  RemoveDuplicateVertices(*this, history);
  UpdateLocalFrame();
  SetDragMode(-1);
  return 1;
}

// ---- moves and glue ----

int32_t CKVSmartConnector::MoveEndsBy(KV_DPOINT delta) {
  const int32_t result = CKVConnector::MoveEndsBy(delta);
  KVSmartRouteState& state = *m_routeState;
  if ((state.options & kSmartFlowAround) != 0) return result;
  CKVPaintOwner* parent = GetParentOwner();
  for (KVRouteData& record : state.route) {
    if (parent == nullptr) {
      record.point = {record.point.x + delta.x, record.point.y + delta.y};
      continue;
    }
    // The delta is in world units while records are in parent coordinates. Under a rotated parent,
    // adding it directly would move the route in the wrong direction, so each point goes to world
    // coordinates and back.
    KV_DPOINT world = parent->LocalToWorldPoint(record.point);
    record.point = parent->WorldToLocalPoint({world.x + delta.x, world.y + delta.y});
  }
  state.flags &= ~kSmartRouteFollowsRouter;
  UpdateLocalFrame();
  return result;
}

int32_t CKVSmartConnector::MoveBeginBy(KV_DPOINT delta) {
  // A glued begin point stays put, yet the base method still runs, with a zero delta.
  if ((m_routeState->flags & kSmartBeginDragGlued) != 0) delta = {0.0, 0.0};
  return CKVConnector::MoveBeginBy(delta);
}

int32_t CKVSmartConnector::MoveEndBy(KV_DPOINT delta) {
  if ((m_routeState->flags & kSmartEndDragGlued) != 0) delta = {0.0, 0.0};
  return CKVConnector::MoveEndBy(delta);
}

int32_t CKVSmartConnector::UnglueBegin(CKVCommandHistory* history, bool apply) {
  // Recorded before the base method runs, so the snapshot holds the route as it was while still
  // glued, whatever the value of apply.
  RecordRouteIfEdited(*this, history);
  return CKVConnector::UnglueBegin(history, apply);
}

int32_t CKVSmartConnector::UnglueEnd(CKVCommandHistory* history, bool apply) {
  RecordRouteIfEdited(*this, history);
  return CKVConnector::UnglueEnd(history, apply);
}

int32_t CKVSmartConnector::ApplyGlueBegin(const KVGlueRequest* request) {
  // Runs without a history, so this removal leaves no undo command.
  if ((m_routeState->options & kSmartAutoRoutingDisabled) != 0) RemoveDuplicateVertices(*this, nullptr);
  return CKVConnector::ApplyGlueBegin(request);
}

int32_t CKVSmartConnector::ApplyGlueEnd(const KVGlueRequest* request) {
  if ((m_routeState->options & kSmartAutoRoutingDisabled) != 0) RemoveDuplicateVertices(*this, nullptr);
  return CKVConnector::ApplyGlueEnd(request);
}
