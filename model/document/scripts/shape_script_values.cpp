// The members of SHAPE that hand out or take value objects: the colour cells as COLOR objects,
// the text block's format as a TEXTBLOCK object, points converted in place on DPOINT objects and
// local angles taken to the world; and the removal of rows from the drawable's row lists.
#include <cstdint>

#include "model/document/scripts/document_script_binding.h"
#include "model/cells/link_cells.h"
#include "model/drawables/paint/paint.h"
#include "model/document/scripts/shape_script_parts.h"
#include "model/text/text_block.h"

namespace kvshapescript {
namespace {

CKVPaint& ValueOwner(KVScriptCall& call) { return call.Self<CKVPaint>(); }

// The colour word of a colour cell, which the script then changes in place; null when the
// drawable has no such cell or the cell holds no colour.
KV_COLOR* ColorCellWord(CKVPaint& paint, KVPropertyId id, int32_t row, int32_t section) {
  CKVProperty* cell = paint.GetPropertyCell(id, row, section, nullptr);
  if (cell == nullptr || cell->GetKindCode() != kKindColorProp) return nullptr;
  return &static_cast<CKVColorProp*>(cell)->ScriptColor();
}

template <KVPropertyId kId>
void GetColorObject() {
  KVScriptCall call(0);
  call.ReturnObject(ColorCellWord(ValueOwner(call), kId, 0, 0), "COLOR");
}

// COLORPROPERTY (id, row, section): rows and sections count from 1, 0 or less is the first row
// or no section, as in the other property accessors.
void ColorProperty() {
  KVScriptCall call(3);
  const int32_t id = call.Long(0);
  const int32_t row = call.Long(1);
  const int32_t section = call.Long(2);
  KV_COLOR* word = nullptr;
  if (id >= 1 && id <= 248) {
    word = ColorCellWord(ValueOwner(call), static_cast<KVPropertyId>(id), row <= 0 ? 0 : row - 1,
                         section <= 0 ? 0 : section - 1);
  }
  call.ReturnObject(word, "COLOR");
}

void GetTextBlockFormat() {
  KVScriptCall call(0);
  CKVText* text = ValueOwner(call).GetTextBlock();
  call.ReturnObject(text != nullptr ? &text->GetFormat() : nullptr, "TEXTBLOCK");
}

enum class PointConversion { kLocalToWorld, kWorldToLocal, kLocalToParent, kParentToLocal };

// Only a point the script made as a DPOINT is written; Nothing or another object is left alone.
template <PointConversion kConversion>
void ConvertPoint() {
  KVScriptCall call(1);
  CKVPaint& paint = ValueOwner(call);
  KV_DPOINT* point =
      FindClassItemByName("DPOINT") != nullptr ? call.Object<KV_DPOINT>(0, "DPOINT") : nullptr;
  if (point == nullptr) return;
  switch (kConversion) {
    case PointConversion::kLocalToWorld: paint.LocalToWorld(*point); break;
    case PointConversion::kWorldToLocal: paint.WorldToLocal(*point); break;
    case PointConversion::kLocalToParent: paint.LocalToParent(*point); break;
    case PointConversion::kParentToLocal: paint.ParentToLocal(*point); break;
  }
}

void LocalAngleToWorld() {
  KVScriptCall call(1);
  CKVPaint& paint = ValueOwner(call);
  call.ReturnDouble(paint.AngleToWorld(call.Double(0)));
}

// REMOVEACTION and its siblings: the 1-based row goes without undo (nothing out of range); the
// answer is the new row count.
template <bool (CKVPaint::*Delete)(CKVCommandHistory*, int32_t), int32_t (CKVPaint::*Count)() const>
void RemoveListRow() {
  KVScriptCall call(1);
  CKVPaint& paint = ValueOwner(call);
  const int32_t number = call.Long(0);
  if (number >= 1 && number <= (paint.*Count)()) {
    ShapeScriptWrite write(paint);
    (paint.*Delete)(nullptr, number - 1);
  }
  call.ReturnLong((paint.*Count)());
}

}  // namespace

void AddShapeValueMembers(CClassItem& item) {
  AddScriptProperty(item, "PENCOLOR", kVtTypedObject, &GetColorObject<kPropLineColor>, nullptr,
                    "COLOR");
  AddScriptProperty(item, "FILLCOLOR", kVtTypedObject, &GetColorObject<kPropFillColor>, nullptr,
                    "COLOR");
  AddScriptProperty(item, "FILLPATCOLOR", kVtTypedObject, &GetColorObject<kPropFillPatColor>,
                    nullptr, "COLOR");
  AddScriptProperty(item, "SHADOWCOLOR", kVtTypedObject, &GetColorObject<kPropShadowColor>,
                    nullptr, "COLOR");
  AddScriptProperty(item, "SHADOWPATCOLOR", kVtTypedObject,
                    &GetColorObject<kPropShadowPatColor>, nullptr, "COLOR");
  AddScriptMethod(item, "COLORPROPERTY", kVtTypedObject, 3, &ColorProperty, "COLOR");
  AddScriptProperty(item, "TEXTBLOCK", kVtTypedObject, &GetTextBlockFormat, nullptr, "TEXTBLOCK");
  AddScriptMethod(item, "REMOVEACTION", kVtLong, 1,
                  &RemoveListRow<&CKVPaint::DeleteActionRow, &CKVPaint::GetActionCount>);
  AddScriptMethod(item, "REMOVECONTROLDOT", kVtLong, 1,
                  &RemoveListRow<&CKVPaint::DeleteControlRow, &CKVPaint::GetControlCount>);
  AddScriptMethod(item, "REMOVECONNECTDOT", kVtLong, 1,
                  &RemoveListRow<&CKVPaint::DeleteConnectionPoint,
                                 &CKVPaint::GetConnectionPointCount>);
  AddScriptMethod(item, "REMOVEVARIABLE", kVtLong, 1,
                  &RemoveListRow<&CKVPaint::DeleteVariableRow, &CKVPaint::GetVariableCount>);
  AddScriptMethod(item, "REMOVECUSTOMPROP", kVtLong, 1,
                  &RemoveListRow<&CKVPaint::DeleteCustomPropRow, &CKVPaint::GetCustomPropCount>);
  AddScriptMethod(item, "LPTOWP", kVtNoResult, 1, &ConvertPoint<PointConversion::kLocalToWorld>);
  AddScriptMethod(item, "WPTOLP", kVtNoResult, 1, &ConvertPoint<PointConversion::kWorldToLocal>);
  AddScriptMethod(item, "LPTOGP", kVtNoResult, 1, &ConvertPoint<PointConversion::kLocalToParent>);
  AddScriptMethod(item, "GPTOLP", kVtNoResult, 1, &ConvertPoint<PointConversion::kParentToLocal>);
  AddScriptMethod(item, "LATOWA", kVtDouble, 1, &LocalAngleToWorld);
}

}  // namespace kvshapescript
