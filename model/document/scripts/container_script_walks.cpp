// A group's script walks: its own script level first, then its members' as any container walks
// them.
#include "model/document/containers/containers.h"
#include "script/program.h"

void CKVGroup::RunChildScripts(ScriptPermission permission) {
  RunScript(permission);
  CKVMasterGroup::RunChildScripts(permission);
}

void CKVGroup::StopChildScripts() {
  StopScript();
  CKVMasterGroup::StopChildScripts();
}

int CKVGroup::CompileChildScripts(const ScriptErrorCallback& callback) {
  const int result = CompileScript(callback);
  if (result != CBProgram::kCompiled && result != CBProgram::kNoSource) return result;
  return Children().empty() ? result : CKVMasterGroup::CompileChildScripts(callback);
}

void CKVGroup::InvalidateChildScripts() {
  InvalidateScript();
  CKVMasterGroup::InvalidateChildScripts();
}

bool CKVGroup::IsAnyChildScriptActive() {
  return IsScriptActive() || CKVMasterGroup::IsAnyChildScriptActive();
}
