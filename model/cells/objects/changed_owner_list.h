// The owners changed in one change scope, in the order first changed, each once. An owner that
// leaves is taken out in constant time: it leaves a gap, so positions stay put while the owners
// are told of the commit; the gaps are closed when the list is read whole.
// Each listed owner carries its own position, so asking whether an owner is listed reads the
// owner (which noting a change reads anyway) instead of a table as large as the scope.
#pragma once

#include <cstddef>
#include <vector>

#include "model/cells/objects/pointer_index.h"

class CKVSIOwner;

class KVChangedOwnerList {
 public:
  KVChangedOwnerList();
  // Positions from `ownerPlaceLimit` on are looked up in a table instead of read from the owner.
  // Tests lower the limit.
  explicit KVChangedOwnerList(size_t ownerPlaceLimit);

  // False when the owner is listed already (or null).
  bool Insert(CKVSIOwner* owner);
  void Remove(const CKVSIOwner* owner);
  bool Empty() const { return m_owners.size() == m_gaps; }

  // Walking while owners come and go: positions run up to SlotCount(); a gap is null.
  size_t SlotCount() const { return m_owners.size(); }
  CKVSIOwner* Slot(size_t position) const { return m_owners[position]; }

  // The owners in the order first changed, without gaps.
  const std::vector<CKVSIOwner*>& Items();
  void Clear();

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // The owner's position when it is listed, else kNone.
  size_t Position(const CKVSIOwner* owner) const;
  // Tells the owner at `position` where it is.
  void Place(size_t position);

  std::vector<CKVSIOwner*> m_owners;
  KVPointerIndex m_farOwners;  // owner -> position, for positions from m_ownerPlaceLimit on
  size_t m_ownerPlaceLimit;
  size_t m_gaps = 0;
};
