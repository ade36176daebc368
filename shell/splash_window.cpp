/*
 * Paints the start-up picture in memory and keeps at most one window that shows it. The enabled
 * flag and the pointer to that window live in the application context, so the static functions
 * work on this shared state. ShowSplashScreen records and shows the window, which then filters the
 * events of the whole application. A press or the timer leads to HideSplashScreen, which empties
 * the shared pointer, closes the window and repaints its parent.
 */
#include "shell/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <utility>

#include "shell/app_context.h"
#include "shell/resource_strings.h"

namespace {

KVAppContext::SplashState& SplashState() { return AppContext().splash; }

}  // namespace

CSplashWnd::CSplashWnd(QWidget* parent, QPixmap picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(std::move(picture)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
  setCursor(Qt::ArrowCursor);
  // The picture's size is in device pixels and the window's in logical ones, so a ratio of 2 would
  // halve both sides.
  setFixedSize(m_picture.size() / m_picture.devicePixelRatio());
  const QRect over = parent != nullptr && parent->isVisible() ? parent->frameGeometry()
                     : screen() != nullptr                    ? screen()->availableGeometry()
                                                              : QRect();
  // Centre is laid on centre: a 1002 by 802 frame at (0, 0) has its centre at (500, 400), the
  // window's own is (250, 200), so it moves to (250, 200).
  if (over.isValid()) move(over.center() - rect().center());
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [] { HideSplashScreen(); });
  m_timer.start(kSplashMilliseconds);
  qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
  // The pointer is cleared only while it still names this window, because deletion comes after
  // closing and another splash may be recorded by then.
  if (SplashState().window == this) SplashState().window = nullptr;
}

void CSplashWnd::EnableSplashScreen(bool enable) { SplashState().enabled = enable; }

bool CSplashWnd::IsSplashScreenEnabled() { return SplashState().enabled; }

CSplashWnd* CSplashWnd::Current() { return SplashState().window; }

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
  KVAppContext::SplashState& state = SplashState();
  if (!state.enabled || state.window != nullptr) return;
  QPixmap picture = PaintSplashPicture();
  if (picture.isNull()) return;  // no picture: start-up goes on without one
  // Showing a window on a real display can deliver events (a press, the timer) that already close
  // the splash, so the window is reached through a guarded pointer after show().
  QPointer<CSplashWnd> window = new CSplashWnd(parent, std::move(picture));
  // Recorded before show(), so that an event delivered during show() already finds the window to
  // close.
  state.window = window;
  window->show();
  // A closed window may still await its deletion, so the shared pointer is checked as well as the
  // guarded one. repaint() draws at once, without waiting for the event loop.
  if (window != nullptr && SplashState().window == window) window->repaint();
}

void CSplashWnd::HideSplashScreen() {
  // The pointer is emptied before anything else, so a call that comes in again while the window
  // closes finds null and returns.
  CSplashWnd* window = std::exchange(SplashState().window, nullptr);
  if (window == nullptr) return;
  window->m_timer.stop();
  qApp->removeEventFilter(window);
  QWidget* owner = window->parentWidget();
  window->close();  // deletes itself later
  if (owner != nullptr && owner->isVisible()) owner->repaint();
}

bool CSplashWnd::PreTranslateAppMessage(const QEvent& event) {
  if (SplashState().window == nullptr) return false;
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      HideSplashScreen();
      return true;
    default:
      return false;
  }
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event == nullptr) return false;
  if (event->type() == QEvent::ShortcutOverride && SplashState().window != nullptr) {
    event->accept();  // no shortcut fires: the key press that follows closes the splash
    return true;
  }
  if (PreTranslateAppMessage(*event)) return true;
  return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_picture);
}

QPixmap CSplashWnd::PaintSplashPicture() {
  QPixmap picture(kSplashWidth, kSplashHeight);
  if (picture.isNull()) return picture;
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, kSplashHeight);
  sky.setColorAt(0, QColor(24, 52, 96));
  sky.setColorAt(1, QColor(8, 20, 40));
  painter.fillRect(picture.rect(), sky);
  // A lattice of thin wires behind the name.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 170, 230, 90), 1));
  // Starting one height left of the picture lets the slanted lines cross its left part too; each
  // step draws one rising and one falling line.
  for (int x = -kSplashHeight; x < kSplashWidth; x += 28) {
    painter.drawLine(x, kSplashHeight, x + kSplashHeight, 0);
    painter.drawLine(x, 0, x + kSplashHeight, kSplashHeight);
  }
  painter.setPen(QPen(QColor(200, 220, 250), 2));
  painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
  QFont font = painter.font();
  font.setPixelSize(34);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  const QString title = QString::fromStdU16String(LoadResourceString(kResourceStringAppTitle));
  painter.drawText(QRect(0, 150, kSplashWidth, 60), Qt::AlignCenter, title);
  font.setPixelSize(14);
  font.setBold(false);
  painter.setFont(font);
  painter.setPen(QColor(190, 205, 230));
  painter.drawText(QRect(0, 215, kSplashWidth, 30), Qt::AlignCenter, QStringLiteral("Starting…"));
  return picture;
}
