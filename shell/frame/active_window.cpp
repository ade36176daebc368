/*
 * Finds the program's main window, its current child frame and that frame's view, each step
 * building on the one before. A missing window or one of another type gives null, so callers must
 * test the result.
 */
#include "shell/frame/active_window.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_host.h"
#include "shell/frame/frame_view.h"

namespace {

// The shared pointer is a QPointer, which turns null by itself when the window is destroyed.
QPointer<QWidget>& MainWindowPointer() { return AppContext().mainWindow; }

}  // namespace

CKVFrameHost* GetFrameHost() { return dynamic_cast<CKVFrameHost*>(GetKVApplication()); }

QWidget* GetMainWindow() { return MainWindowPointer().data(); }

void SetMainWindow(QWidget* window) { MainWindowPointer() = window; }

CBaseFrame* GetActiveChildFrame() {
  // A main window that is not an MDI frame has no child frames to offer.
  auto* frame = dynamic_cast<CKVSMDIFrameWnd*>(GetMainWindow());
  if (frame == nullptr || frame->Client() == nullptr) return nullptr;
  // The current window, not only the focused one: the program may be in the background.
  return dynamic_cast<CBaseFrame*>(frame->Client()->currentSubWindow());
}

QWidget* GetActiveFrameView() {
  CBaseFrame* frame = GetActiveChildFrame();
  return frame != nullptr ? frame->GetActiveView() : nullptr;
}
