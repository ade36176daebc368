// The shared picture data of a master document, as far as the tables around it need it: it
// stores and reads an empty table and skips the entries of stored ones. Picture resources
// themselves come with the pictures.
#pragma once

#include <cstdint>

class CKVBinArch;

class CKVResourceTable {
 public:
  void BeginRemap() {}
  void EndRemap() {}
  void MergeFrom(const CKVResourceTable&) {}
  void ClearUseMarks() {}

  // The entry count, the entries (none are kept yet), the handle counter.
  void Serialize(CKVBinArch& archive);

  int32_t GetNextHandle() const { return m_nextHandle; }

 private:
  int32_t m_nextHandle = 0;
};
