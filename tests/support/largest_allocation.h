// Records the largest single heap block asked for while a LargestAllocation is alive, through the
// sanitizer runtime's malloc hook: a reader that allocates from a file field before checking it
// against the data shows here long before memory runs out. Without the sanitizer runtime (a plain
// build, either compiler) the hook is absent and available() says so.
#pragma once

#include <atomic>
#include <cstddef>

// Declared weak rather than through the sanitizer's header, which only some compilers ship: the
// address is null when no sanitizer runtime is linked.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*))
    __attribute__((weak));

class LargestAllocation {
 public:
  LargestAllocation() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                  __sanitizer_install_malloc_and_free_hooks(&Record, &Forget) != 0;
    m_available = installed;
    Largest().store(0);
    Watching().store(true);
  }
  ~LargestAllocation() { Watching().store(false); }
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;

  // False when the program runs without the sanitizer runtime (nothing is recorded then).
  bool available() const { return m_available; }
  size_t bytes() const { return Largest().load(); }

 private:
  static std::atomic<size_t>& Largest() {
    static std::atomic<size_t> largest{0};
    return largest;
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
  }
  static void Forget(const volatile void*) {}

  bool m_available = false;
};
