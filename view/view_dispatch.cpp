// The mouse dispatch of the drawing view: the press chooses a tracking mode from the tool, what
// lies under the pointer and the keys, each move and the release go to the tools in turn, and
// the select tool takes whatever the others left. Press to release is one user action of the
// document, and so one undo step; a cancel closes the same action and keeps the steps made.
#include "model/base/preferences.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/interaction/part_drag_modes.h"
#include "view/kalven_view.h"

namespace {

// A release this close to the press (squared pixels) is a click.
constexpr int kClickRadiusSquared = 9;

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

bool CKalvenView::IsSmartToolSwitching() const {
  return m_preferences != nullptr && m_preferences->m_smartToolSwitching != 0;
}

// ---- press ----

void CKalvenView::OnToolButtonDown(POINT device, int modifiers) {
  if (m_page == nullptr || m_document == nullptr || m_captured) return;
  HideTip();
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
  m_selectTool.BeginGesture();
  m_stampTool.BeginGesture();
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
  m_document->BeginUserAction(true);
  m_actionOpen = true;
  m_discardAction = false;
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
  return m_stampTool.PressOnGlueTarget() || m_vertexTool.PressOnPartHandle() || m_selectTool.PressOnHandle();
}

bool CKalvenView::PressOnSelectedBody() { return m_selectTool.PressOnSelectedBody(); }

bool CKalvenView::PressOnObject() {
  if (m_pressPoint.hitKind == kHitObject && m_toolId == kToolText) return OpenTextAtPress();
  return m_selectTool.PressOnObject();
}

bool CKalvenView::OpenTextAtPress() {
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

void CKalvenView::BeginToolTracking() {
  if (m_vertexTool.Press()) return;
  for (CKVViewTool* tool : ViewTools()) {
    if (tool->Press()) return;
  }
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
  for (CKVViewTool* tool : ViewTools()) {
    if (tool->Move()) return;
  }
  // Nothing moved: only the glue preview may show something new.
  if (previewChanged) update();
}

void CKalvenView::AutoScrollBy(int32_t dx, int32_t dy) {
  const int32_t x = m_tool.GetDeviceOriginX();
  const int32_t y = m_tool.GetDeviceOriginY();
  ScrollBy(dx, dy);
  if (m_tool.GetDeviceOriginX() == x && m_tool.GetDeviceOriginY() == y) return;
  if (m_captured) DispatchTrackingMove(m_autoScroll.GetPoint());
}

bool CKalvenView::IsAutoScrollOn() const { return m_preferences == nullptr || m_preferences->m_autoScroll != 0; }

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

void CKalvenView::SelectObjectAtPointer() { m_selectTool.SelectObjectAtPointer(); }

void CKalvenView::ClickSelectAtPoint() { m_selectTool.ClickSelectAtPoint(); }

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
  m_releaseModifiers = modifiers;
  CKVPlaceObject* clicked = nullptr;
  bool toolReleased = false;
  for (CKVViewTool* tool : ViewTools()) {
    if (tool->Release(device, moved)) {
      toolReleased = true;
      break;
    }
  }
  if (!toolReleased && m_trackingMode == kTrackDrawText) {
    // A click without a drag makes nothing; with the Text tool it opens the text clicked.
    UpdatePointer(model.x, model.y);
    SelectObjectAtPointer();
    if (m_toolId == kToolText) {
      CKVPlaceObject* top = GetShownContainer()->HitTestMembersRect(m_tool, m_currentPoint.snapped);
      if (top != nullptr && IsObjectSelected(top)) {
        // The editor edits the text of the primary object.
        MakePrimary(top);
        clicked = top;
      }
    }
  }
  if (!CKVPartClicks::KeepsPartMarksAtRelease(releasedMode)) m_partClicks.TidyPartMarks();
  // Copies a Ctrl release placed ask for their Verify values inside the gesture's step.
  if (m_selectTool.CopiedAtRelease()) EditCustomPropertiesOfSelection();
  FinishGesture();
  // The zoom an ended edit kept comes back with a click, not with a drag.
  if (releasedMode != kTrackDrawingText && m_zoomRestorePending) {
    if (!moved && ShouldRestoreZoom()) RestoreZoomAfterTextEdit(true);
    m_zoomRestorePending = false;
  }
  if (m_selectTool.CopiedAtRelease() || m_stampTool.PlacedAtRelease()) RunScriptsOfSelectedCopies();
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
  if (m_actionOpen && m_document != nullptr && m_discardAction) {
    m_actionOpen = false;
    m_discardAction = false;
    m_document->DiscardUserAction(true);
  } else if (m_actionOpen && m_document != nullptr) {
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
  m_currentPoint.object = nullptr;
  m_currentPoint.hitKind = kHitNothing;
  FinishGesture();
}
