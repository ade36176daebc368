#include "render/fill_layer.h"

#include <QBrush>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Clears the layer's top-left w x h pixels and leaves the painter in device coordinates.
void ClearLayer(QPainter& painter, const QRect& rect) {
  painter.resetTransform();
  painter.setClipping(false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect, Qt::transparent);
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
  QPainter& mask = s.maskPainter;
  ClearLayer(mask, QRect(QPoint(0, 0), area.size()));
  // An opaque solid fill is the one smoothed fill Qt keeps on the calling thread; its alpha is
  // the path's coverage.
  mask.setCompositionMode(QPainter::CompositionMode_SourceOver);
  mask.setTransform(s.toLayer);
  mask.setRenderHint(QPainter::Antialiasing, true);
  mask.setPen(Qt::NoPen);
  mask.setBrush(Qt::black);
  mask.drawPath(path);
  m_page = &page;
  return true;
}

void KVFillLayer::FillWithBrush(const QBrush& brush) {
  if (m_page == nullptr) return;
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

QPainter* KVFillLayer::BeginSteps() {
  if (m_page == nullptr) return nullptr;
  Surfaces& s = *m_surfaces;
  FitLayer(s.steps, s.stepsPainter, s.area.width(), s.area.height());
  QPainter& steps = s.stepsPainter;
  ClearLayer(steps, QRect(QPoint(0, 0), s.area.size()));
  steps.setCompositionMode(QPainter::CompositionMode_SourceOver);
  steps.setTransform(s.toLayer);
  steps.setRenderHint(QPainter::Antialiasing, true);
  m_steps = true;
  return &steps;
}

bool KVFillLayer::FillStepsRect(const QRect& rect, unsigned int opaqueRgb) {
  if (m_page == nullptr || !m_steps) return false;
  Surfaces& s = *m_surfaces;
  const QTransform& move = s.toLayer;
  if (move.type() > QTransform::TxTranslate || move.dx() != std::floor(move.dx()) ||
      move.dy() != std::floor(move.dy())) {
    return false;
  }
  const QRect pixels = rect.translated(static_cast<int>(move.dx()), static_cast<int>(move.dy())) &
                       QRect(QPoint(0, 0), s.area.size());
  const uint32_t colour = 0xFF000000u | opaqueRgb;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(s.steps.scanLine(y));
    std::fill(row + pixels.left(), row + pixels.left() + pixels.width(), colour);
  }
  return true;
}

void KVFillLayer::End() {
  if (m_page == nullptr) return;
  Surfaces& s = *m_surfaces;
  const QRect source(QPoint(0, 0), s.area.size());
  const QImage* fill = &s.mask;
  if (m_steps) {
    QPainter& steps = s.stepsPainter;
    steps.resetTransform();
    steps.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    steps.drawImage(QPoint(0, 0), s.mask, source);
    fill = &s.steps;
  }
  QPainter& page = *m_page;
  const QTransform world = page.worldTransform();
  const bool viewed = page.viewTransformEnabled();
  if (viewed) page.setViewTransformEnabled(false);
  page.setWorldTransform(QTransform());
  page.drawImage(s.area.topLeft(), *fill, source);
  page.setWorldTransform(world);
  if (viewed) page.setViewTransformEnabled(true);
  m_page = nullptr;
  m_steps = false;
}
