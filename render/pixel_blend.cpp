#include "render/pixel_blend.h"

#include <QImage>
#include <QRect>

bool CanBlendInto(const QImage& image) {
  return !image.isNull() && image.devicePixelRatio() == 1.0 &&
         (image.format() == QImage::Format_RGB32 ||
          image.format() == QImage::Format_ARGB32_Premultiplied);
}

namespace {

// The part of a `width` x `height` block at (`left`, `top`) that lies in the clip and the image.
QRect BlendArea(const QImage& image, int left, int top, int width, int height, const QRect& clip) {
  return QRect(left, top, width, height) & clip & image.rect();
}

}  // namespace

void BlendSolidCoverage(QImage& image, const KVCoverageMask& mask, uint32_t premultipliedColour,
                        const QRect& clip) {
  if (mask.bits == nullptr || !CanBlendInto(image)) return;
  const QRect area = BlendArea(image, mask.left, mask.top, mask.width, mask.height, clip);
  if (area.isEmpty()) return;
  const bool opaque = premultipliedColour >> 24 == 0xFFu;
  uchar* const firstRow = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(firstRow + y * stride);
    const uint8_t* coverage = mask.bits + (y - mask.top) * mask.stride;
    for (int x = area.left(); x <= area.right(); ++x) {
      const uint32_t cover = coverage[x - mask.left];
      if (cover == 0) continue;
      if (cover == 255 && opaque) {
        row[x] = premultipliedColour;
      } else {
        row[x] = OverPixel(cover == 255 ? premultipliedColour : ScalePixel(premultipliedColour, cover),
                           row[x]);
      }
    }
  }
}

void BlendPremultipliedImage(QImage& image, const QImage& source, int left, int top,
                             const QRect& clip) {
  if (source.format() != QImage::Format_ARGB32_Premultiplied || !CanBlendInto(image)) return;
  const QRect area = BlendArea(image, left, top, source.width(), source.height(), clip);
  if (area.isEmpty()) return;
  uchar* const firstRow = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(firstRow + y * stride);
    const auto* from = reinterpret_cast<const uint32_t*>(source.constScanLine(y - top));
    for (int x = area.left(); x <= area.right(); ++x) {
      const uint32_t pixel = from[x - left];
      const uint32_t alpha = pixel >> 24;
      if (alpha == 0) continue;
      row[x] = alpha == 255 ? pixel : OverPixel(pixel, row[x]);
    }
  }
}
