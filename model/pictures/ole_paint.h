// The embedded object as a drawable, and the item of the document it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/drawables/paint/paint.h"

class CKVCntrItem;
class CKVSITable;
class CKVTool;

// An embedded object shown as a drawable (ole_paint.cpp). The paint owns its container item;
// without an object server the item is kept as stored data and drawn from its cached picture.
class CKVOlePaint : public CKVPaint {
 public:
  // Made with id 0 (while an archive is read) the paint gets at once an item of no document.
  explicit CKVOlePaint(CKVPaintOwner* container, int32_t id = 0);
  ~CKVOlePaint() override;
  // Each answers null when the memory runs out. The first is placed at (250, 100) world, 325
  // square; the last is left unplaced without a source item, else sized by the item's extent
  // times the document's drawing scale.
  static std::unique_ptr<CKVOlePaint> CreateOlePaint(CKVPaintOwner* owner, int32_t id);
  static std::unique_ptr<CKVOlePaint> CreateOlePaintAt(CKVPaintOwner* owner, int32_t id,
                                                       KV_DPOINT worldPoint, KV_DPOINT size);
  static std::unique_ptr<CKVOlePaint> CreateOlePaintFromItem(CKVPaintOwner* owner, int32_t id,
                                                             KV_DPOINT worldPoint,
                                                             const CKVCntrItem* source);
  CKVOlePaint* AsOlePaint() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindOlePaint, kind); }
  int32_t GetKindCode() const override { return kKindOlePaint; }
  int32_t GetObjectType() const override { return 9; }
  void Clear(bool detach) override;

  // The paint's creation, then the frame at the world point with the size (values, no undo,
  // angle 0), an item when there is none, and a copy of the source item's object.
  void Place(KV_DPOINT worldPoint, KV_DPOINT size, const CKVCntrItem* source);
  void OnCreated() { Place({250, 100}, {325, 325}, nullptr); }
  // The world rectangle an object server moved the object to.
  void SetBounds(double left, double top, double right, double bottom);
  CKVCntrItem* GetItem() const { return m_item.get(); }
  // A new item of the owner's document; null without owner or document.
  CKVCntrItem* CreateItem();
  // The paint's cells and rows, then a copy of the source's item; false without an item.
  bool AssignOle(const CKVOlePaint& source);
  std::unique_ptr<CKVOlePaint> Clone(CKVPaintOwner* parent, int32_t id) const;
  // Activation needs an object server, which this platform has not: false.
  bool DoVerb(bool open);
  // The item's picture taken again from its stored data; false without item or picture.
  bool RefreshPicture();
  void WriteItem(CKVBinArch& archive);
  void ReadItem(CKVBinArch& archive);
  // The item's picture and then the text; false, drawing nothing, when the paint is not shown.
  bool Draw(CKVTool& view, uint32_t flags);
  // An embedded object never turns: LockRotate stays set whatever is asked, with no undo.
  void SetLockRotate(CKVCommandHistory* history, bool value);
  bool CanRotate() override { return false; }
  // The rotation drag's steps change nothing and answer 1, so the object never turns.
  int32_t DisconnectAll(CKVCommandHistory*, const KV_DPOINT*) override { return 1; }
  int32_t Rotate(CKVCommandHistory*, const KV_DPOINT*) override { return 1; }
  void RotateBy(double, const KV_DPOINT*) override {}
  void RotateEndsBy(double, const KV_DPOINT*) override {}
  int32_t EndRotateEnds() override { return 1; }
  // The object table's grids: those of a shape without geometry, line and fill.
  void BuildAllSectionTables(std::vector<std::unique_ptr<CKVSITable>>& out);

 protected:
  // Section 22: the paint's section, then the item's counted bytes (a count of 0 without item).
  void SerializeContent(CKVBinArch& archive) override;

 private:
  std::unique_ptr<CKVCntrItem> m_item;
};
