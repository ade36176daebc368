/*
 * Converts a rectangle from dialog units to whole pixels using the measurements of the dialog's
 * current font.
 */
#include "toolkit/controls/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
}  // namespace

QRect DialogUnitsRect(const QWidget& dialog, int x, int y, int cx, int cy) {
  const QFontMetrics metrics(dialog.font());
  // The 52 letters over 26 give twice the average width, so adding 1 and halving rounds it: 364 /
  // 26 = 14, then 15 / 2 = 7.
  const int across = (metrics.horizontalAdvance(QLatin1String(kAlphabet)) / 26 + 1) / 2;
  const int down = metrics.height();
  const auto h = [across](int units) { return units * across / 4; };
  const auto v = [down](int units) { return units * down / 8; };
  return QRect(h(x), v(y), h(cx), v(cy));
}
