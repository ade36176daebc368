/*
 * Converts between model units and device pixels for one view, keeps the areas to repaint, draws
 * handle glyphs and picks ruler steps. SetZoom derives the conversion factors from resolution,
 * zoom and angle, so it must run after any of these change. Dirty quads are stored in model units
 * and turned into pixels when a region, list or box is asked for, so they follow a later zoom or
 * scroll. Reset hands the current dirty area on as the previous one, and the merge then covers
 * both.
 */
#include "model/base/draw/tool.h"

#include <cmath>

#include "model/base/draw/measure_port.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/region.h"

namespace {

// Turns dots per inch into pixels per model unit of 0.1 mm: 96 dpi gives about 0.378.
constexpr double kPerUnitOfInch = 0.003937007874015748;  // 1 / 254

// In a rotated view a device rectangle becomes a tilted model quad; its upright box covers at
// least the same area, so nothing is lost, though more may be repainted.
KV_DQUAD BoundingQuad(const KV_DQUAD& q) {
  KV_DRECT box;
  q.GetBounds(box, true);
  return KV_DQUAD::FromDRect(box);
}

}  // namespace

// The horizontal resolution serves both axes, so the two scales stay equal.
CKVTool::CKVTool() : CKVTool(GetScreenDpiX(), GetScreenDpiX(), nullptr) {}

CKVTool::CKVTool(double dpiX, double dpiY, CKVMetaDC* port) {
  m_pixelsPerUnitX = dpiX * kPerUnitOfInch;
  m_pixelsPerUnitY = dpiY * kPerUnitOfInch;
  m_basePixelsPerUnitX = m_pixelsPerUnitX;
  m_basePixelsPerUnitY = m_pixelsPerUnitY;
  m_port = port;
  // Has to come last: Reset calls SetZoom, which divides by the pixels per unit set above.
  Reset();
}

// Returns the view to an unrotated, unscrolled 100 % state. The drawing port, the visible area and
// the accumulated dirty area are left as they are.
void CKVTool::Reset() {
  m_deviceOriginX = 0;
  m_deviceOriginY = 0;
  m_modelOriginX = 0.0;
  m_modelOriginY = 0.0;
  m_scrollX = 0.0;
  m_scrollY = 0.0;
  m_angle = 0.0;
  m_flipX = 0;
  m_flipY = 0;
  m_fixedScale = 0;
  // Copy before clearing, so that the area just handled still counts in the next merge.
  m_previous = m_current;
  m_current.Clear();
  m_glyphPort = nullptr;
  // Must follow the reset of the angle, because SetZoom caches its sine and cosine.
  SetZoom(1.0, 1.0);
  m_hold = 0;
  m_skip = nullptr;
}

// The port gets the width scale of this moment; SetZoom does not pass on a later change, so set
// the zoom before attaching.
void CKVTool::AttachPort(CKVMetaDC* port) {
  m_port = port;
  if (port != nullptr) port->SetWidthScale(m_fixedScaleX);
}

void CKVTool::SetGlyphPort(CKVMetaDC* port) {
  m_glyphPort = port;
  if (port != nullptr) port->SetWidthScale(m_fixedScaleX);
}

// Both arguments must be non-zero, as the zoom is a divisor too. At 96 dpi with numerator 10 and
// denominator 2 the zoom is 5 and the scale about 0.0756 pixels per unit. The fixed scale
// multiplies the numerator back in, giving about 0.756, so it depends on the magnification but not
// on the page scale.
void CKVTool::SetZoom(double numerator, double denominator) {
  m_zoomNumerator = numerator;
  m_zoomDenominator = denominator;
  m_zoom = numerator / denominator;
  m_modelPerPixelX = m_zoom / m_pixelsPerUnitX;
  m_scaleX = m_pixelsPerUnitX / m_zoom;
  m_modelPerPixelY = m_zoom / m_pixelsPerUnitY;
  m_scaleY = m_pixelsPerUnitY / m_zoom;
  m_fixedScaleX = m_scaleX * numerator;
  m_fixedScaleY = numerator * m_scaleY;
  // The conversions test m_angle directly but rotate by these cached values, so a new angle needs
  // another SetZoom.
  m_sin = std::sin(m_angle);
  m_cos = std::cos(m_angle);
  m_tolerance44X = 4.4 * m_modelPerPixelX;
  m_tolerance44Y = 4.4 * m_modelPerPixelY;
  m_tolerance2X = 2.0 * m_modelPerPixelX;
  m_tolerance2Y = 2.0 * m_modelPerPixelY;
}

KV_DQUAD CKVTool::DeviceRectToModelQuad(RECT r, bool applyScroll) const {
  KV_DQUAD q;
  q.p0 = {static_cast<double>(r.left), static_cast<double>(r.top)};
  q.p1 = {static_cast<double>(r.right), static_cast<double>(r.top)};
  q.p2 = {static_cast<double>(r.right), static_cast<double>(r.bottom)};
  q.p3 = {static_cast<double>(r.left), static_cast<double>(r.bottom)};
  DeviceToModel(q.p0, applyScroll);
  DeviceToModel(q.p1, applyScroll);
  DeviceToModel(q.p2, applyScroll);
  DeviceToModel(q.p3, applyScroll);
  return q;
}

// Maps just two opposite corners, so the result is the rectangle's outline only without rotation;
// a flipped axis yields left greater than right, or top greater than bottom.
RECT CKVTool::ModelToDeviceRect(KV_DRECT r, bool applyScroll) const {
  KV_DPOINT a{r.left, r.top};
  KV_DPOINT b{r.right, r.bottom};
  ModelToDevice(a, applyScroll);
  ModelToDevice(b, applyScroll);
  return {SaturateToInt32(a.x), SaturateToInt32(a.y), SaturateToInt32(b.x),
          SaturateToInt32(b.y)};
}

// With unequal scales the result depends on direction: scales 2 and 1 turn a length of 10 at 60
// degrees into hypot(10, 8.66), about 13.2. The angle is taken in radians, before any view
// rotation.
double CKVTool::ModelToDeviceLength(double length, double angle) const {
  if (m_scaleX == m_scaleY) return length * m_scaleX;
  const double c = std::cos(angle);
  if (std::fabs(c) <= 0.00001) return length * m_scaleY;
  if (std::fabs(c - 1) <= 0.00001) return length * m_scaleX;
  return std::hypot(length * c * m_scaleX, length * std::sin(angle) * m_scaleY);
}

void CKVTool::ModelToDeviceQuadList(const KV_DQUADLIST& in, KV_DQUADLIST& out,
                                    bool applyScroll) const {
  // Cleared before the input is read, so the two lists must be different objects.
  out.Clear();
  for (KV_DQUAD q : in.Quads()) {
    ModelToDevice(q.p0, applyScroll);
    ModelToDevice(q.p1, applyScroll);
    ModelToDevice(q.p2, applyScroll);
    ModelToDevice(q.p3, applyScroll);
    out.Add(q);
  }
}

// The result tells whether the region was given a shape, not whether it holds pixels. An empty
// list leaves it without a handle.
bool CKVTool::QuadListToRegion(const KV_DQUADLIST& list, CRgn& region, bool applyScroll) const {
  region.DeleteObject();
  if (list.Quads().empty()) return false;
  for (KV_DQUAD q : list.Quads()) {
    KV_DPOINT corners[4] = {q.p0, q.p1, q.p2, q.p3};
    ModelToDeviceQuad(corners, applyScroll);
    POINT points[4];
    for (int i = 0; i < 4; ++i) {
      points[i] = {RoundToDevice(corners[i].x), RoundToDevice(corners[i].y)};
    }
    const int four = 4;
    CRgn polygon;
    polygon.CreatePolyPolygonRgn(points, &four, 1, true);
    // The handle, not emptiness, marks the first quad: an earlier polygon may have covered no
    // pixel.
    if (!region.HasHandle()) {
      region = polygon;
    } else {
      region.CombineRgn(region, polygon, kRgnOr);
    }
  }
  return region.HasHandle();
}

void CKVTool::SetVisibleArea(RECT deviceRect, bool applyScroll) {
  m_visible = BoundingQuad(DeviceRectToModelQuad(deviceRect, applyScroll));
}

void CKVTool::AddDirtyRect(RECT deviceRect, bool applyScroll) {
  const KV_DQUAD q = BoundingQuad(DeviceRectToModelQuad(deviceRect, applyScroll));
  // While a hold is set, new areas go into the current list alone and the accumulated one stays
  // unchanged.
  if (m_hold == 0) m_accumulated.Add(q);
  m_current.Add(q);
}

void CKVTool::AddDirtyArea(const KV_DQUADLIST& modelArea) {
  for (const KV_DQUAD& q : modelArea.Quads()) {
    if (m_hold == 0) m_accumulated.Add(q);
    m_current.Add(q);
  }
}

// Joins two or three lists; the three-way case needs a scratch list because Merge takes two
// inputs.
void CKVTool::MergeDirtyAreas(KV_DQUADLIST& out, bool includeAccumulated,
                              bool mergeCovered) const {
  if (!includeAccumulated) {
    out.Merge(m_previous, m_current, mergeCovered);
    return;
  }
  KV_DQUADLIST scratch;
  scratch.Merge(m_accumulated, m_current, mergeCovered);
  out.Merge(scratch, m_previous, mergeCovered);
}

bool CKVTool::DirtyAreaToRegion(CRgn& region, bool includeAccumulated, bool mergeCovered) const {
  KV_DQUADLIST scratch;
  MergeDirtyAreas(scratch, includeAccumulated, mergeCovered);
  // Scroll is applied on the way back, so a rectangle added without applyScroll comes out shifted
  // by the scroll offset.
  return QuadListToRegion(scratch, region, true);
}

void CKVTool::GetDirtyAreaDevice(KV_DQUADLIST& out, bool includeAccumulated,
                                 bool mergeCovered) const {
  KV_DQUADLIST scratch;
  MergeDirtyAreas(scratch, includeAccumulated, mergeCovered);
  ModelToDeviceQuadList(scratch, out, true);
}

RECT CKVTool::GetDirtyBounds() const {
  CRgn region;
  if (!DirtyAreaToRegion(region, true, false)) return RECT{};
  return region.GetRgnBox();
}

bool CKVTool::IntersectsDirtyArea(const KV_DQUAD& q) const {
  const KV_DQUAD& v = m_visible;
  // A visible area without width or height shows nothing, so no quad can need painting.
  if ((v.p0.x == v.p1.x && v.p0.y == v.p1.y) || (v.p0.x == v.p3.x && v.p0.y == v.p3.y)) {
    return false;
  }
  if (!q.Intersects(v, false)) return false;
  for (const KV_DQUADLIST* list : {&m_current, &m_previous, &m_accumulated}) {
    KV_DRECT bounds;
    // The box of the whole list is a cheap first test; its quads are tried one by one only if the
    // box is hit.
    for (size_t i = 0; i < list->Quads().size(); ++i) list->Quads()[i].GetBounds(bounds, i == 0);
    if (bounds.right - bounds.left == 0.0 || bounds.bottom - bounds.top == 0.0) continue;
    if (!q.IntersectsRect(bounds, false)) continue;
    for (const KV_DQUAD& stored : list->Quads()) {
      if (q.Intersects(stored, false)) return true;
    }
  }
  return false;
}

// Draws nothing unless both ports are set, and Reset drops the glyph port. The kind picks a row
// and the state a column of 11-pixel cells: kind 2 in state 5 reads from (55, 11).
void CKVTool::DrawHandleGlyph(KV_DPOINT p, int kind, int state, bool applyScroll) {
  if (m_glyphPort == nullptr || m_port == nullptr) return;
  const POINT at = ModelToDevicePoint(p, applyScroll);
  int sourceY = 88;
  switch (kind) {
    case 1: sourceY = 0; break;
    case 2: sourceY = 11; break;
    case 4: sourceY = 22; break;
    case 64: sourceY = 33; break;
    case 256: sourceY = 44; break;
    case 128: sourceY = 55; break;
    case 2048: sourceY = 66; break;
    case 8: sourceY = 77; break;
    case 32: sourceY = 99; break;
    case 16: sourceY = 154; break;
    default: break;
  }
  int sourceX = 0;
  switch (state) {
    case 1: sourceX = 11; break;
    case 2: sourceX = 22; break;
    case 3: sourceX = 33; break;
    case 4: sourceX = 44; break;
    case 5: sourceX = 55; break;
    // Some states replace the row chosen by kind, so this switch must run second.
    case 6: sourceX = 11; sourceY = 88; break;
    case 7: sourceX = 11; if (kind == 1) sourceY = 99; break;
    case 8: sourceX = 22; if (kind == 1) sourceY = 99; break;
    case 9: sourceX = 55; sourceY = 121; break;
    default: break;
  }
  // The column 0 cell masks the background by AND, then the state's cell is added by OR.
  // Subtracting 5 centres the 11-pixel cell on the point. For state 0 both passes read the same
  // cell, which simply replaces the background.
  m_port->BitBltFrom(at.x - 5, at.y - 5, 11, 11, m_glyphPort, 0, sourceY, kRopSrcAnd);
  m_port->BitBltFrom(at.x - 5, at.y - 5, 11, 11, m_glyphPort, sourceX, sourceY, kRopSrcPaint);
}

double RulerStepForZoom(double z, unsigned unit) {
  struct Band {
    double limit;
    bool inclusive;
    double multiplier;
  };
  using Bands = std::initializer_list<Band>;
  // Static storage keeps the list's backing array alive. Limits must ascend, since the first match
  // wins.
  static const Bands kYards = {{0.02, false, 50}, {0.1, false, 25}, {0.14, true, 5},
                               {0.55, true, 2.5}, {2.25, false, 1}, {8, false, 0.5},
                               {16, false, 0.25}};
  static const Bands kFeetInches = {{0.02, false, 48}, {0.1, false, 24}, {0.14, true, 6},
                                    {0.55, true, 2},   {2.25, false, 1}, {8, false, 0.5},
                                    {16, false, 0.25}};
  static const Bands kInches = {{0.015, false, 50}, {0.03, true, 25},   {0.06, true, 10},
                                {0.15, true, 5},    {0.29, true, 2.5},  {0.76, true, 1},
                                {1.45, false, 0.5}, {2.8, false, 0.25}, {6, false, 0.125},
                                {15, false, 0.0625}};
  static const Bands kCentimeters = {{0.02, false, 100}, {0.03, true, 50}, {0.06, true, 20},
                                     {0.15, true, 10},   {0.37, true, 5},  {0.76, true, 2},
                                     {4, false, 1},      {8, false, 0.5},  {16, false, 0.25}};
  static const Bands kMillimeters = {{0.02, false, 100}, {0.05, true, 50}, {0.07, true, 20},
                                     {0.15, true, 10},   {0.37, true, 5},  {0.76, true, 2},
                                     {1.53, false, 1},   {3.8, false, 0.5}, {7.62, false, 0.2}};
  static const Bands kLong = {{0.02, false, 50}, {0.05, false, 25}, {0.15, true, 10},
                              {0.27, true, 5},   {0.75, true, 2.5}, {2.25, false, 1},
                              {8, false, 0.5},   {16, false, 0.25}};
  static const Bands kScreen = {{0.02, false, 50}, {0.05, false, 20}, {0.1, false, 10},
                                {0.25, false, 5},  {0.5, false, 2},   {1, false, 1},
                                {2, false, 0.5},   {3.8, false, 0.3}, {7.62, false, 0.1},
                                {10, false, 0.05}, {20, false, 0.03}};
  double base = 1.0;
  const Bands* bands = nullptr;
  double last = 1.0;
  switch (unit) {
    case 0: base = 18.288; bands = &kYards; last = 0.125; break;
    case 1: base = 15.24; bands = &kYards; last = 0.125; break;
    case 2: base = 25.4; bands = &kFeetInches; last = 0.125; break;
    case 3: base = 31.75; bands = &kFeetInches; last = 0.125; break;
    case 4: base = 25.4; bands = &kInches; last = 0.03125; break;
    case 5: base = 31.75; bands = &kInches; last = 0.03125; break;
    case 6: base = 40; bands = &kYards; last = 0.125; break;
    case 7: base = 10; bands = &kCentimeters; last = 0.125; break;
    case 8: base = 10; bands = &kMillimeters; last = 0.1; break;
    case 9: base = 1000000 * 0.00002; bands = &kLong; last = 0.125; break;
    case 10: base = 1852000 * 0.00002; bands = &kLong; last = 0.125; break;
    case 11:
    // Ten screen pixels in model units, about 26.46 at 96 dpi.
    case 12: base = 10 * 254.0 / GetScreenDpiX(); bands = &kScreen; last = 0.02; break;
    default: return z;
  }
  // Stands when z lies beyond the table: unit 7 at 16 misses the exclusive last limit and gives 10
  // * 0.125 * 16 = 20.
  double multiplier = last;
  for (const Band& band : *bands) {
    if (band.inclusive ? z <= band.limit : z < band.limit) {
      multiplier = band.multiplier;
      break;
    }
  }
  return base * multiplier * z;
}
