/*
 * Lays one premultiplied colour over 32-bit pixels, through a mask of coverage bytes or at one
 * coverage along a row or column. An image is first turned into a raw surface, whose bits stay
 * null for unsupported formats so that the blends return at once. Each blend then clips to the
 * caller's box and the surface, and takes the cheapest path that fits: skipping, a plain fill,
 * four pixels together, or one at a time. The SSE2 and scalar arithmetic round alike, so a pixel's
 * result does not depend on which path reached it.
 */
#include "render/raster/pixel_blend.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Source-over keeps RGB32's alpha byte at 0xFF: a source alpha of 128 is added to 255 scaled by
// 127, which is 127, and gives 255 again. Plain ARGB32 is refused because its channels are not
// multiplied by alpha, which the sums below rely on.
bool CanBlendInto(const QImage& image) {
  return !image.isNull() && image.devicePixelRatio() == 1.0 &&
         (image.format() == QImage::Format_RGB32 ||
          image.format() == QImage::Format_ARGB32_Premultiplied);
}

namespace {

// See PrefetchPixels; the area lies within the image.
void PrefetchArea(const uchar* firstRow, ptrdiff_t stride, int left, int top, int width,
                  int height, int maxPixels = kBlendPrefetchPixels) {
  if (width * height > maxPixels) return;
  const int bytes = width * 4;
  for (int y = top; y < top + height; ++y) {
    const uchar* row = firstRow + y * stride + left * 4;
    for (int at = 0; at < bytes; at += 64) __builtin_prefetch(row + at, 1);
    // A row need not start on a cache line, so its last byte can lie in a line the loop did not
    // ask for. Forty bytes that start 48 into a 64-byte line end in the next one.
    __builtin_prefetch(row + bytes - 1, 1);
  }
}

#if defined(__SSE2__)
// Each 16-bit lane times the matching lane of `factor` (both 0..255), rounded as ScalePixel.
inline __m128i ScaleLanes(__m128i lanes, __m128i factor) {
  // The lanes hold the largest case unsigned: 255 * 255 = 65025, plus 254, plus 128 is 65407. The
  // shifts must be logical, since such values have their top bit set.
  __m128i product = _mm_mullo_epi16(lanes, factor);
  product = _mm_add_epi16(product, _mm_srli_epi16(product, 8));
  return _mm_srli_epi16(_mm_add_epi16(product, _mm_set1_epi16(0x80)), 8);
}

// Two premultiplied pixels in 16-bit lanes over two destination pixels in 16-bit lanes.
inline __m128i OverLanes(__m128i source, __m128i destination) {
  // Spreads each pixel's alpha, its fourth lane, over all four of its lanes. The sum below stays
  // within 255 because no channel of a premultiplied source exceeds its alpha.
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
  return _mm_add_epi16(source, ScaleLanes(destination, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}
#endif

// Four pixels of `row` under a colour scaled by four coverage bytes, the same as OverPixel of
// ScalePixel a pixel at a time.
inline void BlendFourCovered(uint32_t* row, uint32_t four, uint32_t premultipliedColour) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i cover = _mm_cvtsi32_si128(static_cast<int>(four));
  // Coverage bytes 1 2 3 4 become 1 1 2 2 3 3 4 4 here, and four of each after the next step.
  cover = _mm_unpacklo_epi8(cover, cover);
  cover = _mm_unpacklo_epi16(cover, cover);  // each pixel's coverage in its four bytes
  const __m128i colour =
      _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultipliedColour)), zero);
  // The unaligned load and store are needed because a blend may start at any pixel of a row.
  const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const __m128i low = OverLanes(ScaleLanes(colour, _mm_unpacklo_epi8(cover, zero)),
                                _mm_unpacklo_epi8(destination, zero));
  const __m128i high = OverLanes(ScaleLanes(colour, _mm_unpackhi_epi8(cover, zero)),
                                 _mm_unpackhi_epi8(destination, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_packus_epi16(low, high));
#else
  uint8_t cover[4];
  // Copying the bytes back out in memory order keeps cover[k] with pixel k whatever the machine's
  // byte order.
  std::memcpy(cover, &four, 4);
  for (int k = 0; k < 4; ++k) row[k] = OverPixel(ScalePixel(premultipliedColour, cover[k]), row[k]);
#endif
}

}  // namespace

void PrefetchPixels(const QImage& image, const QRect& area, int maxPixels) {
  // PrefetchArea computes addresses unchecked, so an area partly outside the image is dropped
  // whole rather than clipped.
  if (area.isEmpty() || image.depth() != 32 || !image.rect().contains(area)) return;
  PrefetchArea(image.constBits(), image.bytesPerLine(), area.left(), area.top(), area.width(),
               area.height(), maxPixels);
}

void CopyAlpha(const QImage& image, const QRect& area, uint8_t* out) {
  // QRect's bottom is inclusive, hence the <=. The output rows are packed without padding,
  // whatever the image's own stride.
  for (int y = area.top(); y <= area.bottom(); ++y, out += area.width()) {
    const auto* from = reinterpret_cast<const uint32_t*>(image.constScanLine(y)) + area.left();
    for (int x = 0; x < area.width(); ++x) out[x] = static_cast<uint8_t>(from[x] >> 24);
  }
}

KVPixelSurface PixelSurfaceOf(QImage& image) {
  if (!CanBlendInto(image)) return {};
  // The non-const bits() gives a shared image its own pixels at this call; a copy of the image
  // made afterwards shares what is written through the pointer.
  return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine(), image.width(),
          image.height()};
}

void BlendSolidCoverage(QImage& image, const KVCoverageMask& mask, uint32_t premultipliedColour,
                        const QRect& clip) {
  const QRect box = clip & image.rect();
  if (mask.bits == nullptr || box.isEmpty()) return;
  // RECT's right and bottom lie one past the last pixel while QRect's lie on it, so both grow by
  // one.
  BlendSolidCoverage(PixelSurfaceOf(image), mask, premultipliedColour,
                     RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
}

void BlendSolidCoverage(const KVPixelSurface& surface, const KVCoverageMask& mask,
                        uint32_t premultipliedColour, const RECT& clip) {
  if (mask.bits == nullptr || surface.bits == nullptr) return;
  const int left = std::max({mask.left, clip.left, 0});
  const int top = std::max({mask.top, clip.top, 0});
  const int right = std::min({mask.left + mask.width, clip.right, surface.width});
  const int bottom = std::min({mask.top + mask.height, clip.bottom, surface.height});
  if (left >= right || top >= bottom) return;
  // Zero for a translucent colour turns the fill path off: a group of zeros is already taken by
  // the skip test, so the comparison with solidFour cannot match.
  const uint32_t solidFour = premultipliedColour >> 24 == 0xFFu ? 0xFFFFFFFFu : 0u;
  auto* const firstRow = reinterpret_cast<uchar*>(surface.bits);
  const ptrdiff_t stride = surface.stride;
  const int width = right - left;
  PrefetchArea(firstRow, stride, left, top, width, bottom - top);
  for (int y = top; y < bottom; ++y) {
    uint32_t* const row = reinterpret_cast<uint32_t*>(firstRow + y * stride) + left;
    // The clipped corner is at or past the mask's own, so both offsets are zero or more. A mask at
    // left -3 starts at column 0 with its fourth byte.
    const uint8_t* const coverage =
        mask.bits + static_cast<ptrdiff_t>(y - mask.top) * mask.stride + (left - mask.left);
    // Four pixels at a time where the mask leaves them all or covers them all in an opaque
    // colour: a branch a pixel on coverage that changes every few pixels (glyphs, smoothed
    // edges) costs more than the blend. A blend at coverage 0 leaves the pixel as it was.
    int x = 0;
    while (x + 4 <= width) {
      uint32_t four;
      std::memcpy(&four, coverage + x, 4);
      if (four == 0) {
        x += 4;
      } else if (four == solidFour) {
        // A run of whole coverage is the colour itself: filled, not blended group by group.
        int end = x + 4;
        // Reached only with an opaque colour, so whole coverage is all ones in eight bytes as in
        // four. The loop after it picks up a last group of four.
        for (uint64_t eight = 0; end + 8 <= width; end += 8) {
          std::memcpy(&eight, coverage + end, 8);
          if (eight != ~uint64_t{0}) break;
        }
        while (end + 4 <= width) {
          std::memcpy(&four, coverage + end, 4);
          if (four != solidFour) break;
          end += 4;
        }
        std::fill(row + x, row + end, premultipliedColour);
        x = end;
      } else {
        BlendFourCovered(row + x, four, premultipliedColour);
        x += 4;
      }
    }
    // The last one to three pixels need no test for zero: a colour scaled by 0 is 0, and the
    // destination scaled by 255 is itself.
    for (; x < width; ++x) row[x] = OverPixel(ScalePixel(premultipliedColour, coverage[x]), row[x]);
  }
}

void BlendSolidRun(const KVPixelSurface& surface, const KVCoverageRun& run,
                   uint32_t premultipliedColour, const RECT& clip) {
  if (surface.bits == nullptr || run.coverage == 0 || run.length <= 0) return;
  const int runRight = run.across ? run.x + run.length : run.x + 1;
  const int runBottom = run.across ? run.y + 1 : run.y + run.length;
  const int left = std::max({run.x, clip.left, 0});
  const int top = std::max({run.y, clip.top, 0});
  const int right = std::min({runRight, clip.right, surface.width});
  const int bottom = std::min({runBottom, clip.bottom, surface.height});
  if (left >= right || top >= bottom) return;
  // The coverage is the same all along, so the colour is scaled once. Opaque black at 128 becomes
  // 0x80000000, and over white that gives 0xFF7F7F7F.
  const uint32_t colour = ScalePixel(premultipliedColour, run.coverage);
  auto* const firstRow = reinterpret_cast<uchar*>(surface.bits);
  const ptrdiff_t stride = surface.stride;
  if (!run.across) {
    uint32_t* pixel = reinterpret_cast<uint32_t*>(firstRow + top * stride) + left;
    for (int y = top; y < bottom; ++y) {
      *pixel = colour >> 24 == 0xFFu ? colour : OverPixel(colour, *pixel);
      pixel = reinterpret_cast<uint32_t*>(reinterpret_cast<uchar*>(pixel) + stride);
    }
    return;
  }
  uint32_t* const row = reinterpret_cast<uint32_t*>(firstRow + top * stride) + left;
  const int width = right - left;
  // This tests the scaled colour, so an opaque colour at partial coverage goes on to the blend.
  if (colour >> 24 == 0xFFu) {
    std::fill(row, row + width, colour);
    return;
  }
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i lanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  for (; x + 4 <= width; x += 4) {
    auto* to = reinterpret_cast<__m128i*>(row + x);
    const __m128i under = _mm_loadu_si128(to);
    const __m128i low = OverLanes(lanes, _mm_unpacklo_epi8(under, zero));
    const __m128i high = OverLanes(lanes, _mm_unpackhi_epi8(under, zero));
    _mm_storeu_si128(to, _mm_packus_epi16(low, high));
  }
#endif
  for (; x < width; ++x) row[x] = OverPixel(colour, row[x]);
}

void PrefetchRun(const KVPixelSurface& surface, const KVCoverageRun& run) {
  // Enough lines to cover the time a short blend before it takes; the processor's own
  // prefetching follows a long run once it starts.
  constexpr int kMaxPrefetchLines = 16;
  // Clipped to the surface alone, as no clip box is passed; pixels the blend later clips away may
  // be asked for too.
  const int left = std::max(run.x, 0);
  const int top = std::max(run.y, 0);
  const int right = std::min(run.across ? run.x + run.length : run.x + 1, surface.width);
  const int bottom = std::min(run.across ? run.y + 1 : run.y + run.length, surface.height);
  if (surface.bits == nullptr || left >= right || top >= bottom) return;
  const auto* const firstRow = reinterpret_cast<const uchar*>(surface.bits);
  if (run.across) {
    const uchar* const row = firstRow + top * surface.stride + left * 4;
    // Sixteen 4-byte pixels fill a 64-byte line, so a run along a row is cut to 256 pixels, and
    // one down a column to 16 rows.
    const int bytes = std::min(right - left, kMaxPrefetchLines * 16) * 4;
    for (int at = 0; at < bytes; at += 64) __builtin_prefetch(row + at, 1);
    __builtin_prefetch(row + bytes - 1, 1);
    return;
  }
  const int last = std::min(bottom, top + kMaxPrefetchLines);
  for (int y = top; y < last; ++y) __builtin_prefetch(firstRow + y * surface.stride + left * 4, 1);
}
