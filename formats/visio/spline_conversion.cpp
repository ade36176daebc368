/*
 * Gathers a drawing's curve as control points, weights and knots, from spline rows or from one
 * formula, and turns it into cubic pieces. StartSpline followed by AddKnot calls builds an
 * unweighted run, while GatherNurbs fills everything in one call; both begin by clearing what was
 * held. TakeBezierPoints then completes the knot vector, hands the data to a BSpline and empties
 * the accumulator, so a second call without a new curve returns false.
 */
#include "formats/visio/spline_conversion.h"

#include <cmath>

#include "formats/visio/bspline.h"
#include "formats/visio/visio_number.h"
#include "formats/xml/sax/xml_attributes.h"

namespace {

// A NURBS formula: last knot, degree, x type, y type, then groups of x, y, knot and weight.
constexpr size_t kNurbsHeadItems = 4;
constexpr size_t kNurbsGroupItems = 4;

// Limits the value instead of just casting it, since a cast would wrap 4294967298 to a plausible
// degree of 2. Here it becomes UINT32_MAX, which TakeBezierPoints refuses.
uint32_t DegreeOf(int64_t value) {
  if (value < 0) return 0;
  return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}


}  // namespace

void VisioSplineAccumulator::Clear() {
  degree = 0;
  points.clear();
  weights.clear();
  knots.clear();
}

void VisioSplineAccumulator::StartSpline(const KV_DPOINT& previous,
                                         const VisioSplineStartCells& cells) {
  Clear();
  degree = DegreeOf(cells.degree);
  points = {previous, cells.point};
  knots = {cells.firstKnot, cells.secondKnot, cells.lastKnot};
}

void VisioSplineAccumulator::AddKnot(const KV_DPOINT& point, double knot) {
  if (points.empty() || knots.empty()) return;
  points.push_back(point);
  // The last knot has to stay at the back, because TakeBezierPoints repeats it as padding: adding
  // 2 to {0, 1, 5} gives {0, 1, 2, 5}.
  knots.insert(knots.end() - 1, knot);
}

bool VisioSplineAccumulator::GatherNurbs(const KV_DPOINT& previous, const VisioNurbsCells& cells,
                                         const std::optional<VisioShapeSize>& shapeSize) {
  Clear();
  const CAttributes arguments = VisioFormulaArguments(cells.formula, u"NURBS(");
  const size_t count = static_cast<size_t>(arguments.GetCount());
  if (count <= kNurbsHeadItems + kNurbsGroupItems - 1) return false;
  auto item = [&arguments](size_t i) -> const std::u16string& {
    return arguments.GetAt(static_cast<int32_t>(i));
  };
  degree = DegreeOf(ParseVisioInt(item(1), 0));
  if (degree < 2) return false;

  points.push_back(previous);
  weights.push_back(cells.firstWeight);
  knots.push_back(cells.firstKnot);
  double xScale = 1.0;
  double yScale = 1.0;
  if (shapeSize) {
    if (ParseVisioInt(item(2), 0) == 0) xScale = shapeSize->width;
    if (ParseVisioInt(item(3), 0) == 0) yScale = shapeSize->height;
  }
  // A last group cut short has no point to give.
  for (size_t q = kNurbsHeadItems; q + kNurbsGroupItems <= count; q += kNurbsGroupItems) {
    points.push_back(
        {ParseVisioDouble(item(q), 0.0) * xScale, ParseVisioDouble(item(q + 1), 0.0) * yScale});
    weights.push_back(ParseVisioDouble(item(q + 3), 1.0));
    knots.push_back(ParseVisioDouble(item(q + 2), 0.0));
  }
  points.push_back(cells.point);
  weights.push_back(cells.lastWeight);
  knots.push_back(cells.secondLastKnot);
  // The formula's first item goes in last. One group thus gives 3 points and 4 knots, which
  // TakeBezierPoints pads to 6 at degree 2.
  knots.push_back(ParseVisioDouble(item(0), 0.0));
  return true;
}

bool VisioSplineAccumulator::TakeBezierPoints(std::vector<KV_DPOINT>& out) {
  out.clear();
  const size_t count = points.size();
  // The upper limit on the knots means the resize below can only add knots, never cut gathered
  // ones off.
  const bool usable = degree >= 2 && degree <= kMaxDegree && degree < count && !knots.empty() &&
                      knots.size() <= count + degree + 1;
  if (!usable) {
    Clear();
    return false;
  }
  // The curve is clamped at its end.
  const double lastKnot = knots.back();
  knots.resize(count + degree + 1, lastKnot);

  BSpline<double, 2> spline;
  spline.degree = degree;
  spline.knots = std::move(knots);
  const bool weighted = weights.size() == count;
  spline.controlPoints.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const double w = weighted ? weights[i] : 1.0;
    // BSpline wants coordinates already multiplied by the weight: (2, 3) with weight 2 is held as
    // (4, 6) and 2.
    spline.controlPoints[i].coords = {w * points[i].x, w * points[i].y};
    spline.controlPoints[i].weight = w;
  }
  Clear();

  std::vector<std::array<double, 2>> bezier;
  if (!spline.ToBezierPoints(bezier)) return false;
  out.reserve(bezier.size());
  for (const auto& point : bezier) {
    // One bad coordinate drops the whole curve, so a caller never receives part of a chain.
    if (!std::isfinite(point[0]) || !std::isfinite(point[1])) {
      out.clear();
      return false;
    }
    out.push_back({point[0], point[1]});
  }
  return true;
}
