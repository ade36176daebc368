// Records of one type kept per object address, for the change tracker's tables of a whole
// document: a flat index from the address to a place in blocks that never move, so a record
// stays where it is (records link to one another) while others come and go, a lookup reads one
// slot and one record, and no record costs an allocation of its own. Places given up are made
// again first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/cells/objects/pointer_index.h"

template <class Record>
class KVPointerSlab {
 public:
  Record* Find(const void* key) {
    const size_t number = NumberOf(key);
    return number != kAbsent ? &At(number) : nullptr;
  }
  const Record* Find(const void* key) const {
    const size_t number = NumberOf(key);
    return number != kAbsent ? &At(number) : nullptr;
  }
  // The key's record, a fresh one made when it had none; and whether it was made.
  std::pair<Record*, bool> FindOrMake(const void* key) {
    if (Record* found = Find(key)) return {found, false};
    size_t number;
    if (!m_free.empty()) {
      number = m_free.back();
      m_free.pop_back();
    } else {
      if (m_made % kBlockSize == 0) m_blocks.push_back(std::make_unique<Record[]>(kBlockSize));
      number = m_made++;
    }
    if (key == nullptr) {
      m_nullNumber = number;
    } else {
      m_index.Set(key, static_cast<uint32_t>(number));
    }
    return {&At(number), true};
  }
  // The key's record becomes a fresh one again, its place free; false when it had none.
  bool Erase(const void* key) {
    const size_t number = NumberOf(key);
    if (number == kAbsent) return false;
    if (key == nullptr) {
      m_nullNumber = kAbsent;
    } else {
      m_index.Erase(key);
    }
    At(number) = Record{};
    m_free.push_back(number);
    return true;
  }
  size_t Size() const { return m_index.Size() + (m_nullNumber != kAbsent ? 1 : 0); }

 private:
  static constexpr size_t kBlockSize = 256;
  static constexpr size_t kAbsent = static_cast<size_t>(-1);

  size_t NumberOf(const void* key) const {
    if (key == nullptr) return m_nullNumber;
    const uint32_t* number = m_index.Find(key);
    return number != nullptr ? *number : kAbsent;
  }
  Record& At(size_t number) const { return m_blocks[number / kBlockSize][number % kBlockSize]; }

  KVPointerNumberIndex m_index;  // address -> place; the null address has its own
  size_t m_nullNumber = kAbsent;
  std::vector<std::unique_ptr<Record[]>> m_blocks;
  std::vector<size_t> m_free;
  size_t m_made = 0;
};
