/*
 * Draws a plain ruler strip of fixed thickness, its direction taken from the style given to
 * Create.
 */
#include "app/frame/ruler_bar.h"

#include <QPainter>

#include "toolkit/bars/bar_painter.h"

bool CRulerBar::Create(QWidget* parent, uint32_t style, uint32_t id) {
  setParent(parent);
  m_id = id;
  m_horizontal = (style & kCbrsOrientHorz) != 0;
  if (m_horizontal) {
    setFixedHeight(kRulerThickness);
  } else {
    setFixedWidth(kRulerThickness);
  }
  // setParent hides a widget, so it is shown again here.
  setVisible(true);
  return true;
}

// The line runs along the last pixel row or column, at 17 for a thickness of 18.
void CRulerBar::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().mid().color());
  if (m_horizontal) {
    painter.drawLine(0, height() - 1, width(), height() - 1);
  } else {
    painter.drawLine(width() - 1, 0, width() - 1, height());
  }
}
