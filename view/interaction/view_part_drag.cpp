// Presses on and drags of the parts of selected objects: vertices (Vertex tool), control handles,
// connection points (Connection Point tool) and the knees and segments of a smart connector's
// route. The press chooses the mode, the first move marks the pressed part and begins the drag
// of every object with marks, each move is one step, the release ends it; a click without a drag
// changes only the marks. The Vertex tool's click on a segment adds a vertex there (or, with
// Ctrl, cuts the outline open), and the Connection Point tool's click adds a connection point.
#include <cmath>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "view/interaction/part_drag_modes.h"
#include "view/kalven_view.h"
#include "view/tools/view_drawing.h"

namespace {

// The document option that lets connection points be added to objects inside groups.
constexpr int32_t kOptionPointsInGroups = 0x10;

bool IsRouteSegmentKind(int32_t kind) {
  return kind == kPartRouteSegmentSideways || kind == kPartRouteSegmentUpDown;
}

// The marks of one kind family as the paint's row references.
std::vector<KVHandleRef> HandleRefsOf(const std::vector<KVPartMark>& marks, int32_t kind) {
  // The kinds stored in marks are compared with constants of KVHandleRef. Marks for connection
  // points are made with kPartConnection and picked out here by KVHandleRef::kConnectionPoint, so
  // the two must stay the same number.
  std::vector<KVHandleRef> refs;
  for (const KVPartMark& mark : marks) {
    if (mark.kind == kind) refs.push_back({kind, mark.a});
  }
  return refs;
}

// A knee is recognised by a bit in its kind, a route segment by its exact kind. Marks of neither
// sort are left out, so the list may come back empty.
std::vector<KVPlaceHandleHit> RouteHandlesOf(const std::vector<KVPartMark>& marks, bool knee) {
  std::vector<KVPlaceHandleHit> handles;
  for (const KVPartMark& mark : marks) {
    const bool isKnee = (mark.kind & kPartRouteKnee) != 0;
    if (knee ? isKnee : IsRouteSegmentKind(mark.kind)) handles.push_back({mark.kind, mark.a});
  }
  return handles;
}

std::vector<KVPartMark> VertexMarksOf(const std::vector<KVPartMark>& marks) {
  std::vector<KVPartMark> vertices;
  for (const KVPartMark& mark : marks) {
    if (IsVertexKind(mark.kind)) vertices.push_back(mark);
  }
  return vertices;
}

KV_DPOINT WorldToParent(CKVPlaceObject& object, KV_DPOINT point) {
  object.WorldToLocal(point);
  object.LocalToParent(point);
  return point;
}

}  // namespace

// ---- hover ----

int32_t CKalvenView::PartHandleCursor(CKVPlaceObject* object, const KVPartMark& hit) {
  if (hit.kind == kPartControl) return ControlHandleCursor(object, hit.a);
  if (hit.kind == kPartRouteSegmentSideways) return 3012;
  if (hit.kind == kPartRouteSegmentUpDown) return 3011;
  if ((hit.kind & kPartRouteKnee) != 0) return kCursorHandle;
  if (IsVertexKind(hit.kind)) {
    // Only the Spline tool shapes a curve by its control points.
    if ((hit.kind & kPartSplineControl) != 0 && m_toolId != kToolSpline) return -1;
    // An unmarked end vertex gets a cursor of its own because a press on it with a drawing tool
    // continues the outline, while a press on a marked one drags it; PressOnPartHandle makes the
    // same distinction.
    const bool endVertex = (hit.kind & (kPartOpenStart | kPartOpenEnd)) != 0;
    return endVertex && !HasPartMarkFor(object, hit) ? kCursorEndVertex : kCursorHandle;
  }
  return -1;
}

int32_t CKalvenView::ControlHandleCursor(CKVPlaceObject* object, int32_t row) {
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  const CKVControlRow* control = paint != nullptr ? paint->GetControl(row) : nullptr;
  if (control == nullptr) return kCursorHandle;
  // A value of 1 in xBehaviour alone gives the cursor of frame handle 1, up and down on an upright
  // object; 1 in yBehaviour alone gives that of handle 7, left and right. With 1 in both or in
  // neither the plain handle cursor stays.
  const bool xOnly = control->xBehaviour.GetByte() == 1;
  const bool yOnly = control->yBehaviour.GetByte() == 1;
  if (xOnly && !yOnly) return ResizeCursorFor(object, 1);
  if (yOnly && !xOnly) return ResizeCursorFor(object, 7);
  return kCursorHandle;
}

// The tool decides which sort of part is looked for: a vertex tool gets vertices of shapes and
// nothing else, the tools in the switch get control handles, and the rest get false. The hit is
// written only when the answer is true.
bool CKalvenView::PartHandleTest(CKVPlaceObject* object, KV_DPOINT point, KVPartMark& hit) {
  const KV_DPOINT tolerance = m_tool.GetHitTolerance();
  if (IsVertexHandleTool(m_toolId)) {
    CKVShape* shape = object->AsShape();
    KVHandleHit vertex;
    if (shape == nullptr || shape->TrackVertexHandle(tolerance, point, m_toolId, vertex) == nullptr) return false;
    hit = KVPartMark{static_cast<int32_t>(vertex.kind), vertex.section, vertex.row, vertex.handle, 1};
    return true;
  }
  // Control handles of the objects whose handle test does not offer them itself.
  switch (m_toolId) {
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

int32_t CKalvenView::VertexToolHitTest(KV_DPOINT point) {
  int32_t kind = 0;
  const int32_t handleCursor = HandleTest(point, kind);
  if (handleCursor >= 0) return handleCursor;
  m_currentPoint.object = nullptr;
  m_currentPoint.hitKind = kHitNothing;
  m_currentPoint.hit.kind = 0;
  for (const KVSelectionEntry& entry : m_selection) {
    CKVShape* shape = entry.object->AsShape();
    // A copy is passed, so the point stays as given for the next selected object and for the body
    // tests below.
    KV_DPOINT on = point;
    int32_t section = -1;
    int32_t row = -1;
    if (shape == nullptr || shape->FindOutlineSegment(m_tool, on, section, row) == 0) continue;
    m_currentPoint.object = shape;
    m_currentPoint.hitKind = kHitObject;
    return (GetModifierFlags() & kModifierCtrl) != 0 ? kCursorSplitOutline : kCursorInsertVertex;
  }
  // Elsewhere the pointer shows what the Select tool would, but a press only selects.
  int32_t cursor = m_captured ? kCursorCaptured : kCursorArrow;
  // The record stays empty here although the cursor may show a move. BeginVertexToolPress
  // therefore looks for the object again.
  if (BodyTest(point) != nullptr || (m_page != nullptr && m_page->HitTestMembersRect(m_tool, point) != nullptr)) {
    cursor = kCursorMove;
  }
  return cursor;
}

// Read found only when an object comes back: a hit of another kind also leaves its values there
// before the search goes on to the next object below.
CKVPlaceObject* CKalvenView::FindConnectionPointAt(KV_DPOINT point, KVHandleRef& found) {
  if (m_page == nullptr) return nullptr;
  const KV_DPOINT tolerance = m_tool.GetHitTolerance();
  const auto& members = m_page->Children();
  // The topmost object first.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    CKVPaint* paint = (*it)->AsPaint();
    if (paint == nullptr) continue;
    if (CKVPlaceObject* owner = paint->FindConnectionPointAt(tolerance, point, found)) {
      if (found.kind == KVHandleRef::kConnectionPoint) return owner;
    }
  }
  return nullptr;
}

int32_t CKalvenView::ConnectionPointToolHitTest(KV_DPOINT point) {
  KVHandleRef found;
  if (CKVPlaceObject* owner = FindConnectionPointAt(point, found)) {
    m_currentPoint.object = owner;
    m_currentPoint.hitKind = kHitHandle;
    m_currentPoint.hit = KVPartMark{kPartConnection, found.index, -1, -1, 1};
    return kCursorConnectionPoint;
  }
  // The object is recorded although the cursor is the same with or without it, because
  // BeginPartToolTracking takes the object to work on from a press with kHitObject.
  if (m_page != nullptr) {
    if (CKVPlaceObject* top = m_page->HitTestMembersRect(m_tool, point)) {
      m_currentPoint.object = top;
      m_currentPoint.hitKind = kHitObject;
    }
  }
  return kCursorNewConnectionPoint;
}

int32_t CKalvenView::ControlDragHoverTest(KV_DPOINT point) {
  KVHandleRef found;
  CKVPlaceObject* target = FindConnectionPointAt(point, found);
  // Points of the dragged object itself are no target; EndPartDrag applies the same test, so the
  // cursor agrees with the drop. FindConnectionPointAt stops at the topmost point, so one of the
  // object's own points hides a target beneath it.
  if (target != nullptr && target != m_pressPoint.object) {
    m_currentPoint.object = target;
    m_currentPoint.hitKind = kHitHandle;
    m_currentPoint.hit = KVPartMark{kPartConnection, found.index, -1, -1, 1};
    return kCursorEndVertex;
  }
  if (m_pressPoint.hit.kind != kPartControl) return kCursorHandle;
  // Nothing to glue to: the pointer keeps showing the handle it drags.
  m_currentPoint.object = m_pressPoint.object;
  m_currentPoint.hitKind = kHitHandle;
  m_currentPoint.hit = m_pressPoint.hit;
  return ControlHandleCursor(m_pressPoint.object, m_pressPoint.hit.a);
}

// ---- press ----

bool CKalvenView::PressOnPartHandle() {
  // Turns the kind of handle pressed into a tracking mode for the first move or the release. True
  // means the press is dealt with, false leaves it to the caller. True does not promise that a
  // mode was set: the Vertex tool takes every press that gets here but sets a mode for vertices
  // only.
  const int32_t kind = m_pressPoint.hit.kind;
  switch (m_toolId) {
    case kToolSmartConnector:
    case kToolDirectConnector:
      if ((kind & kPartRouteKnee) != 0) {
        SetTrackingMode(kTrackKnee);
      } else if (kind == kPartSize) {
        SetTrackingMode(kTrackResize);
      } else if (kind == kPartBegin) {
        SetTrackingMode(kTrackBeginPoint);
      } else if (kind == kPartEnd) {
        SetTrackingMode(kTrackEndPoint);
      } else if (kind == kPartControl) {
        SetTrackingMode(kTrackControlHandle);
      } else if (IsRouteSegmentKind(kind)) {
        SetTrackingMode(kTrackRouteSegment);
      } else if (kind == kPartConnection || kind == 4096 || kind == 8192) {
        return false;  // a new connector starts at the glue target
      }
      return true;
    case kToolVertex:
      if (IsVertexKind(kind)) SetTrackingMode(kTrackVertex);
      return true;
    case kToolSector:
    case kToolLine:
    case kToolArc:
    case kToolSpline:
      if (!IsVertexKind(kind)) return false;
      // An unmarked end vertex continues the outline (or, with Ctrl, starts a new section): the
      // tool's own press decides.
      if ((kind & (kPartOpenStart | kPartOpenEnd)) != 0 && !HasPartMarkFor(m_pressPoint.object, m_pressPoint.hit)) {
        return false;
      }
      // Reached for inner vertices and for end vertices that are already marked.
      SetTrackingMode(kTrackVertex);
      return true;
    default:
      break;
  }
  if (kind == kPartControl) {
    SetTrackingMode(kTrackControlHandle);
    return true;
  }
  if (IsRouteSegmentKind(kind)) {
    SetTrackingMode(kTrackRouteSegment);
    return true;
  }
  return false;
}

bool CKalvenView::PressOnConnectionPoint() {
  if (m_toolId != kToolConnectionPoint || m_pressPoint.hitKind != kHitHandle ||
      m_pressPoint.hit.kind != kPartConnection || m_pressPoint.object == nullptr) {
    return false;
  }
  CKVPlaceObject* owner = m_pressPoint.object;
  // The drag works through the selection's entries and their marks, so the owner has to be
  // selected first. Shift keeps the other objects selected, which lets their marked points move
  // along.
  if (!IsObjectSelected(owner)) {
    if ((m_pressModifiers & kModifierShift) == 0) ClearSelection();
    ToggleSelection(owner, false);
  }
  if (m_document != nullptr && owner->AsPaint() != nullptr) m_document->AnnouncePaint(*owner->AsPaint());
  SetTrackingMode(kTrackConnectionPoint);
  return true;
}

bool CKalvenView::BeginPartToolTracking() {
  if (m_toolId == kToolVertex) {
    BeginVertexToolPress();
    return true;
  }
  if (m_toolId != kToolConnectionPoint) return false;
  CKVPlaceObject* hovered = m_pressPoint.hitKind == kHitObject ? m_pressPoint.object : nullptr;
  CKVPlaceObject* first = GetFirstSelected();
  const bool ctrl = (m_pressModifiers & kModifierCtrl) != 0;
  // With Ctrl, or with nothing selected yet, the press selects: the object under the pointer, or
  // by area where there is none. A point is added only once something is selected.
  if (ctrl || first == nullptr) {
    if (hovered == nullptr) {
      SetTrackingMode(kTrackAreaSelect);
      return true;
    }
    ToggleSelection(hovered, true);
    SetTrackingMode(kTrackSelectedByPress);
    return true;
  }
  if (m_selection.size() == 1 && hovered != nullptr && hovered != first) {
    if (hovered->AsPaint() == nullptr) {
      ToggleSelection(hovered, true);
      return true;
    }
    // The point goes to the group that holds the object on the page.
    CKVPlaceObject* top = hovered;
    // Climbs until the parent is the page or is no group. For a shape in an inner group that sits
    // in an outer group on the page, top ends as the outer group.
    for (CKVObject* parent = top->GetParent(); parent != nullptr && parent != m_page && parent->AsGroup() != nullptr;) {
      top = static_cast<CKVPlaceObject*>(parent->AsGroup());
      parent = top->GetParent();
    }
    // The release adds the point to the first selected object, so the new owner has to be selected
    // by then.
    ToggleSelection(top, true);
    SetTrackingMode(kTrackAddConnectionPoint);
    return true;
  }
  if (first->AsPaint() != nullptr) {
    // An object inside a group takes a point only with the document option set; without it the
    // press turns into an area selection. This is reached with several objects selected as well,
    // and the first one gets the point.
    const bool onPage = first->GetParent() == m_page;
    const bool inGroups = m_document != nullptr && (m_document->GetOptionFlags() & kOptionPointsInGroups) != 0;
    SetTrackingMode(onPage || inGroups ? kTrackAddConnectionPoint : kTrackAreaSelect);
    return true;
  }
  if (hovered != nullptr) {
    ToggleSelection(hovered, true);
    SetTrackingMode(kTrackSelectedByPress);
    return true;
  }
  SetTrackingMode(kTrackAreaSelect);
  return true;
}

void CKalvenView::BeginVertexToolPress() {
  CKVShape* shape = m_pressPoint.hitKind == kHitObject && m_pressPoint.object != nullptr
                        ? m_pressPoint.object->AsShape()
                        : nullptr;
  KV_DPOINT at = m_pressPoint.raw;
  int32_t section = -1;
  int32_t row = -1;
  // The hover test kept only the object, not the section and row, so the segment is searched for
  // again. A result of 0 means no segment, and the press goes on to selecting.
  const int32_t rowKind = shape != nullptr ? shape->FindOutlineSegment(m_tool, at, section, row) : 0;
  if (rowKind != 0) {
    // The change is the press's own: the release only closes the user action.
    CKVCommandHistory* history = RecordingHistory();
    // DrawObject runs once with the old outline and once with the new. The flush stands before the
    // second call, so that the redraw comes after the pending changes.
    DrawObject(shape);
    if ((m_pressModifiers & kModifierCtrl) != 0) {
      // The cut takes the row after the one found, the insertion the found row itself with its
      // kind: for a hit on row 2 the cut gets 3 and the insertion 2.
      shape->SplitGeometryAtPoint(section, row + 1, at, history);
    } else {
      shape->InsertVertexAtPoint(history, section, at, rowKind, row, false);
    }
    if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
    DrawObject(shape);
    return;
  }
  CKVPlaceObject* top = m_page->HitTestMembersRect(m_tool, m_pressPoint.raw);
  if (top == nullptr) {
    SetTrackingMode(kTrackAreaSelect);
    return;
  }
  ToggleSelection(top, (m_pressModifiers & kModifierShift) == 0);
  SetTrackingMode(kTrackSelectedByPress);
}

// ---- first move, drag steps, release ----

void CKalvenView::MarkPressedPart(int32_t pressedMode) {
  // Makes sure the grabbed part has a mark, since BeginPartDrag passes over entries without marks.
  CKVPlaceObject* pressed = m_pressPoint.object;
  if (pressed == nullptr) return;
  const KVPartMark part = m_pressPoint.hit;
  if (pressedMode == kTrackRouteSegment) {
    // The grabbed connector becomes the last entry of the selection, with no other marks.
    Deselect(pressed);
    AddSelectionEntry(pressed);
    AddPartMarkFor(pressed, part);
    return;
  }
  // Grabbing a part that is already marked keeps the other marks, so several parts move together.
  // An unmarked one replaces them; Shift on a connection point adds to them instead.
  if (HasPartMarkFor(pressed, part)) return;
  if (pressedMode != kTrackConnectionPoint || (m_pressModifiers & kModifierShift) == 0) ClearPartMarks(true);
  AddPartMarkFor(pressed, part);
}

int32_t CKalvenView::BeginPartDrag(int32_t pressedMode) {
  // Marking comes first, because the loop below starts a drag only on entries with marks.
  // PartDragStep and EndPartDrag switch on m_trackingMode, so the dragging mode answered at the
  // end has to be set before either of them runs.
  MarkPressedPart(pressedMode);
  CKVCommandHistory* history = RecordingHistory();
  for (KVSelectionEntry& entry : m_selection) {
    if (entry.marks.empty()) continue;
    CKVPlaceObject* object = entry.object;
    switch (pressedMode) {
      case kTrackVertex: {
        CKVShape* shape = object->AsShape();
        const std::vector<KVPartMark> vertices = VertexMarksOf(entry.marks);
        // An object without fitting marks is left out without ending the whole drag: the break
        // leaves the switch only, and the loop goes on with the next entry.
        if (shape == nullptr || vertices.empty()) break;
        const KVPointSelectionList points = PointSelectionsOf(vertices);
        m_document->AnnouncePaint(*shape);
        shape->BeginDrag(history, &m_tool, CKVShape::kDragVertices, &points, m_currentPoint.snapped);
        break;
      }
      case kTrackControlHandle:
      case kTrackConnectionPoint: {
        CKVPaint* paint = object->AsPaint();
        const bool control = pressedMode == kTrackControlHandle;
        const std::vector<KVHandleRef> refs =
            HandleRefsOf(entry.marks, control ? KVHandleRef::kControlHandle : KVHandleRef::kConnectionPoint);
        if (paint == nullptr || refs.empty()) break;
        m_document->AnnouncePaint(*paint);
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
          // With the new number in the marks, RouteHandlesOf hands the later steps the corner the
          // connector now uses. If corner 2 became 3, each knee mark of this entry ends up with 3.
          for (KVPartMark& mark : entry.marks) {
            if ((mark.kind & kPartRouteKnee) != 0) mark.a = handles.front().index;
          }
        }
        break;
      }
      default:
        break;
    }
  }
  UpdateDirtyArea();
  switch (pressedMode) {
    case kTrackVertex: return kTrackDraggingVertices;
    case kTrackControlHandle: return kTrackDraggingControlHandles;
    case kTrackConnectionPoint: return kTrackDraggingConnectionPoints;
    case kTrackKnee: return kTrackDraggingKnee;
    default: return kTrackDraggingRouteSegment;
  }
}

void CKalvenView::PartDragStep(KV_DPOINT delta) {
  for (KVSelectionEntry& entry : m_selection) {
    CKVPlaceObject* object = entry.object;
    // A negative drag mode tells that no drag is running on the object, as when BeginPartDrag
    // found no fitting marks on it.
    if (entry.marks.empty() || object->GetDragMode() < 0) continue;
    DrawObject(object);
    switch (m_trackingMode) {
      case kTrackDraggingVertices:
        if (CKVShape* shape = object->AsShape()) {
          const KVPointSelectionList points = PointSelectionsOf(VertexMarksOf(entry.marks));
          KVShapeDragInput input;
          input.point = m_currentPoint.snapped;
          input.vector = delta;
          input.entries = &points;
          shape->Drag(input);
        }
        break;
      case kTrackDraggingControlHandles:
      case kTrackDraggingConnectionPoints:
        if (CKVPaint* paint = object->AsPaint()) {
          const int32_t kind = m_trackingMode == kTrackDraggingControlHandles ? KVHandleRef::kControlHandle
                                                                              : KVHandleRef::kConnectionPoint;
          const std::vector<KVHandleRef> refs = HandleRefsOf(entry.marks, kind);
          paint->Drag(&refs, delta);
        }
        break;
      case kTrackDraggingKnee:
        if (CKVSmartConnector* connector = object->AsSmartConnector()) {
          // A corner follows the pointer and gets its place in the connector's parent coordinates;
          // a segment, below, gets the step's delta.
          connector->Drag(RouteHandlesOf(entry.marks, true), WorldToParent(*connector, m_currentPoint.snapped));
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
  // One flush serves the whole step, after the last object has moved and before the redraw. The
  // objects were drawn before their move too, so both the old and the new place are covered.
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  for (KVSelectionEntry& entry : m_selection) {
    if (!entry.marks.empty()) DrawObject(entry.object);
  }
  UpdateDirtyArea();
}

void CKalvenView::EndPartDrag(bool dropped) {
  CKVCommandHistory* history = RecordingHistory();
  // A control handle let go on a connection point glues to it.
  KVDropTarget target;
  const bool control = m_trackingMode == kTrackDraggingControlHandles;
  if (control && dropped) {
    KVHandleRef found;
    // The raw pointer place is used and not the snapped one, since snapping could carry the point
    // out of the tolerance around the connection point.
    if (CKVPlaceObject* owner = FindConnectionPointAt(m_currentPoint.raw, found)) {
      if (m_pressPoint.object == nullptr || owner != m_pressPoint.object) {
        target.glue = found;
        target.shape = owner->AsPaint();
      }
    }
  }
  for (KVSelectionEntry& entry : m_selection) {
    CKVPlaceObject* object = entry.object;
    // Marks are not asked about here, unlike in PartDragStep: a drag that was begun must be ended
    // even if its object has lost its marks since.
    if (object->GetDragMode() < 0) continue;
    DrawObject(object);
    switch (m_trackingMode) {
      case kTrackDraggingVertices:
        if (CKVShape* shape = object->AsShape()) {
          const KVPointSelectionList points = PointSelectionsOf(VertexMarksOf(entry.marks));
          shape->EndDrag(history, &m_tool, &points);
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
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
}

void CKalvenView::ReleasePartMode(int32_t mode) {
  if (IsPartDragMode(mode)) {
    EndPartDrag(true);
    return;
  }
  CKVPlaceObject* pressed = m_pressPoint.object;
  const bool shift = (m_pressModifiers & kModifierShift) != 0;
  // Stands ahead of the null check: a new point can be placed where no object was under the press,
  // and its owner is the first selected object.
  if (mode == kTrackAddConnectionPoint) {
    AddConnectionPointAtPointer();
    return;
  }
  if (pressed == nullptr) return;
  const KVPartMark part = m_pressPoint.hit;
  // The part click: with Shift the part is toggled; without, a marked part loses its mark and
  // another becomes the only one (a connection point always becomes the only one).
  if (shift) {
    if (!RemovePartMarkFor(pressed, part)) AddPartMarkFor(pressed, part);
    return;
  }
  // Has to be read before ClearPartMarks. Clicking the one marked vertex leaves no marks; clicking
  // another leaves just that one; clicking a marked connection point leaves it marked alone.
  const bool marked = HasPartMarkFor(pressed, part);
  ClearPartMarks(true);
  if (!marked || mode == kTrackConnectionPoint) AddPartMarkFor(pressed, part);
}

void CKalvenView::AddConnectionPointAtPointer() {
  CKVPlaceObject* first = GetFirstSelected();
  CKVPaint* paint = first != nullptr ? first->AsPaint() : nullptr;
  if (paint == nullptr || m_document == nullptr) return;
  DrawObject(paint);
  const int32_t row = paint->AddConnectionPoint(RecordingHistory(), m_currentPoint.snapped, -1);
  if (row < 0) return;
  // A point the user cannot see would look like nothing happened.
  const int32_t display = m_document->GetDisplayFlags();
  // The flag belongs to the document, so the connection points of its other objects are affected
  // too, hence InvalidateAll and not a redraw of one object.
  if ((display & CKVDocumentServices::kDisplayConnectionPoints) == 0) {
    m_document->SetDisplayFlags(display | CKVDocumentServices::kDisplayConnectionPoints);
    InvalidateAll();
  }
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  m_document->AnnouncePaint(*paint);
  // The new point becomes the only mark, or joins the others with Shift. Its row goes into the
  // mark as the index, in the way the hover test records found.index, so a later press on the
  // point can match it.
  if ((m_pressModifiers & kModifierShift) == 0) ClearPartMarks(true);
  AddPartMarkFor(paint, KVPartMark{kPartConnection, row, -1, -1, 1});
  DrawObject(paint);
}
