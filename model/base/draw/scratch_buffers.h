// Buffers that one call fills, uses and leaves, kept between calls so that drawing and hit testing
// do not allocate for every shape. Each user keys its buffers by a struct of its own that holds
// them; nothing is carried from one call to the next, and the context that owns the store frees
// every buffer when it is cleared.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

class KVScratchBuffers {
 public:
  // The one `Buffers` of this store, made empty on first use.
  template <class Buffers>
  Buffers& Get() {
    std::unique_ptr<Slot>& slot = m_slots[std::type_index(typeid(Buffers))];
    if (!slot) slot = std::make_unique<TypedSlot<Buffers>>();
    return static_cast<TypedSlot<Buffers>*>(slot.get())->buffers;
  }
  void Clear() { m_slots.clear(); }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class Buffers>
  struct TypedSlot : Slot {
    Buffers buffers;
  };
  std::unordered_map<std::type_index, std::unique_ptr<Slot>> m_slots;
};
