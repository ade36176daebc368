/*
 * Searches the pairs from the front, so updates and removals touch only the oldest pair with a
 * key.
 */
#include "formats/powerpoint/records/ppt_position_map.h"

const CPptPositionMap::Pair* CPptPositionMap::Find(uint32_t key) const {
  for (const Pair& pair : m_pairs)
    if (pair.first == key) return &pair;
  return nullptr;
}

// When AddKey stored a key twice, removing it once brings the later pair into view.
void CPptPositionMap::RemoveKey(uint32_t key) {
  for (auto it = m_pairs.begin(); it != m_pairs.end(); ++it) {
    if (it->first == key) {
      m_pairs.erase(it);
      return;
    }
  }
}

uint32_t CPptPositionMap::SetPosition(uint32_t key, uint32_t position) {
  for (Pair& pair : m_pairs) {
    if (pair.first == key) {
      const uint32_t previous = pair.second;
      pair.second = position;
      return previous;
    }
  }
  m_pairs.emplace_back(key, position);
  return 0;
}
