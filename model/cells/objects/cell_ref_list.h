// The cells one formula reads, as the change tracker keeps them: most formulas read one or two,
// which lie in the list itself, so that a large document's formula cells cost no heap block each
// for them; longer lists move to the heap. The names are the standard container's.
#pragma once

#include <cstddef>
#include <cstdint>

class CKVProperty;

class KVCellRefList {
 public:
  KVCellRefList() = default;
  KVCellRefList(const KVCellRefList&) = delete;
  KVCellRefList& operator=(const KVCellRefList&) = delete;
  // The moved-from list is empty.
  KVCellRefList(KVCellRefList&& other) noexcept;
  KVCellRefList& operator=(KVCellRefList&& other) noexcept;
  ~KVCellRefList() { FreeHeap(); }

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  const CKVProperty* const* begin() const { return Data(); }
  const CKVProperty* const* end() const { return Data() + m_size; }
  const CKVProperty* operator[](size_t i) const { return Data()[i]; }

  void push_back(const CKVProperty* cell);
  // Removes every occurrence of the cell; the others keep their order.
  void Remove(const CKVProperty* cell);

 private:
  static constexpr uint32_t kInlineCount = 2;

  bool OnHeap() const { return m_capacity > kInlineCount; }
  const CKVProperty** Data() { return OnHeap() ? m_heap : m_inline; }
  const CKVProperty* const* Data() const { return OnHeap() ? m_heap : m_inline; }
  void FreeHeap();
  void TakeFrom(KVCellRefList& other);

  union {
    const CKVProperty* m_inline[kInlineCount] = {};
    const CKVProperty** m_heap;
  };
  uint32_t m_size = 0;
  uint32_t m_capacity = kInlineCount;
};
