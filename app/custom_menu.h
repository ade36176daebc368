// The root of a script-built menu tree: the application's and each document's custom menu. It
// hands out the command ids of its items from its base id + 1 on, reusing released ids first.
#pragma once

#include <cstdint>

#include "model/cells/objects/object_ids.h"

class CKVMenu {
 public:
  CKVMenu() = default;
  CKVMenu(const CKVMenu&) = delete;
  CKVMenu& operator=(const CKVMenu&) = delete;
  virtual ~CKVMenu() = default;

  // The object the menu tree belongs to; null for the application's.
  virtual void* GetOwnerObject() { return nullptr; }
  virtual void NotifyChanged() {}
  // 0 when the menu cannot hand out ids.
  virtual int32_t NewCommandId() { return 0; }
  virtual void ReleaseCommandId(int32_t /*id*/) {}
};

class CKVCustomMenu : public CKVMenu {
 public:
  CKVCustomMenu(int32_t baseId, void* owner) : m_owner(owner) { m_ids.Reset(baseId); }

  void* GetOwnerObject() override { return m_owner; }
  void NotifyChanged() override { m_changed = true; }
  int32_t NewCommandId() override { return m_ids.AllocateId(); }
  void ReleaseCommandId(int32_t id) override { m_ids.ReleaseId(id); }
  bool IsChanged() const { return m_changed; }

 private:
  CKVIDManager m_ids;
  void* m_owner;  // not owned
  bool m_changed = false;
};
