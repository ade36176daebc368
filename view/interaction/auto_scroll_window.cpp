/*
 * Runs the middle button's scrolling mode for a view. StartWheelScroll makes a marker whose Start
 * moves the pointer, takes the grabs, filters the application's events and starts the timer. Input
 * then goes through eventFilter and TakeInput, which record the pointer or close the marker, while
 * Step turns the recorded distance into a scroll call and a cursor at each tick. Closing and the
 * destructor both lead to End, which does its work once.
 */
#include "view/interaction/auto_scroll_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTimerEvent>
#include <cstdlib>

namespace {

// Closer than this to the reference point on an axis, the pointer scrolls nothing on it.
constexpr int kWheelDeadZone = 5;
constexpr int kWheelPixelsPerStep = 8;
// The marker's picture: a 26-pixel square in the middle of the window.
constexpr int kWheelPictureSize = 26;

// Opposite directions share a shape, since Qt's size cursors are double-headed; the still state
// with both axes open falls to the default.
Qt::CursorShape ShapeOfWheelCursor(int32_t id) {
  switch (id) {
    case kCursorWheelUp:
    case kCursorWheelDown:
    case kCursorWheelStillVertical: return Qt::SizeVerCursor;
    case kCursorWheelLeft:
    case kCursorWheelRight:
    case kCursorWheelStillHorizontal: return Qt::SizeHorCursor;
    case kCursorWheelUpLeft:
    case kCursorWheelDownRight: return Qt::SizeFDiagCursor;
    case kCursorWheelUpRight:
    case kCursorWheelDownLeft: return Qt::SizeBDiagCursor;
    default: return Qt::SizeAllCursor;
  }
}

// A small filled arrow head pointing from the centre along (dx, dy).
void DrawWheelArrowHead(QPainter& painter, QPointF centre, int dx, int dy) {
  const QPointF tip = centre + QPointF(dx * 10.0, dy * 10.0);
  const QPointF base = centre + QPointF(dx * 5.0, dy * 5.0);
  // Swapping dx and dy gives the direction across the arrow for the four axis directions used
  // here: for (1, 0) the tip lies 10 pixels out, the base 5, and the base's ends 4 above and
  // below.
  const QPointF side(dy * 4.0, dx * 4.0);
  QPainterPath path;
  path.moveTo(tip);
  path.lineTo(base + side);
  path.lineTo(base - side);
  path.closeSubpath();
  painter.fillPath(path, Qt::black);
}

}  // namespace

QPoint WheelScrollStep(QPoint distance, bool verticalBlocked, bool horizontalBlocked) {
  int dx = distance.x();
  int dy = distance.y();
  // A distance of (20, -3) gives (2, 0). Distances of 5 to 7 pass the dead zone but still divide
  // to 0, so scrolling begins at 8 pixels.
  if (std::abs(dx) < kWheelDeadZone || horizontalBlocked) dx = 0;
  if (std::abs(dy) < kWheelDeadZone || verticalBlocked) dy = 0;
  // Integer division truncates towards zero, so both directions speed up alike.
  return {dx / kWheelPixelsPerStep, dy / kWheelPixelsPerStep};
}

int32_t WheelScrollCursor(QPoint step, bool verticalBlocked, bool horizontalBlocked) {
  const int dx = step.x();
  const int dy = step.y();
  // The step decides, not the distance, so the still cursor stays until scrolling really begins.
  if (dx == 0 && dy == 0) {
    if (verticalBlocked) return kCursorWheelStillHorizontal;
    if (horizontalBlocked) return kCursorWheelStillVertical;
    return kCursorWheelStillBoth;
  }
  // Device y grows downwards, so a negative dy means up; a step of (-2, 1) gives the down-left
  // cursor.
  if (dx == 0) return dy < 0 ? kCursorWheelUp : kCursorWheelDown;
  if (dy == 0) return dx < 0 ? kCursorWheelLeft : kCursorWheelRight;
  if (dx < 0) return dy < 0 ? kCursorWheelUpLeft : kCursorWheelDownLeft;
  return dy < 0 ? kCursorWheelUpRight : kCursorWheelDownRight;
}

CWheelWnd::CWheelWnd(QWidget& view)
    : QWidget(&view, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_view(&view) {
  setObjectName(QStringLiteral("wheelScrollMarker"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

// Going with the view, the marker lets the pointer and the keys go but leaves the view alone.
CWheelWnd::~CWheelWnd() { End(false); }

CWheelWnd* CWheelWnd::OfView(QWidget& view) {
  for (CWheelWnd* marker : view.findChildren<CWheelWnd*>(Qt::FindDirectChildrenOnly)) {
    // A closed marker stays a child of the view until Qt's deferred deletion runs; the flag keeps
    // it from being taken for a live one.
    if (!marker->m_ended) return marker;
  }
  return nullptr;
}

bool CWheelWnd::Start(KVWheelScrollBy scrollBy, QPoint pressed, bool allowVertical, bool allowHorizontal) {
  // Both axes start out blocked and are opened here. With neither open, Start returns before
  // anything is shown or grabbed.
  if (allowVertical) m_verticalBlocked = false;
  if (allowHorizontal) m_horizontalBlocked = false;
  if (m_verticalBlocked && m_horizontalBlocked) return false;
  m_scrollBy = std::move(scrollBy);
  resize(kSize, kSize);
  setMask(QRegion(2, 2, 27, 27, QRegion::Ellipse));
  // The pointer goes to the marker's corner; the distance is measured from there.
  m_reference = pressed - QPoint(kPointerOffset, kPointerOffset);
  // With the press at (200, 150) the reference is (185, 135). The window's corner goes there too,
  // which puts the middle of its 30 pixels on the pressed point. Starting the pointer at the
  // reference keeps the distance zero until the first move.
  m_pointer = m_reference;
  const QPoint corner = m_view->mapToGlobal(m_reference);
  QCursor::setPos(corner);
  move(corner);
  show();
  raise();
  // Qt lets only visible widgets grab the mouse, so the window is shown first.
  grabMouse();
  grabKeyboard();
  // Where the window system grants no grab, the input still comes here first.
  qApp->installEventFilter(this);
  m_timer.start(kTimerPeriodMs, this);
  m_picture = m_verticalBlocked     ? Picture::kHorizontalOnly
              : m_horizontalBlocked ? Picture::kVerticalOnly
                                    : Picture::kAllDirections;
  m_cursorId = WheelScrollCursor({0, 0}, m_verticalBlocked, m_horizontalBlocked);
  setCursor(ShapeOfWheelCursor(m_cursorId));
  return true;
}

void CWheelWnd::Step() {
  if (m_ended) return;
  const QPoint step = WheelScrollStep(m_pointer - m_reference, m_verticalBlocked, m_horizontalBlocked);
  // At 80 pixels of distance each tick scrolls 10, and it goes on while the pointer rests, because
  // the last recorded position stays in force.
  if (m_scrollBy && (step.x() != 0 || step.y() != 0)) m_scrollBy(step.x(), step.y());
  const int32_t cursor = WheelScrollCursor(step, m_verticalBlocked, m_horizontalBlocked);
  if (cursor != m_cursorId) {
    m_cursorId = cursor;
    setCursor(ShapeOfWheelCursor(cursor));
  }
}

void CWheelWnd::End(bool restoreView) {
  if (m_ended) return;
  // Set before the rest, so that a second close, or the destructor after a close, finds nothing
  // left to do.
  m_ended = true;
  m_timer.stop();
  qApp->removeEventFilter(this);
  releaseMouse();
  releaseKeyboard();
  unsetCursor();
  if (restoreView && m_view != nullptr) {
    // Adding the offset undoes the shift made by Start: a pointer that never moved goes from (185,
    // 135) back to (200, 150).
    QCursor::setPos(m_view->mapToGlobal(m_pointer + QPoint(kPointerOffset, kPointerOffset)));
    // What the marker covered is drawn again.
    m_view->update();
  }
}

void CWheelWnd::paintEvent(QPaintEvent*) {
  if (width() <= 25 || height() <= 25) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // In the 30-pixel window the picture starts at 2, where the mask's ellipse starts too.
  const int left = std::max(1, (width() - kWheelPictureSize) / 2);
  const int top = std::max(1, (height() - kWheelPictureSize) / 2);
  const QRectF picture(left, top, kWheelPictureSize, kWheelPictureSize);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  // The half-pixel inset keeps the one-pixel outline inside the square.
  painter.drawEllipse(picture.adjusted(0.5, 0.5, -0.5, -0.5));
  const QPointF centre = picture.center();
  painter.setBrush(Qt::black);
  painter.drawEllipse(centre, 1.5, 1.5);
  if (m_picture != Picture::kVerticalOnly) {
    DrawWheelArrowHead(painter, centre, -1, 0);
    DrawWheelArrowHead(painter, centre, 1, 0);
  }
  if (m_picture != Picture::kHorizontalOnly) {
    DrawWheelArrowHead(painter, centre, 0, -1);
    DrawWheelArrowHead(painter, centre, 0, 1);
  }
}

void CWheelWnd::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timer.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  Step();
}

// Taking an event keeps it from its receiver, so the click or key that ends the mode does nothing
// else in the program.
bool CWheelWnd::TakeInput(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The moves Qt makes up itself (after a window changes) repeat an older pointer position.
      if (m_view != nullptr && mouse->source() != Qt::MouseEventSynthesizedByQt) {
        // The event may have been meant for another widget, so its global position is mapped into
        // the view, where the reference lies too.
        m_pointer = m_view->mapFromGlobal(mouse->globalPosition().toPoint());
      }
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      // A middle press is swallowed without ending the mode; its release ends it.
      if (button == Qt::LeftButton || button == Qt::RightButton) close();
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) close();
      return true;
    case QEvent::ShortcutOverride:
      // A key ends the mode before it can be taken as a shortcut.
      event->accept();
      close();
      return true;
    case QEvent::KeyPress:
      close();
      return true;
    case QEvent::KeyRelease:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

bool CWheelWnd::eventFilter(QObject* watched, QEvent* event) {
  if (m_ended) return false;
  // Another program taking the keyboard ends the mode as the marker's own focus loss would.
  if (event->type() == QEvent::ApplicationDeactivate) {
    close();
    return false;
  }
  // The filter sits on the application and also sees events for objects such as QWindow, which Qt
  // gives a mouse event before the widget; those must pass, or the widget would not get it.
  if (!watched->isWidgetType()) return false;
  return TakeInput(event);
}

void CWheelWnd::closeEvent(QCloseEvent* event) {
  // Closing restores the pointer; the destructor's own call, for a marker that was never closed,
  // does not.
  End(true);
  QWidget::closeEvent(event);
}

void CWheelWnd::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Closing can itself take the focus away and come here again; End's flag makes the repeat do
  // nothing.
  close();
}

bool StartWheelScroll(QWidget& view, KVWheelScrollBy scrollBy, QPoint pressed, bool allowVertical,
                      bool allowHorizontal) {
  auto* marker = new CWheelWnd(view);
  // A marker that is up deletes itself when closed, so its pointer is not kept. One that did not
  // start was never shown or closed and is deleted here.
  if (marker->Start(std::move(scrollBy), pressed, allowVertical, allowHorizontal)) return true;
  delete marker;
  return false;
}
