// The rim is the window's rectangle inset by 10 pixels; the timer steps every 150 ms.
#include "view/tools/drag/auto_scroll.h"

#include <QRect>

#include "view/tools/tool_host.h"

namespace {

constexpr int32_t kAutoScrollRim = 10;
constexpr int32_t kAutoScrollPeriodMs = 150;

// The rectangle's border counts as inside: for a client area from 0 to 200, x from 10 to 189 is
// within the rim.
bool IsInsideRim(const RECT& client, POINT device) {
  const QRect inner = QRect(client.left, client.top, client.right - client.left, client.bottom - client.top)
                          .adjusted(kAutoScrollRim, kAutoScrollRim, -kAutoScrollRim, -kAutoScrollRim);
  return inner.contains(device.x, device.y);
}

}  // namespace

void CKVAutoScroll::Check(POINT device) {
  if (m_host.GetToolId() == kToolScrollHand || m_host.GetTrackingMode() == kTrackPan) return;
  if (!m_host.IsAutoScrollOn()) return;
  if (IsInsideRim(m_host.GetClientRectDevice(), device)) return;
  // The point is renewed at each call outside the rim, while a timer already running is kept, so
  // moving along the edge redirects the scroll without restarting the period.
  m_point = device;
  if (m_timer == -1) m_timer = m_host.StartViewTimer(kAutoScrollPeriodMs);
}

void CKVAutoScroll::StopInside(POINT device) {
  if (IsInsideRim(m_host.GetClientRectDevice(), device)) Stop();
}

void CKVAutoScroll::Stop() {
  if (m_timer != -1) m_host.StopViewTimer(m_timer);
  // Setting -1 makes a second Stop harmless and lets Check start a new timer.
  m_timer = -1;
}

// Works from the point last stored by Check. The axes are tested separately, so a pointer in a
// corner scrolls both ways in one step.
void CKVAutoScroll::Step(POINT lineSteps) {
  const RECT client = m_host.GetClientRectDevice();
  int32_t step = 0;
  if (m_point.x < client.left + kAutoScrollRim) step = -lineSteps.x;
  if (m_point.x > client.right - kAutoScrollRim) step = lineSteps.x;
  if (step != 0) m_host.AutoScrollBy(step, 0);
  step = 0;
  if (m_point.y < client.top + kAutoScrollRim) step = -lineSteps.y;
  if (m_point.y > client.bottom - kAutoScrollRim) step = lineSteps.y;
  if (step != 0) m_host.AutoScrollBy(0, step);
}
