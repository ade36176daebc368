// The glue functions: an end of a one-dimensional object on its target's side, and a pin that
// puts a side onto a guide. The placed object computes both.
#include "formula/live/object_functions.h"

#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/placed/place_object.h"
#include "model/cells/property.h"

namespace {

using Value = KVFormulaValue;

void PullStaleCell(CKVSIOwner& object, KVPropertyId id) {
  CKVProperty* cell = object.GetPropertyCellById(id, 0, 0);
  // A cell already being recalculated is left alone, since pulling it again would re-enter its own
  // evaluation when glued objects depend on each other.
  if (cell != nullptr && !cell->IsEvaluated() && !cell->IsRecalculating()) cell->Recalculate();
}

// The target's transform and size are brought up to date, its parents' first.
void PullTargetCurrent(CKVSIOwner& target) {
  CKVObject* parent = target.GetParent();
  CKVSIOwner* parentOwner = parent != nullptr ? parent->AsSIOwner() : nullptr;
  // The comparison with the target stops the recursion at an object that is its own parent.
  // Parents come first because the target's cells may be computed from theirs.
  if (parentOwner != nullptr && parentOwner != &target && parentOwner->IsKindOf(kKindPaint)) {
    PullTargetCurrent(*parentOwner);
  }
  for (KVPropertyId id : {kPropGPinX, kPropGPinY, kPropAngle, kPropLocPinX, kPropLocPinY, kPropFlipX,
                          kPropFlipY, kPropWidth, kPropHeight}) {
    PullStaleCell(target, id);
  }
}

// Converts the id operand in place and returns null when it names no placed object. A target that
// is found has its cells brought up to date before it is returned, so callers can compute with it
// directly.
CKVPlaceObject* PlacedTarget(CKVSIOwner& object, Value& id) {
  id.ConvertTo(kTagInt);
  // Ids are positive: 0 and -1 name no object.
  if (id.GetIntValue() <= 0) return nullptr;
  CKVSIOwner* found = object.FindShapeById(id.GetIntValue());
  CKVPlaceObject* target = found != nullptr ? found->AsPlaceObject() : nullptr;
  if (target != nullptr) PullTargetCurrent(*target);
  return target;
}

// begin id; end id; glue type; object.
template <bool begin, bool wantX>
void Connect(Value* a, Value& r) {
  CKVSIOwner* object = a[3].GetObject();
  CKVPlaceObject* placed = object != nullptr ? object->AsPlaceObject() : nullptr;
  // Without a placed object the answer is 0.0 with the function error set, so the formula still
  // yields a number.
  if (placed == nullptr) {
    FormulaError() = kFormulaErrorFunction;
    r.SetDouble(0.0);
    return;
  }
  // Either target may be null, for instance with id 0 for an unglued end. Null is passed on, and
  // the placed object computes the end from what is left.
  CKVPlaceObject* beginTarget = PlacedTarget(*object, a[0]);
  CKVPlaceObject* endTarget = PlacedTarget(*object, a[1]);
  a[2].ConvertTo(kTagInt);
  const int32_t type = a[2].GetIntValue();
  double value;
  if constexpr (begin) {
    value = wantX ? placed->EvalConnectBeginX(beginTarget, endTarget, type)
                  : placed->EvalConnectBeginY(beginTarget, endTarget, type);
  } else {
    value = wantX ? placed->EvalConnectEndX(beginTarget, endTarget, type)
                  : placed->EvalConnectEndY(beginTarget, endTarget, type);
  }
  r.SetDouble(value);
}

}  // namespace

void FormulaConnectBeginX(Value* a, Value& r) { Connect<true, true>(a, r); }
void FormulaConnectBeginY(Value* a, Value& r) { Connect<true, false>(a, r); }
void FormulaConnectEndX(Value* a, Value& r) { Connect<false, true>(a, r); }
void FormulaConnectEndY(Value* a, Value& r) { Connect<false, false>(a, r); }

// service id; side; object.
void FormulaGlueToService(Value* a, Value& r) {
  CKVSIOwner* object = a[2].GetObject();
  CKVPlaceObject* placed = object != nullptr ? object->AsPlaceObject() : nullptr;
  if (placed == nullptr) {
    FormulaError() = kFormulaErrorFunction;
    r.SetDouble(0.0);
    return;
  }
  a[0].ConvertTo(kTagInt);
  a[1].ConvertTo(kTagInt);
  // Unlike PlacedTarget, no id is filtered out here; an id that finds nothing gives a null guide,
  // which GetSideCoordinate receives as it is.
  CKVSIOwner* found = object->FindServiceObjById(a[0].GetIntValue());
  CKVServiceObj* guide = found != nullptr ? found->AsServiceObj() : nullptr;
  r.SetDouble(placed->GetSideCoordinate(guide, a[1].GetIntValue()));
}
