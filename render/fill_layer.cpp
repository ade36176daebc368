#include "render/fill_layer.h"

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

#include "render/blend_target.h"
#include "render/coverage_paint.h"
#include "render/pixel_blend.h"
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

// Clears the layer's top-left `size` pixels to transparent: the pixels written directly cost a
// fraction of a fill through the painter. Its painter never clips, so nothing else is reset.
void ClearLayer(QImage& image, const QSize& size) {
  for (int y = 0; y < size.height(); ++y) {
    std::memset(image.scanLine(y), 0, static_cast<size_t>(size.width()) * 4);
  }
}

// Writes the path's coverage into the mask's alpha, the pixels black as an opaque black brush
// leaves them; false, with nothing written, where the coverage raster cannot take the path.
bool WriteCoverage(QImage& mask, const QPainterPath& path, const QTransform& toLayer,
                   const QSize& size) {
  KVCoverageMask coverage;
  if (!PathCoverage(path, toLayer, QRect(QPoint(0, 0), size), &coverage)) return false;
  if (coverage.bits == nullptr) return true;  // the path covers no pixel
  for (int y = 0; y < coverage.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(mask.scanLine(coverage.top + y)) + coverage.left;
    const uint8_t* from = coverage.bits + static_cast<ptrdiff_t>(y) * coverage.stride;
    for (int x = 0; x < coverage.width; ++x) row[x] = uint32_t{from[x]} << 24;
  }
  return true;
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
  // Declared before their painters, which end first.
  QImage mask;
  QImage steps;
  QPainter maskPainter;
  QPainter stepsPainter;
  QRect area;          // on the page, in device pixels
  QTransform toLayer;  // page logical coordinates to layer pixels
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

  Surfaces& s = *m_surfaces;
  FitLayer(s.mask, s.maskPainter, area.width(), area.height());
  s.area = area;
  s.toLayer = toDevice * QTransform::fromTranslate(-area.x(), -area.y());
  ClearLayer(s.mask, area.size());
  if (!WriteCoverage(s.mask, path, s.toLayer, area.size())) {
    // An opaque solid fill is the one smoothed fill Qt keeps on the calling thread; its alpha
    // is the path's coverage.
    QPainter& mask = s.maskPainter;
    mask.setCompositionMode(QPainter::CompositionMode_SourceOver);
    mask.setTransform(s.toLayer);
    mask.setRenderHint(QPainter::Antialiasing, true);
    mask.setPen(Qt::NoPen);
    mask.setBrush(Qt::black);
    mask.drawPath(path);
  }
  m_page = &page;
  return true;
}

void KVFillLayer::FillWithBrush(const QBrush& brush) {
  if (m_page == nullptr) return;
  if (brush.style() == Qt::ConicalGradientPattern && FillWithConical(brush)) return;
  Surfaces& s = *m_surfaces;
  // As the page would place it, after its own transform; the page's brush origin (which aligns
  // 8x8 patterns) does not move a gradient.
  QBrush placed = brush;
  placed.setTransform(brush.transform() * s.toLayer);
  QPainter& mask = s.maskPainter;
  mask.resetTransform();
  mask.setRenderHint(QPainter::Antialiasing, false);
  mask.setCompositionMode(QPainter::CompositionMode_SourceIn);
  mask.fillRect(QRect(QPoint(0, 0), s.area.size()), placed);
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
  for (int y = 0; y < s.area.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(s.mask.scanLine(y));
    const double rowX = toGradient.m21() * (y + 0.5) + toGradient.dx() - centre.x();
    const double rowY = toGradient.m22() * (y + 0.5) + toGradient.dy() - centre.y();
    for (int x = 0; x < s.area.width(); ++x) {
      const uint32_t alpha = row[x] >> 24;
      if (alpha == 0) continue;
      const double gx = rowX + toGradient.m11() * (x + 0.5);
      const double gy = rowY + toGradient.m12() * (x + 0.5);
      const double position = positionAtNoAngle - QuickAtan2(gy, gx) * kStepsPerRadian;
      int entry = static_cast<int>(position) % kConicalTableSize;
      if (entry < 0) entry += kConicalTableSize;
      row[x] = ScalePixel(table[static_cast<size_t>(entry)], alpha);
    }
  }
  return true;
}

QPainter* KVFillLayer::BeginSteps() {
  if (m_page == nullptr) return nullptr;
  Surfaces& s = *m_surfaces;
  FitLayer(s.steps, s.stepsPainter, s.area.width(), s.area.height());
  QPainter& steps = s.stepsPainter;
  ClearLayer(s.steps, s.area.size());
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
  const QRect source(QPoint(0, 0), s.area.size());
  const QImage* fill = &s.mask;
  if (m_steps) {
    // The steps within the path: each pixel times the mask's coverage.
    for (int y = 0; y < s.area.height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(s.steps.scanLine(y));
      const auto* coverage = reinterpret_cast<const uint32_t*>(s.mask.constScanLine(y));
      for (int x = 0; x < s.area.width(); ++x) row[x] = ScalePixel(row[x], coverage[x] >> 24);
    }
    fill = &s.steps;
  }
  QPainter& page = *m_page;
  const QTransform world = page.worldTransform();
  const bool viewed = page.viewTransformEnabled();
  if (viewed) page.setViewTransformEnabled(false);
  page.setWorldTransform(QTransform());
  // In device pixels now, as the layer is.
  KVBlendTarget target;
  if (BlendTargetOf(page, &target)) {
    BlendPremultipliedImage(*target.image, *fill, s.area.left(), s.area.top(),
                            target.clip & s.area);
  } else {
    page.drawImage(s.area.topLeft(), *fill, source);
  }
  page.setWorldTransform(world);
  if (viewed) page.setViewTransformEnabled(true);
  m_page = nullptr;
  m_steps = false;
}
