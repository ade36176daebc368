#include "model/cells/objects/pointer_index.h"

#include <algorithm>

namespace {

constexpr size_t kPointerIndexSmallCapacity = 64;

}  // namespace

template <class Value>
size_t KVAddressIndex<Value>::Home(uintptr_t key) const {
  // Fibonacci hashing of the address; its low bits are alignment and carry nothing.
  uint64_t h = static_cast<uint64_t>(key >> 3) * 11400714819323198485ull;
  return static_cast<size_t>(h >> 32) & (m_slots.size() - 1);
}

template <class Value>
const Value* KVAddressIndex<Value>::Find(const void* key) const {
  if (m_size == 0 || key == nullptr) return nullptr;
  const uintptr_t address = AddressOf(key);
  size_t mask = m_slots.size() - 1;
  for (size_t i = Home(address);; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    const uintptr_t held = slot.Key();
    if (held == address) return &slot.value;
    if (held == 0) return nullptr;
  }
}

template <class Value>
void KVAddressIndex<Value>::Prefetch(const void* key) const {
  if (!m_slots.empty()) __builtin_prefetch(&m_slots[Home(AddressOf(key))]);
}

template <class Value>
void KVAddressIndex<Value>::Rehash(size_t capacity) {
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(capacity, Slot{});
  m_size = 0;
  for (const Slot& slot : old) {
    if (slot.Key() != 0) Set(reinterpret_cast<const void*>(slot.Key()), slot.value);
  }
}

template <class Value>
void KVAddressIndex<Value>::Set(const void* key, Value value) {
  if (key == nullptr) return;
  if (m_slots.empty()) m_slots.assign(kPointerIndexSmallCapacity, Slot{});
  if ((m_size + 1) * 2 > m_slots.size()) Rehash(m_slots.size() * 2);
  const uintptr_t address = AddressOf(key);
  size_t mask = m_slots.size() - 1;
  for (size_t i = Home(address);; i = (i + 1) & mask) {
    Slot& slot = m_slots[i];
    const uintptr_t held = slot.Key();
    if (held == address) {
      slot.value = value;
      return;
    }
    if (held == 0) {
      slot.SetKey(key);
      slot.value = value;
      ++m_size;
      return;
    }
  }
}

template <class Value>
bool KVAddressIndex<Value>::Erase(const void* key) {
  if (m_size == 0 || key == nullptr) return false;
  const uintptr_t address = AddressOf(key);
  size_t mask = m_slots.size() - 1;
  size_t i = Home(address);
  while (m_slots[i].Key() != address) {
    if (m_slots[i].Key() == 0) return false;
    i = (i + 1) & mask;
  }
  // Shift later members of the probe run back, so no run is broken by the hole.
  size_t hole = i;
  for (size_t j = (i + 1) & mask; m_slots[j].Key() != 0; j = (j + 1) & mask) {
    size_t home = Home(m_slots[j].Key());
    bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      m_slots[hole] = m_slots[j];
      hole = j;
    }
  }
  m_slots[hole] = Slot{};
  --m_size;
  return true;
}

template <class Value>
void KVAddressIndex<Value>::Clear() {
  // The next scope is most likely about as large as this one: keep a table that holds it without
  // growing step by step again, and give back one grown far beyond it.
  size_t fit = kPointerIndexSmallCapacity;
  while (fit < m_size * 2) fit *= 2;
  if (m_slots.size() > fit * 4) {
    std::vector<Slot>(fit).swap(m_slots);
  } else {
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
  }
  m_size = 0;
}

template class KVAddressIndex<size_t>;
template class KVAddressIndex<uint32_t>;
