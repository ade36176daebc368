// A drag held near the window's edge scrolls the window; the drag follows the scroll, so what is
// dragged (or the rubber band) stays under the pointer as the content moves.
#include "view/kalven_view.h"

void CKalvenView::AutoScrollBy(int32_t dx, int32_t dy) {
  const int32_t x = m_tool.GetDeviceOriginX();
  const int32_t y = m_tool.GetDeviceOriginY();
  ScrollBy(dx, dy);
  if (m_tool.GetDeviceOriginX() == x && m_tool.GetDeviceOriginY() == y) return;
  if (m_captured) DispatchTrackingMove(m_autoScrollPoint);
}
