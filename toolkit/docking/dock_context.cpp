/*
 * Carries one drag from press to drop. StartDrag notes where the bar was gripped, Move finds the
 * dock bar under the pointer and the rectangle to show, and EndDrag repeats Move at the drop point
 * before it tabs, docks or floats the bar through its dock site. The bar itself stays put until
 * the drop.
 */
#include "toolkit/docking/dock_context.h"

#include <algorithm>

#include <QWidget>

#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/docking/sizing_control_bar.h"

namespace {

// How far outside an empty side the pointer still docks there.
constexpr int kDockReach = 16;

// The bits are tested against a sizing bar's EnabledDocking. Together the four make 0xF000, the
// mask used for other bars, which may dock on every side.
uint32_t DockStyleBit(uint32_t dockBarId) {
  switch (dockBarId) {
    case kDockBarTop: return 0x2000;
    case kDockBarBottom: return 0x8000;
    case kDockBarLeft: return 0x1000;
    default: return 0x4000;
  }
}

}  // namespace

CKVSDockContext::CKVSDockContext(QWidget* bar) : m_bar(bar) {}

CKVSToolDockBar* CKVSDockContext::HitTestDockBars(CKVSDockSite& site, QWidget* bar, QPoint screenPoint) {
  uint32_t allowed = 0xF000;
  if (auto* sizing = CKVSSizingControlBar::FromWidget(bar)) allowed = sizing->EnabledDocking();
  QWidget* frame = site.Frame();
  const QPoint point = frame->mapFromGlobal(screenPoint);
  const QRect inside = frame->rect();
  for (CKVSToolDockBar* dock : site.DockBars()) {
    if ((allowed & DockStyleBit(dock->GetDockBarId())) == 0) continue;
    // An empty top side has its bottom at -1; the reach moves it to 16, so a pointer from 0 to 16
    // below the frame's upper edge still docks there.
    QRect area = dock->geometry();
    // An empty or thin side still takes the bar near the frame's edge.
    switch (dock->GetDockBarId()) {
      case kDockBarTop: area.setBottom(std::max(area.bottom(), inside.top() + kDockReach)); break;
      case kDockBarBottom: area.setTop(std::min(area.top(), inside.bottom() - kDockReach)); break;
      case kDockBarLeft: area.setRight(std::max(area.right(), inside.left() + kDockReach)); break;
      case kDockBarRight: area.setLeft(std::min(area.left(), inside.right() - kDockReach)); break;
    }
    // The left and right sides take only the height between the top and bottom dock bars as they
    // are now laid out, without the added reach. QRect's bottom is the last row inside, hence the
    // steps of one.
    if (dock->GetDockBarId() == kDockBarLeft || dock->GetDockBarId() == kDockBarRight) {
      const QRect top = site.GetDockBar(kDockBarTop)->geometry();
      const QRect bottom = site.GetDockBar(kDockBarBottom)->geometry();
      area.setTop(top.bottom() + 1);
      area.setBottom(bottom.height() > 0 ? bottom.top() - 1 : inside.bottom());
    }
    if (area.contains(point)) return dock;
  }
  return nullptr;
}

void CKVSDockContext::StartDrag(QPoint screenPoint) {
  if (!m_bar || !CKVSDockSite::ForWidget(m_bar)) return;
  m_dragging = true;
  m_start = screenPoint;
  const QPoint topLeft = m_bar->mapToGlobal(QPoint(0, 0));
  // Gripped at (210, 105) with its corner at (200, 100), the bar has an offset of (10, 5), which
  // Move subtracts from each new pointer position.
  m_offset = screenPoint - topLeft;
  m_dragRect = QRect(topLeft, m_bar->size());
  m_target = nullptr;
}

CKVSToolDockBar* CKVSDockContext::Move(QPoint screenPoint) {
  if (!m_dragging || !m_bar) return nullptr;
  CKVSDockSite* site = CKVSDockSite::ForWidget(m_bar);
  if (!site) return nullptr;
  m_target = HitTestDockBars(*site, m_bar, screenPoint);
  // A bar that is not a sizing bar keeps its present size while it would float.
  SIZE size{m_bar->width(), m_bar->height()};
  if (auto* sizing = CKVSSizingControlBar::FromWidget(m_bar)) {
    size = !m_target ? sizing->m_floatSize : m_target->IsHorizontal() ? sizing->m_horzSize : sizing->m_vertSize;
  } else if (m_target) {
    size = DockedBarSize(m_bar, m_target->IsHorizontal());
  }
  m_dragRect = QRect(screenPoint - m_offset, QSize(size.cx, size.cy));
  return m_target;
}

void CKVSDockContext::EndDrag(QPoint screenPoint, bool forceFloat) {
  if (!m_dragging || !m_bar) return;
  // Has to run while the drag flag is still set, since Move does nothing without it. The flag is
  // then cleared ahead of the other exits, so a mere click ends the drag too.
  Move(screenPoint);
  m_dragging = false;
  CKVSDockSite* site = CKVSDockSite::ForWidget(m_bar);
  if (!site) return;
  // A click without movement is no drag.
  if ((screenPoint - m_start).manhattanLength() < 3) return;
  // Dropped on another panel's caption band: the two share that panel as tabs.
  if (auto* dragged = CKVSSizingControlBar::FromWidget(m_bar); dragged && !forceFloat) {
    // Tabbing is tried before docking because a docked panel's caption lies inside a dock bar's
    // area. If TabInto refuses, the search goes on and the drop may still dock or float.
    for (CKVSSizingControlBar* other : CKVSSizingControlBar::SizingBarArray()) {
      if (other == dragged || !other->isVisible() || other->IsFloating()) continue;
      const QPoint local = other->mapFromGlobal(screenPoint);
      if (!other->rect().contains(local) || other->NcHitTest({local.x(), local.y()}) != kHitCaption) continue;
      if (dragged->TabInto(other)) return;
    }
  }
  if (m_target && !forceFloat) {
    CKVSToolDockBar* target = m_target;
    const QPoint local = target->mapFromGlobal(screenPoint);
    // The point decides the row and position first; DockControlBar then finds the bar in place,
    // leaves it there and updates its style, floating frame, remembered side and the layout.
    target->DockBarAt(m_bar, local);
    site->DockControlBar(m_bar, target->GetDockBarId());
  } else {
    site->FloatControlBar(m_bar, m_dragRect.topLeft());
  }
}

// Nothing has to be put back, since Move changes only the target and the rectangle.
void CKVSDockContext::CancelDrag() {
  if (!m_dragging) return;
  m_dragging = false;
}

void CKVSDockContext::ToggleDocking() {
  if (!m_bar) return;
  CKVSDockSite* site = CKVSDockSite::ForWidget(m_bar);
  if (!site) return;
  // The parent tells the state: a bar directly inside a dock bar counts as docked, and one with
  // another parent as floating.
  if (dynamic_cast<CKVSToolDockBar*>(m_bar->parentWidget())) {
    site->FloatControlBar(m_bar, m_bar->mapToGlobal(QPoint(0, 0)));
  } else {
    site->DockControlBar(m_bar, site->LastDockBarId(m_bar));
  }
}
