/*
 * Counts owners by object address; releasing an address that has no entry also returns true.
 */
#include "script/vm/object_references.h"

void ScriptObjectReferences::AddReference(void* object) { ++m_counts[object]; }

bool ScriptObjectReferences::ReleaseReference(void* object) {
  auto it = m_counts.find(object);
  if (it == m_counts.end()) return true;
  if (--it->second >= 1) return false;
  m_counts.erase(it);
  return true;
}
