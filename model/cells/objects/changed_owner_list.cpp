#include "model/cells/objects/changed_owner_list.h"

#include <algorithm>

#include "model/cells/objects/si_owner.h"

KVChangedOwnerList::KVChangedOwnerList() : KVChangedOwnerList(CKVSIOwner::kNoListPlace) {}

KVChangedOwnerList::KVChangedOwnerList(size_t ownerPlaceLimit)
    : m_ownerPlaceLimit(std::min<size_t>(ownerPlaceLimit, CKVSIOwner::kNoListPlace)) {}

size_t KVChangedOwnerList::Position(const CKVSIOwner* owner) const {
  size_t position = owner->GetChangedPlace();
  if (position >= m_ownerPlaceLimit) {
    const size_t* far = m_farOwners.Find(owner);
    if (far == nullptr) return kNone;
    position = *far;
  }
  // A place kept from an earlier scope, or from before the owner was taken out, points past the
  // end or at another owner (or at a gap).
  return position < m_owners.size() && m_owners[position] == owner ? position : kNone;
}

void KVChangedOwnerList::Place(size_t position) {
  CKVSIOwner* owner = m_owners[position];
  if (position < m_ownerPlaceLimit) {
    owner->SetChangedPlace(static_cast<uint32_t>(position));
  } else {
    owner->SetChangedPlace(CKVSIOwner::kNoListPlace);
    m_farOwners.Set(owner, position);
  }
}

bool KVChangedOwnerList::Insert(CKVSIOwner* owner) {
  if (owner == nullptr) return false;
  // Cells of one owner mostly come one after another: the last owner noted needs no lookup.
  if (!m_owners.empty() && m_owners.back() == owner) return false;
  if (Position(owner) != kNone) return false;
  m_owners.push_back(owner);
  Place(m_owners.size() - 1);
  return true;
}

void KVChangedOwnerList::Remove(const CKVSIOwner* owner) {
  if (owner == nullptr) return;
  const size_t position = Position(owner);
  if (position == kNone) return;
  if (position >= m_ownerPlaceLimit) m_farOwners.Erase(owner);
  m_owners[position] = nullptr;
  ++m_gaps;
}

const std::vector<CKVSIOwner*>& KVChangedOwnerList::Items() {
  if (m_gaps > 0) {
    m_owners.erase(std::remove(m_owners.begin(), m_owners.end(), nullptr), m_owners.end());
    m_farOwners.Clear();
    for (size_t i = 0; i < m_owners.size(); ++i) Place(i);
    m_gaps = 0;
  }
  return m_owners;
}

void KVChangedOwnerList::Clear() {
  // The owners keep their places: against an empty list they point past the end.
  m_owners.clear();
  m_farOwners.Clear();
  m_gaps = 0;
}
