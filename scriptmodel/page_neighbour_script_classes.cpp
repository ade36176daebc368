/*
 * Exposes service objects, hyperlinks, geometry sections and styles to scripts. A handler opens a
 * KVScriptCall with the number of arguments it expects, gets the model object through a small
 * accessor, and sends a result back through a typed Return function. The SERVOBJ handlers work
 * through the ScriptServiceObj functions, while those of the other three classes use the model
 * object directly. Templates turn one handler body into a separate function for each getter,
 * setter or cell, and the build functions attach these to script names. No handler keeps state
 * between calls.
 */
#include "scriptmodel/page_neighbour_script_classes.h"

#include "model/cells/hyperlink.h"
#include "model/cells/objects/common_object.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/document/scripts/service_obj_script.h"
#include "model/drawables/rows/geometry_section.h"
#include "scriptmodel/script_member_binding.h"

namespace {

using kvscriptobjects::BindClassOnce;

// ---- SERVOBJ ----
CKVServiceObj& ServObjOf(KVScriptCall& call) { return call.Self<CKVServiceObj>(); }

// A handler has no parameters, so the model function it calls must be fixed at compile time. ID,
// SUBID, OBJTYPE and LAYER each get their own instance of this body.
template <int32_t (*kGet)(const CKVServiceObj&)>
void GetServObjLong() {
  KVScriptCall call(0);
  call.ReturnLong(kGet(ServObjOf(call)));
}
// LAYER is the one Long property of SERVOBJ that can be written, so its setter is written out and
// not a template.
void SetServObjLayer() {
  KVScriptCall call(1);
  ScriptServiceObjSetLayer(ServObjOf(call), call.Long(0));
}
// The model functions for text take a non-const object. One with a const parameter, as in
// GetServObjLong, would not match this template argument.
template <std::u16string (*kGet)(CKVServiceObj&)>
void GetServObjText() {
  KVScriptCall call(0);
  call.ReturnText(kGet(ServObjOf(call)));
}
template <void (*kSet)(CKVServiceObj&, const std::u16string&)>
void SetServObjText() {
  KVScriptCall call(1);
  kSet(ServObjOf(call), call.Text(0));
}
// Serves ANGLE, GPINX and GPINY. The number is returned as the model gives it, and the setter
// below passes it on in the same way, with no unit conversion in either direction.
template <double (*kGet)(CKVServiceObj&)>
void GetServObjDouble() {
  KVScriptCall call(0);
  call.ReturnDouble(kGet(ServObjOf(call)));
}
template <void (*kSet)(CKVServiceObj&, double)>
void SetServObjDouble() {
  KVScriptCall call(1);
  kSet(ServObjOf(call), call.Double(0));
}
// The class name has to agree with the one registered for the property in BuildServObjClass.
void GetServObjDocument() {
  KVScriptCall call(0);
  call.ReturnObject(ScriptServiceObjGetDocument(ServObjOf(call)), "DOCUMENT");
}
void GetServObjPage() {
  KVScriptCall call(0);
  call.ReturnObject(ScriptServiceObjGetPage(ServObjOf(call)), "PAGE");
}
// PARENT: the group that holds the object, or Nothing when a page holds it directly.
void GetServObjParent() {
  KVScriptCall call(0);
  CKVObject* parent = ScriptServiceObjGetParent(ServObjOf(call));
  // Two cases end in the same null: there is no parent at all, or the parent is not a group.
  CKVGroup* group = parent != nullptr ? parent->AsGroup() : nullptr;
  // The cast fixes the type under which a group is handed out as a SHAPE: the pointer passed on is
  // a CKVPaint pointer, not a CKVGroup one.
  call.ReturnObject(group != nullptr ? static_cast<CKVPaint*>(group) : nullptr, "SHAPE");
}
// EQUAL takes the cells of another service object; Nothing, the object itself or an object of
// another class changes nothing.
void CopyServObj() {
  KVScriptCall call(1);
  CKVServiceObj& object = ServObjOf(call);
  const CKVServiceObj* other = call.Object<CKVServiceObj>(0, "SERVOBJ");
  // The test compares addresses, so a different object with equal cells is still copied.
  if (other != nullptr && other != &object) ScriptServiceObjEqual(object, *other);
}
// Argument 0 is the property id. It goes to the model function as given; the handler does not
// interpret it.
void GetServObjDoubleProperty() {
  KVScriptCall call(1);
  call.ReturnDouble(ScriptServiceObjGetDoubleProperty(ServObjOf(call), call.Long(0)));
}
void GetServObjStringProperty() {
  KVScriptCall call(1);
  call.ReturnText(ScriptServiceObjGetStringProperty(ServObjOf(call), call.Long(0)));
}
// The setters take the value first and the property id second.
void SetServObjDoubleProperty() {
  // With 2.5 and 7 as the script's arguments, argument 0 is the value 2.5 and argument 1 the id 7.
  // The model function wants them the other way round, hence Long(1) before Double(0).
  KVScriptCall call(2);
  ScriptServiceObjSetDoubleProperty(ServObjOf(call), call.Long(1), call.Double(0));
}
void SetServObjStringProperty() {
  KVScriptCall call(2);
  ScriptServiceObjSetStringProperty(ServObjOf(call), call.Long(1), call.Text(0));
}
// One body for the two questions ISDEFAULTFORMULA and ISNULLFORMULA, which both need the property
// id alone.
template <bool (*kTest)(CKVServiceObj&, int32_t)>
void TestServObjFormula() {
  KVScriptCall call(1);
  call.ReturnBoolean(kTest(ServObjOf(call), call.Long(0)));
}
void GetServObjFormula() {
  KVScriptCall call(1);
  call.ReturnText(ScriptServiceObjGetPropertyFormula(ServObjOf(call), call.Long(0)));
}
// Unlike the two value setters, this one hands the model's Boolean back to the script, so
// SETPROPERTYFORMULA is registered with a result type and not with kVtNoResult.
void SetServObjFormula() {
  KVScriptCall call(2);
  call.ReturnBoolean(ScriptServiceObjSetPropertyFormula(ServObjOf(call), call.Long(1), call.Text(0)));
}
// Shared by the members that act on one cell and give nothing back. It makes no Return call, in
// keeping with the kVtNoResult they are registered with.
template <void (*kOperation)(CKVServiceObj&, int32_t)>
void ServObjCellOperation() {
  KVScriptCall call(1);
  kOperation(ServObjOf(call), call.Long(0));
}

// Each entry has to agree with its handler: the type code with the Return function, the argument
// count with the number given to KVScriptCall, and an object's class name with the one in
// ReturnObject. SETDOUBLEPROPERTY, for example, is registered with 2 arguments and opens its call
// with 2. A null setter makes a property read-only.
void BuildServObjClass(CClassItem& item) {
  AddScriptProperty(item, "ID", kVtLong, &GetServObjLong<&ScriptServiceObjGetId>, nullptr);
  AddScriptProperty(item, "SUBID", kVtLong, &GetServObjLong<&ScriptServiceObjGetSubId>, nullptr);
  AddScriptProperty(item, "OBJTYPE", kVtLong, &GetServObjLong<&ScriptServiceObjGetObjType>, nullptr);
  AddScriptProperty(item, "LAYER", kVtLong, &GetServObjLong<&ScriptServiceObjGetLayer>, &SetServObjLayer);
  AddScriptProperty(item, "NAME", kVtText, &GetServObjText<&ScriptServiceObjGetName>,
                    &SetServObjText<&ScriptServiceObjSetName>);
  AddScriptProperty(item, "DESC", kVtText, &GetServObjText<&ScriptServiceObjGetDesc>,
                    &SetServObjText<&ScriptServiceObjSetDesc>);
  AddScriptProperty(item, "ANGLE", kVtDouble, &GetServObjDouble<&ScriptServiceObjGetAngle>,
                    &SetServObjDouble<&ScriptServiceObjSetAngle>);
  AddScriptProperty(item, "GPINX", kVtDouble, &GetServObjDouble<&ScriptServiceObjGetPinX>,
                    &SetServObjDouble<&ScriptServiceObjSetPinX>);
  AddScriptProperty(item, "GPINY", kVtDouble, &GetServObjDouble<&ScriptServiceObjGetPinY>,
                    &SetServObjDouble<&ScriptServiceObjSetPinY>);
  AddScriptProperty(item, "DOCUMENT", kVtTypedObject, &GetServObjDocument, nullptr, "DOCUMENT");
  AddScriptProperty(item, "PAGE", kVtTypedObject, &GetServObjPage, nullptr, "PAGE");
  AddScriptProperty(item, "PARENT", kVtTypedObject, &GetServObjParent, nullptr, "SHAPE");
  AddScriptMethod(item, "EQUAL", kVtNoResult, 1, &CopyServObj);
  AddScriptMethod(item, "GETDOUBLEPROPERTY", kVtDouble, 1, &GetServObjDoubleProperty);
  AddScriptMethod(item, "GETSTRINGPROPERTY", kVtText, 1, &GetServObjStringProperty);
  AddScriptMethod(item, "SETDOUBLEPROPERTY", kVtNoResult, 2, &SetServObjDoubleProperty);
  AddScriptMethod(item, "SETSTRINGPROPERTY", kVtNoResult, 2, &SetServObjStringProperty);
  AddScriptMethod(item, "ISDEFAULTFORMULA", kVtBoolean, 1,
                  &TestServObjFormula<&ScriptServiceObjIsDefaultFormula>);
  AddScriptMethod(item, "ISNULLFORMULA", kVtBoolean, 1, &TestServObjFormula<&ScriptServiceObjIsNullFormula>);
  AddScriptMethod(item, "GETPROPERTYFORMULA", kVtText, 1, &GetServObjFormula);
  AddScriptMethod(item, "SETPROPERTYFORMULA", kVtBoolean, 2, &SetServObjFormula);
  AddScriptMethod(item, "SETDEFAULTFORMULA", kVtNoResult, 1,
                  &ServObjCellOperation<&ScriptServiceObjSetDefaultFormula>);
  AddScriptMethod(item, "SETNULLFORMULA", kVtNoResult, 1,
                  &ServObjCellOperation<&ScriptServiceObjSetNullFormula>);
  AddScriptMethod(item, "RECALCPROPERTY", kVtNoResult, 1,
                  &ServObjCellOperation<&ScriptServiceObjRecalcProperty>);
  AddScriptMethod(item, "PROPERTYCHANGED", kVtNoResult, 1,
                  &ServObjCellOperation<&ScriptServiceObjPropertyChanged>);
}

// ---- HYPERLINK: read-only views of the record ----
const CKVHyperLink& LinkOf(KVScriptCall& call) { return call.Self<CKVHyperLink>(); }
// LinkOf gives a const reference, so a handler that tried to change the record would not compile.
void GetLinkId() {
  KVScriptCall call(0);
  call.ReturnLong(LinkOf(call).GetId());
}
void GetLinkType() {
  KVScriptCall call(0);
  // Narrowed to 16 bits because LINKTYPE is registered as kVtInteger.
  call.ReturnInteger(static_cast<int16_t>(LinkOf(call).GetKind()));
}
void GetLinkAddress() {
  KVScriptCall call(0);
  call.ReturnText(LinkOf(call).GetAddress());
}
void GetLinkLocalPath() {
  KVScriptCall call(0);
  call.ReturnBoolean(LinkOf(call).IsLocalPath());
}
void GetLinkPageId() {
  KVScriptCall call(0);
  call.ReturnLong(LinkOf(call).GetScriptPageId());
}
void GetLinkShapeId() {
  KVScriptCall call(0);
  call.ReturnLong(LinkOf(call).GetScriptShapeId());
}

// No entry has a setter, so a script cannot assign to any of these properties.
void BuildHyperlinkClass(CClassItem& item) {
  AddScriptProperty(item, "ID", kVtLong, &GetLinkId, nullptr);
  AddScriptProperty(item, "LINKTYPE", kVtInteger, &GetLinkType, nullptr);
  AddScriptProperty(item, "ADDRESS", kVtText, &GetLinkAddress, nullptr);
  AddScriptProperty(item, "LOCALPATH", kVtBoolean, &GetLinkLocalPath, nullptr);
  AddScriptProperty(item, "PAGEID", kVtLong, &GetLinkPageId, nullptr);
  AddScriptProperty(item, "SHAPEID", kVtLong, &GetLinkShapeId, nullptr);
}

// ---- GEOMETRY ----
CKVGeometry& GeometryOf(KVScriptCall& call) { return call.Self<CKVGeometry>(); }
void GetGeometryVisible() {
  KVScriptCall call(0);
  call.ReturnBoolean(GeometryOf(call).IsVisible());
}
void SetGeometryVisible() {
  KVScriptCall call(1);
  // The model receives exactly 1 or 0, as it does from the setter of FILLED.
  GeometryOf(call).SetVisibleValue(call.Boolean(0) ? 1 : 0);
}
void GetGeometryFilled() {
  KVScriptCall call(0);
  call.ReturnBoolean(GeometryOf(call).IsFilled());
}
// FILLED is set from a Long: any non-zero value fills.
void SetGeometryFilled() {
  KVScriptCall call(1);
  GeometryOf(call).SetFilledValue(call.Long(0) != 0 ? 1 : 0);
}
// SEGMENTSNUM is a method without arguments and not a property, so it goes through AddScriptMethod
// with a count of 0.
void GeometrySegmentsNum() {
  KVScriptCall call(0);
  call.ReturnLong(GeometryOf(call).RowCount());
}

// FILLED is registered with the type it is read as. That its setter takes a Long is settled later,
// by the pass that sets argument types, which names FILLED as an exception.
void BuildGeometryClass(CClassItem& item) {
  AddScriptProperty(item, "VISIBLE", kVtBoolean, &GetGeometryVisible, &SetGeometryVisible);
  AddScriptProperty(item, "FILLED", kVtBoolean, &GetGeometryFilled, &SetGeometryFilled);
  AddScriptMethod(item, "SEGMENTSNUM", kVtLong, 0, &GeometrySegmentsNum);
}

// ---- STYLE ----
CKVStyle& StyleOf(KVScriptCall& call) { return call.Self<CKVStyle>(); }

void GetStyleName() {
  KVScriptCall call(0);
  call.ReturnText(StyleOf(call).GetName());
}
// kGroup is a bit mask, one of the CKVStyle group constants named in BuildStyleClass.
template <int32_t kGroup>
void GetStyleGroup() {
  KVScriptCall call(0);
  call.ReturnBoolean(StyleOf(call).HasGroup(kGroup));
}
// Changes the bits of one group and leaves the others as they are. With flags 5 and a group bit of
// 2, True gives 7; from 7, False gives 5 again. The handler itself writes no cell of the group.
template <int32_t kGroup>
void SetStyleGroup() {
  KVScriptCall call(1);
  CKVStyle& style = StyleOf(call);
  style.SetFlags(call.Boolean(0) ? style.GetFlags() | kGroup : style.GetFlags() & ~kGroup);
}

// The cells of a style that STYLE reads and writes.
CKVProperty& StylePenPattern(CKVStyle& style) { return style.line.pattern; }
// A pointer to member cannot name a nested cell such as line.weight, so each cell has a small
// function that leads to it and can serve as a template argument.
CKVProperty& StylePenWeight(CKVStyle& style) { return style.line.weight; }
CKVProperty& StyleLineBegin(CKVStyle& style) { return style.lineBegin; }
CKVProperty& StyleLineEnd(CKVStyle& style) { return style.lineEnd; }
CKVProperty& StyleEndsSize(CKVStyle& style) { return style.lineEndsSize; }
CKVProperty& StyleFillPattern(CKVStyle& style) { return style.fill.pattern; }
CKVProperty& StyleShadowPattern(CKVStyle& style) { return style.shadow.pattern; }
template <CKVProperty& (*kCell)(CKVStyle&)>
void GetStyleLong() {
  KVScriptCall call(0);
  call.ReturnLong(kCell(StyleOf(call)).GetLong());
}
// kCell returns a reference, so the value is written into the style's own cell and not into a
// copy.
template <CKVProperty& (*kCell)(CKVStyle&)>
void SetStyleLong() {
  KVScriptCall call(1);
  kCell(StyleOf(call)).SetLong(call.Long(0));
}

// The colour cells follow the same scheme with another return type. A colour function therefore
// does not fit the Long templates, and a mix-up fails to compile.
CKVColorProp& StylePenColor(CKVStyle& style) { return style.line.color; }
CKVColorProp& StyleFillColor(CKVStyle& style) { return style.fill.color; }
CKVColorProp& StyleFillPatColor(CKVStyle& style) { return style.fill.patternColor; }
CKVColorProp& StyleShadowColor(CKVStyle& style) { return style.shadow.color; }
CKVColorProp& StyleShadowPatColor(CKVStyle& style) { return style.shadow.patternColor; }
// The script gets the address of the object that ScriptColor refers to, so what it does with the
// COLOR acts on that object.
template <CKVColorProp& (*kCell)(CKVStyle&)>
void GetStyleColor() {
  KVScriptCall call(0);
  call.ReturnObject(&kCell(StyleOf(call)).ScriptColor(), "COLOR");
}
// The object handed out is a member inside the style, as are the paragraph and the text block
// below. The address stays valid only while the style exists.
void GetStyleCharacter() {
  KVScriptCall call(0);
  call.ReturnObject(&StyleOf(call).character, "CHARACTER");
}
void GetStyleParagraph() {
  KVScriptCall call(0);
  call.ReturnObject(&StyleOf(call).paragraph, "PARAGRAPH");
}
void GetStyleTextBlock() {
  KVScriptCall call(0);
  call.ReturnObject(&StyleOf(call).textBlock, "TEXTBLOCK");
}

// Binds getter and setter from one template argument, so a name cannot read one cell and write
// another. AddStyleGroup does the same for a group's mask.
template <CKVProperty& (*kCell)(CKVStyle&)>
void AddStyleLong(CClassItem& item, const char* name) {
  AddScriptProperty(item, name, kVtLong, &GetStyleLong<kCell>, &SetStyleLong<kCell>);
}
template <int32_t kGroup>
void AddStyleGroup(CClassItem& item, const char* name) {
  AddScriptProperty(item, name, kVtBoolean, &GetStyleGroup<kGroup>, &SetStyleGroup<kGroup>);
}
// Registers no setter: a colour is reached through the object returned, and the property itself
// cannot be assigned.
template <CKVColorProp& (*kCell)(CKVStyle&)>
void AddStyleColor(CClassItem& item, const char* name) {
  AddScriptProperty(item, name, kVtTypedObject, &GetStyleColor<kCell>, nullptr, "COLOR");
}

// The HAS properties tell whether a style carries a group, but the cell properties do not consult
// that flag: PENWEIGHT returns its cell's value even while HASPENATTR is False.
void BuildStyleClass(CClassItem& item) {
  AddScriptProperty(item, "NAME", kVtText, &GetStyleName, nullptr);
  AddStyleGroup<CKVStyle::kLine>(item, "HASPENATTR");
  AddStyleGroup<CKVStyle::kLineEnds>(item, "HASENDSATTR");
  AddStyleGroup<CKVStyle::kFill>(item, "HASFILLATTR");
  AddStyleGroup<CKVStyle::kShadow>(item, "HASSHADOWATTR");
  AddStyleGroup<CKVStyle::kCharacter>(item, "HASCHARATTR");
  AddStyleGroup<CKVStyle::kParagraph>(item, "HASPARAATTR");
  AddStyleGroup<CKVStyle::kTextBlock>(item, "HASTXTBLOCKATTR");
  AddStyleColor<&StylePenColor>(item, "PENCOLOR");
  AddStyleLong<&StylePenPattern>(item, "PENPATTERN");
  AddStyleLong<&StylePenWeight>(item, "PENWEIGHT");
  AddStyleLong<&StyleLineBegin>(item, "LINEBEGIN");
  AddStyleLong<&StyleLineEnd>(item, "LINEEND");
  AddStyleLong<&StyleEndsSize>(item, "ENDSSIZE");
  AddStyleColor<&StyleFillColor>(item, "FILLCOLOR");
  AddStyleLong<&StyleFillPattern>(item, "FILLPATTERN");
  AddStyleColor<&StyleFillPatColor>(item, "FILLPATCOLOR");
  AddStyleColor<&StyleShadowColor>(item, "SHADOWCOLOR");
  AddStyleLong<&StyleShadowPattern>(item, "SHADOWPATTERN");
  AddStyleColor<&StyleShadowPatColor>(item, "SHADOWPATCOLOR");
  AddScriptProperty(item, "CHARACTER", kVtTypedObject, &GetStyleCharacter, nullptr, "CHARACTER");
  AddScriptProperty(item, "PARAGRAPH", kVtTypedObject, &GetStyleParagraph, nullptr, "PARAGRAPH");
  AddScriptProperty(item, "TEXTBLOCK", kVtTypedObject, &GetStyleTextBlock, nullptr, "TEXTBLOCK");
}

}  // namespace

// No build function uses what another has bound, so the order of these calls is free.
void RegisterPageNeighbourScriptClasses() {
  BindClassOnce("SERVOBJ", &BuildServObjClass);
  BindClassOnce("HYPERLINK", &BuildHyperlinkClass);
  BindClassOnce("GEOMETRY", &BuildGeometryClass);
  BindClassOnce("STYLE", &BuildStyleClass);
}
