// The segment tools also add to outlines that exist: pressed on the first or last vertex of an
// open outline they continue it there, and with Ctrl they add a new open section to the selected
// shape. The added row follows the pointer; at the release the shape's frame is fitted to its
// rows. All of it belongs to the gesture's one undo step.
#include <cmath>
#include <memory>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command.h"
#include "model/cells/objects/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"
#include "view/kalven_view.h"
#include "view/tools/view_drawing.h"

namespace {

// How near (device pixels) a press must come to an end vertex to continue its outline.
constexpr int32_t kEndVertexPixels = 4;

bool SamePoint(KV_DPOINT a, KV_DPOINT b) { return a.x == b.x && a.y == b.y; }

bool NearPoint(KV_DPOINT a, KV_DPOINT b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// A frame record before the rows change: Undo puts the frame back around the former rows.
void RecordFrame(CKVShape& shape, CKVCommandHistory* history) {
  if (history == nullptr) return;
  if (auto command = shape.MakeFrameCommand()) history->AddCommand(std::move(command));
}

// An added section or vertex goes into a shape drawn as a line only once it is a plain outline.
void MakeOutlineEditable(CKVShape& shape, CKVCommandHistory* history) {
  if (!shape.IsOneDimensional() || !shape.IsSimpleLine()) return;
  shape.MakeTwoDimensionalForEdit(history);
  shape.RefreshGeometry(nullptr);
}

}  // namespace

bool CKalvenView::FindPressedEndVertex(CKVShape*& shape, int32_t& section, bool& atStart) {
  if (m_page == nullptr) return false;
  CKVPlaceObject* object = m_pressPoint.object;
  if (object == nullptr) object = m_page->HitTestMembersRect(m_tool, m_pressPoint.raw);
  shape = object != nullptr ? object->AsShape() : nullptr;
  if (shape == nullptr) return false;
  const KV_DPOINT reach = DeviceToModel({kEndVertexPixels, 0});
  const KV_DPOINT origin = DeviceToModel({0, 0});
  const double tolerance = std::fabs(reach.x - origin.x);
  for (int32_t s = 0; s < shape->GetGeometryCount(); ++s) {
    CKVGeometry* geometry = shape->GetGeometry(s);
    if (geometry == nullptr || geometry->RowCount() < 2 || geometry->IsClosed()) continue;
    const KV_DPOINT first = shape->LocalToWorldPoint(geometry->GetRow(0)->GetEndPoint());
    const KV_DPOINT last = shape->LocalToWorldPoint(geometry->GetRow(geometry->RowCount() - 1)->GetEndPoint());
    if (NearPoint(first, m_pressPoint.raw, tolerance) || NearPoint(last, m_pressPoint.raw, tolerance)) {
      section = s;
      atStart = !NearPoint(last, m_pressPoint.raw, tolerance);
      return true;
    }
  }
  return false;
}

CKVShape* CKalvenView::AppendSegmentAtVertex(int32_t kind) {
  if (m_document == nullptr || SamePoint(m_pressPoint.raw, m_currentPoint.raw)) return nullptr;
  CKVShape* shape = nullptr;
  int32_t section = -1;
  bool atStart = false;
  if (!FindPressedEndVertex(shape, section, atStart)) return nullptr;
  // A curve is only continued from its last vertex: its knots run one way.
  if (atStart && kind == kRowSplineKnot) return nullptr;
  CKVCommandHistory* history = RecordingHistory();
  DrawObject(shape);
  RecordFrame(*shape, history);
  MakeOutlineEditable(*shape, history);
  CKVGeometry* geometry = shape->GetGeometry(section);
  if (geometry == nullptr) return nullptr;
  const KV_DPOINT press = m_pressPoint.snapped;
  const KV_DPOINT current = m_currentPoint.snapped;
  int32_t moving = 0;
  if (atStart) {
    // Inserted after the start, which then moves onto the new point: the new row runs from the
    // pointer to the former first vertex.
    if (!shape->InsertGeometryRowAfter(history, section, shape->NewRowAtWorldPoint(kind, current), 0, true, false)) {
      return nullptr;
    }
    moving = 0;
  } else {
    if (kind == kRowSplineKnot) {
      shape->InsertGeometryRow(history, section, shape->NewRowAtWorldPoint(kRowSplineStart, press),
                               CKVShape::kAppendRow, false, false);
    }
    if (!shape->InsertGeometryRow(history, section, shape->NewRowAtWorldPoint(kind, current), CKVShape::kAppendRow,
                                  false, false)) {
      return nullptr;
    }
    moving = geometry->RowCount() - 1;
  }
  ClearPartMarks(false);
  BeginExtension(shape, section, moving, kind);
  return shape;
}

bool CKalvenView::ExtendSelectedShape(int32_t kind) {
  if (m_document == nullptr || SamePoint(m_pressPoint.raw, m_currentPoint.raw)) return false;
  CKVPlaceObject* first = GetFirstSelected();
  if (first == nullptr || first->AsPaint() == nullptr) return true;
  CKVShape* shape = first->AsShape();
  if (shape == nullptr) return false;
  CKVCommandHistory* history = RecordingHistory();
  DrawObject(shape);
  RecordFrame(*shape, history);
  MakeOutlineEditable(*shape, history);
  const KV_DPOINT press = m_pressPoint.snapped;
  const KV_DPOINT current = m_currentPoint.snapped;
  const KV_DPOINT start = shape->WorldToLocalPoint(press);
  std::unique_ptr<CKVGeometry> section = shape->NewGeometry(start.x, start.y);
  if (kind == kRowSplineKnot) section->AppendRow(shape->NewRowAtWorldPoint(kRowSplineStart, press));
  std::unique_ptr<CKVSegment> row = shape->NewRowAtWorldPoint(kind, current);
  if (!row) return false;
  section->AppendRow(std::move(row));
  const int32_t rows = section->RowCount();
  shape->InsertGeometry(std::move(section), history, -1);
  if (m_selection.size() > 1) ToggleSelection(shape, true);
  BeginExtension(shape, shape->GetGeometryCount() - 1, rows - 1, kind);
  m_extendFlag = 1;
  return true;
}

void CKalvenView::BeginExtension(CKVShape* shape, int32_t section, int32_t row, int32_t kind) {
  m_extendShape = shape;
  m_extendSection = section;
  m_extendRow = row;
  m_extendKind = kind;
  DragExtendedRow();
}

void CKalvenView::DragExtendedRow() {
  CKVShape* shape = m_extendShape;
  CKVGeometry* geometry = shape != nullptr ? shape->GetGeometry(m_extendSection) : nullptr;
  CKVSegment* row = geometry != nullptr ? geometry->GetRow(m_extendRow) : nullptr;
  if (row == nullptr) return;
  DrawObject(shape);
  const KV_DPOINT local = shape->WorldToLocalPoint(m_currentPoint.snapped);
  row->SetEndPoint(local.x, local.y);
  // The added row is the moved one, or at the start the one after the moved start.
  CKVSegment* added = m_extendRow == 0 ? geometry->GetRow(1) : row;
  if (m_extendKind == kRowEllipseTo && added != nullptr) {
    if (CKVLineSegment* line = added->AsLineSegment()) {
      const KV_DPOINT end = line->GetEndPoint();
      line->MakeQuarterEllipse(end.x, end.y);
    }
  }
  geometry->FlattenAll();
  shape->RecomputeGeometry();
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) tracker->CommitFlush();
  DrawObject(shape);
  UpdateDirtyArea();
}

void CKalvenView::EndExtension() {
  CKVShape* shape = m_extendShape;
  m_extendShape = nullptr;
  m_extendSection = -1;
  m_extendRow = -1;
  m_extendKind = 0;
  // The Ctrl append leaves the shape's other marks; a continued outline starts afresh.
  if (m_extendFlag == 0) ClearPartMarks(false);
  m_extendFlag = 0;
  if (shape == nullptr || m_document == nullptr) return;
  DrawObject(shape);
  shape->FitFrameToGeometry(RecordingHistory(), true);
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) tracker->CommitFlush();
  m_document->OnObjectChanged(shape);
  DrawObject(shape);
}
