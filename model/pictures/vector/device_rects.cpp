#include "model/pictures/vector/device_rects.h"

#include <algorithm>

#include "model/base/draw/tool.h"

RECT VisibleDeviceRect(const CKVTool& view) {
  KV_DRECT bounds;
  view.m_visible.GetBounds(bounds, true);
  const KV_DPOINT a = view.ModelToDeviceDPoint({bounds.left, bounds.top}, true);
  const KV_DPOINT b = view.ModelToDeviceDPoint({bounds.right, bounds.bottom}, true);
  return RECT{SaturateToInt32(std::min(a.x, b.x)), SaturateToInt32(std::min(a.y, b.y)),
              RoundToDevice(std::max(a.x, b.x)), RoundToDevice(std::max(a.y, b.y))};
}

RECT IntersectDeviceRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.IsEmpty()) r = RECT{};
  return r;
}

RECT DeviceBoundsOf(const POINT* points, int count) {
  if (count <= 0) return RECT{};
  RECT r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x);
    r.bottom = std::max(r.bottom, points[i].y);
  }
  return r;
}
