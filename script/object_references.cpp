#include "script/object_references.h"

void ScriptObjectReferences::AddReference(void* object) { ++counts_[object]; }

bool ScriptObjectReferences::ReleaseReference(void* object) {
  auto it = counts_.find(object);
  if (it == counts_.end()) return true;
  if (--it->second >= 1) return false;
  counts_.erase(it);
  return true;
}

int32_t ScriptObjectReferences::Count(void* object) const {
  auto it = counts_.find(object);
  return it == counts_.end() ? 0 : it->second;
}

ScriptObjectReferences& GetScriptObjectReferences() {
  static ScriptObjectReferences references;
  return references;
}
