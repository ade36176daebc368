/*
 * Finds the rectangle an export covers, in model units, and on request rescales the tool until
 * that rectangle spans the wanted pixels. ComputeExportExtent sets the zoom, FindRangeExtent picks
 * the paper, the page's objects or the selection, and FitExtentToPixels rescales and measures
 * again. The tool keeps its new scale afterwards, so later drawing with it matches the extent.
 * Bounds are gathered by union from an inverted rectangle, which lets objects without bounds drop
 * out.
 */
#include "formats/export/export_extent.h"

#include <cmath>
#include <limits>

#include "model/base/draw/tool.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/drawing/preview_layout.h"
#include "model/document/view.h"

namespace {

// Relative, not in pixels: on a side of 1000 pixels a miss of up to 0.001 pixel is accepted.
constexpr double kFitTolerance = 1e-6;

double DeviceWidth(const CKVTool& tool, const KV_DRECT& extent) {
  return tool.ModelToDeviceX(extent.right - extent.left);
}

double DeviceHeight(const CKVTool& tool, const KV_DRECT& extent) {
  return tool.ModelToDeviceY(extent.bottom - extent.top);
}

// A side that is not positive counts as one pixel, so even a one-pixel target gets a picture.
double PositiveSide(double side) { return side > 0 ? side : 1.0; }

// The extent of the record's range at the transform's present scale.
bool FindRangeExtent(CKVDocument& document, CKVTool& tool, KV_DRECT& extent,
                     const KVImageSizeRecord& record, CKVView* view) {
  const auto pageExtent = [&]() {
    if (!GetPageExtent(document, extent)) return false;
    // The paper is in page units; the model's coordinates carry the drawing scale.
    const double unit = tool.m_zoomNumerator;
    // Paper of 8 by 10 with a numerator of 50 becomes 0, 0, 400, 500.
    extent = {extent.left * unit, extent.top * unit, extent.right * unit, extent.bottom * unit};
    return true;
  };
  switch (record.range) {
    case 0:
      return pageExtent();
    case 1:
      // A page without measurable objects falls back to its paper.
      return GetObjectsExtent(PageObjects(record.page), tool, extent) || pageExtent();
    case 2:
      if (view == nullptr) return pageExtent();
      // An empty selection falls back to the page's objects but not to the paper, so a page
      // without objects gives false here.
      return GetObjectsExtent(SelectedObjects(*view), tool, extent) ||
             GetObjectsExtent(PageObjects(record.page), tool, extent);
    default:
      return false;
  }
}

// Scales the transform so that the extent spans the record's pixels less one, then grows the
// extent by one device pixel: the picture then has exactly the asked size.
bool FitExtentToPixels(CKVDocument& document, CKVTool& tool, KV_DRECT& extent,
                       const KVImageSizeRecord& record, CKVView* view) {
  const double targetWidth = PositiveSide(record.width - 1.0);
  const double targetHeight = PositiveSide(record.height - 1.0);
  // Returns true when it changed the scale, which means the extent in hand is out of date and must
  // be found again. A side of 400 pixels with a target of 799 gives a factor of 1.9975. The axes
  // are scaled separately, so the picture takes the asked proportions, not the drawing's.
  const auto rescale = [&]() {
    const double sx = targetWidth / PositiveSide(DeviceWidth(tool, extent));
    const double sy = targetHeight / PositiveSide(DeviceHeight(tool, extent));
    if (std::fabs(sx - 1.0) <= kFitTolerance && std::fabs(sy - 1.0) <= kFitTolerance) return false;
    tool.m_pixelsPerUnitX *= sx;
    tool.m_pixelsPerUnitY *= sy;
    tool.SetZoom(tool.m_zoomNumerator, tool.m_zoomDenominator);
    return true;
  };
  // At most two corrections are made; whatever difference the second one leaves is accepted. If
  // the second call finds both sides on target, the extent just measured is kept.
  if (rescale()) {
    if (!FindRangeExtent(document, tool, extent, record, view)) return false;
    // Line widths and text measured in pixels move the extent once the scale changed: one more
    // correction brings it onto the target.
    if (rescale() && !FindRangeExtent(document, tool, extent, record, view)) return false;
  }
  // One device pixel in model units: at a scale of 4 this adds 0.25. It makes up for the one pixel
  // taken off the target, so 800 is fitted as 799 and then grows to 800.
  extent.right += 1.0 / tool.m_scaleX;
  extent.bottom += 1.0 / tool.m_scaleY;
  return true;
}

}  // namespace

// The sides are inverted to the extremes so that the first real bounds replace all four in a
// union.
KV_DRECT EmptyExportExtent() {
  constexpr double kLargest = std::numeric_limits<double>::max();
  return {kLargest, kLargest, -kLargest, -kLargest};
}

bool IsEmptyExportExtent(const KV_DRECT& extent) {
  // Written as a negated test so that a NaN side counts as empty. A line or a point, with equal
  // sides, is not empty.
  return !(extent.left <= extent.right && extent.top <= extent.bottom);
}

void UniteExportExtent(KV_DRECT& extent, const KV_DRECT& other) {
  // A box inverted on one axis only could otherwise still push the sides outwards.
  if (IsEmptyExportExtent(other)) return;
  extent.left = std::fmin(extent.left, other.left);
  extent.top = std::fmin(extent.top, other.top);
  extent.right = std::fmax(extent.right, other.right);
  extent.bottom = std::fmax(extent.bottom, other.bottom);
}

bool GetPageExtent(CKVDocument& document, KV_DRECT& extent) {
  const double width = document.GetPageWidth();
  const double height = document.GetPageHeight();
  // NaN fails the comparisons and infinity the finite tests; the caller's extent is then left
  // unchanged.
  if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) return false;
  extent = {0.0, 0.0, width, height};
  return true;
}

bool GetObjectsExtent(const std::vector<CKVPaint*>& objects, CKVTool& tool, KV_DRECT& extent) {
  KV_DRECT united = EmptyExportExtent();
  for (CKVPaint* object : objects) {
    KV_DRECT bounds = EmptyExportExtent();
    ComputePaintExtent(object, &tool, &bounds, true);
    UniteExportExtent(united, bounds);
  }
  // Emptiness needs its own test, because the sides of the empty extent are huge but finite.
  if (IsEmptyExportExtent(united) || !std::isfinite(united.left) || !std::isfinite(united.top) ||
      !std::isfinite(united.right) || !std::isfinite(united.bottom)) {
    return false;
  }
  extent = united;
  return true;
}

std::vector<CKVPaint*> PageObjects(CKVPage* page) {
  std::vector<CKVPaint*> objects;
  if (page == nullptr) return objects;
  // The pointers are borrowed from the page's children and must not outlive them.
  for (const auto& child : page->Children()) objects.push_back(child.get());
  return objects;
}

std::vector<CKVPaint*> SelectedObjects(CKVView& view) {
  std::vector<CKVPaint*> objects;
  for (const KVSelectionEntry& entry : view.GetSelectionList()) {
    // Entries that are null or not a CKVPaint are passed over.
    if (auto* paint = dynamic_cast<CKVPaint*>(entry.object)) objects.push_back(paint);
  }
  return objects;
}

bool ComputeExportExtent(CKVDocument& document, CKVTool& tool, KV_DRECT& extent,
                         const KVImageSizeRecord& record, CKVView* view, bool setScale, bool fit) {
  if (setScale) {
    // Fitting works out its own scale, so size mode 2 starts from 1, as does a zoom that is zero,
    // negative or NaN.
    const double zoom = record.sizeMode == 2 || !(record.zoom > 0) ? 1.0 : record.zoom;
    const double scale = document.GetDrawingScale();
    tool.SetZoom(scale > 0 && std::isfinite(scale) ? scale : 1.0, zoom);
  }
  if (!FindRangeExtent(document, tool, extent, record, view)) return false;
  // Without setScale the caller's scale stands, even when a fit is asked for.
  if (fit && setScale) return FitExtentToPixels(document, tool, extent, record, view);
  return true;
}
