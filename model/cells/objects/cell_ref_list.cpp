/*
 * Moves, grows and trims a list whose capacity alone tells whether the union holds inline cells or
 * a heap block, so the two must change together.
 */
#include "model/cells/objects/cell_ref_list.h"

#include <algorithm>

KVCellRefList::KVCellRefList(KVCellRefList&& other) noexcept { TakeFrom(other); }

KVCellRefList& KVCellRefList::operator=(KVCellRefList&& other) noexcept {
  if (this != &other) {
    FreeHeap();
    TakeFrom(other);
  }
  return *this;
}

// Overwrites this list's storage without freeing it, so a block held here must be freed first.
void KVCellRefList::TakeFrom(KVCellRefList& other) {
  if (other.OnHeap()) {
    m_heap = other.m_heap;
  } else {
    std::copy(other.m_inline, other.m_inline + kInlineCount, m_inline);
  }
  m_size = other.m_size;
  m_capacity = other.m_capacity;
  other.m_size = 0;
  other.m_capacity = kInlineCount;
  std::fill(other.m_inline, other.m_inline + kInlineCount, nullptr);
}

void KVCellRefList::FreeHeap() {
  if (OnHeap()) delete[] m_heap;
  m_capacity = kInlineCount;
  m_size = 0;
}

void KVCellRefList::push_back(const CKVProperty* cell) {
  if (m_size == m_capacity) {
    const uint32_t grown = m_capacity * 2;
    auto* block = new const CKVProperty*[grown];
    std::copy(Data(), Data() + m_size, block);
    // FreeHeap zeroes the size, so it is saved; a third cell takes capacity from 2 to 4.
    const uint32_t size = m_size;
    FreeHeap();
    m_heap = block;
    m_capacity = grown;
    m_size = size;
  }
  Data()[m_size++] = cell;
}

void KVCellRefList::Remove(const CKVProperty* cell) {
  const CKVProperty** data = Data();
  // Capacity stays, so a heap list keeps its block even when emptied.
  m_size = static_cast<uint32_t>(std::remove(data, data + m_size, cell) - data);
}
