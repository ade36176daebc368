// The border of a sizing bar: sizing edges, the caption band with its two buttons, the mouse on
// them, and dragging an edge.
#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "render/ports/port_dc.h"
#include "toolkit/bars/bar_painter.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_context.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

bool PointIn(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

POINT PointOf(const QPoint& p) { return {p.x(), p.y()}; }

}  // namespace

bool CKVSSizingControlBar::HasSizingEdge(int hitCode) const {
  if ((m_edgeFlags & kEdgeSizing) == 0 || IsFloating()) return false;
  const uint32_t dock = DockBarId();
  const bool last = IsLastInRow();
  switch (hitCode) {
    case kHitLeft: return dock == kDockBarRight;
    case kHitTop: return dock == kDockBarBottom;
    case kHitRight: return dock == kDockBarLeft || (dock == kDockBarTop || dock == kDockBarBottom ? !last : false);
    case kHitBottom: return dock == kDockBarTop || (dock == kDockBarLeft || dock == kDockBarRight ? !last : false);
    default: return false;
  }
}

bool CKVSSizingControlBar::EdgeRect(int hitCode, RECT* rect) const {
  *rect = {};
  if (!HasSizingEdge(hitCode)) return false;
  RECT r{1, 1, width() - 1, height() - 1};
  const bool horz = IsHorzDocked();
  const uint32_t dock = DockBarId();
  switch (hitCode) {
    case kHitLeft: r.right = r.left + kSizingEdgeWidth; break;
    case kHitRight: r.left = r.right - kSizingEdgeWidth; break;
    case kHitTop: r.bottom = r.top + kSizingEdgeWidth; break;
    case kHitBottom: r.top = r.bottom - kSizingEdgeWidth; break;
  }
  if (hitCode == kHitLeft || hitCode == kHitRight) {
    if (horz) r.top += kSizingEdgeWidth, r.bottom -= kSizingEdgeWidth;
    if (dock == kDockBarBottom) r.bottom += 1;
    if (dock == kDockBarTop) r.top -= 1;
  } else {
    if (!horz) r.left += kSizingEdgeWidth, r.right -= kSizingEdgeWidth;
    if (dock == kDockBarLeft) r.left -= 1;
    if (dock == kDockBarRight) r.right += 1;
  }
  *rect = r;
  return true;
}

void CKVSSizingControlBar::RecalcNonClient() {
  RECT r{kSizingBorder, kSizingBorder, width() - kSizingBorder, height() - kSizingBorder};
  m_edgeFlags &= kEdgeSizing;
  const uint32_t dock = DockBarId();
  const bool horz = IsHorzDocked();
  switch (dock) {
    case kDockBarTop: m_edgeFlags |= kEdgeBottom; break;
    case kDockBarLeft: m_edgeFlags |= kEdgeRight; break;
    case kDockBarRight: m_edgeFlags |= kEdgeLeft; break;
    case kDockBarBottom: m_edgeFlags |= kEdgeTop; break;
  }
  if (!IsFloating()) {
    if (horz)
      r.left += m_captionThickness;
    else
      r.top += m_captionThickness;
    const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
    if (!row.empty() && row.front() != this) m_edgeFlags |= horz ? kEdgeLeft : kEdgeTop;
    if (!row.empty() && row.back() != this) m_edgeFlags |= horz ? kEdgeRight : kEdgeBottom;
  }
  if (m_edgeFlags & kEdgeSizing) {
    if (HasSizingEdge(kHitLeft)) r.left += kSizingEdgeWidth;
    if (HasSizingEdge(kHitTop)) r.top += kSizingEdgeWidth;
    if (HasSizingEdge(kHitRight)) r.right -= kSizingEdgeWidth;
    if (HasSizingEdge(kHitBottom)) r.bottom -= kSizingEdgeWidth;
  }
  const bool captioned = m_captionThickness > 0 && !IsFloating();
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    KVSCaptionButton& button = m_buttons[i];
    button.hidden = !captioned;
    const int step = static_cast<int>(i) * (kCaptionButtonSize + 2);
    const int band = m_captionThickness;
    if (horz)
      button.position = {r.left - band - 3 + (band - kCaptionButtonSize) / 2, r.top - 3 + step};
    else
      button.position = {r.right - kCaptionButtonSize - step, r.top - band - 3 + (band - kCaptionButtonSize) / 2};
  }
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  m_clientRect = r;
  if (m_content) m_content->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int CKVSSizingControlBar::NcHitTest(POINT point) const {
  if (IsFloating()) return PointIn(m_clientRect, point) ? kHitClient : kHitCaption;
  for (int code : {kHitLeft, kHitTop, kHitRight, kHitBottom}) {
    RECT edge;
    if (EdgeRect(code, &edge) && PointIn(edge, point)) return code;
  }
  for (const KVSCaptionButton& button : m_buttons)
    if (!button.hidden && PointIn(button.Rect(), point)) return button.hitCode;
  return PointIn(m_clientRect, point) ? kHitClient : kHitCaption;
}

void CKVSSizingControlBar::PaintNonClient(CKVMetaDC& port) {
  const CKVSGlobalData& colors = ToolkitGlobalData();
  port.FillSolidRectR({0, 0, width(), height()}, colors.buttonFace);
  for (int code : {kHitBottom, kHitRight, kHitTop, kHitLeft}) {
    RECT edge;
    if (!EdgeRect(code, &edge)) continue;
    port.FillSolidRectR({edge.left, edge.top, edge.right, edge.top + 1}, colors.buttonHighlight);
    port.FillSolidRectR({edge.left, edge.top, edge.left + 1, edge.bottom}, colors.buttonHighlight);
    port.FillSolidRectR({edge.left, edge.bottom - 1, edge.right, edge.bottom}, colors.darkShadow);
    port.FillSolidRectR({edge.right - 1, edge.top, edge.right, edge.bottom}, colors.darkShadow);
  }
  if (m_captionThickness > 0 && !IsFloating()) {
    KVSBarMetrics metrics;
    CKVSBarPainter painter(&metrics);
    const RECT& expand = m_buttons[1].Rect();
    if (IsHorzDocked())
      painter.DrawGripper(port, {1, expand.bottom + 3, 1 + m_captionThickness, m_clientRect.bottom}, true);
    else
      painter.DrawGripper(port, {m_clientRect.left, 1, expand.left - 3, 1 + m_captionThickness}, false);
  }
  for (const KVSCaptionButton& button : m_buttons) {
    if (button.hidden) continue;
    const RECT r = button.Rect();
    port.FillSolidRectR(r, colors.buttonFace);
    const bool down = button.pushed && button.hot;
    const COLORREF topLeft = down ? colors.darkShadow : colors.buttonHighlight;
    const COLORREF bottomRight = down ? colors.buttonHighlight : colors.darkShadow;
    port.FillSolidRectR({r.left, r.top, r.right, r.top + 1}, topLeft);
    port.FillSolidRectR({r.left, r.top, r.left + 1, r.bottom}, topLeft);
    port.FillSolidRectR({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    port.FillSolidRectR({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    // A small mark stands for the glyph: a cross for hide, a bar for expand.
    const int shift = down ? 1 : 0;
    const COLORREF ink = (button.hitCode == kHitExpandButton && m_alone) ? colors.grayText : colors.buttonText;
    port.FillSolidRectR({r.left + 4 + shift, r.top + 6 + shift, r.right - 4 + shift, r.top + 7 + shift}, ink);
    if (button.hitCode == kHitHideButton)
      port.FillSolidRectR({r.left + 6 + shift, r.top + 4 + shift, r.left + 7 + shift, r.bottom - 4 + shift}, ink);
  }
}

void CKVSSizingControlBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  PaintNonClient(port);
}

void CKVSSizingControlBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RecalcNonClient();
}

void CKVSSizingControlBar::ReleaseButtons() {
  for (KVSCaptionButton& button : m_buttons) button.pushed = button.hot = false;
  update();
}

void CKVSSizingControlBar::mousePressEvent(QMouseEvent* event) {
  const POINT point = PointOf(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    if (m_dragging) EndEdgeDrag();
    return;
  }
  if (event->button() != Qt::LeftButton || m_dragging) return;
  const int hit = NcHitTest(point);
  if (hit == kHitHideButton || hit == kHitExpandButton) {
    KVSCaptionButton& button = m_buttons[hit == kHitHideButton ? 0 : 1];
    if (hit == kHitExpandButton && m_alone) return;
    button.pushed = button.hot = true;
    update();
    return;
  }
  if (hit >= kHitLeft && hit <= kHitBottom) {
    BeginEdgeDrag(hit);
    return;
  }
  if (m_dockContext) m_dockContext->StartDrag(event->globalPosition().toPoint());
}

void CKVSSizingControlBar::mouseMoveEvent(QMouseEvent* event) {
  const POINT point = PointOf(event->position().toPoint());
  if (m_dragging) {
    DragEdgeTo(point);
    return;
  }
  if (m_dockContext && m_dockContext->IsDragging()) {
    m_dockContext->Move(event->globalPosition().toPoint());
    return;
  }
  for (KVSCaptionButton& button : m_buttons) {
    if (!button.pushed) continue;
    const bool hot = PointIn(button.Rect(), point);
    if (hot != button.hot) {
      button.hot = hot;
      update();
    }
  }
  const int hit = NcHitTest(point);
  setCursor(hit == kHitLeft || hit == kHitRight ? Qt::SizeHorCursor
            : hit == kHitTop || hit == kHitBottom ? Qt::SizeVerCursor
                                                  : Qt::ArrowCursor);
}

void CKVSSizingControlBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (m_dragging) {
    EndEdgeDrag();
    ReevaluateExpanded();
    return;
  }
  if (m_dockContext && m_dockContext->IsDragging()) {
    m_dockContext->EndDrag(event->globalPosition().toPoint(), (event->modifiers() & Qt::ControlModifier) != 0);
    return;
  }
  for (KVSCaptionButton& button : m_buttons) {
    if (!button.pushed) continue;
    const bool clicked = button.hot;
    ReleaseButtons();
    if (!clicked) return;
    if (button.hitCode == kHitExpandButton) {
      ToggleExpanded(true);
    } else if (CanHide()) {
      if (CKVSDockSite* site = CKVSDockSite::ForWidget(this))
        site->ShowControlBar(this, false);
      else
        hide();
    }
    return;
  }
}

void CKVSSizingControlBar::mouseDoubleClickEvent(QMouseEvent* event) {
  const int hit = NcHitTest(PointOf(event->position().toPoint()));
  if (hit >= kHitLeft && hit <= kHitBottom) return;
  if (m_dockContext) m_dockContext->ToggleDocking();
}

bool CKVSSizingControlBar::BeginEdgeDrag(int hitCode) {
  if (IsFloating() || !HasSizingEdge(hitCode)) return false;
  const bool horz = IsHorzDocked();
  m_draggedEdge = hitCode;
  m_savedSize = CurrentSize();
  m_dragStart = PointOf(mapFromGlobal(QCursor::pos()));
  m_dragging = true;
  ++EdgeDragCounter();
  const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
  m_dragMinimum = m_minimum;
  for (CKVSSizingControlBar* bar : row)
    (horz ? m_dragMinimum.cy : m_dragMinimum.cx) =
        std::max(horz ? m_dragMinimum.cy : m_dragMinimum.cx, horz ? bar->m_minimum.cy : bar->m_minimum.cx);
  m_betweenBars = IsDraggingDockSide();
  if (m_betweenBars) {
    const auto own = std::find(row.begin(), row.end(), this);
    CKVSSizingControlBar* next = (own != row.end() && own + 1 != row.end()) ? *(own + 1) : nullptr;
    m_dragMaximum = m_savedSize;
    if (next) {
      const SIZE other = horz ? next->m_horzSize : next->m_vertSize;
      m_dragMaximum.cx = m_savedSize.cx + other.cx - next->m_minimum.cx;
      m_dragMaximum.cy = m_savedSize.cy + other.cy - next->m_minimum.cy;
    }
  } else {
    RECT remaining{0, 0, 0, 0};
    if (CKVSDockSite* site = CKVSDockSite::ForWidget(this)) remaining = site->RemainingClientRect();
    m_dragMaximum = {remaining.right - remaining.left + m_savedSize.cx - 4,
                     remaining.bottom - remaining.top + m_savedSize.cy - 4};
    bool everyHasMaximum = true;
    int largest = 0;
    for (CKVSSizingControlBar* bar : row) {
      const int limit = horz ? bar->m_maximum.cy : bar->m_maximum.cx;
      if (limit <= 0) everyHasMaximum = false;
      largest = std::max(largest, limit);
    }
    if (everyHasMaximum) (horz ? m_dragMaximum.cy : m_dragMaximum.cx) = std::min(horz ? m_dragMaximum.cy : m_dragMaximum.cx, largest);
  }
  UpdateDragLine();
  return true;
}

bool CKVSSizingControlBar::DragEdgeTo(POINT point) {
  if (!m_dragging || IsFloating()) return false;
  const bool horz = IsHorzDocked();
  SIZE size = m_savedSize;
  switch (m_draggedEdge) {
    case kHitLeft: size.cx += m_dragStart.x - point.x; break;
    case kHitRight: size.cx += point.x - m_dragStart.x; break;
    case kHitTop: size.cy += m_dragStart.y - point.y; break;
    case kHitBottom: size.cy += point.y - m_dragStart.y; break;
  }
  size.cx = std::max(std::min(size.cx, m_dragMaximum.cx), m_dragMinimum.cx);
  size.cy = std::max(std::min(size.cy, m_dragMaximum.cy), m_dragMinimum.cy);
  SIZE& current = CurrentSize();
  const int change = horz ? (m_betweenBars ? size.cx - current.cx : 0) : (m_betweenBars ? size.cy - current.cy : 0);
  current = size;
  const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
  if (m_betweenBars) {
    const auto own = std::find(row.begin(), row.end(), this);
    if (own != row.end() && own + 1 != row.end()) {
      SIZE& other = horz ? (*(own + 1))->m_horzSize : (*(own + 1))->m_vertSize;
      (horz ? other.cx : other.cy) -= change;
    }
  } else {
    for (CKVSSizingControlBar* bar : row) (horz ? bar->m_horzSize.cy : bar->m_vertSize.cx) = horz ? size.cy : size.cx;
  }
  UpdateDragLine();
  return true;
}

void CKVSSizingControlBar::UpdateDragLine() {
  RECT edge;
  m_dragLine = {};
  if (!m_dragging || !EdgeRect(m_draggedEdge, &edge)) return;
  const SIZE now = IsHorzDocked() ? m_horzSize : m_vertSize;
  const int dx = now.cx - m_savedSize.cx;
  const int dy = now.cy - m_savedSize.cy;
  // The line moves with the edge: left and top edges move against the growth.
  const int sign = (m_draggedEdge == kHitLeft || m_draggedEdge == kHitTop) ? -1 : 1;
  QWidget* frame = window();
  const QPoint origin = mapTo(frame, QPoint(0, 0));
  RECT line{edge.left + origin.x(), edge.top + origin.y(), edge.right + origin.x(), edge.bottom + origin.y()};
  if (m_draggedEdge == kHitLeft || m_draggedEdge == kHitRight)
    line.left += sign * dx, line.right += sign * dx;
  else
    line.top += sign * dy, line.bottom += sign * dy;
  m_dragLine = line;
}

bool CKVSSizingControlBar::EndEdgeDrag() {
  if (!m_dragging) return false;
  m_dragLine = {};
  m_dragging = false;
  --EdgeDragCounter();
  AskFrameLayout();
  return true;
}
