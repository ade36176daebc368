// The drawing view as a window: its buffers follow the client size, activation, timers, and the
// thin key and mouse handlers that feed the selection, hover and scroll code.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "view/kalven_view.h"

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
  }
  RefreshScrollBarsAndRulers();
}

void CKalvenView::resizeEvent(QResizeEvent* event) {
  CBaseView::resizeEvent(event);
  RecreateBackBuffer();
  UpdateDirtyArea();
}

void CKalvenView::OnActivationChanged(bool activate) {
  if (!activate) {
    StopAutoScroll();
    if (m_captured) {
      m_captured = false;
      SetTrackingMode(kTrackNone);
    }
  }
}

void CKalvenView::OnViewTimer(int32_t id) {
  if (id == m_autoScrollTimer) {
    const RECT client = GetClientRectDevice();
    int32_t step = 0;
    if (m_autoScrollPoint.x < client.left + 10) step = -m_lineStepX;
    if (m_autoScrollPoint.x > client.right - 10) step = m_lineStepX;
    if (step != 0) ScrollBy(step, 0);
    step = 0;
    if (m_autoScrollPoint.y < client.top + 10) step = -m_lineStepY;
    if (m_autoScrollPoint.y > client.bottom - 10) step = m_lineStepY;
    if (step != 0) ScrollBy(0, step);
    UpdateScrollBars();
  }
}

void CKalvenView::StopAutoScroll() {
  if (m_autoScrollTimer != -1) killTimer(m_autoScrollTimer);
  m_autoScrollTimer = -1;
}

void CKalvenView::timerEvent(QTimerEvent* event) { OnViewTimer(event->timerId()); }

void CKalvenView::keyPressEvent(QKeyEvent* event) {
  if (IsLeftShift(event)) m_leftShift = 1;
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) m_spaceDown = true;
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
  CBaseView::keyReleaseEvent(event);
}

// ---- the mouse: selection by click and by rectangle ----

void CKalvenView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_page == nullptr) {
    CBaseView::mousePressEvent(event);
    return;
  }
  m_pressModifiers = ModifierFlagsOf(event->modifiers());
  const POINT device{event->position().toPoint().x(), event->position().toPoint().y()};
  m_pressDevice = device;
  m_lastDevice = device;
  const KV_DPOINT model = DeviceToModel(device);
  UpdateHover(model);
  BeginPointerPress(0, nullptr, model.x, model.y);
  m_captured = true;
  const bool shift = (m_pressModifiers & kModifierShift) != 0;
  if (m_toolId == kToolSelect || m_toolId == kToolRotate) {
    switch (m_pressPoint.hitKind) {
      case kHitObject:
      case kHitGuide:
        ToggleSelection(m_pressPoint.object, !shift);
        SetTrackingMode(kTrackMove);
        break;
      case kHitBody:
        if (shift) ToggleSelection(m_pressPoint.object, false);
        SetTrackingMode(kTrackMove);
        break;
      case kHitHandle:
        break;
      default:
        SetTrackingMode(kTrackAreaSelect);
        break;
    }
  } else if (m_toolId == kToolZoomBox) {
    SetTrackingMode(kTrackZoomBox);
  }
  UpdateDirtyArea();
}

void CKalvenView::mouseMoveEvent(QMouseEvent* event) {
  const POINT device{event->position().toPoint().x(), event->position().toPoint().y()};
  const KV_DPOINT model = DeviceToModel(device);
  m_lastDevice = device;
  if (!m_captured) {
    UpdateHover(model);
    UpdateTips();
    return;
  }
  UpdatePointer(model.x, model.y);
}

void CKalvenView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_captured) {
    CBaseView::mouseReleaseEvent(event);
    return;
  }
  m_captured = false;
  const POINT device{event->position().toPoint().x(), event->position().toPoint().y()};
  const KV_DPOINT model = DeviceToModel(device);
  UpdatePointer(model.x, model.y);
  const RECT dragged{std::min(m_pressDevice.x, device.x), std::min(m_pressDevice.y, device.y),
                     std::max(m_pressDevice.x, device.x), std::max(m_pressDevice.y, device.y)};
  const bool shift = (m_pressModifiers & kModifierShift) != 0;
  switch (m_trackingMode) {
    case kTrackAreaSelect:
      if (dragged.right - dragged.left < 2 && dragged.bottom - dragged.top < 2) {
        if (!shift) ClearSelection();
      } else {
        SelectInRectangle(dragged, shift);
      }
      break;
    case kTrackZoomBox:
      ZoomToDeviceRect(dragged.left, dragged.top, dragged.right, dragged.bottom);
      InvalidateAll();
      break;
    default: break;
  }
  m_copyMove = 0;
  SetTrackingMode(kTrackNone);
  StopAutoScroll();
  UpdateDirtyArea();
  UpdateHover(model);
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
  // 120 scrolls one line; the arithmetic shift makes -120 two lines, as the wheel always did.
  const int lines = delta >> 6;
  const bool horizontal = (event->modifiers() & Qt::ShiftModifier) != 0 || event->angleDelta().y() == 0;
  ScrollByLines(horizontal, lines);
  event->accept();
}

void CKalvenView::leaveEvent(QEvent* event) {
  m_cursorId = -1;
  CBaseView::leaveEvent(event);
}

void CKalvenView::focusOutEvent(QFocusEvent* event) {
  m_leftShift = 0;
  m_spaceDown = false;
  CBaseView::focusOutEvent(event);
}
