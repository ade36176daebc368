/*
 * Converts geometry rows to a list of move, line and curve points, and sends that list to the
 * writer. AppendRowToPath keeps arcs and splines as cubic curves, while AppendRowOutline joins a
 * row's points with straight lines. Points are stored in world coordinates, and EmitPath applies
 * PageX and PageY only when it writes. A cubic takes three curve points in a row, two controls and
 * the end, and starts from the point before them.
 */
#include "formats/pdf/path_conversion.h"

#include <algorithm>
#include <cmath>

#include "formats/pdf/export_device.h"
#include "formats/pdf/vector_writer.h"
#include "model/base/arc_geometry.h"
#include "model/base/ellipse_geometry.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/placed/place_object.h"

namespace {

// Pieces per radian of sweep: four to a half turn.
constexpr double kPiecesPerRadian = 1.2732406201955062;
// A whole turn needs eight pieces; nothing more is ever drawn.
constexpr int kMostArcPieces = 8;

// Takes the point by value, as LocalToWorld changes it in place.
KV_DPOINT RowPointToPage(CKVPlaceObject& owner, KV_DPOINT point) {
  owner.LocalToWorld(point);
  return point;
}

void AppendPathPoint(std::vector<PathPoint>& path, int32_t kind, const KV_DPOINT& point) {
  path.push_back(PathPoint{kind, point.x, point.y});
}

int ArcPieceCount(double sweep) {
  // The sweep is cut to whole radians before scaling, and one piece is added at the end. Half a
  // turn goes 3.14 to 3, 3.82, 3 and then 4 pieces; a whole turn gives 8, and a sweep below one
  // radian gives 2.
  const double whole = std::fabs(std::trunc(sweep));
  int pieces = static_cast<int>(std::trunc(whole * kPiecesPerRadian));
  if (pieces == 0) pieces = 1;
  return std::min(pieces + 1, kMostArcPieces);
}

void AppendSplineKnot(std::vector<PathPoint>& path, const CKVSegment& row, CKVPlaceObject& owner) {
  const auto* knot = dynamic_cast<const CKVSplineSegment*>(&row);
  if (knot == nullptr) return;
  const KV_DPOINT start = row.GetStartPoint();
  // The previous knot's control mirrored through the start, or the spline start's own control;
  // after any other row the curve leaves from its start point.
  const auto* previous = dynamic_cast<const CKVSplineSegment*>(row.GetPrevious());
  const KV_DPOINT first = previous != nullptr ? previous->GetOutgoingControl() : start;
  // This line has no length when the path already ends at the start point; otherwise it joins the
  // two.
  AppendPathPoint(path, kPathLine, RowPointToPage(owner, start));
  AppendPathPoint(path, kPathCurve, RowPointToPage(owner, first));
  AppendPathPoint(path, kPathCurve, RowPointToPage(owner, knot->GetControl()));
  AppendPathPoint(path, kPathCurve, RowPointToPage(owner, row.GetEndPoint()));
}

}  // namespace

void AppendRowToPath(std::vector<PathPoint>& path, const CKVSegment& row, CKVPlaceObject& owner) {
  const KV_DPOINT end = RowPointToPage(owner, row.GetEndPoint());
  switch (row.GetKind()) {
    case kRowStart: AppendPathPoint(path, kPathMove, end); return;
    case kRowLineTo: AppendPathPoint(path, kPathLine, end); return;
    case kRowArcTo: {
      KVArc arc;
      const auto* line = dynamic_cast<const CKVLineSegment*>(&row);
      // A row that yields no usable arc still has to reach its end point, or the next row would
      // start from the wrong place.
      if (line == nullptr || !line->GetArcCenter(arc) || arc.radius == 0.0) {
        AppendPathPoint(path, kPathLine, end);
        return;
      }
      // The centre and radius stay in the owner's frame, and each computed point is transformed
      // later, so a turned or flipped owner turns the arc too.
      AppendArcToPath(path, arc.centre.x, arc.centre.y, arc.radius, arc.radius, arc.start,
                      arc.sweep, 0.0, &owner);
      return;
    }
    case kRowEllipseTo: {
      KVEllipseArc arc;
      auto* line = const_cast<CKVLineSegment*>(dynamic_cast<const CKVLineSegment*>(&row));
      if (line == nullptr || line->IsStraight() || !line->GetEllipseArc(arc)) {
        AppendPathPoint(path, kPathLine, end);
        return;
      }
      const CKVDoubleProp* axis = line->GetDCell();
      AppendArcToPath(path, arc.centre.x, arc.centre.y, arc.radiusX, arc.radiusY, arc.start,
                      arc.sweep, axis != nullptr ? axis->GetDouble() : 0.0, &owner);
      return;
    }
    case kRowSplineKnot: AppendSplineKnot(path, row, owner); return;
    default: return;
  }
}

void AppendRowOutline(std::vector<PathPoint>& path, const CKVSegment& row, CKVPlaceObject& owner,
                      bool first) {
  // Only the first point can be a move. A row without points leaves the path as it was.
  for (const KV_DPOINT& point : row.GetPoints()) {
    AppendPathPoint(path, first ? kPathMove : kPathLine, RowPointToPage(owner, point));
    first = false;
  }
}

void AppendArcToPath(std::vector<PathPoint>& path, double cx, double cy, double rx, double ry,
                     double start, double sweep, double rotation, CKVPlaceObject* owner) {
  // One bad value drops the whole arc, with nothing appended.
  for (double value : {cx, cy, rx, ry, start, sweep, rotation}) {
    if (!std::isfinite(value)) return;
  }
  // The clamp keeps the sign, so a negative sweep gives a negative step and runs the other way. It
  // also bounds the number that ArcPieceCount casts to int.
  sweep = std::clamp(sweep, -KV_TWO_PI, KV_TWO_PI);
  const int pieces = ArcPieceCount(sweep);
  const double step = sweep / pieces;
  const auto place = [&](KV_DPOINT point) {
    // The rotation turns about the origin, so it must come before the shift to the centre, and the
    // owner's transform after both.
    RotatePoint(point, rotation);
    point.x += cx;
    point.y += cy;
    if (owner != nullptr) owner->LocalToWorld(point);
    return point;
  };
  for (int i = 0; i < pieces; ++i) {
    const double a0 = start + i * step;
    const double a1 = a0 + step;
    const double am = a0 + step / 2;
    const KV_DPOINT p0{rx * std::cos(a0), ry * std::sin(a0)};
    const KV_DPOINT p1{rx * std::cos(a1), ry * std::sin(a1)};
    // The control point of the quadratic through the arc's middle, raised to a cubic.
    const KV_DPOINT q{2 * rx * std::cos(am) - (p0.x + p1.x) / 2,
                      2 * ry * std::sin(am) - (p0.y + p1.y) / 2};
    // With a sweep of 0 or both radii 0 the control point falls on an end, and a line to p1 is
    // enough.
    if ((q.x == p0.x && q.y == p0.y) || (q.x == p1.x && q.y == p1.y)) {
      AppendPathPoint(path, kPathLine, place(p1));
      continue;
    }
    // The controls lie two thirds of the way from each end to q. For the first eighth of a unit
    // circle, p0 is (1, 0), p1 (0.707, 0.707) and q (0.994, 0.412), which gives c1 (0.996, 0.275)
    // and c2 (0.899, 0.510).
    const KV_DPOINT c1{p0.x + (q.x - p0.x) * 0.6666666666666666,
                       p0.y + (q.y - p0.y) * 0.6666666666666666};
    const KV_DPOINT c2{q.x + (p1.x - q.x) * 0.3333333333333333,
                       q.y + (p1.y - q.y) * 0.3333333333333333};
    // Joins the arc to whatever the path held before. No move is appended, so the path needs a
    // starting point already.
    AppendPathPoint(path, kPathLine, place(p0));
    AppendPathPoint(path, kPathCurve, place(c1));
    AppendPathPoint(path, kPathCurve, place(c2));
    AppendPathPoint(path, kPathCurve, place(p1));
  }
}

void EmitPath(ExportDevice& device) {
  VectorWriter& writer = *device.writer;
  const std::vector<PathPoint>& path = device.path;
  for (size_t i = 0; i < path.size(); ++i) {
    const PathPoint& p = path[i];
    if (p.kind == kPathMove) {
      writer.MoveTo(device.PageX(p.x), device.PageY(p.y));
    } else if (p.kind == kPathLine) {
      // A curve needs three curve points together; a shorter run is passed over. For move, line,
      // curve, curve, curve the branch below reads indices 2 to 4, and the loop goes on at 5.
      writer.LineTo(device.PageX(p.x), device.PageY(p.y));
    } else if (p.kind == kPathCurve && i + 2 < path.size() && path[i + 1].kind == kPathCurve &&
               path[i + 2].kind == kPathCurve) {
      const PathPoint& c2 = path[i + 1];
      const PathPoint& e = path[i + 2];
      writer.CurveTo(device.PageX(p.x), device.PageY(p.y), device.PageX(c2.x), device.PageY(c2.y),
                     device.PageX(e.x), device.PageY(e.y));
      i += 2;
    }
  }
}
