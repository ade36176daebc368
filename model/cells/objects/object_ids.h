// Object ids: the holders that placed objects, service objects, pages and layers carry, and the
// allocator that documents, groups, hyperlink books and menus own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/cells/link_cells.h"
#include "model/cells/ref_cells.h"

class CKVBinArch;
class CKVCommandHistory;
class CKVGroup;

class CKVIdObj {
 public:
  explicit CKVIdObj(int32_t id = 0) : m_id(id) {}
  virtual ~CKVIdObj() = default;

  // The id as a 4-byte signed integer.
  virtual void Serialize(CKVBinArch& archive);
  virtual std::u16string GetIdText() const;

  int32_t GetId() const { return m_id; }
  void SetId(int32_t id) { m_id = id; }

 protected:
  int32_t m_id;
};

class CKVSubIdObj : public CKVIdObj {
 public:
  explicit CKVSubIdObj(int32_t id = 0) : CKVIdObj(id) {}
  ~CKVSubIdObj() override = default;

  // A group answers itself; every other holder null.
  virtual CKVGroup* AsGroup() { return nullptr; }
  virtual std::u16string GetSubIdText() const;
  // The mark words and texts of the name and description cells.
  virtual void CopyNameAndDescription(const CKVSubIdObj& other);
  // Through the owner, tracked and, with a history, recorded.
  virtual void SetName(CKVCommandHistory* history, const std::u16string& name) = 0;
  virtual void SetDescription(CKVCommandHistory* history, const std::u16string& description) = 0;
  virtual int32_t GetLayer() const { return m_layer.GetInt(); }
  // Stores the layer id in the cell alone: no owner, no undo, no change note.
  virtual void SetLayerDirect(int32_t layerId) { m_layer.SetInt(layerId); }
  virtual void SetLayer(CKVCommandHistory* history, int32_t layerId) = 0;
  // Id, sub-id, then the name and description cells; the layer cell is stored by the owner.
  void Serialize(CKVBinArch& archive) override;

  int32_t GetSubId() const { return m_subId; }
  void SetSubId(int32_t subId) { m_subId = subId; }
  CKVRefStringProp& GetNameCell() { return m_name; }
  CKVRefStringProp& GetDescriptionCell() { return m_description; }
  CKVIntProp& GetLayerCell() { return m_layer; }

 protected:
  int32_t m_subId = 0;
  CKVRefStringProp m_name;         // ObjName
  CKVRefStringProp m_description;  // ObjDescription
  CKVIntProp m_layer;              // Layer: the id of the layer the object lies on
};

class CKVIDSuperManager {
 public:
  virtual ~CKVIDSuperManager() = default;
  // The highest id plus one, which becomes the highest; 0 when the ids are used up.
  virtual int32_t AllocateId();
  virtual void Reset(int32_t highest) { m_highest = highest; }
  int32_t GetHighest() const { return m_highest; }

 protected:
  int32_t m_highest = 0;
};

// Ids from 1; the id released last is handed out first. 0 means no id and negative ids are no
// ids either: neither is ever allocated, released or reserved.
class CKVIDManager : public CKVIDSuperManager {
 public:
  int32_t AllocateId() override;
  void Reset(int32_t highest) override;
  void ReleaseId(int32_t id);
  // For an object that arrives with its own id: takes the id off the free list and raises the
  // highest id to it. Answers false for an id that is refused.
  bool ReserveId(int32_t id);

  // Handed out and not released since.
  bool IsInUse(int32_t id) const;

  const std::vector<int32_t>& GetFreeIds() const { return m_free; }

 private:
  std::vector<int32_t> m_free;
};
