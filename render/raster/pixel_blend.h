// Blends written straight into an image's pixels, for the port's hot paths: coverage masks in one
// colour (smoothed edges, glyph runs) and runs of one coverage. QPainter's general pipeline costs
// more per small shape than the pixels themselves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/base/draw/device_types.h"

class QImage;
class QRect;

// An image's pixels as the blends write them, taken once for the many small blends of a shape.
struct KVPixelSurface {
  uint32_t* bits = nullptr;  // null where the image is not one the blends can write
  ptrdiff_t stride = 0;      // bytes from a row to the next
  int width = 0;
  int height = 0;
};

// A mask of coverage bytes (0 none .. 255 whole), `width` x `height`, rows `stride` bytes apart,
// with its top-left at (`left`, `top`) in the image's pixels.
struct KVCoverageMask {
  const uint8_t* bits = nullptr;
  int stride = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A run of pixels at one coverage: `length` pixels from (`x`, `y`) along the row when `across`,
// else down the column.
struct KVCoverageRun {
  int x = 0;
  int y = 0;
  int length = 0;
  bool across = true;
  uint8_t coverage = 0;
};

// Whether the blends below can write into `image`: 32-bit pixels, opaque (RGB32) or premultiplied
// (ARGB32_Premultiplied), at a device pixel ratio of 1.
bool CanBlendInto(const QImage& image);

// The pixels of an image CanBlendInto takes; a null surface for any other. Writing through it
// does not detach a shared image: take it from one nobody else holds.
KVPixelSurface PixelSurfaceOf(QImage& image);

// Copies the alpha of each pixel of `area` of a 32-bit image (lying within it) into `out`,
// `area.width()` bytes a row: the coverage that drawing in an opaque colour left there.
void CopyAlpha(const QImage& image, const QRect& area, uint8_t* out);

// Lays a premultiplied colour (0xAARRGGBB) over the image where the mask covers it, source-over,
// within `clip` (image pixels) and the image. Pixels the mask leaves at 0 are not touched.
void BlendSolidCoverage(QImage& image, const KVCoverageMask& mask, uint32_t premultipliedColour,
                        const QRect& clip);
void BlendSolidCoverage(const KVPixelSurface& surface, const KVCoverageMask& mask,
                        uint32_t premultipliedColour, const RECT& clip);

// The run's pixels as BlendSolidCoverage blends a mask covering them at the run's coverage: for
// the straight edges of lines, without a mask.
void BlendSolidRun(const KVPixelSurface& surface, const KVCoverageRun& run,
                   uint32_t premultipliedColour, const RECT& clip);

// Asks for the run's pixels ahead of its blend; a long run's first pixels only.
void PrefetchRun(const KVPixelSurface& surface, const KVCoverageRun& run);

// Asks for the pixels of `area` of a 32-bit image ahead of drawing there, without waiting for
// them: a small shape's rows lie a page row apart, each in cache lines of its own, and asked for
// together their loads overlap instead of following one another. Areas of more than `maxPixels`
// are left alone: they would push their own first rows out of the cache.
inline constexpr int kBlendPrefetchPixels = 64 * 64;
void PrefetchPixels(const QImage& image, const QRect& area,
                    int maxPixels = kBlendPrefetchPixels);

// One premultiplied pixel times an 8-bit factor, rounded as Qt rounds it.
inline uint32_t ScalePixel(uint32_t pixel, uint32_t factor) {
  uint32_t rb = (pixel & 0xFF00FFu) * factor;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  uint32_t ag = ((pixel >> 8) & 0xFF00FFu) * factor;
  ag = (ag + ((ag >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return rb | ag;
}

// A premultiplied source pixel over a destination pixel.
inline uint32_t OverPixel(uint32_t source, uint32_t destination) {
  return source + ScalePixel(destination, 255u - (source >> 24));
}
