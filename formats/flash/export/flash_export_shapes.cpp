// The drawing of one object: its fill, line and shadow, the outlines of a shape's geometry
// sections, the line of a connector and the arrowheads at the ends of open lines.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/flash_object_styles.h"
#include "model/base/arc_geometry.h"
#include "model/base/color/pattern_list.h"
#include "model/base/draw/drawing_tables.h"
#include "model/base/ellipse_geometry.h"
#include "model/cells/index_decoder.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Fill pattern numbers as FlashSetFill reads them: 0 or less is no fill, 1 solid, 2 to 49 bit
// patterns, and 50 to 69 gradients of kind 0 to 19.
constexpr int32_t kFlashLastBitPattern = 49;
constexpr int32_t kFlashFirstGradient = 50;
constexpr int32_t kFlashLastGradient = 69;
// An arc whose circle does not reach its end point this closely is drawn by its outline points.
constexpr double kFlashArcEndSlack = 1e-6;

FlashRgb FlashRgbOf(int32_t rgb) { return FlashRgbFromWord(static_cast<uint32_t>(rgb)); }

// Takes a copy because LocalToWorld changes its argument in place.
KV_DPOINT FlashWorld(CKVPaint& paint, KV_DPOINT p) {
  paint.LocalToWorld(p);
  return p;
}

// The eight rows of the document's fill pattern t (its first one when t names none).
std::array<uint8_t, 8> FlashPatternRows(const CKVPatternList& list, int32_t t) {
  // FlashSetFill calls this with t from 2 to 49 only, so t - 1 is never negative and the casts
  // below do not wrap.
  if (list.patterns.empty()) return BuiltInFillBits(t - 1);
  const size_t entry = static_cast<size_t>(t - 1) < list.patterns.size() ? static_cast<size_t>(t - 1) : 0;
  const CKVPattern& pattern = list.patterns[entry];
  return pattern.IsBuiltIn() ? BuiltInFillBits(pattern.index) : pattern.bits;
}

// The fill description of fill pattern t with its colour and pattern colour.
void FlashSetFill(CFlashFill& fill, int32_t t, FlashRgb a, FlashRgb b, const CKVPatternList& patterns) {
  fill.first = a;
  fill.second = b;
  if (t <= 0) {
    fill.type = kFlashFillNone;
    return;
  }
  fill.type = kFlashFillSolid;
  // A solid fill keeps a as its first colour; every other pattern gets the two exchanged below, so
  // the pattern colour comes first. A t above 69 stays solid in that pattern colour.
  if (t == 1) return;
  fill.first = b;
  fill.second = a;
  if (t <= kFlashLastBitPattern) {
    fill.SetPattern(FlashPatternRows(patterns, t).data());
  } else if (t <= kFlashLastGradient) {
    fill.type = kFlashFillGradient;
    fill.gradientKind = t - kFlashFirstGradient;
    if (FlashGradientIsTexture(fill.gradientKind)) {
      // The texture takes a and b in their original order, not as exchanged in the fill. Pattern
      // 56, for example, is gradient kind 6.
      fill.texture = FlashGradientTexture(fill.gradientKind, a, b);
      fill.textureWidth = fill.textureHeight = kFlashTextureSide;
    }
  }
}

// A row's outline points after the start point: flattened, then its end point.
void FlashAppendRowPoints(CKVSegment& row, std::vector<KV_DPOINT>& out) {
  // A straight row adds only its end point. Other rows are flattened only if they hold no points
  // yet. A point equal to the last one in the list is dropped, so a caller that puts the current
  // position in first gets no line of zero length.
  if (row.GetKind() != kRowLineTo) {
    if (row.GetPoints().empty()) row.Flatten();
    for (const KV_DPOINT& p : row.GetPoints())
      if (out.empty() || !FlashSamePoint(out.back(), p)) out.push_back(p);
  }
  const KV_DPOINT end = row.GetEndPoint();
  if (out.empty() || !FlashSamePoint(out.back(), end)) out.push_back(end);
}

// Local outline points of a section, in row order.
std::vector<KV_DPOINT> FlashSectionPoints(const CKVGeometry& geometry) {
  std::vector<KV_DPOINT> out;
  for (int32_t r = 0; r < geometry.RowCount(); ++r) {
    CKVSegment* row = geometry.GetRow(r);
    if (!row) continue;
    if (row->GetKind() == kRowStart) {
      out.push_back(row->GetEndPoint());
      continue;
    }
    FlashAppendRowPoints(*row, out);
  }
  return out;
}

}  // namespace

// Appends a path to m_object, which owns it, and makes it the target of ConvertGeometry,
// CollectDashPoints and SetArrowhead, which all write through m_path. m_object must be set.
CFlashShapeBuilder& CFlashExport::NewBuilder() {
  m_object->AddPath(std::make_unique<CFlashShapeBuilder>());
  m_path = m_object->Paths().back().get();
  return *m_path;
}

// Needs m_object to be the object just added for this paint, and the movie to exist for its units.
void CFlashExport::SetObjectStyle(CKVPaint& paint) {
  CFlashObject& o = *m_object;
  FlashSetFill(o.m_fill, paint.GetFillPattern(), FlashRgbOf(paint.GetFillColorRGB(m_colours)),
               FlashRgbOf(paint.GetFillPatColorRGB(m_colours)), m_document->GetIndexDecoder().GetPatternList());
  // 0 is no line, 1 a plain line that keeps the pen's default style, and higher numbers are dashes
  // whose number is kept for later.
  const int32_t p = paint.GetLinePattern();
  if (p == 0) {
    o.m_pen.style = kFlashPenNone;
  } else {
    // A negative weight becomes a width of 0.
    o.m_pen.width = std::max(0, paint.GetLineWeight());
    o.m_pen.colour = FlashRgbOf(paint.GetLineColorRGB(m_colours));
    if (p > 1) {
      o.m_pen.style = kFlashPenDashed;
      o.m_linePattern = p;
    }
  }
  // The shadow follows the same numbering as the fill, including the exchange of colours.
  FlashSetFill(o.m_shadowFill, paint.GetShadowPattern(), FlashRgbOf(paint.GetShadowColorRGB(m_colours)),
               FlashRgbOf(paint.GetShadowPatColorRGB(m_colours)), m_document->GetIndexDecoder().GetPatternList());
  const KV_DPOINT offset = m_document->GetShadowOffset();
  o.m_shadowDx = offset.x;
  o.m_shadowDy = offset.y;
  KV_DRECT box = paint.GetWorldBounds();
  box.Normalize();
  // Widened on the right and at the bottom to take in the offset shadow: a box from 100 to 300
  // with an offset of 20 reaches 320. This is done even when there is no shadow fill.
  o.SetBounds(*m_movie, box.left, box.top, box.right + offset.x, box.bottom + offset.y);
}

// Each visible section gets a path of its own, and two when it is open but filled.
void CFlashExport::ExportGeometries(CKVShape& shape) {
  for (int32_t i = 0; i < shape.GetGeometryCount(); ++i) {
    const CKVGeometry* geometry = shape.GetGeometry(i);
    if (!geometry || !geometry->IsVisible()) continue;
    const bool closed = geometry->IsClosed();
    const bool filled = geometry->IsFilled();
    CFlashShapeBuilder& first = NewBuilder();
    if (!closed && filled) {
      // Filled and closed by a line without stroke, then open with the stroke and no fill.
      ConvertGeometry(shape, *geometry, true);
      first.m_noLine = true;
      // Must follow the first conversion, since it turns m_path to the new path.
      CFlashShapeBuilder& second = NewBuilder();
      ConvertGeometry(shape, *geometry, false);
      second.m_filledOutline = false;
    } else {
      ConvertGeometry(shape, *geometry, false);
      if (!filled) first.m_filledOutline = false;
    }
    // m_path is now the path that carries the stroke: the second for an open filled section,
    // otherwise the only one.
    if (shape.GetLinePattern() > 1) CollectDashPoints(shape, *geometry);
    if (!closed && !filled) ExportShapeArrowheads(shape, *geometry);
  }
}

// Collects the rows as curves in the shape's own coordinates and converts to world points only at
// the end. Arcs are given by radii and angles, which a rotation or flip would change; the points
// they are reduced to can simply be mapped.
void CFlashExport::ConvertGeometry(CKVShape& shape, const CKVGeometry& geometry, bool closeForFill) {
  // With rounded corners the flattened outline points are used in place of the rows' own curves.
  if (shape.GetCornersRounding() != 0.0) {
    ConvertOutlinePoints(shape, geometry, closeForFill);
    return;
  }
  CFlashPath local;
  // pending is the first control point of the next cubic, handed from one spline row to the next.
  KV_DPOINT current{0, 0}, subpathStart{0, 0}, pending{0, 0};
  for (int32_t r = 0; r < geometry.RowCount(); ++r) {
    CKVSegment* row = geometry.GetRow(r);
    if (!row) continue;
    const KV_DPOINT end = row->GetEndPoint();
    switch (row->GetKind()) {
      case kRowStart:
        local.Add(CFlashCurve::Point(end));
        subpathStart = end;
        break;
      case kRowLineTo: local.Add(CFlashCurve::Line(current, end)); break;
      case kRowArcTo:
      case kRowEllipseTo: {
        CKVLineSegment* arcRow = row->AsLineSegment();
        bool drawn = false;
        if (arcRow && row->GetKind() == kRowArcTo) {
          KVArc arc;
          if (arcRow->GetArcCenter(arc)) {
            const double a1 = arc.start + arc.sweep;
            const KV_DPOINT reached{arc.centre.x + arc.radius * std::cos(a1), arc.centre.y + arc.radius * std::sin(a1)};
            // The slack grows with the radius: at radius 100 the computed end may miss the row's
            // end by about 0.0001.
            if (FlashPointDistance(reached, end) <= kFlashArcEndSlack * (1.0 + arc.radius)) {
              local.Add(CFlashCurve::Arc(arc.radius, arc.radius, arc.start, arc.sweep, 0.0, current, end));
              drawn = true;
            }
          }
        } else if (arcRow) {
          KVEllipseArc arc;
          CKVDoubleProp* d = row->GetDCell();
          // The D cell holds the tilt of the ellipse; without one it is 0.
          const double angle = d ? d->GetDouble() : 0.0;
          if (arcRow->GetEllipseArc(arc)) {
            const KV_DPOINT reached = EllipsePoint(arc, angle, arc.start + arc.sweep);
            if (FlashPointDistance(reached, end) <= kFlashArcEndSlack * (1.0 + arc.radiusX + arc.radiusY)) {
              local.Add(CFlashCurve::Arc(arc.radiusX, arc.radiusY, arc.start, arc.sweep, angle, current, end));
              drawn = true;
            }
          }
        }
        if (!drawn) {
          // A straight or degenerate arc: its outline points as lines.
          std::vector<KV_DPOINT> points{current};
          // Starting the list with the current position makes the first line begin there and drops
          // a repeated first point.
          FlashAppendRowPoints(*row, points);
          for (size_t k = 1; k < points.size(); ++k) local.Add(CFlashCurve::Line(points[k - 1], points[k]));
        }
        break;
      }
      case kRowSplineStart:
        // A spline start draws nothing; its A and B cells only supply the first control point.
        if (CKVDoubleProp* a = row->GetACell(); a && row->GetBCell()) pending = {a->GetDouble(), row->GetBCell()->GetDouble()};
        break;
      case kRowSplineKnot: {
        // Without A and B cells the second control point falls together with the end.
        KV_DPOINT control = end;
        if (CKVDoubleProp* a = row->GetACell(); a && row->GetBCell()) control = {a->GetDouble(), row->GetBCell()->GetDouble()};
        local.Add(CFlashCurve::Cubic(current, pending, control, end));
        // Mirrors the control point about the end so that the next piece leaves in the same
        // direction: end (10, 0) and control (8, 1) give (12, -1).
        pending = {2 * end.x - control.x, 2 * end.y - control.y};
        break;
      }
      // Skips the update of current below, so an unknown row does not move the start of the next
      // one.
      default: continue;
    }
    current = end;
  }
  // Closes only the last subpath, back to its start.
  if (closeForFill) local.Add(CFlashCurve::Line(current, subpathStart));
  // Both reductions must come before the loop: it maps the points of points, lines and quadratics,
  // and a segment of any other type would keep its local coordinates.
  local.ConvertArcs();
  local.ApproximateCubics();
  for (CFlashCurve& s : local.Segments()) {
    const int count = s.type == FlashCurveType::kPoint ? 1
                      : s.type == FlashCurveType::kLine ? 2
                      : s.type == FlashCurveType::kQuadratic ? 3
                                                              : 0;
    for (int k = 0; k < count; ++k) s.p[static_cast<size_t>(k)] = FlashWorld(shape, s.p[static_cast<size_t>(k)]);
    m_path->m_path.Add(s);
  }
}

// Writes straight to m_path in world coordinates, so no conversion follows.
void CFlashExport::ConvertOutlinePoints(CKVShape& shape, const CKVGeometry& geometry, bool closeForFill) {
  KV_DPOINT subpathStart{0, 0}, last{0, 0};
  bool any = false;
  for (int32_t r = 0; r < geometry.RowCount(); ++r) {
    CKVSegment* row = geometry.GetRow(r);
    if (!row) continue;
    if (row->GetKind() == kRowStart) {
      last = subpathStart = FlashWorld(shape, row->GetEndPoint());
      m_path->m_path.Add(CFlashCurve::Point(last));
      any = true;
      continue;
    }
    std::vector<KV_DPOINT> points;
    FlashAppendRowPoints(*row, points);
    for (const KV_DPOINT& local : points) {
      const KV_DPOINT p = FlashWorld(shape, local);
      // A section without a start row opens its path at the first outline point.
      if (!any) {
        m_path->m_path.Add(CFlashCurve::Point(p));
        subpathStart = p;
        any = true;
      } else {
        m_path->m_path.Add(CFlashCurve::Line(last, p));
      }
      last = p;
    }
  }
  // A section that gave no points gets no closing line.
  if (closeForFill && any) m_path->m_path.Add(CFlashCurve::Line(last, subpathStart));
}

// Replaces the polyline of the current path with the flattened section in world coordinates, so
// dashes follow curves as short straight pieces.
void CFlashExport::CollectDashPoints(CKVShape& shape, const CKVGeometry& geometry) {
  m_path->m_dashPolyline.clear();
  for (const KV_DPOINT& p : FlashSectionPoints(geometry)) m_path->m_dashPolyline.push_back(FlashWorld(shape, p));
}

void CFlashExport::ExportShapeArrowheads(CKVShape& shape, const CKVGeometry& geometry) {
  std::vector<KV_DPOINT> points = FlashSectionPoints(geometry);
  // One point gives no direction for a head.
  if (points.size() < 2) return;
  for (KV_DPOINT& p : points) p = FlashWorld(shape, p);
  // The direction from each tip to the next outline point that differs from it.
  const KV_DPOINT first = points.front();
  // Points that coincide with the tip are passed over because they would give a meaningless angle;
  // if all coincide, no head is set. The angle runs from the tip into the line: tip (0, 0) and
  // next point (10, 0) give 0.
  for (size_t i = 1; i < points.size(); ++i)
    if (!FlashSamePoint(points[i], first)) {
      SetArrowhead(shape, true, first, std::atan2(points[i].y - first.y, points[i].x - first.x));
      break;
    }
  const KV_DPOINT last = points.back();
  // Counts down without the unsigned index wrapping: four points test 2, 1 and 0.
  for (size_t i = points.size() - 1; i-- > 0;)
    if (!FlashSamePoint(points[i], last)) {
      SetArrowhead(shape, false, last, std::atan2(points[i].y - last.y, points[i].x - last.x));
      break;
    }
}

// Writes to the current path and reads the pen width of m_object, so NewBuilder and SetObjectStyle
// must have run. The angle points from the tip into the line.
void CFlashExport::SetArrowhead(CKVPaint& paint, bool begin, KV_DPOINT tip, double angle) {
  const int32_t code = begin ? paint.GetLineBegin() : paint.GetLineEnd();
  // No arrowhead at this end; the path keeps its default one.
  if (code <= 0) return;
  CFlashArrowHead& head = begin ? m_path->m_begin : m_path->m_end;
  head.m_kind = code;
  head.m_sizeCode = paint.GetLineEndsSize();
  head.m_colour = FlashRgbOf(paint.GetLineColorRGB(m_colours));
  head.SetTip(m_movie->Units(), tip.x, tip.y, angle);
  // Half the side of a square around the tip that holds the head at any angle: length 50 and pen
  // width 10 give 61.
  const double reach = head.GetLength() + m_object->m_pen.width + 1.0;
  head.SetBounds(m_movie->Units(), tip.x - reach, tip.y - reach, tip.x + reach, tip.y + reach);
}

void CFlashExport::ExportConnector(CKVPaint& paint) {
  const KV_DPOINT begin = paint.GetWorldBegin();
  const KV_DPOINT end = paint.GetWorldEnd();
  CFlashShapeBuilder& b = NewBuilder();
  b.m_path.Add(CFlashCurve::Point(begin));
  b.m_path.Add(CFlashCurve::Line(begin, end));
  b.m_filledOutline = false;
  if (paint.GetLinePattern() > 1) b.m_dashPolyline = {begin, end};
  // Direction from the end to the beginning. The end's head uses it as it is and the beginning's
  // adds half a turn, so both point into the line. The sum is not brought back into range: begin
  // (0, 0) and end (10, 0) give pi and 2 pi.
  const double back = std::atan2(begin.y - end.y, begin.x - end.x);
  SetArrowhead(paint, true, begin, back + std::numbers::pi);
  SetArrowhead(paint, false, end, back);
}

// The route is used without LocalToWorld. An empty one leaves the object without a path; text and
// link still follow in ExportPaint.
void CFlashExport::ExportSmartConnector(CKVPaint& paint) {
  CKVSmartConnector* connector = paint.AsSmartConnector();
  if (!connector) return;
  std::vector<KV_DPOINT> route;
  connector->BuildPath(route);
  if (route.empty()) return;
  // In route order, so that the begin arrowhead shortens the route's first end.
  CFlashShapeBuilder& b = NewBuilder();
  b.m_path.Add(CFlashCurve::Point(route.front()));
  for (size_t i = 1; i < route.size(); ++i) b.m_path.Add(CFlashCurve::Line(route[i - 1], route[i]));
  b.m_filledOutline = false;
  if (paint.GetLinePattern() > 1) b.m_dashPolyline = route;
  // A route of one point stays a bare point, as the angles below need a neighbour for each end.
  if (route.size() < 2) return;
  const size_t n = route.size();
  SetArrowhead(paint, true, route[0], std::atan2(route[1].y - route[0].y, route[1].x - route[0].x));
  SetArrowhead(paint, false, route[n - 1], std::atan2(route[n - 2].y - route[n - 1].y, route[n - 2].x - route[n - 1].x));
}
