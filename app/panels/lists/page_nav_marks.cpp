/*
 * Paints the page navigator's marks with plain painter shapes instead of stored pictures. Both
 * entry points share one painting routine: one centres the mark in a list cell, the other puts it
 * on a transparent 16 by 16 picture for an icon.
 */
#include "app/panels/lists/page_nav_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kMarkSize = 13;

void PaintMark(QPainter& painter, const QRect& box, KVPageNavMark mark) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (mark == KVPageNavMark::kCurrent) {
    // A page with a pointer at it: the page is the one shown.
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(255, 255, 255));
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so the right and
    // bottom edges come in by one to stay inside the box.
    painter.drawRect(box.adjusted(4, 0, -1, -1));
    QPainterPath arrow;
    arrow.moveTo(box.left(), box.top() + 3);
    arrow.lineTo(box.left() + 5, box.center().y());
    arrow.lineTo(box.left(), box.bottom() - 3);
    arrow.closeSubpath();
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPath(arrow);
  } else {
    // Two stacked sheets: a page that stands behind others.
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRect(box.adjusted(3, 0, 0, -4).adjusted(0, 0, -1, -1));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(box.adjusted(0, 3, -3, -1).adjusted(0, 0, 0, 0));
  }
  painter.restore();
}

}  // namespace

void DrawPageNavMark(QPainter& painter, const QRect& cell, KVPageNavMark mark) {
  // A 30-pixel cell puts the mark (30 - 13) / 2 = 8 pixels from its left edge.
  const QRect box(cell.left() + (cell.width() - kMarkSize) / 2, cell.top() + (cell.height() - kMarkSize) / 2, kMarkSize,
                  kMarkSize);
  PaintMark(painter, box, mark);
}

QIcon PageNavMarkIcon(KVPageNavMark mark) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  PaintMark(painter, QRect(1, 1, kMarkSize, kMarkSize), mark);
  painter.end();
  return QIcon(picture);
}
