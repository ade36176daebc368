/*
 * Checks the list's size, works out a centred target rectangle, and plays the list into a square
 * QImage that becomes the preview bitmap. The drawing tool first measures the list at zoom 1 and
 * is then zoomed so that this measure fits the target. Null comes back for an unusable size or
 * side, a failed image, or a list that draws nothing.
 */
#include "render/vector_preview.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/base/draw/device_types.h"
#include "model/base/draw/system_colors.h"
#include "model/base/draw/tool.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "render/ports/gdiplus_dc.h"
#include "render/preview_renderer.h"
#include "storage/preview_block.h"

namespace {

// The cast truncates, so adding just over a half rounds a non-negative edge to the nearest pixel,
// and an edge computed a hair below .5 still goes up: 12.5 gives 13.
int32_t RoundEdge(double value) { return static_cast<int32_t>(value + 0.5000001); }

}  // namespace

// Width 200, height 100 and side 64 give half 32 and the rectangle 0, 16, 64, 48. Both sizes must
// be above zero, since the longer one is the divisor.
RECT PreviewSquareTarget(double width, double height, int32_t side) {
  const double half = side / 2.0;
  const double longer = std::max(width, height);
  return RECT{RoundEdge(half * (1 - width / longer)), RoundEdge(half * (1 - height / longer)),
              RoundEdge(half * (1 + width / longer)), RoundEdge(half * (1 + height / longer))};
}

std::unique_ptr<KVPreviewBitmap> RenderVectorListPreview(const CKVVectorFormat& list, int32_t side) {
  const double width = list.m_size.x;
  const double height = list.m_size.y;
  // Written as negated comparisons so that a NaN size fails here too.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height) || side <= 0 ||
      side > kPreviewMaxSide) {
    return nullptr;
  }
  const RECT target = PreviewSquareTarget(width, height, side);

  QImage image(side, side, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  QPainter painter(&image);
  bool drawn = false;
  {
    CKVGdiPlusDC port(nullptr, &painter);
    CKVTool tool;
    // The list's units as pixels at zoom 1, then scaled onto the target.
    const RECT area{0, 0, SaturateToInt32(std::ceil(width)), SaturateToInt32(std::ceil(height))};
    tool.SetZoom(1.0, 1.0);
    tool.SetVisibleArea(area, true);
    tool.AddDirtyRect(area, true);
    const KV_DPOINT device = tool.ModelToDeviceSize(KV_DPOINT{width, height});
    if (device.x > 0 && device.y > 0) {
      // The smaller ratio keeps the whole list inside the target: 200 by 100 measured at zoom 1
      // and a target of 64 by 32 give zoom 0.32.
      tool.SetZoom(1.0, std::min((target.right - target.left) / device.x, (target.bottom - target.top) / device.y));
      tool.AttachPort(&port);
      // The background is filled before the painter is translated, so it covers the whole square
      // and not just the part from the target's corner on.
      port.FillSolidRect(0, 0, side, side, KVGetSysColor(kSysButtonFace));
      painter.translate(target.left, target.top);
      CKVVFDraw player(nullptr);
      drawn = player.DrawList(tool, &list);
      tool.AttachPort(nullptr);
    }
  }
  // Port and tool, which draw through the painter, are gone with the inner scope by now; the
  // painter ends before the image is read.
  painter.end();
  return drawn ? PreviewBitmapFromImage(image) : nullptr;
}
