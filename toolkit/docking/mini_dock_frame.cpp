#include "toolkit/docking/mini_dock_frame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "render/ports/port_dc.h"
#include "toolkit/docking/dock_context.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/bars/tool_bar.h"

namespace {

// Hit codes of the frame, as the sizing bar's edges use them, plus the corners.
constexpr int kFrameHitClient = 1;
constexpr int kFrameHitCaption = 2;
constexpr int kFrameHitClose = 20;
constexpr int kFrameHitLeft = 10;
constexpr int kFrameHitRight = 11;
constexpr int kFrameHitTop = 12;
constexpr int kFrameHitTopLeft = 13;
constexpr int kFrameHitTopRight = 14;
constexpr int kFrameHitBottom = 15;
constexpr int kFrameHitBottomLeft = 16;
constexpr int kFrameHitBottomRight = 17;

}  // namespace

CKVSMiniDockFrameWnd::CKVSMiniDockFrameWnd(CKVSDockSite* site, QWidget* bar)
    : QWidget(site->Frame(), Qt::Tool | Qt::FramelessWindowHint), m_site(site), m_bar(bar) {
  setWindowTitle(bar->windowTitle());
  bar->setParent(this);
  setMouseTracking(true);
}

CKVSMiniDockFrameWnd::~CKVSMiniDockFrameWnd() = default;

void CKVSMiniDockFrameWnd::FitToBar() {
  if (!m_bar) return;
  SIZE size{m_bar->width(), m_bar->height()};
  if (auto* sizing = CKVSSizingControlBar::FromWidget(m_bar))
    size = sizing->m_floatSize;
  else if (auto* tool = dynamic_cast<CKVSToolBar*>(m_bar.data()))
    size = tool->CalcDynamicLayout(-1, kLmHorz | kLmMruWidth);
  resize(size.cx + 2 * kMiniFrameBorder, size.cy + 2 * kMiniFrameBorder + kMiniFrameCaption);
  m_bar->setGeometry(kMiniFrameBorder, kMiniFrameBorder + kMiniFrameCaption, size.cx, size.cy);
}

CKVSDockSite* CKVSMiniDockFrameWnd::Site() const { return m_site; }

QRect CKVSMiniDockFrameWnd::CloseBoxRect() const {
  return QRect(width() - kMiniFrameBorder - kMiniFrameCaption + 2, kMiniFrameBorder + 2, kMiniFrameCaption - 4,
               kMiniFrameCaption - 4);
}

int CKVSMiniDockFrameWnd::HitTest(QPoint point) const {
  const bool sizes = CKVSSizingControlBar::FromWidget(m_bar) != nullptr;
  const bool left = point.x() < kMiniFrameBorder;
  const bool right = point.x() >= width() - kMiniFrameBorder;
  const bool top = point.y() < kMiniFrameBorder;
  const bool bottom = point.y() >= height() - kMiniFrameBorder;
  if (sizes && (left || right || top || bottom)) {
    if (top) return left ? kFrameHitTopLeft : right ? kFrameHitTopRight : kFrameHitTop;
    if (bottom) return left ? kFrameHitBottomLeft : right ? kFrameHitBottomRight : kFrameHitBottom;
    return left ? kFrameHitLeft : kFrameHitRight;
  }
  if (CloseBoxRect().contains(point)) return kFrameHitClose;
  if (point.y() < kMiniFrameBorder + kMiniFrameCaption) return kFrameHitCaption;
  return kFrameHitClient;
}

void CKVSMiniDockFrameWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  const CKVSGlobalData& colors = ToolkitGlobalData();
  port.FillSolidRectR({0, 0, width(), height()}, colors.buttonFace);
  port.FillSolidRectR({kMiniFrameBorder, kMiniFrameBorder, width() - kMiniFrameBorder, kMiniFrameBorder + kMiniFrameCaption},
                      colors.activeCaption);
  const QRect close = CloseBoxRect();
  port.FillSolidRectR({close.left(), close.top(), close.right() + 1, close.bottom() + 1}, colors.buttonFace);
  port.SetTextColor(colors.highlightText);
  port.DrawText(windowTitle().toStdU16String(),
                {kMiniFrameBorder + 2, kMiniFrameBorder, close.left() - 2, kMiniFrameBorder + kMiniFrameCaption}, 0x24);
}

void CKVSMiniDockFrameWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_bar) return;
  const int hit = HitTest(event->position().toPoint());
  if (hit == kFrameHitCaption) {
    raise();
    CKVSDockContext* context = nullptr;
    if (auto* sizing = CKVSSizingControlBar::FromWidget(m_bar)) context = sizing->DockContext();
    if (context) context->StartDrag(event->globalPosition().toPoint());
    return;
  }
  if (hit >= kFrameHitLeft && hit <= kFrameHitBottomRight) {
    m_resizeHit = hit;
    m_resizeStart = event->globalPosition().toPoint();
    m_resizeFrom = geometry();
  }
}

void CKVSMiniDockFrameWnd::mouseMoveEvent(QMouseEvent* event) {
  auto* sizing = CKVSSizingControlBar::FromWidget(m_bar);
  if (!m_resizeHit || !sizing) return;
  const QPoint delta = event->globalPosition().toPoint() - m_resizeStart;
  QRect frame = m_resizeFrom;
  const bool leftSide = m_resizeHit == kFrameHitLeft || m_resizeHit == kFrameHitTopLeft || m_resizeHit == kFrameHitBottomLeft;
  const bool rightSide = m_resizeHit == kFrameHitRight || m_resizeHit == kFrameHitTopRight || m_resizeHit == kFrameHitBottomRight;
  const bool topSide = m_resizeHit == kFrameHitTop || m_resizeHit == kFrameHitTopLeft || m_resizeHit == kFrameHitTopRight;
  const bool bottomSide = m_resizeHit == kFrameHitBottom || m_resizeHit == kFrameHitBottomLeft || m_resizeHit == kFrameHitBottomRight;
  const int chromeX = 2 * kMiniFrameBorder;
  const int chromeY = 2 * kMiniFrameBorder + kMiniFrameCaption;
  int barWidth = m_resizeFrom.width() - chromeX + (leftSide ? -delta.x() : rightSide ? delta.x() : 0);
  int barHeight = m_resizeFrom.height() - chromeY + (topSide ? -delta.y() : bottomSide ? delta.y() : 0);
  // The bar bounds each side; the opposite corner stays put.
  SIZE size = sizing->CalcDynamicLayout(barWidth, kLmHorz);
  size = sizing->CalcDynamicLayout(barHeight, kLmHorz | kLmLengthY);
  barWidth = size.cx;
  barHeight = size.cy;
  if (leftSide) frame.setLeft(m_resizeFrom.right() + 1 - barWidth - chromeX);
  else frame.setWidth(barWidth + chromeX);
  if (topSide) frame.setTop(m_resizeFrom.bottom() + 1 - barHeight - chromeY);
  else frame.setHeight(barHeight + chromeY);
  setGeometry(frame);
  FitToBar();
}

void CKVSMiniDockFrameWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (m_resizeHit) {
    m_resizeHit = 0;
    return;
  }
  if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) == kFrameHitClose) close();
}

void CKVSMiniDockFrameWnd::mouseDoubleClickEvent(QMouseEvent* event) {
  if (HitTest(event->position().toPoint()) != kFrameHitCaption || !m_bar || !m_site) return;
  if (auto* sizing = CKVSSizingControlBar::FromWidget(m_bar); sizing && sizing->DockContext())
    sizing->DockContext()->ToggleDocking();
  else
    m_site->DockControlBar(m_bar, m_site->LastDockBarId(m_bar));
}

void CKVSMiniDockFrameWnd::closeEvent(QCloseEvent* event) {
  auto* sizing = CKVSSizingControlBar::FromWidget(m_bar);
  if (sizing && !sizing->CanHide()) {
    event->ignore();
    return;
  }
  event->ignore();
  if (m_site && m_bar) m_site->ShowControlBar(m_bar, false);
}
