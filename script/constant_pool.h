// The constants that a program's instructions push. Equal constants (same type, flags and value,
// texts alike) are kept once and shared by every operand that names them, so nothing may change a
// pooled constant: the handlers copy it when they push it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "script/variant.h"

class CBConstantPool {
 public:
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

  std::deque<Variant> m_constants;
  // Open addressing: 1 + the index of a constant in m_constants, 0 for a free slot.
  std::vector<uint32_t> m_slots;
  size_t m_pooled = 0;
};
