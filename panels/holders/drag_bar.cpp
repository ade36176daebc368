/*
 * Shows and hides a bar through its dock site, or directly without one, and reports real client
 * size changes.
 */
#include "panels/holders/drag_bar.h"

#include "toolkit/docking/dock_site.h"

void CDragBar::Show() {
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this))
    site->ShowControlBar(this, true);
  else
    show();
}

void CDragBar::Hide() {
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this))
    site->ShowControlBar(this, false);
  else
    hide();
}

void CDragBar::resizeEvent(QResizeEvent* event) {
  CKVSSizingControlBar::resizeEvent(event);
  const RECT client = ClientRect();
  const SIZE size{client.right - client.left, client.bottom - client.top};
  if (size.cx == m_lastClientSize.cx && size.cy == m_lastClientSize.cy) return;
  // Stored before the call, so a resize during the layout compares with the new size.
  m_lastClientSize = size;
  OnClientSizeChanged();
}
