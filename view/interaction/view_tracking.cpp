// Mouse tracking: the press chooses a tracking mode from the tool, what lies under the pointer and
// the keys; the first move turns it into its drag mode and begins the drag on the objects; each
// move is one drag step; the release commits. Press to release is one user action of the
// document, and so one undo step; a cancel closes the same action and keeps the steps made.
#include <algorithm>
#include <cmath>

#include "model/base/preferences.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command_history.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "view/interaction/part_drag_modes.h"
#include "view/kalven_view.h"

namespace {

// A release this close to the press (squared pixels) is a click.
constexpr int kClickRadiusSquared = 9;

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

CKVCommandHistory* CKalvenView::RecordingHistory() const {
  if (m_document == nullptr) return nullptr;
  CKVCommandHistory& history = m_document->GetHistory();
  return history.IsRecording() ? &history : nullptr;
}

std::vector<CKVPlaceObject*> CKalvenView::DraggedObjects() const {
  std::vector<CKVPlaceObject*> objects;
  for (const KVSelectionEntry& entry : m_selection) {
    if (entry.object->GetDragMode() >= 0) objects.push_back(entry.object);
  }
  return objects;
}

// ---- press ----

void CKalvenView::OnToolButtonDown(POINT device, int modifiers) {
  if (m_page == nullptr || m_document == nullptr || m_captured) return;
  m_tipText.clear();
  const KV_DPOINT model = DeviceToModel(device);
  UpdateStatusTexts(&model);
  // A press in the edited text belongs to the editor; anywhere else it ends the edit first.
  if (m_textEditor.IsEditing()) {
    if (m_textEditor.ContainsPoint(model)) {
      m_textEditor.OnEditMouseDown(model);
      return;
    }
    m_textEditor.FinishTextEdit(false);
  }
  m_captured = true;
  m_copyMove = 0;
  m_moved = false;
  m_pressModifiers = modifiers;
  // The press keeps which Shift key is down: 1 the left one, 2 the right one.
  if ((modifiers & kModifierShift) != 0) m_pressModifiers = (modifiers & ~kModifierShift) | (m_leftShift != 0 ? 1 : 2);
  m_ctrlAtPress = (modifiers & kModifierCtrl) != 0;
  UpdateHover(model);
  // The press keeps the guide the hover found.
  BeginPointerPress(0, m_currentPoint.pointer, model.x, model.y);
  m_pressDevice = device;
  m_pressPoint.device = device;
  m_currentPoint.device = device;
  m_previousPoint.device = device;
  m_dragTotal = {0.0, 0.0};
  m_trackingCarry = {0.0, 0.0};
  m_document->BeginUserAction(true);
  m_actionOpen = true;
  if (m_spaceDown) {
    m_zoomTool.BeginPan();
  } else if (!m_vertexTool.PressOnConnectionPoint() && !m_guideTool.Press() && !PressOnHandle() && !PressOnSelectedBody() &&
             !PressOnObject()) {
    BeginToolTracking();
  }
  UpdateDirtyArea();
}

bool CKalvenView::PressOnHandle() {
  if (m_pressPoint.hitKind != kHitHandle) return false;
  if (m_vertexTool.PressOnPartHandle()) return true;
  switch (m_toolId) {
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
  switch (m_pressPoint.hit.kind) {
    case kPartSize: SetTrackingMode(kTrackResize); break;
    case kPartBegin: SetTrackingMode(kTrackBeginPoint); break;
    case kPartEnd: SetTrackingMode(kTrackEndPoint); break;
    case kPartPin: SetTrackingMode(kTrackPin); break;
    case kPartRotation: SetTrackingMode(kTrackRotate); break;
    default: break;  // the press is taken without a mode
  }
  return true;
}

bool CKalvenView::PressOnSelectedBody() {
  if (m_pressPoint.hitKind != kHitBody || m_toolId == kToolZoomBox || m_toolId == kToolScrollHand ||
      m_toolId == kToolDirectConnector || m_toolId == kToolSmartConnector) {
    return false;  // a connector is drawn from a selected shape as from any other
  }
  // The Text Box tool drags the text block, not the object.
  SetTrackingMode(m_toolId == kToolTextBox ? kTrackTextBlock : kTrackMove);
  return true;
}

bool CKalvenView::PressOnObject() {
  if (m_pressPoint.hitKind != kHitObject) return false;
  switch (m_toolId) {
    case kToolSelect:
    case kToolRotate:
    case kToolStamp:
      if (!IsObjectSelected(m_pressPoint.object)) {
        ToggleSelection(m_pressPoint.object, (m_pressModifiers & kModifierShift) == 0);
        SetTrackingMode(kTrackSelectedByPress);
      } else {
        SetTrackingMode(kTrackMove);
      }
      return true;
    case kToolRectangle:
    case kToolEllipse:
      SetTrackingMode(kTrackMove);
      return true;
    case kToolText: {
      // The text under the pointer opens where it was pressed: the press ends here as a click
      // that selected its object, and is then given again, now to the editor.
      CKVPaint* paint = m_pressPoint.object->AsPaint();
      if (paint == nullptr) return false;
      ToggleSelection(m_pressPoint.object, true);
      const POINT device = m_pressDevice;
      const int modifiers = m_pressModifiers;
      const KV_DPOINT pressed = DeviceToModel(device);
      OnToolButtonUp(device, modifiers);
      // Starting the edit may zoom in on small text: the press goes where that point now is.
      if (m_textEditor.BeginTextEdit(paint->GetTextBlock(), false)) {
        OnToolButtonDown(ModelToDevice(pressed), modifiers);
      }
      return true;
    }
    default:
      return false;
  }
}

void CKalvenView::BeginToolTracking() {
  if (m_vertexTool.Press()) return;
  if (m_zoomTool.Press() || m_shapeTool.Press() || m_lineTool.Press()) return;
  SetTrackingMode(kTrackAreaSelect);
}

// ---- moves ----

void CKalvenView::OnToolMouseMove(POINT device, int modifiers) {
  if (m_page == nullptr) return;
  const KV_DPOINT model = DeviceToModel(device);
  UpdateStatusTexts(&model);
  if (m_textEditor.IsEditing() && !m_captured &&
      (m_textEditor.IsMouseSelecting() || m_textEditor.ContainsPoint(model))) {
    SetViewCursor(m_textEditor.CursorAt(model));
    // Selecting on past the window's edge scrolls it.
    StopAutoScrollInside(device);
    if (m_textEditor.IsMouseSelecting()) CheckAutoScroll(device);
    m_textEditor.OnEditMouseMove(model);
    return;
  }
  UpdateHover(model);
  StopAutoScrollInside(device);
  if (!m_captured) {
    m_previousPoint.device = m_currentPoint.device;
    m_currentPoint.device = device;
    UpdateTips();
    return;
  }
  m_pressModifiers = (m_pressModifiers & ~kModifierCtrl) | (modifiers & kModifierCtrl);
  CheckAutoScroll(device);
  DispatchTrackingMove(device);
  // The size and angle this step gave the object, not the ones before it.
  UpdateStatusTexts(&model);
}

void CKalvenView::DispatchTrackingMove(POINT device) {
  m_previousPoint.device = m_currentPoint.device;
  m_currentPoint.device = device;
  const KV_DPOINT model = DeviceToModel(device);
  UpdatePointer(model.x, model.y);
  const bool previewChanged = m_glueTargets.UpdatePreview();
  if (m_trackingMode == kTrackAreaSelect) {
    update();  // the rubber band follows
    return;
  }
  for (CKVViewTool* tool : ViewTools()) {
    if (tool->Move()) return;
  }
  // Objects move by the pointer's raw way, snapped by their own points.
  const bool objectMove = m_trackingMode == kTrackMoving || m_trackingMode == kTrackMove ||
                          m_trackingMode == kTrackSelectedByPress;
  const KVMousePoint& now = m_currentPoint;
  const KVMousePoint& before = m_previousPoint;
  KV_DPOINT delta = objectMove ? KV_DPOINT{now.raw.x - before.raw.x, now.raw.y - before.raw.y}
                               : KV_DPOINT{now.snapped.x - before.snapped.x, now.snapped.y - before.snapped.y};
  if (delta.x == 0.0 && delta.y == 0.0 && m_trackingMode != kTrackResizing) {
    if (previewChanged) update();
    return;
  }
  if (IsPressedDragMode(m_trackingMode)) {
    SetTrackingMode(BeginDragMode(m_trackingMode));
    // The grabbed point took the press point's place: the first step starts from it.
    if (m_trackingMode == kTrackDraggingBegin || m_trackingMode == kTrackDraggingEnd ||
        m_trackingMode == kTrackResizing) {
      delta = {now.snapped.x - before.snapped.x, now.snapped.y - before.snapped.y};
    }
  }
  if (m_trackingMode == kTrackMoving) delta = ComputeMoveDelta();
  if ((m_trackingMode == kTrackDraggingBegin || m_trackingMode == kTrackDraggingEnd) && IsShiftHeld(m_pressModifiers)) {
    delta = ComputeConstrainedDelta();
  }
  if (m_trackingMode == kTrackDraggingVertices && IsShiftHeld(m_pressModifiers)) delta = m_vertexTool.ConstrainedDelta();
  if (IsDragMode(m_trackingMode)) {
    m_moved = true;
    PerformDragStep(delta);
  }
  if (m_trackingMode != kTrackMoving) {
    m_duplicateOffset = {33.0, 33.0};
    m_duplicateOffsetValid = 0;
    m_lastDuplicated = nullptr;
  }
}

int32_t CKalvenView::BeginDragMode(int32_t pressedMode) {
  CKVCommandHistory* history = RecordingHistory();
  CKVPlaceObject* pressed = m_pressPoint.object;
  switch (pressedMode) {
    case kTrackSelectedByPress:
    case kTrackMove:
      // Ctrl held as the move of a selected object begins: the move drags copies.
      if (pressedMode == kTrackMove && (m_pressModifiers & kModifierCtrl) != 0) BeginCopyMove();
      for (KVSelectionEntry& entry : m_selection) entry.object->BeginDrag(history, 0, nullptr, nullptr);
      m_guideTool.BeginDrags(history);
      return kTrackMoving;
    case kTrackResize:
      if (pressed == nullptr) return kTrackNone;
      if (m_textTool.IsTextBlockHandle()) return m_textTool.BeginTextBlockResize(pressed, history);
      m_partClicks.MarkPressPart(true);
      if (!m_partClicks.IsLastClickedPart(pressed, m_pressPoint.hit)) m_partClicks.ResetLastClickedPart();
      MovePressPointOnto(pressed->LocalToWorldPoint(pressed->GetHandlePoint(m_pressPoint.hit.a)));
      m_resizeRequest = KVResizeRequest{};
      m_resizeRequest.hit = KVPlaceHandleHit{kPartSize, m_pressPoint.hit.a};
      m_resizeRequest.modifiers = m_pressModifiers;
      m_resizeRequest.startWidth = pressed->GetWidthCell().GetDouble();
      m_resizeRequest.startHeight = pressed->GetHeightCell().GetDouble();
      if (KVSelectionEntry* entry = FindSelectionEntry(pressed)) {
        entry->startWidth = m_resizeRequest.startWidth;
        entry->startHeight = m_resizeRequest.startHeight;
      }
      pressed->BeginDrag(history, 8, &m_resizeRequest, nullptr);
      return kTrackResizing;
    case kTrackBeginPoint:
    case kTrackEndPoint:
      if (pressed == nullptr) return kTrackNone;
      m_partClicks.MarkPressPart(true);
      MovePressPointOnto(pressedMode == kTrackBeginPoint ? pressed->GetWorldBegin() : pressed->GetWorldEnd());
      // Every marked point of its kind moves with the pressed one.
      for (KVSelectionEntry& entry : m_selection) {
        const int32_t kind = pressedMode == kTrackBeginPoint ? kPartBegin : kPartEnd;
        const bool marked = std::any_of(entry.marks.begin(), entry.marks.end(),
                                        [kind](const KVPartMark& mark) { return mark.kind == kind; });
        if (marked || entry.object == pressed) {
          entry.object->BeginDrag(history, pressedMode == kTrackBeginPoint ? 2 : 3, nullptr, nullptr);
        }
      }
      return pressedMode == kTrackBeginPoint ? kTrackDraggingBegin : kTrackDraggingEnd;
    case kTrackPin:
      if (pressed == nullptr) return kTrackNone;
      m_partClicks.MarkPressPart(false);
      pressed->BeginDrag(history, 4, nullptr, nullptr);
      return kTrackMovingPin;
    case kTrackTextBlock:
      return m_textTool.BeginTextBlockDrag(pressed, history);
    default:
      return IsPartPressMode(pressedMode) ? m_vertexTool.BeginDrag(pressedMode) : pressedMode;
  }
}

void CKalvenView::MovePressPointOnto(KV_DPOINT grabbed) {
  // The grabbed end or handle follows the snapped pointer exactly, wherever on it the press was.
  for (KVMousePoint* record : {&m_pressPoint, &m_previousPoint}) {
    record->raw = grabbed;
    record->snapped = grabbed;
  }
}

void CKalvenView::PerformDragStep(KV_DPOINT delta) {
  if (IsPartDragMode(m_trackingMode)) {
    m_vertexTool.DragStep(delta);
    return;
  }
  BeginDragFrame();
  const std::vector<CKVPlaceObject*> objects = DraggedObjects();
  for (CKVPlaceObject* object : objects) DrawObject(object);
  m_dragTotal = {m_dragTotal.x + delta.x, m_dragTotal.y + delta.y};
  for (CKVPlaceObject* object : objects) {
    switch (m_trackingMode) {
      case kTrackResizing:
        if (!m_textTool.DragTextBlockResizeStep(object)) object->Drag(m_dragTotal, nullptr, 0.0, &m_resizeRequest);
        break;
      case kTrackMovingTextBlock: m_textTool.DragTextBlockStep(object, delta); break;
      default: object->Drag(delta, nullptr, 0.0, nullptr); break;
    }
  }
  if (m_trackingMode == kTrackMoving) m_guideTool.Drag(delta);
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) {
    FlushChangeTracker(*tracker, true, true);
  }
  for (CKVPlaceObject* object : objects) DrawObject(object);
  UpdateDirtyArea();
  EndDragFrame();
}

// ---- release and cancel ----

void CKalvenView::EndDragOfObjects() {
  const bool endDrag = m_trackingMode == kTrackDraggingBegin || m_trackingMode == kTrackDraggingEnd;
  for (CKVPlaceObject* object : DraggedObjects()) {
    DrawObject(object);
    if (m_textTool.EndTextBlockDrag(object)) continue;
    // A dragged end glues to what lies under the pointer, when its glue rules take it.
    KVGlueRequest glue;
    const bool glued = endDrag && object->IsOneDimensional() &&
                       GlueTargetAt(m_currentPoint.raw, object, glue) != nullptr &&
                       MayGlueDraggedEnd(glue, m_trackingMode == kTrackDraggingBegin);
    object->EndDrag(glued ? &glue : nullptr, m_trackingMode == kTrackResizing ? &m_resizeRequest : nullptr);
    if (m_trackingMode != kTrackMovingPin) GlueToGuides(object);
  }
}

void CKalvenView::SelectObjectAtPointer() {
  CKVPlaceObject* top = m_page != nullptr ? m_page->HitTestMembersRect(m_tool, m_currentPoint.snapped) : nullptr;
  if (top == nullptr) {
    ClearSelection();
    return;
  }
  ToggleSelection(top, (m_pressModifiers & kModifierShift) == 0);
}

void CKalvenView::ClickSelectAtPoint() {
  CKVPlaceObject* top = m_page->HitTestMembersRect(m_tool, m_currentPoint.snapped);
  if (top == nullptr) top = BodyTest(m_currentPoint.snapped);
  // The click rule decides: with Shift it takes a selected object out.
  if (top != nullptr) ToggleSelection(top, true);
  // Clicking a selected object switches between the Rotate tool and the tool in use.
  if (m_pressPoint.hitKind == kHitBody && m_preferences != nullptr && m_preferences->m_smartToolSwitching != 0) {
    SetTool(m_toolId == kToolRotate ? m_previousToolId : kToolRotate);
  }
}

void CKalvenView::OnToolButtonUp(POINT device, int modifiers) {
  StopAutoScroll();
  if (m_textEditor.IsMouseSelecting()) {
    m_textEditor.OnEditMouseUp();
    return;
  }
  if (!m_captured) return;
  m_captured = false;
  // A release within the click radius works at the press point.
  const int dx = device.x - m_pressDevice.x;
  const int dy = device.y - m_pressDevice.y;
  if (dx * dx + dy * dy < kClickRadiusSquared) {
    device = ModelToDevice(m_pressPoint.snapped);
  } else if (m_currentPoint.device.x != device.x || m_currentPoint.device.y != device.y) {
    DispatchTrackingMove(device);
  }
  const KV_DPOINT model = DeviceToModel(device);
  UpdateStatusTexts(&model);
  m_currentPoint.device = device;
  if (m_trackingMode == kTrackAreaSelect) update();
  const bool moved = device.x != m_pressDevice.x || device.y != m_pressDevice.y;
  const int32_t releasedMode = m_trackingMode;
  CKVPlaceObject* clicked = nullptr;
  bool copiedAtRelease = false;
  bool toolReleased = false;
  for (CKVViewTool* tool : ViewTools()) {
    if (tool->Release(device, moved)) {
      toolReleased = true;
      break;
    }
  }
  switch (toolReleased ? kTrackNone : m_trackingMode) {
    case kTrackAreaSelect:
      if (!moved) {
        UpdatePointer(model.x, model.y);
        SelectObjectAtPointer();
      } else {
        SelectInRectangle(RECT{std::min(m_pressDevice.x, device.x), std::min(m_pressDevice.y, device.y),
                               std::max(m_pressDevice.x, device.x), std::max(m_pressDevice.y, device.y)},
                          (m_pressModifiers & kModifierShift) != 0);
      }
      break;
    case kTrackMove:
      ClickSelectAtPoint();
      break;
    case kTrackDrawText:
      // A click without a drag makes nothing; with the Text tool it opens the text clicked.
      UpdatePointer(model.x, model.y);
      SelectObjectAtPointer();
      if (m_toolId == kToolText) {
        CKVPlaceObject* top = m_page->HitTestMembersRect(m_tool, m_currentPoint.snapped);
        if (top != nullptr && IsObjectSelected(top)) {
          // The editor edits the text of the primary object.
          MakePrimary(top);
          clicked = top;
        }
      }
      break;
    case kTrackMoving:
      if ((modifiers & kModifierCtrl) != 0 && m_copyMove == 0) {
        CopyAtRelease();
        copiedAtRelease = true;
        break;
      }
      // A dragged duplicate makes its whole distance from the original the next step.
      if (m_duplicateOffsetValid != 0 && m_lastDuplicated != nullptr && GetFirstSelected() == m_lastDuplicated) {
        m_duplicateOffset = {m_duplicateOffset.x + m_dragTotal.x, m_duplicateOffset.y + m_dragTotal.y};
      } else {
        m_duplicateOffset = m_dragTotal;
      }
      EndDragOfObjects();
      break;
    case kTrackResizing:
    case kTrackDraggingBegin:
    case kTrackDraggingEnd:
    case kTrackMovingPin:
    case kTrackMovingTextBlock:
      EndDragOfObjects();
      break;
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
      m_vertexTool.Release(device, moved);
      break;
    case kTrackBeginPoint:
    case kTrackEndPoint:
      m_partClicks.ClickLinePoint();
      break;
    case kTrackPin:
    case kTrackResize:
    case kTrackRotate:
      m_partClicks.ClickPressPart();
      break;
    default:
      break;
  }
  if (!CKVPartClicks::KeepsPartMarksAtRelease(releasedMode)) m_partClicks.TidyPartMarks();
  FinishGesture();
  // The zoom an ended edit kept comes back with a click, not with a drag.
  if (releasedMode != kTrackDrawingText && m_zoomRestorePending) {
    if (!moved && ShouldRestoreZoom()) RestoreZoomAfterTextEdit(true);
    m_zoomRestorePending = false;
  }
  if (copiedAtRelease) RunScriptsOfSelectedCopies();
  if (releasedMode == kTrackDrawingText) {
    // A drawn text frame is typed into at once; its drawing stays its own undo step.
    m_textEditor.BeginTextEdit(m_textEditor.GetFirstSelectedText(true), false);
  } else if (clicked != nullptr) {
    CKVPaint* paint = clicked->AsPaint();
    if (paint != nullptr && m_textEditor.BeginTextEdit(paint->GetTextBlock(), false)) {
      m_textEditor.OnEditMouseDown(model);
      m_textEditor.OnEditMouseUp();
    }
  }
  UpdateHover(model);
  // The values the release committed.
  UpdateStatusTexts(&model);
}

void CKalvenView::FinishGesture() {
  m_copyMove = 0;
  RestoreRedrawFlags();
  m_guideTool.EndDrags();
  SetTrackingMode(kTrackNone);
  if (m_glueTargets.ClearPreview()) update();
  m_previousPoint.object = nullptr;
  m_previousPoint.hitKind = kHitNothing;
  m_pressPoint.object = nullptr;
  m_pressPoint.hitKind = kHitNothing;
  m_pressPoint.hit.kind = 0;
  for (CKVViewTool* tool : ViewTools()) tool->Finish();
  for (KVSelectionEntry& entry : m_selection) DrawObject(entry.object);
  if (m_actionOpen && m_document != nullptr) {
    m_actionOpen = false;
    m_document->EndUserAction(true);
    // Glued connectors follow the committed change: the whole window is drawn again once.
    m_tool.AddDirtyRect(GetClientRectDevice(), true);
  }
  UpdateDirtyArea();
  update();
}

void CKalvenView::CancelTracking() {
  if (!m_captured) return;
  m_captured = false;
  StopAutoScroll();
  m_vertexTool.Cancel();
  for (CKVViewTool* tool : ViewTools()) tool->Cancel();
  for (KVSelectionEntry& entry : m_selection) {
    if (entry.object->GetDragMode() >= 0 && !m_textTool.EndTextBlockDrag(entry.object)) {
      entry.object->EndDrag(nullptr, nullptr);
    }
  }
  m_currentPoint.object = nullptr;
  m_currentPoint.hitKind = kHitNothing;
  FinishGesture();
}
