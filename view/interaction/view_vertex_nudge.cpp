// Arrow keys move the marked vertices of an outline on their own: the first object with marked
// vertices moves all of them together by the step, which with Shift brings its first marked
// vertex onto the grid along the step's axis.
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "view/interaction/part_drag_modes.h"
#include "view/kalven_view.h"
#include "view/tools/view_drawing.h"

bool CKalvenView::NudgeMarkedVertices(KVSelectionEntry& entry, KV_DPOINT offset, bool toGrid, bool horizontal,
                                      CKVCommandHistory* history) {
  // Only the first object with marked vertices moves; later ones keep theirs.
  for (const KVSelectionEntry& earlier : m_selection) {
    if (&earlier == &entry) break;
    for (const KVPartMark& mark : earlier.marks) {
      if (IsVertexKind(mark.kind) && earlier.object != nullptr && earlier.object->AsShape() != nullptr) return false;
    }
  }
  CKVShape* shape = entry.object != nullptr ? entry.object->AsShape() : nullptr;
  if (shape == nullptr) return false;
  std::vector<KVPartMark> vertices;
  for (const KVPartMark& mark : entry.marks) {
    if (IsVertexKind(mark.kind)) vertices.push_back(mark);
  }
  if (vertices.empty()) return false;
  KV_DPOINT point{0.0, 0.0};
  shape->GetRowPointWorld(point, vertices.front().a, vertices.front().b, vertices.front().c);
  KV_DPOINT step = offset;
  if (toGrid) {
    const KV_DPOINT snapped = SnapPoint(point);
    if (horizontal) step.x += snapped.x - point.x;
    else step.y += snapped.y - point.y;
  }
  const KVPointSelectionList points = PointSelectionsOf(vertices);
  m_document->AnnouncePaint(*shape);
  shape->BeginDrag(history, &m_tool, CKVShape::kDragVertices, &points, point);
  KVShapeDragInput input;
  input.point = {point.x + step.x, point.y + step.y};
  input.vector = step;
  input.entries = &points;
  shape->Drag(input);
  shape->EndDrag(history, &m_tool, &points);
  return true;
}
