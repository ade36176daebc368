/*
 * Draws a thin green, unfilled box; normalizing it allows dragging in any direction.
 */
#include "view/tools/drag/rubber_band.h"

#include <QPainter>

void PaintRubberBand(QPainter& painter, POINT from, POINT to) {
  painter.setPen(QPen(QColor(0, 128, 0), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(QPoint(from.x, from.y), QPoint(to.x, to.y)).normalized());
}
