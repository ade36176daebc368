// The drawable objects as far as the object base needs them: their kinds, their casts and their
// id part. Their cells, drawing and storage come with the paint classes themselves.
#pragma once

#include <memory>
#include <vector>

#include "model/place_object.h"

class CKVGeometry;
class CKVSegment;
class CKVText;

class CKVPaint : public CKVSubIdObj, public CKVPlaceObject, public virtual CKVPaintOwner {
 public:
  explicit CKVPaint(CKVPaintOwner* container = nullptr, int32_t id = 0);
  ~CKVPaint() override;

  CKVPaint* AsPaint() override { return this; }
  CKVIdObj* AsIdObject() override { return this; }
  CKVTransformer* AsTransformer() override { return this; }
  CKVGroup* AsGroup() override { return nullptr; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPaint, kind); }
  int32_t GetKindCode() const override { return kKindPaint; }
  void Serialize(CKVBinArch& archive) override;
  void Clear(bool detach) override;

  int32_t GetId() const override { return m_id; }
  int32_t GetSubId() const override { return m_subId; }
  CKVSubIdObj* GetSubIdObj() override { return this; }
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;

  // ---- owner of its text block ----
  CKVObject* GetOwnerObject() override { return this; }
  CKVDocument* GetDocument() override { return CKVCommonObj::GetDocument(); }
  CKVPage* GetRoutingIndex() override { return CKVCommonObj::GetRoutingIndex(); }
  CKVSIOwner* FindServiceObjById(int32_t id) override {
    return CKVCommonObj::FindServiceObjById(id);
  }
  CKVPaint* FindPaintById(int32_t id) override { return id == m_id ? this : nullptr; }
  CKVCommonObj* FindObjectById(int32_t id) override { return FindPaintById(id); }
  int32_t NewObjectId() override;

  // The paint's text block, created on first use.
  CKVText* GetTextBlock();

  // Each sets its cell (ObjName, ObjDescription, Layer) and, with a history, records a value
  // command of type 245, 246 or 209.
  void SetName(CKVCommandHistory* history, const std::u16string& name) override;
  void SetDescription(CKVCommandHistory* history, const std::u16string& description) override;
  void SetLayer(CKVCommandHistory* history, int32_t layerId) override;

 private:
  std::unique_ptr<CKVText> m_text;
};

class CKVDrawPaint : public CKVPaint {
 public:
  using CKVPaint::CKVPaint;
  CKVDrawPaint* AsDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindDrawPaint, kind); }
  int32_t GetKindCode() const override { return kKindDrawPaint; }
};

class CKVArrowDrawPaint : public CKVDrawPaint {
 public:
  using CKVDrawPaint::CKVDrawPaint;
  CKVArrowDrawPaint* AsArrowDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindArrowDrawPaint, kind);
  }
  int32_t GetKindCode() const override { return kKindArrowDrawPaint; }
};

// A drawable whose outline is a list of geometry sections.
class CKVShape : public CKVArrowDrawPaint {
 public:
  explicit CKVShape(CKVPaintOwner* container);
  ~CKVShape() override;
  CKVShape* AsShape() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindShape, kind); }
  int32_t GetKindCode() const override { return kKindShape; }
  void Clear(bool detach) override;
  // The row cells (14-19: section and row) and section cells (20-21: section) besides the
  // paint's own; null for an index out of range.
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;

  int32_t GetGeometryCount() const { return static_cast<int32_t>(m_geometry.size()); }
  // Null for an index out of range.
  CKVGeometry* GetGeometry(int32_t index) const;
  // Appends an empty section and answers it.
  CKVGeometry* AddGeometry();
  // The section and row indexes of a row of this shape; false when it is none of them.
  bool FindGeometryRow(const CKVSegment* row, int32_t& section, int32_t& index) const;

 private:
  std::vector<std::unique_ptr<CKVGeometry>> m_geometry;
};

class CKVConnector : public CKVArrowDrawPaint {
 public:
  explicit CKVConnector(CKVPaintOwner* container) : CKVArrowDrawPaint(container) {}
  CKVConnector* AsConnector() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindConnector, kind); }
  int32_t GetKindCode() const override { return kKindConnector; }
};

class CKVSmartConnector : public CKVConnector {
 public:
  explicit CKVSmartConnector(CKVPaintOwner* container) : CKVConnector(container) {}
  CKVSmartConnector* AsSmartConnector() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindSmartConnector, kind);
  }
  int32_t GetKindCode() const override { return kKindSmartConnector; }
};

class CKVOlePaint : public CKVPaint {
 public:
  explicit CKVOlePaint(CKVPaintOwner* container) : CKVPaint(container) {}
  CKVOlePaint* AsOlePaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindOlePaint, kind); }
  int32_t GetKindCode() const override { return kKindOlePaint; }
};

class CKVPicture : public CKVDrawPaint {
 public:
  explicit CKVPicture(CKVPaintOwner* container) : CKVDrawPaint(container) {}
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPicture, kind); }
  int32_t GetKindCode() const override { return kKindPicture; }
};

class CKVRasterPicture : public CKVPicture {
 public:
  explicit CKVRasterPicture(CKVPaintOwner* container) : CKVPicture(container) {}
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindRasterPicture, kind);
  }
  int32_t GetKindCode() const override { return kKindRasterPicture; }
};

class CKVVectorPicture : public CKVPicture {
 public:
  explicit CKVVectorPicture(CKVPaintOwner* container) : CKVPicture(container) {}
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindVectorPicture, kind);
  }
  int32_t GetKindCode() const override { return kKindVectorPicture; }
};

class CKVVFPicture : public CKVVectorPicture {
 public:
  explicit CKVVFPicture(CKVPaintOwner* container) : CKVVectorPicture(container) {}
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindVFPicture, kind); }
  int32_t GetKindCode() const override { return kKindVFPicture; }
};

class CKVMFPicture : public CKVVectorPicture {
 public:
  explicit CKVMFPicture(CKVPaintOwner* container) : CKVVectorPicture(container) {}
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindMFPicture, kind); }
  int32_t GetKindCode() const override { return kKindMFPicture; }
};

class CKVPictPicture : public CKVVectorPicture {
 public:
  explicit CKVPictPicture(CKVPaintOwner* container) : CKVVectorPicture(container) {}
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindPictPicture, kind);
  }
  int32_t GetKindCode() const override { return kKindPictPicture; }
};

// The text block of a paint: a placed object whose id is its paint's.
class CKVText : public CKVPlaceObject {
 public:
  explicit CKVText(CKVPaint* paint) : CKVPlaceObject(paint), m_paint(paint) {}

  CKVText* AsText() override { return this; }
  CKVIdObj* AsIdObject() override { return m_paint ? m_paint->AsIdObject() : nullptr; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindText, kind); }
  int32_t GetKindCode() const override { return kKindText; }
  // Its storage comes with the text model; until then saving one is refused.
  void Serialize(CKVBinArch& archive) override;

  CKVPaint* GetPaint() const { return m_paint; }

 private:
  CKVPaint* m_paint;  // the owning paint
};
