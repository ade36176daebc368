#include "scriptmodel/error_script_class.h"

#include <new>

#include "script/class_registry.h"
#include "script/native_member.h"
#include "script/script_error.h"

namespace {

// A fresh error state with its own handler frames, owned by the script value that made it.
void* NewScriptError() { return new (std::nothrow) CBError(); }
void DeleteScriptError(void* object) { delete static_cast<CBError*>(object); }

void CompileTimeError(CBError&) {}
void RunTimeError(CBError& error) { error.ReportRuntimeError(); }

}  // namespace

void BuildErrorScriptClass(CClassItem& item) {
  item.SetFactory(&NewScriptError);
  item.SetDestroyer(&DeleteScriptError);
  AddNativeMethod<&CompileTimeError>(item, "COMPILETIMEERROR");
  AddNativeMethod<&RunTimeError>(item, "RUNTIMEERROR");
}
