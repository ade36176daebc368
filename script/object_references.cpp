/*
 * Counts references per object address; an address never added, or whose last reference goes,
 * reports true and keeps no entry.
 */
#include "script/object_references.h"

void ScriptObjectReferences::AddReference(void* object) { ++counts_[object]; }

bool ScriptObjectReferences::ReleaseReference(void* object) {
  auto it = counts_.find(object);
  if (it == counts_.end()) return true;
  if (--it->second >= 1) return false;
  counts_.erase(it);
  return true;
}

ScriptObjectReferences& GetScriptObjectReferences() {
  static ScriptObjectReferences references;
  return references;
}
