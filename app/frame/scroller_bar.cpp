/*
 * Builds the strip as a widget filled by one child scroll bar, horizontal when the style has
 * kCbrsOrientHorz and vertical otherwise.
 */
#include "app/frame/scroller_bar.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include "toolkit/bars/bar_painter.h"

bool CScrollerBar::Create(QWidget* parent, uint32_t style, uint32_t id) {
  setParent(parent);
  m_id = id;
  const bool horizontal = (style & kCbrsOrientHorz) != 0;
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_scrollBar = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, this);
  layout->addWidget(m_scrollBar);
  // setParent() hides the widget, so it has to be shown again.
  setVisible(true);
  return true;
}
