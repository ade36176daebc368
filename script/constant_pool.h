// The constants that a program's instructions push. Equal constants (same type, flags and value,
// texts alike) are kept once and shared by every operand that names them, so nothing may change a
// pooled constant: the handlers copy it when they push it. Short texts share blocks of the pool
// instead of a buffer each: a program of millions of lines holds about as many of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "script/values/variant.h"

class CBConstantPool {
 public:
  CBConstantPool() = default;
  CBConstantPool(const CBConstantPool&) = delete;
  CBConstantPool& operator=(const CBConstantPool&) = delete;
  ~CBConstantPool() { Clear(); }

  // The pooled copy of `value` (followed through references); a by-reference type (14-25) is
  // stored as its plain type.
  Variant* Pooled(const Variant& value);
  // Drops the table that finds equal constants (the compile is over); the constants stay.
  void EndLookups();
  void Clear();

 private:
  // Slot of the table holding `constant`'s equal, or the free slot where it belongs.
  size_t SlotOf(const Variant& constant, uint64_t hash) const;
  void Grow();
  // Moves a kept constant's short text into the blocks; without memory for a new block the text
  // keeps its own buffer.
  void MoveTextToBlocks(Variant& constant);
  bool HasBlockText(const Variant& constant) const;

  std::deque<Variant> m_constants;
  std::vector<std::unique_ptr<char16_t[]>> m_textBlocks;
  std::vector<const char16_t*> m_textBlockStarts;  // by address: tells a block's text from one of its own
  size_t m_textBlockUsed = 0;  // characters taken of the last block
  // Open addressing: 1 + the index of a constant in m_constants, 0 for a free slot.
  std::vector<uint32_t> m_slots;
  size_t m_pooled = 0;
};
