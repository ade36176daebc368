// A map from object addresses to positions, flat in one array (open addressing), for the change
// tracker's per-scope lists: no allocation per entry, and emptied cheaply at every scope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class KVPointerIndex {
 public:
  const size_t* Find(const void* key) const;
  bool Contains(const void* key) const { return Find(key) != nullptr; }
  // Inserts the key or replaces its value.
  void Set(const void* key, size_t value);
  bool Erase(const void* key);
  // Forgets every entry and keeps room for as many as it held; a table grown far larger than that
  // is given back.
  void Clear();
  size_t Size() const { return m_size; }
  // Asks the processor to bring in the slot where a lookup of the key starts.
  void Prefetch(const void* key) const;

 private:
  struct Slot {
    const void* key = nullptr;
    size_t value = 0;
  };
  size_t Home(const void* key) const;
  void Rehash(size_t capacity);

  std::vector<Slot> m_slots;  // a power of two long, at most half full
  size_t m_size = 0;
};
