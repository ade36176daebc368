// Opaque pixel values the image tests compare against, and how far two images differ.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <cstdlib>

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kButtonFace = 0xFFF0F0F0;  // the system button colour

// The largest difference of one colour channel between two images of the same size.
inline int WorstChannelGap(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return worst;
}

// The smallest rectangle holding every pixel that matches.
template <typename Match>
QRect InkBounds(const QImage& image, Match match) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (match(QColor(image.pixel(x, y)))) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}
