// Drawables and their text recorded into a vector display list: every point goes from the frame
// it is defined in to the world (moved by the shadow offset in the shadow pass) and then into the
// frame of a reference object, so the list draws the drawable again when a picture is placed
// over that reference.
#include "model/pictures/vector/paint_to_vector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/base/arc_geometry.h"
#include "model/connectors/connector.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/index_decoder.h"
#include "model/base/draw/arrow.h"
#include "model/base/ellipse_geometry.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "model/text/text_rows.h"
#include "model/pictures/vector/reference_frame.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vector_to_shapes.h"

namespace {

// Row indexes start at 0, so -1 can never be mistaken for a row. Test for it before using an index
// as a size_t.
constexpr int32_t kNoCut = -1;

double RoundHalfAway(double value) {
  return value >= 0 ? std::trunc(value + 0.5000001) : -std::trunc(-value + 0.5000001);
}

// Where one end of an open outline is cut back under its arrowhead.
struct EndCut {
  int32_t index = kNoCut;  // row (or path point) holding the cut; -1 for none
  // In the drawable's own frame, and meaningful only while index is not kNoCut.
  KV_DPOINT point;
};

// The row whose piece of the outline passes nearest the point (a row's piece runs from the
// previous row's last point through its own points); the one nearest the end asked for wins.
int32_t RowHoldingPoint(const KVOutlineRows& path, KV_DPOINT point, bool atBegin) {
  int32_t best = kNoCut;
  double bestDistance = 0.0;
  // Carried over from row to row, because the first piece of a row starts at the last point of the
  // row before it.
  const KV_DPOINT* previous = nullptr;
  for (size_t row = 0; row < path.size(); ++row) {
    for (const KV_DPOINT& p : path[row]) {
      if (previous != nullptr) {
        const double dx = p.x - previous->x;
        const double dy = p.y - previous->y;
        const double length2 = dx * dx + dy * dy;
        // Two equal points make a piece of no length; t = 0 then measures to that point instead of
        // dividing by zero.
        double t = length2 > 0
                       ? ((point.x - previous->x) * dx + (point.y - previous->y) * dy) / length2
                       : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double distance =
            std::hypot(previous->x + t * dx - point.x, previous->y + t * dy - point.y);
        // The tolerance settles near ties: the begin keeps the earlier row unless a later one is
        // clearly nearer, the end moves on to the later row.
        const bool better = best == kNoCut || (atBegin ? distance < bestDistance - 1e-9
                                                       : distance <= bestDistance + 1e-9);
        if (better) {
          best = static_cast<int32_t>(row);
          bestDistance = distance;
        }
      }
      previous = &p;
    }
  }
  return best;
}

// The arc of an arc row in the reference frame, ready for the recorder.
VF_ARC ArcThrough(KV_DPOINT centre, double rx, double ry, double rotation, double start,
                  double sweep) {
  VF_ARC arc;
  arc.topLeft = {centre.x - rx, centre.y - ry};
  arc.bottomRight = {centre.x + rx, centre.y + ry};
  arc.rotation = rotation;
  arc.startAngle = start;
  arc.endAngle = start - sweep;  // the record runs through start - end
  return arc;
}

// The signed sweep from angle `from` to angle `to` that passes `through`.
double SweepThrough(double from, double through, double to) {
  const auto positive = [](double a) {
    a = std::fmod(a, KV_TWO_PI);
    // fmod keeps the sign of its argument, so a negative remainder needs a full turn added.
    return a < 0 ? a + KV_TWO_PI : a;
  };
  const double toEnd = positive(to - from);
  const double toMiddle = positive(through - from);
  return toMiddle <= toEnd ? toEnd : toEnd - KV_TWO_PI;
}

// Walks a drawable and writes it to the list as style setters, outlines, line ends and text.
// AddObject sets the shadow offset and the style first, since the outline calls carry neither; the
// outline functions then send their points through ToReference. The list, the reference and the
// document are borrowed and must outlive the recorder. The document may be null, which leaves out
// the shadow offset and the document's own arrowheads and face names.
class ObjectRecorder {
 public:
  ObjectRecorder(CKVVectorFormat& list, CKVTransformer& reference, CKVDocumentServices* document)
      : m_list(list), m_reference(reference), m_document(document) {}

  // A group: its members, then its own text.
  void AddGroup(CKVPaint& group, bool shadowPass);
  void AddObject(CKVPaint& drawable, bool shadowPass);

 private:
  void SetStyleFromObject(CKVDrawPaint& drawable, bool shadowPass);
  void AddGeometries(CKVShape& shape, bool shadowPass);
  void AddOneDPath(CKVConnector& connector, bool shadowPass);
  void AddLineEnds(CKVArrowDrawPaint& drawable, const std::vector<KVOutlineRows>& paths,
                   bool shadowPass);
  void AddText(CKVPaint& drawable);
  void AddRow(CKVShape& shape, const CKVSegment& row, const KV_DPOINT* replacedStart,
              const KV_DPOINT* replacedEnd);
  EndCut CutBack(CKVArrowDrawPaint& drawable, const KVOutlineRows& path, bool atBegin);
  const CKVArrow* HeadOf(int32_t code) const;

  // A point of a frame into the reference frame.
  KV_DPOINT ToReference(CKVTransformer& frame, KV_DPOINT point) const {
    frame.LocalToWorld(point);
    // The offset is added in world coordinates, between the two conversions, so the shadow of a
    // turned or flipped drawable still falls in the same direction as the others.
    point.x += m_offset.x;
    point.y += m_offset.y;
    m_reference.WorldToLocal(point);
    return point;
  }

  CKVVectorFormat& m_list;
  CKVTransformer& m_reference;
  CKVDocumentServices* m_document;
  // Set again at the start of each AddObject call.
  KV_DPOINT m_offset;  // the shadow offset in the shadow pass
};

// The group must have a member list, as it is dereferenced unchecked; callers test for it or pass
// a converted picture. Nested groups recurse, so members are recorded depth first in container
// order, which puts later members on top.
void ObjectRecorder::AddGroup(CKVPaint& group, bool shadowPass) {
  const CKVPaintObjContainer& members = *group.GetMemberList();
  for (int32_t i = 0; i < members.GetPaintCount(); ++i) {
    CKVPaint* member = members.GetPaintAt(i);
    if (member == nullptr) continue;
    if (member->GetMemberList() != nullptr) {
      AddGroup(*member, shadowPass);
    } else {
      AddObject(*member, shadowPass);
    }
  }
  // Text casts no shadow in the list: both this and AddObject record it only in the normal pass.
  if (!shadowPass) AddText(group);
}

void ObjectRecorder::AddObject(CKVPaint& drawable, bool shadowPass) {
  // The offset must be in place before any point is converted. The normal pass sets it back to
  // zero, because the same recorder has already run the shadow pass.
  m_offset = shadowPass && m_document != nullptr ? m_document->GetShadowOffset() : KV_DPOINT{};
  if (CKVPicture* picture = drawable.AsPicture()) {
    // Pictures are recorded as the shapes they convert into, which are thrown away again; they
    // leave the change tracker first, or a user action open around the recording would
    // recalculate them after they are gone.
    CKVObject* parent = picture->GetParent();
    CKVPaintObjContainer* container = MemberContainerOf(parent);
    // Without a member container for the conversion the picture adds nothing to the list.
    if (container == nullptr) return;
    std::unique_ptr<CKVPaint> shapes = ConvertPictureToMemberGroup(*picture, *container);
    if (shapes != nullptr) {
      // The pass is handed on, so the converted shapes take their own style and shadow offset as
      // ordinary members do.
      AddGroup(*shapes, shadowPass);
      if (CKVChangeTracker* tracker = m_document != nullptr ? m_document->GetChangeTracker() : nullptr) {
        ForgetTemporaryShapes(*shapes, *tracker);
      }
      shapes->Clear(false);
    }
    return;
  }
  CKVShape* shape = drawable.AsShape();
  CKVConnector* connector = shape == nullptr ? drawable.AsConnector() : nullptr;
  // A drawable that is neither picture, shape nor connector is skipped, its text included.
  if (shape == nullptr && connector == nullptr) return;
  // The style goes in before the outline, which is drawn with the pen and brush the list holds at
  // that moment.
  SetStyleFromObject(*drawable.AsDrawPaint(), shadowPass);
  if (shape != nullptr) {
    AddGeometries(*shape, shadowPass);
  } else {
    AddOneDPath(*connector, shadowPass);
  }
  if (!shadowPass) AddText(drawable);
}

// The normal pass copies the drawable's pen and brush. The shadow pass swaps the colours for those
// of the shadow but keeps the line's pattern and weight, so the shadow has the same outline as the
// drawable.
void ObjectRecorder::SetStyleFromObject(CKVDrawPaint& drawable, bool shadowPass) {
  const CKVPropPen& line = drawable.GetLinePart();
  const CKVPropBrush& fill = drawable.GetFillPart();
  if (!shadowPass) {
    m_list.SetPenColor(line.GetColor());
    m_list.SetPenPattern(line.GetPattern());
    m_list.SetPenWeight(line.GetWeight());
    m_list.SetBrushForeColor(fill.GetPatColor());
    m_list.SetBrushBackColor(fill.GetFillColor());
    m_list.SetBrushPattern(fill.GetPattern());
    return;
  }
  const CKVPropShadow& shadow = drawable.GetShadowPart();
  // A drawable without a fill pattern leaves the brush untouched here; AddGeometries then records
  // its shadow outline without fill.
  if (fill.GetPattern() != 0 && shadow.GetPattern() != 0) {
    m_list.SetBrushForeColor(shadow.GetPatColor());
    m_list.SetBrushBackColor(shadow.GetFillColor());
    m_list.SetBrushPattern(shadow.GetPattern());
  }
  // The outline takes the shadow's fill colour, not a line colour, and AddLineEnds picks the same
  // colour for the heads.
  m_list.SetPenColor(shadow.GetFillColor());
  m_list.SetPenPattern(line.GetPattern());
  m_list.SetPenWeight(line.GetWeight());
}

// Hands the code to LineEndHead along with the document's own arrowheads, or null without a
// document. The result can be null, which both callers check.
const CKVArrow* ObjectRecorder::HeadOf(int32_t code) const {
  const std::vector<CKVArrow>* own =
      m_document != nullptr ? &m_document->GetIndexDecoder().GetArrowheads() : nullptr;
  return LineEndHead(code, own);
}

// Finds how far the line must stop short so that it does not show through the head. No cut is
// returned when the end has no head, the head lets the line run to the tip, an end row has no
// points, or no attach point is found on the outline.
EndCut ObjectRecorder::CutBack(CKVArrowDrawPaint& drawable, const KVOutlineRows& path,
                               bool atBegin) {
  EndCut cut;
  const int32_t code = atBegin ? drawable.GetLineBegin() : drawable.GetLineEnd();
  if (code < 1 || path.empty() || path.front().empty() || path.back().empty()) return cut;
  const CKVArrow* head = HeadOf(code);
  if (head == nullptr || head->lineToTip != 0) return cut;
  const int32_t sizeCode = drawable.GetLineEndsSize();
  KV_DPOINT found;
  if (head->FindAttachOnOutline(path, atBegin, sizeCode, found) < 0) return cut;
  // The row comes from the point found on the outline, while the cut itself lies at the head's
  // scaled attach length in that direction. With the end at (0,0), a scaled attach point of (3,4)
  // and the found point at (0,8), the length is 5 and the cut is (0,5).
  const int32_t index = RowHoldingPoint(path, found, atBegin);
  const KV_DPOINT end = atBegin ? path.front().front() : path.back().back();
  const KV_DPOINT scaled = head->GetScaledAttachPoint(sizeCode);
  const double length = std::hypot(scaled.x, scaled.y);
  const double angle = std::atan2(found.y - end.y, found.x - end.x);
  cut.index = index;
  cut.point = {RoundHalfAway(end.x + length * std::cos(angle)),
               RoundHalfAway(end.y + length * std::sin(angle))};
  return cut;
}

// Records one row from the list's current point, which must already be the row's start. The
// replaced ends, given in the shape's frame, stand in for the row's own where an arrowhead cuts
// it; null keeps the row's point. An arc that cannot be computed falls out of the switch and
// becomes a straight line to the end.
void ObjectRecorder::AddRow(CKVShape& shape, const CKVSegment& row, const KV_DPOINT* replacedStart,
                            const KV_DPOINT* replacedEnd) {
  const KV_DPOINT start = replacedStart != nullptr ? *replacedStart : row.GetStartPoint();
  const KV_DPOINT end = replacedEnd != nullptr ? *replacedEnd : row.GetEndPoint();
  const KV_DPOINT to = ToReference(shape, end);
  switch (row.GetKind()) {
    case kRowStart: m_list.MoveTo(to); return;
    case kRowSplineStart:
      // The spline's first point: drawn as a line only when it leaves the current point.
      if (end.x != start.x || end.y != start.y) m_list.LineTo(to);
      return;
    case kRowArcTo:
    case kRowEllipseTo: {
      auto& arcRow = const_cast<CKVLineSegment&>(static_cast<const CKVLineSegment&>(row));
      // A cut moves only the ends. The control point stays, so the arc is fitted again through the
      // new start and end.
      KV_DPOINT control = arcRow.GetControlPointValue();
      if (row.GetKind() == kRowArcTo) {
        // Placing keeps circles circles: the arc is found again in the reference frame.
        const KV_DPOINT p0 = ToReference(shape, start);
        const KV_DPOINT k = ToReference(shape, control);
        KVArc arc;
        if (!ComputeArc(p0, k, to, arc)) break;
        const auto angleOf = [&arc](KV_DPOINT p) {
          return std::atan2(p.y - arc.centre.y, p.x - arc.centre.x);
        };
        const double from = angleOf(p0);
        m_list.ArcTo(ArcThrough(arc.centre, arc.radius, arc.radius, 0.0, from,
                                SweepThrough(from, angleOf(k), angleOf(to))));
        return;
      }
      // Missing cells mean a ratio of 1 and an axis angle of 0.
      const double aspect = arcRow.GetCCell() != nullptr ? arcRow.GetCCell()->GetDouble() : 1.0;
      const double axis = arcRow.GetDCell() != nullptr ? arcRow.GetDCell()->GetDouble() : 0.0;
      KVEllipseArc ellipse;
      // Solved in the shape's own frame, because the ratio and the axis angle are given there.
      if (!ComputeEllipseArc(start, control, end, aspect, axis, ellipse)) break;
      // Parameters on the ellipse in its own frame, then the frame's image in the reference.
      const auto parameterOf = [&](KV_DPOINT p) {
        KV_DPOINT d{p.x - ellipse.centre.x, p.y - ellipse.centre.y};
        RotatePoint(d, -axis);
        return std::atan2(d.y / ellipse.radiusY, d.x / ellipse.radiusX);
      };
      const double from = parameterOf(start);
      const double sweep = SweepThrough(from, parameterOf(control), parameterOf(end));
      const KV_DPOINT centre = ToReference(shape, ellipse.centre);
      KV_DPOINT xAxis{std::cos(axis), std::sin(axis)};
      KV_DPOINT yAxis{-std::sin(axis), std::cos(axis)};
      // Converting the tip of each unit axis and subtracting the converted centre removes the
      // shift and the shadow offset, leaving only the turn and any mirroring. The radii are passed
      // on unconverted, so this relies on frames that keep lengths.
      const KV_DPOINT xEnd =
          ToReference(shape, {ellipse.centre.x + xAxis.x, ellipse.centre.y + xAxis.y});
      const KV_DPOINT yEnd =
          ToReference(shape, {ellipse.centre.x + yAxis.x, ellipse.centre.y + yAxis.y});
      xAxis = {xEnd.x - centre.x, xEnd.y - centre.y};
      yAxis = {yEnd.x - centre.x, yEnd.y - centre.y};
      // A mirroring frame runs the parameter the other way.
      const bool mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0;
      const double sign = mirrored ? -1.0 : 1.0;
      m_list.ArcTo(ArcThrough(centre, ellipse.radiusX, ellipse.radiusY,
                              std::atan2(xAxis.y, xAxis.x), sign * from, sign * sweep));
      return;
    }
    case kRowSplineKnot: {
      const auto& knot = static_cast<const CKVSplineSegment&>(row);
      // The first control point belongs to the row before. If that is not a spline row the cast
      // gives null and the start point serves as its own control.
      const auto* previous = dynamic_cast<const CKVSplineSegment*>(row.GetPrevious());
      VF_SPLINE spline;
      spline.points[0] = ToReference(shape, start);
      spline.points[1] =
          ToReference(shape, previous != nullptr ? previous->GetOutgoingControl() : start);
      spline.points[2] = ToReference(shape, knot.GetControl());
      spline.points[3] = to;
      m_list.SplineTo(spline);
      return;
    }
    default: break;
  }
  m_list.LineTo(to);
}

// Records each section as one geometry and gathers the open ones for the line ends. With six rows,
// a begin cut in row 2 and an end cut in row 4, an unrounded section moves to the begin cut, skips
// row 1, draws row 2 from the cut, row 3 whole and row 4 up to the end cut, and leaves out row 5.
void ObjectRecorder::AddGeometries(CKVShape& shape, bool shadowPass) {
  const bool rounded = shape.GetCornersRounding() != 0.0;
  const int32_t count = shape.GetGeometryCount();
  std::vector<KVOutlineRows> openPaths;
  // The rows' points as the shape draws them, corners rounded where it rounds them.
  shape.RecomputeGeometry();
  for (int32_t g = 0; g < count; ++g) {
    CKVGeometry& section = *shape.GetGeometry(g);
    if (section.RowCount() == 0) continue;
    KVOutlineRows path;
    // The points are copied whole, before any cut, because CutBack and AddLineEnds measure the
    // head against the full outline.
    for (int32_t r = 0; r < section.RowCount(); ++r) path.push_back(section.GetRow(r)->GetPoints());
    const bool closed = section.IsClosed();
    EndCut begin;
    EndCut end;
    // A closed section has no ends, so it gets neither cuts nor arrowheads.
    if (!closed) {
      begin = CutBack(shape, path, true);
      end = CutBack(shape, path, false);
      openPaths.push_back(path);
    }
    const int32_t last = end.index != kNoCut ? end.index : section.RowCount() - 1;
    for (int32_t r = 0; r <= last; ++r) {
      const CKVSegment& row = *section.GetRow(r);
      if (begin.index != kNoCut && r > 0 && r < begin.index) continue;  // under the head
      // Both row 0 and the row holding the cut use the cut point: the first to move there, the
      // second as the start its curve is computed from.
      const bool startReplaced = begin.index != kNoCut && (r == 0 || r == begin.index);
      // With rounding the row's points already include the corners, so they are joined by lines;
      // going by the row's kind would bring the sharp corners back.
      if (rounded && row.GetKind() != kRowStart) {
        for (const KV_DPOINT& p : row.GetPoints()) m_list.LineTo(ToReference(shape, p));
        continue;
      }
      if (r == 0) {
        m_list.MoveTo(ToReference(shape, startReplaced ? begin.point : row.GetEndPoint()));
        continue;
      }
      AddRow(shape, row, startReplaced && r == begin.index && r > 0 ? &begin.point : nullptr,
             r == end.index ? &end.point : nullptr);
    }
    const bool fill = section.IsVisible() && section.IsFilled() &&
                      (!shadowPass || shape.GetFillPart().GetPattern() != 0);
    m_list.EndGeometry(fill ? 1 : 0, section.IsVisible() ? 1 : 0, g == count - 1);
  }
  // Comes after the last section, because the heads overwrite the brush, the pen pattern and the
  // pen weight in the list.
  AddLineEnds(shape, openPaths, shadowPass);
}

// Records a connector as a single open, unfilled line. The route is turned round to run from begin
// to end, then taken through the parent's frame to world and into the connector's frame, where
// CutBack and ToReference expect it.
void ObjectRecorder::AddOneDPath(CKVConnector& connector, bool shadowPass) {
  std::vector<KV_DPOINT> route;
  connector.BuildPath(route);  // runs from the end to the begin, in the parent's frame
  if (route.size() < 2) return;
  std::reverse(route.begin(), route.end());
  CKVPaintOwner* parent = connector.GetParentOwner();
  // The route in the connector's own frame, as the arrowheads measure it.
  KVOutlineRows path;
  for (KV_DPOINT p : route) {
    if (parent != nullptr) parent->LocalToWorld(p);
    connector.WorldToLocal(p);
    // One point per row makes the row index found by CutBack the same as the index of the route
    // point.
    path.push_back({p});
  }
  const EndCut begin = CutBack(connector, path, true);
  const EndCut end = CutBack(connector, path, false);
  const size_t last = end.index != kNoCut ? static_cast<size_t>(end.index) : path.size() - 1;
  m_list.MoveTo(ToReference(connector, begin.index != kNoCut ? begin.point : path[0][0]));
  for (size_t i = 1; i <= last && i < path.size(); ++i) {
    // Points before the begin cut lie under the head; the line goes from the cut straight to the
    // point that ends the cut piece.
    if (begin.index != kNoCut && i < static_cast<size_t>(begin.index)) continue;
    const KV_DPOINT p = end.index != kNoCut && i == last ? end.point : path[i][0];
    m_list.LineTo(ToReference(connector, p));
  }
  m_list.EndGeometry(0, 1, true);
  // The heads get the uncut path, so that they sit on the true ends of the route.
  AddLineEnds(connector, {path}, shadowPass);
}

// Draws the begin and end heads on every open outline given, so a shape with two open sections and
// both ends set gets four. Each head is a set of closed figures placed at the tip and turned to
// the outline's direction there.
void ObjectRecorder::AddLineEnds(CKVArrowDrawPaint& drawable,
                                 const std::vector<KVOutlineRows>& paths, bool shadowPass) {
  const int32_t sizeCode = drawable.GetLineEndsSize();
  const double scale = GetLineEndScale(sizeCode);
  const KV_COLOR color =
      shadowPass ? drawable.GetShadowPart().GetFillColor() : drawable.GetLinePart().GetColor();
  for (int end = 0; end < 2; ++end) {
    const bool atBegin = end == 0;
    const int32_t code = atBegin ? drawable.GetLineBegin() : drawable.GetLineEnd();
    if (code == 0) continue;
    const CKVArrow* head = HeadOf(code);
    if (head == nullptr) continue;
    for (const KVOutlineRows& path : paths) {
      if (path.empty() || path.front().empty() || path.back().empty()) continue;
      const KV_DPOINT tip = atBegin ? path.front().front() : path.back().back();
      const double angle = head->GetOutlineEndAngle(path, atBegin, sizeCode, 0.0);
      // The head is filled with the line's colour, or the shadow's in the shadow pass, whatever
      // the drawable's own fill is. The pen colour needs no call, as SetStyleFromObject has
      // already set the same one.
      m_list.SetBrushBackColor(color);
      m_list.SetBrushPattern(1);
      // Replaces the line's pattern, so the outline of the head does not take it over.
      m_list.SetPenPattern(1);
      // Head points are relative to the tip: turned, scaled, then moved there in the drawable's
      // frame. At angle 0 and scale 2, the point (-3, 1) of a head with its tip at (10, 10) lands
      // on (4, 12).
      const auto place = [&](KV_DPOINT headPoint) {
        RotatePoint(headPoint, angle);
        return ToReference(drawable, {tip.x + headPoint.x * scale, tip.y + headPoint.y * scale});
      };
      for (const ArrowPoly& figure : head->figures) {
        // Only unfilled figures follow the line's weight; filled ones keep a fixed outline weight,
        // so a thick line does not swell them.
        m_list.SetPenWeight(figure.filled != 0 ? 1 : drawable.GetLinePart().GetWeight());
        m_list.MoveTo(place({double(figure.start.x), double(figure.start.y)}));
        for (const auto& element : figure.elements) {
          if (element->GetKind() == ArrowPathSegment::kLine) {
            m_list.LineTo(place(element->GetPoint(0)));
            continue;
          }
          const auto& arcElement = static_cast<const ArrowPathSegmentArc&>(*element);
          const RECT& box = arcElement.GetBox();
          const KV_DPOINT centre =
              place({(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0});
          const double halfWidth = (box.right - box.left) / 2.0 * scale;
          const double halfHeight = (box.bottom - box.top) / 2.0 * scale;
          VF_ARC arc;
          arc.topLeft = {centre.x - halfWidth, centre.y - halfHeight};
          arc.bottomRight = {centre.x + halfWidth, centre.y + halfHeight};
          arc.startAngle = arcElement.GetStart() * KV_PI / 180.0 + angle;
          arc.endAngle = arc.startAngle + arcElement.GetSweep() * KV_PI / 180.0;
          m_list.ArcTo(arc);
        }
        m_list.CloseGeometry(figure.filled, 1);
      }
    }
  }
}

// Records the background, if there is one, and then the text in pieces. A piece ends at a line
// end, a change of character row, a tab or a line feed, so each VF_TEXT has one font and one
// starting point.
void ObjectRecorder::AddText(CKVPaint& drawable) {
  CKVText* text = drawable.FindTextBlock();
  if (text == nullptr || text->GetTextLength() == 0) return;
  // The lines and character advances read below come from the layout, so it must be up to date
  // first.
  text->EnsureLayout();
  const KV_COLOR background = text->GetFormat().m_background.GetValue();
  if (!background.IsNone()) {
    const KV_DRECT& frame = text->GetLocalFrame();
    const double width = text->GetWidthCell().GetDouble();
    const double height = text->GetHeightCell().GetDouble();
    const bool flipX = drawable.GetFlipXCell().GetValue();
    const bool flipY = drawable.GetFlipYCell().GetValue();
    // Mirrors the corner within the text block on each flipped axis: with a width of 10, x = 2
    // becomes 8.
    const auto corner = [&](double x, double y) {
      return ToReference(*text, {flipX ? width - x : x, flipY ? height - y : y});
    };
    m_list.SetBrushForeColor(KV_COLOR(KV_COLOR::kRgb));
    m_list.SetBrushBackColor(background);
    m_list.SetBrushPattern(1);
    // The box is only filled, with no outline, and it is recorded before the text so that it lies
    // behind it.
    m_list.SetPenPattern(0);
    m_list.MoveTo(corner(frame.left, frame.top));
    m_list.LineTo(corner(frame.right, frame.top));
    m_list.LineTo(corner(frame.right, frame.bottom));
    m_list.LineTo(corner(frame.left, frame.bottom));
    m_list.LineTo(corner(frame.left, frame.top));
    m_list.CloseGeometry(1, 0);
  }
  const std::u16string& chars = text->GetText();
  const int32_t length = static_cast<int32_t>(chars.size());
  const KVCharAdvances& advances = text->GetCharAdvances();
  const KVTextLines& lines = text->GetLines();
  const double angle = text->GetAngleCell().GetDouble() + drawable.AngleToWorld(0.0);
  VF_FONT font;
  double rowAscent = 0.0;
  int32_t rowEnd = 0;
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const KVTextLine& line = lines.lines[static_cast<size_t>(i)];
    // All pieces of a line share this baseline, taken from the line's font; a line without a font
    // counts its ascent as 0.
    const double baseline = line.y + (line.font != nullptr ? line.font->ascent : 0.0f);
    double x = line.x;
    int32_t j = lines.LineStart(i);
    const int32_t lineEnd = std::min(line.end, length);
    while (j < lineEnd) {
      // The font is looked up again at each line start and whenever the piece before used up its
      // character row.
      if (j >= rowEnd || j == lines.LineStart(i)) {
        int32_t end = 0;
        const int32_t index = text->FindRowFromPosition(j, 0, end);
        const CKVCharacterRow* row = text->GetCharacterRow(index);
        const bool lastRow = index + 1 >= text->GetCharacterRowCount();
        // A row end that does not lie past j would leave the loop standing still, so the rest of
        // the text is taken instead. This keeps rowEnd above j, and each pass uses at least one
        // character.
        rowEnd = !lastRow && end > j ? end : length;
        // If no row is found, the font and ascent of the piece before stay in use.
        if (row != nullptr) {
          font.face = m_document != nullptr
                          ? m_document->GetIndexDecoder().GetFaceName(row->GetFaceIndex())
                          : std::u16string();
          font.style = static_cast<uint8_t>(row->GetStyle() & 0x0F);
          font.size = row->GetSize();
          font.position = row->m_pos.GetValue();
          font.color = row->m_color.GetValue();
          font.charSet = row->GetCharSet();
          font.angle = angle;
          const KVFontMetricsEntry* metrics = TheFontMetricsCache().Lookup(*row, nullptr);
          rowAscent = metrics != nullptr ? metrics->ascent : 0.0;
        }
      }
      const int32_t pieceStart = j;
      const double pieceX = x;
      const int32_t stop = std::min(lineEnd, rowEnd);
      // Tabs (9) and line feeds (10) are not recorded but still move x. For "ab", a tab and "c"
      // with advances 5, 5, 20 and 5 from x = 0, the pieces are "ab" at 0 and "c" at 30.
      while (j < stop && chars[static_cast<size_t>(j)] != 9 &&
             chars[static_cast<size_t>(j)] != 10) {
        x += advances.At(j);
        ++j;
      }
      const int32_t pieceEnd = j;
      if (j < stop) {  // the tab or line feed that ended the piece
        x += advances.At(j);
        ++j;
      }
      // A tab or line feed with no characters before it leaves an empty piece; its advance is
      // already counted.
      if (pieceEnd == pieceStart) continue;
      auto record = std::make_unique<VF_TEXT>();
      record->text =
          chars.substr(static_cast<size_t>(pieceStart), static_cast<size_t>(pieceEnd - pieceStart));
      // The record holds the top of the piece, so its own ascent is taken off the baseline. With a
      // baseline of 30 and an ascent of 12 the piece starts at 18, and mixed sizes still share one
      // baseline.
      record->position = ToReference(*text, {pieceX, baseline - rowAscent});
      m_list.DrawText(font, std::move(record));
    }
  }
}

// A placed object standing where the drawable stands, without its flips: the frame of a list
// recorded without a given reference.
std::unique_ptr<CKVReferenceFrame> FrameOver(CKVPaint& drawable, KV_DPOINT size) {
  auto frame = std::make_unique<CKVReferenceFrame>(drawable.GetParentOwner());
  const double width = drawable.GetWidthCell().GetDouble();
  const double height = drawable.GetHeightCell().GetDouble();
  // The frame is pinned at its middle, so a size larger than the drawable grows evenly on both
  // sides. A drawable of height 0 with a size of 10 gets 5 above and 5 below.
  KV_DPOINT centre = drawable.LocalToParentPoint({width / 2, height / 2});
  CKVPlaceObject::Placement placement;
  placement.pinX = centre.x;
  placement.pinY = centre.y;
  placement.width = size.x;
  placement.height = size.y;
  placement.locPinX = size.x / 2;
  placement.locPinY = size.y / 2;
  placement.angle = drawable.GetAngleCell().GetDouble();
  frame->SetPlacementDirect(placement);
  return frame;
}

}  // namespace

// Runs the recorder once or twice between BeginRecording and EndRecording. True means that at
// least one record was added.
bool RecordPaintInFrame(CKVVectorFormat& list, CKVPaint& drawable, CKVTransformer& reference) {
  ObjectRecorder recorder(list, reference, drawable.GetDocument());
  list.BeginRecording();
  const size_t before = list.GetCount();
  CKVDrawPaint* drawPaint = drawable.AsDrawPaint();
  const bool shadow = drawPaint != nullptr && drawPaint->GetShadowPart().GetPattern() != 0;
  // The shadow goes first, so the drawable is painted over it.
  for (const bool shadowPass : {true, false}) {
    if (shadowPass && !shadow) continue;
    if (drawable.GetMemberList() != nullptr) {
      recorder.AddGroup(drawable, shadowPass);
    } else {
      recorder.AddObject(drawable, shadowPass);
    }
  }
  list.EndRecording();
  return list.GetCount() > before;
}

// Builds the list in the frame of the text block if one is given, otherwise in a temporary frame
// over the drawable. If nothing was recorded it sets a null list and returns false.
bool CKVResDataVF::BuildFromObject(CKVPaint& drawable, CKVText* text) {
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  // Declared out here because the reference may point into it, and it has to live until the
  // recording is done.
  std::unique_ptr<CKVReferenceFrame> temporary;
  CKVPlaceObject* reference = text;
  if (reference != nullptr) {
    list->m_size = {text->GetWidthCell().GetDouble(), text->GetHeightCell().GetDouble()};
  } else {
    CKVDocumentServices* document = drawable.GetDocument();
    // A straight horizontal or vertical line has no height or width of its own; the drawing scale
    // is the least size, so with a document whose scale is above zero the bounds do not collapse.
    const double least = document != nullptr ? document->GetDrawingScale() : 0.0;
    list->m_size = {std::max(drawable.GetWidthCell().GetDouble(), least),
                    std::max(drawable.GetHeightCell().GetDouble(), least)};
    temporary = FrameOver(drawable, list->m_size);
    reference = temporary.get();
  }
  list->m_bounds = {0.0, 0.0, list->m_size.x, list->m_size.y};
  const bool recorded = RecordPaintInFrame(*list, drawable, *reference);
  SetList(recorded ? std::move(list) : nullptr);
  return recorded;
}
