// How the shape hears of changed cells: a row cell or the rounding asks for the outline to be
// flattened again at the commit; a new Width or Height recalculates the rows' generated formulas.
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/property_ids.h"
#include "model/drawables/shapes/shape.h"

bool CKVShape::MarkChanged(CKVProperty* cell) {
  if (cell != nullptr && cell->HasRowMark()) {
    m_changeMark |= kSizeChanged | kFrameStale;
    return true;
  }
  const bool answer = CKVArrowDrawPaint::MarkChanged(cell);
  // The rows hold their rounded points: a new rounding flattens and rounds them again.
  if (cell != nullptr && cell == GetPropertyCell(kPropCornersRounding, 0, 0, nullptr)) {
    m_changeMark |= kSizeChanged;
    return true;
  }
  const bool width = cell == &GetWidthCell();
  if (!width && cell != &GetHeightCell()) return answer;
  // An undone or redone frame comes with the records of every row cell of its step: their
  // recorded values are exact, while the generated formulas' constants carry six decimals.
  if (m_restoringFrame) return true;
  // Generated row formulas are not registered with the frame cells: a resize queues them here.
  for (auto& section : m_geometry) {
    for (int32_t i = 0; i < section->RowCount(); ++i) {
      CKVSegment* row = section->GetRow(i);
      CKVProperty* cells[] = {width ? static_cast<CKVProperty*>(row->GetXCell())
                                    : static_cast<CKVProperty*>(row->GetYCell()),
                              width ? row->GetACell() : row->GetBCell(),
                              width ? row->GetCCell() : row->GetDCell()};
      for (CKVProperty* rowCell : cells) {
        if (rowCell != nullptr && rowCell->HasLinkFormula()) QueueRecalc(rowCell);
      }
    }
  }
  return true;
}

void CKVShape::PrefetchChangeState() const {
  CKVArrowDrawPaint::PrefetchChangeState();
  __builtin_prefetch(&m_geometry);
  __builtin_prefetch(&m_restoringFrame);
}

bool CKVShape::OnChangesCommitted() {
  if ((m_changeMark & kSizeChanged) != 0) RecomputeGeometry();
  return CKVArrowDrawPaint::OnChangesCommitted();
}
