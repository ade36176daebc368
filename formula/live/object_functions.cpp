#include "formula/live/object_functions.h"

#include <algorithm>

#include "model/base/length_units.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/property.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

using Value = KVFormulaValue;

void PullIfStale(CKVProperty* cell) {
  if (cell != nullptr && !cell->IsEvaluated()) cell->Recalculate();
}

// The cells a transform reads are brought up to date, the parents' first.
void EnsureTransformCurrent(CKVSIOwner& object) {
  CKVObject* parent = object.GetParent();
  CKVSIOwner* parentOwner = parent != nullptr ? parent->AsSIOwner() : nullptr;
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

// The arc row's own cells and its start point (the row before) feed the ellipse it answers for.
void EnsureEllipseRowCurrent(CKVSIOwner& shape, int32_t section, int32_t row) {
  EnsureSizeCurrent(shape);
  for (KVPropertyId id : {kPropGeometryA, kPropGeometryB, kPropGeometryX, kPropGeometryY}) {
    PullIfStale(shape.GetPropertyCellById(id, row, section));
  }
  for (KVPropertyId id : {kPropGeometryX, kPropGeometryY}) {
    PullIfStale(shape.GetPropertyCellById(id, row - 1, section));
  }
}

void Fail(Value& result, Value fallback) {
  FormulaError() = kFormulaErrorFunction;
  result = std::move(fallback);
}

// x; y; object -> the point converted, or x when the object cannot convert.
template <bool toWorld, bool wantX>
void Convert(Value* a, Value& r) {
  CKVSIOwner* object = a[2].GetObject();
  CKVTransformer* transformer = object != nullptr ? object->AsTransformer() : nullptr;
  if (object == nullptr || (!toWorld && transformer == nullptr)) {
    Fail(r, std::move(a[0]));
    return;
  }
  EnsureTransformCurrent(*object);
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

// x; y; geometry; row; object -> the aspect (or angle) of the ellipse that makes the EllipseTo
// row pass through (x, y). Geometry numbers below 1 name the first section, row numbers below 2
// the first row after the start.
template <bool angle>
void EllipseOfRow(Value* a, Value& r) {
  CKVSIOwner* object = a[4].GetObject();
  CKVShape* shape = object != nullptr && object->IsKindOf(kKindShape) ? object->AsShape() : nullptr;
  if (shape == nullptr) {
    Fail(r, std::move(a[0]));
    return;
  }
  a[2].ConvertTo(kTagInt);
  a[3].ConvertTo(kTagInt);
  int32_t section = std::max(a[2].GetIntValue(), 1) - 1;
  int32_t row = std::max(a[3].GetIntValue(), 2) - 1;
  CKVGeometry* geometry = shape->GetGeometry(section);
  if (section >= shape->GetGeometryCount() || geometry == nullptr || row >= geometry->RowCount()) {
    Fail(r, std::move(a[0]));
    return;
  }
  EnsureEllipseRowCurrent(*shape, section, row);
  a[0].ConvertTo(kTagDouble);
  a[1].ConvertTo(kTagDouble);
  double answer = 0.0;
  if (!EvaluateEllipseFunction(shape, a[0].GetDoubleValue(), a[1].GetDoubleValue(), section + 1,
                               row + 1, angle, answer)) {
    Value zero;
    zero.SetDouble(0.0);
    Fail(r, std::move(zero));
    return;
  }
  r.SetDouble(answer);
}

}  // namespace

void FormulaEllipseAspect(Value* a, Value& r) { EllipseOfRow<false>(a, r); }
void FormulaEllipseAngle(Value* a, Value& r) { EllipseOfRow<true>(a, r); }
void FormulaWorldX(Value* a, Value& r) { Convert<true, true>(a, r); }
void FormulaWorldY(Value* a, Value& r) { Convert<true, false>(a, r); }
void FormulaLocalX(Value* a, Value& r) { Convert<false, true>(a, r); }
void FormulaLocalY(Value* a, Value& r) { Convert<false, false>(a, r); }
void FormulaCenterX(Value* a, Value& r) { Center<true>(a, r); }
void FormulaCenterY(Value* a, Value& r) { Center<false>(a, r); }

// text; object, or text; width; object -> the text's natural width, or its height at the width,
// in the formats of the object's text block (a paint's is made on demand); 0.0 for an object
// that can hold no text.
template <int objectIndex>
void MeasureText(Value* a, Value& r) {
  if (objectIndex == 2) a[1].ConvertTo(kTagDouble);
  CKVSIOwner* object = a[objectIndex].GetObject();
  CKVText* text = nullptr;
  if (object != nullptr && object->IsKindOf(kKindText)) text = object->AsText();
  if (object != nullptr && object->IsKindOf(kKindPaint) && object->AsPaint() != nullptr) {
    text = object->AsPaint()->GetTextBlock();
  }
  if (text == nullptr) {
    r.SetDouble(0.0);
    return;
  }
  a[0].ConvertTo(kTagText);
  const std::u16string* chars = a[0].GetText();
  const std::u16string measured = chars != nullptr ? *chars : std::u16string();
  r.SetDouble(objectIndex == 1 ? text->MeasureTextWidth(measured)
                               : text->MeasureHeightForWidth(measured, a[1].GetDoubleValue()));
}

void FormulaTextWidth(Value* a, Value& r) { MeasureText<1>(a, r); }
void FormulaTextHeight(Value* a, Value& r) { MeasureText<2>(a, r); }

// value; object -> the value as text; in a document, as a length in the document's unit.
void FormulaValToTextMes(Value* a, Value& r) {
  a[0].ConvertTo(kTagDouble);
  const double length = a[0].GetDoubleValue();
  a[0].ConvertTo(kTagText);
  CKVPaintOwner* container = ContainerOf(a[1]);
  CKVDocument* document = container != nullptr ? DocumentOf(container->GetDocument()) : nullptr;
  if (document == nullptr) {
    r = std::move(a[0]);
    return;
  }
  std::u16string text;
  FormatLengthCompact(text, length, document->GetDocProps().GetUnit());
  r.SetText(text);
}

void FormulaPageNumber(Value* a, Value& r) {
  CKVPaintOwner* container = ContainerOf(a[0]);
  CKVDocument* document = container != nullptr ? DocumentOf(container->GetDocument()) : nullptr;
  CKVPage* page = container != nullptr ? container->GetRoutingIndex() : nullptr;
  if (document == nullptr || page == nullptr) {
    Value one;
    one.SetInt(1);
    Fail(r, std::move(one));
    return;
  }
  r.SetInt(document->GetPageIndex(page) + 1);
}

void FormulaScale(Value* a, Value& r) {
  CKVPaintOwner* container = ContainerOf(a[0]);
  CKVDocument* document = container != nullptr ? DocumentOf(container->GetDocument()) : nullptr;
  if (document == nullptr) {
    Value empty;
    empty.SetText(u"");
    Fail(r, std::move(empty));
    return;
  }
  const CKVDocProps& props = document->GetDocProps();
  r.SetText(props.GetScalePageText() + u" : " + props.GetScaleDrawingText());
}

void FormulaPagesCount(Value* a, Value& r) {
  CKVPaintOwner* container = ContainerOf(a[0]);
  CKVDocument* document = container != nullptr ? DocumentOf(container->GetDocument()) : nullptr;
  if (document == nullptr) {
    Value one;
    one.SetInt(1);
    Fail(r, std::move(one));
    return;
  }
  r.SetInt(document->GetPageCount());
}
