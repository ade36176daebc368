// The classic port's native arcs: whole quarter turns of the world are drawn as device ellipse
// arcs, every other turn as the base's line steps.
#include <QPainterPath>
#include <cmath>
#include <utility>

#include "model/base/arc_geometry.h"
#include "model/base/draw/tool.h"
#include "model/base/ellipse_geometry.h"
#include "model/drawables/rows/line_rows.h"
#include "model/placed/transformer.h"
#include "render/ports/port_dc.h"
#include "render/ports/port_dc_state.h"

namespace {

constexpr double kArcPi = 3.1415926535;

// The angle in quarter turns; `whole` gets the nearest whole number. False when the angle lies
// 0.01 quarter turn or more from it (or is not a usable number).
bool WholeQuarterTurns(double angle, double& whole) {
  const double quarters = angle * 180 / kArcPi * 0.011111111111111112;
  whole = std::round(quarters);
  return std::fabs(quarters - whole) < 0.01 && std::fabs(whole) < 1e9;
}

bool IsOdd(double whole) { return std::fmod(whole, 2.0) != 0.0; }

// The device ellipse of a model centre and radii, with the world's flips and turn.
struct KVDeviceEllipse {
  POINT centre{};
  int32_t rx = 0;
  int32_t ry = 0;
  bool flipX = false;
  bool flipY = false;
  double worldAngle = 0.0;

  QRectF Box() const { return QRectF(centre.x - rx, centre.y - ry, 2.0 * rx, 2.0 * ry); }
};

KVDeviceEllipse PlaceEllipse(KV_DPOINT centre, double rx, double ry, CKVTool* tool,
                             CKVTransformer* transformer) {
  KVDeviceEllipse e;
  if (transformer != nullptr) {
    transformer->LocalToWorld(centre);
    transformer->FlipsToWorld(e.flipX, e.flipY);
    e.worldAngle = transformer->AngleToWorld(0.0);
  }
  e.centre = tool->ModelToDevicePoint(centre, true);
  e.rx = RoundToDevice(tool->ModelToDeviceX(rx));
  e.ry = RoundToDevice(tool->ModelToDeviceY(ry));
  return e;
}

// The device angle of a point on the ellipse (its radial direction scaled by the radii).
double AngleOnEllipse(const KVDeviceEllipse& e, const POINT& p) {
  return std::atan2((p.y - e.centre.y) / double(e.ry), (p.x - e.centre.x) / double(e.rx));
}

}  // namespace

void CKVPortDC::DeviceArcTo(const QRectF& box, double angle, double sweep, const QPointF& end) {
  // Device angles turn clockwise with y down; the painter's turn the other way.
  // The painter's arc begins with the line from the current point to the arc's start, as the
  // device arc of the classic port does.
  QPainterPath arc(m_qt->current);
  arc.arcTo(box, -angle * 180 / KV_PI, -sweep * 180 / KV_PI);
  if (m_pathOpen) {
    m_qt->path.addPath(arc);
    m_qt->pathMade = true;
  } else if (m_painter != nullptr) {
    m_painter->setPen(m_qt->devicePen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(arc);
  }
  m_qt->current = end;
  m_x = RoundToDevice(end.x());
  m_y = RoundToDevice(end.y());
}

void CKVPortDC::ArcTo(double cx, double cy, double rx, double ry, double start, double sweep,
                      double rotation, CKVTool* tool, CKVTransformer* transformer,
                      const double* scale) {
  const double worldRotation =
      transformer != nullptr ? transformer->AngleToWorld(rotation) : rotation;
  double whole = 0.0;
  if (tool == nullptr || !WholeQuarterTurns(worldRotation, whole) || !std::isfinite(sweep) ||
      !std::isfinite(start)) {
    CKVModelPort::ArcTo(cx, cy, rx, ry, start, sweep, rotation, tool, transformer, scale);
    return;
  }
  if (rotation > 0) start += rotation;
  if (IsOdd(whole)) std::swap(rx, ry);
  if (scale != nullptr) {
    cx *= scale[0];
    rx *= scale[0];
    cy *= scale[1];
    ry *= scale[1];
  }
  const KVDeviceEllipse e = PlaceEllipse({cx, cy}, rx, ry, tool, transformer);
  if (e.flipX != e.flipY) sweep = -sweep;
  const double direction = e.flipX ? kArcPi - start : start;
  const double angle = e.worldAngle + (e.flipY ? 2 * kArcPi - direction : direction);
  const QPointF to(RoundToDevice(e.centre.x + e.rx * std::cos(angle + sweep)),
                   RoundToDevice(e.centre.y + e.ry * std::sin(angle + sweep)));
  DeviceArcTo(e.Box(), angle, sweep, to);
}

void CKVPortDC::EllipticalArcTo(CKVLineSegment* row, CKVTool* tool, CKVTransformer* transformer,
                                double step) {
  const uint8_t kind = row != nullptr ? row->GetKind() : 0;
  if (!m_pathOpen || step != 0 || tool == nullptr ||
      (kind != kRowArcTo && kind != kRowEllipseTo)) {
    CKVModelPort::EllipticalArcTo(row, tool, transformer, step);
    return;
  }
  auto toDevice = [&](KV_DPOINT p) {
    if (transformer != nullptr) transformer->LocalToWorld(p);
    return tool->ModelToDevicePoint(p, true);
  };
  const POINT end = toDevice(row->GetEndPoint());
  KV_DPOINT centre{};
  double rx = 0.0;
  double ry = 0.0;
  double sweep = 0.0;
  if (kind == kRowArcTo) {
    KVArc arc;
    // A straight arc row is its chord.
    if (!row->GetArcCenter(arc)) {
      PathLineToPoint(end);
      return;
    }
    centre = arc.centre;
    rx = ry = arc.radius;
    sweep = arc.sweep;
  } else {
    const CKVDoubleProp* angleCell = row->GetDCell();
    const double rowAngle = angleCell != nullptr ? angleCell->GetDouble() : 0.0;
    const double worldAngle =
        transformer != nullptr ? transformer->AngleToWorld(rowAngle) : rowAngle;
    double whole = 0.0;
    if (!WholeQuarterTurns(worldAngle, whole)) {
      CKVModelPort::EllipticalArcTo(row, tool, transformer, step);
      return;
    }
    KVEllipseArc arc;
    if (!row->GetEllipseArc(arc)) {
      PathLineToPoint(end);
      return;
    }
    centre = arc.centre;
    rx = arc.radiusX;
    ry = arc.radiusY;
    sweep = arc.sweep;
    if (IsOdd(whole)) std::swap(rx, ry);
  }
  const KVDeviceEllipse e = PlaceEllipse(centre, rx, ry, tool, transformer);
  if (e.rx == 0 || e.ry == 0 || !std::isfinite(sweep)) {
    PathLineToPoint(end);
    return;
  }
  if (e.flipX != e.flipY) sweep = -sweep;
  // The device arc runs from the previous row's end to this row's end, clockwise for a
  // positive sweep; equal ends make a whole turn.
  const POINT from = toDevice(row->GetStartPoint());
  const double a0 = AngleOnEllipse(e, from);
  const double a1 = AngleOnEllipse(e, end);
  double turn = std::fmod((sweep > 0 ? a1 - a0 : a0 - a1) + 4 * KV_PI, 2 * KV_PI);
  if (turn == 0.0) turn = 2 * KV_PI;
  DeviceArcTo(e.Box(), a0, sweep > 0 ? turn : -turn, QPointF(end.x, end.y));
}
