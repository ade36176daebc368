// Presses on and drags of the parts of selected objects, their hover test and the clicks that
// add a vertex or a connection point.
#include "view/tools/vertex_tool.h"

#include <cmath>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "shell/base_view.h"
#include "view/cursor_ids.h"
#include "view/interaction/part_drag_modes.h"
#include "view/tools/rules/vertex_rules.h"
#include "view/tools/tool_host.h"
#include "view/tools/view_drawing.h"

namespace {

// The document option that lets connection points be added to objects inside groups.
constexpr int32_t kOptionPointsInGroups = 0x10;

// Segment kinds are compared as whole values, while knees and vertices are recognised by bits in
// the kind.
bool IsRouteSegmentKind(int32_t kind) {
  return kind == kPartRouteSegmentSideways || kind == kPartRouteSegmentUpDown;
}

// The marks of one kind family as the paint's row references.
std::vector<KVHandleRef> HandleRefsOf(const std::vector<KVPartMark>& marks, int32_t kind) {
  // The drag steps rebuild this list from the marks, so a mark changed during the drag counts at
  // the next step. An empty list makes BeginDrag pass the object over.
  std::vector<KVHandleRef> refs;
  for (const KVPartMark& mark : marks) {
    // Callers pass KVHandleRef kinds, while the marks are made with kPartControl and
    // kPartConnection. The match is exact, so both sets of constants must keep the same values.
    if (mark.kind == kind) refs.push_back({kind, mark.a});
  }
  return refs;
}

std::vector<KVPlaceHandleHit> RouteHandlesOf(const std::vector<KVPartMark>& marks, bool knee) {
  // One walk serves both route drags: `knee` picks the corners, otherwise the sideways and up-down
  // segments. The order of the marks is kept, so front() is the first one marked.
  std::vector<KVPlaceHandleHit> handles;
  for (const KVPartMark& mark : marks) {
    const bool isKnee = (mark.kind & kPartRouteKnee) != 0;
    if (knee ? isKnee : IsRouteSegmentKind(mark.kind)) handles.push_back({mark.kind, mark.a});
  }
  return handles;
}

std::vector<KVPartMark> VertexMarksOf(const std::vector<KVPartMark>& marks) {
  // Vertex marks can share an entry with marks of other kinds, such as control handles, which must
  // not reach the shape's vertex drag.
  std::vector<KVPartMark> vertices;
  for (const KVPartMark& mark : marks) {
    if (IsVertexKind(mark.kind)) vertices.push_back(mark);
  }
  return vertices;
}

KV_DPOINT WorldToConnectorParent(CKVPlaceObject& object, KV_DPOINT point) {
  // Both calls change the point in place, so their order matters: world to the object's own
  // coordinates first, then out to its parent's. The knee drag takes such an absolute point, where
  // the segment drag takes a delta.
  object.WorldToLocal(point);
  object.LocalToParent(point);
  return point;
}

}  // namespace

// ---- hover ----

int32_t CKVVertexTool::PartHandleCursor(CKVPlaceObject* object, const KVPartMark& hit) {
  // Answers -1 for a kind that has no part cursor here, such as a frame handle.
  if (hit.kind == kPartControl) return ControlHandleCursor(object, hit.a);
  if (hit.kind == kPartRouteSegmentSideways) return 3012;
  if (hit.kind == kPartRouteSegmentUpDown) return 3011;
  if ((hit.kind & kPartRouteKnee) != 0) return kCursorHandle;
  if (IsVertexKind(hit.kind)) {
    // Only the Spline tool shapes a curve by its control points.
    if ((hit.kind & kPartSplineControl) != 0 && m_host.GetToolId() != kToolSpline) return -1;
    // The end-vertex cursor shows on an unmarked end of an open outline, where a drawing tool's
    // press continues the outline. Once marked, the same vertex shows the plain handle cursor,
    // because a press then drags it. PressOnPartHandle makes the same distinction.
    const bool endVertex = (hit.kind & (kPartOpenStart | kPartOpenEnd)) != 0;
    return endVertex && !m_host.HasPartMarkFor(object, hit) ? kCursorEndVertex : kCursorHandle;
  }
  return -1;
}

int32_t CKVVertexTool::ControlHandleCursor(CKVPlaceObject* object, int32_t row) {
  // A missing object, a non-drawable or an unknown row falls back to the plain handle cursor, so
  // the caller gets a usable cursor in every case.
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  const CKVControlRow* control = paint != nullptr ? paint->GetControl(row) : nullptr;
  if (control == nullptr) return kCursorHandle;
  // A resize cursor is chosen when exactly one axis has behaviour 1. With x = 1 and y = 0 it is
  // that of frame handle 1, with x = 0 and y = 1 that of handle 7; with both at 1, or neither, it
  // is the plain handle cursor.
  const bool xOnly = control->xBehaviour.GetByte() == 1;
  const bool yOnly = control->yBehaviour.GetByte() == 1;
  if (xOnly && !yOnly) return m_host.ResizeCursorFor(object, 1);
  if (yOnly && !xOnly) return m_host.ResizeCursorFor(object, 7);
  return kCursorHandle;
}

bool CKVVertexTool::PartHandleTest(CKVPlaceObject* object, KV_DPOINT point, KVPartMark& hit) {
  // `hit` is written just before a true answer, so on false the caller's mark is as it was.
  const int32_t tool = m_host.GetToolId();
  const KV_DPOINT tolerance = m_host.GetTool().GetHitTolerance();
  // The vertex tools are answered completely in this branch: when no vertex is hit, the control
  // handles below are not tried.
  if (IsVertexHandleTool(tool)) {
    CKVShape* shape = object->AsShape();
    KVHandleHit vertex;
    if (shape == nullptr || shape->TrackVertexHandle(tolerance, point, tool, vertex) == nullptr) return false;
    // A vertex needs section, row and handle to be identified. Control and connection marks use
    // the first number alone and leave the others at -1; marks built for comparison must follow
    // the same pattern.
    hit = KVPartMark{static_cast<int32_t>(vertex.kind), vertex.section, vertex.row, vertex.handle, 1};
    return true;
  }
  // Control handles of the objects whose handle test does not offer them itself.
  switch (tool) {
    case kToolSelect:
    case kToolRotate:
    case kToolRectangle:
    case kToolEllipse:
    case kToolStamp:
    case kToolSmartConnector:
    case kToolDirectConnector:
      break;
    default:
      return false;
  }
  CKVPaint* paint = object->AsPaint();
  KVHandleRef control;
  if (paint == nullptr || !paint->TrackHandle(tolerance, point, true, false, control)) return false;
  hit = KVPartMark{control.kind, control.index, -1, -1, 1};
  return true;
}

int32_t CKVVertexTool::VertexToolHitTest(KV_DPOINT point) {
  // Handles come first, then the outlines of the selected shapes, then the cursor for plain
  // selecting. The order lets a vertex win over the outline it lies on.
  KVMousePoint& current = m_host.EditCurrentPoint();
  CKVMasterGroup* shown = m_host.GetShownContainer();
  CKVTool& drawing = m_host.GetTool();
  int32_t kind = 0;
  // HandleTest fills the current record itself when it finds a handle, so the record is cleared
  // only after it has failed.
  const int32_t handleCursor = m_host.HandleTest(point, kind);
  if (handleCursor >= 0) return handleCursor;
  // Without this reset the record could still name an object from an earlier test, and
  // PressAwayFromVertex looks for an outline whenever the press record holds kHitObject.
  current.object = nullptr;
  current.hitKind = kHitNothing;
  current.hit.kind = 0;
  for (const KVSelectionEntry& entry : m_host.GetSelectionList()) {
    CKVShape* shape = entry.object->AsShape();
    // Each shape gets a fresh copy, since the search takes the point by a changeable reference and
    // the next shape must be tested with the pointer's own position.
    KV_DPOINT on = point;
    int32_t section = -1;
    int32_t row = -1;
    if (shape == nullptr || shape->FindOutlineSegment(drawing, on, section, row) == 0) continue;
    current.object = shape;
    current.hitKind = kHitObject;
    // The cursor follows the keys held now, but the press decides between splitting and inserting
    // by the keys it recorded.
    return (m_host.GetModifierFlags() & kModifierCtrl) != 0 ? kCursorSplitOutline : kCursorInsertVertex;
  }
  // Elsewhere the pointer shows what the Select tool would, but a press only selects.
  int32_t cursor = m_host.IsTracking() ? kCursorCaptured : kCursorArrow;
  if (m_host.BodyTest(point) != nullptr || (shown != nullptr && shown->HitTestMembersRect(drawing, point) != nullptr)) {
    cursor = kCursorMove;
  }
  return cursor;
}

CKVPlaceObject* CKVVertexTool::FindConnectionPointAt(KV_DPOINT point, KVHandleRef& found) {
  // `found` means something only when an owner is returned: a hit of another kind also fills it
  // before the search moves on.
  CKVMasterGroup* shown = m_host.GetShownContainer();
  if (shown == nullptr) return nullptr;
  const KV_DPOINT tolerance = m_host.GetTool().GetHitTolerance();
  const auto& members = shown->Children();
  // The topmost object first.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    CKVPaint* paint = (*it)->AsPaint();
    if (paint == nullptr) continue;
    if (CKVPlaceObject* owner = paint->FindConnectionPointAt(tolerance, point, found)) {
      // The drawable can answer with a hit that is not a connection point. Such a hit does not end
      // the search, so a real point on a member further down can still be found.
      if (found.kind == KVHandleRef::kConnectionPoint) return owner;
    }
  }
  return nullptr;
}

int32_t CKVVertexTool::ConnectionPointToolHitTest(KV_DPOINT point) {
  // A connection point wins over the body it lies on. The record's hit kind then steers the press:
  // kHitHandle goes to PressOnConnectionPoint, while Press reads kHitObject as the hovered object.
  KVMousePoint& current = m_host.EditCurrentPoint();
  CKVMasterGroup* shown = m_host.GetShownContainer();
  KVHandleRef found;
  if (CKVPlaceObject* owner = FindConnectionPointAt(point, found)) {
    current.object = owner;
    current.hitKind = kHitHandle;
    current.hit = KVPartMark{kPartConnection, found.index, -1, -1, 1};
    return kCursorConnectionPoint;
  }
  if (shown != nullptr) {
    if (CKVPlaceObject* top = shown->HitTestMembersRect(m_host.GetTool(), point)) {
      current.object = top;
      current.hitKind = kHitObject;
    }
  }
  // The cursor is the same over an object and over empty page; only the record tells them apart.
  return kCursorNewConnectionPoint;
}

int32_t CKVVertexTool::ControlDragHoverTest(KV_DPOINT point) {
  // Hover test for a running drag: it shows whether letting go here would glue. Its target rule
  // must match the one in EndDrag, or the cursor would promise a glue that does not happen.
  KVMousePoint& current = m_host.EditCurrentPoint();
  const KVMousePoint& press = m_host.GetPressPoint();
  KVHandleRef found;
  CKVPlaceObject* target = FindConnectionPointAt(point, found);
  // A point owned by the pressed object itself is refused, so a control handle is not offered glue
  // to its own object.
  if (target != nullptr && target != press.object) {
    current.object = target;
    current.hitKind = kHitHandle;
    current.hit = KVPartMark{kPartConnection, found.index, -1, -1, 1};
    return kCursorEndVertex;
  }
  if (press.hit.kind != kPartControl) return kCursorHandle;
  // Nothing to glue to: the pointer keeps showing the handle it drags.
  current.object = press.object;
  // Writing the pressed handle back also removes a glue target that an earlier move had put in the
  // record.
  current.hitKind = kHitHandle;
  current.hit = press.hit;
  return ControlHandleCursor(press.object, press.hit.a);
}

// ---- press ----

bool CKVVertexTool::PressOnPartHandle() {
  // True means the press is taken here, and the mode set is the waiting one: the first move turns
  // it into a drag through BeginDrag, a release without a move ends in ReleasePartMode. False
  // leaves the press to the other tests.
  const KVMousePoint& press = m_host.GetPressPoint();
  const int32_t kind = press.hit.kind;
  switch (m_host.GetToolId()) {
    case kToolSmartConnector:
    case kToolDirectConnector:
      // Knees are tested by their bit and come before the exact comparisons, so a knee kind that
      // carries further bits is still recognised.
      if ((kind & kPartRouteKnee) != 0) {
        m_host.SetTrackingMode(kTrackKnee);
      } else if (kind == kPartSize) {
        m_host.SetTrackingMode(kTrackResize);
      } else if (kind == kPartBegin) {
        m_host.SetTrackingMode(kTrackBeginPoint);
      } else if (kind == kPartEnd) {
        m_host.SetTrackingMode(kTrackEndPoint);
      } else if (kind == kPartControl) {
        m_host.SetTrackingMode(kTrackControlHandle);
      } else if (IsRouteSegmentKind(kind)) {
        m_host.SetTrackingMode(kTrackRouteSegment);
      } else if (kind == kPartConnection || kind == 4096 || kind == 8192) {
        return false;  // a new connector starts at the glue target
      }
      return true;
    case kToolVertex:
      // With the Vertex tool any handle press counts as taken, but only a vertex sets a tracking
      // mode.
      if (IsVertexKind(kind)) m_host.SetTrackingMode(kTrackVertex);
      return true;
    case kToolSector:
    case kToolLine:
    case kToolArc:
    case kToolSpline:
      if (!IsVertexKind(kind)) return false;
      // An unmarked end vertex continues the outline (or, with Ctrl, starts a new section): the
      // tool's own press decides.
      if ((kind & (kPartOpenStart | kPartOpenEnd)) != 0 && !m_host.HasPartMarkFor(press.object, press.hit)) {
        return false;
      }
      m_host.SetTrackingMode(kTrackVertex);
      return true;
    default:
      break;
  }
  // Tools without a case of their own take control handles and route segments here; other kinds,
  // frame handles among them, are refused.
  if (kind == kPartControl) {
    m_host.SetTrackingMode(kTrackControlHandle);
    return true;
  }
  if (IsRouteSegmentKind(kind)) {
    m_host.SetTrackingMode(kTrackRouteSegment);
    return true;
  }
  return false;
}

bool CKVVertexTool::PressOnConnectionPoint() {
  const KVMousePoint& press = m_host.GetPressPoint();
  CKVDocument* document = m_host.GetDocument();
  if (m_host.GetToolId() != kToolConnectionPoint || press.hitKind != kHitHandle ||
      press.hit.kind != kPartConnection || press.object == nullptr) {
    return false;
  }
  CKVPlaceObject* owner = press.object;
  // BeginDrag walks the selection and its marks, so the owner has to be selected before its point
  // can be dragged. Shift keeps the objects already selected, and their marked points can then
  // move along.
  if (!m_host.IsObjectSelected(owner)) {
    if ((m_host.GetPressModifiers() & kModifierShift) == 0) m_host.ClearSelection();
    m_host.ToggleSelection(owner, false);
  }
  if (document != nullptr && owner->AsPaint() != nullptr) document->AnnouncePaint(*owner->AsPaint());
  // Nothing is marked yet: the first move does it in MarkPressedPart, a plain click in
  // ReleasePartMode.
  m_host.SetTrackingMode(kTrackConnectionPoint);
  return true;
}

bool CKVVertexTool::Press() {
  const KVMousePoint& press = m_host.GetPressPoint();
  CKVDocument* document = m_host.GetDocument();
  const int32_t tool = m_host.GetToolId();
  // The Vertex tool changes the outline at the press, whereas the Connection Point tool only picks
  // a mode here and adds its point at the release.
  if (tool == kToolVertex) {
    PressAwayFromVertex();
    return true;
  }
  if (tool != kToolConnectionPoint) return false;
  CKVPlaceObject* hovered = press.hitKind == kHitObject ? press.object : nullptr;
  CKVPlaceObject* first = m_host.GetFirstSelected();
  const bool ctrl = (m_host.GetPressModifiers() & kModifierCtrl) != 0;
  // With Ctrl, or with nothing selected yet, the press only selects; no connection point is added
  // by this gesture.
  if (ctrl || first == nullptr) {
    if (hovered == nullptr) {
      m_host.SetTrackingMode(kTrackAreaSelect);
      return true;
    }
    m_host.ToggleSelection(hovered, true);
    m_host.SetTrackingMode(kTrackSelectedByPress);
    return true;
  }
  // One object is selected and another is pressed: the selection moves to the pressed one and the
  // release adds the point there, all in one gesture. The selection must change now because
  // AddConnectionPointAtPointer works on the first selected object.
  if (m_host.GetSelectionList().size() == 1 && hovered != nullptr && hovered != first) {
    if (hovered->AsPaint() == nullptr) {
      m_host.ToggleSelection(hovered, true);
      return true;
    }
    // The point goes to the group that holds the object among the shown members.
    CKVPlaceObject* top = hovered;
    const CKVObject* shown = m_host.GetShownContainer();
    // Climbs until the parent is the shown container or no group. For an object in group B, itself
    // in group A on the shown page, `top` goes to B and then A; in a window that shows group A it
    // stops at B.
    for (CKVObject* parent = top->GetParent(); parent != nullptr && parent != shown && parent->AsGroup() != nullptr;) {
      top = static_cast<CKVPlaceObject*>(parent->AsGroup());
      parent = top->GetParent();
    }
    m_host.ToggleSelection(top, true);
    m_host.SetTrackingMode(kTrackAddConnectionPoint);
    return true;
  }
  // Reached when the press hit nothing, hit the selected object itself, or several objects are
  // selected. The point goes to the first selected one, even if the pointer is not over it.
  if (first->AsPaint() != nullptr) {
    const bool shownMember = first->GetParent() == static_cast<const CKVObject*>(m_host.GetShownContainer());
    const bool inGroups = document != nullptr && (document->GetOptionFlags() & kOptionPointsInGroups) != 0;
    // An object inside a group takes new points only when the document option allows it; otherwise
    // the press becomes an area selection.
    m_host.SetTrackingMode(shownMember || inGroups ? kTrackAddConnectionPoint : kTrackAreaSelect);
    return true;
  }
  if (hovered != nullptr) {
    m_host.ToggleSelection(hovered, true);
    m_host.SetTrackingMode(kTrackSelectedByPress);
    return true;
  }
  m_host.SetTrackingMode(kTrackAreaSelect);
  return true;
}

void CKVVertexTool::PressAwayFromVertex() {
  CKVTool& drawing = m_host.GetTool();
  const int modifiers = m_host.GetPressModifiers();
  const KVMousePoint& press = m_host.GetPressPoint();
  // The outline is searched only when the record names an object as such; an empty hit skips
  // straight to selecting.
  CKVShape* shape = press.hitKind == kHitObject && press.object != nullptr ? press.object->AsShape() : nullptr;
  KV_DPOINT at = press.raw;
  int32_t section = -1;
  int32_t row = -1;
  // Zero means the point is not on the outline. Any other answer is the kind of the row hit, which
  // the insertion below needs, together with the section and row filled in here.
  const int32_t rowKind = shape != nullptr ? shape->FindOutlineSegment(drawing, at, section, row) : 0;
  if (rowKind != 0) {
    // The change is the press's own: the release only closes the user action.
    CKVCommandHistory* history = m_host.RecordingHistory();
    // The object's area is added before and after the change, so that both its old and its new
    // outline are repainted.
    m_host.DrawObject(shape);
    if ((modifiers & kModifierCtrl) != 0) {
      // The split names the row after the one hit: a hit on row 2 splits at row 3. The insertion
      // below takes the hit row unchanged.
      shape->SplitGeometryAtPoint(section, row + 1, at, history);
    } else {
      shape->InsertVertexAtPoint(history, section, at, rowKind, row, false);
    }
    if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
    m_host.DrawObject(shape);
    return;
  }
  // The member is looked up afresh because the hit test shows the move cursor over members that
  // are not selected.
  CKVPlaceObject* top = m_host.GetShownContainer()->HitTestMembersRect(drawing, press.raw);
  if (top == nullptr) {
    m_host.SetTrackingMode(kTrackAreaSelect);
    return;
  }
  // Without Shift the selection is cleared first; with Shift the member is toggled and the others
  // stay.
  m_host.ToggleSelection(top, (modifiers & kModifierShift) == 0);
  m_host.SetTrackingMode(kTrackSelectedByPress);
}

// ---- first move, drag steps, release ----

void CKVVertexTool::MarkPressedPart(int32_t pressedMode) {
  const KVMousePoint& press = m_host.GetPressPoint();
  CKVPlaceObject* pressed = press.object;
  if (pressed == nullptr) return;
  const KVPartMark part = press.hit;
  if (pressedMode == kTrackRouteSegment) {
    // The grabbed connector becomes the last entry of the selection, with no other marks.
    m_host.Deselect(pressed);
    m_host.AddSelectionEntry(pressed);
    m_host.AddPartMarkFor(pressed, part);
    return;
  }
  // A part that is already marked keeps the whole set of marks, so dragging one of several marked
  // vertices moves them all, also those on other objects.
  if (m_host.HasPartMarkFor(pressed, part)) return;
  // An unmarked part becomes the only one, except that a connection point pressed with Shift joins
  // those already marked.
  if (pressedMode != kTrackConnectionPoint || (m_host.GetPressModifiers() & kModifierShift) == 0) {
    m_host.ClearPartMarks(true);
  }
  m_host.AddPartMarkFor(pressed, part);
}

int32_t CKVVertexTool::BeginDrag(int32_t pressedMode) {
  CKVDocument* document = m_host.GetDocument();
  // The marks must be set before the loop, which passes over entries without any; a freshly
  // pressed part would otherwise not move.
  MarkPressedPart(pressedMode);
  CKVCommandHistory* history = m_host.RecordingHistory();
  for (KVSelectionEntry& entry : m_host.GetSelectionList()) {
    if (entry.marks.empty()) continue;
    CKVPlaceObject* object = entry.object;
    switch (pressedMode) {
      case kTrackVertex: {
        CKVShape* shape = object->AsShape();
        const std::vector<KVPartMark> vertices = VertexMarksOf(entry.marks);
        // Leaving the switch here begins no drag for this object, while the other selected objects
        // still get theirs. DragStep and EndDrag tell the two apart by the object's drag mode.
        if (shape == nullptr || vertices.empty()) break;
        const KVPointSelectionList points = PointSelectionsOf(vertices);
        document->AnnouncePaint(*shape);
        const KV_DPOINT at = m_host.GetCurrentPoint().snapped;
        shape->BeginDrag(history, &m_host.GetTool(), CKVShape::kDragVertices, &points, at);
        break;
      }
      case kTrackControlHandle:
      case kTrackConnectionPoint: {
        CKVPaint* paint = object->AsPaint();
        const bool control = pressedMode == kTrackControlHandle;
        const std::vector<KVHandleRef> refs =
            HandleRefsOf(entry.marks, control ? KVHandleRef::kControlHandle : KVHandleRef::kConnectionPoint);
        if (paint == nullptr || refs.empty()) break;
        document->AnnouncePaint(*paint);
        paint->BeginDrag(history, control ? CKVPaint::kDragControlHandles : CKVPaint::kDragConnectionPoints, &refs);
        break;
      }
      case kTrackKnee:
      case kTrackRouteSegment: {
        CKVSmartConnector* connector = object->AsSmartConnector();
        const bool knee = pressedMode == kTrackKnee;
        std::vector<KVPlaceHandleHit> handles = RouteHandlesOf(entry.marks, knee);
        if (connector == nullptr || handles.empty()) break;
        connector->BeginDrag(history, knee ? CKVSmartConnector::kDragRouteCorner : CKVSmartConnector::kDragRouteSegments,
                             handles);
        // A corner drag may renumber its corner.
        if (knee && !handles.empty()) {
          for (KVPartMark& mark : entry.marks) {
            // DragStep rebuilds its handles from the marks, so the mark has to follow the new
            // number. If corner 2 comes back as 3, a mark left at 2 would drag another corner.
            if ((mark.kind & kPartRouteKnee) != 0) mark.a = handles.front().index;
          }
        }
        break;
      }
      default:
        break;
    }
  }
  m_host.UpdateDirtyArea();
  // Each waiting mode has its running counterpart. The answer does not depend on whether any
  // object could begin its drag.
  switch (pressedMode) {
    case kTrackVertex: return kTrackDraggingVertices;
    case kTrackControlHandle: return kTrackDraggingControlHandles;
    case kTrackConnectionPoint: return kTrackDraggingConnectionPoints;
    case kTrackKnee: return kTrackDraggingKnee;
    default: return kTrackDraggingRouteSegment;
  }
}

void CKVVertexTool::DragStep(KV_DPOINT delta) {
  const KVMousePoint& current = m_host.GetCurrentPoint();
  std::vector<KVSelectionEntry>& selection = m_host.GetSelectionList();
  for (KVSelectionEntry& entry : selection) {
    CKVPlaceObject* object = entry.object;
    // A negative drag mode means that no drag runs on the object, for instance because BeginDrag
    // found no suitable marks.
    if (entry.marks.empty() || object->GetDragMode() < 0) continue;
    // Adds the area the object covers before this step; the loop after the flush adds the area it
    // covers afterwards.
    m_host.DrawObject(object);
    switch (m_host.GetTrackingMode()) {
      case kTrackDraggingVertices:
        if (CKVShape* shape = object->AsShape()) {
          const KVPointSelectionList points = PointSelectionsOf(VertexMarksOf(entry.marks));
          KVShapeDragInput input;
          input.point = current.snapped;
          // Vertices get both the snapped pointer and the step's delta. Control handles,
          // connection points and route segments move by the delta alone, a knee by the absolute
          // point alone.
          input.vector = delta;
          input.entries = &points;
          shape->Drag(input);
        }
        break;
      case kTrackDraggingControlHandles:
      case kTrackDraggingConnectionPoints:
        if (CKVPaint* paint = object->AsPaint()) {
          const int32_t kind = m_host.GetTrackingMode() == kTrackDraggingControlHandles
                                   ? KVHandleRef::kControlHandle
                                   : KVHandleRef::kConnectionPoint;
          const std::vector<KVHandleRef> refs = HandleRefsOf(entry.marks, kind);
          paint->Drag(&refs, delta);
        }
        break;
      case kTrackDraggingKnee:
        if (CKVSmartConnector* connector = object->AsSmartConnector()) {
          connector->Drag(RouteHandlesOf(entry.marks, true), WorldToConnectorParent(*connector, current.snapped));
        }
        break;
      case kTrackDraggingRouteSegment:
        if (CKVSmartConnector* connector = object->AsSmartConnector()) {
          connector->Drag(RouteHandlesOf(entry.marks, false), delta);
        }
        break;
      default:
        break;
    }
  }
  // One flush serves all objects of the step and comes before their new areas are added, so the
  // repaint is based on the updated drawing.
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  for (KVSelectionEntry& entry : selection) {
    if (!entry.marks.empty()) m_host.DrawObject(entry.object);
  }
  m_host.UpdateDirtyArea();
}

void CKVVertexTool::EndDrag(bool dropped) {
  const KVMousePoint& press = m_host.GetPressPoint();
  CKVCommandHistory* history = m_host.RecordingHistory();
  // A control handle let go on a connection point glues to it.
  KVDropTarget target;
  const bool control = m_host.GetTrackingMode() == kTrackDraggingControlHandles;
  // `dropped` is false when the gesture is cancelled; the drags still end, but no glue target is
  // looked for.
  if (control && dropped) {
    KVHandleRef found;
    // The raw pointer is used, so that snapping to the grid cannot pull the drop off the
    // connection point the user aims at.
    if (CKVPlaceObject* owner = FindConnectionPointAt(m_host.GetCurrentPoint().raw, found)) {
      if (press.object == nullptr || owner != press.object) {
        target.glue = found;
        // If the owner is no drawable the shape stays null, and EndDrag below is then told of no
        // target at all.
        target.shape = owner->AsPaint();
      }
    }
  }
  for (KVSelectionEntry& entry : m_host.GetSelectionList()) {
    CKVPlaceObject* object = entry.object;
    // Unlike DragStep, this does not look at the marks: a drag that has begun must be ended even
    // if the entry has lost its marks since.
    if (object->GetDragMode() < 0) continue;
    m_host.DrawObject(object);
    switch (m_host.GetTrackingMode()) {
      case kTrackDraggingVertices:
        if (CKVShape* shape = object->AsShape()) {
          const KVPointSelectionList points = PointSelectionsOf(VertexMarksOf(entry.marks));
          shape->EndDrag(history, &m_host.GetTool(), &points);
        }
        break;
      case kTrackDraggingControlHandles:
      case kTrackDraggingConnectionPoints:
        if (CKVPaint* paint = object->AsPaint()) {
          const int32_t kind = control ? KVHandleRef::kControlHandle : KVHandleRef::kConnectionPoint;
          const std::vector<KVHandleRef> refs = HandleRefsOf(entry.marks, kind);
          paint->EndDrag(history, &refs, target.shape != nullptr ? &target : nullptr);
        }
        break;
      case kTrackDraggingKnee:
      case kTrackDraggingRouteSegment:
        if (CKVSmartConnector* connector = object->AsSmartConnector()) connector->EndDrag(history);
        break;
      default:
        break;
    }
  }
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
}

KV_DPOINT CKVVertexTool::ConstrainedDelta() {
  KV_DPOINT target{0.0, 0.0};
  KV_DPOINT delta{0.0, 0.0};
  // When no constrained step can be worked out, the delta is zero and both pointer records stay as
  // they are.
  if (!ConstrainedVertexStep(m_host, target, delta)) return {0.0, 0.0};
  // The next step starts from where the vertex went, so letting go of Shift takes it back under
  // the pointer.
  m_host.EditCurrentPoint().snapped = target;
  m_host.EditPreviousPoint().snapped = target;
  return delta;
}

bool CKVVertexTool::Release(POINT /*device*/, bool /*moved*/) {
  const int32_t mode = m_host.GetTrackingMode();
  // Other modes are refused, so their release can be handled elsewhere. A press mode still set at
  // the release means that no drag began and the gesture was a click.
  if (!IsPartPressMode(mode) && !IsPartDragMode(mode)) return false;
  ReleasePartMode(mode);
  return true;
}

void CKVVertexTool::Cancel() {
  // A press that has not become a drag has begun nothing on the objects, so there is nothing to
  // end.
  if (IsPartDragMode(m_host.GetTrackingMode())) EndDrag(false);
}

void CKVVertexTool::ReleasePartMode(int32_t mode) {
  const KVMousePoint& press = m_host.GetPressPoint();
  if (IsPartDragMode(mode)) {
    EndDrag(true);
    return;
  }
  CKVPlaceObject* pressed = press.object;
  const bool shift = (m_host.GetPressModifiers() & kModifierShift) != 0;
  // Comes before the test of the pressed object, because the point goes to the first selected
  // object and the press may have hit nothing.
  if (mode == kTrackAddConnectionPoint) {
    AddConnectionPointAtPointer();
    return;
  }
  if (pressed == nullptr) return;
  const KVPartMark part = press.hit;
  // The part click: with Shift the part is toggled; without, a marked part loses its mark and
  // another becomes the only one (a connection point always becomes the only one).
  if (shift) {
    KVSelectionEntry* entry = m_host.FindSelectionEntry(pressed);
    // Toggles in one line: a successful removal means the part was marked; otherwise it is added.
    if (entry == nullptr || !m_host.RemovePartMark(*entry, part)) m_host.AddPartMarkFor(pressed, part);
    return;
  }
  // Must be read before the marks are cleared, or it would always be false. With vertices A and B
  // marked, a click on A leaves none marked, and a click on C leaves C alone.
  const bool marked = m_host.HasPartMarkFor(pressed, part);
  m_host.ClearPartMarks(true);
  if (!marked || mode == kTrackConnectionPoint) m_host.AddPartMarkFor(pressed, part);
}

void CKVVertexTool::AddConnectionPointAtPointer() {
  CKVDocument* document = m_host.GetDocument();
  CKVPlaceObject* first = m_host.GetFirstSelected();
  CKVPaint* paint = first != nullptr ? first->AsPaint() : nullptr;
  // Nothing is added when the selection is empty or its first object is no drawable.
  if (paint == nullptr || document == nullptr) return;
  m_host.DrawObject(paint);
  // The new point lies at the snapped pointer position of the release, not at the press. A
  // negative row means none was added, and then display and marks stay untouched.
  const int32_t row = paint->AddConnectionPoint(m_host.RecordingHistory(), m_host.GetCurrentPoint().snapped, -1);
  if (row < 0) return;
  // A point the user cannot see would look like nothing happened.
  const int32_t display = document->GetDisplayFlags();
  // The option belongs to the whole document, so switching it on can make other points appear too;
  // that is why the whole client area is redrawn.
  if ((display & CKVDocumentServices::kDisplayConnectionPoints) == 0) {
    document->SetDisplayFlags(display | CKVDocumentServices::kDisplayConnectionPoints);
    m_host.InvalidateClientArea();
    m_host.UpdateDirtyArea();
  }
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  document->AnnouncePaint(*paint);
  // The new point becomes the only marked part, or joins the marked ones when Shift was held at
  // the press.
  if ((m_host.GetPressModifiers() & kModifierShift) == 0) m_host.ClearPartMarks(true);
  m_host.AddPartMarkFor(paint, KVPartMark{kPartConnection, row, -1, -1, 1});
  m_host.DrawObject(paint);
}
