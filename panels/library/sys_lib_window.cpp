/*
 * Gives the library windows their shared painting, scrolling, tip and drag handling, leaving the
 * contents to Draw, Scroll, ShowTipAt and CanAcceptDrop. Scroll bar actions and wheel steps both
 * end in Scroll, and only a reported change leads to RedrawNow. Drawing goes into m_offscreen,
 * which paintEvent copies to the screen; m_offscreenFresh keeps RedrawNow's image from being drawn
 * twice. Showing or hiding the scroll bar changes ClientSize, so it also lays the items out again.
 */
#include "panels/library/sys_lib_window.h"

#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "model/base/preferences.h"
#include "render/ports/port_dc.h"
#include "shell/application.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/tips/baloon_tip_wnd.h"

namespace {

// Fractions are cut off, not rounded: 10.7 becomes 10.
POINT LibWindowPoint(QPointF point) { return {static_cast<int32_t>(point.x()), static_cast<int32_t>(point.y())}; }

// The block the data offers under the format; null when it offers none.
std::unique_ptr<std::vector<uint8_t>> OfferedBlock(const QMimeData& data, std::string_view format) {
  const std::string_view mime = ClipboardMimeType(format);
  const QString type = QString::fromUtf8(mime.data(), static_cast<qsizetype>(mime.size()));
  // A format that is offered but empty gives an empty block, not null.
  if (!data.hasFormat(type)) return nullptr;
  const QByteArray bytes = data.data(type);
  return std::make_unique<std::vector<uint8_t>>(bytes.begin(), bytes.end());
}

bool LibraryTipsWanted() {
  CKVApplication* app = GetKVApplication();
  // Without an application object the tips count as wanted.
  return app == nullptr || app->GetPreferences().m_libraryTips != 0;
}

}  // namespace

CSysLibWindow::CSysLibWindow(QWidget* parent) : CDpHolderWindow(parent), m_tip(std::make_unique<CBaloonTipWnd>()) {
  // Without tracking, Qt sends moves only while a button is down, and no tip would show on
  // hovering.
  setMouseTracking(true);
  m_tip->Create(this);
  m_scrollBar = new QScrollBar(Qt::Vertical, this);
  m_scrollBar->setRange(0, 0);
  m_scrollBar->hide();
  QObject::connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
    int code = kScrollEnd;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: code = kScrollLineUp; break;
      case QAbstractSlider::SliderSingleStepAdd: code = kScrollLineDown; break;
      case QAbstractSlider::SliderPageStepSub: code = kScrollPageUp; break;
      case QAbstractSlider::SliderPageStepAdd: code = kScrollPageDown; break;
      case QAbstractSlider::SliderMove: code = kScrollThumbTrack; break;
      case QAbstractSlider::SliderToMinimum: code = kScrollTop; break;
      case QAbstractSlider::SliderToMaximum: code = kScrollBottom; break;
      default: return;
    }
    // The window decides the position itself; the slider's own step is undone.
    const int wanted = m_scrollBar->sliderPosition();
    // Qt has moved sliderPosition but not yet value when this signal comes. With value 3 and a
    // page of 5, wanted is 8, the slider goes back to 3, and Scroll gets kScrollPageDown with 8.
    // The blocker keeps the correction from sending signals of its own.
    const QSignalBlocker block(m_scrollBar);
    m_scrollBar->setSliderPosition(m_scrollBar->value());
    if (Scroll(code, wanted)) RedrawNow();
  });
}

CSysLibWindow::~CSysLibWindow() = default;

KVDropEffect CSysLibWindow::OnDragEnterData(const QMimeData& data, bool copyKey, POINT point) {
  if (!HasProgramObjects(data)) return KVDropEffect::None;
  const auto descriptor = OfferedBlock(data, kClipFormatDragInfo);
  const auto icon = OfferedBlock(data, kClipFormatObjectIcon);
  // Either block may be null here when the drag does not offer it.
  const bool accepts = CanAcceptDrop(point, descriptor.get(), icon.get());
  SetRememberedEffect(accepts ? KVDropEffect::Move : KVDropEffect::None);
  // Copy is returned but never remembered: with the copy key down an accepted drag gives Copy
  // while the remembered effect stays Move.
  return accepts && copyKey ? KVDropEffect::Copy : RememberedEffect();
}

void CSysLibWindow::ShowTipAt(POINT) {}

void CSysLibWindow::HideTip() { m_tip->Hide(); }

// The base has nothing to scroll; returning false also spares the callers a redraw.
bool CSysLibWindow::Scroll(int, int) { return false; }

int CSysLibWindow::GetScrollPos() const { return IsScrollBarShown() ? m_scrollBar->value() : 0; }

SIZE CSysLibWindow::ClientSize() const {
  // A window 200 wide with a shown bar of 16 leaves 184 to paint in.
  const int bar = IsScrollBarShown() ? m_scrollBar->sizeHint().width() : 0;
  return {std::max(0, width() - bar), height()};
}

RECT CSysLibWindow::ClientRect() const {
  const SIZE size = ClientSize();
  return {0, 0, size.cx, size.cy};
}

void CSysLibWindow::SetScrollBarShown(bool shown) {
  // An unchanged state stops here, so a layout that asks for the same state again does not start
  // another layout.
  if (shown == IsScrollBarShown()) return;
  m_scrollBar->setVisible(shown);
  PlaceScrollBar();
  RecalcItemLayout();
}

// isHidden tells what was asked of the bar itself; isVisible would also be false whenever the
// parent window is not showing.
bool CSysLibWindow::IsScrollBarShown() const { return !m_scrollBar->isHidden(); }

void CSysLibWindow::SetScrollRange(int minimum, int maximum, int page) {
  // Changing the range can move the value into it, which would otherwise send signals. A maximum
  // below the minimum, such as 0 to -3, becomes 0 to 0 and greys the bar.
  const QSignalBlocker block(m_scrollBar);
  m_scrollBar->setRange(minimum, std::max(minimum, maximum));
  m_scrollBar->setPageStep(std::max(1, page));
  // A bar that cannot scroll stays in sight, greyed.
  m_scrollBar->setEnabled(maximum > minimum);
}

void CSysLibWindow::SetScrollPosition(int position) {
  const QSignalBlocker block(m_scrollBar);
  m_scrollBar->setValue(position);
}

int CSysLibWindow::ScrollMinimum() const { return m_scrollBar->minimum(); }
int CSysLibWindow::ScrollMaximum() const { return m_scrollBar->maximum(); }
int CSysLibWindow::ScrollPage() const { return m_scrollBar->pageStep(); }

// Only a flag: it holds back tips in mouseMoveEvent and does not grab the mouse from Qt.
void CSysLibWindow::SetCapture() { m_captured = true; }

void CSysLibWindow::ReleaseCapture() { m_captured = false; }

CBaloonTipWnd& CSysLibWindow::Tip() { return *m_tip; }

void CSysLibWindow::RedrawNow() {
  PaintOffscreen();
  // The paint that follows shows the image just drawn instead of drawing it again.
  m_offscreenFresh = true;
  // repaint paints before it returns, so the flag covers just this paint; a deferred update would
  // come after it was cleared.
  repaint();
  m_offscreenFresh = false;
}

void CSysLibWindow::PaintOffscreen() {
  const SIZE size = ClientSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  if (m_offscreen.width() != size.cx || m_offscreen.height() != size.cy)
    m_offscreen = QImage(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&m_offscreen);
  CKVScreenDC port(nullptr, &painter);
  // A new image has undefined pixels and a kept one the last picture, so Draw has to cover the
  // whole client rectangle.
  Draw(port, ClientRect());
}

void CSysLibWindow::PlaceScrollBar() {
  const int bar = m_scrollBar->sizeHint().width();
  m_scrollBar->setGeometry(std::max(0, width() - bar), 0, bar, height());
}

void CSysLibWindow::paintEvent(QPaintEvent*) {
  if (!m_offscreenFresh) PaintOffscreen();
  if (m_offscreen.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, m_offscreen);
}

void CSysLibWindow::resizeEvent(QResizeEvent* event) {
  CDpHolderWindow::resizeEvent(event);
  PlaceScrollBar();
  const SIZE size = ClientSize();
  // The image follows the size; the same size keeps the image there is.
  if (size.cx > 0 && size.cy > 0 && (m_offscreen.width() != size.cx || m_offscreen.height() != size.cy))
    m_offscreen = QImage(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
}

void CSysLibWindow::mousePressEvent(QMouseEvent* event) {
  HideTip();
  CDpHolderWindow::mousePressEvent(event);
}

void CSysLibWindow::mouseReleaseEvent(QMouseEvent* event) {
  HideTip();
  CDpHolderWindow::mouseReleaseEvent(event);
}

void CSysLibWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  HideTip();
  CDpHolderWindow::mouseDoubleClickEvent(event);
}

void CSysLibWindow::mouseMoveEvent(QMouseEvent* event) {
  CDpHolderWindow::mouseMoveEvent(event);
  // Checked after the base class has handled the move, so a capture taken or released there
  // already counts.
  if (!HasCapture() && LibraryTipsWanted()) ShowTipAt(LibWindowPoint(event->position()));
}

void CSysLibWindow::leaveEvent(QEvent* event) {
  HideTip();
  CDpHolderWindow::leaveEvent(event);
}

void CSysLibWindow::contextMenuEvent(QContextMenuEvent* event) {
  HideTip();
  CDpHolderWindow::contextMenuEvent(event);
}

void CSysLibWindow::hideEvent(QHideEvent* event) {
  HideTip();
  CDpHolderWindow::hideEvent(event);
}

void CSysLibWindow::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y() / 120;
  bool changed = false;
  // One notch is 120 units, so a delta of -240 makes two line-down steps. Scroll stands left of
  // the || so that it runs for each step; the other way round, the first change would skip the
  // rest.
  for (int i = 0; i < std::abs(steps); ++i) changed = Scroll(steps > 0 ? kScrollLineUp : kScrollLineDown, 0) || changed;
  if (changed) RedrawNow();
  event->accept();
}
