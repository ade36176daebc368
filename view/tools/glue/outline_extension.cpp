// The segment tools also add to outlines that exist: pressed on the first or last vertex of an
// open outline they continue it there, and with Ctrl they add a new open section to the selected
// shape. The added row is then shaped by the shape's own segment drag, which goes by the marked
// vertex; the release commits it. All of it belongs to the gesture's one undo step.
#include "view/tools/glue/outline_extension.h"

#include <cmath>
#include <memory>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "model/base/draw/tool.h"
#include "view/tools/tool_host.h"
#include "view/tools/view_drawing.h"

namespace {

// How near (device pixels) a press must come to an end vertex to continue its outline.
constexpr int32_t kEndVertexPixels = 4;

bool SamePoint(KV_DPOINT a, KV_DPOINT b) { return a.x == b.x && a.y == b.y; }

bool NearPoint(KV_DPOINT a, KV_DPOINT b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The shape's drag that shapes a new segment of the row kind; 0 for another kind.
int32_t DragKindOfRowKind(int32_t kind) {
  switch (kind) {
    case kRowLineTo: return kDragKindNextLine;
    case kRowArcTo: return kDragKindNextSector;
    case kRowEllipseTo: return kDragKindNextArc;
    case kRowSplineKnot: return kDragKindSpline;
    default: return 0;
  }
}

}  // namespace

KVPointSelectionList PointSelectionsOf(const std::vector<KVPartMark>& marks) {
  KVPointSelectionList entries;
  entries.reserve(marks.size());
  for (const KVPartMark& mark : marks) {
    entries.push_back({static_cast<uint32_t>(mark.kind), mark.a, mark.b, mark.c});
  }
  return entries;
}

bool CKVOutlineExtension::FindPressedEndVertex(CKVShape*& shape, KVPartMark& mark) {
  if (m_host.GetShownPage() == nullptr) return false;
  CKVPlaceObject* object = m_host.EditPressPoint().object;
  if (object == nullptr) object = m_host.GetShownContainer()->HitTestMembersRect(m_host.GetTool(), m_host.EditPressPoint().raw);
  shape = object != nullptr ? object->AsShape() : nullptr;
  if (shape == nullptr) return false;
  const KV_DPOINT reach = m_host.DeviceToModel({kEndVertexPixels, 0});
  const KV_DPOINT origin = m_host.DeviceToModel({0, 0});
  const double tolerance = std::fabs(reach.x - origin.x);
  for (int32_t s = 0; s < shape->GetGeometryCount(); ++s) {
    CKVGeometry* geometry = shape->GetGeometry(s);
    if (geometry == nullptr || geometry->RowCount() < 2 || geometry->IsClosed()) continue;
    const int32_t last = geometry->RowCount() - 1;
    const KV_DPOINT firstPoint = shape->LocalToWorldPoint(geometry->GetRow(0)->GetEndPoint());
    const KV_DPOINT lastPoint = shape->LocalToWorldPoint(geometry->GetRow(last)->GetEndPoint());
    // Where both ends meet, the outline goes on from its last vertex.
    if (NearPoint(lastPoint, m_host.EditPressPoint().raw, tolerance)) {
      mark = KVPartMark{kPartLastRow, s, last, 0, 1};
      return true;
    }
    if (NearPoint(firstPoint, m_host.EditPressPoint().raw, tolerance)) {
      mark = KVPartMark{kPartFirstRow, s, 0, 0, 1};
      return true;
    }
  }
  return false;
}

CKVShape* CKVOutlineExtension::AppendSegmentAtVertex(int32_t kind) {
  if (m_host.GetDocument() == nullptr || SamePoint(m_host.EditPressPoint().raw, m_host.GetCurrentPoint().raw)) return nullptr;
  CKVShape* shape = m_host.EditPressPoint().object != nullptr ? m_host.EditPressPoint().object->AsShape() : nullptr;
  KVPartMark mark = m_host.EditPressPoint().hit;
  const int32_t drag = DragKindOfRowKind(kind);
  const uint32_t endVertex = KVHandleHit::kOpenStart | KVHandleHit::kOpenEnd;
  if (shape == nullptr || drag == 0 || (static_cast<uint32_t>(mark.kind) & endVertex) == 0) return nullptr;
  CKVGeometry* geometry = shape->GetGeometry(mark.a);
  if (geometry == nullptr || mark.b < 0 || mark.b >= geometry->RowCount()) return nullptr;
  const bool atEnd = mark.b == geometry->RowCount() - 1;
  if (kind == kRowSplineKnot && !atEnd && !CanTurnSection(*geometry)) return nullptr;
  CKVCommandHistory* history = m_host.RecordingHistory();
  m_host.DrawObject(shape);
  shape->MakeLineEditable(history);
  const KV_DPOINT current = m_host.GetCurrentPoint().snapped;
  if (kind == kRowSplineKnot) {
    // A freehand curve grows at the end of its section only: at the first vertex the section is
    // turned round for the drag, and back at its end.
    if (!atEnd) {
      TurnSectionRecorded(*shape, mark.a);
      m_turnedSection = mark.a;
      mark.b = shape->GetGeometry(mark.a)->RowCount() - 1;
    }
    // A curve starts with its own start row at the vertex; its knot follows the pointer.
    if (!AddSplineAtVertex(*shape, mark)) return nullptr;
    mark.b += mark.b == 1 ? 1 : 2;
  } else if (atEnd) {
    if (!shape->InsertGeometryRow(history, mark.a, shape->NewRowAtWorldPoint(kind, current), CKVShape::kAppendRow,
                                  false, false)) {
      return nullptr;
    }
  } else {
    // Inserted after the start, which moves onto the new point: the new row runs from the
    // pointer to the former first vertex.
    if (!shape->InsertGeometryRowAfter(history, mark.a, shape->NewRowAtWorldPoint(kind, current), mark.b, true,
                                       false)) {
      return nullptr;
    }
  }
  // The shape alone is dragged, by the vertex it was pressed on.
  if (!m_host.IsObjectSelected(shape)) {
    m_host.ClearSelection();
    m_host.AddSelectionEntry(shape);
  }
  m_host.ClearPartMarks(false);
  m_host.AddPartMarkFor(shape, mark);
  m_host.EditPressPoint().hit = mark;
  m_host.GetDocument()->OnObjectChanged(shape);
  const KVPointSelectionList entries = PointSelectionsOf({mark});
  if (shape->BeginDrag(history, &m_host.GetTool(), drag, &entries, current) != 0) m_shape = shape;
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  m_host.DrawObject(shape);
  m_host.UpdateDirtyArea();
  return shape;
}

bool CKVOutlineExtension::AddSplineAtVertex(CKVShape& shape, const KVPartMark& mark) {
  CKVCommandHistory* history = m_host.RecordingHistory();
  const KV_DPOINT press = m_host.EditPressPoint().snapped;
  const KV_DPOINT current = m_host.GetCurrentPoint().snapped;
  // The spline start lands on the last vertex; the knot follows the pointer.
  return shape.InsertGeometryRow(history, mark.a, shape.NewRowAtWorldPoint(kRowSplineStart, press),
                                 CKVShape::kAppendRow, false, false) &&
         shape.InsertGeometryRow(history, mark.a, shape.NewRowAtWorldPoint(kRowSplineKnot, current),
                                 CKVShape::kAppendRow, false, false);
}

bool CKVOutlineExtension::CanTurnSection(CKVGeometry& section) {
  // A formula of the user's names its row's place: it would not follow the turned points.
  bool generatedOnly = true;
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    section.GetRow(r)->VisitCells([&generatedOnly](CKVProperty& cell, KVPropertyId) {
      if (cell.HasFormula() && !cell.HasLinkFormula()) generatedOnly = false;
    });
  }
  return generatedOnly;
}

void CKVOutlineExtension::TurnSectionRecorded(CKVShape& shape, int32_t index) {
  CKVGeometry* section = shape.GetGeometry(index);
  if (section == nullptr) return;
  CKVCommandHistory* history = m_host.RecordingHistory();
  // The turned copy takes the section's place; Undo puts the section itself back.
  std::unique_ptr<CKVGeometry> turned = section->Clone();
  turned->Reverse();
  CKVGeometry* placed = turned.get();
  shape.RemoveSectionRecorded(history, index);
  shape.InsertGeometry(std::move(turned), history, index);
  placed->RecompileFormulas(&shape, &shape);
  // The generated formulas are made again for the points their rows now hold.
  for (int32_t r = 0; r < placed->RowCount(); ++r) {
    placed->GetRow(r)->VisitCells([&shape](CKVProperty& cell, KVPropertyId id) {
      if (cell.HasFormula() && id >= kPropGeometryX && id <= kPropGeometryB) {
        shape.MakeRelativeFormula(&cell, id, false, nullptr);
      }
    });
  }
  placed->FlattenAll();
  shape.RecomputeGeometry();
}

bool CKVOutlineExtension::ExtendSelectedShape(int32_t kind) {
  if (m_host.GetDocument() == nullptr || SamePoint(m_host.EditPressPoint().raw, m_host.GetCurrentPoint().raw)) return false;
  CKVPlaceObject* first = m_host.GetFirstSelected();
  if (first == nullptr || first->AsPaint() == nullptr) return true;
  CKVShape* shape = first->AsShape();
  const int32_t drag = DragKindOfRowKind(kind);
  if (shape == nullptr || drag == 0) return false;
  CKVCommandHistory* history = m_host.RecordingHistory();
  m_host.DrawObject(shape);
  shape->MakeLineEditable(history);
  const KV_DPOINT press = m_host.EditPressPoint().snapped;
  const KV_DPOINT current = m_host.GetCurrentPoint().snapped;
  const KV_DPOINT start = shape->WorldToLocalPoint(press);
  std::unique_ptr<CKVGeometry> section = shape->NewGeometry(start.x, start.y);
  if (kind == kRowSplineKnot) section->AppendRow(shape->NewRowAtWorldPoint(kRowSplineStart, press));
  std::unique_ptr<CKVSegment> row = shape->NewRowAtWorldPoint(kind, current);
  if (!row) return false;
  section->AppendRow(std::move(row));
  shape->InsertGeometry(std::move(section), history, -1);
  const int32_t index = shape->GetGeometryCount() - 1;
  if (m_host.GetSelectionList().size() > 1) {
    m_host.ClearSelection();
    m_host.AddSelectionEntry(shape);
  }
  m_host.DrawObject(shape);
  // The new section's last row is marked after the shape's other marks; the release takes it off.
  const KVPartMark mark{kPartLastRow, index, 1, 0, 1};
  if (KVSelectionEntry* entry = m_host.FindSelectionEntry(shape)) entry->marks.push_back(mark);
  m_host.EditPressPoint().hit = mark;
  m_host.GetDocument()->OnObjectChanged(shape);
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  const KVPointSelectionList entries = PointSelectionsOf({mark});
  if (shape->BeginDrag(history, &m_host.GetTool(), drag, &entries, current) != 0) m_shape = shape;
  m_host.DrawObject(shape);
  m_host.UpdateDirtyArea();
  return true;
}

CKVShape* CKVOutlineExtension::Target(KVPartMark& mark) {
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    if (m_appending && &entry != &m_host.GetSelectionList().front()) break;
    if (entry.marks.empty()) continue;
    mark = m_appending ? entry.marks.back() : entry.marks.front();
    return entry.object->AsShape();
  }
  return nullptr;
}

void CKVOutlineExtension::Step() {
  KVPartMark mark;
  CKVShape* shape = Target(mark);
  if (shape == nullptr || shape->GetDragMode() < 0) return;
  const KV_DPOINT delta{m_host.GetCurrentPoint().snapped.x - m_host.GetPreviousPoint().snapped.x,
                        m_host.GetCurrentPoint().snapped.y - m_host.GetPreviousPoint().snapped.y};
  if (delta.x == 0.0 && delta.y == 0.0) return;
  const KVPointSelectionList entries = PointSelectionsOf({mark});
  KVShapeDragInput input;
  input.entries = &entries;
  input.point = m_host.GetCurrentPoint().snapped;
  input.vector = delta;
  // A circular arc's end goes to the pointer; with Shift it is moved by the step and the arc
  // keeps its shape.
  if (m_host.GetTrackingMode() == kTrackExtendingSector && IsShiftHeld(m_host.GetPressModifiers())) input.secondPoint = &delta;
  m_host.DrawObject(shape);
  m_host.MarkMoved();
  shape->Drag(input);
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  m_host.DrawObject(shape);
  m_host.UpdateDirtyArea();
}

void CKVOutlineExtension::End() {
  CKVShape* extended = m_shape;
  m_shape = nullptr;
  const int32_t turned = m_turnedSection;
  m_turnedSection = -1;
  if (extended == nullptr && !m_appending) return;
  if (extended != nullptr && m_host.GetDocument() != nullptr) {
    KVPartMark mark = m_host.EditPressPoint().hit;
    CKVShape* shape = Target(mark);
    if (shape == nullptr) shape = extended;
    const KVPointSelectionList entries = PointSelectionsOf({mark});
    if (shape->GetDragMode() >= 0) {
      m_host.DrawObject(shape);
      shape->EndDrag(m_host.RecordingHistory(), &m_host.GetTool(), &entries);
    }
    // A curve drawn at the first vertex: the section runs its former way again.
    if (turned >= 0) TurnSectionRecorded(*shape, turned);
    if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, false);
    m_host.GetDocument()->OnObjectChanged(shape);
    m_host.DrawObject(shape);
  }
  // A continued outline leaves no marks; a Ctrl append takes off only the mark of its section.
  if (!m_appending) {
    m_host.ClearPartMarks(true);
  } else if (!m_host.GetSelectionList().empty()) {
    KVSelectionEntry& first = m_host.GetSelectionList().front();
    CKVShape* shape = first.object->AsShape();
    if (shape != nullptr) m_host.RemovePartMark(first, KVPartMark{kPartLastRow, shape->GetGeometryCount() - 1, 1, 0, 1});
  }
  m_appending = false;
}
