// Where a painter's drawing may be written straight into its image's pixels by the blends of
// pixel_blend.h instead of going through the painter.
#pragma once

#include <QPoint>
#include <QRect>
#include <QTransform>
#include <cstdint>

#include "render/raster/pixel_blend.h"

class QImage;
class QPainter;

struct KVBlendTarget {
  QImage* image = nullptr;
  QRect clip;     // in the image's pixels: the painter's clip, or the whole image
  QPoint offset;  // the painter's whole-pixel translation; zero under any other transform
  QTransform toDevice;  // the painter's coordinates to the image's pixels
  KVPixelSurface surface;  // the image's pixels
  RECT clipBox;      // the clip again, as the surface's blends take it
};

// The transforms a caller can draw through: kept images land on pixels only when moved by whole
// pixels, while shapes taken to the device point by point may be turned and scaled as well.
enum class KVBlendTransforms : uint8_t { kWholePixelMoves, kAffine };

// The painter's image, clip and transform where the blends paint as it would: an image they
// take and nobody else shares, painted source-over at full opacity through the transforms
// allowed, clipped by one rectangle at most (a clip only under a whole-pixel move, where its
// region maps onto pixels exactly). False, with `target` unchanged, otherwise.
bool BlendTargetOf(const QPainter& painter, KVBlendTarget* target,
                   KVBlendTransforms allowed = KVBlendTransforms::kWholePixelMoves);
