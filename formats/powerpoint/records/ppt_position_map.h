// Stream positions remembered under 32-bit keys, so that values can be patched once known.
// Pairs stay in insertion order; lookups are linear and the first pair with a key wins.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CPptPositionMap {
 public:
  virtual ~CPptPositionMap() = default;

  bool HasKey(uint32_t key) const { return Find(key) != nullptr; }
  // 0 when absent (0 is also a valid position: use HasKey to tell).
  uint32_t GetPosition(uint32_t key) const {
    const Pair* pair = Find(key);
    return pair ? pair->second : 0;
  }
  // Appends, even when the key is already stored.
  void AddKey(uint32_t key, uint32_t position) { m_pairs.emplace_back(key, position); }
  // Removes the first pair with the key.
  void RemoveKey(uint32_t key);
  // Updates the first pair with the key, or appends one; the previous position (0 for a new key).
  uint32_t SetPosition(uint32_t key, uint32_t position);

 protected:
  using Pair = std::pair<uint32_t, uint32_t>;
  std::vector<Pair>& Pairs() { return m_pairs; }

 private:
  const Pair* Find(uint32_t key) const;

  std::vector<Pair> m_pairs;
};
