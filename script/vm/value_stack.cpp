/*
 * Manages the slots behind the machine's value stack. Each change to the storage ends in Track,
 * because the inline pushes and pops go through the cached pointer and count, which would
 * otherwise be stale.
 */
#include "script/vm/value_stack.h"

CBStack::CBStack(int32_t slots) { Resize(slots); }

CBStack::~CBStack() { ClearAll(); }

namespace {
constexpr size_t kSpareSlots = 1024;
}

void CBStack::Track() {
  m_slots = m_storage.data();
  m_slotCount = static_cast<int32_t>(m_storage.size());
}

void CBStack::Resize(int32_t n) {
  if (n < 0) n = 0;
  const auto size = static_cast<size_t>(n);
  for (size_t i = size; i < m_storage.size(); ++i) m_storage[i].Clear();
  // Slots change address only here: sizing to 4096 reserves room for 5120, so 1024 single appends
  // follow before the next move.
  if (m_storage.capacity() < size + kSpareSlots) {
    std::vector<Variant> moved;
    moved.reserve(size + kSpareSlots);
    for (Variant& slot : m_storage) moved.push_back(std::move(slot));
    m_storage = std::move(moved);
  }
  m_storage.resize(size);
  if (m_depth > n) m_depth = n;
  Track();
}

void CBStack::Grow() {
  if (m_storage.size() == m_storage.capacity()) Resize(static_cast<int32_t>(m_storage.size()));  // reserves more room
  m_storage.emplace_back();
  Track();
}

Variant& CBStack::Bottom() {
  if (m_storage.empty()) Grow();
  return m_slots[0];
}

void CBStack::ClearAll() {
  for (Variant& slot : m_storage) slot.Clear();
  m_storage.clear();
  m_depth = 0;
  Track();
}
