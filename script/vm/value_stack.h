// The value stack of the script machine: operands, arguments, return indexes and the locals of
// running procedures, as Variant slots. One instance serves every program of the process.
#pragma once

#include <cstdint>
#include <vector>

#include "script/values/variant.h"

class CBStack {
 public:
  static constexpr int32_t kDefaultSlots = 4096;

  explicit CBStack(int32_t slots);
  virtual ~CBStack();
  CBStack(const CBStack&) = delete;
  CBStack& operator=(const CBStack&) = delete;

  // Grows to n empty slots or shrinks to n (clearing the removed ones); the depth follows.
  void Resize(int32_t n);
  // The slot at the current depth, unchanged; appends one slot when all are in use. Instructions
  // that push report error 28 when the depth has then reached the slot count.
  Variant& Push() {
    if (m_depth >= m_slotCount) Grow();
    return m_slots[m_depth++];
  }
  // The top slot, its value kept (the caller clears it); at depth 0 slot 0 and the depth stays 0.
  Variant& Pop() {
    if (m_depth == 0) return Bottom();
    return m_slots[--m_depth];
  }
  // n places below the top; the caller keeps n below the depth.
  Variant& Peek(int32_t n) { return m_slots[m_depth - 1 - n]; }
  void ClearAll();

  int32_t GetDepth() const { return m_depth; }
  int32_t GetSlotCount() const { return m_slotCount; }
  bool IsFull() const { return m_depth >= m_slotCount; }
  bool HasRoomFor(int32_t n) const { return m_slotCount - m_depth >= n; }
  // Pops and clears until the depth is `depth` (nothing when it is already at or below).
  void PopTo(int32_t depth) {
    while (m_depth > depth && m_depth > 0) m_slots[--m_depth].Clear();
  }
  // For the machine's loop, which keeps the depth in a local while its inline instructions run
  // and hands it back before anything else uses the stack.
  Variant* Slots() { return m_slots; }
  void SetDepth(int32_t depth) { m_depth = depth; }

 private:
  void Grow();
  Variant& Bottom();
  // The storage's data and size, kept beside it for the machine's every push and pop.
  void Track();

  int32_t m_depth = 0;
  int32_t m_slotCount = 0;
  Variant* m_slots = nullptr;
  // Reserved well beyond the slot count, so slots keep their addresses while the stack grows.
  std::vector<Variant> m_storage;
};

// The process-wide value stack (4096 slots at first use; in ScriptContext()).
CBStack& GetScriptValueStack();
