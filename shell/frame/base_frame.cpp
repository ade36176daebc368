/*
 * Keeps a document window's title, active view and normal rectangle up to date, and links its
 * closing to the document. The active view is the hub: title, close question and commands start
 * from it, and the frame's content stands in when no view was made active or that one is gone. Two
 * free functions open context menus and bring a view's window forward.
 */
#include "shell/frame/base_frame.h"

#include <QCloseEvent>

#include "shell/base_view.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/main_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/menus/main_frame_menu.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"

CBaseFrame::CBaseFrame(CKVSMDIFrameWnd* frame) : CKVSMDIChildWnd(frame) {}

void CBaseFrame::SetView(QWidget* view) {
  setWidget(view);
  SetActiveView(view);
}

// The guarded pointer turns null when its view is destroyed, so a dead view is not answered.
QWidget* CBaseFrame::GetActiveView() const { return m_activeView ? m_activeView.data() : widget(); }

void CBaseFrame::SetActiveView(QWidget* view) { m_activeView = view; }

CKVFrameView* CBaseFrame::GetActiveFrameView() const { return dynamic_cast<CKVFrameView*>(GetActiveView()); }

void CBaseFrame::OnUpdateFrameTitle(bool addToTitle) {
  // The frame goes first because the main frame copies the active child's window title into its
  // own.
  UpdateTitle();
  if (auto* main = dynamic_cast<CMainFrame*>(Frame())) main->OnUpdateFrameTitle(addToTitle);
}

void CBaseFrame::UpdateTitle() {
  CKVFrameView* view = GetActiveFrameView();
  if (view == nullptr) return;
  std::u16string title = view->GetFrameTitle(GetViewKind());
  // The cut comes before the number, so the number survives: a title of 600 units in window 2
  // becomes 515 units plus ":2".
  if (title.size() > static_cast<size_t>(kMaxFrameTitle)) title.resize(kMaxFrameTitle);
  if (m_windowNumber > 0) title += u":" + std::u16string(QString::number(m_windowNumber).toStdU16String());
  const QString text = QString::fromStdU16String(title);
  if (windowTitle() != text) setWindowTitle(text);
}

namespace {

// Minimised, maximised or full screen: the window is not at its normal rectangle.
bool IsPlaced(const QWidget& window) {
  return (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

}  // namespace

QRect CBaseFrame::NormalGeometry() const {
  // Without a recorded rectangle, as when the window was maximised from the start, the present one
  // has to do.
  if (!IsPlaced(*this) || !m_normalGeometry.isValid()) return geometry();
  return m_normalGeometry;
}

void CBaseFrame::moveEvent(QMoveEvent* event) {
  // Recorded only in the normal state; otherwise the maximised or minimised rectangle would
  // overwrite the one to go back to.
  if (!IsPlaced(*this)) m_normalGeometry = geometry();
  CKVSMDIChildWnd::moveEvent(event);
}

void CBaseFrame::resizeEvent(QResizeEvent* event) {
  if (!IsPlaced(*this)) m_normalGeometry = geometry();
  CKVSMDIChildWnd::resizeEvent(event);
}

void CBaseFrame::closeEvent(QCloseEvent* event) {
  auto* view = dynamic_cast<CBaseView*>(GetActiveView());
  CBaseDocument* document = view != nullptr ? view->GetBaseDocument() : nullptr;
  // A refusal must return before the base class handles the event, or the window would close
  // anyway. A frame without a document closes unasked.
  if (document != nullptr && !document->CloseFrame(this)) {
    event->ignore();
    return;
  }
  CKVSMDIChildWnd::closeEvent(event);
}

bool ShowContextMenu(int32_t menuId, int x, int y, QWidget* window) {
  if (window == nullptr) return false;
  std::unique_ptr<CKVSMenu> resource = LoadMenuResource(menuId);
  if (!resource || resource->items.empty() || !resource->items.front().subMenu) return false;
  // The menu belongs to the top-level window, as a child's own menus would not reach the frame.
  QWidget* owner = window->window();
  auto* popup = new CKVSPopupMenu;
  // Only the first pop-up is moved out and handed over; the rest of the resource is freed on
  // return.
  return popup->Create(owner, x, y, std::move(resource->items.front().subMenu), false, false);
}

bool ActivateViewWindow(CBaseView& view) {
  QWidget* frame = view.GetParentFrame();
  if (frame == nullptr) return false;
  CKVDocManager::ActivateFrame(frame);
  // Activating the frame does not replace its active view, which commands are routed to, so that
  // is set separately. A frame of another class is still activated and counts as success.
  if (auto* baseFrame = dynamic_cast<CBaseFrame*>(frame)) baseFrame->SetActiveView(&view);
  return true;
}
