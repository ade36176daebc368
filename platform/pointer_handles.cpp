#include "platform/pointer_handles.h"

namespace kvplatform {

int32_t PointerHandleTable::HandleFor(const void* pointer) {
  if (pointer == nullptr) return 0;
  auto found = handles_.find(pointer);
  if (found != handles_.end()) return found->second;
  int32_t handle;
  if (!free_.empty()) {
    handle = free_.back();
    free_.pop_back();
    pointers_[static_cast<size_t>(handle - 1)] = pointer;
  } else {
    pointers_.push_back(pointer);
    handle = static_cast<int32_t>(pointers_.size());
  }
  handles_.emplace(pointer, handle);
  return handle;
}

void* PointerHandleTable::PointerFor(int32_t handle) const {
  if (handle <= 0 || static_cast<size_t>(handle) > pointers_.size()) return nullptr;
  return const_cast<void*>(pointers_[static_cast<size_t>(handle - 1)]);
}

void PointerHandleTable::Forget(const void* pointer) {
  auto found = handles_.find(pointer);
  if (found == handles_.end()) return;
  pointers_[static_cast<size_t>(found->second - 1)] = nullptr;
  free_.push_back(found->second);
  handles_.erase(found);
}

void PointerHandleTable::Clear() {
  handles_.clear();
  pointers_.clear();
  free_.clear();
}

PointerHandleTable& GetPointerHandles() {
  static PointerHandleTable table;
  return table;
}

}  // namespace kvplatform
