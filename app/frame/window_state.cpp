/*
 * Captures a window's show state with the rectangle it has when neither maximized nor minimized,
 * and puts both back later.
 */
#include "app/frame/window_state.h"

#include <QWidget>

#include "app/base_view.h"

void CKVWindowState::Capture(const QWidget& window) {
  if (window.isMinimized()) {
    showState = kFrameStateMinimized;
  } else if (window.isMaximized()) {
    showState = kFrameStateMaximized;
  } else {
    showState = kFrameStateNormal;
  }
  const QRect stored = window.normalGeometry();
  // A maximized window's geometry() is the maximized size, so normalGeometry() is preferred there
  // as long as it is valid.
  normal = showState != kFrameStateNormal && stored.isValid() ? stored : window.geometry();
}

void CKVWindowState::Apply(QWidget& window) const {
  Qt::WindowStates states = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  // The window returns to normal first, so that the rectangle is set as its normal one; the
  // captured state is added last.
  window.setWindowState(states);
  if (normal.isValid()) window.setGeometry(normal);
  if (showState == kFrameStateMaximized) states |= Qt::WindowMaximized;
  if (showState == kFrameStateMinimized) states |= Qt::WindowMinimized;
  window.setWindowState(states);
}
