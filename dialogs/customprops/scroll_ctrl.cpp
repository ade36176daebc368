#include "dialogs/customprops/scroll_ctrl.h"

#include <QAbstractSlider>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dialogs/base/dialog_template.h"

namespace {

// The client area paints itself in the button face like the window around it.
void PaintScrollFace(QWidget& widget) {
  widget.setAutoFillBackground(true);
  QPalette face = widget.palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  widget.setPalette(face);
}

// The row control an Enter or a focus change is about: the list whose edit field it is, else
// the window itself.
QWidget* RowWindowOf(QWidget* widget) {
  if (auto* list = qobject_cast<QComboBox*>(widget->parentWidget())) {
    if (list->lineEdit() == widget) return list;
  }
  return widget;
}

}  // namespace

KVScrollCtrl::KVScrollCtrl() : QWidget(nullptr) {}

KVScrollCtrl::~KVScrollCtrl() = default;

bool KVScrollCtrl::Create(uint32_t bars, const QRect& rect, QWidget* parent, int32_t id) {
  if (m_made || parent == nullptr) return false;
  setParent(parent);
  SetDialogItemId(*this, id);
  PaintScrollFace(*this);
  m_client = new QWidget(this);
  PaintScrollFace(*m_client);
  m_client->installEventFilter(this);
  m_vertical = new QScrollBar(Qt::Vertical, this);
  m_horizontal = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {m_vertical, m_horizontal}) {
    // The bar only shows and reports; the steps and the limit are this window's.
    bar->setFocusPolicy(Qt::NoFocus);
    const bool vertical = bar == m_vertical;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                     [this, vertical](int action) { OnBarAction(vertical, action); });
  }
  m_verticalShown = (bars & kScrollCtrlVertical) != 0;
  m_horizontalShown = (bars & kScrollCtrlHorizontal) != 0;
  m_made = true;
  setGeometry(rect);
  PlaceParts();
  show();
  return true;
}

QSize KVScrollCtrl::GetClientSize() const {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return QSize(std::max(0, width() - (m_verticalShown ? extent : 0)),
               std::max(0, height() - (m_horizontalShown ? extent : 0)));
}

void KVScrollCtrl::PlaceParts() {
  if (!m_made) return;
  const QSize client = GetClientSize();
  m_client->setGeometry(0, 0, client.width(), client.height());
  m_vertical->setGeometry(client.width(), 0, width() - client.width(), client.height());
  m_horizontal->setGeometry(0, client.height(), client.width(), height() - client.height());
  m_vertical->setVisible(m_verticalShown);
  m_horizontal->setVisible(m_horizontalShown);
  // The bar's own range is the scroll limit: its page shows the client's share of the content.
  const auto setUp = [](QScrollBar* bar, int32_t max, int32_t page, int32_t pos) {
    const QSignalBlocker quiet(bar);
    bar->setRange(0, std::max(0, max - page + 1));
    bar->setPageStep(std::max(1, page));
    bar->setValue(pos);
  };
  setUp(m_vertical, m_vMax, m_vPage, m_vPos);
  setUp(m_horizontal, m_hMax, m_hPage, m_hPos);
}

void KVScrollCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceParts();
}

void KVScrollCtrl::SetContentSize(int32_t width, int32_t height) {
  if (!m_made) return;
  // Both bars are judged against the client area as it was before either changed.
  const QSize client = GetClientSize();
  m_verticalShown = client.height() < height;
  m_vMax = m_verticalShown ? height + 9 : 0;
  m_vPage = m_verticalShown ? client.height() : 0;
  m_vPos = 0;
  m_horizontalShown = client.width() < width;
  m_hMax = m_horizontalShown ? width - 1 : 0;
  m_hPage = m_horizontalShown ? client.width() : 0;
  m_hPos = 0;
  PlaceParts();
  show();
}

int32_t KVScrollCtrl::Scroll(bool vertical, KVScrollCode code, int32_t trackPosition) {
  int32_t& pos = vertical ? m_vPos : m_hPos;
  if (!(vertical ? m_verticalShown : m_horizontalShown)) return pos;
  const int32_t max = vertical ? m_vMax : m_hMax;
  const int32_t page = vertical ? m_vPage : m_hPage;
  const int32_t line = vertical ? m_lineStepY : m_lineStepX;
  const int32_t pageStep = vertical ? m_pageStepY : m_pageStepX;
  const int32_t limit = std::max(0, max - page + 1);
  int32_t next = pos;
  switch (code) {
    case kScrollLineUp: next = pos - line; break;
    case kScrollLineDown: next = pos + line; break;
    case kScrollPageUp: next = pos - pageStep; break;
    case kScrollPageDown: next = pos + pageStep; break;
    case kScrollThumbTrack: next = trackPosition; break;
    case kScrollTop: next = 0; break;
    case kScrollBottom: next = limit; break;
    case kScrollThumbPosition:
    case kScrollEnd: return pos;
  }
  next = std::clamp(next, 0, limit);
  if (next == pos) return pos;
  // The children move with the client area (also while the window is hidden).
  const QPoint delta = vertical ? QPoint(0, pos - next) : QPoint(pos - next, 0);
  for (QWidget* child : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) child->move(child->pos() + delta);
  }
  pos = next;
  QScrollBar* bar = vertical ? m_vertical : m_horizontal;
  {
    const QSignalBlocker quiet(bar);
    bar->setValue(pos);
  }
  m_client->repaint();
  return pos;
}

void KVScrollCtrl::OnVScroll(KVScrollCode code, int32_t trackPosition) {
  Scroll(true, code, trackPosition);
}

void KVScrollCtrl::OnHScroll(KVScrollCode code, int32_t trackPosition) {
  Scroll(false, code, trackPosition);
}

void KVScrollCtrl::OnBarAction(bool vertical, int action) {
  QScrollBar* bar = vertical ? m_vertical : m_horizontal;
  KVScrollCode code = kScrollEnd;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = kScrollLineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = kScrollLineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = kScrollPageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = kScrollPageDown; break;
    case QAbstractSlider::SliderToMinimum: code = kScrollTop; break;
    case QAbstractSlider::SliderToMaximum: code = kScrollBottom; break;
    case QAbstractSlider::SliderMove: code = kScrollThumbTrack; break;
    default: break;
  }
  // The bar has moved by its own rule already; it takes the position of ours instead.
  bar->setSliderPosition(Scroll(vertical, code, bar->sliderPosition()));
}

void KVScrollCtrl::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
}

void KVScrollCtrl::Watch(QWidget* widget) {
  if (widget == nullptr || widget->isWindow()) return;
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) Watch(child);
}

bool KVScrollCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    // Row controls and the parts they make later (a list's edit field) are watched from the start.
    auto* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) Watch(static_cast<QWidget*>(child));
    return false;
  }
  if (watched == m_client || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::FocusIn) {
    if (onRowFocus) onRowFocus(RowWindowOf(widget));
    return false;
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || !(GetDialogItemId(RowWindowOf(widget)) >= 0 || widget->isEnabled())) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      // Claimed here, so no shortcut of the dialog or the frame takes it first.
      event->accept();
      return true;
    }
    if (onEnter) onEnter(RowWindowOf(widget));
    return true;
  }
  return false;
}
