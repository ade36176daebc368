// The placement part of every drawable and text block: pin, size, angle, flips and local pin,
// and the conversions between the object's frame, its parent's and the page's.
#pragma once

#include <array>

#include "model/common_object.h"

class CKVPlaceObject : public CKVCommonObj, public virtual CKVTransformer {
 public:
  // Bits of the change word beyond bit 0.
  static constexpr uint32_t kSizeChanged = 0x2;
  static constexpr uint32_t kFrameStale = 0x4;

  explicit CKVPlaceObject(CKVPaintOwner* parent = nullptr);
  CKVPlaceObject(CKVPaintOwner* parent, KV_DPOINT pin);
  // The local pin takes the centre.
  CKVPlaceObject(CKVPaintOwner* parent, KV_DPOINT pin, double width, double height);

  CKVPlaceObject* AsPlaceObject() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindPlaceObject, kind);
  }
  int32_t GetKindCode() const override { return kKindPlaceObject; }

  // The local pins follow the size (generated Width*0.5, Height*0.5); the parent may bind the
  // placement cells; the local frame is rebuilt.
  void Initialize() override;
  void Clear(bool detach) override;
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  void RecalcAll() override;
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  void RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) override;
  void RecompileEventFormulas(CKVSIOwner* source, CKVCommandHistory* history);
  KV_DPOINT GetDefaultLocPin() override;
  int32_t GetDragMode() const override { return m_dragMode; }

  // ---- transforms ----
  void LocalToParent(KV_DPOINT& point) override;
  void ParentToLocal(KV_DPOINT& point) override;
  void LocalToWorld(KV_DPOINT& point) override;
  void WorldToLocal(KV_DPOINT& point) override;
  double AngleToWorld(double angle) override;
  double AngleFromWorld(double angle) override;
  void FlipsToWorld(bool& flipX, bool& flipY) override;

  // ---- points and bounds ----
  KV_DPOINT GetWorldPin();
  // Grows the rectangle by (0, 0, Width, Height), a side below 1 counted one unit longer.
  void GetLocalBounds(KV_DRECT& rect);
  KV_DRECT GetWorldBounds();
  KV_DRECT GetWorldFrameBounds();
  // The frame is the box (0, 0, Width, Height); a text block's is its laid-out lines.
  virtual void UpdateLocalFrame();
  const KV_DRECT& GetLocalFrame() const { return m_frame; }
  // Grows the rectangle by the world corners of the local frame, taken into the frame owner's
  // coordinates when one is given.
  void ExtendBounds(KV_DRECT& rect, CKVTransformer* frameOwner);
  // Grows the rectangle (local coordinates) by the local frame and answers its corners taken to
  // the page, then into the frame owner's coordinates when one is given, ordered min then max.
  void GetFrameBoundsIn(KV_DRECT& rect, CKVTransformer* frameOwner);
  // The world bounds of the local frame as its top-left and bottom-right corners.
  void GetWorldBoundsCorners(KV_DPOINT& topLeft, KV_DPOINT& bottomRight);
  // Cells, formulas, frame, drag mode and flags of the source.
  void CopyPlacement(const CKVPlaceObject& source);
  bool IsOneDimensional() const { return (m_flags & 1) != 0; }

  CKVDoubleProp& GetWidthCell() { return m_width; }
  CKVDoubleProp& GetHeightCell() { return m_height; }
  CKVDoubleProp& GetAngleCell() { return m_angle; }
  CKVDoubleProp& GetPinXCell() { return m_pinX; }
  CKVDoubleProp& GetPinYCell() { return m_pinY; }
  CKVBoolProp& GetFlipXCell() { return m_flipX; }
  CKVBoolProp& GetFlipYCell() { return m_flipY; }
  CKVDoubleProp& GetLocPinXCell() { return m_locPinX; }
  CKVDoubleProp& GetLocPinYCell() { return m_locPinY; }
  CKVEventProp& GetEventMoveCell() { return m_eventMove; }

  // Stores the nine values straight into the cells: no formula removal, undo or change note.
  struct Placement {
    double pinX = 0.0, pinY = 0.0, width = 0.0, height = 0.0, angle = 0.0;
    double locPinX = 0.0, locPinY = 0.0;
    bool flipX = false, flipY = false;
  };
  void SetPlacementDirect(const Placement& placement);

 protected:
  void SetLocalFrame(const KV_DRECT& frame) { m_frame = frame; }
  // The drag mode under way; -1 when none.
  void SetDragMode(int32_t mode) { m_dragMode = mode; }

 private:
  // Width, Height, Angle, GPinX, GPinY, FlipX, FlipY, LocPinX, LocPinY: the order of their ids.
  std::array<CKVProperty*, 9> PlacementCells();

  int32_t m_dragMode = -1;
  CKVEventProp m_eventMove;      // EventMove
  CKVEventProp m_eventResize;    // EventResize
  CKVEventProp m_eventDblClick;  // EventDblClick
  CKVDoubleProp m_width;
  CKVDoubleProp m_height;
  CKVDoubleProp m_angle;
  CKVDoubleProp m_pinX;
  CKVDoubleProp m_pinY;
  CKVBoolProp m_flipX;
  CKVBoolProp m_flipY;
  CKVDoubleProp m_locPinX;
  CKVDoubleProp m_locPinY;
  uint8_t m_flags = 0;  // bit 0: one-dimensional
  KV_DRECT m_frame;
};
