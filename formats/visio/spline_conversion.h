// Visio curves as chains of cubic Bezier pieces. A Visio drawing gives a curve either as a
// SplineStart row with SplineKnot rows behind it or as one NURBSTo row with a NURBS formula; the
// accumulator gathers its control points, weights and knots (in the shape's local inches, y up)
// and evaluates it as a B-spline into the points of its pieces, which the geometry conversion
// writes as program spline rows. Each geometry conversion keeps its own accumulator.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

// A SplineStart row's cells as numbers.
struct VisioSplineStartCells {
  KV_DPOINT point;          // X, Y: the second control point
  double secondKnot = 0.0;  // A
  double firstKnot = 0.0;   // B
  double lastKnot = 0.0;    // C
  int64_t degree = 0;       // D
};

// A NURBSTo row's cells: numbers, and the formula text of E,
// NURBS(lastKnot, degree, xType, yType, x1, y1, knot1, weight1, ...).
struct VisioNurbsCells {
  KV_DPOINT point;              // X, Y: the last control point
  double secondLastKnot = 0.0;  // A
  double lastWeight = 1.0;      // B
  double firstKnot = 0.0;       // C
  double firstWeight = 1.0;     // D
  std::u16string_view formula;  // E
};

// The width and height of the shape being built, in inches: a formula type of 0 gives its
// coordinates relative to them.
struct VisioShapeSize {
  double width = 0.0;
  double height = 0.0;
};

struct VisioSplineAccumulator {
  // Knot padding and the evaluation's work grow with the degree, which comes from the file.
  static constexpr uint32_t kMaxDegree = 31;

  uint32_t degree = 0;  // 0 while nothing is gathered
  std::vector<KV_DPOINT> points;
  std::vector<double> weights;  // one per point for NURBS; empty for SplineStart runs
  std::vector<double> knots;

  void Clear();
  // Opens a run: the end of the row before the curve, then the row's own point.
  void StartSpline(const KV_DPOINT& previous, const VisioSplineStartCells& cells);
  // A SplineKnot: its point, and its knot just before the last one. Nothing without a run.
  void AddKnot(const KV_DPOINT& point, double knot);
  // A whole NURBSTo curve; false when its formula gives no curve (too few items, degree below
  // 2), which leaves no points.
  bool GatherNurbs(const KV_DPOINT& previous, const VisioNurbsCells& cells,
                   const std::optional<VisioShapeSize>& shapeSize);
  // The gathered curve as Bezier points (start, then per piece two inner points and the end),
  // still in inches; empties the accumulator in every case. False, with no points, when the
  // degree is below 2 or not below the number of points or above the bound, when the knots do
  // not rise or do not fit, or when any point would not be finite.
  bool TakeBezierPoints(std::vector<KV_DPOINT>& out);
};
