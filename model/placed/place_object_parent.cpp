// A placed object taken over by another parent, or announced to its parent again.
#include <utility>

#include "model/placed/place_object.h"

namespace {

// MoveIntoParent looks for these two opcodes in the pin formulas to decide which ones cannot be
// carried over to another parent.
constexpr int32_t kParentPrefixOpcode = 11;
constexpr int32_t kGlueToServiceOpcode = 123;

}  // namespace

bool CKVPlaceObject::SetParent(CKVPaintOwner* parent) {
  CKVPaintOwner* old = GetParentOwner();
  // The containers link a member as it enters (often to the parent it was built for) and unlink
  // it as it leaves; those links convert nothing. Re-announcing stays with ReannounceToParent,
  // which the callers that want the parent's links run themselves.
  if (parent == nullptr || old == nullptr || parent == old) return CKVCommonObj::SetParent(parent);
  // Both parents are known and differ here, so coordinates can be converted between them.
  // MoveIntoParent calls the base class SetParent itself and does not come back through this
  // method.
  MoveIntoParent(old, parent);
  return true;
}

void CKVPlaceObject::ReleaseSizeCellsToParent() {
  CKVPaint* paint = AsPaint();
  for (auto [cell, id] : {std::pair{&m_width, kPropWidth}, std::pair{&m_height, kPropHeight}}) {
    if (cell->HasUserFormula() || cell->IsValueLocked() || paint == nullptr) continue;
    // With behaviour code 1 the size cell just loses its formula; with other codes it is also
    // released. User formulas and locked values are kept, and an object that is not a paint object
    // keeps both cells as they are.
    if (GetResizeBehaviourCode() == 1) {
      RemoveFormulaRecorded(nullptr, cell, id);
    } else {
      RemoveFormulaRecorded(nullptr, cell, id);
      ReleaseCell(cell, id, 0, nullptr);
    }
  }
}

// Releases the placing cells again without converting any value, so it suits an object whose
// coordinates already belong to its parent. With end points these are the four end cells,
// otherwise the pin.
void CKVPlaceObject::ReannounceToParent() {
  ReleaseCell(&m_eventMove, kPropEventMove, 0, nullptr);
  auto release = [&](CKVDoubleProp& cell, KVPropertyId id) {
    if (cell.HasUserFormula() || cell.IsValueLocked()) return;
    RemoveFormulaRecorded(nullptr, &cell, id);
    ReleaseCell(&cell, id, 0, nullptr);
  };
  if (IsOneDimensional() && m_endPoints) {
    release(m_endPoints->beginX, kPropBeginX);
    release(m_endPoints->beginY, kPropBeginY);
    release(m_endPoints->endX, kPropEndX);
    release(m_endPoints->endY, kPropEndY);
  } else {
    release(m_pinX, kPropGPinX);
    release(m_pinY, kPropGPinY);
  }
  ReleaseSizeCellsToParent();
}

void CKVPlaceObject::MoveIntoParent(CKVPaintOwner* oldParent, CKVPaintOwner* newParent) {
  // The way goes through world coordinates, so the object stays in place on the page. With
  // unturned parents at world x 10 and 4, a pin at 1 is at 11 in the world and becomes 7.
  auto convert = [&](KV_DPOINT p) {
    oldParent->LocalToWorld(p);
    newParent->WorldToLocal(p);
    return p;
  };
  const double worldAngle = oldParent->AngleToWorld(m_angle.GetDouble());
  // The parent changes before any cell is released, because a release links the cell to the parent
  // the object has at that moment.
  CKVCommonObj::SetParent(newParent);
  RemoveFormulaRecorded(nullptr, &m_eventMove, kPropEventMove);
  ReleaseCell(&m_eventMove, kPropEventMove, 0, nullptr);
  // Stores the converted value; a cell keeps its formula (to be recalculated) or is released
  // to the new parent.
  auto place = [&](CKVDoubleProp& cell, KVPropertyId id, double value, bool keepFormula) {
    cell.SetDouble(value);
    if (keepFormula) {
      cell.MarkStale();
      QueueRecalc(&cell);
      return;
    }
    RemoveFormulaRecorded(nullptr, &cell, id);
    ReleaseCell(&cell, id, 0, nullptr);
    NoteCellChanging(&cell);
  };
  if (IsOneDimensional() && m_endPoints) {
    // Both ends are converted before either is stored.
    KV_DPOINT b = convert({m_endPoints->beginX.GetDouble(), m_endPoints->beginY.GetDouble()});
    KV_DPOINT e = convert({m_endPoints->endX.GetDouble(), m_endPoints->endY.GetDouble()});
    // A user formula survives on a side that is not glued; on a glued side it is dropped and the
    // cell released. A locked cell is kept in both cases.
    auto keeps = [&](CKVDoubleProp& cell, int32_t side) {
      return (cell.HasUserFormula() && !IsSideGlued(side)) || cell.IsValueLocked();
    };
    place(m_endPoints->beginX, kPropBeginX, b.x, keeps(m_endPoints->beginX, 0));
    place(m_endPoints->beginY, kPropBeginY, b.y, keeps(m_endPoints->beginY, 0));
    place(m_endPoints->endX, kPropEndX, e.x, keeps(m_endPoints->endX, 1));
    place(m_endPoints->endY, kPropEndY, e.y, keeps(m_endPoints->endY, 1));
    // Pin and angle are stored converted and then marked stale, so they hold usable values until
    // the queued recalculation replaces them.
    KV_DPOINT pin = convert({m_pinX.GetDouble(), m_pinY.GetDouble()});
    m_pinX.SetDouble(pin.x);
    m_pinY.SetDouble(pin.y);
    m_angle.SetDouble(newParent->AngleFromWorld(worldAngle));
    for (CKVDoubleProp* cell : {&m_pinX, &m_pinY, &m_angle}) {
      cell->MarkStale();
      QueueRecalc(cell);
    }
  } else {
    KV_DPOINT pin = convert({m_pinX.GetDouble(), m_pinY.GetDouble()});
    // Three kinds of pin cell are released: one with neither user formula nor lock, one whose
    // formula uses the glue opcode, and a locked one whose formula uses the parent opcode. Others
    // keep their formula and are recalculated.
    auto releases = [&](CKVDoubleProp& cell) {
      return (!cell.HasUserFormula() && !cell.IsValueLocked()) || cell.FormulaUsesOpcode(kGlueToServiceOpcode) ||
             (cell.IsValueLocked() && cell.FormulaUsesOpcode(kParentPrefixOpcode));
    };
    place(m_pinX, kPropGPinX, pin.x, !releases(m_pinX));
    place(m_pinY, kPropGPinY, pin.y, !releases(m_pinY));
    m_angle.SetDouble(newParent->AngleFromWorld(worldAngle));
    if (m_angle.HasUserFormula()) {
      QueueRecalc(&m_angle);
    } else {
      NoteCellChanging(&m_angle);
    }
  }
  // Width and height are not converted, as a change of parent keeps the object's size; just their
  // links are renewed.
  ReleaseSizeCellsToParent();
}
