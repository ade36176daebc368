/*
 * Measures the ink in one area of a pictured page, converting millimetres to pixels and the result
 * back.
 */
#include "tests/userpath/harness/network_example.h"

#include "tests/userpath/harness/screen_shot.h"

namespace {
constexpr double kNetworkPageWidthMm = 210;
}  // namespace

QRectF NetworkInkOnPage(const QImage& picture, const QRect& page, const KVNetworkArea& area, int threshold) {
  // A page 420 pixels wide gives 2 pixels per millimetre, so a left edge of 85 lies 170 pixels
  // into the page.
  const double scale = page.width() / kNetworkPageWidthMm;
  const QRect pixels(page.left() + static_cast<int>(area.left * scale), page.top() + static_cast<int>(area.top * scale),
                     static_cast<int>((area.right - area.left) * scale), static_cast<int>((area.bottom - area.top) * scale));
  const QRect ink = InkBox(picture, pixels, threshold);
  if (ink.isNull()) return {};
  return QRectF((ink.left() - page.left()) / scale, (ink.top() - page.top()) / scale, ink.width() / scale,
                ink.height() / scale);
}
