/*
 * Turns Qt key events into actions on the drawing view. A press is dropped during a mouse drag;
 * otherwise ProcessKeyDown tries the text editor, then commands and arrow steps, and a press it
 * leaves unused may still give its characters to the editor. The arrow steps share m_nudgeIdle:
 * the first step opens a user action on the document, further steps work inside it, and the
 * release of an arrow key closes it through EndNudgeRun.
 */
#include "view/keyboard_dispatch.h"

#include <QKeyEvent>
#include <numbers>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/document_storage/document_file_state.h"
#include "view/kalven_view.h"
#include "view/tools/rules/nudge_rules.h"

namespace {

KVKeyRecord KeyRecordOf(const QKeyEvent& event) {
  KVKeyRecord key;
  key.key = event.key();
  key.shift = (event.modifiers() & Qt::ShiftModifier) != 0;
  key.alt = (event.modifiers() & Qt::AltModifier) != 0;
  key.ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  return key;
}

// Ctrl with the plus, equals or closing bracket key zooms in, with the opening bracket out;
// 0 for other keys.
uint32_t ZoomCommandOfKey(int32_t key) {
  switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_BracketRight: return kCommandZoomIn;
    case Qt::Key_BracketLeft: return kCommandZoomOut;
    default: return 0;
  }
}

bool IsArrowKey(int32_t key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

CKVKeyboardDispatch::CKVKeyboardDispatch(CKalvenView& view, CKVInPlaceEditor& editor)
    : m_view(view), m_editor(editor) {}

bool CKVKeyboardDispatch::OnKeyPress(const QKeyEvent& event) {
  // Keys are ignored while the mouse drags.
  if (m_view.IsTracking()) return true;
  const KVKeyRecord key = KeyRecordOf(event);
  if (ProcessKeyDown(key)) return true;
  // A press with Ctrl or Alt is a shortcut even when Qt supplies text for it, so that text is not
  // typed.
  if (key.ctrl || key.alt) return false;
  const QString text = event.text();
  if (text.isEmpty()) return false;
  // QString holds UTF-16 and size() counts code units, so a character outside the basic plane
  // passes as two units. The view points into text, which lives until the call returns.
  return m_editor.OnTextToEditor(std::u16string_view(
      reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

bool CKVKeyboardDispatch::OnKeyRelease(const QKeyEvent& event) {
  // Auto-repeat can send releases while the key is still held down; passing them on would close
  // the nudge run and split one long press into many undo steps.
  if (event.isAutoRepeat()) return false;
  return ProcessKeyUp(KeyRecordOf(event));
}

bool CKVKeyboardDispatch::ProcessKeyDown(const KVKeyRecord& key) {
  if (m_editor.IsEditing() && m_editor.HandleEditKey(key)) return true;
  // Alt+Backspace is the other key of Undo.
  if (key.alt && key.key == Qt::Key_Backspace && !key.ctrl && !key.shift) {
    return m_view.OnCmdMsg(kCommandEditUndo, false);
  }
  if (key.alt) return false;
  if (key.ctrl && !key.shift && !m_editor.IsEditing() && ZoomCommandOfKey(key.key) != 0) {
    m_view.OnCmdMsg(ZoomCommandOfKey(key.key), false);
    return true;
  }
  // Arrows are handled before Ctrl is turned away below, because Ctrl with Left or Right has its
  // own meaning in NudgeSelection.
  if (!m_editor.IsEditing() && IsArrowKey(key.key)) {
    return NudgeSelection(key);
  }
  if (key.ctrl) return false;
  if (key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab) {
    // A tab is text while editing; it arrives as a character.
    if (m_editor.IsEditing()) return false;
    // Qt usually reports Shift+Tab as Key_Backtab, so either form steps backwards.
    const bool previous = key.shift || key.key == Qt::Key_Backtab;
    m_view.OnCmdMsg(previous ? kCommandSelectPrevious : kCommandSelectNext, false);
    return true;
  }
  if (key.shift) return false;
  switch (key.key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      // The edit commands delete: the key runs the same command as the menu item.
      if (m_editor.IsEditing()) return false;
      m_view.OnCmdMsg(kCommandEditDelete, false);
      return true;
    case Qt::Key_Escape:
      if (!m_editor.IsEditing()) return m_view.OnCmdMsg(kCommandEscape, false);
      m_editor.FinishTextEdit();
      return true;
    case Qt::Key_Insert:
      if (!m_editor.IsEditing()) return false;
      m_editor.ToggleOverwriteMode();
      return true;
    default: return false;
  }
}

// Claims the listed Ctrl letters only while text is edited and no drag runs; the editor's answer
// decides whether the key counts as used.
bool CKalvenView::PreTranslateKey(const QKeyEvent& event) {
  if (IsTracking() || !m_textEditor.IsEditing()) return false;
  const KVKeyRecord key = KeyRecordOf(event);
  if (!key.ctrl || key.shift) return false;
  switch (key.key) {
    case Qt::Key_B:
    case Qt::Key_I:
    case Qt::Key_U:
    case Qt::Key_E:
    case Qt::Key_L:
    case Qt::Key_R: return m_textEditor.HandleEditKey(key);
    default: return false;
  }
}

// Tab belongs to the view (it steps through the objects), not to the focus chain.
bool CKalvenView::focusNextPrevChild(bool next) {
  (void)next;
  // QWidget hands a Tab press on to keyPressEvent only when this answers false.
  return false;
}

bool CKVKeyboardDispatch::ProcessKeyUp(const KVKeyRecord& key) {
  if (m_editor.IsEditing()) return false;
  // With no run open the release means nothing here. The first arrow released ends the run, even
  // if another is still held; the next step then opens a new one.
  if (!IsArrowKey(key.key) || m_nudgeIdle) return false;
  EndNudgeRun();
  return true;
}

// Tries turning first, then marked handles and ends, then marked parts and whole objects; the
// first two return early when they answer true.
bool CKVKeyboardDispatch::NudgeSelection(const KVKeyRecord& keyRecord) {
  const int32_t key = keyRecord.key;
  const bool gridStep = keyRecord.shift;
  CKVDocument* document = m_view.GetDocument();
  std::vector<KVSelectionEntry>& selection = m_view.GetSelectionList();
  if (document == nullptr || selection.empty()) return false;
  // The model length of one device pixel on each axis, with the axes' directions.
  const KV_DPOINT origin = m_view.DeviceToModel(POINT{0, 0});
  const KV_DPOINT far = m_view.DeviceToModel(POINT{1000, 1000});
  // Measured over 1000 pixels and divided; the sign shows which way the model axis runs. If 1000
  // pixels span 250 units to the right and -250 downwards, pixelX is 0.25 and pixelY -0.25; Up
  // then gives delta.y = +0.125, which is upwards in such a model.
  const double pixelX = (far.x - origin.x) / 1000.0;
  const double pixelY = (far.y - origin.y) / 1000.0;
  double stepX = pixelX / 2.0;
  double stepY = pixelY / 2.0;
  if (gridStep) {
    stepX = m_view.GetGridStepX() * (pixelX < 0 ? -1.0 : 1.0);
    stepY = m_view.GetGridStepY() * (pixelY < 0 ? -1.0 : 1.0);
  }
  KV_DPOINT delta{0.0, 0.0};
  switch (key) {
    case Qt::Key_Left: delta.x = -stepX; break;
    case Qt::Key_Right: delta.x = stepX; break;
    case Qt::Key_Up: delta.y = -stepY; break;
    default: delta.y = stepY; break;
  }
  // Only the first step of a run opens the user action; later ones find m_nudgeIdle false and join
  // the same undo step.
  if (m_nudgeIdle) {
    for (KVSelectionEntry& entry : selection) m_view.DrawObject(entry.object);
    document->BeginUserAction(true);
    m_nudgeIdle = false;
  }
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    // The angle is in radians: 1 degree is about 0.01745, 0.1 degree about 0.001745. When
    // RotateSelection answers false, the press goes on as a move.
    const double step = (keyRecord.shift ? 0.1 : 1.0) * std::numbers::pi / 180.0;
    if (m_view.RotateSelection(key == Qt::Key_Left ? -step : step, keyRecord.ctrl, !keyRecord.ctrl)) return true;
  }
  CKVCommandHistory& history = document->GetHistory();
  // Null while the history is not recording, so the changes below get no history to write to.
  CKVCommandHistory* recording = history.IsRecording() ? &history : nullptr;
  // Marked handles and ends step by a whole pixel (a grid step with Shift) and keep the objects
  // where they are.
  const KV_DPOINT handleDelta = gridStep ? delta : KV_DPOINT{delta.x * 2.0, delta.y * 2.0};
  if (NudgeHandles(handleDelta, gridStep, recording)) {
    if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
    for (KVSelectionEntry& entry : selection) m_view.DrawObject(entry.object);
    m_view.UpdateDirtyArea();
    return true;
  }
  const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
  const int32_t edgeHandle = key == Qt::Key_Left ? 7 : key == Qt::Key_Right ? 3 : key == Qt::Key_Up ? 1 : 5;
  // With Shift the first whole object's leading edge goes onto the grid; the others keep their
  // places relative to it.
  bool haveEdgeCorrection = false;
  KV_DPOINT edgeCorrection{0.0, 0.0};
  for (KVSelectionEntry& entry : selection) {
    m_view.DrawObject(entry.object);
    // With the connection point tool whole objects are not moved; the first entry without such
    // marks ends the loop.
    if (m_view.GetToolId() == kToolConnectionPoint && !HasNudgedPartMarks(m_view, entry)) break;
    if (HasNudgedPartMarks(m_view, entry)) {
      NudgeMarkedParts(m_view, entry, delta, gridStep, horizontal, recording);
      continue;
    }
    // Computed once and kept for the whole objects that follow: with delta.x 10 and a correction
    // of -3 each moves by 7, so their distances hold. Without Shift the correction stays zero.
    if (gridStep && !haveEdgeCorrection) {
      edgeCorrection = NudgeEdgeCorrection(m_view, *entry.object, edgeHandle, horizontal);
      haveEdgeCorrection = true;
    }
    entry.object->BeginDrag(recording, 0, nullptr, nullptr);
    entry.object->Drag({delta.x + edgeCorrection.x, delta.y + edgeCorrection.y}, nullptr, 0.0, nullptr);
    entry.object->EndDrag(nullptr, nullptr);
  }
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) {
    FlushChangeTracker(*tracker, true, true);
  }
  for (KVSelectionEntry& entry : selection) m_view.DrawObject(entry.object);
  m_view.UpdateDirtyArea();
  KeepNudgedSelectionInSight(m_view, delta);
  return true;
}

bool CKVKeyboardDispatch::NudgeHandles(KV_DPOINT delta, bool toGrid, CKVCommandHistory* history) {
  bool moved = false;
  for (KVSelectionEntry& entry : m_view.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    if (paint == nullptr) continue;
    // A copy: a resize or an end step may change the entry's marks.
    const std::vector<KVPartMark> marks = entry.marks;
    for (const KVPartMark& mark : marks) {
      if (mark.kind == kPartSize) {
        KV_DPOINT offset = delta;
        if (toGrid) {
          // The handle lands on the grid: the snap's correction joins the step.
          KV_DPOINT point = paint->GetHandlePoint(mark.a);
          paint->LocalToWorld(point);
          const KV_DPOINT snapped = m_view.SnapPoint({point.x + delta.x, point.y + delta.y});
          // For a handle at x 13 with a step of 10, SnapPoint gets 23; if that snaps to 20, the
          // offset is 7. ResizeByHandle takes an offset, whereas the end points below are set by
          // position.
          offset = {snapped.x - point.x, snapped.y - point.y};
        }
        m_view.DrawObject(paint);
        paint->ResizeByHandle(mark.a, offset, false, history);
        moved = true;
      } else if (mark.kind == kPartBegin || mark.kind == kPartEnd) {
        const bool begin = mark.kind == kPartBegin;
        const KV_DPOINT from = begin ? paint->GetWorldBegin() : paint->GetWorldEnd();
        KV_DPOINT to{from.x + delta.x, from.y + delta.y};
        if (toGrid) to = m_view.SnapPoint(to);
        m_view.DrawObject(paint);
        if (begin) {
          paint->SetBeginPoint(to.x, to.y, history);
        } else {
          paint->SetEndPoint(to.x, to.y, history);
        }
        moved = true;
      }
    }
  }
  return moved;
}

void CKVKeyboardDispatch::EndNudgeRun() {
  // Reset before the document check, so the run counts as over even when the view has no document.
  m_nudgeIdle = true;
  CKVDocument* document = m_view.GetDocument();
  if (document == nullptr) return;
  // Gluing and the flush come before EndUserAction, so what they change belongs to the same undo
  // step as the nudges.
  m_view.GlueSelectionToGuides();
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) {
    FlushChangeTracker(*tracker, true, true);
  }
  document->EndUserAction(true);
  // Glued connectors followed the steps: the whole window is drawn again once, as after a drag.
  m_view.InvalidateClientArea();
  m_view.UpdateDirtyArea();
}
