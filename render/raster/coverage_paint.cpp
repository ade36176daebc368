/*
 * Fills and strokes paths and polygons by working out how much of each pixel they cover and
 * blending one solid colour through that coverage. A draw call first asks for a blend target, then
 * flattens its shape into an outline in device pixels, and last rasterises that outline within the
 * part of the clip it can reach. Hairlines skip the shared raster and are blended piece by piece
 * through callbacks. Outline and raster are scratch objects shared between calls, so one shape
 * must be finished before the next begins. Refusals come before the first blended pixel.
 */
#include "render/raster/coverage_paint.h"
#include "model/base/draw/measure_port.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/base/draw/device_types.h"
#include "render/raster/blend_target.h"
#include "render/raster/coverage_raster.h"
#include "render/raster/pixel_blend.h"
#include "render/raster/thin_stroke.h"

namespace {

// Device coordinates beyond this are left to Qt.
constexpr double kFarDevice = 1e6;
// Most points one shape's outline may flatten to.
constexpr size_t kMaxOutlinePoints = size_t{1} << 20;
// Largest distance a flattened curve may leave the curve, in pixels.
constexpr double kCurveTolerance = 0.05;
// Reached at a bend of about 4369 pixels, as 4369 * 0.75 / 0.05 is close to 256 squared; stronger
// bends get no more pieces.
constexpr int kMaxCurvePieces = 256;
// Widest pen drawn here, in pixels.
constexpr double kMaxStrokeWidth = 256.0;

// The image the painter draws into and where, when its state lets the raster draw for it.
bool FindCoverageTarget(const QPainter& painter, KVBlendTarget* target) {
  return painter.testRenderHint(QPainter::Antialiasing) &&
         BlendTargetOf(painter, target, KVBlendTransforms::kAffine);
}

// Subpaths in device pixels, curves flattened, with their bounds.
struct DeviceOutline {
  std::vector<KVRasterPoint> points;
  std::vector<int> ends;  // one past each subpath's last point
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  bool sound = true;  // every point finite and near the image

  void Clear() {
    points.clear();
    ends.clear();
    // The bounds start inside out, so the first point added sets all four of them.
    left = top = kFarDevice;
    right = bottom = -kFarDevice;
    sound = true;
  }
  void Add(double x, double y) {
    // The comparison is negated so that NaN, which compares false, is refused as well. One refused
    // point marks the whole outline unsound, and the callers then draw none of it.
    if (!(std::fabs(x) < kFarDevice && std::fabs(y) < kFarDevice) ||
        points.size() >= kMaxOutlinePoints) {
      sound = false;
      return;
    }
    // Below 1e6 a float still resolves a sixteenth of a pixel; the bounds keep the doubles.
    points.push_back({static_cast<float>(x), static_cast<float>(y)});
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  void EndSubpath() {
    const int end = static_cast<int>(points.size());
    // A subpath without points is not recorded, so the move that opens a path ends nothing and
    // each entry in `ends` is larger than the one before.
    if (end != (ends.empty() ? 0 : ends.back())) ends.push_back(end);
  }
};

// Kept from call to call: every shape of a page comes here.
DeviceOutline& ScratchOutline() {
  struct OutlineScratch { DeviceOutline value; };
  DeviceOutline& outline = DrawScratch<OutlineScratch>().value;
  return outline;
}

// Fills, wide strokes and PathCoverage all use this one raster, so a mask it resolved is
// overwritten by the next shape.
KVCoverageRaster& SharedRaster() {
  struct RasterScratch { KVCoverageRaster value; };
  KVCoverageRaster& raster = DrawScratch<RasterScratch>().value;
  return raster;
}

// Leaves out the projective terms, so callers must let only affine transforms through.
QPointF MapAffine(const QTransform& t, double x, double y) {
  return {t.m11() * x + t.m21() * y + t.dx(), t.m12() * x + t.m22() * y + t.dy()};
}

// A cubic Bezier piece in device pixels, as chords within the tolerance (its start is added).
void AddCurve(DeviceOutline& outline, QPointF p0, QPointF p1, QPointF p2, QPointF p3) {
  // The second differences of the control points bound the curve's second derivative at six times
  // the larger one. Chords over n equal steps then stray at most 0.75 * bend / n² from the curve,
  // which is solved for n below. A bend of 10 pixels gives sqrt(150), about 12.2, so 13 pieces.
  const QPointF bend1 = p0 - 2 * p1 + p2;
  const QPointF bend2 = p1 - 2 * p2 + p3;
  const double bend = std::max(std::hypot(bend1.x(), bend1.y()), std::hypot(bend2.x(), bend2.y()));
  const double wanted = std::ceil(std::sqrt(bend * 0.75 / kCurveTolerance));
  // An overflowed or NaN bend must not reach the cast to int, so it takes the cap; a straight
  // piece has bend 0 and still needs one chord to reach its end.
  const int pieces = std::isfinite(wanted) ? std::clamp(static_cast<int>(wanted), 1, kMaxCurvePieces)
                                           : kMaxCurvePieces;
  for (int i = 1; i <= pieces; ++i) {
    const double t = double(i) / pieces;
    const double u = 1.0 - t;
    const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    outline.Add(p.x(), p.y());
  }
}

// Walks the path's elements and maps each point before flattening, so the curve tolerance holds in
// device pixels at any scale. On false the outline may be half built and must not be drawn.
bool OutlineOfPath(const QPainterPath& path, const QTransform& toDevice, DeviceOutline& outline) {
  outline.Clear();
  const int count = path.elementCount();
  QPointF last;
  for (int i = 0; i < count && outline.sound; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    const QPointF p = MapAffine(toDevice, e.x, e.y);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        // Ends the earlier subpath before the new point goes in; otherwise that point would count
        // as its last.
        outline.EndSubpath();
        outline.Add(p.x(), p.y());
        break;
      case QPainterPath::LineToElement:
        outline.Add(p.x(), p.y());
        break;
      case QPainterPath::CurveToElement: {
        // A curve takes three elements: this one is the first control point, and the next two hold
        // the second control point and the end.
        if (i + 2 >= count) return false;
        const QPainterPath::Element& c2 = path.elementAt(i + 1);
        const QPainterPath::Element& end = path.elementAt(i + 2);
        AddCurve(outline, last, p, MapAffine(toDevice, c2.x, c2.y),
                 MapAffine(toDevice, end.x, end.y));
        i += 2;
        // The next piece starts at the curve's end. The `continue` passes over the assignment
        // after the switch, which would store the first control point instead.
        last = MapAffine(toDevice, end.x, end.y);
        continue;
      }
      case QPainterPath::CurveToDataElement:
        return false;  // only after a curve's start
    }
    last = p;
  }
  outline.EndSubpath();
  return outline.sound;
}

// Makes a single subpath of all the points. It is not closed here: AddPolygon joins last to first
// for fills, and StrokeOutline does so when asked.
bool OutlineOfPoints(const POINT* points, int count, const QTransform& toDevice,
                     DeviceOutline& outline) {
  outline.Clear();
  if (points == nullptr || count <= 0 || static_cast<size_t>(count) > kMaxOutlinePoints) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const QPointF p = MapAffine(toDevice, points[i].x, points[i].y);
    outline.Add(p.x(), p.y());
  }
  outline.EndSubpath();
  return outline.sound;
}

// The pixels a shape of these bounds (grown by `margin`) can touch within the target.
QRect BlockOf(const DeviceOutline& outline, double margin, const KVBlendTarget& target) {
  if (outline.points.empty()) return {};
  const int left = static_cast<int>(std::floor(outline.left - margin));
  const int top = static_cast<int>(std::floor(outline.top - margin));
  const int right = static_cast<int>(std::ceil(outline.right + margin));
  const int bottom = static_cast<int>(std::ceil(outline.bottom + margin));
  // QRect's corners are inclusive, hence the minus one: bounds from 2.3 to 5.0 give columns 2 to
  // 4. A flat shape on a whole pixel, with no margin, gives an empty block.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & target.clip;
}

// The same upper limits as the raster's Begin, tested ahead so that a refusal comes before
// drawing. An empty block passes, so callers test for that themselves. The product is taken in 64
// bits to keep it from overflowing.
bool BlockFits(const QRect& block) {
  return block.width() <= KVCoverageRaster::kMaxSide &&
         block.height() <= KVCoverageRaster::kMaxSide &&
         int64_t{block.width()} * block.height() <= KVCoverageRaster::kMaxPixels;
}

// Resolve gives no bits when no edge touched a row of the block, and then there is nothing to
// blend.
void BlendRaster(const KVBlendTarget& target, KVFillRule rule, uint32_t colour) {
  const KVCoverageMask mask = SharedRaster().Resolve(rule);
  if (mask.bits != nullptr) BlendSolidCoverage(target.surface, mask, colour, target.clipBox);
}

// How a pen strokes on this target.
struct StrokeStyle {
  // A pen at most one device pixel wide, drawn by DrawHairline instead of the raster.
  bool hairline = false;
  // False only for a hairline with flat caps; square and round caps count alike there.
  bool caps = true;
  double width = 0.0;  // device pixels
  uint32_t colour = 0;  // premultiplied, faded for a hairline
};

// A premultiplied colour times opacity/256, as Qt fades a pen thinner than a pixel.
uint32_t FadedColour(uint32_t colour, uint32_t opacity) {
  // Two channels are scaled in one multiplication, each with eight spare bits above it, and the
  // masks drop what spills into a neighbour. Opacity may be 256 at most, which leaves the colour
  // as it is; 128 takes a channel of 255 to 127.
  const uint32_t rb = ((colour & 0xFF00FFu) * opacity >> 8) & 0xFF00FFu;
  const uint32_t ag = (((colour >> 8) & 0xFF00FFu) * opacity) & 0xFF00FF00u;
  return rb | ag;
}

// Turns the pen into device terms, or refuses it. With m11=3, m12=4, m21=-4 and m22=3 both axes
// have squared length 25 and are square to each other, so the scale is 5: a pen of 2 strokes 10
// pixels wide, and one of 0.1 becomes a hairline of width 0.5 at opacity 128.
bool StrokeStyleOf(const QPen& pen, const QTransform& toDevice, StrokeStyle* style) {
  if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
      pen.isCosmetic() || !(pen.widthF() > 0.0)) {
    return false;
  }
  // The pen's width is in painter units: a transform that is not a plain turn and scale would
  // make its outline an ellipse.
  const double a = toDevice.m11(), b = toDevice.m12(), c = toDevice.m21(), d = toDevice.m22();
  // Squared lengths of the mapped unit axes. The tests below compare them relative to the larger,
  // so the tolerance does not depend on the scale.
  const double across = a * a + b * b;
  const double down = c * c + d * d;
  const double largest = std::max(across, down);
  if (!(largest > 0.0) || std::fabs(a * c + b * d) > 1e-9 * largest ||
      std::fabs(across - down) > 1e-9 * largest) {
    return false;
  }
  const double scale = toDevice.type() <= QTransform::TxTranslate ? 1.0 : std::sqrt(largest);
  const double width = pen.widthF() * scale;
  const uint32_t colour = qPremultiply(pen.color().rgba());
  if (width <= 1.0) {
    // Qt draws these a pixel wide, its colour faded by the width.
    const int opacity = std::clamp(static_cast<int>(256 * width), 0, 256);
    *style = {true, pen.capStyle() != Qt::FlatCap, width,
              FadedColour(colour, static_cast<uint32_t>(opacity))};
    return true;
  }
  // Joins and caps matter from here on because AddRoundStroke draws only round ones; hairlines
  // were accepted above whatever their join.
  if (pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin ||
      width > kMaxStrokeWidth) {
    return false;
  }
  *style = {false, true, width, colour};
  return true;
}

// Where a hairline's pieces are blended. A run waits for the next piece or run: its pixels are
// asked for first, so their loads from memory overlap the blend before them.
struct HairlineTarget {
  const KVBlendTarget* target;
  uint32_t colour;
  KVCoverageRun waiting;
  bool hasWaiting = false;

  void BlendWaiting() {
    if (!hasWaiting) return;
    // Cleared before blending so that a run is painted once: a second blend of a translucent
    // colour would darken it.
    hasWaiting = false;
    BlendSolidRun(target->surface, waiting, colour, target->clipBox);
  }
};

void BlendHairlinePiece(const KVCoverageMask& mask, void* context) {
  auto* hairline = static_cast<HairlineTarget*>(context);
  // The waiting run came first, so it is blended first and the pieces keep their order.
  hairline->BlendWaiting();
  BlendSolidCoverage(hairline->target->surface, mask, hairline->colour,
                     hairline->target->clipBox);
}

void BlendHairlineRun(const KVCoverageRun& run, void* context) {
  auto* hairline = static_cast<HairlineTarget*>(context);
  // The new run's pixels are requested before the old run is blended; the other way round the
  // loads would have nothing to overlap with.
  PrefetchRun(hairline->target->surface, run);
  hairline->BlendWaiting();
  hairline->waiting = run;
  hairline->hasWaiting = true;
}

// Strokes every subpath; `close` strokes each back to its start as a polygon's outline.
bool StrokeOutline(const KVBlendTarget& target, const DeviceOutline& outline,
                   const StrokeStyle& style, bool close) {
  // Stays empty for hairlines, which need no block and so have no size limit here.
  QRect block;
  if (!style.hairline) {
    block = BlockOf(outline, style.width / 2 + 1.0, target);
    if (!BlockFits(block)) return false;
    if (block.isEmpty()) return true;
  }
  // The colour is also zero when a very thin pen fades away: a width of 0.003 gives opacity 0.
  if (style.colour == 0 || target.clip.isEmpty()) return true;
  KVCoverageRaster& raster = SharedRaster();
  // The result needs no test, since the block is known to be within the limits and not empty.
  if (!style.hairline) raster.Begin(block.left(), block.top(), block.width(), block.height());
  const RECT& clip = target.clipBox;
  HairlineTarget hairline{&target, style.colour, {}};
  struct SubpathScratch { std::vector<KVRasterPoint> value; };
  std::vector<KVRasterPoint>& subpath = DrawScratch<SubpathScratch>().value;
  int start = 0;
  for (const int end : outline.ends) {
    // Copied because closing may append a point, while the outline must stay as it was for its
    // other subpaths.
    subpath.assign(outline.points.begin() + start, outline.points.begin() + end);
    start = end;
    if (subpath.empty()) continue;
    const KVRasterPoint first = subpath.front();
    // A subpath that returns to its start counts as closed even without `close`, so it is stroked
    // with a join there and not two ends.
    const bool closed =
        close || (subpath.size() > 1 && first.x == subpath.back().x && first.y == subpath.back().y);
    // Gives closed subpaths one form, with the first point repeated at the end; one that already
    // ends there must not get it twice.
    if (close && (first.x != subpath.back().x || first.y != subpath.back().y)) {
      subpath.push_back(first);
    }
    const int n = static_cast<int>(subpath.size());
    if (style.hairline) {
      DrawHairline(subpath.data(), n, closed, style.caps, clip, &BlendHairlinePiece,
                   &BlendHairlineRun, &hairline);
      // The subpath's last run is still waiting at this point and would otherwise be lost after
      // the final subpath.
      hairline.BlendWaiting();
    } else {
      AddRoundStroke(raster, subpath.data(), n, style.width, closed);
    }
  }
  // All wide subpaths are gathered before this single blend, so where they overlap a translucent
  // pen is laid on once.
  if (!style.hairline) BlendRaster(target, KVFillRule::kNonZero, style.colour);
  return true;
}

// Whether the outline is one rectangle on whole pixels, square to the axes.
bool IsWholePixelRect(const DeviceOutline& outline) {
  const std::vector<KVRasterPoint>& p = outline.points;
  // Four corners, or five when the path returns to its start.
  if (outline.ends.size() != 1 || (p.size() != 4 && p.size() != 5)) return false;
  if (p.size() == 5 && (p[4].x != p[0].x || p[4].y != p[0].y)) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (p[i].x != std::floor(p[i].x) || p[i].y != std::floor(p[i].y)) return false;
  }
  // The first side may run along x or along y: (0,0), (4,0), (4,3), (0,3) passes as `across`, and
  // the same corners taken the other way round pass as `down`.
  const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  return across || down;
}

// Every subpath goes into the same raster before it is resolved, so the fill rule sees them
// together and an inner one can cut a hole. AddPolygon ignores those with fewer than three points.
void AddOutline(KVCoverageRaster& raster, const DeviceOutline& outline) {
  int start = 0;
  for (const int end : outline.ends) {
    raster.AddPolygon(outline.points.data() + start, end - start);
    start = end;
  }
}

KVFillRule FillRuleOf(const QPainterPath& path) {
  return path.fillRule() == Qt::OddEvenFill ? KVFillRule::kOddEven : KVFillRule::kNonZero;
}

// False means the block is too large and nothing was drawn. An empty block or a fully transparent
// colour answers true, as there is nothing left for Qt to paint.
bool FillOutline(const KVBlendTarget& target, const DeviceOutline& outline, KVFillRule rule,
                 uint32_t colour) {
  const QRect block = BlockOf(outline, 0.0, target);
  if (!BlockFits(block)) return false;
  if (block.isEmpty() || colour == 0) return true;
  if (IsWholePixelRect(outline)) {
    // Every pixel of it wholly covered: one row of coverage serves every row.
    struct WholeScratch { std::vector<uint8_t> value; };
    // Holds nothing but 255, so a row kept from a wider shape serves a narrower one, and growing
    // refills it whole.
    std::vector<uint8_t>& whole = DrawScratch<WholeScratch>().value;
    if (whole.size() < static_cast<size_t>(block.width())) {
      whole.assign(static_cast<size_t>(block.width()), 255);
    }
    // The zero is the stride: moving down a row stays on the same bytes.
    const KVCoverageMask mask{whole.data(), 0, block.left(), block.top(), block.width(),
                              block.height()};
    BlendSolidCoverage(target.surface, mask, colour, target.clipBox);
    return true;
  }
  KVCoverageRaster& raster = SharedRaster();
  raster.Begin(block.left(), block.top(), block.width(), block.height());
  AddOutline(raster, outline);
  BlendRaster(target, rule, colour);
  return true;
}

}  // namespace

bool FillPathByCoverage(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  KVBlendTarget target;
  if (!FindCoverageTarget(painter, &target)) return false;
  DeviceOutline& outline = ScratchOutline();
  if (!OutlineOfPath(path, target.toDevice, outline)) return false;
  return FillOutline(target, outline, FillRuleOf(path), qPremultiply(colour.rgba()));
}

// Pen and target are checked before the path is flattened, so a refused pen costs little.
bool StrokePathByCoverage(QPainter& painter, const QPainterPath& path, const QPen& pen) {
  KVBlendTarget target;
  StrokeStyle style;
  if (!FindCoverageTarget(painter, &target) || !StrokeStyleOf(pen, target.toDevice, &style)) {
    return false;
  }
  DeviceOutline& outline = ScratchOutline();
  if (!OutlineOfPath(path, target.toDevice, outline)) return false;
  return StrokeOutline(target, outline, style, false);
}

// Points whose last repeats the first are stroked as a closed line.
bool StrokePolylineByCoverage(QPainter& painter, const POINT* points, int count, const QPen& pen) {
  KVBlendTarget target;
  StrokeStyle style;
  if (!FindCoverageTarget(painter, &target) || !StrokeStyleOf(pen, target.toDevice, &style)) {
    return false;
  }
  DeviceOutline& outline = ScratchOutline();
  if (!OutlineOfPoints(points, count, target.toDevice, outline)) return false;
  return StrokeOutline(target, outline, style, false);
}

bool DrawPolygonByCoverage(QPainter& painter, const POINT* points, int count, const QBrush& brush,
                           const QPen& pen) {
  const bool filled = brush.style() != Qt::NoBrush;
  const bool outlined = pen.style() != Qt::NoPen;
  // With neither fill nor outline, or with a patterned brush, the call is left to Qt.
  if ((filled && brush.style() != Qt::SolidPattern) || (!filled && !outlined)) return false;
  KVBlendTarget target;
  StrokeStyle style;
  // The pen is examined only when it draws, because StrokeStyleOf refuses a pen of style NoPen and
  // would turn away polygons that are only filled.
  if (!FindCoverageTarget(painter, &target) ||
      (outlined && !StrokeStyleOf(pen, target.toDevice, &style))) {
    return false;
  }
  DeviceOutline& outline = ScratchOutline();
  if (!OutlineOfPoints(points, count, target.toDevice, outline)) return false;
  // The outline reaches past the fill: when it fits, so does the fill, and neither is drawn
  // twice by falling back half way.
  const QRect block = BlockOf(outline, outlined ? style.width / 2 + 1.5 : 0.0, target);
  // The margin is half a pixel more than StrokeOutline's own, so its block and the fill's lie
  // within this one and their size tests cannot fail. That is why both results are ignored below.
  if (!BlockFits(block)) return false;
  if (filled) {
    FillOutline(target, outline, KVFillRule::kOddEven, qPremultiply(brush.color().rgba()));
  }
  // Drawn after the fill so that the pen lies over the polygon's edge.
  if (outlined) StrokeOutline(target, outline, style, true);
  return true;
}

bool PathCoverage(const QPainterPath& path, const QTransform& toPixels, const QRect& block,
                  KVCoverageMask* mask) {
  if (mask == nullptr || !toPixels.isAffine() || !BlockFits(block)) return false;
  DeviceOutline& outline = ScratchOutline();
  if (!OutlineOfPath(path, toPixels, outline)) return false;
  KVCoverageRaster& raster = SharedRaster();
  // Begin also refuses an empty block, which BlockFits lets through.
  if (!raster.Begin(block.left(), block.top(), block.width(), block.height())) return false;
  AddOutline(raster, outline);
  *mask = raster.Resolve(FillRuleOf(path));
  // Also reached when the path touches no row of the block; the mask is then the empty one Resolve
  // returns.
  return true;
}
