// One section of a shape's outline: its rows in drawing order, each linked to the one before,
// and the Visible and Filled cells. Every index taken from a caller is checked; one out of range
// answers null, false or nothing.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "model/drawables/rows/geometry_row.h"

class CKVGeometry : public CKVObject {
 public:
  // An `after` or `index` of this value means the end of the list.
  static constexpr int32_t kAppend = INT32_MAX;

  CKVGeometry();
  ~CKVGeometry() override;

  int32_t GetKindCode() const override { return kKindObject; }
  // Section 109: Visible, Filled, the row count, then each row in section 110 as its kind byte
  // and its cells. A row of unknown kind is skipped; a missing row or a count the data cannot
  // hold raises the archive's read error.
  void Serialize(CKVBinArch& archive) override;
  // The same with the row and section cells stored through their owner's cell storage (the
  // owner may be null); false when loading and no section stands here (nothing is read).
  bool SerializeSection(CKVBinArch& archive, CKVSIOwner* owner);

  // Deletes every row.
  void ClearRows();
  std::unique_ptr<CKVGeometry> Clone() const;
  void Assign(const CKVGeometry& other);
  // Null for a kind that names no row.
  static std::unique_ptr<CKVSegment> CreateRowOfKind(int32_t kind);

  void AppendRow(std::unique_ptr<CKVSegment> row);
  // Puts row in the place of the row at index, linked to its neighbours; the old row is
  // destroyed. Null for an index out of range.
  CKVSegment* ReplaceRow(int32_t index, std::unique_ptr<CKVSegment> row);
  // After row `after` (kAppend or the last index append); with `refit` a row put after a start
  // row or spline start becomes the new first piece of the sub-path. False for an index out of
  // range.
  bool InsertRow(CKVPlaceObject* shape, std::unique_ptr<CKVSegment> row, int32_t after, bool refit);
  // Removes one vertex and hands it back; null for an index out of range.
  std::unique_ptr<CKVSegment> DeleteRow(CKVPlaceObject* shape, int32_t index,
                                        CKVCommandHistory* history, bool rejoin);
  // Deletes the row at the index (no relinking of the next row); false when out of range.
  bool DeleteRowAt(CKVPlaceObject* shape, int32_t index);

  int32_t RowCount() const { return static_cast<int32_t>(m_rows.size()); }
  // Null for an index out of range. Inline: the drawing and point-test passes ask for every row.
  CKVSegment* GetRow(int32_t index) const {
    if (index < 0 || index >= RowCount()) return nullptr;
    return m_rows[static_cast<size_t>(index)].get();
  }
  int32_t IndexOf(const CKVSegment* row) const;

  bool IsVisible() const { return m_visible.GetByte() != 0; }
  bool IsFilled() const { return m_filled.GetByte() != 0; }
  void SetVisibleValue(uint8_t value) { m_visible.SetByte(value); }
  void SetFilledValue(uint8_t value) { m_filled.SetByte(value); }
  CKVByteProp* GetVisibleCell() { return &m_visible; }
  CKVByteProp* GetFilledCell() { return &m_filled; }

  bool IsClosed() const { return EndsMeet(1e-8); }
  bool EndsMeet(double tolerance) const;
  // Within 10.0001 units (one millimetre) of the first or last vertex; false when empty.
  bool StartsNear(double x, double y) const;
  bool EndsNear(double x, double y) const;
  int32_t NextRowIndex(int32_t index) const;
  int32_t PreviousRowIndex(int32_t index) const;

  bool HitTest(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t mode, KVHandleHit& hit);
  // Closes the outline when its last vertex lies within the capture box (half sizes, model
  // units) around the first, binding the last vertex to the first by formula.
  bool SnapClose(const KV_DPOINT& captureHalfSize, CKVPlaceObject* shape, int32_t sectionIndex,
                 bool moveLast, CKVCommandHistory* history);
  void Reverse();
  void FlattenAll();
  // The points of every row in world coordinates; nothing for an invisible section.
  int32_t AppendPoints(std::vector<KV_DPOINT>& out, CKVPlaceObject* shape) const;
  void Scale(double factor);
  void TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape);
  void RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context);
  void VisitCells(const CKVSegment::CellVisitor& visitor);
  void UnregisterCells(CKVSIOwner* owner, CKVCommandHistory* history);
  void AppendRowsTo(CKVGeometry& target);
  void PrependRowsTo(CKVGeometry& target);

 private:
  void Relink();
  void RenumberFrom(int32_t index);

  std::vector<std::unique_ptr<CKVSegment>> m_rows;
  CKVByteProp m_visible;  // Geometry%d.Visible
  CKVByteProp m_filled;   // Geometry%d.Filled
};
