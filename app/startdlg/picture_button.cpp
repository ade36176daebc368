/*
 * Keeps three masked pictures and paints the one that matches the button's state. Pointer events
 * only change a flag and ask for a repaint; the state itself is worked out afresh at each paint
 * from that flag and from whether the button is enabled.
 */
#include "app/startdlg/picture_button.h"

#include <QBitmap>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// Converting to RGB32 first drops any alpha channel, so the given colour alone decides what is
// transparent. A null image stays a null pixmap and gets no mask.
QPixmap WithTransparentColour(const QImage& image, QColor transparent) {
  QPixmap picture = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
  if (!picture.isNull()) picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
  return picture;
}

}  // namespace

CButtonST::CButtonST(QWidget* parent, int item) : QAbstractButton(parent), m_item(item) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
}

void CButtonST::SetBitmaps(const QImage& normal, QColor normalTransparent, const QImage& hover,
                           QColor hoverTransparent, const QImage& third, QColor thirdTransparent) {
  m_pictures[0] = WithTransparentColour(normal, normalTransparent);
  m_pictures[1] = WithTransparentColour(hover, hoverTransparent);
  m_pictures[2] = WithTransparentColour(third, thirdTransparent);
  update();
}

// Disabled wins over the pointer, so a disabled button never shows the hover picture.
CButtonST::State CButtonST::ShownState() const {
  if (!isEnabled()) return State::Third;
  return m_pointerOver ? State::Hover : State::Normal;
}

// The normal picture sets the size; 16 by 16 stands in until one is given.
QSize CButtonST::sizeHint() const { return m_pictures[0].isNull() ? QSize(16, 16) : m_pictures[0].size(); }

bool CButtonST::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
      // One pointer entry can arrive both as Enter and as HoverEnter; testing the flag keeps the
      // second from causing another repaint.
      if (!m_pointerOver) {
        m_pointerOver = true;
        update();
      }
      break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
      if (m_pointerOver) {
        m_pointerOver = false;
        update();
      }
      break;
    default:
      break;
  }
  return QAbstractButton::event(event);
}

void CButtonST::keyPressEvent(QKeyEvent* event) {
  // The screen has no default button: Return presses the one with the focus, as Space does.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

// The enumerator's value is the array index, so the order of State must stay the order in which
// SetBitmaps fills the array.
const QPixmap& CButtonST::Picture(State state) const { return m_pictures[static_cast<int>(state)]; }

void CButtonST::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const QPixmap& picture = Picture(ShownState());
  // A pressed button sinks by a pixel, as a pushed key does.
  const QPoint at = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  if (!picture.isNull()) painter.drawPixmap(at, picture);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}
