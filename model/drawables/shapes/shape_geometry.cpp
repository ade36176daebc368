// The shape's list of geometry sections and the row cells reached through it.
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"

// Owns the geometry sections and translates between a property id with zero-based section and row
// numbers and the cell it stands for. GetGeometry does the range check that the forward lookup
// relies on. The reverse search runs that same lookup over each position until the cell turns up,
// so both directions follow one mapping. Ids outside the geometry range go to the base class both
// ways.
CKVShape::~CKVShape() = default;

void CKVShape::Clear(bool detach) {
  // Cells are unregistered while their sections still exist; clearing the list destroys them.
  for (auto& section : m_geometry) section->UnregisterCells(detach ? this : nullptr, nullptr);
  m_geometry.clear();
  CKVArrowDrawPaint::Clear(detach);
}

CKVGeometry* CKVShape::GetGeometry(int32_t index) const {
  if (index < 0 || index >= GetGeometryCount()) return nullptr;
  return m_geometry[static_cast<size_t>(index)].get();
}

bool CKVShape::IsTwoPointLine() { return GetGeometryCount() == 1 && GetGeometry(0)->RowCount() == 2; }

CKVGeometry* CKVShape::AddGeometry() {
  m_geometry.push_back(std::make_unique<CKVGeometry>());
  return m_geometry.back().get();
}

// On failure both output numbers keep what the caller put in them.
bool CKVShape::FindGeometryRow(const CKVSegment* row, int32_t& section, int32_t& index) const {
  for (int32_t i = 0; i < GetGeometryCount(); ++i) {
    int32_t found = m_geometry[static_cast<size_t>(i)]->IndexOf(row);
    if (found >= 0) {
      section = i;
      index = found;
      return true;
    }
  }
  return false;
}

CKVProperty* CKVShape::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                       const std::u16string* styleName) {
  if (id < kPropGeometryX || id > kPropGeometryFilled) {
    return CKVArrowDrawPaint::GetPropertyCell(id, row, section, styleName);
  }
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr) return nullptr;
  // Visible and Filled belong to the section, so they are answered before the row number is looked
  // at and work with any row.
  if (id == kPropGeometryVisible) return geometry->GetVisibleCell();
  if (id == kPropGeometryFilled) return geometry->GetFilledCell();
  CKVSegment* segment = geometry->GetRow(row);
  if (segment == nullptr) return nullptr;
  switch (id) {
    case kPropGeometryX: return segment->GetXCell();
    case kPropGeometryY: return segment->GetYCell();
    case kPropGeometryA: return segment->GetACell();
    case kPropGeometryB: return segment->GetBCell();
    case kPropGeometryC: return segment->GetCCell();
    // Any other id that passed the range check ends here, at the D cell.
    default: return segment->GetDCell();
  }
}

bool CKVShape::FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                               int32_t& section) {
  if (id < kPropGeometryX || id > kPropGeometryFilled) {
    return CKVArrowDrawPaint::FindCellIndexes(cell, id, row, section);
  }
  for (int32_t s = 0; s < GetGeometryCount(); ++s) {
    CKVGeometry& geometry = *m_geometry[static_cast<size_t>(s)];
    // Section cells are the same for each row, so one pass is enough and they are reported with
    // row 0.
    int32_t rows = id == kPropGeometryVisible || id == kPropGeometryFilled ? 1 : geometry.RowCount();
    for (int32_t r = 0; r < rows; ++r) {
      if (GetPropertyCell(id, r, s, nullptr) == cell) {
        row = r;
        section = s;
        return true;
      }
    }
  }
  return false;
}
