// The line and curve tools. A line is inserted at the first move of the drag and then moved to
// its end by every further move; its insertion comes first in the gesture's undo step, so one
// Undo takes the object away. A connector is inserted at its first move, its begin glued to what
// the press lay on, and is then drawn on as a drag of its end.
#include "view/tools/line_tool.h"

#include <cmath>
#include <vector>

#include "model/base/ellipse_geometry.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "model/placed/end_points.h"
#include "shell/base_view.h"
#include "view/tools/glue/glue_targets.h"
#include "view/tools/rules/constrain_rules.h"
#include "view/tools/tool_host.h"
#include "view/tools/view_drawing.h"

namespace {

// Where the middle of a quarter ellipse lies along each of its radii (cos 45 degrees).
constexpr double kQuarterArcMiddle = 0.70710678118654752;

// The row a segment tool adds to an outline; 0 for the other modes.
int32_t RowKindOfSegmentMode(int32_t mode) {
  switch (mode) {
    case kTrackDrawLine:
    case kTrackExtendLine: return kRowLineTo;
    case kTrackDrawSector:
    case kTrackExtendSector: return kRowArcTo;
    case kTrackDrawArc:
    case kTrackExtendArc: return kRowEllipseTo;
    case kTrackDrawSpline:
    case kTrackExtendSpline: return kRowSplineKnot;
    default: return 0;
  }
}

// The mode that shapes an added segment of the row kind.
int32_t ExtendingModeOfRowKind(int32_t kind) {
  switch (kind) {
    case kRowLineTo: return kTrackExtendingLine;
    case kRowArcTo: return kTrackExtendingSector;
    case kRowEllipseTo: return kTrackExtendingArc;
    default: return kTrackDrawingSpline;
  }
}

// The mode that draws a new object of the segment tool of the row kind.
int32_t DrawModeOfRowKind(int32_t kind) {
  switch (kind) {
    case kRowLineTo: return kTrackDrawLine;
    case kRowArcTo: return kTrackDrawSector;
    case kRowEllipseTo: return kTrackDrawArc;
    default: return kTrackDrawSpline;
  }
}

// The pressed mode of a segment tool on an end vertex of an open outline; 0 for other modes.
int32_t ExtendModeOf(int32_t drawing) {
  switch (drawing) {
    case kTrackDrawLine: return kTrackExtendLine;
    case kTrackDrawSector: return kTrackExtendSector;
    case kTrackDrawArc: return kTrackExtendArc;
    case kTrackDrawSpline: return kTrackExtendSpline;
    default: return 0;
  }
}

bool IsLineToolDrawMode(int32_t mode) {
  switch (mode) {
    case kTrackDrawLine:
    case kTrackDrawSector:
    case kTrackDrawArc:
    case kTrackDrawSpline:
    case kTrackDrawDirectConnector:
    case kTrackDrawSmartConnector:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CKVLineTool::Press() {
  const int32_t drawing = DrawingModeOfTool(m_host.GetToolId());
  if (!IsLineToolDrawMode(drawing)) return false;
  // A segment tool pressed on an end vertex of an open outline continues it, unless Ctrl is to
  // add a section to the selected shape (decided at the first move).
  const int32_t extend = ExtendModeOf(drawing);
  CKVPlaceObject* first = m_host.GetFirstSelected();
  const bool appends =
      (m_host.GetPressModifiers() & kModifierCtrl) != 0 && first != nullptr && first->AsShape() != nullptr;
  CKVShape* shape = nullptr;
  KVPartMark vertex;
  if (extend != 0 && !appends && m_extension.FindPressedEndVertex(shape, vertex)) {
    KVMousePoint& press = m_host.EditPressPoint();
    press.object = shape;
    press.hit = vertex;
    m_host.SetTrackingMode(extend);
    return true;
  }
  m_host.SetTrackingMode(drawing);
  return true;
}

bool CKVLineTool::Move() {
  int32_t mode = m_host.GetTrackingMode();
  switch (mode) {
    case kTrackExtendingLine:
    case kTrackExtendingSector:
    case kTrackExtendingArc:
      m_extension.Step();
      return true;
    case kTrackDrawingSpline:
      SplineStep();
      return true;
    case kTrackDrawingSector:
      SectorStep();
      return true;
    case kTrackDrawingArc:
      DragCurve();
      return true;
    case kTrackDrawingLine:
      RebuildLine();
      return true;
    default:
      break;
  }
  if (TrackExtension(mode)) return true;
  mode = m_host.GetTrackingMode();
  if (!IsLineToolDrawMode(mode)) return false;
  const KVMousePoint& press = m_host.GetPressPoint();
  const KVMousePoint& current = m_host.GetCurrentPoint();
  if (press.raw.x == current.raw.x && press.raw.y == current.raw.y) return true;
  switch (mode) {
    case kTrackDrawLine:
      if (RebuildLine()) m_host.SetTrackingMode(kTrackDrawingLine);
      return true;
    case kTrackDrawSector:
    case kTrackDrawArc:
    case kTrackDrawSpline: {
      const KVCurveKind kind = mode == kTrackDrawSector ? KVCurveKind::kSector
                               : mode == kTrackDrawArc  ? KVCurveKind::kArc
                                                        : KVCurveKind::kSpline;
      if (BeginCurve(kind)) {
        m_host.SetTrackingMode(mode == kTrackDrawSector ? kTrackDrawingSector
                               : mode == kTrackDrawArc  ? kTrackDrawingArc
                                                        : kTrackDrawingSpline);
      }
      return true;
    }
    default:
      BeginConnector(mode == kTrackDrawSmartConnector);
      return true;
  }
}

bool CKVLineTool::Release(POINT device, bool /*moved*/) {
  const int32_t mode = m_host.GetTrackingMode();
  if (IsLineToolDrawMode(mode)) {
    // Clicked without a drag: the tool selects what it was clicked on.
    const KV_DPOINT model = m_host.DeviceToModel(device);
    m_host.UpdatePointer(model.x, model.y);
    m_host.SelectObjectAtPointer();
    return true;
  }
  switch (mode) {
    case kTrackExtendLine:
    case kTrackExtendSector:
    case kTrackExtendArc:
    case kTrackExtendSpline:
      // A click on the end vertex marks it (or takes its mark off).
      ClickEndVertex();
      return true;
    default:
      return false;
  }
}

void CKVLineTool::ClickEndVertex() {
  const KVMousePoint& press = m_host.GetPressPoint();
  CKVPlaceObject* object = press.object;
  if (object == nullptr) return;
  const KVPartMark vertex = press.hit;
  const bool marked = m_host.HasPartMarkFor(object, vertex);
  m_host.ClearPartMarks(true);
  if (!marked) m_host.AddPartMarkFor(object, vertex);
}

bool CKVLineTool::RebuildLine() {
  CKVMasterGroup* container = m_host.GetShownContainer();
  CKVTransformer* frame = container != nullptr ? container->AsTransformer() : nullptr;
  CKVDocument* document = m_host.GetDocument();
  if (frame == nullptr || document == nullptr) return false;
  const KV_DPOINT a = frame->WorldToLocalPoint(m_host.GetPressPoint().snapped);
  KV_DPOINT b = frame->WorldToLocalPoint(m_host.GetCurrentPoint().snapped);
  if (IsShiftHeld(m_host.GetPressModifiers())) b = ConstrainToEightDirections(a, b);
  // Points that snap together make no line; the one drawn so far stays.
  if (a.x == b.x && a.y == b.y) return m_drawn != nullptr;
  CKVCommandHistory* history = m_host.RecordingHistory();
  if (m_drawn != nullptr) {
    m_host.DrawObject(m_drawn);
    const KV_DPOINT end = frame->LocalToWorldPoint(b);
    m_drawn->SetEndPoint(end.x, end.y, history);
    SettleDrawingStep(document);
    m_host.DrawObject(m_drawn);
    m_host.UpdateDirtyArea();
    return true;
  }
  // The object selected before is what the connection mode joins the new one to.
  CKVPlaceObject* previous = m_host.GetFirstSelected();
  // The objects selected before stay selected with Shift.
  if (!IsShiftHeld(m_host.GetPressModifiers())) m_host.ClearSelection();
  CKVShape* shape = container->DrawLine(a, b);
  if (shape == nullptr) return false;
  SettleDrawingStep(document);
  m_drawn = shape;
  RecordDrawnPaint(history, *shape, *container);
  m_host.AutoConnect(previous, shape, true);
  m_host.AddSelectionEntry(shape);
  m_host.DrawObject(shape);
  m_host.UpdateDirtyArea();
  return true;
}

bool CKVLineTool::TrackExtension(int32_t mode) {
  const KVMousePoint& press = m_host.GetPressPoint();
  const KVMousePoint& current = m_host.GetCurrentPoint();
  const int32_t kind = RowKindOfSegmentMode(mode);
  if (kind == 0) return false;
  const bool fromVertex = mode == kTrackExtendLine || mode == kTrackExtendSector || mode == kTrackExtendArc ||
                          mode == kTrackExtendSpline;
  CKVPlaceObject* first = m_host.GetFirstSelected();
  const bool ctrl = m_host.IsCtrlAtPress() || (m_host.GetPressModifiers() & kModifierCtrl) != 0;
  if (!fromVertex && (!ctrl || first == nullptr || first->AsShape() == nullptr)) return false;
  if (press.raw.x == current.raw.x && press.raw.y == current.raw.y) return true;
  if (fromVertex) {
    if (m_extension.AppendSegmentAtVertex(kind) == nullptr) {
      // Nothing to continue after all: the tool draws a new object as from any other point.
      m_host.SetTrackingMode(DrawModeOfRowKind(kind));
      return false;
    }
  } else {
    if (!m_extension.ExtendSelectedShape(kind)) return false;
    m_extension.SetAppending();
  }
  m_host.SetTrackingMode(ExtendingModeOfRowKind(kind));
  return true;
}

bool CKVLineTool::BeginConnector(bool smart) {
  CKVMasterGroup* container = m_host.GetShownContainer();
  CKVDocument* document = m_host.GetDocument();
  if (container == nullptr || document == nullptr) return false;
  const int32_t id = container->NewObjectId();
  if (id == 0) return false;
  CKVPaint* connector = smart ? static_cast<CKVPaint*>(CreateSmartConnector(container, id))
                              : static_cast<CKVPaint*>(CreateConnector(container, id));
  if (connector == nullptr) return false;
  const KV_DPOINT begin = m_host.GetPressPoint().snapped;
  const KV_DPOINT end = m_host.GetCurrentPoint().snapped;
  connector->SetBeginPoint(begin.x, begin.y, nullptr);
  connector->SetEndPoint(end.x, end.y, nullptr);
  // The press point decides the begin's glue: the pointer has not left the shape yet.
  KVGlueRequest request;
  if (m_host.GlueTargets().TargetAt(begin, connector, request) != nullptr) {
    connector->GlueBegin(request.target, request, true);
  }
  SettleDrawingStep(document);
  document->OnObjectChanged(connector);
  RecordDrawnPaint(m_host.RecordingHistory(), *connector, *container);
  m_host.ClearSelection();
  m_host.AddSelectionEntry(connector);
  m_host.ClearPartMarks(false);
  // Drawn on as a drag of its end: the end's glue is decided at the release.
  m_host.EditPressPoint().object = connector;
  m_host.EditPressPoint().hit = KVPartMark{kPartEnd, -1, -1, -1, 1};
  m_host.AddPartMarkFor(connector, m_host.EditPressPoint().hit);
  connector->BeginDrag(m_host.RecordingHistory(), 3, nullptr, nullptr);
  m_host.SetTrackingMode(kTrackDraggingEnd);
  m_host.DrawObject(connector);
  m_host.UpdateDirtyArea();
  return true;
}

CKVShape* CKVLineTool::CreateCurveShape(KVCurveKind kind) {
  CKVMasterGroup* container = m_host.GetShownContainer();
  CKVTransformer* frame = container != nullptr ? container->AsTransformer() : nullptr;
  CKVDocument* document = m_host.GetDocument();
  if (frame == nullptr || document == nullptr) return nullptr;
  const KV_DPOINT begin = m_host.GetPressPoint().snapped;
  const KV_DPOINT end = m_host.GetCurrentPoint().snapped;
  // An arc between points that snap together has no chord; a curve may still leave its start.
  if (kind != KVCurveKind::kSpline && begin.x == end.x && begin.y == end.y) return nullptr;
  const int32_t id = container->NewObjectId();
  if (id == 0) return nullptr;
  const KV_DPOINT a = frame->WorldToLocalPoint(begin);
  std::unique_ptr<CKVShape> made = CKVShape::CreateShape(container, id, a);
  if (!made) return nullptr;
  CKVPlaceObject* previous = m_host.GetFirstSelected();
  if (!IsShiftHeld(m_host.GetPressModifiers())) m_host.ClearSelection();
  CKVShape* shape = made.get();
  container->AppendPaint(std::move(made));
  shape->Initialize();
  switch (kind) {
    case KVCurveKind::kSpline: shape->BeginSplineGeometry(end); break;
    case KVCurveKind::kSector: shape->BuildArcGeometry(a, frame->WorldToLocalPoint(end)); break;
    case KVCurveKind::kArc: shape->BuildEllipticalArcGeometry(a, frame->WorldToLocalPoint(end)); break;
  }
  shape->FitFrameToRows();
  shape->UpdateLocalFrame();
  document->OnObjectChanged(shape);
  SettleDrawingStep(document);
  RecordDrawnPaint(m_host.RecordingHistory(), *shape, *container);
  m_host.AutoConnect(previous, shape, true);
  m_host.AddSelectionEntry(shape);
  m_drawn = shape;
  return shape;
}

bool CKVLineTool::BeginCurve(KVCurveKind kind) {
  CKVShape* shape = CreateCurveShape(kind);
  if (shape == nullptr) return false;
  const KV_DPOINT begin = m_host.GetPressPoint().snapped;
  const KV_DPOINT end = m_host.GetCurrentPoint().snapped;
  // The sector bends through the point of this first move and ends at the pointer; the
  // elliptical arc follows the pointer with the bulge it has; the curve adds knots where the
  // pointer's way bends.
  const int32_t drag = kind == KVCurveKind::kSector ? kDragKindNewSector
                       : kind == KVCurveKind::kArc  ? kDragKindNewArc
                                                    : kDragKindSpline;
  m_curveKind = kind;
  if (shape->BeginDrag(m_host.RecordingHistory(), &m_host.GetTool(), drag, nullptr, end) != 0) m_curve = shape;
  // The arc leaves its start the way the pointer first went: across, or up or down.
  m_arcLeavesAcross = std::fabs(end.x - begin.x) >= std::fabs(end.y - begin.y);
  if (kind == KVCurveKind::kArc) BendArcTo(end);
  SettleDrawingStep(m_host.GetDocument());
  m_host.DrawObject(shape);
  m_host.UpdateDirtyArea();
  return true;
}

void CKVLineTool::DragCurve() {
  if (m_curve == nullptr) return;
  const KVMousePoint& current = m_host.GetCurrentPoint();
  const KVMousePoint& previous = m_host.GetPreviousPoint();
  if (current.snapped.x == previous.snapped.x && current.snapped.y == previous.snapped.y) return;
  m_host.DrawObject(m_curve);
  BendArcTo(current.snapped);
  SettleDrawingStep(m_host.GetDocument());
  m_host.DrawObject(m_curve);
  m_host.UpdateDirtyArea();
}

void CKVLineTool::SectorStep() {
  if (m_curve == nullptr) return;
  const KVMousePoint& current = m_host.GetCurrentPoint();
  const KVMousePoint& previous = m_host.GetPreviousPoint();
  const KV_DPOINT delta{current.snapped.x - previous.snapped.x, current.snapped.y - previous.snapped.y};
  if (delta.x == 0.0 && delta.y == 0.0) return;
  m_host.DrawObject(m_curve);
  KVShapeDragInput input;
  input.point = current.snapped;
  input.vector = delta;
  KVPointSelectionList entries;
  if (IsShiftHeld(m_host.GetPressModifiers())) {
    // The arc's end vertex is moved as a marked vertex: the chord does not turn the bulge along.
    std::vector<KVPartMark> marks{KVPartMark{kPartLastRow, 0, 1, 0, 1}};
    if (const KVSelectionEntry* entry = m_host.FindSelectionEntry(m_curve)) {
      marks.insert(marks.end(), entry->marks.begin(), entry->marks.end());
    }
    entries = PointSelectionsOf(marks);
    input.entries = &entries;
  }
  m_curve->Drag(input);
  SettleDrawingStep(m_host.GetDocument());
  m_host.DrawObject(m_curve);
  m_host.UpdateDirtyArea();
}

void CKVLineTool::SplineStep() {
  const KVMousePoint& current = m_host.GetCurrentPoint();
  const KVMousePoint& previous = m_host.GetPreviousPoint();
  if (current.snapped.x == previous.snapped.x && current.snapped.y == previous.snapped.y) return;
  // A curve added with Ctrl goes by the first selected shape's last mark; any other by the first
  // mark of each selected shape that is drawing one (a new curve has none).
  for (KVSelectionEntry& entry : m_host.GetSelectionList()) {
    const bool appended = m_extension.IsAppending();
    CKVShape* shape = entry.object->AsShape();
    if (shape != nullptr && shape->GetDragMode() == kDragKindSpline && (!appended || !entry.marks.empty())) {
      KVPointSelectionList entries;
      if (!entry.marks.empty()) entries = PointSelectionsOf({appended ? entry.marks.back() : entry.marks.front()});
      KVShapeDragInput input;
      input.point = current.snapped;
      input.vector = {current.snapped.x - previous.snapped.x, current.snapped.y - previous.snapped.y};
      input.entries = entries.empty() ? nullptr : &entries;
      m_host.DrawObject(shape);
      shape->Drag(input);
      SettleDrawingStep(m_host.GetDocument());
      m_host.DrawObject(shape);
    }
    if (appended) break;
  }
  m_host.UpdateDirtyArea();
}

void CKVLineTool::BendArcTo(KV_DPOINT end) {
  if (m_curve == nullptr) return;
  // The end follows the pointer; then the arc's middle goes onto the quarter of the ellipse that
  // the box of the two ends spans, with its centre in the corner the arc turns around.
  KVShapeDragInput input;
  input.point = end;
  m_curve->Drag(input);
  // The middle is placed through the shape's frame, which must know where the end went.
  m_curve->UpdateLocalFrame();
  const KV_DPOINT begin = m_host.GetPressPoint().snapped;
  const double dx = end.x - begin.x;
  const double dy = end.y - begin.y;
  const KV_DPOINT middle = m_arcLeavesAcross ? KV_DPOINT{begin.x + dx * kQuarterArcMiddle, end.y - dy * kQuarterArcMiddle}
                                             : KV_DPOINT{end.x - dx * kQuarterArcMiddle, begin.y + dy * kQuarterArcMiddle};
  const KVPointSelectionList control{{KVHandleHit::kControlPoint, 0, 1, 1}};
  KVShapeDragInput bend;
  bend.point = middle;
  bend.entries = &control;
  m_curve->Drag(bend);
  m_curve->UpdateLocalFrame();
  m_curve->Drag(input);
  m_curve->UpdateLocalFrame();
  // The ellipse's axes stand upright on the page: in the shape's frame, which lies along the
  // chord, they are turned back by the chord's angle.
  CKVGeometry* section = m_curve->GetGeometry(0);
  CKVSegment* arc = section != nullptr ? section->GetRow(1) : nullptr;
  if (arc != nullptr && arc->GetCCell() != nullptr && arc->GetDCell() != nullptr && dx != 0.0 && dy != 0.0) {
    arc->GetCCell()->SetDouble(std::fabs(dx) / std::fabs(dy));
    arc->GetDCell()->SetDouble(FoldAxisAngle(-m_curve->GetAngleCell().GetDouble()));
    arc->Flatten();
  }
}

void CKVLineTool::EndCurve() {
  CKVShape* shape = m_curve;
  m_curve = nullptr;
  if (shape == nullptr || shape->GetDragMode() < 0) return;
  m_host.DrawObject(shape);
  // The sector ends with its first vertex named as the part the drag leaves.
  const KVPointSelectionList first{{KVHandleHit::kVertex, 0, 0, -1}};
  shape->EndDrag(m_host.RecordingHistory(), &m_host.GetTool(), m_curveKind == KVCurveKind::kSector ? &first : nullptr);
  SettleDrawingStep(m_host.GetDocument());
  m_host.DrawObject(shape);
}

void CKVLineTool::Finish() {
  m_extension.End();
  EndCurve();
  m_drawn = nullptr;
}
