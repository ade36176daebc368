#include "render/raster/fill_layer.h"

#include <QBrush>
#include <QConicalGradient>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/raster/blend_target.h"
#include "render/raster/coverage_paint.h"
#include "render/raster/pixel_blend.h"
#include "render/qt_values.h"

namespace {

// Larger fills go to the page directly: there Qt's pieces pay for themselves.
constexpr int kMaxLayerPixels = 512 * 512;

// Grows the image to hold w x h pixels, keeping its painter active on it.
void FitLayer(QImage& image, QPainter& painter, int w, int h) {
  if (painter.isActive() && image.width() >= w && image.height() >= h) return;
  if (painter.isActive()) painter.end();
  image = QImage(std::max(w, image.width()), std::max(h, image.height()),
                 QImage::Format_ARGB32_Premultiplied);
  painter.begin(&image);
}

// Clears the layer's `pixels` to transparent: the pixels written directly cost a fraction of a
// fill through the painter. Its painter never clips, so nothing else is reset.
void ClearLayer(QImage& image, const QRect& pixels) {
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    std::memset(reinterpret_cast<uint32_t*>(image.scanLine(y)) + pixels.left(), 0,
                static_cast<size_t>(pixels.width()) * 4);
  }
}

// The coverage bytes of the layer's pixels the path reaches, kept apart from the layers so that
// the fill's colours are written once and blended onto the page by them in one pass.
struct LayerCoverage {
  std::vector<uint8_t> bytes;  // `box.width()` a row
  QRect box;                   // in layer pixels; empty where the path covers no pixel

  uint8_t* Row(int y) {
    return bytes.data() + static_cast<ptrdiff_t>(y - box.top()) * box.width();
  }
  const uint8_t* Row(int y) const {
    return bytes.data() + static_cast<ptrdiff_t>(y - box.top()) * box.width();
  }
  void Take(const QRect& reached) {
    box = reached;
    bytes.resize(static_cast<size_t>(reached.width()) * static_cast<size_t>(reached.height()));
  }
};

// Keeps the path's coverage of the layer's pixels; false, with nothing kept, where the coverage
// raster cannot take the path. Copied: the raster's own buffer lasts only until its next call,
// and a fill in steps may draw through it.
bool KeepCoverage(const QPainterPath& path, const QTransform& toLayer, const QSize& size,
                  LayerCoverage* kept) {
  KVCoverageMask coverage;
  if (!PathCoverage(path, toLayer, QRect(QPoint(0, 0), size), &coverage)) return false;
  if (coverage.bits == nullptr) {  // the path covers no pixel
    kept->Take(QRect());
    return true;
  }
  kept->Take(QRect(coverage.left, coverage.top, coverage.width, coverage.height));
  for (int y = 0; y < coverage.height; ++y) {
    std::memcpy(kept->Row(coverage.top + y),
                coverage.bits + static_cast<ptrdiff_t>(y) * coverage.stride,
                static_cast<size_t>(coverage.width));
  }
  return true;
}

// The coverage of an opaque black fill Qt drew into the layer: its alpha.
void KeepDrawnCoverage(const QImage& drawn, const QSize& size, LayerCoverage* kept) {
  kept->Take(QRect(QPoint(0, 0), size));
  CopyAlpha(drawn, kept->box, kept->bytes.data());
}

// Asks for the page's pixels under the layer while the fill is worked out: End reads those at the
// smoothed edge, and the page is too large to stay in the cache from one shape to the next.
void PrefetchPage(const QPaintDevice& device, const QRect& area) {
  if (device.devType() != QInternal::Image) return;
  PrefetchPixels(static_cast<const QImage&>(device), area, 96 * 96);
}

inline void BlendCoveredPixel(uint32_t& to, uint32_t from, uint32_t factor) {
  if (factor == 0) return;
  const uint32_t pixel = factor == 255 ? from : ScalePixel(from, factor);
  const uint32_t alpha = pixel >> 24;
  if (alpha == 0) return;
  to = alpha == 255 ? pixel : OverPixel(pixel, to);
}

// Lays the layer's pixels, each times its coverage, over the page's pixels within `clip` (page
// pixels); the layer's top-left is at `at` on the page.
void BlendCoveredLayer(const KVPixelSurface& page, const QRect& clip, const QImage& layer,
                       const QPoint& at, const LayerCoverage& coverage) {
  const QRect area = coverage.box.translated(at) & clip &
                     QRect(0, 0, page.width, page.height);
  if (area.isEmpty() || page.bits == nullptr) return;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uchar*>(page.bits) + y * page.stride);
    const auto* from = reinterpret_cast<const uint32_t*>(layer.constScanLine(y - at.y())) - at.x();
    const uint8_t* covered = coverage.Row(y - at.y()) - coverage.box.left() - at.x();
    int x = area.left();
    // Four pixels at a time where they are all uncovered, or all covered and opaque: most of a
    // shape's pixels, which then take no blend.
    for (; x + 4 <= area.right() + 1; x += 4) {
      uint32_t four = 0;
      std::memcpy(&four, covered + x, 4);
      if (four == 0) continue;
      if (four == 0xFFFFFFFFu && (from[x] & from[x + 1] & from[x + 2] & from[x + 3]) >> 24 == 255) {
        std::memcpy(row + x, from + x, 16);
        continue;
      }
      for (int i = x; i < x + 4; ++i) BlendCoveredPixel(row[i], from[i], covered[i]);
    }
    for (; x <= area.right(); ++x) BlendCoveredPixel(row[x], from[x], covered[x]);
  }
}

// The layer's pixels times their coverage, in place, and cleared around the coverage: for a
// page that draws the layer through its painter.
void ApplyCoverage(QImage& layer, const LayerCoverage& coverage) {
  const QRect& box = coverage.box;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(layer.scanLine(y));
    const uint8_t* covered = coverage.Row(y) - box.left();
    for (int x = box.left(); x <= box.right(); ++x) row[x] = ScalePixel(row[x], covered[x]);
  }
}

// Entries of the colour table a gradient brush is looked up in, as Qt's raster engine keeps it.
constexpr int kConicalTableSize = 1024;

// atan2 to within 5e-7 radians, well inside one of the table's 1024 steps of a turn: the
// library's own call costs many times more and a conical fill takes one a pixel.
inline double QuickAtan2(double y, double x) {
  constexpr double kPi = 3.14159265358979323846;
  // atan(z) / z as a polynomial in z * z over [0, 1], fitted at Chebyshev nodes and summed in
  // pairs, so its products do not wait on one another.
  constexpr double kAtanTerms[] = {0.9999992255890976,  -0.3332567803972415,
                                   0.19872040268216465, -0.13447864058097145,
                                   0.08312645300631331, -0.036360430857419405,
                                   0.007648353926797003};
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const double big = std::max(ax, ay);
  if (big == 0.0) return 0.0;
  const double z = std::min(ax, ay) / big;
  const double u = z * z;
  const double u2 = u * u;
  const double series = (kAtanTerms[0] + kAtanTerms[1] * u) +
                        u2 * (kAtanTerms[2] + kAtanTerms[3] * u) +
                        u2 * u2 * ((kAtanTerms[4] + kAtanTerms[5] * u) + u2 * kAtanTerms[6]);
  double angle = z * series;
  if (ay > ax) angle = kPi / 2 - angle;
  if (x < 0) angle = kPi - angle;
  return y < 0 ? -angle : angle;
}

// The brush's colours at each table entry, premultiplied; empty where a stop is see-through or
// the colours blend other than plainly.
std::vector<uint32_t> OpaqueConicalTable(const QGradient& gradient) {
  const QGradientStops stops = gradient.stops();
  if (stops.isEmpty() || gradient.interpolationMode() != QGradient::ColorInterpolation) return {};
  for (const QGradientStop& stop : stops) {
    if (stop.second.alpha() != 255) return {};
  }
  std::vector<uint32_t> table(kConicalTableSize);
  qsizetype next = 0;
  for (int i = 0; i < kConicalTableSize; ++i) {
    const double at = double(i) / (kConicalTableSize - 1);
    while (next < stops.size() && stops[next].first < at) ++next;
    if (next == 0 || next == stops.size()) {
      table[i] = stops[next == 0 ? 0 : stops.size() - 1].second.rgba();
      continue;
    }
    const QGradientStop& a = stops[next - 1];
    const QGradientStop& b = stops[next];
    const double span = b.first - a.first;
    const double f = span > 0 ? (at - a.first) / span : 1.0;
    auto mix = [f](int p, int q) { return static_cast<int>(p + (q - p) * f + 0.5); };
    const QColor& p = a.second;
    const QColor& q = b.second;
    table[i] = qRgb(mix(p.red(), q.red()), mix(p.green(), q.green()), mix(p.blue(), q.blue()));
  }
  return table;
}

}  // namespace

struct KVFillLayer::Surfaces {
  // Declared before their painters, which end first. The brush layer holds a brush's colours
  // over the covered pixels, the steps layer what is drawn in steps; neither holds the coverage.
  QImage brushed;
  QImage steps;
  QPainter brushedPainter;
  QPainter stepsPainter;
  QRect area;          // on the page, in device pixels
  QTransform toLayer;  // page logical coordinates to layer pixels
  LayerCoverage coverage;
  // The layer End draws: null until a fill has been given.
  const QImage* fill = nullptr;
  // The last conical brush's colours and the table made of them (empty when it was refused).
  QGradientStops conicalStops;
  QGradient::InterpolationMode conicalMode = QGradient::ColorInterpolation;
  std::vector<uint32_t> conicalTable;
  // A rectangle of the steps layer not yet written, in layer pixels, and its colour.
  QRect pendingRect;
  uint32_t pendingColour = 0;
};

KVFillLayer::KVFillLayer() : m_surfaces(std::make_unique<Surfaces>()) {}

KVFillLayer::~KVFillLayer() = default;

bool KVFillLayer::Begin(QPainter& page, const QPainterPath& path) {
  m_page = nullptr;
  m_steps = false;
  const QPaintEngine* engine = page.paintEngine();
  const QPaintDevice* device = page.device();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster || device == nullptr ||
      device->devicePixelRatio() != 1.0 ||
      page.compositionMode() != QPainter::CompositionMode_SourceOver ||
      !page.testRenderHint(QPainter::Antialiasing)) {
    return false;
  }
  const QTransform toDevice = page.combinedTransform();
  // A pixel to spare on each side for the smoothed edge.
  QRect area = toDevice.mapRect(path.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
  area &= QRect(0, 0, device->width(), device->height());
  if (page.hasClipping()) area &= toDevice.mapRect(page.clipBoundingRect()).toAlignedRect();
  if (area.isEmpty() || area.width() * area.height() > kMaxLayerPixels) return false;

  PrefetchPage(*device, area);
  Surfaces& s = *m_surfaces;
  FitLayer(s.brushed, s.brushedPainter, area.width(), area.height());
  s.area = area;
  s.toLayer = toDevice * QTransform::fromTranslate(-area.x(), -area.y());
  s.fill = nullptr;
  if (!KeepCoverage(path, s.toLayer, area.size(), &s.coverage)) {
    // An opaque solid fill is the one smoothed fill Qt keeps on the calling thread; its alpha
    // is the path's coverage.
    ClearLayer(s.brushed, QRect(QPoint(0, 0), area.size()));
    QPainter& mask = s.brushedPainter;
    mask.setCompositionMode(QPainter::CompositionMode_SourceOver);
    mask.setTransform(s.toLayer);
    mask.setRenderHint(QPainter::Antialiasing, true);
    mask.setPen(Qt::NoPen);
    mask.setBrush(Qt::black);
    mask.drawPath(path);
    KeepDrawnCoverage(s.brushed, area.size(), &s.coverage);
  }
  m_page = &page;
  return true;
}

void KVFillLayer::FillWithBrush(const QBrush& brush) {
  if (m_page == nullptr) return;
  Surfaces& s = *m_surfaces;
  s.fill = &s.brushed;
  if (s.coverage.box.isEmpty()) return;
  if (brush.style() == Qt::ConicalGradientPattern && FillWithConical(brush)) return;
  // As the page would place it, after its own transform; the page's brush origin (which aligns
  // 8x8 patterns) does not move a gradient.
  QBrush placed = brush;
  placed.setTransform(brush.transform() * s.toLayer);
  QPainter& layer = s.brushedPainter;
  layer.resetTransform();
  layer.setRenderHint(QPainter::Antialiasing, false);
  layer.setCompositionMode(QPainter::CompositionMode_Source);
  layer.fillRect(s.coverage.box, placed);
}

bool KVFillLayer::FillWithConical(const QBrush& brush) {
  const auto* gradient = static_cast<const QConicalGradient*>(brush.gradient());
  if (gradient == nullptr || gradient->coordinateMode() != QGradient::LogicalMode) return false;
  Surfaces& s = *m_surfaces;
  bool invertible = false;
  const QTransform toGradient = (brush.transform() * s.toLayer).inverted(&invertible);
  if (!invertible || !toGradient.isAffine()) return false;
  // A page's gradient shapes mostly share their colours: the table is kept for the next fill.
  if (s.conicalTable.empty() || s.conicalStops != gradient->stops() ||
      s.conicalMode != gradient->interpolationMode()) {
    s.conicalTable = OpaqueConicalTable(*gradient);
    s.conicalStops = gradient->stops();
    s.conicalMode = gradient->interpolationMode();
  }
  if (s.conicalTable.empty()) return false;
  const std::vector<uint32_t>& table = s.conicalTable;
  constexpr double kTwoPi = 6.28318530717958647692;
  const double turn = gradient->angle() * kTwoPi / 360.0;
  const QPointF centre = gradient->center();
  // The engine's table position (1 - (angle + turn) / 2pi) * (size - 1) + 0.5, rounded down,
  // as the position at no angle less the angle in table steps.
  constexpr double kStepsPerRadian = (kConicalTableSize - 1) / kTwoPi;
  const double positionAtNoAngle = (1.0 - turn / kTwoPi) * (kConicalTableSize - 1) + 0.5;
  // A pixel's centre in the gradient's coordinates, as the engine samples it; rows step by
  // the transform's columns.
  const QRect& box = s.coverage.box;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(s.brushed.scanLine(y));
    const uint8_t* covered = s.coverage.Row(y) - box.left();
    const double rowX = toGradient.m21() * (y + 0.5) + toGradient.dx() - centre.x();
    const double rowY = toGradient.m22() * (y + 0.5) + toGradient.dy() - centre.y();
    for (int x = box.left(); x <= box.right(); ++x) {
      if (covered[x] == 0) continue;
      const double gx = rowX + toGradient.m11() * (x + 0.5);
      const double gy = rowY + toGradient.m12() * (x + 0.5);
      const double position = positionAtNoAngle - QuickAtan2(gy, gx) * kStepsPerRadian;
      int entry = static_cast<int>(position) % kConicalTableSize;
      if (entry < 0) entry += kConicalTableSize;
      row[x] = table[static_cast<size_t>(entry)];
    }
  }
  return true;
}

QPainter* KVFillLayer::BeginSteps() {
  if (m_page == nullptr) return nullptr;
  Surfaces& s = *m_surfaces;
  FitLayer(s.steps, s.stepsPainter, s.area.width(), s.area.height());
  QPainter& steps = s.stepsPainter;
  // Only the covered pixels show.
  ClearLayer(s.steps, s.coverage.box);
  s.fill = &s.steps;
  steps.setClipping(false);
  s.pendingRect = QRect();
  steps.setCompositionMode(QPainter::CompositionMode_SourceOver);
  steps.setTransform(s.toLayer);
  steps.setRenderHint(QPainter::Antialiasing, true);
  m_steps = true;
  return &steps;
}

namespace {

void WriteLayerRect(QImage& image, const QRect& pixels, uint32_t colour) {
  if (pixels.isEmpty()) return;
  uchar* const first = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(first + y * stride);
    std::fill(row + pixels.left(), row + pixels.left() + pixels.width(), colour);
  }
}

}  // namespace

bool KVFillLayer::FillStepsRect(const QRect& rect, unsigned int opaqueRgb) {
  if (m_page == nullptr || !m_steps) return false;
  Surfaces& s = *m_surfaces;
  const QTransform& move = s.toLayer;
  if (!IsWholePixelTranslation(move)) return false;
  const QRect pixels = rect.translated(static_cast<int>(move.dx()), static_cast<int>(move.dy())) &
                       QRect(QPoint(0, 0), s.area.size());
  if (pixels.isEmpty()) return true;
  // Band gradients paint dozens of rectangles each inside the one before: the one kept from the
  // last call gets only the ring the new one leaves showing.
  if (s.pendingRect.contains(pixels)) {
    const QRect& kept = s.pendingRect;
    const uint32_t colour = s.pendingColour;
    WriteLayerRect(s.steps, QRect(QPoint(kept.left(), kept.top()),
                                  QPoint(kept.right(), pixels.top() - 1)), colour);
    WriteLayerRect(s.steps, QRect(QPoint(kept.left(), pixels.bottom() + 1),
                                  QPoint(kept.right(), kept.bottom())), colour);
    WriteLayerRect(s.steps, QRect(QPoint(kept.left(), pixels.top()),
                                  QPoint(pixels.left() - 1, pixels.bottom())), colour);
    WriteLayerRect(s.steps, QRect(QPoint(pixels.right() + 1, pixels.top()),
                                  QPoint(kept.right(), pixels.bottom())), colour);
  } else {
    FlushStepRects();
  }
  s.pendingRect = pixels;
  s.pendingColour = 0xFF000000u | opaqueRgb;
  return true;
}

void KVFillLayer::FlushStepRects() {
  Surfaces& s = *m_surfaces;
  if (s.pendingRect.isEmpty()) return;
  WriteLayerRect(s.steps, s.pendingRect, s.pendingColour);
  s.pendingRect = QRect();
}

void KVFillLayer::End() {
  if (m_page == nullptr) return;
  Surfaces& s = *m_surfaces;
  if (m_steps) FlushStepRects();
  QPainter& page = *m_page;
  m_page = nullptr;
  m_steps = false;
  if (s.fill == nullptr || s.coverage.box.isEmpty()) return;
  const QTransform world = page.worldTransform();
  const bool viewed = page.viewTransformEnabled();
  if (viewed) page.setViewTransformEnabled(false);
  page.setWorldTransform(QTransform());
  // In device pixels now, as the layer is.
  KVBlendTarget target;
  if (BlendTargetOf(page, &target)) {
    BlendCoveredLayer(target.surface, target.clip & s.area, *s.fill, s.area.topLeft(),
                      s.coverage);
  } else {
    QImage& fill = s.fill == &s.steps ? s.steps : s.brushed;
    ApplyCoverage(fill, s.coverage);
    page.drawImage(s.area.topLeft() + s.coverage.box.topLeft(), fill, s.coverage.box);
  }
  page.setWorldTransform(world);
  if (viewed) page.setViewTransformEnabled(true);
}
