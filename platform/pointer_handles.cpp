#include "platform/pointer_handles.h"

namespace kvplatform {

int32_t PointerHandleTable::HandleFor(const void* pointer) {
  if (pointer == nullptr) return 0;
  auto found = m_handles.find(pointer);
  if (found != m_handles.end()) return found->second;
  int32_t handle;
  if (!m_free.empty()) {
    handle = m_free.back();
    m_free.pop_back();
    m_pointers[static_cast<size_t>(handle - 1)] = pointer;
  } else {
    m_pointers.push_back(pointer);
    handle = static_cast<int32_t>(m_pointers.size());
  }
  m_handles.emplace(pointer, handle);
  return handle;
}

void* PointerHandleTable::PointerFor(int32_t handle) const {
  if (handle <= 0 || static_cast<size_t>(handle) > m_pointers.size()) return nullptr;
  return const_cast<void*>(m_pointers[static_cast<size_t>(handle - 1)]);
}

void PointerHandleTable::Forget(const void* pointer) {
  auto found = m_handles.find(pointer);
  if (found == m_handles.end()) return;
  m_pointers[static_cast<size_t>(found->second - 1)] = nullptr;
  m_free.push_back(found->second);
  m_handles.erase(found);
}

void PointerHandleTable::Clear() {
  m_handles.clear();
  m_pointers.clear();
  m_free.clear();
}

PointerHandleTable& GetPointerHandles() {
  static PointerHandleTable table;
  return table;
}

}  // namespace kvplatform
