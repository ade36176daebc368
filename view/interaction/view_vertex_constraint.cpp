// Shift while marked vertices are dragged keeps the first marked vertex at 0, 45 or 90 degrees
// from a neighbouring vertex of its outline: the previous one with the left Shift, the next one
// with the right Shift (each falls back to the other side at an end of the outline).
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "view/interaction/part_drag_modes.h"
#include "view/kalven_view.h"
#include "view/tools/constrain_rules.h"

namespace {

// The press flags' bit of the right Shift (the left one is 1, and keeps the previous vertex, as
// does a Shift pressed only after the press).
constexpr int kPressRightShift = 2;

}  // namespace

bool CKalvenView::GetVertexConstraintPoints(KV_DPOINT& anchor, KV_DPOINT& moved) {
  for (const KVSelectionEntry& entry : m_selection) {
    CKVShape* shape = entry.object != nullptr ? entry.object->AsShape() : nullptr;
    if (shape == nullptr) continue;
    for (const KVPartMark& mark : entry.marks) {
      if ((mark.kind & kPartVertex) == 0) continue;
      const CKVGeometry* section = shape->GetGeometry(mark.a);
      if (section == nullptr || section->RowCount() < 2 || mark.b < 0 || mark.b >= section->RowCount()) return false;
      const bool hasPrevious = mark.b > 0;
      const bool hasNext = mark.b + 1 < section->RowCount();
      int32_t neighbour = hasPrevious ? mark.b - 1 : mark.b + 1;
      if ((m_pressModifiers & kPressRightShift) != 0) neighbour = hasNext ? mark.b + 1 : mark.b - 1;
      shape->GetRowPointWorld(moved, mark.a, mark.b, 0);
      shape->GetRowPointWorld(anchor, mark.a, neighbour, 0);
      return true;
    }
  }
  return false;
}

KV_DPOINT CKalvenView::ComputeConstrainedVertexDelta() {
  KV_DPOINT anchor{0.0, 0.0};
  KV_DPOINT moved{0.0, 0.0};
  if (!GetVertexConstraintPoints(anchor, moved)) return {0.0, 0.0};
  const KV_DPOINT target = ConstrainToEightDirections(anchor, m_currentPoint.snapped);
  // The next step starts from where the vertex went, so letting go of Shift takes it back under
  // the pointer.
  m_currentPoint.snapped = target;
  m_previousPoint.snapped = target;
  return {target.x - moved.x, target.y - moved.y};
}
