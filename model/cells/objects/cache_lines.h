// Asking for memory ahead of use: the model's walks over many owners, cells and formulas reach
// objects spread over the heap, and asked for together their lines arrive side by side instead of
// one after another as the walk reaches each.
#pragma once

#include <cstddef>

// Asks for the cache lines of the `bytes` bytes from `start` without waiting for them.
inline void PrefetchBytes(const void* start, size_t bytes) {
  if (bytes == 0) return;
  const char* begin = static_cast<const char*>(start);
  for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(begin + offset);
  // The last line, where the object does not start on a line.
  __builtin_prefetch(begin + bytes - 1);
}
