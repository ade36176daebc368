// Press to release is one user action of the document, and so one undo step; a cancel closes
// the same action and keeps the steps made. Objects move by the pointer's raw way snapped by
// their own points; ends and handles follow the snapped pointer.
#include "view/tools/select_tool.h"

#include <algorithm>
#include <cmath>

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/place_object.h"
#include "shell/base_view.h"
#include "view/interaction/part_drag_modes.h"
#include "view/tools/drag/part_clicks.h"
#include "view/tools/drag/rubber_band.h"
#include "view/tools/drag/view_constrained_drag.h"
#include "view/tools/drag/view_move_snap.h"
#include "view/tools/guide_tool.h"
#include "view/tools/redraw_levels.h"
#include "view/tools/text_tool.h"
#include "view/tools/tool_host.h"
#include "view/tools/vertex_tool.h"
#include "view/tools/view_drawing.h"

namespace {

// Modes a press leaves behind, waiting for the first movement; Move passes them to BeginDragMode,
// which begins the real drag. Adding a connection point is left out, so moving the pointer after
// that press begins no drag.
bool IsPressedDragMode(int32_t mode) {
  switch (mode) {
    case kTrackBeginPoint:
    case kTrackEndPoint:
    case kTrackMove:
    case kTrackTextBlock:
    case kTrackPin:
    case kTrackResize:
    case kTrackRotate:
    case kTrackSelectedByPress:
      return true;
    default:
      return IsPartPressMode(mode) && mode != kTrackAddConnectionPoint;
  }
}

bool IsDragMode(int32_t mode) {
  switch (mode) {
    case kTrackRotating:
    case kTrackResizing:
    case kTrackDraggingBegin:
    case kTrackDraggingEnd:
    case kTrackMoving:
    case kTrackMovingTextBlock:
    case kTrackMovingPin:
      return true;
    default:
      return IsPartDragMode(mode);
  }
}

}  // namespace

// The totals belong to one gesture. m_dragTotal sums the steps for the resize and for
// ReleaseMoving, so a rest from the gesture before would shift both.
void CKVSelectTool::BeginGesture() {
  m_copyMove.Reset();
  m_dragTotal = {0.0, 0.0};
  m_trackingCarry = {0.0, 0.0};
  m_copiedAtRelease = false;
}

// ---- press ----

bool CKVSelectTool::Press() {
  m_host.SetTrackingMode(kTrackAreaSelect);
  return true;
}

// Only records which part was pressed. The drag waits for Move, so a press let go without a
// movement is still a click for Release.
bool CKVSelectTool::PressOnHandle() {
  switch (m_host.GetToolId()) {
    case kToolSelect:
    case kToolRotate:
    case kToolTextBox:
    case kToolRectangle:
    case kToolEllipse:
    case kToolStamp:
      break;
    default:
      return false;
  }
  switch (m_host.GetPressPoint().hit.kind) {
    case kPartSize: m_host.SetTrackingMode(kTrackResize); break;
    case kPartBegin: m_host.SetTrackingMode(kTrackBeginPoint); break;
    case kPartEnd: m_host.SetTrackingMode(kTrackEndPoint); break;
    case kPartPin: m_host.SetTrackingMode(kTrackPin); break;
    case kPartRotation: m_host.SetTrackingMode(kTrackRotate); break;
    default: break;  // the press is taken without a mode
  }
  return true;
}

bool CKVSelectTool::PressOnSelectedBody() {
  const int32_t tool = m_host.GetToolId();
  if (m_host.GetPressPoint().hitKind != kHitBody || tool == kToolZoomBox || tool == kToolScrollHand ||
      tool == kToolDirectConnector || tool == kToolSmartConnector) {
    return false;  // a connector is drawn from a selected shape as from any other
  }
  // The Text Box tool drags the text block, not the object.
  m_host.SetTrackingMode(tool == kToolTextBox ? kTrackTextBlock : kTrackMove);
  return true;
}

bool CKVSelectTool::PressOnObject() {
  const KVMousePoint& press = m_host.GetPressPoint();
  if (press.hitKind != kHitObject) return false;
  switch (m_host.GetToolId()) {
    case kToolSelect:
    case kToolRotate:
    case kToolStamp:
      // Selecting already at the press lets the same press go on to drag the object. The separate
      // mode tells Release that the click has done its work; with kTrackMove, ClickSelectAtPoint
      // would toggle the object a second time.
      if (!m_host.IsObjectSelected(press.object)) {
        m_host.ToggleSelection(press.object, (m_host.GetPressModifiers() & kModifierShift) == 0);
        m_host.SetTrackingMode(kTrackSelectedByPress);
      } else {
        m_host.SetTrackingMode(kTrackMove);
      }
      return true;
    case kToolRectangle:
    case kToolEllipse:
      m_host.SetTrackingMode(kTrackMove);
      return true;
    default:
      return false;
  }
}

// ---- moves ----

bool CKVSelectTool::Move() {
  if (m_host.GetTrackingMode() == kTrackAreaSelect) {
    m_host.RepaintWindow();  // the rubber band follows
    return true;
  }
  const int32_t pressedMode = m_host.GetTrackingMode();
  const bool objectMove =
      pressedMode == kTrackMoving || pressedMode == kTrackMove || pressedMode == kTrackSelectedByPress;
  const KVMousePoint& now = m_host.GetCurrentPoint();
  const KVMousePoint& before = m_host.GetPreviousPoint();
  KV_DPOINT delta = objectMove ? KV_DPOINT{now.raw.x - before.raw.x, now.raw.y - before.raw.y}
                               : KV_DPOINT{now.snapped.x - before.snapped.x, now.snapped.y - before.snapped.y};
  // Without a step a pressed mode stays pressed, so a tremble within one snapped position does not
  // turn a click on a handle into a drag. A running resize goes on even then.
  if (delta.x == 0.0 && delta.y == 0.0 && pressedMode != kTrackResizing) return false;
  if (IsPressedDragMode(pressedMode)) {
    m_host.SetTrackingMode(BeginDragMode(pressedMode));
    // The grabbed point took the press point's place: the first step starts from it.
    const int32_t begun = m_host.GetTrackingMode();
    if (begun == kTrackDraggingBegin || begun == kTrackDraggingEnd || begun == kTrackResizing) {
      // Read again because BeginDragMode has moved the previous point onto the grabbed spot. An
      // end at x 10, pressed at 10.2 and now snapped to 12, steps by 2 and lands exactly on 12.
      delta = {now.snapped.x - before.snapped.x, now.snapped.y - before.snapped.y};
    }
  }
  const int32_t mode = m_host.GetTrackingMode();
  // The raw difference served only to detect a movement; the step that is made comes from here,
  // with the carry kept from step to step within the gesture.
  if (mode == kTrackMoving) delta = SnappedMoveDelta(m_host, m_host.EditCurrentPoint().raw, m_trackingCarry);
  if ((mode == kTrackDraggingBegin || mode == kTrackDraggingEnd) && IsShiftHeld(m_host.GetPressModifiers())) {
    // Worked out for the pressed object alone, but PerformDragStep gives the same delta to every
    // object it drags.
    delta = ConstrainedEndDelta(m_host.GetPressPoint().object, mode == kTrackDraggingBegin, now.snapped);
  }
  if (mode == kTrackDraggingVertices && IsShiftHeld(m_host.GetPressModifiers())) {
    delta = m_host.VertexTool().ConstrainedDelta();
  }
  if (IsDragMode(mode)) {
    m_host.MarkMoved();
    PerformDragStep(delta);
  }
  // Only a whole move can extend the offset of the last duplicate, which ReleaseMoving does; any
  // other mode drops it.
  if (mode != kTrackMoving) m_host.ForgetDuplicateOffset();
  return true;
}

// Begins the drags on the objects and answers the mode that follows, which Move stores. The number
// given to BeginDrag names the drag: 0 the whole object, 2 and 3 its begin and end, 4 the pin, 8 a
// size handle. For a handle, an end or the pin, a missing pressed object gives kTrackNone.
int32_t CKVSelectTool::BeginDragMode(int32_t pressedMode) {
  CKVCommandHistory* history = m_host.RecordingHistory();
  KVMousePoint& press = m_host.EditPressPoint();
  CKVPlaceObject* pressed = press.object;
  switch (pressedMode) {
    case kTrackSelectedByPress:
    case kTrackMove:
      // Ctrl held as the move of a selected object begins: the move drags copies.
      if (pressedMode == kTrackMove && (m_host.GetPressModifiers() & kModifierCtrl) != 0) m_copyMove.Begin();
      for (KVSelectionEntry& entry : m_host.GetSelectionList()) entry.object->BeginDrag(history, 0, nullptr, nullptr);
      m_guides.BeginDrags(history);
      return kTrackMoving;
    case kTrackResize: {
      if (pressed == nullptr) return kTrackNone;
      if (m_textBlocks.IsTextBlockHandle()) return m_textBlocks.BeginTextBlockResize(pressed, history);
      m_host.PartClicks().MarkPressPart(true);
      if (!m_host.PartClicks().IsLastClickedPart(pressed, press.hit)) m_host.PartClicks().ResetLastClickedPart();
      MovePressPointOnto(pressed->LocalToWorldPoint(pressed->GetHandlePoint(press.hit.a)));
      KVResizeRequest& resize = m_host.EditResizeRequest();
      // The request belongs to the host and is passed again at each resize step, so the last
      // resize is cleared out of it first. The starting size has to be read before the first step
      // changes the cells.
      resize = KVResizeRequest{};
      resize.hit = KVPlaceHandleHit{kPartSize, press.hit.a};
      resize.modifiers = m_host.GetPressModifiers();
      resize.startWidth = pressed->GetWidthCell().GetDouble();
      resize.startHeight = pressed->GetHeightCell().GetDouble();
      if (KVSelectionEntry* entry = m_host.FindSelectionEntry(pressed)) {
        entry->startWidth = resize.startWidth;
        entry->startHeight = resize.startHeight;
      }
      pressed->BeginDrag(history, 8, &resize, nullptr);
      return kTrackResizing;
    }
    case kTrackBeginPoint:
    case kTrackEndPoint:
      if (pressed == nullptr) return kTrackNone;
      m_host.PartClicks().MarkPressPart(true);
      MovePressPointOnto(pressedMode == kTrackBeginPoint ? pressed->GetWorldBegin() : pressed->GetWorldEnd());
      // Every marked point of its kind moves with the pressed one.
      for (KVSelectionEntry& entry : m_host.GetSelectionList()) {
        const int32_t kind = pressedMode == kTrackBeginPoint ? kPartBegin : kPartEnd;
        const bool marked = std::any_of(entry.marks.begin(), entry.marks.end(),
                                        [kind](const KVPartMark& mark) { return mark.kind == kind; });
        // The pressed object takes part even if its own entry carries no such mark.
        if (marked || entry.object == pressed) {
          entry.object->BeginDrag(history, pressedMode == kTrackBeginPoint ? 2 : 3, nullptr, nullptr);
        }
      }
      return pressedMode == kTrackBeginPoint ? kTrackDraggingBegin : kTrackDraggingEnd;
    case kTrackPin:
      if (pressed == nullptr) return kTrackNone;
      m_host.PartClicks().MarkPressPart(false);
      // The press point is not moved onto the pin, so the pin goes by the pointer's snapped steps
      // and keeps its distance from the pointer. Only the pressed object's pin is dragged.
      pressed->BeginDrag(history, 4, nullptr, nullptr);
      return kTrackMovingPin;
    case kTrackTextBlock:
      return m_textBlocks.BeginTextBlockDrag(pressed, history);
    default:
      return IsPartPressMode(pressedMode) ? m_host.VertexTool().BeginDrag(pressedMode) : pressedMode;
  }
}

void CKVSelectTool::MovePressPointOnto(KV_DPOINT grabbed) {
  // The grabbed end or handle follows the snapped pointer exactly, wherever on it the press was.
  for (KVMousePoint* record : {&m_host.EditPressPoint(), &m_host.EditPreviousPoint()}) {
    // Only the coordinates change: the press keeps its object and hit, which are still read later
    // in the gesture. The previous point has to change too, since Move takes the first step from
    // it.
    record->raw = grabbed;
    record->snapped = grabbed;
  }
}

void CKVSelectTool::PerformDragStep(KV_DPOINT delta) {
  const int32_t mode = m_host.GetTrackingMode();
  if (IsPartDragMode(mode)) {
    m_host.VertexTool().DragStep(delta);
    return;
  }
  m_redraw.BeginFrame();
  // One list serves the whole step, so exactly the objects drawn before the change are drawn again
  // after it, first at their old and then at their new places.
  const std::vector<CKVPlaceObject*> objects = m_host.DraggedObjects();
  for (CKVPlaceObject* object : objects) m_host.DrawObject(object);
  // Added before the loop, because the resize reads the total with this step in it.
  m_dragTotal = {m_dragTotal.x + delta.x, m_dragTotal.y + delta.y};
  for (CKVPlaceObject* object : objects) {
    switch (mode) {
      case kTrackResizing:
        if (!m_textBlocks.DragTextBlockResizeStep(object)) {
          // A resize gets the way from its start, a move only the last step: after steps of 3 and
          // 2 the resize is given 5, a move 2.
          object->Drag(m_dragTotal, nullptr, 0.0, &m_host.EditResizeRequest());
        }
        break;
      case kTrackMovingTextBlock: m_textBlocks.DragTextBlockStep(object, delta); break;
      default: object->Drag(delta, nullptr, 0.0, nullptr); break;
    }
  }
  if (mode == kTrackMoving) m_guides.Drag(delta);
  if (CKVChangeTracker* tracker = m_host.GetDocument()->GetChangeTracker()) {
    FlushChangeTracker(*tracker, true, true);
  }
  for (CKVPlaceObject* object : objects) m_host.DrawObject(object);
  m_host.UpdateDirtyArea();
  m_redraw.EndFrame();
}

// ---- release and cancel ----

bool CKVSelectTool::Release(POINT device, bool moved) {
  const int32_t mode = m_host.GetTrackingMode();
  // A mode still in its pressed form means that no drag began, so it is handled as a click; a
  // dragging form closes the drag. kTrackSelectedByPress falls to the default, its work being done
  // at the press.
  switch (mode) {
    case kTrackAreaSelect:
      if (!moved) {
        const KV_DPOINT model = m_host.DeviceToModel(device);
        // SelectObjectAtPointer reads the current point, so it is brought to the release position
        // first.
        m_host.UpdatePointer(model.x, model.y);
        SelectObjectAtPointer();
      } else {
        // The corners are sorted because the band can be drawn in any direction: from (80, 60) to
        // (20, 90) gives left 20, top 60, right 80, bottom 90.
        const POINT press = m_host.GetPressDevice();
        m_host.SelectInRectangle(RECT{std::min(press.x, device.x), std::min(press.y, device.y),
                                      std::max(press.x, device.x), std::max(press.y, device.y)},
                                 (m_host.GetPressModifiers() & kModifierShift) != 0);
      }
      return true;
    case kTrackMove:
      ClickSelectAtPoint();
      return true;
    case kTrackMoving:
      ReleaseMoving();
      return true;
    case kTrackResizing:
    case kTrackDraggingBegin:
    case kTrackDraggingEnd:
    case kTrackMovingPin:
    case kTrackMovingTextBlock:
      m_host.EndDragOfObjects();
      return true;
    case kTrackVertex:
    case kTrackControlHandle:
    case kTrackConnectionPoint:
    case kTrackAddConnectionPoint:
    case kTrackKnee:
    case kTrackRouteSegment:
    case kTrackDraggingVertices:
    case kTrackDraggingConnectionPoints:
    case kTrackDraggingControlHandles:
    case kTrackDraggingKnee:
    case kTrackDraggingRouteSegment:
      m_host.VertexTool().Release(device, moved);
      return true;
    case kTrackBeginPoint:
    case kTrackEndPoint:
      m_host.PartClicks().ClickLinePoint();
      return true;
    case kTrackPin:
    case kTrackResize:
    case kTrackRotate:
      m_host.PartClicks().ClickPressPart();
      return true;
    default:
      return false;
  }
}

void CKVSelectTool::ReleaseMoving() {
  // Ctrl at the release makes copies, unless the move has been dragging copies since its start.
  // This path returns early, so neither the duplicate offset nor EndDragOfObjects below is
  // reached.
  if ((m_host.GetReleaseModifiers() & kModifierCtrl) != 0 && !m_copyMove.IsActive()) {
    m_copyMove.CopyAtRelease(m_dragTotal);
    m_copiedAtRelease = true;
    return;
  }
  // A dragged duplicate makes its whole distance from the original the next step.
  const CKVPaint* lastDuplicated = m_host.GetLastDuplicated();
  if (m_host.IsDuplicateOffsetValid() && lastDuplicated != nullptr && m_host.GetFirstSelected() == lastDuplicated) {
    // With an offset of (10, 0) and the duplicate dragged on by (5, 5), the next offset is (15,
    // 5).
    const KV_DPOINT offset = m_host.GetDuplicateOffset();
    m_host.ReplaceDuplicateOffset({offset.x + m_dragTotal.x, offset.y + m_dragTotal.y});
  } else {
    m_host.ReplaceDuplicateOffset(m_dragTotal);
  }
  m_host.EndDragOfObjects();
  // Dragged back to where it began (or held there by the snap): nothing moved. The steps add up
  // to the way back only within rounding.
  constexpr double kNoDistance = 1e-9;
  // A move of copies is kept even if it ends where it began, because it is more than a change of
  // place.
  if (std::abs(m_dragTotal.x) < kNoDistance && std::abs(m_dragTotal.y) < kNoDistance && !m_copyMove.IsActive()) {
    m_host.DiscardGestureChanges();
  }
}

void CKVSelectTool::Cancel() {
  for (KVSelectionEntry& entry : m_host.GetSelectionList()) {
    // A negative drag mode means the object is not being dragged. EndTextBlockDrag is asked first,
    // and the object's own EndDrag, without a history, is called only when that answers false.
    if (entry.object->GetDragMode() >= 0 && !m_textBlocks.EndTextBlockDrag(entry.object)) {
      entry.object->EndDrag(nullptr, nullptr);
    }
  }
}

void CKVSelectTool::Overlay(QPainter& painter) const {
  if (m_host.IsTracking() && m_host.GetTrackingMode() == kTrackAreaSelect) {
    PaintRubberBand(painter, m_host.GetPressDevice(), m_host.GetCurrentPoint().device);
  }
}

// ---- selecting at the pointer ----

void CKVSelectTool::SelectObjectAtPointer() {
  CKVMasterGroup* shown = m_host.GetShownContainer();
  const KV_DPOINT point = m_host.GetCurrentPoint().snapped;
  CKVPlaceObject* top = shown != nullptr ? shown->HitTestMembersRect(m_host.GetTool(), point) : nullptr;
  if (top == nullptr) {
    // A click on empty space clears the selection even with Shift held.
    m_host.ClearSelection();
    return;
  }
  m_host.ToggleSelection(top, (m_host.GetPressModifiers() & kModifierShift) == 0);
}

void CKVSelectTool::ClickSelectAtPoint() {
  CKVPlaceObject* top = m_host.GetShownContainer()->HitTestMembersRect(m_host.GetTool(), m_host.GetCurrentPoint().snapped);
  if (top == nullptr) top = m_host.BodyTest(m_host.GetCurrentPoint().snapped);
  // The click rule decides: with Shift it takes a selected object out.
  if (top != nullptr) m_host.ToggleSelection(top, true);
  // Clicking a selected object switches between the Rotate tool and the tool in use.
  if (m_host.GetPressPoint().hitKind == kHitBody && m_host.IsSmartToolSwitching()) {
    // Judged by what the press hit, so the click that first selects an object does not switch.
    // With Select in use one click on the selected object goes to Rotate, and the next goes back
    // to the previous tool.
    m_host.SetTool(m_host.GetToolId() == kToolRotate ? m_host.GetPreviousToolId() : kToolRotate);
  }
}
