#include "model/cells/objects/pointer_index.h"

#include <algorithm>

namespace {

constexpr size_t kSmallCapacity = 64;

}  // namespace

size_t KVPointerIndex::Home(const void* key) const {
  // Fibonacci hashing of the address; its low bits are alignment and carry nothing.
  uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key) >> 3) * 11400714819323198485ull;
  return static_cast<size_t>(h >> 32) & (m_slots.size() - 1);
}

const size_t* KVPointerIndex::Find(const void* key) const {
  if (m_size == 0 || key == nullptr) return nullptr;
  size_t mask = m_slots.size() - 1;
  for (size_t i = Home(key);; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.key == key) return &slot.value;
    if (slot.key == nullptr) return nullptr;
  }
}

void KVPointerIndex::Prefetch(const void* key) const {
  if (!m_slots.empty()) __builtin_prefetch(&m_slots[Home(key)]);
}

void KVPointerIndex::Rehash(size_t capacity) {
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(capacity, Slot{});
  m_size = 0;
  for (const Slot& slot : old) {
    if (slot.key != nullptr) Set(slot.key, slot.value);
  }
}

void KVPointerIndex::Set(const void* key, size_t value) {
  if (key == nullptr) return;
  if (m_slots.empty()) m_slots.assign(kSmallCapacity, Slot{});
  if ((m_size + 1) * 2 > m_slots.size()) Rehash(m_slots.size() * 2);
  size_t mask = m_slots.size() - 1;
  for (size_t i = Home(key);; i = (i + 1) & mask) {
    Slot& slot = m_slots[i];
    if (slot.key == key) {
      slot.value = value;
      return;
    }
    if (slot.key == nullptr) {
      slot = {key, value};
      ++m_size;
      return;
    }
  }
}

bool KVPointerIndex::Erase(const void* key) {
  if (m_size == 0 || key == nullptr) return false;
  size_t mask = m_slots.size() - 1;
  size_t i = Home(key);
  while (m_slots[i].key != key) {
    if (m_slots[i].key == nullptr) return false;
    i = (i + 1) & mask;
  }
  // Shift later members of the probe run back, so no run is broken by the hole.
  size_t hole = i;
  for (size_t j = (i + 1) & mask; m_slots[j].key != nullptr; j = (j + 1) & mask) {
    size_t home = Home(m_slots[j].key);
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

void KVPointerIndex::Clear() {
  // The next scope is most likely about as large as this one: keep a table that holds it without
  // growing step by step again, and give back one grown far beyond it.
  size_t fit = kSmallCapacity;
  while (fit < m_size * 2) fit *= 2;
  if (m_slots.size() > fit * 4) {
    std::vector<Slot>(fit).swap(m_slots);
  } else {
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
  }
  m_size = 0;
}
