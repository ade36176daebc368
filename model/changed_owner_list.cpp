/*
 * Keeps changed owners in a vector in order of first change, with an index for duplicate checks
 * and removal.
 */
#include "model/changed_owner_list.h"

#include <algorithm>

bool KVChangedOwnerList::Insert(CKVSIOwner* owner) {
  if (owner == nullptr) return false;
  // Cells of one owner mostly come one after another: the last owner noted needs no lookup.
  if (!m_owners.empty() && m_owners.back() == owner) return false;
  if (m_index.Contains(owner)) return false;
  m_index.Set(owner, m_owners.size());
  m_owners.push_back(owner);
  return true;
}

void KVChangedOwnerList::Remove(const CKVSIOwner* owner) {
  const size_t* position = m_index.Find(owner);
  if (position == nullptr) return;
  // Removing b from [a, b, c] leaves [a, null, c], so c keeps position 2 until Items() closes the
  // gap and renumbers it to 1.
  m_owners[*position] = nullptr;
  m_index.Erase(owner);
  ++m_gaps;
}

const std::vector<CKVSIOwner*>& KVChangedOwnerList::Items() {
  if (m_gaps > 0) {
    m_owners.erase(std::remove(m_owners.begin(), m_owners.end(), nullptr), m_owners.end());
    for (size_t i = 0; i < m_owners.size(); ++i) m_index.Set(m_owners[i], i);
    m_gaps = 0;
  }
  return m_owners;
}

void KVChangedOwnerList::Clear() {
  m_owners.clear();
  m_index.Clear();
  m_gaps = 0;
}
