/*
 * Fits a page or a set of objects into a preview bitmap by setting the zoom and origin of a tool,
 * and supplies the default ways a preview drawer draws, measures and reads line looks. The two
 * prepare functions draw nothing themselves: they leave the scaling in the tool, so the drawing
 * that follows has to use that same tool. Page sizes and centring offsets go to the layout, an
 * icon's rectangle to its output argument. Both return false before changing the tool when there
 * is nothing to fit.
 */
#include "model/document/drawing/preview_layout.h"

#include <algorithm>
#include <cmath>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/device_types.h"
#include "model/base/draw/tool.h"
#include "model/document/drawing/page_drawing.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"

void KVPreviewDrawer::DrawPage(CKVPage& page, CKVTool& tool, int32_t flags) const {
  DrawPageMembers(page, tool, flags);
}

// The port, if there is one, is given the tables of the object's own document before the object is
// drawn.
void KVPreviewDrawer::DrawObject(CKVPaint& object, CKVTool& tool, int32_t flags) const {
  if (tool.m_port != nullptr) UseDocumentTables(*tool.m_port, DocumentOf(object.GetDocument()));
  DrawPaintOnPage(object, tool, flags);
}

// The weight is filled in even when the line part is null, so readers must check `lineDrawn`
// before using it.
KVShapeLineLook KVPreviewDrawer::GetLineLook(CKVShape& shape) const {
  KVShapeLineLook look;
  look.lineDrawn = !shape.GetLinePart().IsNull();
  look.weight = shape.GetLinePart().GetWeight();
  look.beginEnd = shape.GetLineBegin();
  look.endEnd = shape.GetLineEnd();
  look.endSize = shape.GetLineEndsSize();
  look.hasShadow = !shape.GetShadowPart().IsNull();
  return look;
}

// World bounds may come with their sides swapped, so both are compared on each side: left 8 and
// right 3 widen the bounds to 3 through 8.
void KVPreviewDrawer::AddToBounds(CKVPaint& object, KV_DRECT& bounds) const {
  const KV_DRECT world = object.GetWorldBounds();
  bounds.left = std::min(bounds.left, std::min(world.left, world.right));
  bounds.right = std::max(bounds.right, std::max(world.left, world.right));
  bounds.top = std::min(bounds.top, std::min(world.top, world.bottom));
  bounds.bottom = std::max(bounds.bottom, std::max(world.top, world.bottom));
}

const KVPreviewDrawer& DefaultPreviewDrawer() {
  static const KVPreviewDrawer drawer;
  return drawer;
}

namespace {

bool IsBitmapSize(int32_t width, int32_t height) {
  // The product is formed in 64 bits so that two large sides cannot overflow before the pixel
  // limit is checked.
  return width > 0 && height > 0 && width <= kPreviewBitmapMaxSide &&
         height <= kPreviewBitmapMaxSide &&
         int64_t{width} * height <= kPreviewBitmapMaxPixels;
}

}  // namespace

// A null page means the first one, a null area the whole page, and a null size one pixel per unit
// of the area. The layout is written only on success.
bool PreparePagePreview(CKVDocument& document, CKVPage* page, const RECT* area, const int* size,
                        CKVTool& tool, KVPagePreviewLayout& layout) {
  if (page == nullptr) page = document.GetPageAt(0);
  if (page == nullptr) return false;
  const RECT pageArea{0, 0, SaturateToInt32(document.GetPageWidth()),
                      SaturateToInt32(document.GetPageHeight())};
  const RECT drawn = area != nullptr ? *area : pageArea;
  // Converted before subtracting, since the difference of two far apart 32-bit edges may not fit
  // in 32 bits.
  const double areaWidth = static_cast<double>(drawn.right) - drawn.left;
  const double areaHeight = static_cast<double>(drawn.bottom) - drawn.top;
  const int32_t targetWidth = size != nullptr ? size[0] : SaturateToInt32(areaWidth);
  const int32_t targetHeight = size != nullptr ? size[1] : SaturateToInt32(areaHeight);
  if (areaWidth <= 0 || areaHeight <= 0 || !IsBitmapSize(targetWidth, targetHeight)) return false;

  // The area as device pixels of the unzoomed tool covers the whole page once zoomed out, so
  // nothing of it is skipped as outside the view.
  // Objects lie in drawing units, the page's units times the drawing scale: the area they are
  // looked for in is the page's scaled to those units.
  const double scale = document.GetDrawingScale();
  const RECT drawing{SaturateToInt32(drawn.left * scale), SaturateToInt32(drawn.top * scale),
                     SaturateToInt32(drawn.right * scale), SaturateToInt32(drawn.bottom * scale)};
  // The size must be measured at unit zoom; a zoom left in the tool would otherwise enter the
  // ratios below.
  tool.SetZoom(1.0, 1.0);
  tool.SetVisibleArea(drawing, true);
  tool.AddDirtyRect(drawing, true);
  const KV_DPOINT device = tool.ModelToDeviceSize(KV_DPOINT{areaWidth, areaHeight});
  // The smaller ratio keeps the proportions: 800 by 400 device pixels in a 200 by 200 target give
  // 0.25 and 0.5, so 0.25 is used and 200 by 100 is drawn.
  const double zoom = std::min(targetWidth / device.x, targetHeight / device.y);
  tool.SetZoom(document.GetDrawingScale(), zoom);

  layout.page = page;
  layout.width = targetWidth;
  layout.height = targetHeight;
  layout.drawnWidth = device.x * zoom;
  layout.drawnHeight = device.y * zoom;
  // Half the unused space goes before the drawing; in that example 0 across and 50 down.
  layout.offsetX = SaturateToInt32((targetWidth - layout.drawnWidth) * 0.5);
  layout.offsetY = SaturateToInt32((targetHeight - layout.drawnHeight) * 0.5);
  return true;
}

bool PrepareObjectIcon(const std::vector<CKVPaint*>& objects, double scale,
                       const KVPreviewDrawer& drawer, CKVTool& tool, RECT& iconRect) {
  if (objects.empty()) return false;
  // Starts inside out, so a list holding only null objects ends with a negative width and is
  // refused below.
  KV_DRECT bounds{1e101, 1e101, -1e101, -1e101};
  for (CKVPaint* object : objects) {
    if (object != nullptr) drawer.AddToBounds(*object, bounds);
  }
  const double width = bounds.right - bounds.left;
  const double height = bounds.bottom - bounds.top;
  // Objects that added no bounds, or a single point, have no size to fit.
  if (!(width >= 0 && height >= 0) || (width == 0 && height == 0) || !std::isfinite(width) ||
      !std::isfinite(height) || !(scale > 0)) {
    return false;
  }

  const POINT fit = tool.DeviceToModelSizeRounded(POINT{26, 26});
  // A flat object is allowed: with height 0 the second ratio is infinite and the width alone
  // decides.
  const double zoom = std::min(fit.x / width, fit.y / height);
  // Multiplies what the tool already holds, so its starting scale counts in the result; the fit
  // above had to be measured before this.
  tool.m_pixelsPerUnitX *= zoom * scale;
  tool.m_pixelsPerUnitY *= zoom * scale;
  // Centres the shorter side in a square: 40 wide and 100 high gives an offset of 30 across and
  // none down.
  const double offsetX = width < height ? (height - width) * 0.5 : 0.0;
  const double offsetY = height < width ? (width - height) * 0.5 : 0.0;

  tool.SetZoom(scale, 1.0);
  // Converted only now, after the scale has changed, so that the margin is two pixels at the
  // icon's own scale.
  const POINT margin = tool.DeviceToModelSizeRounded(POINT{2, 2});
  const double left = bounds.left - offsetX - margin.x;
  const double top = bounds.top - offsetY - margin.y;
  const KV_DPOINT topLeft = tool.ModelToDeviceDPoint(KV_DPOINT{left, top}, true);
  // The icon is exactly 32 pixels: only the near corner places it.
  iconRect = RECT{RoundToDevice(topLeft.x), RoundToDevice(topLeft.y),
                  RoundToDevice(topLeft.x + kObjectIconSide),
                  RoundToDevice(topLeft.y + kObjectIconSide)};
  // Moves the corner found above to device zero, which is why the rectangle handed back then
  // starts at 0, 0.
  tool.SetDeviceOrigin(-iconRect.left, -iconRect.top);
  iconRect = RECT{0, 0, kObjectIconSide, kObjectIconSide};
  return true;
}
