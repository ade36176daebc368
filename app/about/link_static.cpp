#include "app/about/link_static.h"

#include <QMouseEvent>

#include "dialogs/base/dialog_template.h"

CTransparentStatic::CTransparentStatic(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}

CStaticHLink::CStaticHLink(QWidget* parent) : CTransparentStatic(parent) {
  // Over the link, and only there, the pointer is the hand.
  setCursor(Qt::PointingHandCursor);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0, 0, 238));
  setPalette(colours);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
}

void CStaticHLink::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick) {
    m_onClick(GetDialogItemId(this));
  }
  update();
  event->accept();
}
