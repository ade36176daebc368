#include "toolkit/bars/drag_cursors.h"

#include <QPainter>
#include <QPolygon>

QPixmap ButtonDragCursor(KVSButtonDragCursor kind) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // The arrow, its tip at the hot spot's corner.
  const QPolygon arrow({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17), QPoint(6, 11),
                        QPoint(11, 11)});
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawPolygon(arrow);
  // The button being carried, with the mark of what a drop does.
  const QRect button(12, 16, 14, 11);
  painter.setBrush(QColor(192, 192, 192));
  painter.drawRect(button);
  switch (kind) {
    case KVSButtonDragCursor::kMove:
      break;
    case KVSButtonDragCursor::kCopy:
      painter.drawLine(19, 18, 19, 25);
      painter.drawLine(15, 21, 23, 21);
      break;
    case KVSButtonDragCursor::kDelete:
      painter.setPen(QPen(Qt::black, 2));
      painter.drawLine(15, 18, 23, 25);
      painter.drawLine(23, 18, 15, 25);
      break;
  }
  return pixmap;
}
