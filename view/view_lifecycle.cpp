// The drawing view as a window: its buffers follow the client size, activation, timers, and the
// thin key and mouse handlers that feed the selection, hover and scroll code.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "dialogs/find/find_replace_scope.h"
#include "model/base/preferences.h"
#include "shell/toolbars/zoom_combo.h"
#include "view/kalven_view.h"

#include "view/commands/view_commands.h"
#include "view/dragdrop/view_drag_out.h"
#include "view/interaction/auto_scroll_window.h"

namespace {

// The scan code of the left Shift key.
constexpr quint32 kLeftShiftScanCode = 42;
// X11 reports key codes 8 above the hardware scan code.
constexpr quint32 kX11ScanCodeOffset = 8;

bool IsLeftShift(const QKeyEvent* event) {
  if (event->key() != Qt::Key_Shift) return false;
  const quint32 code = event->nativeScanCode();
  return code == kLeftShiftScanCode || code == kLeftShiftScanCode + kX11ScanCodeOffset;
}

}  // namespace

void CKalvenView::RecreateBackBuffer() {
  const QSize size(std::max(kMinBackBufferSide, width()), std::max(kMinBackBufferSide, height()));
  if (m_backBuffer.size() != size) {
    m_backBuffer = QImage(size, QImage::Format_RGB32);
    m_composeBuffer = QImage(size, QImage::Format_RGB32);
    m_backgroundCache = QImage(size, QImage::Format_RGB32);
    for (QImage* buffer : {&m_backBuffer, &m_composeBuffer, &m_backgroundCache}) {
      if (!buffer->isNull()) buffer->fill(SurroundColour());
    }
    RenderBackBuffer(nullptr);
    // The buffer is new: all of it is rendered, not only what changed.
    m_tool.AddDirtyRect(GetClientRectDevice(), true);
    ResetRulerMarkers();
  }
  RefreshScrollBarsAndRulers();
}

void CKalvenView::resizeEvent(QResizeEvent* event) {
  CBaseView::resizeEvent(event);
  RecreateBackBuffer();
  UpdateDirtyArea();
}

void CKalvenView::OnActivationChanged(bool activate) {
  // The panes show this window's selection; the pointer pane keeps its text.
  if (activate) UpdateStatusTexts(nullptr);
  // An open Find/Replace window offers what a drawing can search.
  if (activate) UpdateFindReplaceScope(true, KVFindScopeKind::kDrawing);
  if (!activate) {
    // The next active view fills the zoom boxes for its own document.
    SetZoomComboDocument(nullptr);
    StopAutoScroll();
    // A gesture ends as if released where the pointer is; without one, nothing stays hovered.
    if (m_captured) {
      OnToolButtonUp(m_currentPoint.device, m_pressModifiers);
    } else {
      m_currentPoint.object = nullptr;
      m_currentPoint.hitKind = kHitNothing;
      m_currentPoint.hit = EmptyPartMark();
    }
  }
}

void CKalvenView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) OnActivationChanged(isActiveWindow());
  CBaseView::changeEvent(event);
}

void CKalvenView::OnViewTimer(int32_t id) {
  if (id == m_redrawLevels.GetRefineTimer()) {
    RefineView();
    return;
  }
  if (id == m_autoScroll.GetTimer()) {
    m_autoScroll.Step(GetLineSteps());
    UpdateScrollBars();
  }
}

void CKalvenView::StopAutoScroll() { m_autoScroll.Stop(); }

void CKalvenView::CheckAutoScroll(POINT device) { m_autoScroll.Check(device); }

void CKalvenView::StopAutoScrollInside(POINT device) { m_autoScroll.StopInside(device); }

void CKalvenView::timerEvent(QTimerEvent* event) { OnViewTimer(event->timerId()); }

void CKalvenView::keyPressEvent(QKeyEvent* event) {
  // Esc reaches the cancel of a tracked gesture before any other key handling.
  if (event->key() == Qt::Key_Escape && m_captured) {
    CancelTracking();
    return;
  }
  if (event->key() == Qt::Key_F10 &&
      (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier) {
    OpenContextMenuFromKeyboard();
    return;
  }
  if (IsLeftShift(event)) m_leftShift = 1;
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) m_spaceDown = true;
  if (m_keyboard.OnKeyPress(*event)) return;
  switch (event->key()) {
    case Qt::Key_PageUp: PageUp(); return;
    case Qt::Key_PageDown: PageDown(); return;
    case Qt::Key_Home:
      if ((event->modifiers() & Qt::ControlModifier) != 0) {
        ScrollToPageTop();
        return;
      }
      break;
    case Qt::Key_End:
      if ((event->modifiers() & Qt::ControlModifier) != 0) {
        ScrollToPageBottom();
        return;
      }
      break;
    default: break;
  }
  CBaseView::keyPressEvent(event);
}

void CKalvenView::keyReleaseEvent(QKeyEvent* event) {
  if (IsLeftShift(event)) m_leftShift = 0;
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) m_spaceDown = false;
  if (m_keyboard.OnKeyRelease(*event)) return;
  CBaseView::keyReleaseEvent(event);
}

// ---- the mouse: each left-button gesture is tracked from press to release ----

namespace {

POINT DevicePointOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return POINT{p.x(), p.y()};
}

}  // namespace

void CKalvenView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    OnToolRightButtonDown(DevicePointOf(event));
    event->accept();
    return;
  }
  // The middle button alone, without a key held, scrolls the drawing towards the pointer.
  if (event->button() == Qt::MiddleButton && event->buttons() == Qt::MiddleButton &&
      event->modifiers() == Qt::NoModifier &&
      StartWheelScroll(
          *this, [this](int32_t dx, int32_t dy) { ScrollBy(dx, dy); }, event->position().toPoint(), true, true)) {
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    CBaseView::mousePressEvent(event);
    return;
  }
  OnToolButtonDown(DevicePointOf(event), ModifierFlagsOf(event->modifiers()));
}

void CKalvenView::mouseMoveEvent(QMouseEvent* event) {
  MoveRulerMarkers(event->globalPosition().toPoint());
  const POINT device = DevicePointOf(event);
  const int modifiers = ModifierFlagsOf(event->modifiers());
  const int32_t mode = GetTrackingMode();
  const bool movingObjects = mode == kTrackMoving || mode == kTrackMove || mode == kTrackSelectedByPress;
  OnToolMouseMove(device, modifiers);
  // Moving objects past the window's edge carries them out as a drag: the move ends here first,
  // as one undo step, and the drag takes the selection as it then stands.
  const QPoint at = event->position().toPoint();
  if (!movingObjects || !m_captured || GetTrackingMode() != kTrackMoving || m_selectTool.IsCopyMove() ||
      rect().contains(at)) {
    return;
  }
  if (!kvcmd::HasCopyableSelection(GetSelectionList())) {
    // Guides alone go onto a ruler they are dragged to; elsewhere they keep moving.
    if (at.y() >= 0 && at.x() >= 0) return;
    OnToolButtonUp(device, modifiers);
    RemoveGuidesDraggedToRuler(m_editing, at.y() < 0);
    return;
  }
  OnToolButtonUp(device, modifiers);
  StartDragOut(m_editing, device);
}

void CKalvenView::mouseReleaseEvent(QMouseEvent* event) {
  MoveRulerMarkers(event->globalPosition().toPoint());
  if (event->button() != Qt::LeftButton) {
    CBaseView::mouseReleaseEvent(event);
    return;
  }
  OnToolButtonUp(DevicePointOf(event), ModifierFlagsOf(event->modifiers()));
}

void CKalvenView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  if ((event->modifiers() & Qt::ControlModifier) != 0) {
    const int notches = std::min(50, std::abs(delta) / 120);
    for (int i = 0; i < notches; ++i) {
      if (!ZoomTo(NextZoomStep(delta > 0))) break;
    }
    InvalidateAll();
    event->accept();
    return;
  }
  // One line per notch (120) either way; a part of a notch waits for the rest.
  m_wheelRest += delta;
  const int lines = m_wheelRest / 120;
  m_wheelRest -= lines * 120;
  if (lines == 0) {
    event->accept();
    return;
  }
  const bool horizontal = (event->modifiers() & Qt::ShiftModifier) != 0 || event->angleDelta().y() == 0;
  ScrollByLines(horizontal, lines);
  event->accept();
}

void CKalvenView::leaveEvent(QEvent* event) {
  m_hitTester.ForgetCursor();
  // The tip goes with the pointer; it looks at the pointer only while it waits.
  HideTip();
  CBaseView::leaveEvent(event);
}

void CKalvenView::focusOutEvent(QFocusEvent* event) {
  m_leftShift = 0;
  m_spaceDown = false;
  CBaseView::focusOutEvent(event);
}
