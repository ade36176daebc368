#include "shell/frame/page_frame.h"

#include <QLayout>

#include "shell/base_view.h"

CPageFrame::CPageFrame(CKVSMDIFrameWnd* frame) : CBaseFrame(frame) {}

void CPageFrame::showEvent(QShowEvent* event) {
  CBaseFrame::showEvent(event);
  // A window that was hidden missed the page changes meanwhile.
  RefreshPageSwitcher();
  // Drawing windows open maximised, whatever the other windows are; once in its client area the
  // window knows the size that means.
  if (m_opened) return;
  m_opened = true;
  setWindowState(windowState() | Qt::WindowMaximized);
}

bool CPageFrame::OnCreateClient(QWidget* view) {
  auto* client = new QWidget;
  const bool created = CreatePageBars(client, view, HasPageSwitcher());
  setWidget(client);
  SetActiveView(view);
  // The bars take their places around the view now, not at the first paint.
  if (client->layout() != nullptr) client->layout()->activate();
  return created;
}

QScrollBar* CPageFrame::GetScrollBarCtrl(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? GetHorzScrollBar() : GetVertScrollBar();
}

void CPageFrame::OnRulersShown(bool shown) {
  (void)shown;
  if (widget() != nullptr && widget()->layout() != nullptr) widget()->layout()->invalidate();
}

void CPageFrame::RefreshPageSwitcher() {
  if (CScrollerBar* bar = GetHorzScroller()) bar->RefillPageSwitcher(dynamic_cast<CBaseView*>(GetActiveView()));
}
