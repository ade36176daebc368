// The neighbour a constrained vertex keeps its direction to is the previous vertex with the left
// Shift, the next one with the right Shift (each falls back to the other side at an end of the
// outline). An arrow-key step moves all marked vertices of one object together.
#include "view/tools/rules/vertex_rules.h"

#include "model/base/draw/tool.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "view/interaction/part_drag_modes.h"
#include "view/tools/rules/constrain_rules.h"
#include "view/tools/rules/snap_rules.h"
#include "view/tools/tool_host.h"
#include "view/tools/view_drawing.h"

namespace {

// The press flags' bit of the right Shift (the left one is 1, and keeps the previous vertex, as
// does a Shift pressed only after the press).
constexpr int kPressRightShift = 2;

}  // namespace

bool GetVertexConstraintPoints(KVToolHost& host, KV_DPOINT& anchor, KV_DPOINT& moved) {
  for (const KVSelectionEntry& entry : host.GetSelectionList()) {
    CKVShape* shape = entry.object != nullptr ? entry.object->AsShape() : nullptr;
    if (shape == nullptr) continue;
    for (const KVPartMark& mark : entry.marks) {
      if ((mark.kind & kPartVertex) == 0) continue;
      const CKVGeometry* section = shape->GetGeometry(mark.a);
      if (section == nullptr || section->RowCount() < 2 || mark.b < 0 || mark.b >= section->RowCount()) return false;
      const bool hasPrevious = mark.b > 0;
      const bool hasNext = mark.b + 1 < section->RowCount();
      int32_t neighbour = hasPrevious ? mark.b - 1 : mark.b + 1;
      if ((host.GetPressModifiers() & kPressRightShift) != 0) neighbour = hasNext ? mark.b + 1 : mark.b - 1;
      shape->GetRowPointWorld(moved, mark.a, mark.b, 0);
      shape->GetRowPointWorld(anchor, mark.a, neighbour, 0);
      return true;
    }
  }
  return false;
}

bool ConstrainedVertexStep(KVToolHost& host, KV_DPOINT& target, KV_DPOINT& delta) {
  KV_DPOINT anchor{0.0, 0.0};
  KV_DPOINT moved{0.0, 0.0};
  if (!GetVertexConstraintPoints(host, anchor, moved)) return false;
  target = ConstrainToEightDirections(anchor, host.GetCurrentPoint().snapped);
  delta = {target.x - moved.x, target.y - moved.y};
  return true;
}

bool NudgeMarkedVertices(KVToolHost& host, KVSelectionEntry& entry, KV_DPOINT offset, bool toGrid, bool horizontal,
                         CKVCommandHistory* history) {
  // Only the first object with marked vertices moves; later ones keep theirs.
  for (const KVSelectionEntry& earlier : host.GetSelectionList()) {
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
    const KV_DPOINT snapped = host.SnapPoint(point);
    if (horizontal) step.x += snapped.x - point.x;
    else step.y += snapped.y - point.y;
  }
  const KVPointSelectionList points = PointSelectionsOf(vertices);
  host.GetDocument()->AnnouncePaint(*shape);
  shape->BeginDrag(history, &host.GetTool(), CKVShape::kDragVertices, &points, point);
  KVShapeDragInput input;
  input.point = {point.x + step.x, point.y + step.y};
  input.vector = step;
  input.entries = &points;
  shape->Drag(input);
  shape->EndDrag(history, &host.GetTool(), &points);
  return true;
}
