// Native pointers that scripts see as 32-bit Longs: each pointer handed to a script as a number
// gets a small handle instead, so no pointer is ever cut to 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvplatform {

class PointerHandleTable {
 public:
  // 0 for null; the same handle for the same pointer while it is known.
  int32_t HandleFor(const void* pointer);
  // The pointer of a handle; null for 0 or a handle the table does not hold.
  void* PointerFor(int32_t handle) const;
  // Drops the pointer's handle (its object is gone).
  void Forget(const void* pointer);
  void Clear();

 private:
  std::unordered_map<const void*, int32_t> m_handles;
  std::vector<const void*> m_pointers;  // index = handle - 1; null when freed
  std::vector<int32_t> m_free;
};

PointerHandleTable& GetPointerHandles();

}  // namespace kvplatform
