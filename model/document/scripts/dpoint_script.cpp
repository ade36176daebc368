/*
 * Gives scripts a point object whose X, Y and EQUAL handlers work directly on a native KV_DPOINT,
 * reached through the call's value stack.
 */
#include "model/document/scripts/dpoint_script.h"

#include <memory>

#include "model/document/scripts/document_script_binding.h"
#include "model/base/geometry/plane_geometry.h"

namespace {

void* NewScriptDPoint() { return new KV_DPOINT{}; }
void DeleteScriptDPoint(void* object) { delete static_cast<KV_DPOINT*>(object); }

KV_DPOINT& ScriptPoint(KVScriptCall& call) { return call.Self<KV_DPOINT>(); }

// The field is a template argument, so each coordinate gets a plain function of its own that can
// be registered as a handler.
template <double KV_DPOINT::*kField>
void GetPointField() {
  KVScriptCall call(0);
  call.ReturnDouble(ScriptPoint(call).*kField);
}
template <double KV_DPOINT::*kField>
void SetPointField() {
  KVScriptCall call(1);
  ScriptPoint(call).*kField = call.Double(0);
}

// EQUAL copies the argument's coordinates; Nothing or another object is a type mismatch.
void CopyPoint() {
  // The count must match the one registered: with 1, the argument is at Peek(0) and the object
  // below it at Peek(1).
  KVScriptCall call(1);
  ScriptPoint(call) = call.RequiredObject<KV_DPOINT>(0, "DPOINT", "EQUAL");
}

}  // namespace

void RegisterDPointScriptClass() {
  CClassItem* item = ScriptClassToFill("DPOINT");
  if (item == nullptr) return;
  item->SetFactory(&NewScriptDPoint);
  item->SetDestroyer(&DeleteScriptDPoint);
  AddScriptProperty(*item, "X", kVtDouble, &GetPointField<&KV_DPOINT::x>,
                    &SetPointField<&KV_DPOINT::x>);
  AddScriptProperty(*item, "Y", kVtDouble, &GetPointField<&KV_DPOINT::y>,
                    &SetPointField<&KV_DPOINT::y>);
  AddScriptMethod(*item, "EQUAL", kVtNoResult, 1, &CopyPoint);
}
