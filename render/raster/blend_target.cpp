#include "render/raster/blend_target.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include "render/raster/pixel_blend.h"
#include "render/qt_values.h"

bool BlendTargetOf(const QPainter& painter, KVBlendTarget* target, KVBlendTransforms allowed) {
  if (target == nullptr || !painter.isActive()) return false;
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  // A shared image would be copied by writing into it, away from the painter's pixels.
  if (!CanBlendInto(*image) || !image->isDetached() ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.opacity() != 1.0) {
    return false;
  }
  // The device transform, not the world's alone: a window or a viewport may scale too.
  const QTransform toDevice = painter.deviceTransform();
  const bool moved = IsWholePixelTranslation(toDevice);
  if (!moved && (allowed == KVBlendTransforms::kWholePixelMoves ||
                 toDevice.type() > QTransform::TxShear)) {
    return false;
  }
  const QPoint offset = moved ? QPoint(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()))
                              : QPoint();
  QRect clip = image->rect();
  if (painter.hasClipping()) {
    if (!moved) return false;
    // In the painter's coordinates, which the translation moves onto the image's pixels.
    const QRegion region = painter.clipRegion();
    if (region.rectCount() > 1) return false;
    clip &= region.boundingRect().translated(offset);
  }
  *target = KVBlendTarget{image,
                          clip,
                          offset,
                          toDevice,
                          PixelSurfaceOf(*image),
                          {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1}};
  return true;
}
