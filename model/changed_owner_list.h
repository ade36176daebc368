// The owners changed in one change scope, in the order first changed, each once. An owner that
// leaves is taken out in constant time: it leaves a gap, so positions stay put while the owners
// are told of the commit; the gaps are closed when the list is read whole.
#pragma once

#include <cstddef>
#include <vector>

#include "model/pointer_index.h"

class CKVSIOwner;

class KVChangedOwnerList {
 public:
  // False when the owner is listed already (or null).
  bool Insert(CKVSIOwner* owner);
  void Remove(const CKVSIOwner* owner);
  bool Empty() const { return m_index.Size() == 0; }

  // Walking while owners come and go: positions run up to SlotCount(); a gap is null.
  size_t SlotCount() const { return m_owners.size(); }
  CKVSIOwner* Slot(size_t position) const { return m_owners[position]; }

  // The owners in the order first changed, without gaps.
  const std::vector<CKVSIOwner*>& Items();
  void Clear();

 private:
  std::vector<CKVSIOwner*> m_owners;
  KVPointerIndex m_index;  // owner -> position
  size_t m_gaps = 0;
};
