// Where a painter's drawing may be written straight into its image's pixels by the blends of
// pixel_blend.h instead of going through the painter.
#pragma once

#include <QPoint>
#include <QRect>

class QImage;
class QPainter;

struct KVBlendTarget {
  QImage* image = nullptr;
  QRect clip;     // in the image's pixels: the painter's clip, or the whole image
  QPoint offset;  // the painter's whole-pixel translation from its coordinates to the image's
};

// The painter's image, clip and offset where the blends paint as it would: an image they take,
// painted source-over at full opacity through a whole-pixel translation at most, clipped by one
// rectangle at most. False, with `target` unchanged, otherwise.
bool BlendTargetOf(const QPainter& painter, KVBlendTarget* target);
