// What lies under the pointer and the cursor that announces what a press would do there: a
// handle of a selected object, the body of a selected object, another object, or nothing.
#include <QCursor>
#include <cmath>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/placed/guide.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "view/interaction/part_drag_modes.h"
#include "view/kalven_view.h"

namespace {

// Inside a frame too small on screen for its handles a press takes the body, so that a small
// shape is moved rather than squashed; its handles are still taken just outside it.
bool InsideFrameTooSmallForHandles(CKVPlaceObject& object, KV_DPOINT point, KV_DPOINT tolerance) {
  // A line keeps its handles however short it is.
  if (object.IsOneDimensional()) return false;
  // Both sides must exceed four tolerances for the handles to win: with a tolerance of 2 by 2, a
  // frame of 20 by 6 counts as too small because 6 is not above 8.
  const double width = object.GetWidthCell().GetDouble();
  const double height = object.GetHeightCell().GetDouble();
  // Three handles along a side, each taking a tolerance to either side of it.
  if (width > 4 * tolerance.x && height > 4 * tolerance.y) return false;
  // From here on the point is in the object's own frame, so the comparison also holds for a turned
  // object. A point exactly on the border is not inside and leaves the handle its hit.
  object.WorldToLocal(point);
  return point.x > 0.0 && point.x < width && point.y > 0.0 && point.y < height;
}

constexpr double kPi = 3.1415926535;
// The angle of an upright guide.
constexpr double kVerticalGuideAngle = 1.57079632675;
constexpr int32_t kCursorResizeDiagonalA = 3009;  // top-right to bottom-left
constexpr int32_t kCursorResizeDiagonalB = 3010;  // top-left to bottom-right
constexpr int32_t kCursorResizeVertical = 3011;
constexpr int32_t kCursorResizeHorizontal = 3012;
// The "Ready" text of the first status pane.
constexpr std::u16string_view kStatusReady = u"Ready";

// The handle number seen after the object's flips.
int32_t MirroredHandle(int32_t handle, bool flipX, bool flipY) {
  // Each table swaps the handles across one axis and leaves the two on that axis alone. With both
  // flips handle 0 becomes 6, then 4, the opposite corner. The handle must be 0 to 7, as it
  // indexes the tables unchecked.
  static constexpr int32_t kVertical[8] = {6, 5, 4, 3, 2, 1, 0, 7};
  static constexpr int32_t kHorizontal[8] = {2, 1, 0, 7, 6, 5, 4, 3};
  if (flipY) handle = kVertical[handle];
  if (flipX) handle = kHorizontal[handle];
  return handle;
}

// Several ids share one Qt shape, so the shape cannot be turned back into an id; code that needs
// to know the cursor has to keep the id.
Qt::CursorShape ShapeOfCursor(int32_t id) {
  switch (id) {
    case kCursorHandle:
    case kCursorEndVertex:
    case kCursorConnectionPoint:
    case kCursorMove: return Qt::SizeAllCursor;
    case kCursorNewConnectionPoint:
    case kCursorInsertVertex:
    case kCursorSplitOutline: return Qt::CrossCursor;
    case kCursorCopy:
    case kCursorGuideVerticalCopy:
    case kCursorGuideOtherCopy: return Qt::DragCopyCursor;
    case kCursorHyperlink: return Qt::PointingHandCursor;
    case kCursorResizeDiagonalA: return Qt::SizeBDiagCursor;
    case kCursorResizeDiagonalB: return Qt::SizeFDiagCursor;
    case kCursorResizeVertical: return Qt::SizeVerCursor;
    case kCursorResizeHorizontal: return Qt::SizeHorCursor;
    case kCursorPan: return Qt::OpenHandCursor;
    case kCursorPanCaptured: return Qt::ClosedHandCursor;
    case kCursorRotationBody:
    case kCursorRotationPin:
    case kCursorRectangle:
    case kCursorEllipse:
    case kCursorSmartConnector:
    case kCursorDirectConnector:
    case kCursorSmartGlue:
    case kCursorDirectGlue: return Qt::CrossCursor;
    case kCursorTextNothing: return Qt::IBeamCursor;
    default:
      // The I-beams that lean with the text under the pointer.
      if (id >= kCursorIBeamFirst && id < kCursorIBeamFirst + kCursorIBeamCount) return Qt::IBeamCursor;
      return Qt::ArrowCursor;
  }
}

// A move keeps its cursor's family and shows whether it copies; other cursors stay.
int32_t MoveOrCopyCursor(int32_t id, bool copy) {
  struct MoveCopyCursorPair {
    int32_t move;
    int32_t copy;
  };
  static constexpr MoveCopyCursorPair kPairs[] = {{kCursorMove, kCursorCopy},
                                                  {kCursorGuideVertical, kCursorGuideVerticalCopy},
                                                  {kCursorGuideOther, kCursorGuideOtherCopy}};
  for (const MoveCopyCursorPair& pair : kPairs) {
    // Either half of a pair matches, because the id passed in may already be the copy cursor from
    // an earlier test. That lets the cursor go back to the move form when copying stops.
    if (id == pair.move || id == pair.copy) return copy ? pair.copy : pair.move;
  }
  return id;
}

}  // namespace

// Picks one of four resize cursors. An upright object is answered from the handle number alone; a
// turned one, or a line, from the direction in which the handle lies from the centre of the frame.
int32_t CKalvenView::ResizeCursorFor(CKVPlaceObject* object, int32_t handle) {
  if (object == nullptr || handle < 0 || handle > 7) return kCursorArrow;
  double w = object->GetWidthCell().GetDouble();
  double h = object->GetHeightCell().GetDouble();
  double angle = object->GetAngleCell().GetDouble();
  // An object's angle counts within its group, so the angles of the enclosing groups are added up:
  // 0.2 inside a group turned by 0.3 gives 0.5. The walk ends at the first parent that is no
  // group.
  for (CKVObject* parent = object->GetParent(); parent != nullptr && parent->AsGroup() != nullptr;) {
    CKVPlaceObject* group = static_cast<CKVPlaceObject*>(parent->AsGroup());
    angle += group->GetAngleCell().GetDouble();
    parent = group->GetParent();
  }
  if (!object->IsOneDimensional() && std::fabs(angle) <= 1e-6) {
    switch (MirroredHandle(handle, object->GetFlipXCell().GetValue(),
                           object->GetFlipYCell().GetValue())) {
      case 0: case 4: return kCursorResizeDiagonalB;
      case 1: case 5: return kCursorResizeVertical;
      case 2: case 6: return kCursorResizeDiagonalA;
      default: return kCursorResizeHorizontal;
    }
  }
  // A zero side takes the length of the other, and two zero sides become 1, so that the division
  // for the aspect is defined. A frame of 100 by 0 is treated as 100 by 100.
  if (w == 0 && h == 0) w = h = 1;
  if (w == 0) w = h;
  if (h == 0) h = w;
  // Handles run around the frame from (0, 0): top, right side, bottom, left side.
  static constexpr double kHandleX[8] = {0.0, 0.5, 1.0, 1.0, 1.0, 0.5, 0.0, 0.0};
  static constexpr double kHandleY[8] = {0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 0.5};
  double dx = (kHandleX[handle] - 0.5) * w;
  double dy = (kHandleY[handle] - 0.5) * h;
  // The longer side's share is evened out so that a corner lies at 45 degrees whatever the
  // proportions. For handle 4 of a 200 by 100 frame, dx is 100 and dy 50; the aspect of 2 raises
  // dy to 100, and the direction is a quarter of pi.
  const double aspect = w / h;
  if (aspect > 1) {
    dy *= aspect;
  } else {
    dx /= aspect;
  }
  double direction = std::atan2(dy, dx) + angle;
  // A resize cursor points both ways, so opposite directions are folded into one half turn. fmod
  // keeps the sign, hence the added pi: handle 0 of an unturned square lies at -0.75 pi, which
  // becomes 0.25 pi, the same as handle 4.
  direction = std::fmod(direction, kPi);
  if (direction < 0) direction += kPi;
  // The bounds cut the half turn into four sectors of 45 degrees each. The horizontal one wraps
  // around zero and therefore needs two comparisons.
  if (direction < 0.12222 * kPi || direction >= 0.87222 * kPi) return kCursorResizeHorizontal;
  if (direction < 0.37222 * kPi) return kCursorResizeDiagonalB;
  if (direction < 0.62222 * kPi) return kCursorResizeVertical;
  return kCursorResizeDiagonalA;
}

// Looks for a handle of the selected objects in selection order and stops at the first one found,
// recording it in m_currentPoint. Returns its cursor, or -1 for none; kind and the record can be
// filled even when the cursor is -1.
int32_t CKalvenView::HandleTest(KV_DPOINT point, int32_t& kind) {
  kind = 0;
  m_textTool.ForgetTextBlockHandle();
  const KV_DPOINT tolerance = m_tool.GetHitTolerance();
  const bool rotate = m_toolId == kToolRotate;
  const bool connectorTool = m_toolId == kToolSmartConnector || m_toolId == kToolDirectConnector;
  for (const KVSelectionEntry& entry : m_selection) {
    KVPartMark part;
    // With the outline tools a vertex goes before the frame's handles. A part without a cursor
    // ends the search on this object, and the next selected one is tried.
    if (IsVertexHandleTool(m_toolId) && m_vertexTool.PartHandleTest(entry.object, point, part)) {
      const int32_t cursor = m_vertexTool.PartHandleCursor(entry.object, part);
      if (cursor < 0) continue;
      m_currentPoint.object = entry.object;
      m_currentPoint.hitKind = kHitHandle;
      m_currentPoint.hit = part;
      kind = part.kind;
      return cursor;
    }
    if (m_toolId == kToolVertex) continue;  // vertices only
    KVPlaceHandleHit hit;
    // The Rotate tool offers the pin and the turning corners in place of the size corners; the
    // connector tools also the knees of a route.
    CKVPlaceObject* found = entry.object->TrackHandle(tolerance, point, rotate ? 3 : connectorTool ? m_toolId : 0, hit);
    // Other part handles are asked for only after the frame's own handles have missed. Just the
    // kind and first index are carried over; the mark recorded below gets fixed values for the
    // rest.
    if (found == nullptr && m_vertexTool.PartHandleTest(entry.object, point, part)) {
      found = entry.object;
      hit = KVPlaceHandleHit{part.kind, part.a};
    }
    if (found == nullptr) continue;
    // Skipping the size handle here lets the later body test claim the point, so the press moves
    // the object.
    if (hit.kind == kPartSize && !rotate && InsideFrameTooSmallForHandles(*found, point, tolerance)) continue;
    m_currentPoint.object = found;
    m_currentPoint.hitKind = kHitHandle;
    m_currentPoint.hit = KVPartMark{hit.kind, hit.index, -1, -1, 1};
    kind = hit.kind;
    return CursorForHandleKind(found, m_currentPoint.hit, rotate);
  }
  return m_toolId == kToolTextBox ? m_textTool.TextBlockHandleTest(point, kind) : -1;
}

// Returns -1 for a handle the active tool does not offer: line ends under the Rotate tool, the pin
// and the turning corners under the others. ToolHitTest then goes on as if no handle had been hit.
int32_t CKalvenView::CursorForHandleKind(CKVPlaceObject* object, const KVPartMark& hit,
                                         bool rotateTool) {
  switch (hit.kind) {
    case kPartSize: return ResizeCursorFor(object, hit.a);
    case kPartBegin:
    case kPartEnd: return rotateTool ? -1 : kCursorHandle;
    case kPartPin: return rotateTool ? kCursorRotationPin : -1;
    case kPartRotation: return rotateTool ? kCursorRotationBody : -1;
    default: return m_vertexTool.PartHandleCursor(object, hit);
  }
}

CKVPlaceObject* CKalvenView::BodyTest(KV_DPOINT point) {
  for (const KVSelectionEntry& entry : m_selection) {
    // The answer is the selected object itself, whatever object HitTestRect returns for the hit.
    if (entry.object->HitTestRect(m_tool, point) != nullptr) return entry.object;
  }
  return nullptr;
}

// Finds the first guide under the point and puts it in the current record, replacing what was
// there. Without a hit it returns -1 and leaves the record alone.
int32_t CKalvenView::GuideTest(KV_DPOINT point) {
  if (m_page == nullptr) return -1;
  const KVGuideView view = GuideViewOf();
  for (const auto& service : m_page->ServiceObjects()) {
    if (!service->IsKindOf(kKindGuide)) continue;
    CKVGuide& guide = static_cast<CKVGuide&>(*service);
    if (!HitTestGuide(guide, view, point)) continue;
    m_currentPoint.object = nullptr;
    // The guide travels in the untyped pointer, and PressOnGuide casts it back on the strength of
    // kHitGuide, so the two must be set together.
    m_currentPoint.pointer = &guide;
    m_currentPoint.hitKind = kHitGuide;
    const double angle = guide.GetAngleCell().GetDouble();
    // The tolerance also absorbs the shortened pi: a guide at the full-precision half pi is off by
    // about 4.5e-11 and still counts as upright.
    return std::fabs(angle - kVerticalGuideAngle) < 1e-9 ? kCursorGuideVertical : kCursorGuideOther;
  }
  return -1;
}

// Renews the current record for this point and returns the cursor id to show. A running gesture,
// the space bar and a tool with a cursor of its own are answered in that order before any object
// or guide is looked for.
int32_t CKalvenView::HitTestAtPointer(KV_DPOINT point) {
  // The old hit is saved before it is cleared, so the previous record tells what the last test
  // found.
  m_previousPoint.hit = m_currentPoint.hit;
  m_previousPoint.object = m_currentPoint.object;
  m_previousPoint.hitKind = m_currentPoint.hitKind;
  m_previousPoint.raw = m_currentPoint.raw;
  m_previousPoint.snapped = m_currentPoint.snapped;
  m_currentPoint.hit.kind = 0;
  m_currentPoint.object = nullptr;
  m_currentPoint.hitKind = kHitNothing;
  m_currentPoint.pointer = nullptr;
  // During a gesture the pointer is not tested against objects in general. Modes that merely
  // return a cursor leave the record empty, while those that seek a target under the pointer go
  // through their own test.
  if (m_trackingMode != kTrackNone) {
    if (m_trackingMode == kTrackAddConnectionPoint) return kCursorNewConnectionPoint;
    if (m_trackingMode == kTrackConnectionPoint) return kCursorConnectionPoint;
    if (m_trackingMode == kTrackDraggingControlHandles) return m_vertexTool.ControlDragHoverTest(point);
    if (CKVGlueTargetFinder::IsTargetMode(m_trackingMode)) return m_glueTargets.DragCursor(point);
    if (m_trackingMode == kTrackMove || m_trackingMode == kTrackMoving) {
      // Ctrl is read at each test, so pressing it in mid-move changes the cursor. Once the copies
      // themselves are being dragged, letting go of it no longer does.
      const bool copy = (GetModifierFlags() & kModifierCtrl) != 0 || m_selectTool.IsCopyMove();
      return MoveOrCopyCursor(m_cursorId, copy);
    }
    return m_cursorId;
  }
  if (m_spaceDown) return m_zoomTool.PanCursor();
  for (CKVViewTool* tool : ViewTools()) {
    const int32_t cursor = tool->Cursor();
    if (cursor >= 0) return cursor;
  }
  const bool movesObjects = m_toolId == kToolSelect || m_toolId == kToolRotate;
  // This test must run before the one for guides: a guide that is hit overwrites the record, so
  // where a guide crosses an object's body the press goes to the guide.
  const int32_t toolCursor = ToolHitTest(point);
  // Guides come after the tool's own test, unless that found a handle to drag.
  if (movesObjects && toolCursor != (m_toolId == kToolSelect ? kCursorHandle : kCursorRotationBody)) {
    const int32_t guideCursor = GuideTest(point);
    if (guideCursor >= 0) return guideCursor;
  }
  return toolCursor;
}

// Tries the candidates in order of precedence: glue targets for the connector tools, handles,
// bodies of selected objects, then other objects of the page. The first hit fills the record and
// decides the cursor; if there is none, the tool's own cursor is returned.
int32_t CKalvenView::ToolHitTest(KV_DPOINT point) {
  int32_t cursor = kCursorArrow;
  int32_t kind = 0;
  // The Text tool looks only for text: the first object of the page with a character there.
  if (m_toolId == kToolText) {
    if (m_page == nullptr) return kCursorTextNothing;
    for (const auto& member : m_page->Children()) {
      CKVText* text = member->FindTextBlock();
      if (text == nullptr || text->HitTestText(point) == nullptr) continue;
      m_currentPoint.object = member.get();
      m_currentPoint.hitKind = kHitObject;
      if (ShowHyperlinkStatus(member.get(), point)) return kCursorHyperlink;
      return CKVInPlaceEditor::CursorForAngle(text->GetAngleInView(m_tool));
    }
    return kCursorTextNothing;
  }
  if (m_toolId == kToolVertex) return m_vertexTool.VertexToolHitTest(point);
  if (m_toolId == kToolConnectionPoint) return m_vertexTool.ConnectionPointToolHitTest(point);
  const int32_t glueCursor = m_glueTargets.ConnectorToolHover(point);
  if (glueCursor >= 0) return glueCursor;
  const int32_t handleCursor = HandleTest(point, kind);
  if (handleCursor >= 0) return handleCursor;
  // HandleTest may have recorded a handle and still returned -1, such as a line end under the
  // Rotate tool. That record is wiped so that it cannot pass for a hit.
  m_currentPoint.object = nullptr;
  m_currentPoint.hitKind = kHitNothing;
  m_currentPoint.hit.kind = 0;
  // Selected objects are asked before the rest of the page, so one that lies beneath another can
  // still be dragged.
  if (CKVPlaceObject* body = BodyTest(point)) {
    m_currentPoint.object = body;
    m_currentPoint.hitKind = kHitBody;
    return m_toolId == kToolTextBox ? kCursorTextBlock : kCursorMove;
  }
  if (m_toolId == kToolTextBox && m_textTool.SelectedTextBlockTest(point)) return kCursorTextBlock;
  // Only these two tools take hold of an unselected object by its body; over one, a drawing tool
  // keeps its own cursor.
  if (m_page != nullptr && (m_toolId == kToolSelect || m_toolId == kToolRotate)) {
    if (CKVPlaceObject* top = m_page->HitTestMembersRect(m_tool, point)) {
      m_currentPoint.object = top;
      m_currentPoint.hitKind = kHitObject;
      return ShowHyperlinkStatus(top, point) ? kCursorHyperlink : kCursorMove;
    }
  }
  switch (m_toolId) {
    case kToolSelect:
    case kToolRotate: cursor = m_captured ? kCursorCaptured : kCursorArrow; break;
    case kToolRectangle: cursor = kCursorRectangle; break;
    case kToolEllipse: cursor = kCursorEllipse; break;
    case kToolText:
    case kToolTextBox: cursor = kCursorTextNothing; break;
    case kToolLine: cursor = 3021; break;
    case kToolSector: cursor = 3022; break;
    case kToolArc: cursor = 3023; break;
    case kToolSpline: cursor = 3024; break;
    case kToolSmartConnector: cursor = kCursorSmartConnector; break;
    case kToolDirectConnector: cursor = kCursorDirectConnector; break;
    case kToolConnectionPoint: cursor = 3007; break;
    default: break;
  }
  return cursor;
}

void CKalvenView::UpdateHover(KV_DPOINT point) {
  // The record's points stay: the pointer code moves them, so drag steps see their delta.
  SetViewCursor(HitTestAtPointer(point));
  // The marker depends on the record that the hit test has just renewed, so it is refreshed last.
  m_glueTargets.RefreshMarker();
}

void CKalvenView::SetViewCursor(int32_t id) {
  // An unchanged id ends here, so the status text and the window's cursor are not set again on
  // each pointer move.
  if (id == m_cursorId) return;
  // Changing to a cursor other than the hyperlink one puts the pane back to "Ready"; the hyperlink
  // cursor leaves the text as it is.
  if (id != kCursorHyperlink) m_statusText = std::u16string(kStatusReady);
  // The id is kept because HitTestAtPointer returns it again while a gesture runs and derives the
  // move or copy cursor from it.
  m_cursorId = id;
  setCursor(QCursor(ShapeOfCursor(id)));
}
