/*
 * Reads a window's show state and normal rectangle into one record and puts them back, rectangle
 * before the final state.
 */
#include "shell/frame/window_state.h"

#include <QWidget>

#include "shell/base_view.h"
#include "shell/frame/base_frame.h"

void CKVWindowState::Capture(const QWidget& window) {
  if (window.isMinimized()) {
    showState = kFrameStateMinimized;
  } else if (IsShownMaximised(window)) {
    showState = kFrameStateMaximized;
  } else {
    showState = kFrameStateNormal;
  }
  if (const auto* frame = dynamic_cast<const CBaseFrame*>(&window)) {
    normal = frame->NormalGeometry();
    return;
  }
  const QRect stored = window.normalGeometry();
  // A maximised or minimised window's current geometry is not its normal one, so Qt's stored
  // rectangle is preferred; geometry() serves when that is invalid.
  normal = showState != kFrameStateNormal && stored.isValid() ? stored : window.geometry();
}

void CKVWindowState::Apply(QWidget& window) const {
  const Qt::WindowStates current = window.windowState();
  Qt::WindowStates states = current & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  // Asking a window for the state it has already restores it to a size of its own choosing.
  if (states != current) window.setWindowState(states);
  // An invalid rectangle, such as the default one, leaves the window's geometry alone.
  if (normal.isValid()) window.setGeometry(normal);
  if (showState == kFrameStateMaximized) states |= Qt::WindowMaximized;
  if (showState == kFrameStateMinimized) states |= Qt::WindowMinimized;
  if (states != window.windowState()) window.setWindowState(states);
}
