// Counts the heap by standing in for the C library's allocation functions, so what any library
// allocates is counted too. Sizes are the usable sizes the allocator reports, which is what the
// program really holds.
#include "bench/formats/heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<int64_t> gHeapInUse{0};
std::atomic<int64_t> gHeapPeak{0};

void CountHeapBlock(void* block, int64_t sign) {
  if (block == nullptr) return;
  const int64_t change = sign * static_cast<int64_t>(malloc_usable_size(block));
  const int64_t now = gHeapInUse.fetch_add(change, std::memory_order_relaxed) + change;
  int64_t peak = gHeapPeak.load(std::memory_order_relaxed);
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

}  // namespace

int64_t HeapBytesInUse() { return gHeapInUse.load(std::memory_order_relaxed); }
int64_t HeapPeakBytes() { return gHeapPeak.load(std::memory_order_relaxed); }
void ResetHeapPeak() { gHeapPeak.store(HeapBytesInUse(), std::memory_order_relaxed); }

extern "C" {

void* malloc(size_t size) noexcept {
  void* block = __libc_malloc(size);
  CountHeapBlock(block, 1);
  return block;
}

void* calloc(size_t count, size_t size) noexcept {
  void* block = __libc_calloc(count, size);
  CountHeapBlock(block, 1);
  return block;
}

void* realloc(void* block, size_t size) noexcept {
  const int64_t before = block != nullptr ? static_cast<int64_t>(malloc_usable_size(block)) : 0;
  void* moved = __libc_realloc(block, size);
  // A failed realloc leaves the old block in place; a zero size frees it.
  if (moved == nullptr && size != 0) return nullptr;
  gHeapInUse.fetch_sub(before, std::memory_order_relaxed);
  CountHeapBlock(moved, 1);
  return moved;
}

void* memalign(size_t alignment, size_t size) noexcept {
  void* block = __libc_memalign(alignment, size);
  CountHeapBlock(block, 1);
  return block;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept { return memalign(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size) noexcept {
  void* block = memalign(alignment, size);
  if (block == nullptr) return 12;  // ENOMEM
  *result = block;
  return 0;
}

void free(void* block) noexcept {
  CountHeapBlock(block, -1);
  __libc_free(block);
}

}  // extern "C"
