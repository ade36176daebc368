#include "render/ports/gdiplus_dc.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QRadialGradient>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "model/cells/objects/common_object.h"
#include "model/base/draw/drawing_tables.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/region.h"
#include "model/base/draw/tool.h"
#include "model/base/arc_geometry.h"
#include "model/base/ellipse_geometry.h"
#include "model/drawables/rows/line_rows.h"
#include "model/base/color/pattern_list.h"
#include "render/raster/coverage_paint.h"
#include "render/raster/fill_layer.h"
#include "render/raster/path_region_box.h"
#include "render/ports/port_dc_state.h"
#include "render/raster/region_qt.h"

namespace {

int gLiveCount = 0;

// Most Bezier pieces one arc is split into; only a damaged sweep reaches it.
constexpr int kMaxArcPieces = 4096;

QPointF Placed(const KV_DPOINT& p, CKVTool* tool, CKVTransformer* transformer,
               const double* scale) {
  KV_DPOINT q = p;
  if (scale != nullptr) {
    q.x *= scale[0];
    q.y *= scale[1];
  }
  if (transformer != nullptr) transformer->LocalToWorld(q);
  if (tool != nullptr) {
    const POINT d = tool->ModelToDevicePoint(q, true);
    return QPointF(d.x, d.y);
  }
  return QPointF(RoundToDevice(q.x), RoundToDevice(q.y));
}

// The brush placed on the painter's own coordinates whatever its brush origin: the origin aligns
// 8x8 patterns to their shape, a gradient is placed by its own points already.
QBrush WithoutBrushOrigin(const QPainter& painter, const QBrush& brush) {
  const QPoint origin = painter.brushOrigin();
  if (origin.isNull()) return brush;
  QBrush placed = brush;
  placed.setTransform(brush.transform() * QTransform::fromTranslate(-origin.x(), -origin.y()));
  return placed;
}

// Device pixels per painter unit along a line, for a transform that turns and scales alike.
double DevicePixelsPerUnit(const QTransform& toDevice) {
  if (toDevice.type() <= QTransform::TxTranslate) return 1.0;
  return std::sqrt(std::max(toDevice.m11() * toDevice.m11() + toDevice.m12() * toDevice.m12(),
                            toDevice.m21() * toDevice.m21() + toDevice.m22() * toDevice.m22()));
}

}  // namespace

CKVGdiPlusDC::CKVGdiPlusDC(CKVDocument* document, QPainter* painter)
    : CKVPortDC(document, nullptr) {
  ++gLiveCount;
  m_smoothed = true;
  AttachDC(painter);
}

CKVGdiPlusDC::~CKVGdiPlusDC() { --gLiveCount; }

int CKVGdiPlusDC::LiveCount() { return gLiveCount; }

void CKVGdiPlusDC::AttachDC(QPainter* painter) {
  CKVPortDC::AttachDC(painter);
  if (painter != nullptr) m_unitPixels = GetScreenDpiX() * 0.003937007874015748;
}

void CKVGdiPlusDC::SetSmoothing(bool on) {
  m_smoothed = on;
  if (m_painter != nullptr) m_painter->setRenderHint(QPainter::Antialiasing, on);
}

int CKVGdiPlusDC::SetROP2(int mode) {
  const int previous = CKVPortDC::SetROP2(mode);
  // XOR feedback must give the same pixels back when drawn twice: no blended edges.
  if (m_painter != nullptr) {
    m_painter->setRenderHint(QPainter::Antialiasing, mode == kR2XorPen ? false : m_smoothed);
  }
  return previous;
}

void CKVGdiPlusDC::StylePen() {
  if (m_pen == nullptr || m_pen->GetPattern() == 0) {
    if (m_strokeKey.pattern != 0) m_qt->strokePen = QPen(Qt::NoPen);
    m_strokeKey = StrokeKey{0};
    return;
  }
  const int32_t pattern = m_pen->GetPattern();
  double width = m_pen->GetWeight() * m_widthScale;
  if (width == 0.0) width = m_unitPixels;
  width = std::clamp(std::max(width, MinimumStrokeWidth()), 0.0, 1e6);
  const bool dashed = IsSoftwareDashed(pattern);
  const double shrink = dashed ? width * GetPreviewScale() : 0.0;
  // On pixels a pen no wider than one is a line one whole pixel wide in its own colour (a thinner
  // one would be faded to a light grey), with device points at pixel centres.
  double drawnWidth = width;
  bool hairline = false;
  if (m_painter != nullptr && m_painter->paintEngine() != nullptr &&
      m_painter->paintEngine()->type() == QPaintEngine::Raster &&
      m_painter->testRenderHint(QPainter::Antialiasing)) {
    const double perUnit = DevicePixelsPerUnit(m_painter->deviceTransform());
    if (perUnit > 0.0 && width * perUnit <= 1.0) {
      drawnWidth = 1.0 / perUnit;
      hairline = true;
    }
  }
  const StrokeKey key{pattern,      ResolveColor(m_pen->GetColor()),
                      AlphaOfTransparency(m_pen->GetAlpha()),
                      width,        dashed ? m_dashFactor : 0.0,
                      dashed ? m_unitPixels : 0.0,
                      shrink,       hairline, drawnWidth};
  if (key == m_strokeKey) return;
  m_strokeKey = key;
  QColor colour = ColorOfRef(key.colour);
  colour.setAlpha(key.alpha);
  QPen pen(colour);
  pen.setWidthF(drawnWidth);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  if (dashed) {
    QList<qreal> dashes;
    const int32_t* lengths = GetLineDashPattern(pattern);
    for (int32_t step = 0; step < kDashSteps; ++step) {
      double dash = lengths[step] * m_dashFactor * m_unitPixels;
      if (shrink < 1.0) dash *= shrink;
      // Dash lengths count in pen widths: a widened hairline keeps its dashes' length.
      dash *= width / drawnWidth;
      dashes << std::max(dash, 0.01);
    }
    pen.setDashPattern(dashes);
  }
  m_qt->strokePen = pen;
}

bool CKVGdiPlusDC::MakeFillBrush() {
  if (m_brush == nullptr) return false;
  const CKVPattern* entry = nullptr;
  if (m_tables.patterns != nullptr && !m_tables.patterns->patterns.empty()) {
    entry = m_brush->GetPatternEntry(*m_tables.patterns);
  }
  const bool solid = m_brush->GetPattern() == 1 || entry == nullptr;
  if (!solid && !entry->IsBitmap() && entry->IsGradient() && entry->IsBuiltIn()) return false;
  const bool tiled = !solid && entry->IsBitmap();
  QColor back = ColorOfRef(ResolveColor(m_brush->GetFillColor()));
  back.setAlpha(AlphaOfTransparency(m_brush->GetFillAlpha()));
  QColor fore;
  if (tiled) {
    fore = ColorOfRef(ResolveColor(m_brush->GetPatternColor()));
    fore.setAlpha(AlphaOfTransparency(m_brush->GetPatternAlpha()));
  }
  const std::array<uint8_t, 8>* bits = nullptr;
  uint64_t bitsWord = 0;
  if (tiled) {
    bits = entry->IsBuiltIn() ? &BuiltInFillBits(entry->index) : &entry->bits;
    for (uint8_t row : *bits) bitsWord = bitsWord << 8 | row;
  }
  const FillKey key{tiled ? entry : nullptr, bitsWord, back.rgba(), tiled ? fore.rgba() : 0u};
  if (m_fillKeyValid && key == m_fillKey) return true;
  m_fillKey = key;
  m_fillKeyValid = true;
  if (!tiled) {
    m_qt->fillBrush = QBrush(back);
    return true;
  }
  QImage tile(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      tile.setPixel(x, y, (((*bits)[y] & (0x80 >> x)) != 0 ? back : fore).rgba());
    }
  }
  m_qt->fillBrush = QBrush(tile);
  return true;
}

void CKVGdiPlusDC::FillPolygon(const POINT* points, int count) {
  if (points == nullptr || count <= 0 || count > kMaxPoints) return;
  BeginPath(0);
  PathMoveToPoint(points[0]);
  for (int i = 1; i < count; ++i) PathLineToPoint(points[i]);
  if (!(points[count - 1] == points[0])) PathLineToPoint(points[0]);
  EndPath();
  FillPathWithBrush();
}

void CKVGdiPlusDC::Polygon(const POINT* points, int count) {
  // Bands of one opaque colour on whole pixels go straight into the fill layer: a band gradient
  // paints 65 of them over each other.
  QRect rect;
  if (m_bandsInLayer && points != nullptr && m_qt->devicePen.style() == Qt::NoPen &&
      m_qt->deviceBrush.style() == Qt::SolidPattern && m_qt->deviceBrush.color().alpha() == 255 &&
      AxisAlignedRect(points, count, &rect) &&
      m_fillLayer->FillStepsRect(rect, m_qt->deviceBrush.color().rgb() & 0xFFFFFFu)) {
    return;
  }
  if (m_bandsInLayer) m_fillLayer->FlushStepRects();
  // A rectangle without a pen is filled whole by the plain port already.
  if (m_painter != nullptr && points != nullptr && count >= 2 && count <= kMaxPoints &&
      !(m_qt->devicePen.style() == Qt::NoPen && AxisAlignedRect(points, count, &rect)) &&
      DrawPolygonByCoverage(*m_painter, points, count, m_qt->deviceBrush, m_qt->devicePen)) {
    return;
  }
  CKVPortDC::Polygon(points, count);
}

void CKVGdiPlusDC::Polyline(const POINT* points, int count) {
  if (m_painter == nullptr || points == nullptr || count < 2 || count > kMaxPoints) return;
  StylePen();
  HairlinePlacement placement(*m_painter, m_strokeKey.hairline);
  if (StrokePolylineByCoverage(*m_painter, points, count, m_qt->strokePen)) return;
  // Kept from call to call, emptied each time: every line and line end of a page comes here.
  struct PathScratch { QPainterPath value; };
  QPainterPath& path = DrawScratch<PathScratch>().value;
  path.clear();
  path.moveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) path.lineTo(points[i].x, points[i].y);
  m_painter->strokePath(path, m_qt->strokePen);
}

CKVGdiPlusDC::HairlinePlacement::HairlinePlacement(QPainter& painter, bool hairline)
    : m_painter(hairline ? &painter : nullptr) {
  if (m_painter == nullptr) return;
  m_saved = painter.worldTransform();
  // Half a device pixel after the world transform: device points become pixel centres.
  const QTransform toDevice = painter.deviceTransform();
  const QTransform view = m_saved.inverted() * toDevice;
  painter.setWorldTransform(toDevice * QTransform::fromTranslate(0.5, 0.5) * view.inverted());
}

CKVGdiPlusDC::HairlinePlacement::~HairlinePlacement() {
  if (m_painter != nullptr) m_painter->setWorldTransform(m_saved);
}

int CKVGdiPlusDC::BeginPath(int) {
  // Emptied, not made anew: the path keeps its storage from shape to shape.
  m_qt->path.clear();
  m_qt->path.setFillRule(Qt::OddEvenFill);
  m_qt->pathMade = false;
  m_pathOpen = true;
  return 1;
}

void CKVGdiPlusDC::EndPath() { m_pathOpen = false; }

void CKVGdiPlusDC::PathMoveTo(int x, int y) {
  if (!m_pathOpen) return;
  m_qt->path.moveTo(x, y);
  m_qt->pathMade = true;
  m_qt->current = QPointF(x, y);
}

void CKVGdiPlusDC::PathLineTo(int x, int y) {
  if (!m_pathOpen) return;
  if (!m_qt->pathMade) {
    m_qt->path.moveTo(m_qt->current);
    m_qt->pathMade = true;
  }
  m_qt->path.lineTo(x, y);
  m_qt->current = QPointF(x, y);
}

void CKVGdiPlusDC::FillPathWithBrush() {
  if (m_pathOpen) return;
  if (MakeFillBrush()) {
    if (m_painter == nullptr || m_qt->path.isEmpty()) return;
    if (m_qt->fillBrush.style() == Qt::SolidPattern &&
        FillPathByCoverage(*m_painter, m_qt->path, m_qt->fillBrush.color())) {
      return;
    }
    // Given to the painter with the fill, not made its state: the painter sets up only a pen or
    // brush that differs from the one it used last.
    m_painter->fillPath(m_qt->path, m_qt->fillBrush);
    return;
  }
  CKVPortDC::FillPathWithBrush();
}

void CKVGdiPlusDC::StrokePath() {
  if (m_pathOpen || m_painter == nullptr || m_qt->path.isEmpty()) return;
  StylePen();
  HairlinePlacement placement(*m_painter, m_strokeKey.hairline);
  if (StrokePathByCoverage(*m_painter, m_qt->path, m_qt->strokePen)) return;
  m_painter->strokePath(m_qt->path, m_qt->strokePen);
}

void CKVGdiPlusDC::ArcTo(double cx, double cy, double rx, double ry, double start, double sweep,
                         double rotation, CKVTool* tool, CKVTransformer* transformer,
                         const double* scale) {
  if (!std::isfinite(sweep) || !std::isfinite(start)) return;
  const double whole = std::min(std::fabs(std::trunc(sweep)), 1e6);
  const int m = static_cast<int>(whole / KV_PI * 4);
  const int pieces = std::min((m == 0 ? 1 : m) + 1, kMaxArcPieces);
  const double step = sweep / pieces;
  const double cr = std::cos(rotation);
  const double sr = std::sin(rotation);
  auto place = [&](double x, double y) {
    return KV_DPOINT{cx + x * cr - y * sr, cy + x * sr + y * cr};
  };
  for (int i = 0; i < pieces; ++i) {
    const double t0 = start + i * step;
    const double t1 = t0 + step;
    const double tm = (t0 + t1) / 2;
    const KV_DPOINT p0{rx * std::cos(t0), ry * std::sin(t0)};
    const KV_DPOINT p3{rx * std::cos(t1), ry * std::sin(t1)};
    const KV_DPOINT q{2 * rx * std::cos(tm) - (p0.x + p3.x) / 2,
                      2 * ry * std::sin(tm) - (p0.y + p3.y) / 2};
    if ((q.x == p0.x && q.y == p0.y) || (q.x == p3.x && q.y == p3.y)) {
      const KV_DPOINT end = place(p3.x, p3.y);
      LineToModel(end.x, end.y, tool, transformer, scale);
      continue;
    }
    const KV_DPOINT c1{p0.x + 2.0 / 3 * (q.x - p0.x), p0.y + 2.0 / 3 * (q.y - p0.y)};
    const KV_DPOINT c2{q.x + 1.0 / 3 * (p3.x - q.x), q.y + 1.0 / 3 * (p3.y - q.y)};
    BezierTo(place(p0.x, p0.y), place(c1.x, c1.y), place(c2.x, c2.y), place(p3.x, p3.y), tool,
             transformer, scale);
  }
}

void CKVGdiPlusDC::BezierTo(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT p2, KV_DPOINT p3,
                            CKVTool* tool, CKVTransformer* transformer, const double* scale) {
  const QPointF a = Placed(p0, tool, transformer, scale);
  // Nothing drawn into the path yet (an emptied path holds one move to the origin).
  if (m_qt->path.isEmpty() && !m_qt->pathMade) {
    m_qt->path.moveTo(a);
  } else if (m_qt->path.currentPosition() != a) {
    m_qt->path.lineTo(a);
  }
  const QPointF d = Placed(p3, tool, transformer, scale);
  m_qt->path.cubicTo(Placed(p1, tool, transformer, scale), Placed(p2, tool, transformer, scale),
                     d);
  m_qt->pathMade = true;
  m_qt->current = d;
}

void CKVGdiPlusDC::EllipticalArcTo(CKVLineSegment* row, CKVTool* tool,
                                   CKVTransformer* transformer, double step) {
  if (!m_pathOpen || row == nullptr) return;
  const uint8_t kind = row->GetKind();
  if (step != 0 || kind == kRowLineTo) {
    CKVModelPort::EllipticalArcTo(row, tool, transformer, step);
    return;
  }
  if (kind != kRowArcTo && kind != kRowEllipseTo) return;
  const KV_DPOINT endModel = row->GetEndPoint();
  if (kind == kRowArcTo) {
    KVArc arc;
    // A straight arc row is its chord.
    if (!row->GetArcCenter(arc) || std::fabs(arc.sweep) < 1e-06) {
      LineToModel(endModel.x, endModel.y, tool, transformer, nullptr);
      return;
    }
    ArcToRecord(KVArcRecord{arc.centre, arc.radius, arc.start, arc.sweep, tool, transformer,
                            nullptr});
    return;
  }
  KVEllipseArc arc;
  if (!row->GetEllipseArc(arc)) {
    LineToModel(endModel.x, endModel.y, tool, transformer, nullptr);
    return;
  }
  const CKVDoubleProp* angleCell = row->GetDCell();
  ArcTo(arc.centre.x, arc.centre.y, arc.radiusX, arc.radiusY, arc.start, arc.sweep,
        angleCell != nullptr ? angleCell->GetDouble() : 0.0, tool, transformer, nullptr);
}

bool CKVGdiPlusDC::DrawDib(const RECT& destination, const RECT& visible, const int* width,
                           const int* height, const short* stride, const BYTE* pixels,
                           const bool* flipVertical, const bool* flipHorizontal) {
  const KV_DPOINT corners[4] = {
      {double(destination.left), double(destination.top)},
      {double(destination.right), double(destination.top)},
      {double(destination.right), double(destination.bottom)},
      {double(destination.left), double(destination.bottom)}};
  const float angle = 0.0f;
  return DrawRasterImage(corners, visible, nullptr, width, height, stride, pixels, &angle,
                         flipVertical, flipHorizontal);
}

bool CKVGdiPlusDC::DrawChar(int x, int y, int index) {
  if (m_font == nullptr || m_font->transparency == 0) return CKVPortDC::DrawChar(x, y, index);
  if (m_text == nullptr || index < 0 || index >= m_textLength) return false;
  const QColor opaque = m_qt->textColor;
  m_qt->textColor.setAlpha(AlphaOfTransparency(m_font->transparency));
  TextOut(x + m_textOffsetX, y + m_textOffsetY, m_text + index, 1);
  m_qt->textColor = opaque;
  return true;
}

bool CKVGdiPlusDC::DrawCharRun(const POINT* cells, int index, int count) {
  if (m_font == nullptr || m_font->transparency == 0) {
    return CKVPortDC::DrawCharRun(cells, index, count);
  }
  const QColor opaque = m_qt->textColor;
  m_qt->textColor.setAlpha(AlphaOfTransparency(m_font->transparency));
  const bool drawn = CKVPortDC::DrawCharRun(cells, index, count);
  m_qt->textColor = opaque;
  return drawn;
}

void CKVGdiPlusDC::FillPathWithGradient(const KV_GRADIENT* gradient) {
  // The linear kind and most radial ones have a smoothed brush; the others fill in bands
  // limited to the path.
  if (gradient == nullptr || m_painter == nullptr) {
    CKVMetaDC::FillPathWithGradient(gradient);
    return;
  }
  const QRectF bounds = m_qt->path.boundingRect();
  if (!(bounds.width() > 1.1920929e-7 && bounds.height() > 1.1920929e-7)) return;
  if (m_fillLayer == nullptr) m_fillLayer = std::make_unique<KVFillLayer>();
  const bool layered = m_fillLayer->Begin(*m_painter, m_qt->path);
  FillPathGradient(*gradient, bounds);
  if (layered) m_fillLayer->End();
}

void CKVGdiPlusDC::FillPathGradient(const KV_GRADIENT& gradient, const QRectF& bounds) {
  if (gradient.kind != 0) {
    const double x1 = bounds.x() - 1;
    const double y1 = bounds.y() - 1;
    const double x2 = bounds.x() + bounds.width();
    const double y2 = bounds.y() + bounds.height();
    const bool brushed = gradient.kind == 3   ? FillPathWithRadialBrush(gradient, x1, y1, x2, y2)
                         : gradient.kind == 1 ? FillPathWithAngularBrush(gradient, x1, y1, x2, y2)
                                              : false;
    if (!brushed) FillPathWithBands(gradient);
    return;
  }
  KV_DPOINT a{bounds.x() - 1, bounds.y() - 1};
  KV_DPOINT b{bounds.x() + bounds.width(), bounds.y() + bounds.height()};
  RotatePoint(a, -gradient.angle);
  RotatePoint(b, -gradient.angle);
  m_fillingPath = true;
  FillGradient(&gradient, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
               std::max(a.y, b.y));
  m_fillingPath = false;
}

bool CKVGdiPlusDC::FillingLayer() const { return m_fillLayer != nullptr && m_fillLayer->IsOpen(); }

void CKVGdiPlusDC::FillPathWithQtBrush(const QBrush& brush) {
  if (FillingLayer()) {
    m_fillLayer->FillWithBrush(brush);
    return;
  }
  m_painter->fillPath(m_qt->path, WithoutBrushOrigin(*m_painter, brush));
}

void CKVGdiPlusDC::FillPathWithBands(const KV_GRADIENT& gradient) {
  if (!FillingLayer()) {
    CKVMetaDC::FillPathWithGradient(&gradient);
    return;
  }
  // The layer keeps the bands to the path (with a smoothed edge): no clip region is needed, only
  // the box the path's region would have.
  const RECT box = PathRegionBox(m_qt->path);
  QPainter* page = m_painter;
  m_painter = m_fillLayer->BeginSteps();
  m_bandsInLayer = true;
  FillGradientOverRegionBox(gradient, box);
  m_bandsInLayer = false;
  m_painter = page;
}

void CKVGdiPlusDC::FillLinearGradient(const KV_GRADIENT* g, double x1, double y1, double x2,
                                      double y2) {
  if (m_painter == nullptr || m_brush == nullptr) return;
  const double ramps = g->ramps > 0.0 && g->ramps <= 64.0 ? g->ramps : 1.0;
  QColor fore = ColorOfRef(ResolveColor(m_brush->GetPatternColor()));
  fore.setAlpha(AlphaOfTransparency(m_brush->GetPatternAlpha()));
  QColor back = ColorOfRef(ResolveColor(m_brush->GetFillColor()));
  back.setAlpha(AlphaOfTransparency(m_brush->GetFillAlpha()));
  const double period = 2 * (x2 - x1) / ramps;
  const double ox = (g->focusX - 2 * std::trunc(g->focusX / 2)) * period / 2;
  const double y = y1 + (g->focusY - 2 * std::trunc(g->focusY / 2)) * (y2 - y1) / ramps;
  KV_DPOINT start{x1 + ox, y};
  KV_DPOINT end{x1 + ox + period, y};
  RotatePoint(start, g->angle);
  RotatePoint(end, g->angle);
  // Fore colour, back colour at mid-period, fore again; tiled beyond.
  QLinearGradient brush(start.x, start.y, end.x, end.y);
  brush.setColorAt(0.0, fore);
  brush.setColorAt(0.5, back);
  brush.setColorAt(1.0, fore);
  brush.setSpread(QGradient::RepeatSpread);
  if (m_fillingPath) {
    FillPathWithQtBrush(brush);
    return;
  }
  m_painter->setPen(Qt::NoPen);
  m_painter->setBrush(WithoutBrushOrigin(*m_painter, brush));
  // A polygon fill has set the clip to its polygons and holds no path: the turned box (with a
  // pixel to spare for smoothed edges) covers them.
  KV_DPOINT corners[4] = {{x1 - 1, y1 - 1}, {x2 + 1, y1 - 1}, {x2 + 1, y2 + 1}, {x1 - 1, y2 + 1}};
  QPolygonF box;
  for (KV_DPOINT& corner : corners) {
    RotatePoint(corner, g->angle);
    box << QPointF(corner.x, corner.y);
  }
  m_painter->drawPolygon(box);
}

// The radial bands are ellipses whose centres and half-axes step evenly from the outer band
// to the centre, each a colour step on: the two-circle gradient of Qt once the ellipses are
// scaled to circles. Refused (the caller draws bands) where the half-axes shrink at different
// rates, the colours fold (more than one ramp) or a colour is see-through
// (overlapping see-through bands add up).
bool CKVGdiPlusDC::FillPathWithRadialBrush(const KV_GRADIENT& g, double x1, double y1, double x2,
                                           double y2) {
  if (m_brush == nullptr || g.ramps != 1.0 || g.centerWidth != g.centerHeight ||
      !(g.centerWidth >= 0.0 && g.centerWidth < 1.0)) {
    return false;
  }
  const QColor fore = ColorOfRef(ResolveColor(m_brush->GetPatternColor()));
  const QColor back = ColorOfRef(ResolveColor(m_brush->GetFillColor()));
  if (AlphaOfTransparency(m_brush->GetPatternAlpha()) != 255 ||
      AlphaOfTransparency(m_brush->GetFillAlpha()) != 255) {
    return false;
  }
  const double w = x2 - x1;
  const double h = y2 - y1;
  if (!(w > 0.0 && h > 0.0)) return false;
  // The same outer ellipse, steps and focus as the bands.
  const double rx = w / 2 * std::sqrt(2.0);
  const double ry = h / 2 * std::sqrt(2.0);
  const double outerW = 2 * rx;
  const double outerH = 2 * ry;
  const double left = x1 + w / 2 - rx;
  const double top = y1 + h / 2 - ry;
  const double tx = outerW * (1 - g.centerWidth) / 64;
  const double gx = g.focusX < 0.5 ? -g.centerWidth : (g.focusX > 0.5 ? g.centerWidth : 0);
  const double gy = g.focusY < 0.5 ? -g.centerHeight : (g.focusY > 0.5 ? g.centerHeight : 0);
  const double cx0 = left + outerW / 2;
  const double cy0 = top + outerH / 2;
  const double stepX = (left + outerW * (gx + g.focusX) - cx0) / 64;
  const double stepY = (top + outerH * (gy + g.focusY) - cy0) / 64;
  const double margin = tx / 3;
  const double outer = rx + margin;
  const double inner = outerW * g.centerWidth / 2 + margin;
  const double lastBand = (rx - outerW * g.centerWidth / 2) / tx;
  if (!std::isfinite(lastBand)) return false;
  // Circles: y scaled by the ellipses' aspect. The gradient runs from the outer band (its focal
  // circle) to the inner one, so where bands overlap without nesting the later band wins as
  // when they are painted in turn.
  // Qt takes circles about one centre for the plain radial gradient (the focus inside), so
  // those keep the usual direction.
  const double aspect = rx / ry;
  const QPointF outerCentre(cx0, cy0 * aspect);
  const QPointF innerCentre(cx0 + lastBand * stepX, (cy0 + lastBand * stepY) * aspect);
  const bool oneCentre = stepX == 0.0 && stepY == 0.0;
  QRadialGradient gradient = oneCentre ? QRadialGradient(outerCentre, outer, innerCentre, inner)
                                       : QRadialGradient(innerCentre, inner, outerCentre, outer);
  gradient.setColorAt(oneCentre ? 1.0 : 0.0, back);
  gradient.setColorAt(oneCentre ? 0.0 : 1.0, fore);
  QBrush brush(gradient);
  brush.setTransform(QTransform::fromScale(1.0, 1.0 / aspect));
  FillPathWithQtBrush(brush);
  return true;
}

// The angular bands are 64 wedges about the focus, each a colour step on and each painted over
// the previous one's last third, the last over the first's first two thirds: a conical gradient
// with a hard stop at each wedge's visible edge. Refused (the caller draws bands) where a colour is
// see-through.
bool CKVGdiPlusDC::FillPathWithAngularBrush(const KV_GRADIENT& g, double x1, double y1, double x2,
                                            double y2) {
  constexpr int kWedges = 64;
  constexpr double kWedge = 1.0 / kWedges;
  constexpr double kHardEdge = 1e-6;
  if (m_brush == nullptr || !std::isfinite(g.angle) ||
      AlphaOfTransparency(m_brush->GetPatternAlpha()) != 255 ||
      AlphaOfTransparency(m_brush->GetFillAlpha()) != 255) {
    return false;
  }
  const QColor fore = ColorOfRef(ResolveColor(m_brush->GetPatternColor()));
  const QColor back = ColorOfRef(ResolveColor(m_brush->GetFillColor()));
  const double steps = StepsPerRamp(g);
  // A page's angular fills share a few colour pairs: their stops are made once, and the brush's
  // copies share them.
  struct WedgeStops {
    QRgb fore = 0;
    QRgb back = 0;
    double steps = -1.0;
    QConicalGradient gradient;
  };
  struct MadeScratch { WedgeStops value; };
  WedgeStops& made = DrawScratch<MadeScratch>().value;
  if (made.fore != fore.rgb() || made.back != back.rgb() || made.steps != steps) {
    auto wedgeColour = [&](int wedge) {
      const double c = FoldProgress(wedge, steps);
      auto part = [&](int b, int f) {
        return std::min(static_cast<int>((steps - c) * b / steps + c * f / steps), 255);
      };
      return QColor(part(back.red(), fore.red()), part(back.green(), fore.green()),
                    part(back.blue(), fore.blue()));
    };
    // Qt's position p runs against the wedges (y down): p = 1 - u / 64 of a turn from the first
    // wedge's edge, so wedge k is seen over [(63 - k) / 64, (64 - k) / 64], and the last wedge
    // also over the top two thirds of a wedge.
    QGradientStops stops;
    stops.reserve(2 * kWedges + 2);
    for (int wedge = kWedges - 1; wedge >= 0; --wedge) {
      const double from = (kWedges - 1 - wedge) * kWedge;
      const double to = wedge == 0 ? 1.0 - kWedge * 2 / 3 : from + kWedge;
      const QColor colour = wedgeColour(wedge);
      stops.append({from == 0.0 ? 0.0 : from + kHardEdge, colour});
      stops.append({to, colour});
    }
    const QColor last = wedgeColour(kWedges - 1);
    stops.append({1.0 - kWedge * 2 / 3 + kHardEdge, last});
    stops.append({1.0, last});
    made.gradient.setStops(stops);
    made.fore = fore.rgb();
    made.back = back.rgb();
    made.steps = steps;
  }
  const double startDegrees = -(g.angle - KV_PI / 96) * 180.0 / KV_PI;
  QConicalGradient gradient = made.gradient;
  gradient.setCenter(QPointF(x1 + (x2 - x1) * g.focusX, y1 + (y2 - y1) * g.focusY));
  gradient.setAngle(startDegrees);
  FillPathWithQtBrush(QBrush(gradient));
  return true;
}

int CKVGdiPlusDC::PathToRegion(CRgn* region) {
  if (region == nullptr) return 0;
  SetRegionFromPolygon(region, m_qt->path.toFillPolygon().toPolygon());
  return 1;
}

void CKVGdiPlusDC::MapRectByDeviceScale(RECT* rect, bool inverse) {
  if (rect == nullptr || m_painter == nullptr) return;
  const QTransform& world = m_painter->worldTransform();
  const double m11 = world.m11();
  const double m22 = world.m22();
  if (inverse) {
    if (m11 == 0.0 || m22 == 0.0) return;
    rect->left = static_cast<int32_t>(rect->left / m11);
    rect->top = static_cast<int32_t>(rect->top / m22);
    rect->right = RoundToDevice(rect->right / m11);
    rect->bottom = RoundToDevice(rect->bottom / m22);
  } else {
    rect->left = static_cast<int32_t>(rect->left * m11);
    rect->top = static_cast<int32_t>(rect->top * m22);
    rect->right = RoundToDevice(rect->right * m11);
    rect->bottom = RoundToDevice(rect->bottom * m22);
  }
}

void CKVGdiPlusDC::ScaleWorldTransformBy(double sx, double sy, int order) {
  if (m_painter == nullptr) return;
  QTransform world = m_painter->worldTransform();
  const QTransform scaling = QTransform::fromScale(sx, sy);
  m_painter->setWorldTransform(order == 0 ? scaling * world : world * scaling);
}

namespace {

// Device pixels per page unit at the given resolution; 0 for a unit that is not known.
double PageUnitPixels(int unit, double dpi) {
  switch (unit) {
    case 0:
    case 1:
    case 2: return 1.0;
    case 3: return dpi / 72.0;
    case 4: return dpi;
    case 5: return dpi / 300.0;
    case 6: return dpi / 25.4;
    default: return 0.0;
  }
}

}  // namespace

void CKVGdiPlusDC::SetPageUnit(int unit) {
  const double dpi = GetLogPixelsX();
  const double before = PageUnitPixels(m_pageUnit, dpi);
  const double after = PageUnitPixels(unit, dpi);
  if (!(after > 0) || !(before > 0)) return;
  m_pageUnit = unit;
  // The page step follows the world transform.
  if (after != before) ScaleWorldTransformBy(after / before, after / before, 1);
}

// The bitmap port.

CKVBmpDC::CKVBmpDC(CKVDocument* document, const RECT* size) : CKVGdiPlusDC(document, nullptr) {
  CreateBitmap(size);
}

CKVBmpDC::~CKVBmpDC() { ReleaseDevice(); }

void CKVBmpDC::ReleaseDevice() {
  AttachDC(nullptr);
  if (m_ownPainter != nullptr) m_ownPainter->end();
  m_ownPainter.reset();
  m_image.reset();
}

void CKVBmpDC::CreateBitmap(const RECT* size) {
  ReleaseDevice();
  if (size == nullptr) return;
  const int64_t width = int64_t{size->right} - size->left;
  const int64_t height = int64_t{size->bottom} - size->top;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels) {
    return;
  }
  auto image = std::make_unique<QImage>(static_cast<int>(width), static_cast<int>(height),
                                        QImage::Format_RGB32);
  if (image->isNull()) return;
  image->fill(0);
  m_image = std::move(image);
  m_ownPainter = std::make_unique<QPainter>(m_image.get());
  AttachDC(m_ownPainter.get());
}

QImage CKVBmpDC::TakeImage() {
  if (m_image == nullptr) return QImage();
  AttachDC(nullptr);
  m_ownPainter->end();
  m_ownPainter.reset();
  QImage image = std::move(*m_image);
  m_image.reset();
  return image;
}
