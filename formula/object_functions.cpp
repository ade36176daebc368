/*
 * Answers formula functions about a model object: a point converted between world and local
 * coordinates, the object's centre, its page number and the document's page count. Operands arrive
 * in the array `a` with the object last, and the answer goes to `r`. Conversion and centre first
 * recalculate the cells they depend on, because the model's transform and pin calls follow. A
 * failure sets FormulaError() and still leaves a fallback value in the result.
 */
#include "formula/object_functions.h"

#include "model/containers.h"
#include "model/document.h"
#include "model/formula_engine.h"
#include "model/formula_value.h"
#include "model/property.h"

namespace {

using Value = KVFormulaValue;

void PullIfStale(CKVProperty* cell) {
  if (cell != nullptr && !cell->IsEvaluated()) cell->Recalculate();
}

// The cells a transform reads are brought up to date, the parents' first.
void EnsureTransformCurrent(CKVSIOwner& object) {
  CKVObject* parent = object.GetParent();
  CKVSIOwner* parentOwner = parent != nullptr ? parent->AsSIOwner() : nullptr;
  // The climb ends at the first parent that is missing or not of kKindPaint; the self test keeps
  // an object that is its own parent from recursing forever.
  if (parentOwner != nullptr && parentOwner != &object && parentOwner->IsKindOf(kKindPaint)) {
    EnsureTransformCurrent(*parentOwner);
  }
  for (KVPropertyId id :
       {kPropGPinX, kPropGPinY, kPropAngle, kPropLocPinX, kPropLocPinY, kPropFlipX, kPropFlipY}) {
    PullIfStale(object.GetPropertyCellById(id, 0, 0));
  }
}

void EnsureSizeCurrent(CKVSIOwner& object) {
  PullIfStale(object.GetPropertyCellById(kPropWidth, 0, 0));
  PullIfStale(object.GetPropertyCellById(kPropHeight, 0, 0));
}

// Callers hand over the fallback by value, so Convert can move its own x operand into it.
void Fail(Value& result, Value fallback) {
  FormulaError() = kFormulaErrorFunction;
  result = std::move(fallback);
}

// x; y; object -> the point converted, or x when the object cannot convert.
template <bool toWorld, bool wantX>
void Convert(Value* a, Value& r) {
  CKVSIOwner* object = a[2].GetObject();
  CKVTransformer* transformer = object != nullptr ? object->AsTransformer() : nullptr;
  // Only the local direction needs a transformer. Without one, the world direction passes the
  // point through, so x 3, y 4 gives 3 for WorldX.
  if (object == nullptr || (!toWorld && transformer == nullptr)) {
    Fail(r, std::move(a[0]));
    return;
  }
  EnsureTransformCurrent(*object);
  // Both coordinates are needed though one is returned: under a rotation each result depends on x
  // and y.
  a[0].ConvertTo(kTagDouble);
  a[1].ConvertTo(kTagDouble);
  KV_DPOINT point{a[0].GetDoubleValue(), a[1].GetDoubleValue()};
  if (transformer != nullptr) {
    if (toWorld) {
      transformer->LocalToWorld(point);
    } else {
      transformer->WorldToLocal(point);
    }
  }
  r.SetDouble(wantX ? point.x : point.y);
}

// Without an object the fallback is an empty value, as there is no operand to give back.
template <bool wantX>
void Center(Value* a, Value& r) {
  CKVSIOwner* object = a[0].GetObject();
  if (object == nullptr) {
    Fail(r, Value());
    return;
  }
  EnsureSizeCurrent(*object);
  KV_DPOINT pin = object->GetDefaultLocPin();
  r.SetDouble(wantX ? pin.x : pin.y);
}

// The owner interface of the container that holds the object, null for none.
CKVPaintOwner* ContainerOf(const Value& objectOperand) {
  CKVSIOwner* object = objectOperand.GetObject();
  CKVCommonObj* common = object != nullptr ? object->AsCommonObj() : nullptr;
  return common != nullptr ? common->GetParentOwner() : nullptr;
}

}  // namespace

void FormulaWorldX(Value* a, Value& r) { Convert<true, true>(a, r); }
void FormulaWorldY(Value* a, Value& r) { Convert<true, false>(a, r); }
void FormulaLocalX(Value* a, Value& r) { Convert<false, true>(a, r); }
void FormulaLocalY(Value* a, Value& r) { Convert<false, false>(a, r); }
void FormulaCenterX(Value* a, Value& r) { Center<true>(a, r); }
void FormulaCenterY(Value* a, Value& r) { Center<false>(a, r); }

void FormulaPageNumber(Value* a, Value& r) {
  CKVPaintOwner* container = ContainerOf(a[0]);
  CKVDocument* document = container != nullptr ? container->GetDocument() : nullptr;
  CKVPage* page = container != nullptr ? container->GetRoutingIndex() : nullptr;
  if (document == nullptr || page == nullptr) {
    Value one;
    one.SetInt(1);
    Fail(r, std::move(one));
    return;
  }
  // The index counts from 0, so the first page answers 1, the same number the failure path gives.
  r.SetInt(document->GetPageIndex(page) + 1);
}

// Unlike the page number, this needs no page, only a container with a document.
void FormulaPagesCount(Value* a, Value& r) {
  CKVPaintOwner* container = ContainerOf(a[0]);
  CKVDocument* document = container != nullptr ? container->GetDocument() : nullptr;
  if (document == nullptr) {
    Value one;
    one.SetInt(1);
    Fail(r, std::move(one));
    return;
  }
  r.SetInt(document->GetPageCount());
}
