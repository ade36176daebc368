/*
 * Blends a one-colour coverage mask, or a premultiplied picture, straight into the pixels of a
 * 32-bit QImage. Both blenders return without drawing if CanBlendInto refuses the target, then cut
 * their block to the clip and the image with BlendArea. The row loops rely on that cut and check
 * no bounds per pixel.
 */
#include "render/pixel_blend.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstring>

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
  // bits() detaches an image that shares its pixels, so it is called once, before any row pointer
  // is taken.
  uchar* const firstRow = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const int width = area.width();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    uint32_t* const row = reinterpret_cast<uint32_t*>(firstRow + y * stride) + area.left();
    // Skips the part of the mask cut off: a mask at left 10 whose area starts at 12 is read from
    // its third byte, so x counts from the area's left edge in both rows.
    const uint8_t* const coverage =
        mask.bits + (y - mask.top) * mask.stride + (area.left() - mask.left);
    for (int x = 0; x < width; ++x) {
      const uint32_t cover = coverage[x];
      if (cover == 0) continue;
      if (cover == 255 && opaque) {
        // A run of whole coverage is the colour itself: filled, not blended pixel by pixel.
        int end = x + 1;
        for (uint64_t eight = 0; end + 8 <= width; end += 8) {
          // Copied because coverage need not be aligned for a 64-bit read; eight bytes of 255 give
          // all ones in either byte order.
          std::memcpy(&eight, coverage + end, 8);
          if (eight != ~uint64_t{0}) break;
        }
        while (end < width && coverage[end] == 255) ++end;
        std::fill(row + x, row + end, premultipliedColour);
        // The loop's ++x then lands on end, the first pixel after the run.
        x = end - 1;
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
    // Not offset to the area: x is an image column here, hence x - left for the source.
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
