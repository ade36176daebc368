// The typed collections of the database objects: a committed list (what scripts count and look up)
// and a pending list (objects made but not yet appended), both owning their elements.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/db_errors.h"
#include "database/db_lifetime.h"

namespace kvdb {

class CKVBBase;

// Names compare without regard to case (ASCII letters; others exactly).
bool DbNamesEqual(std::u16string_view a, std::u16string_view b);

template <class T>
class CKVBBaseCollection {
 public:
  CKVBBaseCollection() = default;
  CKVBBaseCollection(const CKVBBaseCollection&) = delete;
  CKVBBaseCollection& operator=(const CKVBBaseCollection&) = delete;
  virtual ~CKVBBaseCollection() { Clear(); }

  // Deletes every element of both lists; one a script still holds only closes.
  virtual void Clear() {
    std::vector<T*> committed;
    std::vector<T*> pending;
    committed.swap(m_committed);
    pending.swap(m_pending);
    for (T* element : committed) DisposeDbObject(element);
    for (T* element : pending) DisposeDbObject(element);
  }
  void SetOwner(CKVBBase* owner) { m_owner = owner; }
  CKVBBase* GetOwner() const { return m_owner; }

  int32_t IndexOfName(std::u16string_view name) const {
    for (size_t i = 0; i < m_committed.size(); ++i) {
      if (DbNamesEqual(ElementName(*m_committed[i]), name)) return static_cast<int32_t>(i);
    }
    return -1;
  }
  int32_t IndexOf(const T* element) const {
    if (element == nullptr) return -1;
    const auto at = std::find(m_committed.begin(), m_committed.end(), element);
    return at == m_committed.end() ? -1 : static_cast<int32_t>(at - m_committed.begin());
  }
  T* FindByName(std::u16string_view name) const { return GetAt(IndexOfName(name)); }
  T* GetAt(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return m_committed[static_cast<size_t>(index)];
  }
  // Appends to the committed list (taking the element out of the pending one) or to the pending
  // list; 7 for no element, 36 for one already committed.
  virtual int32_t Add(T* element, bool committed) {
    if (element == nullptr) return kDbItemNotFound;
    if (IndexOf(element) >= 0) return kDbAlreadyInCollection;
    if (committed) {
      TakePending(element);
      m_committed.push_back(element);
    } else if (std::find(m_pending.begin(), m_pending.end(), element) == m_pending.end()) {
      m_pending.push_back(element);
    }
    return kDbOk;
  }
  void RemoveByName(std::u16string_view name, bool destroy) { RemoveAt(IndexOfName(name), destroy); }
  void RemoveAt(int32_t index, bool destroy) {
    if (index < 0 || index >= Count()) return;
    T* element = m_committed[static_cast<size_t>(index)];
    m_committed.erase(m_committed.begin() + index);
    if (destroy) DisposeDbObject(element);
  }
  int32_t Remove(T* element, bool destroy) {
    const int32_t index = IndexOf(element);
    if (index < 0) return -1;
    RemoveAt(index, destroy);
    return index;
  }
  // Takes an element out of the pending list without deleting it; false when it is not there.
  bool TakePending(T* element) {
    const auto at = std::find(m_pending.begin(), m_pending.end(), element);
    if (at == m_pending.end()) return false;
    m_pending.erase(at);
    return true;
  }
  bool IsPending(const T* element) const {
    return std::find(m_pending.begin(), m_pending.end(), element) != m_pending.end();
  }
  int32_t Count() const { return static_cast<int32_t>(m_committed.size()); }
  const std::vector<T*>& Committed() const { return m_committed; }
  // Deletes the committed elements only: a reader's fresh list replaces them, and the objects a
  // script made and has not appended yet stay.
  void ClearCommitted() {
    std::vector<T*> committed;
    committed.swap(m_committed);
    for (T* element : committed) DisposeDbObject(element);
  }

 protected:
  static std::u16string ElementName(const T& element) { return element.GetName(); }

 private:
  CKVBBase* m_owner = nullptr;
  std::vector<T*> m_committed;
  std::vector<T*> m_pending;
};

}  // namespace kvdb
