// Where the end of a dragged connector may glue to a drawable (a side's midpoint, the whole
// shape, a connection point), the world positions of its rows, and its lock and double-click
// cells.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/placed/end_points.h"
#include "model/drawables/paint/paint.h"
#include "model/base/progress.h"
#include "model/text/text_block.h"

namespace {

// Comparisons of the glue tests allow this much beyond the tolerance.
constexpr double kGlueSlack = 1e-8;
// Follows the side numbers 1 to 4 used by FindSideGlueAt, so an index alone tells a side from the
// whole shape.
constexpr int32_t kWholeShapeIndex = 5;
constexpr uint8_t kDblClickEditText = 1;
constexpr uint8_t kDblClickGotoLink = 4;
constexpr uint8_t kDblClickAction = 9;

bool WithinGlueBox(const KV_DPOINT& point, double cx, double cy, const KV_DPOINT& half) {
  return std::fabs(point.x - cx) <= half.x + kGlueSlack &&
         std::fabs(point.y - cy) <= half.y + kGlueSlack;
}

// Undo types of the lock cells, by property id from LockWidth (55) to LockFlipY (67).
constexpr int32_t kLockCommands[] = {96, 97, 99, 100, 98, 108, 101, 104, 102, 103, 105, 106, 107};

}  // namespace

bool CKVPaint::IsEditable() { return IsOnVisibleLayer() && !IsOnLockedLayer(); }

// Besides being editable, the paint must report a drag mode of -1; any other value rules it out as
// a target.
bool CKVPaint::CanBeGlueTarget() { return IsEditable() && GetDragMode() == -1; }

// Tries the four side midpoints, then a zone around the centre. On a hit it fills `glue` and
// returns this paint; on a miss it returns null and leaves `glue` alone.
CKVPlaceObject* CKVPaint::FindSideGlueAt(KV_DPOINT tolerance, KV_DPOINT point, KVHandleRef& glue) {
  if (!CanBeGlueTarget()) return nullptr;
  WorldToLocal(point);
  double w = GetWidthCell().GetValue();
  double h = GetHeightCell().GetValue();
  struct SideMidpoint {
    int32_t side;
    double x, y;
  };
  // Tested in the order 1, 4, 3, 2. On a shape smaller than the tolerance several midpoints can
  // match, and the first in this list wins.
  const SideMidpoint sides[] = {{1, 0.0, h / 2}, {4, w / 2, h}, {3, w, h / 2}, {2, w / 2, 0.0}};
  for (const SideMidpoint& side : sides) {
    if (WithinGlueBox(point, side.x, side.y, tolerance)) {
      glue = {kGlueSide, side.side};
      return this;
    }
  }
  // The centre zone reaches a tenth of the size each way, but never less than the tolerance. For a
  // shape 100 by 40 with tolerance 3 it is 10 by 4, so x from 40 to 60 and y from 16 to 24 glue to
  // the whole shape.
  KV_DPOINT zone{std::max(tolerance.x, 0.2 * w / 2), std::max(tolerance.y, 0.2 * h / 2)};
  if (!WithinGlueBox(point, w / 2, h / 2, zone)) return nullptr;
  glue = {kGlueWholeShape, kWholeShapeIndex};
  return this;
}

// Where several points are within the tolerance, the one with the lowest index is taken.
CKVPlaceObject* CKVPaint::FindConnectionPointAt(KV_DPOINT tolerance, KV_DPOINT point,
                                                KVHandleRef& glue) {
  if (!CanBeGlueTarget()) return nullptr;
  WorldToLocal(point);
  for (int32_t i = 0; i < GetConnectionPointCount(); ++i) {
    const CKVConnectionRow& row = *GetConnectionPoint(i);
    if (WithinGlueBox(point, row.x.GetValue(), row.y.GetValue(), tolerance)) {
      glue = {KVHandleRef::kConnectionPoint, i};
      return this;
    }
  }
  return nullptr;
}

// `out` keeps its old value when the row doesn't exist, so the result must be checked before using
// it.
bool CKVPaint::GetConnectionPointWorld(int32_t index, KV_DPOINT& out) {
  const CKVConnectionRow* row = GetConnectionPoint(index);
  if (row == nullptr) return false;
  out = LocalToWorldPoint({row->x.GetValue(), row->y.GetValue()});
  return true;
}

bool CKVPaint::GetControlPointWorld(int32_t index, KV_DPOINT& out) {
  const CKVControlRow* row = GetControl(index);
  if (row == nullptr) return false;
  out = LocalToWorldPoint({row->x.GetValue(), row->y.GetValue()});
  return true;
}

// ---- locks ----

bool CKVPaint::IsLocked(int32_t kind) {
  KVPropertyId id = 0;
  switch (kind) {
    case 0: id = kPropLockAspect; break;
    case 1: id = kPropLockRotate; break;
    case 3: id = kPropLockMoveX; break;
    case 4: id = kPropLockMoveY; break;
    case 5: id = kPropLockWidth; break;
    case 6: id = kPropLockHeight; break;
    case 7: id = kPropLockDelete; break;
    case 8: id = kPropLockBegin; break;
    case 9: id = kPropLockEnd; break;
    case 11: id = kPropLockCalcWH; break;
    case 12: id = kPropLockFlipX; break;
    case 13: id = kPropLockFlipY; break;
    case 14: id = kPropLockVertex; break;
    // Kinds without a lock cell in this list, such as 2 and 10, count as unlocked.
    default: return false;
  }
  return GetLockValue(id);
}

// Takes a property id, not the kind number that IsLocked takes.
bool CKVPaint::SetLock(CKVCommandHistory* history, KVPropertyId id, bool value) {
  CKVBoolProp* cell = GetLockCell(id);
  if (cell == nullptr) return false;
  // The id is turned into a table position by subtracting LockWidth: 55 gives entry 0 and undo
  // type 96, 67 gives entry 12 and type 107. An id outside that range must have been stopped by
  // the null check above. A new lock id needs its own entry here.
  return SetBoolValue(cell, id, value, history, kLockCommands[id - kPropLockWidth]);
}

// ---- double click and hyperlink ----

void CKVPaint::SetDblClickAction(CKVCommandHistory* history, uint8_t code) {
  // Action numbers count from one. With three actions a stored 3 is kept, while a stored 5 is
  // reset to 0 before the double click is switched to run an action.
  if (code == kDblClickAction && GetActionDblClickCell().GetValue() > GetActionCount()) {
    SetActionDblClick(history, 0);
  }
  SetByteValue(&GetDblClickCell(), kPropDblClick, code, history, 118);
}

void CKVPaint::SetActionDblClick(CKVCommandHistory* history, uint8_t number) {
  SetByteValue(&GetActionDblClickCell(), kPropActionDblClick, number, history, 119);
}

// Also replaces whatever double-click action was set before: a link id other than 0 selects
// following the link, and 0 goes back to editing the text. The two changes carry separate undo
// types, 220 and 118.
void CKVPaint::SetHyperlink(int32_t linkId, CKVCommandHistory* history) {
  SetIntValue(&GetHyperlinkCell(), kPropHyperlink, linkId, history, 220);
  SetDblClickAction(history, linkId != 0 ? kDblClickGotoLink : kDblClickEditText);
}

// The two flag bits are independent, and 3 does both, with the links announced before the frames
// are updated. Progress advances by one step per call even when neither bit is set.
void CKVPaint::RegisterGlueLinks(uint32_t flags, CKVProgressInterface* progress) {
  if ((flags & 2) != 0) AnnounceGlueLinks(true);
  if ((flags & 1) != 0) {
    UpdateLocalFrame();
    if (m_text) m_text->UpdateLocalFrame();
  }
  if (progress != nullptr) progress->Step();
}
