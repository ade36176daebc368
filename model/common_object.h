// Common objects (placed objects and service objects) and the interfaces through which they
// reach their container and transform coordinates.
#pragma once

#include "model/object_ids.h"
#include "model/si_owner.h"

// The container that holds an object: a page or a group (paints implement it too).
class CKVPaintOwner {
 public:
  virtual ~CKVPaintOwner() = default;
};

struct KV_DPOINT;

// Coordinate transforms of paints, pages and groups.
class CKVTransformer {
 public:
  virtual ~CKVTransformer() = default;
  // A point of the object's local frame in page coordinates, in place; the identity until the
  // placed objects give their own transform.
  virtual void LocalToWorld(KV_DPOINT&) const {}
};

class CKVCommonObj : public CKVSIOwner {
 public:
  explicit CKVCommonObj(CKVPaintOwner* container = nullptr) : m_container(container) {}

  CKVCommonObj* AsCommonObj() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindCommonObj, kind); }
  int32_t GetKindCode() const override { return kKindCommonObj; }

  // The container that holds the object; null while it is inserted nowhere.
  CKVPaintOwner* GetContainer() const { return m_container; }
  void SetContainer(CKVPaintOwner* container) { m_container = container; }

 private:
  CKVPaintOwner* m_container;  // not owned
};

class CKVServiceObj : public CKVCommonObj, public CKVSubIdObj {
 public:
  explicit CKVServiceObj(CKVPaintOwner* container = nullptr) : CKVCommonObj(container) {}

  CKVServiceObj* AsServiceObj() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVGroup* AsGroup() override { return nullptr; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindServiceObj, kind); }
  int32_t GetKindCode() const override { return kKindServiceObj; }
  void Serialize(CKVBinArch& archive) override { CKVSubIdObj::Serialize(archive); }

  void SetName(CKVCommandHistory* history, const std::u16string& name) override;
  void SetDescription(CKVCommandHistory* history, const std::u16string& description) override;
  void SetLayer(CKVCommandHistory* history, int32_t layerId) override;
};

class CKVPlaceObject : public CKVCommonObj, public virtual CKVTransformer {
 public:
  explicit CKVPlaceObject(CKVPaintOwner* container = nullptr) : CKVCommonObj(container) {}

  CKVPlaceObject* AsPlaceObject() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindPlaceObject, kind);
  }
  int32_t GetKindCode() const override { return kKindPlaceObject; }
};
