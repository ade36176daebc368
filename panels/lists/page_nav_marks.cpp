/*
 * Draws the page navigator's two marks, one for the shown page and one for background pages, from
 * plain shapes in a 13-pixel box. The same painting serves a list cell, where the box is centred,
 * and an icon, where it sits inside a transparent 16-pixel picture.
 */
#include "panels/lists/page_nav_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kPageNavMarkSize = 13;

void PaintPageNavMark(QPainter& painter, const QRect& box, KVPageNavMark mark) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (mark == KVPageNavMark::kCurrent) {
    // A page with a pointer at it: the page is the one shown.
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(255, 255, 255));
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
  // In a cell of 28 by 16 the box starts 7 pixels in and 1 down, as the halves are cut to whole
  // pixels.
  const QRect box(cell.left() + (cell.width() - kPageNavMarkSize) / 2, cell.top() + (cell.height() - kPageNavMarkSize) / 2, kPageNavMarkSize,
                  kPageNavMarkSize);
  PaintPageNavMark(painter, box, mark);
}

QIcon PageNavMarkIcon(KVPageNavMark mark) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  PaintPageNavMark(painter, QRect(1, 1, kPageNavMarkSize, kPageNavMarkSize), mark);
  // Painting must end before the pixmap is copied into the icon.
  painter.end();
  return QIcon(picture);
}
