// The eight handles and the single-step placement operations the views, dialogs, scripts and
// undo use: resize by a handle or to a size, set size and pin, move, flip, rotate and scale, and
// the commands that undo them.
#include <cmath>
#include <tuple>
#include <utility>

#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/glue_index.h"
#include "model/placed/place_object.h"
#include "model/placed/placement_records.h"

namespace {

// Numbering runs round the frame, so even handles are corners and odd ones are edge middles. The
// range test comes first because a negative even number would also pass the remainder test.
bool IsCorner(int32_t handle) { return handle >= 0 && handle <= 7 && handle % 2 == 0; }

// The handle at the place a set of sides names (1 left, 2 right, 4 top, 8 bottom).
int32_t HandleOfSides(int32_t sides) {
  // Sides add up as bits: right 2 with bottom 8 gives 10, the corner handle 4. ResizeAnchored does
  // not call this with 0, which would fall to the default together with the plain left side.
  switch (sides) {
    case 2: return 3;
    case 4: return 1;
    case 5: return 0;
    case 6: return 2;
    case 8: return 5;
    case 9: return 6;
    case 10: return 4;
    default: return 7;
  }
}

}  // namespace

// Handles go round from the local origin: 0 at (0, 0), 2 at the far x, 4 at the far corner, 6 at
// the far y. With a width of 4 and a height of 2, handle 3 is at (4, 1). A number outside 0 to 7
// gives the origin.
KV_DPOINT CKVPlaceObject::HandlePointOf(int32_t handle, double w, double h) {
  switch (handle) {
    case 1: return {w / 2, 0.0};
    case 2: return {w, 0.0};
    case 3: return {w, h / 2};
    case 4: return {w, h};
    case 5: return {w / 2, h};
    case 6: return {0.0, h};
    case 7: return {0.0, h / 2};
    default: return {0.0, 0.0};
  }
}

KV_DPOINT CKVPlaceObject::GetHandlePoint(int32_t handle) {
  return HandlePointOf(handle, m_width.GetDouble(), m_height.GetDouble());
}

// This is the middle of the frame, which is not necessarily the pin: the local pin cells may hold
// another point.
KV_DPOINT CKVPlaceObject::GetLocalCentre() {
  return {m_width.GetDouble() / 2, m_height.GetDouble() / 2};
}

// ---- resizing ----

int32_t CKVPlaceObject::ResizeByHandle(int32_t handle, KV_DPOINT worldDelta, bool keepProportions,
                                       CKVCommandHistory* history) {
  // One call runs a whole drag: begin, a single step with the full delta, then end. The start
  // sizes are taken before anything changes, since the step measures its total from them.
  KVResizeRequest request;
  request.hit = {1, handle};
  request.startWidth = m_width.GetDouble();
  request.startHeight = m_height.GetDouble();
  const bool corner = IsCorner(handle);
  // The modifier bits mean opposite things by handle in ResizeStep: a corner scales proportionally
  // without them, an edge middle does so with them. The flag is therefore turned into 0 for a
  // proportional corner and 3 for a free one, and the reverse for the edges. An aspect lock still
  // forces proportions.
  request.modifiers = keepProportions ? (corner ? 0 : 3) : (corner ? 3 : 0);
  m_locPinX.MarkStale();
  m_locPinY.MarkStale();
  // Without an end point record a one-dimensional object is resized like any other, since the
  // thickness path is chosen only when both hold.
  const bool oneD = IsOneDimensional() && m_endPoints != nullptr;
  if ((oneD ? BeginResizeHeight(history) : BeginResize(history, request)) == 0) return 0;
  // The record must be made after the begin call, which stores the formulas it removes, and before
  // the step, which overwrites the values. Undo then restores the sizes first and the formulas
  // after them.
  if (history != nullptr) history->AddCommand(MakePinAndSizeCommand());
  if (oneD) {
    ResizeHeightStep(request, worldDelta);
    return EndResizeHeight();
  }
  ResizeStep(request, worldDelta);
  return EndResize(request);
}

// The new width is turned into a movement of handle 3, so the left edge stays and the pin follows.
// Going from 4 to 6 moves the handle by 2 along the local x axis, and the two converted points
// turn that into the world delta ResizeByHandle expects.
void CKVPlaceObject::ResizeWidth(CKVCommandHistory* history, double width) {
  KV_DPOINT p = GetHandlePoint(3);
  KV_DPOINT q{p.x + width - m_width.GetDouble(), p.y};
  p = LocalToWorldPoint(p);
  q = LocalToWorldPoint(q);
  ResizeByHandle(3, {q.x - p.x, q.y - p.y}, false, history);
}

// Works as ResizeWidth does, with handle 5 and the local y axis, so the edge at local y 0 stays in
// place.
void CKVPlaceObject::ResizeHeight(CKVCommandHistory* history, double height) {
  KV_DPOINT p = GetHandlePoint(5);
  KV_DPOINT q{p.x, p.y + height - m_height.GetDouble()};
  p = LocalToWorldPoint(p);
  q = LocalToWorldPoint(q);
  ResizeByHandle(5, {q.x - p.x, q.y - p.y}, false, history);
}

// An anchor of 1 keeps the left or top side, 2 keeps the right or bottom one, and another value
// spreads the change over both sides. Returns false when the size is already the requested one,
// and nothing is recorded then.
bool CKVPlaceObject::ResizeAnchored(KV_DPOINT size, int32_t hAnchor, int32_t vAnchor,
                                    CKVCommandHistory* history) {
  const double dx = size.x - m_width.GetDouble();
  const double dy = size.y - m_height.GetDouble();
  if (dx == 0.0 && dy == 0.0) return false;
  // The near sides (left, top) go into the first handle, the far sides into the second.
  int32_t nearSides = 0, farSides = 0;
  KV_DPOINT nearDelta{0.0, 0.0}, farDelta{0.0, 0.0};
  if (dx != 0.0) {
    if (hAnchor == 1) {
      farSides |= 2, farDelta.x = dx;
    } else if (hAnchor == 2) {
      nearSides |= 1, nearDelta.x = -dx;
    } else {
      // Centred growth from 4 to 6 gives a near delta of -1 and a far delta of 1. A near edge
      // moves against its axis to enlarge the object, hence the minus sign.
      nearSides |= 1, nearDelta.x = -dx / 2, farSides |= 2, farDelta.x = dx / 2;
    }
  }
  if (dy != 0.0) {
    if (vAnchor == 1) {
      farSides |= 8, farDelta.y = dy;
    } else if (vAnchor == 2) {
      nearSides |= 4, nearDelta.y = -dy;
    } else {
      nearSides |= 4, nearDelta.y = -dy / 2, farSides |= 8, farDelta.y = dy / 2;
    }
  }
  // A delta is a direction, not a place, so the converted origin is subtracted. Passing the
  // converted point itself would add the object's position to the movement.
  auto worldDelta = [&](KV_DPOINT local) {
    KV_DPOINT a = LocalToWorldPoint({0.0, 0.0});
    KV_DPOINT b = LocalToWorldPoint(local);
    return KV_DPOINT{b.x - a.x, b.y - a.y};
  };
  // Both deltas are converted before the first resize, so they are taken from the same frame.
  const KV_DPOINT nearWorld = worldDelta(nearDelta);
  const KV_DPOINT farWorld = worldDelta(farDelta);
  // One handle cannot move two opposite sides, so a centred change takes two resizes, each with
  // its own undo record. The second reads the size the first has left: a width of 4 becomes 5 and
  // then 6. Proportions are off, so a corner handle can change each axis by its own amount.
  if (farSides != 0) ResizeByHandle(HandleOfSides(farSides), farWorld, false, history);
  if (nearSides != 0) ResizeByHandle(HandleOfSides(nearSides), nearWorld, false, history);
  return true;
}

bool CKVPlaceObject::SetWidth(CKVCommandHistory* history, double value) {
  // A user formula, a size lock or a locked value refuses the change before anything is written.
  // The pin is left alone here, unlike in ResizeWidth, so both edges can move, depending on where
  // the local pin lies.
  if (m_width.HasUserFormula() || IsLocked(kLockWidth) || m_width.IsValueLocked()) return false;
  SetDoubleValue(&m_width, kPropWidth, value, history, kCmdCellDouble);
  // The value change has just been recorded, so the formula is reset without history.
  ResetCellFormula(&m_width, kPropWidth, true, nullptr);
  return true;
}

bool CKVPlaceObject::SetHeight(CKVCommandHistory* history, double value) {
  if (m_height.HasUserFormula() || IsLocked(kLockHeight) || m_height.IsValueLocked()) return false;
  SetDoubleValue(&m_height, kPropHeight, value, history, kCmdCellDouble);
  ResetCellFormula(&m_height, kPropHeight, true, nullptr);
  return true;
}

bool CKVPlaceObject::SetPinX(CKVCommandHistory* history, double value) {
  // Refused by a locked value or a movement lock. A user formula does not refuse it, which differs
  // from SetWidth and SetHeight. The value is in the parent's coordinates.
  if (m_pinX.IsValueLocked() || IsLocked(kLockMoveX)) return false;
  SetDoubleValue(&m_pinX, kPropGPinX, value, history, kCmdCellDouble);
  ResetCellFormula(&m_pinX, kPropGPinX, true, nullptr);
  return true;
}

bool CKVPlaceObject::SetPinY(CKVCommandHistory* history, double value) {
  if (m_pinY.IsValueLocked() || IsLocked(kLockMoveY)) return false;
  SetDoubleValue(&m_pinY, kPropGPinY, value, history, kCmdCellDouble);
  ResetCellFormula(&m_pinY, kPropGPinY, true, nullptr);
  return true;
}

bool CKVPlaceObject::SetSize(CKVCommandHistory* history, KV_DPOINT size) {
  SetWidth(history, size.x);
  return SetHeight(history, size.y);
}

// ---- moving ----

void CKVPlaceObject::MovePinTo(KV_DPOINT localPoint, CKVCommandHistory* history) {
  // Moves the turning point inside the shape while the shape stays where it is. One-dimensional
  // objects are refused, and so is a begin call that returns 0.
  if (IsOneDimensional() || BeginMovePinHandle(history) == 0) return;
  // The new pin is worked out before the cells are written, because the conversion depends on
  // them. In an unturned object with pin x 10 and local pin x 2, moving to local 0 gives pin 8 and
  // local pin 0, so the left edge stays at 8.
  KV_DPOINT q = LocalToParentPoint(localPoint);
  for (auto [cell, value] : {std::pair{&m_pinX, q.x}, std::pair{&m_pinY, q.y},
                             std::pair{&m_locPinX, localPoint.x}, std::pair{&m_locPinY, localPoint.y}}) {
    if (cell->IsValueLocked()) continue;
    cell->SetDouble(value);
    cell->MarkEvaluated();
    NoteCellChanging(cell);
  }
  EndMovePinHandle();
}

void CKVPlaceObject::MoveBy(KV_DPOINT worldDelta, CKVCommandHistory* history) {
  // A one-dimensional object is placed by its two ends, so these move instead of the pin. The end
  // call runs even when the begin call returned 0 and no movement took place.
  if (IsOneDimensional() && m_endPoints) {
    if (BeginMoveEnds(history) != 0) MoveEndsBy(worldDelta);
    EndMoveEnds();
    return;
  }
  if (BeginMovePin(history) != 0) MovePinBy(worldDelta, false);
  EndMovePin();
}

void CKVPlaceObject::MovePinToWorld(double x, double y, CKVCommandHistory* history) {
  // The target becomes a delta from the current world pin, so objects with end points also go
  // through MoveBy and have their ends moved.
  KV_DPOINT w = GetWorldPin();
  MoveBy({x - w.x, y - w.y}, history);
}

// ---- flips ----

bool CKVPlaceObject::Flip(bool horizontal, CKVCommandHistory* history, bool angleToo) {
  CKVBoolProp& flip = horizontal ? m_flipX : m_flipY;
  const KVPropertyId flipId = horizontal ? kPropFlipX : kPropFlipY;
  // The lock and the locked value are tested before the first notification, so a refused flip
  // leaves the cells and the history untouched.
  if (IsLocked(horizontal ? kLockFlipX : kLockFlipY) || flip.IsValueLocked()) return false;
  NoteCellChanging(&m_eventMove);
  RemoveFormulaUnlessGenerated(history, &flip, flipId);
  NoteCellChanging(&flip);
  // Mirroring a turned object also reverses its turn: an angle of 0.5 becomes -0.5. With a
  // one-dimensional object or a locked angle, the angle stays as it is.
  if (!IsOneDimensional() && angleToo && !m_angle.IsValueLocked()) {
    RemoveFormulaUnlessGenerated(history, &m_angle, kPropAngle);
    m_angle.SetDouble(-m_angle.GetDouble());
    NoteCellChanging(&m_angle);
  }
  flip.SetBool(!flip.GetBool());
  // A flip is its own inverse, so the record keeps no old values, just whether the angle took
  // part. Replaying with the same flag toggles the cell back and turns -0.5 into 0.5 again. It
  // comes after the formula records, so undo flips first and then brings the formulas back.
  if (history != nullptr) history->AddCommand(horizontal ? MakeFlipXCommand(angleToo) : MakeFlipYCommand(angleToo));
  return true;
}

bool CKVPlaceObject::FlipHorizontal(CKVCommandHistory* history, bool angleToo) {
  return Flip(true, history, angleToo);
}

bool CKVPlaceObject::FlipVertical(CKVCommandHistory* history, bool angleToo) {
  return Flip(false, history, angleToo);
}

// Asks the document's glue index whether the begin or the end is linked. An object whose parent
// gives no document counts as unlinked.
bool CKVPlaceObject::HasEndLink(bool begin) {
  CKVDocumentServices* document = DocumentOfParent();
  if (document == nullptr) return false;
  const CKVGlueIndex& index = GlueIndexOf(*document);
  return (begin ? index.GetBeginLink(GetId()) : index.GetEndLink(GetId())) != kNoLink;
}

bool CKVPlaceObject::FlipAbout(bool horizontal, double axis, CKVCommandHistory* history) {
  CKVBoolProp& flip = horizontal ? m_flipX : m_flipY;
  const KVPropertyId flipId = horizontal ? kPropFlipX : kPropFlipY;
  if (IsLocked(horizontal ? kLockFlipX : kLockFlipY) || flip.IsValueLocked()) return false;
  NoteCellChanging(&m_eventMove);
  RemoveFormulaUnlessGenerated(history, &flip, flipId);
  // The axis is in the parent's coordinates, like the cells it mirrors: a pin at 3 mirrored about
  // 5 goes to 2 * 5 - 3 = 7. The formula is removed with history first, so the later release needs
  // no record of its own.
  auto mirror = [&](CKVDoubleProp& cell, KVPropertyId id) {
    RemoveFormulaUnlessGenerated(history, &cell, id);
    SetDoubleValue(&cell, id, 2 * axis - cell.GetDouble(), history, kCmdCellDouble);
    ReleaseCell(&cell, id, 1, nullptr);
    cell.MarkEvaluated();
  };
  if (IsOneDimensional() && m_endPoints) {
    CKVDoubleProp& b = horizontal ? m_endPoints->beginX : m_endPoints->beginY;
    CKVDoubleProp& e = horizontal ? m_endPoints->endX : m_endPoints->endY;
    // The ends move as a pair: one locked coordinate on this axis keeps both where they are, so
    // the line is not stretched.
    if (!b.IsValueLocked() && !e.IsValueLocked()) {
      // A glued end stays on its target and the object re-routes from it; mirroring it would
      // release its glue formula.
      if (!HasEndLink(true)) mirror(b, horizontal ? kPropBeginX : kPropBeginY);
      if (!HasEndLink(false)) mirror(e, horizontal ? kPropEndX : kPropEndY);
    }
  } else {
    CKVDoubleProp& pin = horizontal ? m_pinX : m_pinY;
    if (!pin.IsValueLocked()) mirror(pin, horizontal ? kPropGPinX : kPropGPinY);
    // The angle is reversed even when the pin is locked, as the two cells are tested separately.
    if (!m_angle.IsValueLocked()) {
      RemoveFormulaUnlessGenerated(history, &m_angle, kPropAngle);
      SetDoubleValue(&m_angle, kPropAngle, -m_angle.GetDouble(), history, kCmdCellDouble);
    }
  }
  NoteCellChanging(&flip);
  flip.SetBool(!flip.GetBool());
  // The angle has its own undo command above: replaying the flip must not turn it once more.
  if (history != nullptr) history->AddCommand(horizontal ? MakeFlipXCommand(false) : MakeFlipYCommand(false));
  return true;
}

void CKVPlaceObject::FlipHorizontalAbout(double x, CKVCommandHistory* history) {
  FlipAbout(true, x, history);
}

void CKVPlaceObject::FlipVerticalAbout(double y, CKVCommandHistory* history) {
  FlipAbout(false, y, history);
}

// ---- rotation ----

bool CKVPlaceObject::RotateAroundPin(CKVCommandHistory* history, double delta) {
  // The turn is relative to the current angle. For a one-dimensional object the ends are
  // disconnected first, as they are about to move. A 0 from DisconnectAll or from Rotate ends the
  // call before the turning step runs.
  if (IsLocked(kLockRotate)) return false;
  if (IsOneDimensional() && m_endPoints) {
    if (DisconnectAll(history, nullptr) == 0) return false;
    RotateEndsBy(delta, nullptr);
    EndRotateEnds();
    return true;
  }
  if (Rotate(history, nullptr) == 0) return false;
  RotateBy(delta, nullptr);
  return true;
}

bool CKVPlaceObject::RotateAroundPoint(CKVCommandHistory* history, double delta, KV_DPOINT centre) {
  if (IsLocked(kLockRotate)) return false;
  if (IsOneDimensional() && m_endPoints) {
    CKVDoubleProp* ends[] = {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX,
                             &m_endPoints->endY};
    // All four coordinates are tested before the first change, so one locked cell refuses the turn
    // as a whole instead of leaving one end turned.
    for (CKVDoubleProp* cell : ends) {
      if (cell->IsValueLocked()) return false;
    }
    // Index 0 is the begin and 1 the end. Dividing a cell index by 2 gives its end: cells 0 and 1
    // belong to the begin, 2 and 3 to the end. A linked end is neither recorded nor moved.
    const bool linked[2] = {HasEndLink(true), HasEndLink(false)};
    if (history != nullptr) {
      // The formulas are recorded before the loop below releases the cells without history. The
      // ids are counted up from kPropBeginX, so they must stay in the order of the array: begin x,
      // begin y, end x, end y.
      for (int32_t i = 0; i < 4; ++i) {
        if (linked[i / 2]) continue;
        // MakeFormulaCommand can give no command, so the result is tested before it is added.
        if (auto command = MakeFormulaCommand(ends[i], kPropBeginX + i)) history->AddCommand(std::move(command));
      }
      history->AddCommand(MakeAngleCommand());
    }
    for (int32_t end = 0; end < 2; ++end) {
      if (linked[end]) continue;
      CKVDoubleProp& x = *ends[end * 2];
      CKVDoubleProp& y = *ends[end * 2 + 1];
      // Both coordinates are read into one point first, because each turned coordinate depends on
      // both old ones.
      KV_DPOINT p{x.GetDouble(), y.GetDouble()};
      RotatePointAround(p, centre, delta);
      x.SetDouble(p.x);
      y.SetDouble(p.y);
      ReleaseCell(&x, kPropBeginX + end * 2, 1, nullptr);
      ReleaseCell(&y, kPropBeginY + end * 2, 1, nullptr);
    }
    for (CKVDoubleProp* cell : ends) NoteCellChanging(cell);
    return true;
  }
  if (m_angle.IsValueLocked()) return false;
  RemoveFormulaRecorded(history, &m_angle, kPropAngle);
  // The pin circles the centre only if both of its coordinates can be written. With one of them
  // locked the object turns in place, since moving a single coordinate would take the pin off its
  // circle.
  if (!m_pinX.IsValueLocked() && !m_pinY.IsValueLocked()) {
    if (history != nullptr) {
      if (auto command = MakeFormulaCommand(&m_pinX, kPropGPinX)) history->AddCommand(std::move(command));
      if (auto command = MakeFormulaCommand(&m_pinY, kPropGPinY)) history->AddCommand(std::move(command));
    }
    // The centre must be in the parent's coordinates, where the pin cells hold theirs.
    KV_DPOINT pin{m_pinX.GetDouble(), m_pinY.GetDouble()};
    RotatePointAround(pin, centre, delta);
    m_pinX.SetDouble(pin.x);
    m_pinY.SetDouble(pin.y);
    ReleaseCell(&m_pinX, kPropGPinX, 1, nullptr);
    ReleaseCell(&m_pinY, kPropGPinY, 1, nullptr);
    NoteCellChanging(&m_pinX);
    NoteCellChanging(&m_pinY);
  }
  // The command stores the current angle, so it has to be made before RotateBy changes it.
  if (history != nullptr) history->AddCommand(MakeAngleCommand());
  RotateBy(delta, nullptr);
  return true;
}

bool CKVPlaceObject::SetAngle(CKVCommandHistory* history, double angle) {
  // The target becomes a turn from the present angle: from 0.5 to 2.0 is a turn of 1.5. Locks and
  // end points are thus handled by RotateAroundPin.
  return RotateAroundPin(history, angle - m_angle.GetDouble());
}

bool CKVPlaceObject::CanRotate() { return !m_angle.IsValueLocked() && !IsLocked(kLockRotate); }

// Multiplies sizes, pins and local pins alike, so the object scales about the parent's origin:
// with a factor of 0.5 a pin at (10, 4) goes to (5, 2). The angle is kept. The cells are written
// directly, without locks being tested or history being taken, and a factor of 1 returns false.
bool CKVPlaceObject::ScaleBy(double factor) {
  if (factor == 1.0) return false;
  auto scale = [factor](CKVDoubleProp& cell) { cell.SetDouble(cell.GetDouble() * factor); };
  if (IsOneDimensional() && m_endPoints) {
    scale(m_endPoints->beginX), scale(m_endPoints->beginY), scale(m_endPoints->endX), scale(m_endPoints->endY);
  }
  for (CKVDoubleProp* cell : {&m_width, &m_height, &m_pinX, &m_pinY, &m_locPinX, &m_locPinY}) scale(*cell);
  return true;
}

void CKVPlaceObject::RestorePinAndSize(double pinX, double pinY, double width, double height) {
  const std::tuple<CKVDoubleProp*, KVPropertyId, double> cells[] = {
      {&m_pinX, kPropGPinX, pinX}, {&m_pinY, kPropGPinY, pinY},
      {&m_width, kPropWidth, width}, {&m_height, kPropHeight, height}};
  // A cell that still has the user's formula kept it through the edit: it is worked out again
  // from the cells written here, since writing its value would drop the formula without a
  // record. A formula the edit took away has its own record, replayed after this one.
  for (const auto& [cell, id, value] : cells) {
    if (cell->HasUserFormula()) {
      QueueRecalc(cell);
    } else {
      NoteCellChanging(cell);
    }
  }
  // No history is passed, because ReplayPlacementCommand has already recorded the state being
  // replaced.
  for (const auto& [cell, id, value] : cells) {
    if (!cell->HasUserFormula()) SetDoubleValue(cell, id, value, nullptr, 0);
  }
  // Formulas are reset in a pass of their own, after the pass that writes the values, and locked
  // cells are left out.
  for (const auto& [cell, id, value] : cells) {
    if (!cell->IsValueLocked() && !cell->HasUserFormula()) ResetCellFormula(cell, id, true, nullptr);
  }
}

// True when the object covers its parent exactly: equal sizes, no turn, and a pin equal to the
// local pin, which puts the local origin on the parent's origin. Differences up to 1e-6 count as
// equal. A parent that is not a placed object gives false.
bool CKVPlaceObject::MatchesParentFrame() {
  CKVObject* parent = GetParent();
  CKVPlaceObject* frame = parent != nullptr ? parent->AsPlaceObject() : nullptr;
  if (frame == nullptr) return false;
  return std::fabs(m_width.GetDouble() - frame->m_width.GetDouble()) <= 1e-6 &&
         std::fabs(m_height.GetDouble() - frame->m_height.GetDouble()) <= 1e-6 &&
         std::fabs(m_angle.GetDouble()) <= 1e-6 &&
         std::fabs(m_pinX.GetDouble() - m_locPinX.GetDouble()) <= 1e-6 &&
         std::fabs(m_pinY.GetDouble() - m_locPinY.GetDouble()) <= 1e-6;
}

// The point comes in the parent's coordinates, is compared in local ones and goes out in world
// ones. A point beyond the frame by more than tx or ty gives false and leaves the output
// untouched; otherwise a snapped point is always delivered.
bool CKVPlaceObject::SnapToFrame(KV_DPOINT point, double tx, double ty, double tolerance, KV_DPOINT& out) {
  KV_DPOINT p = ParentToLocalPoint(point);
  const double w = m_width.GetDouble(), h = m_height.GetDouble();
  if (p.x < -tx || p.x > w + tx || p.y < -ty || p.y > h + ty) return false;
  const KV_DPOINT corners[] = {{0, h}, {0, 0}, {w, 0}, {w, h}};
  bool have = false;
  double best = 0.0;
  KV_DPOINT chosen{0.0, 0.0};
  // Each edge offers one candidate and the smallest squared distance wins. In a 4 by 2 frame with
  // a tolerance of 0.25, the point (1, 0.1) gets (1, 0) from the edge at y 0, with a score of
  // 0.01, while the edge at x 0 is 1 away and can offer just its corner (0, 0), with 1.01.
  for (int32_t i = 0; i < 4; ++i) {
    const KV_DPOINT a = corners[i];
    const KV_DPOINT b = corners[(i + 1) % 4];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    KV_DPOINT candidate;
    double score;
    bool near = false;
    // An edge of a frame with no width or height has no direction, and projecting on it would
    // divide by zero. It falls through to the corner choice.
    if (length > 0.0) {
      const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (length * length);
      const KV_DPOINT projection{a.x + t * dx, a.y + t * dy};
      const double distance = std::hypot(p.x - projection.x, p.y - projection.y);
      const double toA = std::hypot(p.x - a.x, p.y - a.y);
      const double toB = std::hypot(p.x - b.x, p.y - b.y);
      near = distance <= tolerance && ((toA <= length && toB <= length) || toA <= tolerance || toB <= tolerance);
      if (near) {
        candidate = projection;
        score = distance * distance;
      }
    }
    // Away from the edge line the nearer corner is offered, whatever its distance, so an inner
    // point far from the edges still snaps to a corner.
    if (!near) {
      const double da = (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
      const double db = (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y);
      candidate = da <= db ? a : b;
      score = std::min(da, db);
    }
    // The strict comparison lets the earlier edge win a tie.
    if (!have || score < best) {
      have = true;
      best = score;
      chosen = candidate;
    }
  }
  out = LocalToWorldPoint(chosen);
  return true;
}

// ---- undo records ----

std::unique_ptr<CKVCommand> CKVPlaceObject::MakeAngleCommand() {
  KVPlacementValues values;
  // The angle goes into slot 0, where ReplayPlacementCommand reads it.
  values.values[0] = m_angle.GetDouble();
  return MakeRecordCommand(kCmdAngle, this, values);
}

std::unique_ptr<CKVCommand> CKVPlaceObject::MakeRotateCommand(KV_DPOINT centre) {
  // Slot 0 holds the old angle and slots 1 and 2 the centre, as the replay of kCmdRotate expects.
  return MakeRecordCommand(kCmdRotate, this, KVPlacementValues{{m_angle.GetDouble(), centre.x, centre.y, 0.0}});
}

std::unique_ptr<CKVCommand> CKVPlaceObject::MakePinAndSizeCommand() {
  // The order pin x, pin y, width, height must match the arguments of RestorePinAndSize.
  return MakeRecordCommand(kCmdPinAndSize, this,
                           KVPlacementValues{{m_pinX.GetDouble(), m_pinY.GetDouble(),
                                              m_width.GetDouble(), m_height.GetDouble()}});
}

std::unique_ptr<CKVCommand> CKVPlaceObject::MakeLocalPinCommand() {
  return MakeRecordCommand(kCmdLocalPin, this,
                           KVPlacementValues{{m_locPinX.GetDouble(), m_locPinY.GetDouble(), 0.0, 0.0}});
}

std::unique_ptr<CKVCommand> CKVPlaceObject::MakePlacementCommand() {
  // This record holds the pin in world coordinates, while the pin and size record holds it in the
  // parent's. The replay goes through MovePinToWorld accordingly.
  KV_DPOINT pin = GetWorldPin();
  return MakeRecordCommand(kCmdPlacement, this, KVPlacementValues{{pin.x, pin.y, 0.0, 0.0}});
}

std::unique_ptr<CKVCommand> CKVPlaceObject::MakeFlipXCommand(bool angleToo) {
  return MakeInPlaceCommand(kCmdFlipX, this, angleToo ? 1 : 0);
}

std::unique_ptr<CKVCommand> CKVPlaceObject::MakeFlipYCommand(bool angleToo) {
  return MakeInPlaceCommand(kCmdFlipY, this, angleToo ? 1 : 0);
}

// The end is kept in the parent's coordinates, where its cells hold it.
std::unique_ptr<CKVCommand> CKVPlaceObject::MakeBeginPointCommand() {
  // Without end points there is nothing to record and the result is null, so a caller has to test
  // it.
  if (!m_endPoints) return nullptr;
  return MakeRecordCommand(kCmdBeginPoint, this,
                           KVPlacementValues{{m_endPoints->beginX.GetDouble(), m_endPoints->beginY.GetDouble(), 0.0, 0.0}});
}

std::unique_ptr<CKVCommand> CKVPlaceObject::MakeEndPointCommand() {
  if (!m_endPoints) return nullptr;
  return MakeRecordCommand(kCmdEndPoint, this,
                           KVPlacementValues{{m_endPoints->endX.GetDouble(), m_endPoints->endY.GetDouble(), 0.0, 0.0}});
}

// Replays mostly call the ordinary operation with the given history, which then records the
// opposite step. False means an unknown type or a missing record; a true result does not tell
// whether a lock refused the operation.
bool CKVPlaceObject::ReplayPlacementCommand(CKVCommand& command, CKVCommandHistory* history) {
  const int32_t type = command.GetType();
  const KVPlacementValues* values = command.GetRecord<KVPlacementValues>();
  auto v = [&](int32_t i) { return values != nullptr ? values->values[i] : 0.0; };
  switch (type) {
    case kCmdAngle:
      if (values == nullptr) return false;
      // The record holds an absolute angle, turned into a delta here: with 0.2 recorded and 0.7
      // current, the turn is -0.5.
      RotateAroundPin(history, v(0) - m_angle.GetDouble());
      return true;
    case kCmdPinAndSize:
      if (values == nullptr) return false;
      // The present state is recorded before RestorePinAndSize overwrites it, as that method takes
      // no history.
      if (history != nullptr) history->AddCommand(MakePinAndSizeCommand());
      RestorePinAndSize(v(0), v(1), v(2), v(3));
      return true;
    case kCmdLocalPin:
      if (values == nullptr) return false;
      MovePinTo({v(0), v(1)}, history);
      return true;
    case kCmdBeginPoint:
    case kCmdEndPoint: {
      if (values == nullptr) return false;
      // Recorded in the parent's coordinates; the setters take world coordinates.
      KV_DPOINT point{v(0), v(1)};
      if (CKVPaintOwner* parent = GetParentOwner()) parent->LocalToWorld(point);
      type == kCmdBeginPoint ? SetBeginPoint(point.x, point.y, history) : SetEndPoint(point.x, point.y, history);
      return true;
    }
    case kCmdEndPointsRemoved: {
      auto* holder = command.GetRecord<KVEndPointsHolder>();
      // The record is moved out of the command, so the command can hand it over once. A second
      // replay finds it empty and returns false.
      if (holder == nullptr || !holder->record) return false;
      AttachEndPoints(history, std::move(holder->record));
      return true;
    }
    case kCmdEndPointsAttached: RemoveEndPoints(history, false); return true;
    case kCmdFlipX: FlipHorizontal(history, command.GetValue() != 0); return true;
    case kCmdFlipY: FlipVertical(history, command.GetValue() != 0); return true;
    case kCmdRotate:
      if (values == nullptr) return false;
      // The reverse turn is recorded here with the same centre, and RotateAroundPoint gets no
      // history, so the replay does not add separate pin and angle records.
      if (history != nullptr) history->AddCommand(MakeRotateCommand({v(1), v(2)}));
      NoteCellChanging(&m_pinX);
      NoteCellChanging(&m_pinY);
      RotateAroundPoint(nullptr, v(0) - m_angle.GetDouble(), {v(1), v(2)});
      return true;
    case kCmdPlacement:
      if (values == nullptr) return false;
      MovePinToWorld(v(0), v(1), history);
      return true;
    case kCmdOneDimensional:
      // A non-zero value tells that the recorded step made the object one-dimensional, so the
      // replay clears that state; zero sets it again.
      command.GetValue() != 0 ? ClearOneDimensional(history) : SetOneDimensional(history);
      return true;
    case kCmdGlueInfoRemoved: {
      auto* holder = command.GetRecord<KVGlueInfoHolder>();
      if (holder == nullptr || !holder->record) return false;
      EnsureGlueInfo(history, std::move(holder->record));
      return true;
    }
    case kCmdGlueInfoAttached: RemoveGlueInfo(history, false); return true;
    case kCmdConnectBegin:
    case kCmdConnectEnd: {
      const KVLinkValues* link = command.GetRecord<KVLinkValues>();
      if (link == nullptr) return false;
      SetConnectType(type == kCmdConnectBegin, link->link, link->type, history);
      return true;
    }
    case kCmdCellFormula: return ReplayFormulaCommand(command, history);
    default: return false;
  }
}
