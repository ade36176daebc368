/*
 * Binds script members to functions that read or change a colour word in place. The handlers are
 * plain functions without arguments, so what sets them apart (where the word lies, which channel,
 * ink or test) is fixed through template parameters, and one template serves both classes. When a
 * script uses a member, its handler opens a KVScriptCall with the argument count, finds the word,
 * and hands it to a ScriptColor function or returns that function's result.
 */
#include "scriptmodel/color_script_classes.h"

#include "model/base/color/color.h"
#include "model/base/color/color_script.h"
#include "model/document/document.h"
#include "scriptmodel/script_member_binding.h"

namespace {


// Where the handlers find the colour word: the object itself, or the word of a table entry.
using ColorAccess = KV_COLOR& (*)(KVScriptCall&);
// Returns a reference into the script's object, so setters change the lender's colour and not a
// copy.
KV_COLOR& PlainColor(KVScriptCall& call) { return call.Self<KV_COLOR>(); }
// The type given to Self must fit the class the handler is bound to: this accessor belongs to
// COLORENTRY, PlainColor to COLOR.
KV_COLOR& EntryColor(KVScriptCall& call) { return call.Self<KV_COLOR_STORAGE>().color; }

// The test is a template argument as well, so ISRGB, ISCMYK, ISTRANSPARENT and ISINDEX share this
// one body.
template <ColorAccess kColor, bool (*kTest)(const KV_COLOR&)>
void ColorKindTest() {
  KVScriptCall call(0);
  call.ReturnBoolean(kTest(kColor(call)));
}
template <ColorAccess kColor>
void SetColorTransparent() {
  KVScriptCall call(1);
  // The value goes on as the Long the script gave, without the narrowing to 16 bits used by the
  // number setters.
  ScriptColorSetTransparent(kColor(call), call.Long(0));
}
template <ColorAccess kColor>
void GetColorIndex() {
  KVScriptCall call(0);
  call.ReturnInteger(ScriptColorGetIndex(kColor(call)));
}
template <ColorAccess kColor>
void SetColorIndex() {
  KVScriptCall call(1);
  // Narrowing keeps the low 16 bits: 65541 arrives as 5 and 40000 as -25536. The channel and ink
  // setters below do the same.
  ScriptColorSetIndex(kColor(call), static_cast<int16_t>(call.Long(0)));
}
// kChannel is 0 for red, 1 for green and 2 for blue, as bound in AddSharedColorMembers.
template <ColorAccess kColor, int kChannel>
void GetColorChannel() {
  KVScriptCall call(0);
  call.ReturnInteger(ScriptColorGetChannel(kColor(call), kChannel));
}
template <ColorAccess kColor, int kChannel>
void SetColorChannel() {
  KVScriptCall call(1);
  ScriptColorSetChannel(kColor(call), kChannel, static_cast<int16_t>(call.Long(0)));
}
// kInk runs from 0 to 3 in the order cyan, magenta, yellow, black.
template <ColorAccess kColor, int kInk>
void GetColorInk() {
  KVScriptCall call(0);
  call.ReturnInteger(ScriptColorGetInk(kColor(call), kInk));
}
template <ColorAccess kColor, int kInk>
void SetColorInk() {
  KVScriptCall call(1);
  ScriptColorSetInk(kColor(call), kInk, static_cast<int16_t>(call.Long(0)));
}
// Narrows like the single setters, so SETRGB with 65541 for red passes on the same 5 as assigning
// RED.
int16_t ColorShortArgument(KVScriptCall& call, int32_t index) {
  return static_cast<int16_t>(call.Long(index));
}
template <ColorAccess kColor>
void SetColorRgb() {
  KVScriptCall call(3);
  ScriptColorSetRgb(kColor(call), ColorShortArgument(call, 0), ColorShortArgument(call, 1),
                    ColorShortArgument(call, 2));
}
template <ColorAccess kColor>
void SetColorCmyk() {
  KVScriptCall call(4);
  ScriptColorSetCmyk(kColor(call), ColorShortArgument(call, 0), ColorShortArgument(call, 1),
                     ColorShortArgument(call, 2), ColorShortArgument(call, 3));
}

// GETRED ... GETBLACK: the colour as it shows, a palette index resolved through the colour table
// of the document given as the argument (without one an index resolves to black).
const KVColorTable* ColorTableArgument(KVScriptCall& call) {
  CKVDocument* document = call.Object<CKVDocument>(0, "DOCUMENT");
  // Points at the document's own table, which is read within the same call and not kept.
  return document != nullptr ? &document->GetColorTable() : nullptr;
}
// Bound to COLOR alone, hence PlainColor instead of an accessor parameter. The stored colour is
// not changed; only the answer depends on the table.
template <int kChannel>
void ResolveColorChannel() {
  KVScriptCall call(1);
  call.ReturnInteger(ScriptColorResolveChannel(PlainColor(call), ColorTableArgument(call), kChannel));
}
template <int kInk>
void ResolveColorInk() {
  KVScriptCall call(1);
  call.ReturnInteger(ScriptColorResolveInk(PlainColor(call), ColorTableArgument(call), kInk));
}

// Members for both classes. A null setter makes the property read-only, as for ISRGB and ISCMYK,
// while ISTRANSPARENT can be assigned. The channel or ink number has to be the same in the getter
// and the setter of a row, or a script would read back a different component than it wrote.
template <ColorAccess kColor>
void AddSharedColorMembers(CClassItem& item) {
  AddScriptProperty(item, "ISRGB", kVtBoolean, &ColorKindTest<kColor, &ScriptColorIsRgb>, nullptr);
  AddScriptProperty(item, "ISCMYK", kVtBoolean, &ColorKindTest<kColor, &ScriptColorIsCmyk>, nullptr);
  AddScriptProperty(item, "ISTRANSPARENT", kVtBoolean, &ColorKindTest<kColor, &ScriptColorIsTransparent>,
                    &SetColorTransparent<kColor>);
  AddScriptProperty(item, "RED", kVtInteger, &GetColorChannel<kColor, 0>, &SetColorChannel<kColor, 0>);
  AddScriptProperty(item, "GREEN", kVtInteger, &GetColorChannel<kColor, 1>, &SetColorChannel<kColor, 1>);
  AddScriptProperty(item, "BLUE", kVtInteger, &GetColorChannel<kColor, 2>, &SetColorChannel<kColor, 2>);
  AddScriptProperty(item, "CYAN", kVtInteger, &GetColorInk<kColor, 0>, &SetColorInk<kColor, 0>);
  AddScriptProperty(item, "MAGENTA", kVtInteger, &GetColorInk<kColor, 1>, &SetColorInk<kColor, 1>);
  AddScriptProperty(item, "YELLOW", kVtInteger, &GetColorInk<kColor, 2>, &SetColorInk<kColor, 2>);
  AddScriptProperty(item, "BLACK", kVtInteger, &GetColorInk<kColor, 3>, &SetColorInk<kColor, 3>);
  // The count here must equal the one the handler gives its KVScriptCall: 3 for SETRGB, 4 for
  // SETCMYK, 1 for the resolving readers.
  AddScriptMethod(item, "SETRGB", kVtNoResult, 3, &SetColorRgb<kColor>);
  AddScriptMethod(item, "SETCMYK", kVtNoResult, 4, &SetColorCmyk<kColor>);
}

// Adds what only COLOR has around the shared members: the palette index and the readers that
// resolve it through a document.
void BuildColorClass(CClassItem& item) {
  AddScriptProperty(item, "ISINDEX", kVtBoolean, &ColorKindTest<&PlainColor, &ScriptColorIsIndex>, nullptr);
  AddScriptProperty(item, "INDEX", kVtInteger, &GetColorIndex<&PlainColor>, &SetColorIndex<&PlainColor>);
  AddSharedColorMembers<&PlainColor>(item);
  AddScriptMethod(item, "GETRED", kVtInteger, 1, &ResolveColorChannel<0>);
  AddScriptMethod(item, "GETGREEN", kVtInteger, 1, &ResolveColorChannel<1>);
  AddScriptMethod(item, "GETBLUE", kVtInteger, 1, &ResolveColorChannel<2>);
  AddScriptMethod(item, "GETCYAN", kVtInteger, 1, &ResolveColorInk<0>);
  AddScriptMethod(item, "GETMAGENTA", kVtInteger, 1, &ResolveColorInk<1>);
  AddScriptMethod(item, "GETYELLOW", kVtInteger, 1, &ResolveColorInk<2>);
  AddScriptMethod(item, "GETBLACK", kVtInteger, 1, &ResolveColorInk<3>);
}

}  // namespace

// A class for which ScriptClassToFill returns null is skipped, and the other one is still filled.
void RegisterColorScriptClasses() {
  if (CClassItem* color = ScriptClassToFill("COLOR")) BuildColorClass(*color);
  if (CClassItem* entry = ScriptClassToFill("COLORENTRY")) AddSharedColorMembers<&EntryColor>(*entry);
}
