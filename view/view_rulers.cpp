// The view's side of the rulers: the ruler zero point its transform measures from, and the
// rulers of its page frame.
#include <memory>

#include "documents/kalven_doc.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_records.h"
#include "shell/frame/base_page_frame.h"
#include "view/kalven_view.h"
#include "view/tools/rules/snap_rules.h"

// The model's ruler zero point becomes the transform's scroll offset. If the transform, the
// document or its model is missing, it returns before touching anything, so the transform keeps
// the offset it had.
void CKalvenView::ApplyRulerZeroPoint(CKVTool* transform, CKalvenDoc* document) {
  if (transform == nullptr || document == nullptr) return;
  const CKVDocument* model = document->GetModelDocument();
  if (model == nullptr) return;
  const KV_DPOINT zero = model->GetRulerZeroPoint();
  transform->SetScrollOffset(zero.x, zero.y);
}

// Paints both rulers at once through repaint, where UpdateRulers only queues a paint for the event
// loop. A parent that is no CBasePageFrame has no rulers to reach, so the cast gives null and
// nothing happens.
void CKalvenView::RedrawRulers() {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame == nullptr) return;
  for (CRulerBar* ruler : {frame->GetHorzRuler(), frame->GetVertRuler()}) {
    if (ruler != nullptr) ruler->repaint();
  }
}

void CKalvenView::ShowRulers(bool show) {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame != nullptr) frame->ShowRulers(show);
}

void CKalvenView::FinishRulerTextEdit() {
  if (m_textEditor.IsEditing()) m_textEditor.FinishTextEdit(true);
}

// Turns a press on a ruler into a drag of a new guide. It returns false, with no gesture started,
// when there is no page or document or when another gesture holds the pointer.
bool CKalvenView::BeginGuideFromRuler(POINT device, bool horizontal) {
  if (m_page == nullptr || m_document == nullptr || m_captured) return false;
  HideTip();
  const KV_DPOINT model = DeviceToModel(device);
  m_document->BeginUserAction(true);
  CKVGuide* guide = m_page->DrawGuide(model.x, model.y, horizontal ? 0.0 : kUprightGuideAngle);
  // The user action was opened before the guide was made, so a failure here has to close it again;
  // false is passed to EndUserAction for that.
  if (guide == nullptr) {
    m_document->EndUserAction(false);
    return false;
  }
  // The command is recorded while the user action is open, so the guide's creation and the drag
  // that follows belong to one action.
  if (CKVCommandHistory* history = RecordingHistory()) {
    history->AddCommand(
        std::make_unique<CKVCommand>(kCmdServiceObjAdded, guide, KVCommandPayload{static_cast<CKVObject*>(m_page)}));
  }
  // On success the action stays open beyond this method, and this flag tells the rest of the
  // gesture so.
  m_actionOpen = true;
  m_captured = true;
  m_selectTool.BeginGesture();
  m_moved = false;
  // A new guide is moved, never copied: Ctrl does not count.
  m_pressModifiers = GetModifierFlags() & ~kModifierCtrl;
  m_ctrlAtPress = false;
  SelectGuide(guide, true);
  BeginPointerPress(0, guide, model.x, model.y);
  // Set after BeginPointerPress, so these values stand whatever that call stored: the press counts
  // as a hit on a guide, with no placed object under it.
  m_pressPoint.hitKind = kHitGuide;
  m_pressPoint.object = nullptr;
  // Press, current and previous points all start at the same device position, so the first move is
  // measured from here and not from an earlier gesture.
  m_pressDevice = device;
  m_pressPoint.device = device;
  m_currentPoint.device = device;
  m_previousPoint.device = device;
  // The first move begins the drag of the selected guide.
  SetTrackingMode(kTrackMove);
  InvalidateClientArea();
  UpdateDirtyArea();
  return true;
}

void CKalvenView::MoveRulerMarkers(QPoint screen) {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame == nullptr) return;
  for (CRulerBar* ruler : {frame->GetHorzRuler(), frame->GetVertRuler()}) {
    if (ruler != nullptr) ruler->MoveMarker(screen);
  }
}

void CKalvenView::ScrollRulers(int32_t dx, int32_t dy) {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame == nullptr) return;
  // The content moved by (dx, dy): the view scrolled the other way.
  if (dx != 0 && frame->GetHorzRuler() != nullptr) frame->GetHorzRuler()->ScrollRuler(-dx);
  if (dy != 0 && frame->GetVertRuler() != nullptr) frame->GetVertRuler()->ScrollRuler(-dy);
}

void CKalvenView::UpdateRulers() {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame == nullptr) return;
  for (CRulerBar* ruler : {frame->GetHorzRuler(), frame->GetVertRuler()}) {
    if (ruler != nullptr) ruler->update();
  }
}

void CKalvenView::ResetRulerMarkers() {
  auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame());
  if (frame == nullptr) return;
  for (CRulerBar* ruler : {frame->GetHorzRuler(), frame->GetVertRuler()}) {
    if (ruler != nullptr) ruler->ResetMarker();
  }
}
