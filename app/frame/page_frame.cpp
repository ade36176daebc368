/*
 * A drawing window's frame, which sets the view among its page bars.
 */
#include "app/frame/page_frame.h"

#include <QLayout>

CPageFrame::CPageFrame(CKVSMDIFrameWnd* frame) : CBaseFrame(frame) {
  // Drawing windows open maximised, whatever the other windows are.
  setWindowState(windowState() | Qt::WindowMaximized);
}

// The new widget holds the bars and the view, and the frame takes it over even when a bar could
// not be made; the result tells the caller.
bool CPageFrame::OnCreateClient(QWidget* view) {
  auto* client = new QWidget;
  const bool created = CreatePageBars(client, view, HasPageSwitcher());
  setWidget(client);
  SetActiveView(view);
  return created;
}

QScrollBar* CPageFrame::GetScrollBarCtrl(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? GetHorzScrollBar() : GetVertScrollBar();
}

void CPageFrame::OnRulersShown(bool shown) {
  (void)shown;
  // Makes the layout measure again; before OnCreateClient there is none.
  if (widget() != nullptr && widget()->layout() != nullptr) widget()->layout()->invalidate();
}
