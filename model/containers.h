// Pages, groups and the guide: the master groups of the tree and the service object the system
// uses.
#pragma once

#include "model/master_group.h"
#include "model/paint.h"

// A page is the world frame: its transforms are the identity and it ends every parent chain.
class CKVPage : public CKVMasterGroup, public CKVSIOwner, public CKVIdObj {
 public:
  explicit CKVPage(int32_t id = 0) : CKVIdObj(id) {}
  ~CKVPage() override;

  CKVPage* AsPage() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVTransformer* AsTransformer() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPage, kind); }
  int32_t GetKindCode() const override { return kKindPage; }
  void Serialize(CKVBinArch& archive) override;

  // The document that holds the page; set and cleared by the document.
  void SetDocument(CKVDocument* document) { m_document = document; }

  CKVObject* GetOwnerObject() override { return this; }
  CKVDocument* GetDocument() override { return m_document; }
  CKVPage* GetPage() override { return this; }
  CKVPage* GetRoutingIndex() override { return this; }
  int32_t NewObjectId() override;
  // The page's own service objects, then the document's.
  CKVSIOwner* FindServiceObjById(int32_t id) override;
  CKVSIOwner* FindChild(int32_t index) override;
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  CKVStringProp& GetNameCell() { return m_name; }

  void LocalToParent(KV_DPOINT&) override {}
  void ParentToLocal(KV_DPOINT&) override {}
  void LocalToWorld(KV_DPOINT&) override {}
  void WorldToLocal(KV_DPOINT&) override {}
  double AngleToWorld(double angle) override { return angle; }
  double AngleFromWorld(double angle) override { return angle; }
  void FlipsToWorld(bool&, bool&) override {}

 private:
  CKVDocument* m_document = nullptr;  // not owned
  CKVStringProp m_name;               // PageName
};

// Members are kept in the group's local frame; the group's placement takes them to its parent.
class CKVGroup : public CKVMasterGroup, public CKVPaint {
 public:
  explicit CKVGroup(CKVPaintOwner* container, int32_t id = 0) : CKVPaint(container, id) {}
  ~CKVGroup() override;

  CKVGroup* AsGroup() override { return this; }
  CKVMasterGroup* AsMasterGroup() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindGroup, kind); }
  int32_t GetKindCode() const override { return kKindGroup; }
  void Serialize(CKVBinArch& archive) override;
  void Clear(bool detach) override;

  CKVObject* GetOwnerObject() override { return CKVPaint::GetOwnerObject(); }
  CKVDocument* GetDocument() override { return CKVPaint::GetDocument(); }
  CKVPage* GetRoutingIndex() override { return CKVPaint::GetRoutingIndex(); }
  int32_t NewObjectId() override { return CKVPaint::NewObjectId(); }
  // The group's own service objects, then those above it.
  CKVSIOwner* FindServiceObjById(int32_t id) override;
  CKVPaint* FindPaintById(int32_t id) override;
  CKVCommonObj* FindObjectById(int32_t id) override;
  bool IsMemberOrInside(const CKVObject* object) override;
  CKVSIOwner* FindChild(int32_t index) override;
};

class CKVGuide : public CKVServiceObj {
 public:
  explicit CKVGuide(CKVPaintOwner* container, int32_t id = 0) : CKVServiceObj(container, id) {}

  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindGuide, kind); }
  int32_t GetKindCode() const override { return kKindGuide; }
  std::unique_ptr<CKVServiceObj> Copy(CKVPaintOwner* parent, int32_t id) const override {
    auto copy = std::make_unique<CKVGuide>(parent, id);
    copy->CopyFrom(*this);
    return copy;
  }
};
