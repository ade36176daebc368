// A map from object addresses to positions, flat in one array (open addressing), for the change
// tracker's per-scope lists and document-wide tables: no allocation per entry, and emptied
// cheaply at every scope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

template <class Value>
class KVAddressIndex {
 public:
  const Value* Find(const void* key) const;
  bool Contains(const void* key) const { return Find(key) != nullptr; }
  // Inserts the key or replaces its value.
  void Set(const void* key, Value value);
  bool Erase(const void* key);
  // Forgets every entry and keeps room for as many as it held; a table grown far larger than that
  // is given back.
  void Clear();
  size_t Size() const { return m_size; }
  // Asks the processor to bring in the slot where a lookup of the key starts.
  void Prefetch(const void* key) const;

 private:
  // The address is kept in two 4-byte halves, so that a slot with a 32-bit value takes 12 bytes
  // instead of 16: the tables of a large document hold millions of slots.
  struct Slot {
    uint32_t keyHalves[2] = {0, 0};
    Value value = 0;

    uintptr_t Key() const {
      uint64_t key;
      std::memcpy(&key, keyHalves, sizeof key);
      return static_cast<uintptr_t>(key);
    }
    void SetKey(const void* key) {
      const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
      std::memcpy(keyHalves, &address, sizeof address);
    }
  };
  static uintptr_t AddressOf(const void* key) { return reinterpret_cast<uintptr_t>(key); }
  size_t Home(uintptr_t key) const;
  void Rehash(size_t capacity);

  std::vector<Slot> m_slots;  // a power of two long, at most half full
  size_t m_size = 0;
};

extern template class KVAddressIndex<size_t>;
extern template class KVAddressIndex<uint32_t>;

// Positions of any size, or addresses.
using KVPointerIndex = KVAddressIndex<size_t>;
// Numbers of records kept in blocks: the document-wide tables, which never hold 2^32 records.
using KVPointerNumberIndex = KVAddressIndex<uint32_t>;
