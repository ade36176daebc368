// Counts of the Variants that own each script-created object (New). An object is destroyed through
// its class's destroyer when its last owning Variant releases it.
#pragma once

#include <cstdint>
#include <unordered_map>

class ScriptObjectReferences {
 public:
  void AddReference(void* object);
  // Lowers the count; true when it fell below 1 (the entry is gone and the object must go).
  bool ReleaseReference(void* object);
  void Clear() { m_counts.clear(); }

 private:
  std::unordered_map<void*, int32_t> m_counts;
};

ScriptObjectReferences& GetScriptObjectReferences();
