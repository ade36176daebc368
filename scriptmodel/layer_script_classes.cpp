/*
 * Binds layers and custom property rows to the script classes LAYER and CUSTOMPROP. A handler
 * opens a KVScriptCall with the number of arguments it takes, gets the model object from it, and
 * either returns the result of a model function or passes the script's value to one. The handlers
 * keep no state of their own; the build functions pair them with names and types when
 * BindClassOnce runs them.
 */
#include "scriptmodel/layer_script_classes.h"

#include "model/base/color/color.h"
#include "model/cells/objects/custom_prop.h"
#include "model/document/layer.h"
#include "model/document/scripts/layer_script.h"
#include "scriptmodel/script_member_binding.h"

namespace {

using kvscriptobjects::BindClassOnce;

// The model type is named here but not tested here, so these handlers may be bound to LAYER only.
CKVLayer& LayerOf(KVScriptCall& call) { return call.Self<CKVLayer>(); }

void GetLayerId() {
  KVScriptCall call(0);
  call.ReturnLong(ScriptLayerGetId(LayerOf(call)));
}
void GetLayerName() {
  KVScriptCall call(0);
  call.ReturnText(ScriptLayerGetName(LayerOf(call)));
}
void SetLayerName() {
  KVScriptCall call(1);
  ScriptLayerSetName(LayerOf(call), call.Text(0));
}
// The model function is a template argument because AddScriptProperty is given a plain function
// without any context; one body thus yields a separate handler for each flag.
template <bool (*kGet)(const CKVLayer&)>
void GetLayerFlag() {
  KVScriptCall call(0);
  call.ReturnBoolean(kGet(LayerOf(call)));
}
// The value goes on as the Long it was read as, so 1 and -1 reach the model function unchanged.
template <void (*kSet)(CKVLayer&, int32_t)>
void SetLayerFlag() {
  KVScriptCall call(1);
  kSet(LayerOf(call), call.Long(0));
}
// The script gets the address of the colour that ScriptLayerGetColor refers to; no copy is made
// here.
void GetLayerColor() {
  KVScriptCall call(0);
  call.ReturnObject(&ScriptLayerGetColor(LayerOf(call)), "COLOR");
}

// The type given with a name must match the Return call of its getter, such as kVtLong with
// ReturnLong. A null setter leaves ID and COLOR without a write handler.
void BuildLayerClass(CClassItem& item) {
  AddScriptProperty(item, "ID", kVtLong, &GetLayerId, nullptr);
  AddScriptProperty(item, "NAME", kVtText, &GetLayerName, &SetLayerName);
  AddScriptProperty(item, "VISIBLE", kVtBoolean, &GetLayerFlag<&ScriptLayerGetVisible>,
                    &SetLayerFlag<&ScriptLayerSetVisible>);
  AddScriptProperty(item, "LOCKED", kVtBoolean, &GetLayerFlag<&ScriptLayerGetLocked>,
                    &SetLayerFlag<&ScriptLayerSetLocked>);
  AddScriptProperty(item, "PRINTABLE", kVtBoolean, &GetLayerFlag<&ScriptLayerGetPrintable>,
                    &SetLayerFlag<&ScriptLayerSetPrintable>);
  AddScriptProperty(item, "COLORED", kVtBoolean, &GetLayerFlag<&ScriptLayerGetColored>,
                    &SetLayerFlag<&ScriptLayerSetColored>);
  AddScriptProperty(item, "COLOR", kVtTypedObject, &GetLayerColor, nullptr, "COLOR");
}

CKVCustomProp& CustomPropOf(KVScriptCall& call) { return call.Self<CKVCustomProp>(); }

template <KVCustomPropMember kMember>
void GetCustomPropText() {
  KVScriptCall call(0);
  call.ReturnText(ScriptCustomPropGetText(CustomPropOf(call), kMember));
}
template <KVCustomPropMember kMember>
void SetCustomPropText() {
  KVScriptCall call(1);
  ScriptCustomPropSetText(CustomPropOf(call), kMember, call.Text(0));
}
// The cast keeps the low eight bits, to fit the kVtByte type under which TYPE is registered.
void GetCustomPropType() {
  KVScriptCall call(0);
  call.ReturnByte(static_cast<uint8_t>(ScriptCustomPropGetType(CustomPropOf(call))));
}
// Reads the value as a Long and passes it on without narrowing it here, unlike the getter.
void SetCustomPropType() {
  KVScriptCall call(1);
  ScriptCustomPropSetType(CustomPropOf(call), call.Long(0));
}
// The model functions give these flags as 16-bit numbers; any non-zero value, 1 or -1 alike, reads
// as True.
template <int16_t (*kGet)(const CKVCustomProp&)>
void GetCustomPropFlag() {
  KVScriptCall call(0);
  call.ReturnBoolean(kGet(CustomPropOf(call)) != 0);
}
template <void (*kSet)(CKVCustomProp&, int32_t)>
void SetCustomPropFlag() {
  KVScriptCall call(1);
  kSet(CustomPropOf(call), call.Long(0));
}

// The text properties share one getter and one setter template, told apart by the enum member. The
// same member has to appear in both halves of an entry, or a script would write one text and read
// back another.
void BuildCustomPropClass(CClassItem& item) {
  using Member = KVCustomPropMember;
  AddScriptProperty(item, "LABEL", kVtText, &GetCustomPropText<Member::kLabel>,
                    &SetCustomPropText<Member::kLabel>);
  AddScriptProperty(item, "PROMPT", kVtText, &GetCustomPropText<Member::kPrompt>,
                    &SetCustomPropText<Member::kPrompt>);
  AddScriptProperty(item, "TYPE", kVtByte, &GetCustomPropType, &SetCustomPropType);
  AddScriptProperty(item, "FORMAT", kVtText, &GetCustomPropText<Member::kFormat>,
                    &SetCustomPropText<Member::kFormat>);
  AddScriptProperty(item, "VALUE", kVtText, &GetCustomPropText<Member::kValue>,
                    &SetCustomPropText<Member::kValue>);
  AddScriptProperty(item, "INVISIBLE", kVtBoolean, &GetCustomPropFlag<&ScriptCustomPropGetInvisible>,
                    &SetCustomPropFlag<&ScriptCustomPropSetInvisible>);
  AddScriptProperty(item, "VERIFY", kVtBoolean, &GetCustomPropFlag<&ScriptCustomPropGetVerify>,
                    &SetCustomPropFlag<&ScriptCustomPropSetVerify>);
}

}  // namespace

void RegisterLayerScriptClasses() {
  BindClassOnce("LAYER", &BuildLayerClass);
  BindClassOnce("CUSTOMPROP", &BuildCustomPropClass);
}
