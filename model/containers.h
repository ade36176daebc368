// Pages, groups and the guide as far as the object base needs them, and the containers they
// are built from.
#pragma once

#include "model/paint.h"

class CKVServiceObjContainer : public virtual CKVObject {
 public:
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindServiceObjContainer, kind);
  }
  // Its kind code is the plain object's.
};

class CKVPaintObjContainer : public virtual CKVObject {
 public:
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindPaintObjContainer, kind);
  }
  int32_t GetKindCode() const override { return kKindPaintObjContainer; }
};

class CKVMasterGroup : public CKVPaintObjContainer, public CKVServiceObjContainer {
 public:
  CKVMasterGroup* AsMasterGroup() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindMasterGroup, kind);
  }
  int32_t GetKindCode() const override { return kKindMasterGroup; }
};

class CKVPage : public CKVMasterGroup,
                public CKVSIOwner,
                public CKVIdObj,
                public virtual CKVTransformer,
                public virtual CKVPaintOwner {
 public:
  explicit CKVPage(int32_t id = 0) : CKVIdObj(id) {}

  CKVPage* AsPage() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVTransformer* AsTransformer() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPage, kind); }
  int32_t GetKindCode() const override { return kKindPage; }
  void Serialize(CKVBinArch& archive) override { CKVIdObj::Serialize(archive); }
};

class CKVGroup : public CKVMasterGroup, public CKVPaint {
 public:
  explicit CKVGroup(CKVPaintOwner* container) : CKVPaint(container) {}

  CKVGroup* AsGroup() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindGroup, kind); }
  int32_t GetKindCode() const override { return kKindGroup; }
  void Serialize(CKVBinArch& archive) override { CKVPaint::Serialize(archive); }
};

class CKVGuide : public CKVServiceObj {
 public:
  explicit CKVGuide(CKVPaintOwner* container) : CKVServiceObj(container) {}

  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindGuide, kind); }
  int32_t GetKindCode() const override { return kKindGuide; }
};
