/*
 * Implements the drawing that ports share on top of a few device primitives: software dashes, line
 * ends, pattern and gradient fills, clipping helpers and simple text. Lines go through MoveTo and
 * LineTo, which carry the dash phase from segment to segment. Fills look up the brush's pattern
 * entry and go either to the device polygon or to a gradient, which narrows the clip to the shape
 * and paints bands over its box. The bands recolour the selected brush, so its colours are saved
 * before the first band and put back after the last. Pens, brushes and fonts are held as plain
 * pointers.
 */
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/measure_port.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/base/draw/arrow.h"
#include "model/base/draw/bezier.h"
#include "model/base/draw/drawing_tables.h"
#include "model/base/draw/region.h"
#include "model/base/draw/tool.h"
#include "model/base/color/pattern_list.h"

namespace {

// Sixty-four steps of pi/32 make the full turn, and pi/96 is a third of such a step.
constexpr double kGradientTwoPi = 6.283185307;
constexpr double kPiBy32 = 0.098174770421875;
constexpr double kPiBy96 = 0.032724923473958334;
// Gradients draw at most 64 bands plus a closing one; the guard also ends degenerate boxes.
constexpr int kMaxBands = 65;

int32_t Truncate(double v) { return SaturateToInt32(v); }

// The stretch of the segment from `from` to `to` (as distances from `from`) that lies within the
// box grown by `margin`; false when the segment misses it.
bool StretchInBox(KV_DPOINT from, KV_DPOINT to, const RECT& box, double margin, double* first,
                  double* last) {
  // The segment is cut against the box one axis at a time, keeping the overlap as fractions t0 to
  // t1. From (0,0) to (100,0), with a box spanning x 20 to 40 around the line and margin 5, the
  // fractions are 0.15 and 0.45, so the distances are 15 and 45.
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  double t0 = 0.0;
  double t1 = 1.0;
  const double d[2] = {to.x - from.x, to.y - from.y};
  const double p[2] = {from.x, from.y};
  const double low[2] = {box.left - margin, box.top - margin};
  const double high[2] = {box.right + margin, box.bottom + margin};
  for (int axis = 0; axis < 2; ++axis) {
    // A segment parallel to this axis would divide by zero; it is either wholly inside this pair
    // of sides or wholly outside.
    if (d[axis] == 0.0) {
      if (p[axis] < low[axis] || p[axis] > high[axis]) return false;
      continue;
    }
    double a = (low[axis] - p[axis]) / d[axis];
    double b = (high[axis] - p[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (!(t0 <= t1)) return false;
  *first = t0 * length;
  *last = t1 * length;
  return true;
}

// Band corners turned by the gradient's angle and truncated to the device.
class BandTurn {
 public:
  explicit BandTurn(double angle) : m_turn(angle) {}
  POINT operator()(double x, double y) const {
    const KV_DPOINT p = m_turn({x, y});
    return {Truncate(p.x), Truncate(p.y)};
  }

 private:
  KVPointTurn m_turn;
};


void RgbParts(COLORREF c, double out[3]) {
  out[0] = c & 0xFF;
  out[1] = (c >> 8) & 0xFF;
  out[2] = (c >> 16) & 0xFF;
}

}  // namespace

// Empty polygons are allowed, negative counts are not. The sum is kept in 64 bits and checked at
// each step, and the total is written only on success, so callers must test the result before they
// use it.
bool CKVMetaDC::CountsAreSound(const int* counts, int polygons, int* total) {
  if (counts == nullptr || polygons <= 0 || polygons > kMaxPoints) return false;
  int64_t sum = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 0) return false;
    sum += counts[i];
    if (sum > kMaxPoints) return false;
  }
  *total = static_cast<int>(sum);
  return true;
}

bool CKVMetaDC::RasterIsSound(const int* width, const int* height, const short* stride,
                              const BYTE* pixels) {
  if (width == nullptr || height == nullptr || stride == nullptr || pixels == nullptr) {
    return false;
  }
  // The sides are bounded before the area is tested, and the area is computed in 64 bits. A row
  // needs at least four bytes per pixel, which also rules out a negative stride.
  return *width > 0 && *height > 0 && *width <= kMaxRasterSide && *height <= kMaxRasterSide &&
         int64_t{*width} * *height <= kMaxRasterPixels && *stride >= *width * 4;
}

int CKVMetaDC::SetBkMode(int mode) {
  const int previous = m_bkMode;
  m_bkMode = mode;
  return previous;
}

// The port keeps the pointer, not a copy, so the pen must outlive its selection. Callers hold on
// to the returned pen and select it again when they are done; null is a valid selection.
CKVPen* CKVMetaDC::SelectPen(CKVPen* pen) {
  CKVPen* previous = m_pen;
  m_pen = pen;
  return previous;
}

CKVBrush* CKVMetaDC::SelectBrushAt(CKVBrush* brush, int, int) { return SelectBrush(brush); }

CKVBrush* CKVMetaDC::SelectBrush(CKVBrush* brush) {
  CKVBrush* previous = m_brush;
  m_brush = brush;
  return previous;
}

FontSpec* CKVMetaDC::SelectFont(FontSpec* font) {
  FontSpec* previous = m_font;
  m_font = font;
  return previous;
}

double CKVMetaDC::ExchangeWidthScale(double scale) {
  const double previous = m_widthScale;
  m_widthScale = scale;
  SetWidthScale(scale);
  return previous;
}

COLORREF CKVMetaDC::ResolveColor(const KV_COLOR& color) const {
  return color.ToRGB(m_tables.colors) & 0x00FFFFFF;
}

// Null means there is no table entry to consult: no brush, a pattern below 1, or a port without a
// pattern list. The fill methods then take the plain polygon route.
const CKVPattern* CKVMetaDC::CurrentPatternEntry() const {
  if (m_brush == nullptr || m_brush->GetPattern() < 1 || m_tables.patterns == nullptr) {
    return nullptr;
  }
  return m_brush->GetPatternEntry(*m_tables.patterns);
}

const KV_GRADIENT& CKVMetaDC::GradientOf(const CKVPattern& entry) {
  return entry.IsBuiltIn() ? BuiltInGradient(entry.index) : entry.gradient;
}

// Lines and dashes.

void CKVMetaDC::MoveTo(int x, int y) {
  DeviceMoveTo(x, y);
  m_x = x;
  m_y = y;
  // Each move restarts the dash row at its first dash. With weight 2, a first length of 6 and a
  // width scale of 1, the first dash is 8 long.
  m_dashStep = 0;
  const int32_t pattern = m_pen != nullptr ? m_pen->GetPattern() : 1;
  const int32_t weight = m_pen != nullptr ? m_pen->GetWeight() : 0;
  // The test must come before the lookup, which answers null for solid patterns.
  const double first = IsSoftwareDashed(pattern) ? GetLineDashPattern(pattern)[0] : 0.0;
  m_dashRemainder = weight + first * m_widthScale;
}

void CKVMetaDC::LineTo(int x, int y) {
  const int32_t pattern = m_pen != nullptr ? m_pen->GetPattern() : 1;
  if (!IsSoftwareDashed(pattern)) {
    if (x != m_x || y != m_y) {
      DeviceLineTo(x, y);
      m_x = x;
      m_y = y;
    }
    return;
  }
  // The pen cannot be null from here on, because a missing pen counts as pattern 1 and has already
  // returned.
  const int32_t* row = GetLineDashPattern(pattern);
  const double weight = m_pen->GetWeight();
  const double dx = x - m_x;
  const double dy = y - m_y;
  double len = std::hypot(dx, dy);
  // The angle points from the end of the segment back to its start, so a position is found from
  // the distance still to go. On a line from x 0 to x 10 with 4 left, the point is 10 - 4 = 6.
  const double theta = std::atan2(dy, dx) + KV_PI;
  const double cosTheta = std::cos(theta);
  const double sinTheta = std::sin(theta);
  // Dashes out of the port's sight are passed over in whole periods, so a line that a hostile
  // picture stretches far past the device costs what its visible part does.
  double period = 0.0;
  for (int i = 0; i < 12; ++i) period += weight + row[i] * m_widthScale;
  const double total = len;
  double visibleFrom = 0.0;
  double visibleTo = total;
  RECT box{};
  // Skipping needs a usable clip box; without one the whole segment counts as visible. The box is
  // grown by the weight and one full period, so skipping stops well before the visible part.
  if (period > 0.0 && GetClipBox(&box) > 1 && box.right > box.left && box.bottom > box.top &&
      !StretchInBox({m_x, m_y}, {static_cast<double>(x), static_cast<double>(y)}, box,
                    weight + period, &visibleFrom, &visibleTo)) {
    // Putting both ends of the visible stretch at the segment's end makes its whole length count
    // as hidden.
    visibleFrom = visibleTo = total;
  }
  // A dash step of zero length (weight 0, table 0) cannot occur: every table length is positive.
  // The guard keeps a zero width scale from spinning forever.
  int steps = 0;
  while (len > m_dashRemainder && steps++ < kMaxPoints) {
    const double done = total - len;
    // Before the visible stretch this is the distance up to it; beyond it, what is left of the
    // segment after the current dash or gap.
    const double hidden = done < visibleFrom ? visibleFrom - done
                          : done > visibleTo ? len - m_dashRemainder
                                             : 0.0;
    if (period > 0.0 && hidden >= period) {
      // Whole periods leave the dash step and its remainder as they were, so the pattern continues
      // in phase. With 250 hidden and a period of 100, the position advances by 200.
      len -= std::floor(hidden / period) * period;
      m_x = x + len * cosTheta;
      m_y = y + len * sinTheta;
      DeviceMoveTo(SaturateToInt32(std::floor(m_x + 0.5)), SaturateToInt32(std::floor(m_y + 0.5)));
      continue;
    }
    const double rest = len - m_dashRemainder;
    const double bx = x + rest * cosTheta;
    const double by = y + rest * sinTheta;
    const int ix = SaturateToInt32(std::floor(bx + 0.5));
    const int iy = SaturateToInt32(std::floor(by + 0.5));
    // Odd steps are gaps and only move the device position; even steps draw.
    if (m_dashStep % 2 == 1) {
      DeviceMoveTo(ix, iy);
    } else {
      DeviceLineTo(ix, iy);
    }
    // The unrounded position is kept, so rounding to pixels does not add up along the line.
    m_x = bx;
    m_y = by;
    m_dashStep = (m_dashStep + 1) % 12;
    m_dashRemainder = weight + row[m_dashStep] * m_widthScale;
    len = rest;
    if (m_dashRemainder <= 0.0) break;
  }
  // What is left of the segment is no longer than the current dash or gap. It is drawn or passed
  // over up to the exact end point.
  if (m_dashStep % 2 == 1) {
    DeviceMoveTo(x, y);
  } else if (x != m_x || y != m_y) {
    DeviceLineTo(x, y);
  }
  // The unused part carries over to the next LineTo, so dashes run on around corners: with 8
  // remaining and a tail of 3, the next segment starts with 5.
  m_dashRemainder -= len;
  m_x = x;
  m_y = y;
}

void CKVMetaDC::Polyline(const POINT* points, int count) {
  if (points == nullptr || count < 2 || count > kMaxPoints) return;
  MoveToPoint(points[0]);
  for (int i = 1; i < count; ++i) LineToPoint(points[i]);
}

void CKVMetaDC::PolyPolyline(const POINT* points, const int* counts, int lines) {
  int total = 0;
  // The total is needed only for the check; the loop steps through the points by the single
  // counts.
  if (points == nullptr || !CountsAreSound(counts, lines, &total)) return;
  for (int i = 0; i < lines; ++i) {
    Polyline(points, counts[i]);
    points += counts[i];
  }
}

void CKVMetaDC::FramePolyPolygon(const POINT* points, const int* counts, int polygons) {
  int total = 0;
  if (points == nullptr || !CountsAreSound(counts, polygons, &total)) return;
  for (int i = 0; i < polygons; ++i) {
    // An empty polygon has no first point of its own; points[0] would belong to the next one or
    // lie past the array.
    if (counts[i] > 0) {
      MoveToPoint(points[0]);
      for (int k = 1; k < counts[i]; ++k) LineToPoint(points[k]);
      LineToPoint(points[0]);
    }
    points += counts[i];
  }
}

void CKVMetaDC::FrameQuad(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
  MoveToPoint(a);
  LineToPoint(b);
  LineToPoint(c);
  LineToPoint(d);
  LineToPoint(a);
}

void CKVMetaDC::FrameQuadSolid(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
  // The device calls go around LineTo, so the pen's pattern is not dashed here and the stored
  // position and dash phase stay unchanged.
  DeviceMoveToPoint(a);
  DeviceLineToPoint(b);
  DeviceLineToPoint(c);
  DeviceLineToPoint(d);
  DeviceLineToPoint(a);
}

// Line ends.

void CKVMetaDC::DrawLineEnds(KV_DPOINT* points, int* count, int beginEnd, int endEnd,
                             int sizeCode, double defaultAngle) {
  if (points == nullptr || count == nullptr || *count < 1 || *count > kMaxPoints) return;
  // The begin head cuts the line first; the end head is placed on what is left.
  int32_t remaining = *count;
  for (const bool atBegin : {true, false}) {
    // An end without a head is passed over and leaves the points as they are. Placing a head may
    // change the points and the remaining count, which is why the caller's array is not constant
    // and the count is written back.
    const CKVArrow* head = LineEndHead(atBegin ? beginEnd : endEnd, m_tables.lineEnds);
    if (head == nullptr) continue;
    KVArrowPlacement placement;
    placement.angle = defaultAngle;
    placement.trim = 1;
    head->ComputePlacement(m_widthScale, points, &remaining, atBegin, sizeCode, placement);
    head->Draw(*this, placement);
  }
  *count = remaining;
}

void CKVMetaDC::PolylineWithEnds(KV_DPOINT* points, int count, int beginEnd, int endEnd,
                                 int sizeCode, double defaultAngle) {
  if (points == nullptr || count < 1 || count > kMaxPoints || m_pen == nullptr) return;
  // The heads get a solid brush and a solid pen in the line's own colour and weight, so a dashed
  // line still has solid heads.
  CKVBrush headBrush;
  headBrush.SetPatternIndex(0);
  headBrush.SetFillColor(m_pen->GetColor());
  headBrush.SetPattern(1);
  CKVPen headPen;
  headPen.SetPattern(1);
  headPen.SetColor(m_pen->GetColor());
  headPen.SetWeight(m_pen->GetWeight());
  CKVBrush* previousBrush = SelectBrush(&headBrush);
  CKVPen* previousPen = SelectPen(&headPen);
  DrawLineEnds(points, &count, beginEnd, endEnd, sizeCode, defaultAngle);
  // Both local tools must be deselected before the method returns, and the caller's pen must be
  // back before the line itself is drawn with its pattern.
  SelectBrush(previousBrush);
  SelectPen(previousPen);

  // Kept from call to call: a page draws thousands of these.
  struct DeviceScratch { std::vector<POINT> value; };
  std::vector<POINT>& device = DrawScratch<DeviceScratch>().value;
  // The count is read again here because the heads may have shortened the line. If fewer than two
  // points are left, Polyline draws nothing.
  device.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    device[static_cast<size_t>(i)] = {RoundToDevice(points[i].x), RoundToDevice(points[i].y)};
  }
  Polyline(device.data(), count);
}

// Fills.

void CKVMetaDC::FillPolygon(const POINT* points, int count) {
  if (points == nullptr || count < 1 || count > kMaxPoints) return;
  // An entry that is not a bitmap goes to the gradient fill, which draws only gradients.
  const CKVPattern* entry = CurrentPatternEntry();
  if (entry != nullptr && !entry->IsBitmap()) {
    GradientPolygon(points, count);
  } else {
    Polygon(points, count);
  }
}

void CKVMetaDC::FillRectWithPattern(const RECT& rect, CKVBrush* brush) {
  if (brush == nullptr) return;
  const POINT corners[4] = {{rect.left, rect.top},
                            {rect.right, rect.top},
                            {rect.right, rect.bottom},
                            {rect.left, rect.bottom}};
  CKVBrush* previous = SelectBrush(brush);
  FillPolygon(corners, 4);
  SelectBrush(previous);
}

void CKVMetaDC::FillPolyPolygon(const POINT* points, const int* counts, int polygons) {
  int total = 0;
  if (points == nullptr || !CountsAreSound(counts, polygons, &total)) return;
  const CKVPattern* entry = CurrentPatternEntry();
  if (entry != nullptr && !entry->IsBitmap()) {
    GradientPolyPolygon(points, counts, polygons);
  } else {
    PolyPolygon(points, counts, polygons);
  }
}

void CKVMetaDC::GradientPolygon(const POINT* points, int count) {
  // A single polygon is passed on as a list of one, with the address of the count serving as the
  // counts array.
  GradientPolyPolygon(points, &count, 1);
}

void CKVMetaDC::GradientPolyPolygon(const POINT* points, const int* counts, int polygons) {
  int total = 0;
  if (points == nullptr || !CountsAreSound(counts, polygons, &total) || total == 0) return;
  const CKVPattern* entry = CurrentPatternEntry();
  if (entry == nullptr || !entry->IsGradient()) return;
  RECT clip;
  GetClipBox(&clip);
  CRgn shape;
  shape.CreatePolyPolygonRgn(points, counts, polygons, false);
  ExtSelectClipRgn(&shape, kRgnAnd);

  const KV_GRADIENT& gradient = GradientOf(*entry);
  // Kinds 1 and 3 work in the unturned box: the angular fill uses the angle as its starting
  // direction and the radial fill does not use it.
  const bool turned = gradient.kind != 1 && gradient.kind != 3;
  // The limits start inside out, so the first point sets all four. The test for a zero total above
  // ensures that there is one.
  double x1 = std::numeric_limits<double>::max();
  double y1 = x1;
  double x2 = -x1;
  double y2 = -x1;
  for (int i = 0; i < total; ++i) {
    KV_DPOINT p{static_cast<double>(points[i].x), static_cast<double>(points[i].y)};
    // Turning the points back by the angle gives the box in the gradient's own axes; the linear
    // and rectangular fills turn their band corners forward again.
    if (turned) RotatePoint(p, -gradient.angle);
    x1 = std::min(x1, p.x);
    y1 = std::min(y1, p.y);
    x2 = std::max(x2, p.x);
    y2 = std::max(y2, p.y);
  }
  FillGradient(&gradient, x1, y1, x2, y2);
  SetClipRect(&clip);
}

void CKVMetaDC::GradientFillPath() {
  const CKVPattern* entry = CurrentPatternEntry();
  if (entry == nullptr || !entry->IsGradient()) return;
  FillPathWithGradient(&GradientOf(*entry));
}

void CKVMetaDC::FillPathWithGradient(const KV_GRADIENT* gradient) {
  if (gradient == nullptr) return;
  CRgn saved;
  // The clip is saved as a region before the path narrows it, so that any shape of clip can be
  // selected again after the fill.
  GetClipRegion(&saved);
  CRgn path;
  if (PathToRegion(&path) == 0) return;
  if (ExtSelectClipRgn(&path, kRgnAnd) == 0) return;
  FillGradientOverRegionBox(*gradient, path.GetRgnBox());
  SelectClipRgn(&saved);
}

void CKVMetaDC::FillGradientOverRegionBox(const KV_GRADIENT& gradient, RECT box) {
  if (box.IsEmpty()) return;
  MapRectByDeviceScale(&box, true);
  KV_DPOINT a{static_cast<double>(box.left), static_cast<double>(box.top)};
  KV_DPOINT b{static_cast<double>(box.right), static_cast<double>(box.bottom)};
  if (gradient.kind != 1 && gradient.kind != 3) {
    RotatePoint(a, -gradient.angle);
    RotatePoint(b, -gradient.angle);
  }
  FillGradient(&gradient, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
               std::max(a.y, b.y));
}

// Gradients.

void CKVMetaDC::FillGradient(const KV_GRADIENT* gradient, double x1, double y1, double x2,
                             double y2) {
  // The band code relies on this test: BeginBands reads the brush without checking it, and the
  // radial fill divides by the height of the box.
  if (gradient == nullptr || m_brush == nullptr || x1 == x2 || y1 == y2) return;
  BeginBands();
  switch (gradient->kind) {
    case 0: FillLinearGradient(gradient, x1, y1, x2, y2); break;
    case 1: FillAngularGradient(gradient, x1, y1, x2, y2); break;
    case 2: FillRectGradient(gradient, x1, y1, x2, y2); break;
    case 3: FillRadialGradient(gradient, x1, y1, x2, y2); break;
    // An unknown kind paints nothing, but the brush is still put back.
    default: break;
  }
  EndBands();
}

void CKVMetaDC::BeginBands() {
  // The colours are saved as their words, not as RGB, so EndBands restores the brush's own colour
  // values. The RGB parts are resolved once here for all the bands.
  m_savedFore = m_brush->GetPatternColor().GetWord();
  m_savedBack = m_brush->GetFillColor().GetWord();
  m_savedForeAlpha = m_brush->GetPatternAlpha();
  m_savedBackAlpha = m_brush->GetFillAlpha();
  RgbParts(KV_COLOR(m_savedFore).ToRGB(m_tables.colors), m_foreParts);
  RgbParts(KV_COLOR(m_savedBack).ToRGB(m_tables.colors), m_backParts);
}

void CKVMetaDC::EndBands() {
  m_brush->SetFillAlpha(m_savedBackAlpha);
  m_brush->SetFillColor(KV_COLOR(m_savedBack));
  m_brush->SetPatternColor(KV_COLOR(m_savedFore));
  SelectBrush(m_brush);
}

// Folds a growing step count into a back-and-forth ramp from 0 to stepsPerRamp. With 32 steps per
// ramp, 20 stays 20, 40 comes back to 24, 64 to 0, and 70 starts over at 6.
double CKVMetaDC::FoldProgress(double c, double stepsPerRamp) {
  const double period = 2 * stepsPerRamp;
  if (c > period) {
    c = std::fmod(c, period);
    if (c == 0.0) c = period;
  }
  if (c > stepsPerRamp) c = stepsPerRamp - (c - stepsPerRamp);
  if (!(c >= 0.0)) return 0.0;  // also catches NaN from a damaged description
  return std::min(c, stepsPerRamp);
}

// A damaged ramps value counts as one ramp.
double CKVMetaDC::StepsPerRamp(const KV_GRADIENT& g) {
  const float ramps = static_cast<float>(g.ramps);
  // The result lies between 1 and 64, so dividing by it needs no further check: one ramp gives 64
  // steps, two give 32. The negated comparisons also catch NaN.
  if (!(ramps > 0.0f) || !(ramps <= 64.0f)) return 64.0;
  return static_cast<float>(64.0f / ramps);
}

void CKVMetaDC::SetBandColor(double c, double s) {
  // Progress 0 gives the fill colour and s the pattern colour. With s 64, c 16, a back part of 200
  // and a fore part of 40, the result is 150 + 10 = 160. Alpha is mixed the same way.
  c = FoldProgress(c, s);
  uint32_t rgb = 0;
  for (int i = 0; i < 3; ++i) {
    const auto part = static_cast<uint32_t>(
        Truncate((s - c) * m_backParts[i] / s + c * m_foreParts[i] / s));
    rgb |= std::min<uint32_t>(part, 255) << (8 * i);
  }
  const int32_t alpha =
      Truncate((s - c) * m_savedBackAlpha / s + c * m_savedForeAlpha / s);
  m_brush->SetFillRGB(rgb);
  m_brush->SetFillAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
  SelectBrush(m_brush);
}

void CKVMetaDC::FillLinearGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                   double y2) {
  const double s = StepsPerRamp(*g);
  // The box is cut into 64 strips, each widened by half a strip on both sides so that neighbours
  // overlap. For x from 0 to 128 the first strip runs from -1 to 3 and the second from 1 to 5.
  const double h = (x2 - x1) / 64;
  const double m = h / 2;
  // The distance of the focus from the origin sets the starting colour: a focus of (0,0) starts at
  // 64, (0.5,0) at 32 and (1,0) at 0.
  double c = Truncate(64 - 64 * std::hypot(g->focusX, g->focusY));
  SetBandColor(c, s);
  int k = 0;
  const BandTurn turn(g->angle);
  for (; k < 64 && x1 + (k + 1) * h <= x2; ++k) {
    const POINT band[4] = {turn(x1 + k * h - m, y1), turn(x1 + (k + 1) * h + m, y1),
                           turn(x1 + (k + 1) * h + m, y2), turn(x1 + k * h - m, y2)};
    Polygon(band, 4);
    c += 1;
    // This sets the colour of the next band. The running count itself is not folded, so it keeps
    // its direction along the ramps.
    SetBandColor(Truncate(FoldProgress(c, s)), s);
  }
  // A turned gradient gets one more strip past the last, painted in the colour the loop has just
  // set.
  if (g->angle != 0.0) {
    const POINT band[4] = {turn(x1 + k * h - m, y1), turn(x1 + (k + 1) * h + m, y1),
                           turn(x1 + (k + 1) * h + m, y2), turn(x1 + k * h - m, y2)};
    Polygon(band, 4);
  }
}

void CKVMetaDC::FillRectGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                 double y2) {
  const double s = StepsPerRamp(*g);
  const double w = x2 - x1;
  const double h = y2 - y1;
  const double tx = w * (1 - g->centerWidth) / 64;
  const double ty = h * (1 - g->centerHeight) / 64;
  const double mx = tx / 6;
  const double my = ty / 6;
  const double cx0 = x1 + w / 2;
  const double cy0 = y1 + h / 2;
  double cx = cx0;
  double cy = cy0;
  // The centre moves in equal steps from the middle of the box towards the focus. With a width of
  // 128 and focusX 0.25 it shifts by -0.5 for each band.
  const double stepX = (x1 + w * g->focusX - cx0) / 64;
  const double stepY = (y1 + h * g->focusY - cy0) / 64;
  double a = w / 2;
  double b = h / 2;
  const double e = w * g->centerWidth / 2;
  const double q = w / 2 - (w / 2) * g->centerWidth / 2;
  const BandTurn turn(g->angle);
  // Boxes are painted from the outside in, each over the one before, so the order matters. With no
  // centre size and a width of 128, the half width falls from 64 to 0 by 1 a band while progress
  // rises from 0 to 64.
  for (int band = 0; band < kMaxBands && a >= e; ++band) {
    SetBandColor(q != 0.0 ? 64 - 64 * (a - e) / q : 64, s);
    const POINT corners[4] = {turn(cx - a - mx, cy - b - my), turn(cx + a + mx, cy - b - my),
                              turn(cx + a + mx, cy + b + my), turn(cx - a - mx, cy + b + my)};
    Polygon(corners, 4);
    // A centre as wide as the box leaves no room for steps: one band fills it.
    if (!(tx > 0.0)) break;
    a -= tx / 2;
    b -= ty / 2;
    cx += stepX;
    cy += stepY;
  }
}

void CKVMetaDC::FillRadialGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                   double y2) {
  const double s = StepsPerRamp(*g);
  const double w = x2 - x1;
  const double h = y2 - y1;
  const double w0 = w / 2;
  const double h0 = h / 2;
  const double k = w / h;
  // The outermost ellipse keeps the box's proportions and passes through its corners, so the first
  // band covers the box. A box of 200 by 100 gives radii of about 141.4 and 70.7.
  const double ry = std::sqrt(w0 * w0 / (k * k) + h0 * h0);
  const double rx = k * ry;
  const double left = x1 - (rx - w0);
  const double top = y1 - (ry - h0);
  const double outerW = 2 * rx;
  const double outerH = 2 * ry;
  const double tx = outerW * (1 - g->centerWidth) / 64;
  const double ty = outerH * (1 - g->centerHeight) / 64;
  const double mx = tx / 3;
  const double my = ty / 3;
  const double gx = g->focusX < 0.5 ? -g->centerWidth : (g->focusX > 0.5 ? g->centerWidth : 0);
  const double gy =
      g->focusY < 0.5 ? -g->centerHeight : (g->focusY > 0.5 ? g->centerHeight : 0);
  const double cx0 = left + outerW / 2;
  const double cy0 = top + outerH / 2;
  double cx = cx0;
  double cy = cy0;
  const double stepX = (left + outerW * (gx + g->focusX) - cx0) / 64;
  const double stepY = (top + outerH * (gy + g->focusY) - cy0) / 64;
  double a = outerW / 2;
  double b = outerH / 2;
  const double e = outerW * g->centerWidth / 2;
  const double q = a - e;
  for (int band = 0; band < kMaxBands && a >= e; ++band) {
    SetBandColor(q != 0.0 ? 64 - 64 * (a - e) / q : 64, s);
    Ellipse(RECT{Truncate(cx - a - mx), Truncate(cy - b - my), Truncate(cx + a + mx),
                 Truncate(cy + b + my)});
    if (!(tx > 0.0)) break;  // no step: one band
    // The half width loses a full step here, so it reaches the centre size after 32 steps and
    // progress rises by 2 a band.
    a -= tx;
    b -= ty;
    cx += stepX;
    cy += stepY;
  }
}

void CKVMetaDC::FillAngularGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                    double y2) {
  const double s = StepsPerRamp(*g);
  const double cx = x1 + (x2 - x1) * g->focusX;
  const double cy = y1 + (y2 - y1) * g->focusY;
  double r = 0.0;
  for (const auto& [px, py] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) {
    // The triangles reach as far as the corner farthest from the focus: a box of 30 by 40 with its
    // focus at the first corner gives a radius of 50.
    r = std::max(r, std::hypot(px - cx, py - cy));
  }
  const POINT centre{Truncate(cx), Truncate(cy)};
  int band = 0;
  // The band limit also ends the loop when the angle is so large that adding a step no longer
  // changes it.
  for (double theta = g->angle; theta < g->angle + kGradientTwoPi && band < kMaxBands;
       theta += kPiBy32, ++band) {
    SetBandColor((theta - g->angle) / kGradientTwoPi * 64, s);
    const POINT triangle[3] = {
        centre,
        {RoundToDevice(cx + r * std::cos(theta - kPiBy96)),
         RoundToDevice(cy + r * std::sin(theta - kPiBy96))},
        {RoundToDevice(cx + r * std::cos(theta + kPiBy96 + kPiBy32)),
         RoundToDevice(cy + r * std::sin(theta + kPiBy96 + kPiBy32))}};
    Polygon(triangle, 3);
  }
}

void CKVMetaDC::ComputeGradientSteps(float ramps, float* foreRGB3, float* backRGB3) const {
  if (m_brush == nullptr) return;
  const float s = ramps > 0.0f ? 64.0f / ramps : 64.0f;
  double fore[3];
  double back[3];
  RgbParts(ResolveColor(m_brush->GetPatternColor()), fore);
  RgbParts(ResolveColor(m_brush->GetFillColor()), back);
  for (int i = 0; i < 3; ++i) {
    // Gives the share of each colour part that one step adds, red first: a part of 128 with one
    // ramp gives 2. Without a brush both arrays are left untouched.
    foreRGB3[i] = static_cast<float>(fore[i]) / s;
    backRGB3[i] = static_cast<float>(back[i]) / s;
  }
}

// The outlines in model units are CKVModelPort's, with the rows and transformers they read
// (model/pictures/vector/model_port.cpp).

// Text and clipping.

void CKVMetaDC::SetText(const char16_t* text, int length) {
  // Only the pointer is kept, so the text must stay alive while runs are drawn from it. A null
  // text gets length 0, and then no run with characters passes DrawCharRun's check.
  m_text = text;
  m_textLength = text != nullptr ? std::clamp(length, 0, kMaxPoints) : 0;
}

bool CKVMetaDC::DrawCharRun(const POINT* cells, int index, int count) {
  // Subtracting the index instead of adding it to the count keeps large values from overflowing. A
  // run that does not fit draws nothing at all.
  if (cells == nullptr || index < 0 || count < 0 || count > m_textLength - index) return false;
  for (int k = 0; k < count; ++k) DrawChar(cells[k].x, cells[k].y, index + k);
  return true;
}

void CKVMetaDC::TextOutString(int x, int y, const std::u16string& text) {
  if (text.size() > static_cast<size_t>(kMaxPoints)) return;
  TextOut(x + m_textOffsetX, y + m_textOffsetY, text.data(), static_cast<int>(text.size()));
}

int CKVMetaDC::ClipToQuads(const KV_DQUADLIST* quads, int mode) {
  const size_t count = quads != nullptr ? quads->Quads().size() : 0;
  // With no quads, or with 2048 or more, the clip is removed whatever the mode.
  if (count == 0 || count >= 2048) {
    ExtSelectClipRgn(nullptr, kRgnCopy);
    return 0;
  }
  std::vector<POINT> points;
  points.reserve(count * 4);
  for (const KV_DQUAD& q : quads->Quads()) {
    for (const KV_DPOINT& p : {q.p0, q.p1, q.p2, q.p3}) {
      points.push_back({RoundToDevice(p.x), RoundToDevice(p.y)});
    }
  }
  const std::vector<int> counts(count, 4);
  CRgn region;
  region.CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(count), true);
  ExtSelectClipRgn(&region, mode);
  return 0;
}

int CKVMetaDC::GetClipRegionBox(RECT* box) {
  if (box == nullptr) return 0;
  CRgn region;
  const int result = GetClipRegion(&region);
  *box = region.GetRgnBox();
  return result;
}

int CKVMetaDC::SelectClipPath(int mode) {
  CRgn region;
  // Without a usable path the clip stays as it was.
  if (PathToRegion(&region) == 0) return 0;
  return ExtSelectClipRgn(&region, mode);
}

int CKVMetaDC::SetClipRect(const RECT* rect) {
  if (rect == nullptr) return ExtSelectClipRgn(nullptr, kRgnCopy);
  CRgn region;
  region.CreateRectRgn(*rect);
  return SelectClipRgn(&region);
}

// XOR highlight.

void CKVXorFill::Begin(CKVMetaDC* port, const COLORREF* colour) {
  // Ending first restores a port that is still active, so a second Begin cannot lose the saved
  // tools. The object is itself the selected brush and owns the pen, so it must stay alive until
  // End. Under XOR, filling the same shape twice brings the old pixels back.
  End();
  if (port == nullptr) return;
  m_port = port;
  m_previousRop = port->SetROP2(kR2XorPen);
  const COLORREF rgb = colour != nullptr ? *colour : 0;
  SetPatternRGB(rgb);
  SetFillRGB(rgb);
  SetPattern(1);
  m_outline.SetPattern(0);
  m_previousBrush = port->SelectBrush(this);
  m_previousPen = port->SelectPen(&m_outline);
}

void CKVXorFill::End() {
  if (m_port == nullptr) return;
  m_port->SetROP2(m_previousRop);
  m_port->SelectBrush(m_previousBrush);
  m_port->SelectPen(m_previousPen);
  // The null port marks the fill as inactive and makes a further End do nothing.
  m_port = nullptr;
}

void CKVMetaDC::FrameBox(const RECT& box, COLORREF color) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return;
  FillSolidRect(box.left, box.top, width, 1, color);
  // Right and bottom are exclusive, so the frame stays inside the box: from 0 to 10 the far strips
  // lie at 9.
  FillSolidRect(box.left, box.bottom - 1, width, 1, color);
  FillSolidRect(box.left, box.top, 1, height, color);
  FillSolidRect(box.right - 1, box.top, 1, height, color);
}

void CKVMetaDC::DrawText(const std::u16string& text, const RECT& box, unsigned flags) {
  const SIZE extent = GetTextExtent(text);
  int x = box.left;
  int y = box.top;
  // Only the two centring flags are looked at. A text 40 wide in a box of 100 starts 30 in; a text
  // wider than the box starts left of it, since nothing is clipped or wrapped.
  if ((flags & kDtCenter) != 0) x += (box.right - box.left - extent.cx) / 2;
  if ((flags & kDtVCenter) != 0) y += (box.bottom - box.top - extent.cy) / 2;
  TextOutString(x, y, text);
}

void CKVMetaDC::ArcToRecord(const KVArcRecord& arc) {
  // The one radius serves both axes, so the record describes a circular arc.
  ArcTo(arc.centre.x, arc.centre.y, arc.radius, arc.radius, arc.start, arc.sweep, 0.0, arc.tool,
        arc.transformer, arc.scale);
}
