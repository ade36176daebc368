// The view transform: model units (0.1 mm, y down) to device pixels and back for one view or
// rendering, with the dirty areas and the visible area of its paint pass. The screen resolution
// and the measuring port it is built with come from measure_port.h.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/draw/measure_port.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/base/geometry/quad.h"

class CKVMetaDC;
class CKVObject;
class CRgn;
using KV_DQUADLIST = KVQuadSet;

// The states a handle glyph is drawn in, and the slack within which a point counts as on a handle.
inline constexpr int32_t kGlyphProtected = 3;
inline constexpr int32_t kGlyphGlued = 4;
inline constexpr int32_t kGlyphSelected = 5;
inline constexpr int32_t kGlyphLocked = 6;
inline constexpr double kHandleSlack = 1e-8;

class CKVTool {
 public:
  // Resolution of the screen.
  CKVTool();
  CKVTool(double dpiX, double dpiY, CKVMetaDC* port);
  CKVTool(const CKVTool&) = default;
  CKVTool& operator=(const CKVTool&) = default;
  virtual ~CKVTool() = default;

  void Reset();
  void AttachPort(CKVMetaDC* port);
  void SetGlyphPort(CKVMetaDC* port);
  // numerator: the page's drawing scale; denominator: the view's magnification (1.0 = 100 %).
  void SetZoom(double numerator, double denominator);
  void SetDeviceOrigin(int32_t x, int32_t y) { m_deviceOriginX = x; m_deviceOriginY = y; }
  int32_t GetDeviceOriginX() const { return m_deviceOriginX; }
  int32_t GetDeviceOriginY() const { return m_deviceOriginY; }
  void SetModelOrigin(double x, double y) { m_modelOriginX = x; m_modelOriginY = y; }
  void SetScrollOffset(double x, double y) { m_scrollX = x; m_scrollY = y; }

  void DeviceToModel(KV_DPOINT& p, bool applyScroll) const {
    double x = (p.x - m_deviceOriginX) * m_modelPerPixelX;
    double y = (p.y - m_deviceOriginY) * m_modelPerPixelY;
    if (applyScroll) {
      x -= m_scrollX;
      y -= m_scrollY;
    }
    if (m_flipX) x = -x;
    if (m_flipY) y = -y;
    if (m_angle != 0.0) {
      const double rx = x * m_cos - y * m_sin;
      y = y * m_cos + x * m_sin;
      x = rx;
    }
    p.x = x + m_modelOriginX;
    p.y = y + m_modelOriginY;
  }
  KV_DPOINT DeviceToModelPoint(POINT p, bool applyScroll) const {
    KV_DPOINT d{static_cast<double>(p.x), static_cast<double>(p.y)};
    DeviceToModel(d, applyScroll);
    return d;
  }
  KV_DPOINT DeviceToModelDPoint(KV_DPOINT p, bool applyScroll) const {
    DeviceToModel(p, applyScroll);
    return p;
  }
  double DeviceToModelX(double v) const { return v * m_modelPerPixelX; }
  double DeviceToModelY(double v) const { return v * m_modelPerPixelY; }
  KV_DPOINT DeviceToModelSize(KV_DPOINT v) const {
    return {v.x * m_modelPerPixelX, v.y * m_modelPerPixelY};
  }
  POINT DeviceToModelSizeRounded(POINT size) const {
    return {RoundToDevice(size.x * m_modelPerPixelX), RoundToDevice(size.y * m_modelPerPixelY)};
  }
  KV_DQUAD DeviceRectToModelQuad(RECT r, bool applyScroll) const;

  void ModelToDevice(KV_DPOINT& p, bool applyScroll) const {
    double x = p.x - m_modelOriginX;
    double y = p.y - m_modelOriginY;
    if (m_angle != 0.0) {
      const double rx = x * m_cos + y * m_sin;
      y = y * m_cos - x * m_sin;
      x = rx;
    }
    if (m_flipX) x = -x;
    if (m_flipY) y = -y;
    if (applyScroll) {
      x += m_scrollX;
      y += m_scrollY;
    }
    if (m_fixedScale) {
      x *= m_fixedScaleX;
      y *= m_fixedScaleY;
    } else {
      x *= m_scaleX;
      y *= m_scaleY;
    }
    p.x = x + m_deviceOriginX;
    p.y = y + m_deviceOriginY;
  }
  KV_DPOINT ModelToDeviceDPoint(KV_DPOINT p, bool applyScroll) const {
    ModelToDevice(p, applyScroll);
    return p;
  }
  POINT ModelToDevicePoint(KV_DPOINT p, bool applyScroll) const {
    ModelToDevice(p, applyScroll);
    return {RoundToDevice(p.x), RoundToDevice(p.y)};
  }
  RECT ModelToDeviceRect(KV_DRECT r, bool applyScroll) const;
  // The view's pick tolerance in model units (4.4 device pixels), x and y.
  KV_DPOINT GetHitTolerance() const { return {m_tolerance44X, m_tolerance44Y}; }
  void ModelToDeviceQuad(KV_DPOINT corners[4], bool applyScroll) const {
    for (int i = 0; i < 4; ++i) ModelToDevice(corners[i], applyScroll);
  }
  double ModelToDeviceX(double v) const { return v * m_scaleX; }
  double ModelToDeviceY(double v) const { return v * m_scaleY; }
  KV_DPOINT ModelToDeviceSize(KV_DPOINT v) const { return {v.x * m_scaleX, v.y * m_scaleY}; }
  void FixedScaleX(double& v) const { v *= m_fixedScaleX; }
  void FixedScaleY(double& v) const { v *= m_fixedScaleY; }
  double ModelToDeviceLength(double length, double angle) const;
  void ModelToDeviceQuadList(const KV_DQUADLIST& in, KV_DQUADLIST& out, bool applyScroll) const;
  bool QuadListToRegion(const KV_DQUADLIST& list, CRgn& region, bool applyScroll) const;

  void SetVisibleArea(RECT deviceRect, bool applyScroll);
  void AddDirtyRect(RECT deviceRect, bool applyScroll);
  void AddDirtyArea(const KV_DQUADLIST& modelArea);
  void MergeDirtyAreas(KV_DQUADLIST& out, bool includeAccumulated, bool mergeCovered) const;
  bool DirtyAreaToRegion(CRgn& region, bool includeAccumulated, bool mergeCovered) const;
  void GetDirtyAreaDevice(KV_DQUADLIST& out, bool includeAccumulated, bool mergeCovered) const;
  RECT GetDirtyBounds() const;
  bool IntersectsDirtyArea(const KV_DQUAD& q) const;
  void DrawHandleGlyph(KV_DPOINT p, int kind, int state, bool applyScroll);

  KV_DQUADLIST m_current;
  KV_DQUADLIST m_accumulated;
  KV_DQUADLIST m_previous;
  int32_t m_hold = 0;
  KV_DQUAD m_visible;
  double m_pixelsPerUnitX = 0.0;
  double m_pixelsPerUnitY = 0.0;
  double m_modelPerPixelX = 0.0;
  double m_modelPerPixelY = 0.0;
  double m_scaleX = 0.0;
  double m_scaleY = 0.0;
  double m_fixedScaleX = 0.0;
  double m_fixedScaleY = 0.0;
  double m_zoom = 0.0;
  double m_zoomDenominator = 0.0;
  double m_zoomNumerator = 0.0;
  double m_tolerance44X = 0.0;  // model length of 4.4 device pixels: the view's hit tolerance
  double m_tolerance44Y = 0.0;
  double m_tolerance2X = 0.0;
  double m_tolerance2Y = 0.0;
  int32_t m_deviceOriginX = 0;
  int32_t m_deviceOriginY = 0;
  double m_modelOriginX = 0.0;
  double m_modelOriginY = 0.0;
  double m_scrollX = 0.0;
  double m_scrollY = 0.0;
  double m_angle = 0.0;
  uint8_t m_flipX = 0;
  uint8_t m_flipY = 0;
  uint8_t m_fixedScale = 0;
  double m_sin = 0.0;  // refreshed by SetZoom only
  double m_cos = 1.0;
  CKVMetaDC* m_port = nullptr;       // not owned
  CKVMetaDC* m_glyphPort = nullptr;  // not owned
  const std::vector<CKVObject*>* m_skip = nullptr;  // not owned
  double m_basePixelsPerUnitX = 0.0;
  double m_basePixelsPerUnitY = 0.0;
};

// Puts a port in the tool for as long as it lives, for drawing that reaches the port through the
// tool (text blocks, guide lines, frames).
class KVToolPortScope {
 public:
  KVToolPortScope(CKVTool& tool, CKVMetaDC& port) : m_tool(tool), m_saved(tool.m_port) {
    tool.m_port = &port;
  }
  ~KVToolPortScope() { m_tool.m_port = m_saved; }
  KVToolPortScope(const KVToolPortScope&) = delete;
  KVToolPortScope& operator=(const KVToolPortScope&) = delete;

 private:
  CKVTool& m_tool;
  CKVMetaDC* m_saved;
};

// Step of ruler ticks and grid lines, in model units, for a display unit at a magnification.
double RulerStepForZoom(double magnification, unsigned unit);
