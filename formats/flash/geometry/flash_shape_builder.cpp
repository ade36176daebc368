/*
 * Writes an outline path as SWF shape records and its dashed line as a separate shape.
 * PrepareOutline has to run before WriteRecords: it cuts the path back under the arrowheads and
 * then joins the segments, which the relative edges depend on. A dashed pen gets no line from
 * WriteRecords; BuildDashes walks the dash polyline instead and turns the points it finds into
 * moves and edges.
 */
#include "formats/flash/geometry/flash_shape_builder.h"

#include <cmath>
#include <numbers>

namespace {

// Dash and gap lengths below a twip would never move the dash walk forward.
constexpr double kFlashMinDashTwips = 1.0;

// State of the walk along the polyline: the last position, the pattern step in progress and the
// twips left in it. Even steps draw and odd ones are gaps, and a point's penDown tells whether the
// way to it is drawn.
struct FlashDashWalk {
  std::vector<CFlashDashPoint> points;
  double currentX = 0.0;
  double currentY = 0.0;
  int index = 0;
  double left = 0.0;

  void Add(CFlashDashPoint b) {
    // Of two pen-up points in a row only the later matters, as a move replaces a move. This comes
    // before the duplicate test, which must see the point that really precedes b.
    if (!points.empty() && !points.back().penDown && !b.penDown) points.pop_back();
    if (!points.empty() && points.back().x == b.x && points.back().y == b.y) return;
    points.push_back(b);
  }
};

}  // namespace

void CFlashShapeBuilder::PrepareOutline() {
  // Shortening is not repeatable: a second pass would take its tip from the cut end and cut again.
  if (m_prepared) return;
  m_prepared = true;
  if (m_begin.Draws() && !m_begin.KeepsLine()) ShortenForBegin();
  if (m_end.Draws() && !m_end.KeepsLine()) ShortenForEnd();
  m_path.JoinSegments();
}

void CFlashShapeBuilder::ShortenForBegin() {
  std::vector<CFlashCurve>& segs = m_path.Segments();
  if (segs.empty() || segs.front().type != FlashCurveType::kPoint) return;
  // Copied, since the move point itself is overwritten at the end of the trim.
  const KV_DPOINT tip = segs.front().p[0];
  const double length = m_begin.GetLength();
  size_t i = 1;
  while (i < segs.size()) {
    CFlashCurve& s = segs[i];
    // The arrowhead ends this subpath's start; a further move begins another.
    if (s.type == FlashCurveType::kPoint) return;
    const double d = FlashPointDistance(tip, s.GetEnd());
    // The segment ends inside the arrowhead's circle and goes entirely; the next one slides into
    // index i, so i stays. With length 30 and ends 10, 25 and 60 away, two segments are erased and
    // the third is cut near 30.
    if (d < length) {
      segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (d > length) {
      // The move point has to follow the cut, or JoinSegments would shift the trimmed segment back
      // to the old tip. Cubics and arcs are not trimmed and end the search as they are.
      if (s.type == FlashCurveType::kLine || s.type == FlashCurveType::kQuadratic)
        segs.front().p[0] = s.TrimToRadius(tip, length, FlashTrimEnd::kStart);
      return;
    }
    ++i;
  }
}

void CFlashShapeBuilder::ShortenForEnd() {
  std::vector<CFlashCurve>& segs = m_path.Segments();
  if (segs.empty()) return;
  // Taken before anything is erased, as the distances of all earlier segments are measured from
  // the original tip.
  const KV_DPOINT tip = segs.back().GetEnd();
  const double length = m_end.GetLength();
  size_t i = segs.size();
  while (i > 0) {
    CFlashCurve& s = segs[i - 1];
    const double d = FlashPointDistance(tip, s.GetStart());
    if (d < length) {
      // Read before the erase, after which s no longer refers to this segment.
      const bool wasMove = s.type == FlashCurveType::kPoint;
      segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i - 1));
      // The whole subpath lay under the arrowhead and its move is gone too; going on would eat
      // into the subpath before it.
      if (wasMove) return;
      --i;
      continue;
    }
    if (d > length) {
      if (s.type == FlashCurveType::kLine || s.type == FlashCurveType::kQuadratic)
        s.TrimToRadius(tip, length, FlashTrimEnd::kEnd);
      return;
    }
    --i;
  }
}

void CFlashShapeBuilder::WriteRecords(const CFlashMovieUnits& units, const CFlashOutlineStyle& style, int32_t offsetX,
                                      int32_t offsetY, CFlashShapeRecords& out) const {
  const bool fill1 = style.hasFill;
  // fillStyle0 is left out only when hasFillStyle and m_filledOutline are both set; fillStyle1
  // follows hasFill alone.
  const bool fill0 = style.hasFill && !(style.hasFillStyle && m_filledOutline);
  const bool line = style.hasLine && style.penStyle != kFlashPenDashed && !m_noLine;
  for (const CFlashCurve& s : m_path.Segments()) {
    switch (s.type) {
      case FlashCurveType::kPoint:
        // Only moves carry the offset; the edges are relative and follow. The sum is formed in
        // double so that it cannot overflow int32 before the conversion.
        out.push_back(CFlashShapeRecord::Move(
            FlashTruncToInt32(static_cast<double>(units.ToTwipsX(s.p[0].x)) + offsetX),
            FlashTruncToInt32(static_cast<double>(units.ToTwipsY(s.p[0].y)) + offsetY), fill0, style.fillIndex, fill1,
            style.fillIndex, line, style.lineIndex));
        break;
      case FlashCurveType::kLine: {
        // Both ends are converted to twips before subtracting, so rounding does not add up along
        // the outline: each shared point rounds the same way in both segments.
        const int64_t dx = int64_t{units.ToTwipsX(s.p[1].x)} - units.ToTwipsX(s.p[0].x);
        const int64_t dy = int64_t{units.ToTwipsY(s.p[1].y)} - units.ToTwipsY(s.p[0].y);
        if (dx != 0 || dy != 0) FlashAppendStraightEdge(out, dx, dy);
        break;
      }
      case FlashCurveType::kQuadratic: {
        // A SWF curved edge stores the control point relative to the start and the anchor relative
        // to the control point.
        const int64_t cdx = int64_t{units.ToTwipsX(s.p[1].x)} - units.ToTwipsX(s.p[0].x);
        const int64_t cdy = int64_t{units.ToTwipsY(s.p[1].y)} - units.ToTwipsY(s.p[0].y);
        const int64_t adx = int64_t{units.ToTwipsX(s.p[2].x)} - units.ToTwipsX(s.p[1].x);
        const int64_t ady = int64_t{units.ToTwipsY(s.p[2].y)} - units.ToTwipsY(s.p[1].y);
        if (cdx != 0 || cdy != 0 || adx != 0 || ady != 0) FlashAppendCurvedEdge(out, cdx, cdy, adx, ady);
        break;
      }
      default: break;  // cubics and arcs the conversions gave up on
    }
  }
}

std::vector<CFlashDashPoint> CFlashShapeBuilder::DashPoints(const CFlashMovieUnits& units,
                                                            const CFlashOutlineStyle& style) const {
  FlashDashWalk walk;
  if (m_dashPolyline.empty()) return walk.points;
  const double unit = units.ToTwipsAvg(1.25);
  const double width = units.ToTwipsAvg(style.lineWidth);
  auto pattern = [&](int i) { return static_cast<double>(style.dashPattern[static_cast<size_t>(i)]); };
  // The whole walk's length against its shortest step bounds the number of points; a pattern too
  // fine for that is stretched.
  double total = 0.0;
  for (size_t i = 1; i < m_dashPolyline.size(); ++i)
    total += std::hypot(static_cast<double>(units.ToTwipsX(m_dashPolyline[i].x)) - units.ToTwipsX(m_dashPolyline[i - 1].x),
                        static_cast<double>(units.ToTwipsY(m_dashPolyline[i].y)) - units.ToTwipsY(m_dashPolyline[i - 1].y));
  double shortest = HUGE_VAL;
  // Every step is as long as the line is wide plus its pattern share, except the very first, which
  // the walk starts without the width; hence the extra test of entry 0.
  for (int i = 0; i < 12; ++i) shortest = std::fmin(shortest, std::fmax(kFlashMinDashTwips, width + unit * pattern(i)));
  shortest = std::fmin(shortest, std::fmax(kFlashMinDashTwips, unit * pattern(0)));
  double stretch = 1.0;
  // If the line is four times as long as the limit allows at the shortest step, every step is made
  // four times longer.
  if (total / shortest > static_cast<double>(kFlashMaxDashPoints))
    stretch = total / (shortest * static_cast<double>(kFlashMaxDashPoints));
  auto stepLength = [&](int i) { return stretch * std::fmax(kFlashMinDashTwips, width + unit * pattern(i)); };

  walk.currentX = units.ToTwipsX(m_dashPolyline[0].x);
  walk.currentY = units.ToTwipsY(m_dashPolyline[0].y);
  walk.index = 0;
  walk.left = stretch * std::fmax(kFlashMinDashTwips, unit * pattern(0));
  // The walk opens with the pen up, so the first record is a move.
  walk.points.push_back({static_cast<int32_t>(walk.currentX), static_cast<int32_t>(walk.currentY), false});
  for (size_t v = 1; v < m_dashPolyline.size(); ++v) {
    const double px = units.ToTwipsX(m_dashPolyline[v].x);
    const double py = units.ToTwipsY(m_dashPolyline[v].y);
    // The half turn makes the angle point back from the vertex to the current position, because
    // dash points are measured backwards from the vertex.
    const double a = std::atan2(py - walk.currentY, px - walk.currentX) + std::numbers::pi;
    double d = std::hypot(px - walk.currentX, py - walk.currentY);
    while (walk.left < d) {
      // d is now the distance from the new point to the vertex. From (0, 0) to (100, 0) with 30
      // left, d becomes 70 and the point is (30, 0); a next step of 50 leaves d = 20 and gives
      // (80, 0).
      d -= walk.left;
      const CFlashDashPoint b{FlashTruncToInt32(std::floor(std::cos(a) * d + px + 0.5)),
                              FlashTruncToInt32(std::floor(std::sin(a) * d + py + 0.5)), walk.index % 2 == 0};
      walk.Add(b);
      walk.currentX = b.x;
      walk.currentY = b.y;
      // Twelve is even, so dashes and gaps keep alternating across the wrap.
      walk.index = (walk.index + 1) % 12;
      walk.left = stepLength(walk.index);
    }
    // The vertex itself is added so that a dash bends round the corner; inside a gap, Add lets the
    // next pen-up point replace it.
    walk.Add({static_cast<int32_t>(px), static_cast<int32_t>(py), walk.index % 2 == 0});
    // The unused rest of the step carries over the corner, in whole twips: 30 left with 20 to the
    // vertex leaves 10.
    walk.left = std::trunc(walk.left - d);
    walk.currentX = px;
    walk.currentY = py;
  }
  // A final pen-up point would be a move with nothing drawn after it. A polyline of one point
  // therefore yields no points at all.
  if (!walk.points.empty() && !walk.points.back().penDown) walk.points.pop_back();
  return walk.points;
}

std::optional<CFlashSimpleShape> CFlashShapeBuilder::BuildDashes(const CFlashMovieUnits& units,
                                                                 const CFlashOutlineStyle& style) const {
  // No dashed line is wanted, which differs from a returned shape without records, as a polyline
  // of one point gives.
  if (m_dashPolyline.empty() || m_noLine || style.penStyle != kFlashPenDashed) return std::nullopt;
  CFlashSimpleShape shape;
  shape.bounds = style.bounds;
  shape.hasLineStyle = true;
  shape.lineWidth = units.ToTwipsAvg(style.lineWidth);
  shape.colour = style.lineColour;
  const std::vector<CFlashDashPoint> points = DashPoints(units, style);
  for (size_t i = 0; i < points.size(); ++i) {
    const CFlashDashPoint& p = points[i];
    // The first point is a move whatever its pen state, so points[i - 1] is never read at i = 0.
    if (!p.penDown || i == 0)
      shape.records.push_back(CFlashShapeRecord::Move(p.x, p.y, false, 0, false, 0, true, 1));
    else
      FlashAppendStraightEdge(shape.records, int64_t{p.x} - points[i - 1].x, int64_t{p.y} - points[i - 1].y);
  }
  return shape;
}
