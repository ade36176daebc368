// Records the largest single heap block asked for while a LargestAllocation is alive, through the
// sanitizer runtime's malloc hook: a reader that allocates from a file field before checking it
// against the data shows here long before memory runs out. It also records the peak of the bytes
// held at once above those held when it began, which shows needless copies of a large value.
// Without the sanitizer runtime (a plain build, either compiler) the hook is absent and
// available() says so.
#pragma once

#include <atomic>
#include <cstddef>

// Declared weak rather than through the sanitizer's header, which only some compilers ship: the
// address is null when no sanitizer runtime is linked.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*))
    __attribute__((weak));
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

class LargestAllocation {
 public:
  LargestAllocation() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                  __sanitizer_install_malloc_and_free_hooks(&Record, &Forget) != 0;
    m_available = installed && __sanitizer_get_current_allocated_bytes != nullptr;
    Largest().store(0);
    Start().store(m_available ? __sanitizer_get_current_allocated_bytes() : 0);
    Peak().store(Start().load());
    Watching().store(true);
  }
  ~LargestAllocation() { Watching().store(false); }
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;

  // False when the program runs without the sanitizer runtime (nothing is recorded then).
  bool available() const { return m_available; }
  size_t bytes() const { return Largest().load(); }
  // The most bytes held at once, less those already held when this began.
  size_t peakBytes() const { return Peak().load() - Start().load(); }

 private:
  static std::atomic<size_t>& Largest() {
    static std::atomic<size_t> largest{0};
    return largest;
  }
  static std::atomic<size_t>& Start() {
    static std::atomic<size_t> start{0};
    return start;
  }
  static std::atomic<size_t>& Peak() {
    static std::atomic<size_t> peak{0};
    return peak;
  }
  static std::atomic<bool>& Watching() {
    static std::atomic<bool> watching{false};
    return watching;
  }
  static void Record(const volatile void*, size_t size) {
    if (!Watching().load(std::memory_order_relaxed)) return;
    size_t seen = Largest().load(std::memory_order_relaxed);
    while (size > seen && !Largest().compare_exchange_weak(seen, size)) {
    }
    // Only a block as large as the largest yet can raise the peak by much; the others are not
    // worth the runtime's count.
    if (size < seen / 2 || __sanitizer_get_current_allocated_bytes == nullptr) return;
    const size_t held = __sanitizer_get_current_allocated_bytes();
    size_t peak = Peak().load(std::memory_order_relaxed);
    while (held > peak && !Peak().compare_exchange_weak(peak, held)) {
    }
  }
  static void Forget(const volatile void*) {}

  bool m_available = false;
};
