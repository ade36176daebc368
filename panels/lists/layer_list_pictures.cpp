/*
 * Paints the layer list's small pictures with QPainter instead of loading them. LayerListPicture
 * prepares a white square with antialiasing on and hands its painter to one of the helpers, which
 * draw in fixed coordinates of the 16 by 16 square. Header ids share the drawing of their cell
 * picture.
 */
#include "panels/lists/layer_list_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void DrawEye(QPainter& painter, bool open) {
  QPainterPath lid;
  // Each quadratic curve reaches only halfway to its control point: the lids pass through y 4.75
  // and 11.25, leaving room for the pupil from 5.8 to 10.2.
  lid.moveTo(1.5, 8);
  lid.quadTo(8, 1.5, 14.5, 8);
  lid.quadTo(8, 14.5, 1.5, 8);
  painter.setPen(QPen(Qt::black, 1.2));
  painter.drawPath(lid);
  if (open) {
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(8, 8), 2.2, 2.2);
  } else {
    painter.drawLine(QPointF(2, 14), QPointF(14, 2));
  }
}

void DrawPadlock(QPainter& painter, bool closed) {
  painter.setPen(QPen(Qt::black, 1.4));
  painter.setBrush(Qt::NoBrush);
  // The shackle stands open to the right when unlocked.
  const qreal shift = closed ? 0 : 3;
  // Qt counts arc angles in sixteenths of a degree, so this is the upper half, ending at y 5.5
  // where the legs begin. Unlocked, everything shifts right by 3 and the right leg is left out.
  painter.drawArc(QRectF(4.5 + shift, 1.5, 7, 8), 0, 180 * 16);
  painter.drawLine(QPointF(4.5 + shift, 5.5), QPointF(4.5 + shift, 7.5));
  if (closed) painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
  painter.setBrush(QColor(160, 120, 0));
  painter.drawRect(QRectF(3.5, 7.5, 9, 7));
}

void DrawPrinter(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(4.5, 1.5, 7, 5));
  painter.setBrush(QColor(128, 128, 128));
  painter.drawRect(QRectF(1.5, 6.5, 13, 6));
  // Drawn last, so the printed sheet covers the lower part of the grey body.
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(4.5, 10.5, 7, 4));
}

void DrawActiveMark(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 255));
  const QPointF arrow[] = {{3, 2}, {13, 8}, {3, 14}};
  painter.drawPolygon(arrow, 3);
}

void DrawColoredMark(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(255, 0, 0));
  painter.drawRect(QRectF(1.5, 1.5, 6, 6));
  painter.setBrush(QColor(0, 160, 0));
  painter.drawRect(QRectF(8.5, 1.5, 6, 6));
  painter.setBrush(QColor(0, 0, 255));
  painter.drawRect(QRectF(1.5, 8.5, 6, 6));
  painter.setBrush(QColor(255, 255, 0));
  painter.drawRect(QRectF(8.5, 8.5, 6, 6));
}

}  // namespace

QImage LayerListPicture(int32_t id) {
  QImage picture(kLayerPictureSize, kLayerPictureSize, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and an unknown id draws nothing, so the fill alone makes
  // its result plain white.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (id) {
    case kLayerActivePicture:
    case kLayerActiveHeaderPicture: DrawActiveMark(painter); break;
    case kLayerVisiblePicture:
    case kLayerVisibleHeaderPicture: DrawEye(painter, true); break;
    case kLayerHiddenPicture: DrawEye(painter, false); break;
    case kLayerLockedPicture:
    case kLayerLockedHeaderPicture: DrawPadlock(painter, true); break;
    case kLayerUnlockedPicture: DrawPadlock(painter, false); break;
    case kLayerPrintablePicture:
    case kLayerPrintableHeaderPicture: DrawPrinter(painter); break;
    case kLayerColoredPicture: DrawColoredMark(painter); break;
    default: break;
  }
  return picture;
}
