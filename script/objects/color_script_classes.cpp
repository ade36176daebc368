/*
 * Builds the script classes COLOR and COLORENTRY out of small handler functions that read or
 * change a colour word. A handler opens a KVScriptCall with its number of arguments, gets the word
 * through its ColorAccess parameter, and passes the work to a ScriptColor function. Both classes
 * share one set of member definitions, compiled once for each way of reaching the word. COLOR adds
 * to these the palette index members and the GETRED to GETBLACK methods, which take a document.
 */
#include "script/objects/color_script_classes.h"

#include "model/base/color.h"
#include "model/base/color_script.h"
#include "model/document/document.h"
#include "script/objects/script_member_binding.h"

namespace {

using kvscriptobjects::HasNoMembers;
using kvscriptobjects::ScriptClassNamed;

// Where the handlers find the colour word: the object itself, or the word of a table entry.
using ColorAccess = KV_COLOR& (*)(KVScriptCall&);
KV_COLOR& PlainColor(KVScriptCall& call) { return call.Self<KV_COLOR>(); }
// Returns a reference into the entry itself, so a setter reached through it changes the entry's
// colour in place and not a copy.
KV_COLOR& EntryColor(KVScriptCall& call) { return call.Self<KV_COLOR_STORAGE>().color; }

// The access and the test are template parameters because registration takes a plain function
// pointer, which can carry no data of its own; each pair therefore becomes a separate handler.
template <ColorAccess kColor, bool (*kTest)(const KV_COLOR&)>
void ColorTest() {
  KVScriptCall call(0);
  call.ReturnBoolean(kTest(kColor(call)));
}
template <ColorAccess kColor>
void SetTransparent() {
  KVScriptCall call(1);
  ScriptColorSetTransparent(kColor(call), call.Long(0));
}
template <ColorAccess kColor>
void GetIndex() {
  KVScriptCall call(0);
  call.ReturnInteger(ScriptColorGetIndex(kColor(call)));
}
template <ColorAccess kColor>
void SetIndex() {
  KVScriptCall call(1);
  ScriptColorSetIndex(kColor(call), static_cast<int16_t>(call.Long(0)));
}
template <ColorAccess kColor, int kChannel>
void GetChannel() {
  KVScriptCall call(0);
  call.ReturnInteger(ScriptColorGetChannel(kColor(call), kChannel));
}
template <ColorAccess kColor, int kChannel>
void SetChannel() {
  KVScriptCall call(1);
  ScriptColorSetChannel(kColor(call), kChannel, static_cast<int16_t>(call.Long(0)));
}
template <ColorAccess kColor, int kInk>
void GetInk() {
  KVScriptCall call(0);
  call.ReturnInteger(ScriptColorGetInk(kColor(call), kInk));
}
template <ColorAccess kColor, int kInk>
void SetInk() {
  KVScriptCall call(1);
  ScriptColorSetInk(kColor(call), kInk, static_cast<int16_t>(call.Long(0)));
}
// Arguments are read as Long and narrowed to 16 bits, the width the colour setters are given;
// index 0 is the first argument in source order, so SETRGB passes red, green, blue as 0, 1, 2.
int16_t ShortArgument(KVScriptCall& call, int32_t index) {
  return static_cast<int16_t>(call.Long(index));
}
template <ColorAccess kColor>
void SetRgb() {
  KVScriptCall call(3);
  ScriptColorSetRgb(kColor(call), ShortArgument(call, 0), ShortArgument(call, 1),
                    ShortArgument(call, 2));
}
template <ColorAccess kColor>
void SetCmyk() {
  KVScriptCall call(4);
  ScriptColorSetCmyk(kColor(call), ShortArgument(call, 0), ShortArgument(call, 1),
                     ShortArgument(call, 2), ShortArgument(call, 3));
}

// GETRED ... GETBLACK: the colour as it shows, a palette index resolved through the colour table
// of the document given as the argument (without one an index resolves to black).
const KVColorTable* TableArgument(KVScriptCall& call) {
  // A null document yields a null table, which the resolving functions receive as it is; the
  // document is therefore tested before its table is touched.
  CKVDocument* document = call.Object<CKVDocument>(0, "DOCUMENT");
  return document != nullptr ? &document->GetColorTable() : nullptr;
}
template <int kChannel>
void ResolveChannel() {
  // Uses PlainColor directly instead of a ColorAccess parameter, so this handler fits only a class
  // whose object is the colour word itself.
  KVScriptCall call(1);
  call.ReturnInteger(ScriptColorResolveChannel(PlainColor(call), TableArgument(call), kChannel));
}
template <int kInk>
void ResolveInk() {
  KVScriptCall call(1);
  call.ReturnInteger(ScriptColorResolveInk(PlainColor(call), TableArgument(call), kInk));
}

// The numbers bound here choose the component: channels 0 to 2 are red, green, blue, and inks 0 to
// 3 are cyan, magenta, yellow, black. A getter and its setter must carry the same number, or a
// script would write one component and read back another. A null setter leaves the property
// without a write handler.
template <ColorAccess kColor>
void AddSharedColorMembers(CClassItem& item) {
  AddScriptProperty(item, "ISRGB", kVtBoolean, &ColorTest<kColor, &ScriptColorIsRgb>, nullptr);
  AddScriptProperty(item, "ISCMYK", kVtBoolean, &ColorTest<kColor, &ScriptColorIsCmyk>, nullptr);
  AddScriptProperty(item, "ISTRANSPARENT", kVtBoolean, &ColorTest<kColor, &ScriptColorIsTransparent>,
                    &SetTransparent<kColor>);
  AddScriptProperty(item, "RED", kVtInteger, &GetChannel<kColor, 0>, &SetChannel<kColor, 0>);
  AddScriptProperty(item, "GREEN", kVtInteger, &GetChannel<kColor, 1>, &SetChannel<kColor, 1>);
  AddScriptProperty(item, "BLUE", kVtInteger, &GetChannel<kColor, 2>, &SetChannel<kColor, 2>);
  AddScriptProperty(item, "CYAN", kVtInteger, &GetInk<kColor, 0>, &SetInk<kColor, 0>);
  AddScriptProperty(item, "MAGENTA", kVtInteger, &GetInk<kColor, 1>, &SetInk<kColor, 1>);
  AddScriptProperty(item, "YELLOW", kVtInteger, &GetInk<kColor, 2>, &SetInk<kColor, 2>);
  AddScriptProperty(item, "BLACK", kVtInteger, &GetInk<kColor, 3>, &SetInk<kColor, 3>);
  AddScriptMethod(item, "SETRGB", kVtNoResult, 3, &SetRgb<kColor>);
  AddScriptMethod(item, "SETCMYK", kVtNoResult, 4, &SetCmyk<kColor>);
}

// The index members and the resolving methods are added for COLOR alone, so COLORENTRY has no
// ISINDEX, INDEX or GETRED.
void BuildColorClass(CClassItem& item) {
  AddScriptProperty(item, "ISINDEX", kVtBoolean, &ColorTest<&PlainColor, &ScriptColorIsIndex>, nullptr);
  AddScriptProperty(item, "INDEX", kVtInteger, &GetIndex<&PlainColor>, &SetIndex<&PlainColor>);
  AddSharedColorMembers<&PlainColor>(item);
  AddScriptMethod(item, "GETRED", kVtInteger, 1, &ResolveChannel<0>);
  AddScriptMethod(item, "GETGREEN", kVtInteger, 1, &ResolveChannel<1>);
  AddScriptMethod(item, "GETBLUE", kVtInteger, 1, &ResolveChannel<2>);
  AddScriptMethod(item, "GETCYAN", kVtInteger, 1, &ResolveInk<0>);
  AddScriptMethod(item, "GETMAGENTA", kVtInteger, 1, &ResolveInk<1>);
  AddScriptMethod(item, "GETYELLOW", kVtInteger, 1, &ResolveInk<2>);
  AddScriptMethod(item, "GETBLACK", kVtInteger, 1, &ResolveInk<3>);
}

}  // namespace

void RegisterColorScriptClasses() {
  CClassItem& color = ScriptClassNamed("COLOR");
  // Members are added only while the class has none, so a repeated call does not define them
  // twice. Each class is checked separately, so one that is already filled does not keep the other
  // from being built.
  if (HasNoMembers(color)) BuildColorClass(color);
  CClassItem& entry = ScriptClassNamed("COLORENTRY");
  if (HasNoMembers(entry)) AddSharedColorMembers<&EntryColor>(entry);
}
