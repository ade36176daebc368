// The drawing tools. A frame or a line is inserted at the first move of the drag and then sized
// (moved to its end) by every further move; its insertion comes first in the gesture's undo
// step, so one Undo takes the object away. A connector is inserted at its first move, its begin
// glued to what the press lay on, and is then drawn on as a drag of its end.
#include "view/tools/view_drawing.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <memory>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command.h"
#include "model/cells/objects/command_history.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/placement/glue_target.h"
#include "model/base/ellipse_geometry.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "model/placed/end_points.h"
#include "view/kalven_view.h"
#include "view/tools/constrain_rules.h"

namespace {

// Where the middle of a quarter ellipse lies along each of its radii (cos 45 degrees).
constexpr double kQuarterArcMiddle = 0.70710678118654752;
// How near (device pixels) a connector's end must come to a connection point to glue to it.
constexpr int32_t kConnectionPointPixels = 4;

bool IsFrameDrawingMode(int32_t mode) {
  return mode == kTrackDrawingRectangle || mode == kTrackDrawingEllipse || mode == kTrackDrawingLine ||
         mode == kTrackDrawingText;
}

// Recalculates what a drawing step changed. The gesture's user action keeps its change scope
// open: the steps after this one are still noted, and the release commits them all.
void SettleStep(CKVDocument* document) {
  CKVChangeTracker* tracker = document != nullptr ? document->GetChangeTracker() : nullptr;
  if (tracker != nullptr) FlushChangeTracker(*tracker, true, true);
}

double SignOf(double value) { return value < 0.0 ? -1.0 : 1.0; }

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

// The shape's drags are asked for by what they do; these are their numbers.
static_assert(kDragKindNewSector == CKVShape::kDragArc && kDragKindSpline == CKVShape::kDragFreehand &&
              kDragKindNewArc == CKVShape::kDragSector && kDragKindNextLine == CKVShape::kDragPolyLine &&
              kDragKindNextSector == CKVShape::kDragPolyArc && kDragKindNextArc == CKVShape::kDragPolyEllipse);

}  // namespace

int32_t DrawingModeOfTool(int32_t tool) {
  switch (tool) {
    case kToolRectangle: return kTrackDrawRectangle;
    case kToolEllipse: return kTrackDrawEllipse;
    case kToolLine: return kTrackDrawLine;
    case kToolSector: return kTrackDrawSector;
    case kToolText:
    case kToolTextBox: return kTrackDrawText;
    case kToolArc: return kTrackDrawArc;
    case kToolSpline: return kTrackDrawSpline;
    case kToolDirectConnector: return kTrackDrawDirectConnector;
    case kToolSmartConnector: return kTrackDrawSmartConnector;
    default: return 0;
  }
}

bool CKVViewDrawing::TrackMove() {
  int32_t mode = m_view.GetTrackingMode();
  const KVMousePoint& press = m_view.GetPressPoint();
  const KVMousePoint& current = m_view.GetCurrentPoint();
  switch (mode) {
    case kTrackExtendingLine:
    case kTrackExtendingSector:
    case kTrackExtendingArc:
      m_view.ExtensionStep();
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
    default:
      break;
  }
  if (TrackExtension(mode)) return true;
  mode = m_view.GetTrackingMode();
  switch (mode) {
    case kTrackDrawRectangle:
    case kTrackDrawEllipse:
    case kTrackDrawLine:
    case kTrackDrawText:
      if (press.raw.x == current.raw.x && press.raw.y == current.raw.y) return true;
      if (!RebuildShape(mode)) return true;
      m_view.SetTrackingMode(mode == kTrackDrawRectangle ? kTrackDrawingRectangle
                             : mode == kTrackDrawEllipse ? kTrackDrawingEllipse
                             : mode == kTrackDrawText    ? kTrackDrawingText
                                                         : kTrackDrawingLine);
      return true;
    case kTrackDrawSector:
    case kTrackDrawArc:
    case kTrackDrawSpline: {
      if (press.raw.x == current.raw.x && press.raw.y == current.raw.y) return true;
      const KVCurveKind kind = mode == kTrackDrawSector ? KVCurveKind::kSector
                               : mode == kTrackDrawArc  ? KVCurveKind::kArc
                                                        : KVCurveKind::kSpline;
      if (BeginCurve(kind)) {
        m_view.SetTrackingMode(mode == kTrackDrawSector ? kTrackDrawingSector
                               : mode == kTrackDrawArc  ? kTrackDrawingArc
                                                        : kTrackDrawingSpline);
      }
      return true;
    }
    case kTrackDrawDirectConnector:
    case kTrackDrawSmartConnector:
      if (press.raw.x == current.raw.x && press.raw.y == current.raw.y) return true;
      BeginConnector(mode == kTrackDrawSmartConnector);
      return true;
    default:
      break;
  }
  if (!IsFrameDrawingMode(mode)) return false;
  RebuildShape(mode);
  return true;
}

bool CKVViewDrawing::TrackExtension(int32_t mode) {
  const KVMousePoint& press = m_view.GetPressPoint();
  const KVMousePoint& current = m_view.GetCurrentPoint();
  const int32_t kind = RowKindOfSegmentMode(mode);
  if (kind == 0) return false;
  const bool fromVertex = mode == kTrackExtendLine || mode == kTrackExtendSector || mode == kTrackExtendArc ||
                          mode == kTrackExtendSpline;
  CKVPlaceObject* first = m_view.GetFirstSelected();
  const bool ctrl = m_view.m_ctrlAtPress || (m_view.GetPressModifiers() & kModifierCtrl) != 0;
  if (!fromVertex && (!ctrl || first == nullptr || first->AsShape() == nullptr)) return false;
  if (press.raw.x == current.raw.x && press.raw.y == current.raw.y) return true;
  if (fromVertex) {
    if (m_view.AppendSegmentAtVertex(kind) == nullptr) {
      // Nothing to continue after all: the tool draws a new object as from any other point.
      m_view.SetTrackingMode(DrawModeOfRowKind(kind));
      return false;
    }
  } else {
    if (!m_view.ExtendSelectedShape(kind)) return false;
    m_view.m_extendFlag = 1;
  }
  m_view.SetTrackingMode(ExtendingModeOfRowKind(kind));
  return true;
}

bool CKVViewDrawing::ShiftHeld() const {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) ||
         (m_view.GetPressModifiers() & kModifierShift) != 0;
}

void CKVViewDrawing::FrameCorners(KV_DPOINT& a, KV_DPOINT& b) const {
  CKVPage* page = m_view.GetShownPage();
  a = page->WorldToLocalPoint(m_view.GetPressPoint().snapped);
  b = page->WorldToLocalPoint(m_view.GetCurrentPoint().snapped);
  if (ShiftHeld()) {
    const double dx = std::trunc(b.x - a.x);
    const double dy = std::trunc(b.y - a.y);
    const double side = std::max(std::fabs(dx), std::fabs(dy));
    b = {a.x + SignOf(dx) * side, a.y + SignOf(dy) * side};
  }
  // A drawn box is never narrower or lower than one unit of the drawing's scale.
  m_view.ClampMinimumSize(a, b);
}

bool CKVViewDrawing::RebuildShape(int32_t mode) {
  CKVPage* page = m_view.GetShownPage();
  CKVDocument* document = m_view.GetDocument();
  if (page == nullptr || document == nullptr) return false;
  const bool line = mode == kTrackDrawLine || mode == kTrackDrawingLine;
  KV_DPOINT a{0.0, 0.0};
  KV_DPOINT b{0.0, 0.0};
  if (line) {
    a = page->WorldToLocalPoint(m_view.GetPressPoint().snapped);
    b = page->WorldToLocalPoint(m_view.GetCurrentPoint().snapped);
    if (ShiftHeld()) b = ConstrainToEightDirections(a, b);
    // Points that snap together make no line; the one drawn so far stays.
    if (a.x == b.x && a.y == b.y) return m_drawn != nullptr;
  } else {
    FrameCorners(a, b);
  }
  CKVCommandHistory* history = m_view.RecordingHistory();
  if (m_drawn != nullptr) {
    m_view.DrawObject(m_drawn);
    if (line) {
      const KV_DPOINT end = page->LocalToWorldPoint(b);
      m_drawn->SetEndPoint(end.x, end.y, history);
    } else {
      m_drawn->SetSize(history, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
      const KV_DPOINT centre = page->LocalToWorldPoint({(a.x + b.x) / 2, (a.y + b.y) / 2});
      m_drawn->MovePinToWorld(centre.x, centre.y, history);
    }
    // The frame settles: its local pin and its outline follow the size.
    SettleStep(document);
    m_view.DrawObject(m_drawn);
    m_view.UpdateDirtyArea();
    return true;
  }
  const bool text = mode == kTrackDrawText || mode == kTrackDrawingText;
  // The object selected before is what the connection mode joins the new one to.
  CKVPlaceObject* previous = m_view.GetFirstSelected();
  // The objects selected before stay selected with Shift; a text frame is always alone.
  if (text || !ShiftHeld()) m_view.ClearSelection();
  const bool ellipse = mode == kTrackDrawEllipse || mode == kTrackDrawingEllipse;
  CKVShape* shape = line ? page->DrawLine(a, b) : ellipse ? page->DrawOval(a, b) : page->DrawRect(a, b);
  if (shape == nullptr) return false;
  if (text) {
    // A text frame shows only its text; the frame's own look is no separate change to undo.
    shape->GetLinePart().SetPattern(0);
    shape->GetFillPart().SetPattern(0);
  }
  SettleStep(document);
  m_drawn = shape;
  if (history != nullptr) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdPaintAdded, shape,
                                                     KVCommandPayload{static_cast<CKVObject*>(page)}));
  }
  m_view.AutoConnect(previous, shape, true);
  m_view.AddSelectionEntry(shape);
  m_view.DrawObject(shape);
  m_view.UpdateDirtyArea();
  return true;
}

bool CKVViewDrawing::BeginConnector(bool smart) {
  CKVPage* page = m_view.GetShownPage();
  CKVDocument* document = m_view.GetDocument();
  if (page == nullptr || document == nullptr) return false;
  const int32_t id = page->NewObjectId();
  if (id == 0) return false;
  CKVPaint* connector = smart ? static_cast<CKVPaint*>(CreateSmartConnector(page, id))
                              : static_cast<CKVPaint*>(CreateConnector(page, id));
  if (connector == nullptr) return false;
  const KV_DPOINT begin = m_view.GetPressPoint().snapped;
  const KV_DPOINT end = m_view.GetCurrentPoint().snapped;
  connector->SetBeginPoint(begin.x, begin.y, nullptr);
  connector->SetEndPoint(end.x, end.y, nullptr);
  // The press point decides the begin's glue: the pointer has not left the shape yet.
  const KV_DPOINT reach = m_view.DeviceToModel({kConnectionPointPixels, 0});
  const KV_DPOINT origin = m_view.DeviceToModel({0, 0});
  KVGlueRequest request;
  if (FindGlueTargetAt(*page, connector, begin, std::fabs(reach.x - origin.x), request) != nullptr) {
    connector->GlueBegin(request.target, request, true);
  }
  SettleStep(document);
  document->OnObjectChanged(connector);
  if (CKVCommandHistory* history = m_view.RecordingHistory()) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdPaintAdded, connector,
                                                     KVCommandPayload{static_cast<CKVObject*>(page)}));
  }
  m_view.ClearSelection();
  m_view.AddSelectionEntry(connector);
  m_view.ClearPartMarks(false);
  // Drawn on as a drag of its end: the end's glue is decided at the release.
  m_view.m_pressPoint.object = connector;
  m_view.m_pressPoint.hit = KVPartMark{kPartEnd, -1, -1, -1, 1};
  m_view.AddPartMarkFor(connector, m_view.m_pressPoint.hit);
  connector->BeginDrag(m_view.RecordingHistory(), 3, nullptr, nullptr);
  m_view.SetTrackingMode(kTrackDraggingEnd);
  m_view.DrawObject(connector);
  m_view.UpdateDirtyArea();
  return true;
}

CKVShape* CKVViewDrawing::CreateCurveShape(KVCurveKind kind) {
  CKVPage* page = m_view.GetShownPage();
  CKVDocument* document = m_view.GetDocument();
  if (page == nullptr || document == nullptr) return nullptr;
  const KV_DPOINT begin = m_view.GetPressPoint().snapped;
  const KV_DPOINT end = m_view.GetCurrentPoint().snapped;
  // An arc between points that snap together has no chord; a curve may still leave its start.
  if (kind != KVCurveKind::kSpline && begin.x == end.x && begin.y == end.y) return nullptr;
  const int32_t id = page->NewObjectId();
  if (id == 0) return nullptr;
  const KV_DPOINT a = page->WorldToLocalPoint(begin);
  std::unique_ptr<CKVShape> made = CKVShape::CreateShape(page, id, a);
  if (!made) return nullptr;
  CKVPlaceObject* previous = m_view.GetFirstSelected();
  if (!ShiftHeld()) m_view.ClearSelection();
  CKVShape* shape = made.get();
  page->AppendPaint(std::move(made));
  shape->Initialize();
  switch (kind) {
    case KVCurveKind::kSpline: shape->BeginSplineGeometry(end); break;
    case KVCurveKind::kSector: shape->BuildArcGeometry(a, page->WorldToLocalPoint(end)); break;
    case KVCurveKind::kArc: shape->BuildEllipticalArcGeometry(a, page->WorldToLocalPoint(end)); break;
  }
  shape->FitFrameToRows();
  shape->UpdateLocalFrame();
  document->OnObjectChanged(shape);
  SettleStep(document);
  if (CKVCommandHistory* history = m_view.RecordingHistory()) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdPaintAdded, shape,
                                                     KVCommandPayload{static_cast<CKVObject*>(page)}));
  }
  m_view.AutoConnect(previous, shape, true);
  m_view.AddSelectionEntry(shape);
  m_drawn = shape;
  return shape;
}

CKVShape* CKalvenView::CreateSectorShape() { return m_drawing.CreateCurveShape(KVCurveKind::kSector); }

bool CKVViewDrawing::BeginCurve(KVCurveKind kind) {
  CKVShape* shape = CreateCurveShape(kind);
  if (shape == nullptr) return false;
  const KV_DPOINT begin = m_view.GetPressPoint().snapped;
  const KV_DPOINT end = m_view.GetCurrentPoint().snapped;
  // The sector bends through the point of this first move and ends at the pointer; the
  // elliptical arc follows the pointer with the bulge it has; the curve adds knots where the
  // pointer's way bends.
  const int32_t drag = kind == KVCurveKind::kSector ? kDragKindNewSector
                       : kind == KVCurveKind::kArc  ? kDragKindNewArc
                                                    : kDragKindSpline;
  m_curveKind = kind;
  if (shape->BeginDrag(m_view.RecordingHistory(), &m_view.GetTool(), drag, nullptr, end) != 0) m_curve = shape;
  // The arc leaves its start the way the pointer first went: across, or up or down.
  m_arcLeavesAcross = std::fabs(end.x - begin.x) >= std::fabs(end.y - begin.y);
  if (kind == KVCurveKind::kArc) BendArcTo(end);
  SettleStep(m_view.GetDocument());
  m_view.DrawObject(shape);
  m_view.UpdateDirtyArea();
  return true;
}

void CKVViewDrawing::DragCurve() {
  if (m_curve == nullptr) return;
  const KVMousePoint& current = m_view.GetCurrentPoint();
  const KVMousePoint& previous = m_view.GetPreviousPoint();
  if (current.snapped.x == previous.snapped.x && current.snapped.y == previous.snapped.y) return;
  m_view.DrawObject(m_curve);
  BendArcTo(current.snapped);
  SettleStep(m_view.GetDocument());
  m_view.DrawObject(m_curve);
  m_view.UpdateDirtyArea();
}

void CKVViewDrawing::SectorStep() {
  if (m_curve == nullptr) return;
  const KVMousePoint& current = m_view.GetCurrentPoint();
  const KVMousePoint& previous = m_view.GetPreviousPoint();
  const KV_DPOINT delta{current.snapped.x - previous.snapped.x, current.snapped.y - previous.snapped.y};
  if (delta.x == 0.0 && delta.y == 0.0) return;
  m_view.DrawObject(m_curve);
  KVShapeDragInput input;
  input.point = current.snapped;
  input.vector = delta;
  KVPointSelectionList entries;
  if (ShiftHeld()) {
    // The arc's end vertex is moved as a marked vertex: the chord does not turn the bulge along.
    std::vector<KVPartMark> marks{KVPartMark{kPartLastRow, 0, 1, 0, 1}};
    if (const KVSelectionEntry* entry = m_view.FindSelectionEntry(m_curve)) {
      marks.insert(marks.end(), entry->marks.begin(), entry->marks.end());
    }
    entries = PointSelectionsOf(marks);
    input.entries = &entries;
  }
  m_curve->Drag(input);
  SettleStep(m_view.GetDocument());
  m_view.DrawObject(m_curve);
  m_view.UpdateDirtyArea();
}

void CKVViewDrawing::SplineStep() {
  const KVMousePoint& current = m_view.GetCurrentPoint();
  const KVMousePoint& previous = m_view.GetPreviousPoint();
  if (current.snapped.x == previous.snapped.x && current.snapped.y == previous.snapped.y) return;
  // A curve added with Ctrl goes by the first selected shape's last mark; any other by the first
  // mark of each selected shape that is drawing one (a new curve has none).
  for (KVSelectionEntry& entry : m_view.m_selection) {
    const bool appended = m_view.m_extendFlag != 0;
    CKVShape* shape = entry.object->AsShape();
    if (shape != nullptr && shape->GetDragMode() == kDragKindSpline && (!appended || !entry.marks.empty())) {
      KVPointSelectionList entries;
      if (!entry.marks.empty()) entries = PointSelectionsOf({appended ? entry.marks.back() : entry.marks.front()});
      KVShapeDragInput input;
      input.point = current.snapped;
      input.vector = {current.snapped.x - previous.snapped.x, current.snapped.y - previous.snapped.y};
      input.entries = entries.empty() ? nullptr : &entries;
      m_view.DrawObject(shape);
      shape->Drag(input);
      SettleStep(m_view.GetDocument());
      m_view.DrawObject(shape);
    }
    if (appended) break;
  }
  m_view.UpdateDirtyArea();
}

void CKVViewDrawing::BendArcTo(KV_DPOINT end) {
  if (m_curve == nullptr) return;
  // The end follows the pointer; then the arc's middle goes onto the quarter of the ellipse that
  // the box of the two ends spans, with its centre in the corner the arc turns around.
  KVShapeDragInput input;
  input.point = end;
  m_curve->Drag(input);
  // The middle is placed through the shape's frame, which must know where the end went.
  m_curve->UpdateLocalFrame();
  const KV_DPOINT begin = m_view.GetPressPoint().snapped;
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

void CKVViewDrawing::EndCurve() {
  CKVShape* shape = m_curve;
  m_curve = nullptr;
  if (shape == nullptr || shape->GetDragMode() < 0) return;
  m_view.DrawObject(shape);
  // The sector ends with its first vertex named as the part the drag leaves.
  const KVPointSelectionList first{{KVHandleHit::kVertex, 0, 0, -1}};
  shape->EndDrag(m_view.RecordingHistory(), &m_view.GetTool(), m_curveKind == KVCurveKind::kSector ? &first : nullptr);
  SettleStep(m_view.GetDocument());
  m_view.DrawObject(shape);
}

void CKVViewDrawing::EndGesture() {
  m_view.EndExtension();
  EndCurve();
  m_drawn = nullptr;
}
