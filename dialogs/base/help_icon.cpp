#include "dialogs/base/help_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap DrawHelpPicture(int side) {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x1f, 0x4e, 0x96), side / 16.0));
  painter.setBrush(QColor(0x3a, 0x78, 0xd4));
  const double inset = side / 16.0;
  painter.drawEllipse(QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
  QFont font;
  font.setBold(true);
  font.setPixelSize(side * 3 / 4);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
  return picture;
}

}  // namespace

const QIcon& HelpButtonIcon() {
  static const QIcon icon = [] {
    QIcon made;
    for (int side : {16, 24, 32}) made.addPixmap(DrawHelpPicture(side));
    return made;
  }();
  return icon;
}
