#include "panels/holders/drag_tabs_control.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QRubberBand>

#include "panels/holders/panel_dp_holder.h"
#include "toolkit/docking/tab_wnd.h"

KVEndMoveTabEvent::KVEndMoveTabEvent(QPoint screenPoint, int tabIndex)
    : QEvent(EventType()), m_point(screenPoint), m_tab(tabIndex) {}

QEvent::Type KVEndMoveTabEvent::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

CDragTabsControl::CDragTabsControl() = default;

CDragTabsControl::~CDragTabsControl() {
  Unsubclass();
  delete m_band;
}

void CDragTabsControl::Subclass(CKVSTabWnd* strip) {
  Unsubclass();
  m_strip = strip;
  if (strip) strip->installEventFilter(this);
}

void CDragTabsControl::Unsubclass() {
  if (m_strip) m_strip->removeEventFilter(this);
  m_strip = nullptr;
  m_state = State::Idle;
  m_captured = false;
  ShowOutline(false);
}

QRect CDragTabsControl::Outline() const { return m_band && m_band->isVisible() ? m_outline : QRect(); }

void CDragTabsControl::ShowOutline(bool show) {
  if (!show) {
    if (m_band) m_band->hide();
    return;
  }
  if (!m_band) m_band = new QRubberBand(QRubberBand::Rectangle);
  m_band->setGeometry(m_outline);
  m_band->show();
}

bool CDragTabsControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_strip) return QObject::eventFilter(watched, event);
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (mouse == nullptr) return QObject::eventFilter(watched, event);
  const QPoint screen = mouse->globalPosition().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) OnPress(screen);
      break;
    case QEvent::MouseMove:
      if (m_captured) OnMove(screen);
      break;
    case QEvent::MouseButtonRelease:
      if (mouse->button() == Qt::LeftButton && m_captured) OnRelease(screen);
      break;
    default:
      break;
  }
  // The strip's own handling still runs (a press selects the tab).
  return false;
}

void CDragTabsControl::OnPress(QPoint screenPoint) {
  m_pressPoint = screenPoint;
  m_lastPoint = screenPoint;
  m_state = State::Pressed;
  m_captured = true;
}

void CDragTabsControl::OnMove(QPoint screenPoint) {
  if (m_state == State::Pressed) {
    m_lastPoint = screenPoint;
    if (std::abs(screenPoint.x() - m_pressPoint.x()) <= kTabDragThreshold) return;
    m_state = State::Dragging;
    m_outline = QRect();
    const int active = m_strip ? m_strip->GetActiveTab() : -1;
    if (active >= 0) {
      const RECT& r = m_strip->Tab(active).rect;
      m_outline = QRect(m_strip->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top));
    }
    m_lastPoint = m_pressPoint;
  }
  if (m_state == State::Dragging) {
    m_outline.translate(screenPoint - m_lastPoint);
    m_lastPoint = screenPoint;
    ShowOutline(!m_outline.isEmpty());
  }
}

void CDragTabsControl::OnRelease(QPoint screenPoint) {
  m_lastPoint = screenPoint;
  if (m_state == State::Dragging) {
    ShowOutline(false);
    if (m_owner && m_strip) {
      QCoreApplication::postEvent(m_owner, new KVEndMoveTabEvent(screenPoint, m_strip->GetActiveTab()));
    }
  }
  m_captured = false;
  m_state = State::Idle;
}
