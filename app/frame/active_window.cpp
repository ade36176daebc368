/*
 * Finds the active window step by step: main window, its MDI client, the current child frame, that
 * frame's view. Each step passes null on, so callers test only the last result.
 */
#include "app/frame/active_window.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "app/app_context.h"
#include "app/application.h"
#include "app/frame/base_frame.h"
#include "app/frame/frame_view.h"
#include "app/startup/kalvenstrom_app.h"

namespace {

// The QPointer turns null by itself when the window is destroyed, so no stale pointer is handed
// out.
QPointer<QWidget>& MainWindowPointer() { return AppContext().mainWindow; }

}  // namespace

CKalvenstromApp* GetKalvenstromApp() { return dynamic_cast<CKalvenstromApp*>(GetKVApplication()); }

QWidget* GetMainWindow() { return MainWindowPointer().data(); }

void SetMainWindow(QWidget* window) { MainWindowPointer() = window; }

// Also null when the main window is no MDI frame or the current child is no CBaseFrame.
CBaseFrame* GetActiveChildFrame() {
  auto* frame = dynamic_cast<CKVSMDIFrameWnd*>(GetMainWindow());
  if (frame == nullptr || frame->Client() == nullptr) return nullptr;
  // The current window, not only the focused one: the program may be in the background.
  return dynamic_cast<CBaseFrame*>(frame->Client()->currentSubWindow());
}

QWidget* GetActiveFrameView() {
  CBaseFrame* frame = GetActiveChildFrame();
  return frame != nullptr ? frame->GetActiveView() : nullptr;
}
