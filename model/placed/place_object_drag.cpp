// Hit tests, the handles a view can grab, and the drag protocol of placed objects: move, end
// points, pin handle, rotation and resize, one step per pointer move.
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/base/draw/tool.h"
#include "model/base/geometry/quad.h"
#include "model/placed/place_object.h"
#include "model/placed/placement_records.h"

namespace {

// Decides whether a pointer or a view quad touches a placed object or one of its handles, then
// carries the drag that follows. The hit tests take world points into the object's own frame, so
// turned and flipped objects need no special case. A drag runs BeginDrag, then Drag per pointer
// move, then EndDrag; m_dragMode ties the three together, and the 1-D flag with the end-point
// record picks the branch for lines or for boxes. Begin steps check locks, record undo and mostly
// release formulas, move steps write values without undo, and end steps release or re-derive
// formulas again.
constexpr double kPlaceHandleSlack = 0.00000001;

bool IsUnder(KV_DPOINT local, KV_DPOINT handle, KV_DPOINT tolerance) {
  // The comparison is made along the local axes, so the pick area is a rectangle that turns with
  // the object. The slack keeps a point exactly on the tolerance limit inside when the conversion
  // leaves a rounding error.
  return std::fabs(local.x - handle.x) <= tolerance.x + kPlaceHandleSlack &&
         std::fabs(local.y - handle.y) <= tolerance.y + kPlaceHandleSlack;
}

// One handle of a search table: its place, what a hit reports, and whether it is refused.
struct HandleCandidate {
  // In local coordinates, like the pointer position it is compared with.
  KV_DPOINT point;
  int32_t kind;
  int32_t index;
  bool refused;
};

// The first candidate under the point wins; a refused one ends the search with nothing.
CKVPlaceObject* FirstHandleUnder(CKVPlaceObject* object, KV_DPOINT local, KV_DPOINT tolerance,
                                 std::initializer_list<HandleCandidate> candidates, KVPlaceHandleHit& hit) {
  // Table order is precedence where handles overlap. A refused handle still covers the ones listed
  // after it, and the caller's hit record is written just when a handle is found.
  for (const HandleCandidate& c : candidates) {
    if (!IsUnder(local, c.point, tolerance)) continue;
    if (c.refused) return nullptr;
    hit = {c.kind, c.index};
    return object;
  }
  return nullptr;
}

// Writes one step's value and marks the cell current, leaving any formula in place. It tests no
// lock, so callers that honour locks must do so first.
void WriteEvaluated(CKVSIOwner& owner, CKVDoubleProp& cell, double value) {
  cell.SetDouble(value);
  cell.MarkEvaluated();
  owner.NoteCellChanging(&cell);
}

}  // namespace

// ---- hit tests ----

CKVPlaceObject* CKVPlaceObject::HitTest(const KV_DQUAD& quad) {
  if (!IsHitTestable()) return nullptr;
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  // The outline comes from Width and Height, not from the local frame, and each corner is taken to
  // the page separately so that rotation and flips count.
  const KV_DPOINT edges[4][2] = {{{0, 0}, {w, 0}}, {{w, 0}, {w, h}}, {{w, h}, {0, h}}, {{0, 0}, {0, h}}};
  for (const auto& edge : edges) {
    KV_DPOINT a = LocalToWorldPoint(edge[0]);
    KV_DPOINT b = LocalToWorldPoint(edge[1]);
    // One touched edge is enough. A quad lying wholly inside the box meets no edge and contains no
    // corner, so it does not hit.
    if (quad.ContainsPoint(a) || quad.ContainsPoint(b) || quad.IntersectsSegment(a, b)) return this;
  }
  return nullptr;
}

CKVPlaceObject* CKVPlaceObject::HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint) {
  return HitTestRect(tool.GetHitTolerance(), worldPoint);
}

CKVPlaceObject* CKVPlaceObject::HitTestRect(KV_DPOINT tolerance, KV_DPOINT worldPoint) {
  if (!IsHitTestable()) return nullptr;
  KV_DPOINT p = WorldToLocalPoint(worldPoint);
  // Tests the stored frame instead of Width and Height because the two can differ: a text block's
  // frame is its laid-out lines.
  const KV_DRECT& f = m_frame;
  bool hit = f.left - tolerance.x <= p.x && p.x <= f.right + tolerance.x &&
             f.top - tolerance.y <= p.y && p.y <= f.bottom + tolerance.y;
  return hit ? this : nullptr;
}

CKVPlaceObject* CKVPlaceObject::HitTestBorder(KV_DPOINT t, KV_DPOINT worldPoint) {
  if (!IsHitTestable()) return nullptr;
  KV_DPOINT p = WorldToLocalPoint(worldPoint);
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  bool outer = -t.x <= p.x && p.x <= w + t.x && -t.y <= p.y && p.y <= h + t.y;
  // The border is the outer box minus the inner one. With a width of 10 and a tolerance of 1, x =
  // 0.5 is on the border and x = 5 is not, unless y is near an edge. An object narrower than twice
  // the tolerance has no inner box, so its whole area counts as border.
  bool inner = t.x <= p.x && p.x <= w - t.x && t.y <= p.y && p.y <= h - t.y;
  return outer && !inner ? this : nullptr;
}

CKVPlaceObject* CKVPlaceObject::TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint,
                                            int32_t handleSet, KVPlaceHandleHit& hit) {
  // Chooses the search table for the handle set the view shows. An unlisted set finds nothing and
  // leaves the hit record as it was.
  switch (handleSet) {
    case 0: case 8: case 10: case 19: return FindSizeHandleAt(tolerance, worldPoint, handleSet, hit);
    case 1: case 3: return FindPinHandleAt(tolerance, worldPoint, hit);
    case 12: case 18: return FindCornerHandleAt(tolerance, worldPoint, hit);
    default: return nullptr;
  }
}

CKVPlaceObject* CKVPlaceObject::FindSizeHandleAt(KV_DPOINT tolerance, KV_DPOINT worldPoint,
                                                 int32_t handleSet, KVPlaceHandleHit& hit) {
  KV_DPOINT p = WorldToLocalPoint(worldPoint);
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  const bool heightRefused = m_height.IsValueLocked() || IsLocked(kLockHeight);
  if (IsOneDimensional() && m_endPoints) {
    // The ends are stored in parent coordinates, while the pointer and the other handles are
    // local, so they are converted before the search.
    KV_DPOINT b = ParentToLocalPoint({m_endPoints->beginX.GetDouble(), m_endPoints->beginY.GetDouble()});
    KV_DPOINT e = ParentToLocalPoint({m_endPoints->endX.GetDouble(), m_endPoints->endY.GetDouble()});
    // The ends come first, so on a short line they win over the two height handles. An end is
    // refused by its lock or when both its coordinates are value-locked; with one coordinate free
    // it can still be dragged.
    return FirstHandleUnder(
        this, p, tolerance,
        {{b, 2, 0, IsLocked(kLockBegin) || (m_endPoints->beginX.IsValueLocked() && m_endPoints->beginY.IsValueLocked())},
         {e, 4, 1, IsLocked(kLockEnd) || (m_endPoints->endX.IsValueLocked() && m_endPoints->endY.IsValueLocked())},
         {{w / 2, 0}, 1, 1, heightRefused},
         {{w / 2, h}, 1, 5, heightRefused}},
        hit);
  }
  // With the proportions fixed, neither size can change without the other, so a lock on one of
  // them takes away all the size handles.
  if (IsLocked(kLockAspect) && (IsLocked(kLockWidth) || IsLocked(kLockHeight))) return nullptr;
  const bool widthRefused = m_width.IsValueLocked() || IsLocked(kLockWidth);
  // Set 19 offers corners only. The side handles stay in the table as refused entries, so a point
  // under one of them ends the search.
  const bool sides = handleSet == 19;
  const bool corner = widthRefused || heightRefused;
  // Handle numbers run round the box from the local origin: 0 at (0, 0), 1 at (w/2, 0), 2 at (w,
  // 0), on to 7 at (0, h/2). Sides are tried before corners: with w = 4 and a tolerance of 2, a
  // point at (0, 0) also reaches (2, 0) and reports handle 1.
  return FirstHandleUnder(this, p, tolerance,
                          {{{w / 2, 0}, 1, 1, heightRefused || sides},
                           {{w / 2, h}, 1, 5, heightRefused || sides},
                           {{0, h / 2}, 1, 7, widthRefused || sides},
                           {{w, h / 2}, 1, 3, widthRefused || sides},
                           {{0, 0}, 1, 0, corner},
                           {{0, h}, 1, 6, corner},
                           {{w, h}, 1, 4, corner},
                           {{w, 0}, 1, 2, corner}},
                          hit);
}

CKVPlaceObject* CKVPlaceObject::FindPinHandleAt(KV_DPOINT tolerance, KV_DPOINT worldPoint,
                                                KVPlaceHandleHit& hit) {
  KV_DPOINT p = WorldToLocalPoint(worldPoint);
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  const bool heightRefused = m_height.IsValueLocked() || IsLocked(kLockHeight);
  const bool widthRefused = m_width.IsValueLocked() || IsLocked(kLockWidth);
  if (IsOneDimensional() && m_endPoints) {
    KV_DPOINT b = ParentToLocalPoint({m_endPoints->beginX.GetDouble(), m_endPoints->beginY.GetDouble()});
    KV_DPOINT e = ParentToLocalPoint({m_endPoints->endX.GetDouble(), m_endPoints->endY.GetDouble()});
    // In this set the two ends of a line are its rotation handles, reported as kind 256 with index
    // 0 for the begin and 1 for the end.
    return FirstHandleUnder(this, p, tolerance,
                            {{b, 256, 0, false},
                             {e, 256, 1, false},
                             {{w / 2, h}, 1, 5, heightRefused},
                             {{w / 2, 0}, 1, 1, heightRefused}},
                            hit);
  }
  const bool rotateRefused = m_angle.IsValueLocked() || IsLocked(kLockRotate);
  // The pin is tried first, so a local pin lying on a corner is grabbed as the pin and not as a
  // rotation handle. The corner indexes 2, 7, 6 and 3 belong to the rotation handles and differ
  // from the size handle numbers at the same corners.
  return FirstHandleUnder(
      this, p, tolerance,
      {{{m_locPinX.GetDouble(), m_locPinY.GetDouble()}, 8, -1,
        IsLocked(kLockRotate) || (m_pinX.IsValueLocked() && m_pinY.IsValueLocked())},
       {{0, 0}, 256, 2, rotateRefused},
       {{0, h}, 256, 7, rotateRefused},
       {{w, h}, 256, 6, rotateRefused},
       {{w, 0}, 256, 3, rotateRefused},
       {{0, h / 2}, 1, 7, widthRefused},
       {{w / 2, h}, 1, 5, heightRefused},
       {{w, h / 2}, 1, 3, widthRefused},
       {{w / 2, 0}, 1, 1, heightRefused}},
      hit);
}

CKVPlaceObject* CKVPlaceObject::FindCornerHandleAt(KV_DPOINT tolerance, KV_DPOINT worldPoint,
                                                   KVPlaceHandleHit& hit) {
  if (IsOneDimensional()) return nullptr;
  KV_DPOINT p = WorldToLocalPoint(worldPoint);
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  // A corner changes both sizes, so a lock on either one refuses all four.
  const bool refused = m_width.IsValueLocked() || m_height.IsValueLocked() || IsLocked(kLockWidth) ||
                       IsLocked(kLockHeight);
  return FirstHandleUnder(this, p, tolerance,
                          {{{0, 0}, 1, 0, refused},
                           {{0, h}, 1, 6, refused},
                           {{w, h}, 1, 4, refused},
                           {{w, 0}, 1, 2, refused}},
                          hit);
}

// ---- the drag protocol ----

int32_t CKVPlaceObject::BeginDrag(CKVCommandHistory* history, int32_t mode,
                                  const KVResizeRequest* request, const KV_DPOINT* centre) {
  // Both the flag and the record are needed for the 1-D branch; a flagged object without end
  // points is dragged as a box.
  const bool oneD = IsOneDimensional() && m_endPoints != nullptr;
  int32_t result = 0;
  switch (mode) {
    case 0: case 1: result = oneD ? BeginMoveEnds(history) : BeginMovePin(history); break;
    case 2: result = oneD ? UnglueBegin(history, true) : 0; break;
    case 3: result = oneD ? UnglueEnd(history, true) : 0; break;
    case 4: case 5: result = BeginMovePinHandle(history); break;
    case 6: case 7: result = oneD ? DisconnectAll(history, centre) : Rotate(history, centre); break;
    case 8: case 9:
      if (request == nullptr) break;
      result = oneD ? BeginResizeHeight(history) : BeginResize(history, *request);
      // Recorded only when the begin step accepted, and before the first Drag step writes a new
      // size.
      if (result != 0 && history != nullptr) history->AddCommand(MakePinAndSizeCommand());
      break;
    default: return 0;
  }
  // The mode is stored even when the begin step answered 0, so the caller must look at the result
  // before sending steps. An unknown mode returns earlier and leaves the previous mode standing.
  m_dragMode = mode;
  return result;
}

int32_t CKVPlaceObject::Drag(KV_DPOINT delta, const KV_DPOINT* centre, double angleIncrement,
                             const KVResizeRequest* request) {
  const bool oneD = IsOneDimensional() && m_endPoints != nullptr;
  switch (m_dragMode) {
    case 0: case 1: return oneD ? MoveEndsBy(delta) : MovePinBy(delta, false);
    case 2: return oneD ? MoveBeginBy(delta) : 0;
    case 3: return oneD ? MoveEndBy(delta) : 0;
    case 4: case 5: return MovePinHandleBy(delta);
    case 6: case 7:
      // The rotation steps return nothing, so 1 is answered even when a lock made the step do
      // nothing.
      oneD ? RotateEndsBy(angleIncrement, centre) : RotateBy(angleIncrement, centre);
      return 1;
    case 8: case 9:
      if (request == nullptr) return 0;
      return oneD ? ResizeHeightStep(*request, delta) : ResizeStep(*request, delta);
    default: return 0;
  }
}

int32_t CKVPlaceObject::EndDrag(const KVGlueRequest* glue, const KVResizeRequest* request) {
  // Ending when no drag is under way counts as success, so a repeated call does no work.
  if (m_dragMode == -1) return 1;
  if (m_dragMode > 9 || m_dragMode < 0) return 0;
  const bool oneD = IsOneDimensional() && m_endPoints != nullptr;
  int32_t result = 0;
  switch (m_dragMode) {
    case 0: case 1: result = oneD ? EndMoveEnds() : EndMovePin(); break;
    case 2: result = ApplyGlueBegin(glue); break;
    case 3: result = ApplyGlueEnd(glue); break;
    case 4: case 5:
      if (!oneD) {
        EndMovePinHandle();
        result = EndMovePin();
      }
      break;
    case 6: case 7: result = oneD ? EndRotateEnds() : 1; break;
    case 8: case 9:
      if (oneD) {
        result = EndResizeHeight();
      } else if (request != nullptr) {
        result = EndResize(*request);
      }
      break;
    default: break;
  }
  // A result of 0 keeps the mode, so the drag is still under way and EndDrag can be called again.
  // A 2-D resize ended without a request is such a case.
  if (result != 0) m_dragMode = -1;
  return result;
}

KV_DPOINT CKVPlaceObject::MovedParentPoint(KV_DPOINT parentPoint, KV_DPOINT worldDelta) {
  CKVPaintOwner* parent = GetParentOwner();
  // Without a parent, parent coordinates are taken as the page's, so the displacement is simply
  // added.
  if (parent == nullptr) return {parentPoint.x + worldDelta.x, parentPoint.y + worldDelta.y};
  // The point goes through the page because the parent may itself be turned or flipped. If the
  // parent's x axis runs along world y and its y axis along negative world x, moving (3, 2) by a
  // world (1, 0) gives (3, 1).
  KV_DPOINT world = parent->LocalToWorldPoint(parentPoint);
  return parent->WorldToLocalPoint({world.x + worldDelta.x, world.y + worldDelta.y});
}

// ---- move, two-dimensional ----

int32_t CKVPlaceObject::BeginMovePin(CKVCommandHistory* history) {
  // Refuses only when both directions are locked; with one free, MovePinBy moves that coordinate
  // alone.
  if (IsLocked(kLockMoveX) && IsLocked(kLockMoveY)) return 0;
  if (m_pinX.IsValueLocked() && m_pinY.IsValueLocked()) return 0;
  for (auto [cell, id] : {std::pair{&m_pinX, kPropGPinX}, std::pair{&m_pinY, kPropGPinY}}) {
    if (cell->IsValueLocked()) continue;
    // The pin's formula is released before the first step, with undo, because the steps write
    // plain values into the cell.
    ReleaseCell(cell, id, 1, history);
    NoteCellChanging(cell);
  }
  if (history != nullptr) history->AddCommand(MakePlacementCommand());
  return 1;
}

int32_t CKVPlaceObject::MovePinBy(KV_DPOINT delta, bool forced) {
  // Starts from the pin as the last step left it, so the displacement must be the increment. From
  // x = 5, increments of 1 and 1 give 7, while totals of 1 and 2 would give 8.
  KV_DPOINT moved = MovedParentPoint({m_pinX.GetDouble(), m_pinY.GetDouble()}, delta);
  // Forcing passes over the move locks, which the pin handle drag needs, but a value-locked cell
  // is still left alone.
  if (!m_pinX.IsValueLocked() && (forced || !IsLocked(kLockMoveX))) WriteEvaluated(*this, m_pinX, moved.x);
  if (!m_pinY.IsValueLocked() && (forced || !IsLocked(kLockMoveY))) WriteEvaluated(*this, m_pinY, moved.y);
  return 1;
}

int32_t CKVPlaceObject::EndMovePin() {
  // The parent's release runs again on the final position, without a history because BeginMovePin
  // has already recorded the undo.
  if (!m_pinX.IsValueLocked()) ReleaseCell(&m_pinX, kPropGPinX, 1, nullptr);
  if (!m_pinY.IsValueLocked()) ReleaseCell(&m_pinY, kPropGPinY, 1, nullptr);
  return 1;
}

// ---- move, one-dimensional ----

int32_t CKVPlaceObject::BeginMoveEnds(CKVCommandHistory* history) {
  if (!m_endPoints) return 0;
  if (IsLocked(kLockMoveX) && IsLocked(kLockMoveY)) return 0;
  // One free coordinate among the four is enough to let the line move.
  if (m_endPoints->beginX.IsValueLocked() && m_endPoints->beginY.IsValueLocked() &&
      m_endPoints->endX.IsValueLocked() && m_endPoints->endY.IsValueLocked()) {
    return 0;
  }
  // A single locked glue cell stops the whole move. No formula is released in this method, so a
  // glued end keeps its formula while the line is dragged.
  if (m_glueInfo && (m_glueInfo->connectObjBegin.IsValueLocked() || m_glueInfo->connectObjEnd.IsValueLocked() ||
                     m_glueInfo->connectTypeBegin.IsValueLocked() || m_glueInfo->connectTypeEnd.IsValueLocked())) {
    return 0;
  }
  if (history != nullptr) history->AddCommand(MakePlacementCommand());
  return 1;
}

int32_t CKVPlaceObject::MoveEndsBy(KV_DPOINT delta) {
  if (!m_endPoints) return 0;
  KV_DPOINT b = MovedParentPoint({m_endPoints->beginX.GetDouble(), m_endPoints->beginY.GetDouble()}, delta);
  KV_DPOINT e = MovedParentPoint({m_endPoints->endX.GetDouble(), m_endPoints->endY.GetDouble()}, delta);
  KV_DPOINT p = MovedParentPoint({m_pinX.GetDouble(), m_pinY.GetDouble()}, delta);
  auto update = [&](CKVDoubleProp& cell, double value) {
    if (cell.IsValueLocked() && cell.HasLinkFormula()) return;
    cell.SetDouble(value);
    // Plain values and generated links accept the written value as current. A cell with a formula
    // of its own is recalculated instead, which also covers a pin whose formula follows the ends.
    if (!cell.HasFormula() || cell.HasLinkFormula()) {
      cell.MarkEvaluated();
      NoteCellChanging(&cell);
    } else {
      // A glued end goes back to its glue point.
      cell.MarkStale();
      QueueRecalc(&cell);
    }
  };
  // Both ends and the pin move or stay together on an axis, so a move lock does not stretch or
  // turn the line.
  if (!IsLocked(kLockMoveX)) {
    update(m_endPoints->beginX, b.x);
    update(m_endPoints->endX, e.x);
    update(m_pinX, p.x);
  }
  if (!IsLocked(kLockMoveY)) {
    update(m_endPoints->beginY, b.y);
    update(m_endPoints->endY, e.y);
    update(m_pinY, p.y);
  }
  return 0;
}

int32_t CKVPlaceObject::EndMoveEnds() {
  if (!m_endPoints) return 0;
  KVPropertyId id = kPropBeginX;
  for (CKVDoubleProp* cell : {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX, &m_endPoints->endY}) {
    // An end with a formula of its own is passed over, so a glued end is still glued after the
    // move.
    if (!cell->IsValueLocked() && (!cell->HasFormula() || cell->HasLinkFormula())) ReleaseCell(cell, id, 1, nullptr);
    // Counts on for skipped cells too, because the ids must keep step with the order BeginX,
    // BeginY, EndX, EndY.
    ++id;
  }
  return 1;
}

// ---- end points ----

bool CKVPlaceObject::MoveOneEndBy(bool begin, KV_DPOINT delta) {
  if (!m_endPoints) return false;
  CKVDoubleProp& x = begin ? m_endPoints->beginX : m_endPoints->endX;
  CKVDoubleProp& y = begin ? m_endPoints->beginY : m_endPoints->endY;
  KV_DPOINT moved = MovedParentPoint({x.GetDouble(), y.GetDouble()}, delta);
  if (!x.IsValueLocked()) WriteEvaluated(*this, x, moved.x);
  if (!y.IsValueLocked()) WriteEvaluated(*this, y, moved.y);
  if (m_glueInfo) {
    (begin ? m_glueInfo->connectObjBegin : m_glueInfo->connectObjEnd).MarkEvaluated();
    (begin ? m_glueInfo->connectTypeBegin : m_glueInfo->connectTypeEnd).MarkEvaluated();
    // An automatic connection at the other end depends on where this end lies, so both its
    // coordinates are queued for recalculation.
    if ((begin ? m_glueInfo->connectTypeEnd : m_glueInfo->connectTypeBegin).GetByte() == kConnectAutomatic) {
      QueueRecalc(begin ? &m_endPoints->endX : &m_endPoints->beginX);
      QueueRecalc(begin ? &m_endPoints->endY : &m_endPoints->beginY);
    }
  }
  return true;
}

int32_t CKVPlaceObject::MoveBeginBy(KV_DPOINT delta) { return MoveOneEndBy(true, delta) ? 1 : 0; }
int32_t CKVPlaceObject::MoveEndBy(KV_DPOINT delta) { return MoveOneEndBy(false, delta) ? 1 : 0; }

// ---- pin handle ----

int32_t CKVPlaceObject::BeginMovePinHandle(CKVCommandHistory* history) {
  // The rotation lock governs the pin handle, since the pin is what the object turns about. The
  // move locks are not asked, because the object itself stays where it is.
  if (IsLocked(kLockRotate) || (m_pinX.IsValueLocked() && m_pinY.IsValueLocked())) return 0;
  for (auto [cell, id] : {std::pair{&m_locPinX, kPropLocPinX}, std::pair{&m_locPinY, kPropLocPinY}}) {
    if (cell->IsValueLocked()) continue;
    if (history != nullptr) {
      // The formula command has to be made before the reset below replaces the formula. The reset
      // then gets no history, so the change is not recorded twice.
      if (auto command = MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
    }
    ResetCellFormula(cell, id, true, nullptr);
    NoteCellChanging(cell);
  }
  for (auto [cell, id] : {std::pair{&m_pinX, kPropGPinX}, std::pair{&m_pinY, kPropGPinY}}) {
    if (cell->IsValueLocked()) continue;
    ReleaseCell(cell, id, 1, history);
    NoteCellChanging(cell);
  }
  if (history != nullptr) {
    history->AddCommand(MakePlacementCommand());
    // The local pin command is added only if at least one of its coordinates can move.
    if (!m_locPinX.IsValueLocked() || !m_locPinY.IsValueLocked()) history->AddCommand(MakeLocalPinCommand());
  }
  return 1;
}

int32_t CKVPlaceObject::MovePinHandleBy(KV_DPOINT delta) {
  MovePinBy(delta, true);
  // Both conversions see the moved pin: the local pin moves with it, so the frame stays put.
  KV_DPOINT world = LocalToWorldPoint({m_locPinX.GetDouble(), m_locPinY.GetDouble()});
  // With no rotation, pin (5, 5), local pin (1, 1) and a displacement of (2, 0), the pin becomes
  // (7, 5) and the local pin (3, 1). The local origin stays at (4, 4), so nothing on the page
  // shifts.
  KV_DPOINT q = WorldToLocalPoint({world.x + delta.x, world.y + delta.y});
  if (!m_locPinX.IsValueLocked()) WriteEvaluated(*this, m_locPinX, q.x);
  if (!m_locPinY.IsValueLocked()) WriteEvaluated(*this, m_locPinY, q.y);
  return 1;
}

int32_t CKVPlaceObject::EndMovePinHandle() {
  // The formula is derived anew from the dropped position, keeping the proportion: a local pin
  // left at 2 in a width of 8 stays at a quarter of the width when the object is resized.
  if (!m_locPinX.IsValueLocked()) ResetCellFormula(&m_locPinX, kPropLocPinX, true, nullptr);
  if (!m_locPinY.IsValueLocked()) ResetCellFormula(&m_locPinY, kPropLocPinY, true, nullptr);
  return EndMovePin();
}

// ---- rotation ----

int32_t CKVPlaceObject::Rotate(CKVCommandHistory* history, const KV_DPOINT* centre) {
  if (IsLocked(kLockRotate) || m_angle.IsValueLocked()) return 0;
  // The angle's formula goes, with undo, because each step adds its increment to the plain value.
  RemoveFormulaRecorded(history, &m_angle, kPropAngle);
  NoteCellChanging(&m_angle);
  for (auto [cell, id] : {std::pair{&m_pinX, kPropGPinX}, std::pair{&m_pinY, kPropGPinY}}) {
    // Rotating detaches the object from its guides.
    if (!cell->IsValueLocked() && cell->HasFormula() && !cell->HasLinkFormula() && cell->FormulaUsesOpcode(123)) {
      ReleaseCell(cell, id, 1, history);
    }
  }
  // Turning about a given centre moves the pin as well, so that command also carries the centre.
  if (history != nullptr) history->AddCommand(centre != nullptr ? MakeRotateCommand(*centre) : MakeAngleCommand());
  return 1;
}

void CKVPlaceObject::RotateBy(double increment, const KV_DPOINT* centre) {
  if (IsLocked(kLockRotate) || m_angle.IsValueLocked()) return;
  // The centre is used only when both pin coordinates are free, since moving just one would put
  // the pin off its circle. Otherwise the object turns about its own pin.
  if (centre != nullptr && !m_pinX.IsValueLocked() && !m_pinY.IsValueLocked()) {
    KV_DPOINT pin{m_pinX.GetDouble(), m_pinY.GetDouble()};
    // A pin at (3, 0) turned half a circle about (1, 0) lands on (-1, 0). The angle below grows by
    // the same increment, so the object turns as one rigid piece.
    RotatePointAround(pin, *centre, increment);
    m_pinY.SetDouble(pin.y);
    m_pinX.SetDouble(pin.x);
    ReleaseCell(&m_pinY, kPropGPinY, 1, nullptr);
    ReleaseCell(&m_pinX, kPropGPinX, 1, nullptr);
    NoteCellChanging(&m_pinY);
    NoteCellChanging(&m_pinX);
  }
  WriteEvaluated(*this, m_angle, NormalizeAngle(m_angle.GetDouble() + increment));
}

void CKVPlaceObject::RotateEndsBy(double increment, const KV_DPOINT* centre) {
  if (!m_endPoints || IsLocked(kLockRotate) || m_angle.IsValueLocked()) return;
  // Without a centre the line turns about its pin, read afresh at each step. The method writes the
  // ends alone; the angle cell serves here only as a lock.
  KV_DPOINT c = centre != nullptr ? *centre : KV_DPOINT{m_pinX.GetDouble(), m_pinY.GetDouble()};
  KV_DPOINT b{m_endPoints->beginX.GetDouble(), m_endPoints->beginY.GetDouble()};
  KV_DPOINT e{m_endPoints->endX.GetDouble(), m_endPoints->endY.GetDouble()};
  RotatePointAround(b, c, increment);
  RotatePointAround(e, c, increment);
  WriteEvaluated(*this, m_endPoints->beginY, b.y);
  WriteEvaluated(*this, m_endPoints->beginX, b.x);
  WriteEvaluated(*this, m_endPoints->endX, e.x);
  WriteEvaluated(*this, m_endPoints->endY, e.y);
}

int32_t CKVPlaceObject::EndRotateEnds() {
  if (!m_endPoints) return 0;
  KVPropertyId id = kPropBeginX;
  for (CKVDoubleProp* cell : {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX, &m_endPoints->endY}) {
    // Unlike EndMoveEnds, this releases an unlocked end whatever formula it holds, because a
    // turned end no longer lies where its formula put it.
    if (!cell->IsValueLocked()) ReleaseCell(cell, id, 1, nullptr);
    NoteCellChanging(cell);
    ++id;
  }
  return 1;
}
