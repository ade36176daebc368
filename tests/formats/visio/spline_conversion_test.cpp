#include "formats/visio/spline_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "formats/visio/visio_units.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A shape one inch high.
constexpr double kShapeHeight = kVisioUnitsPerInch;

KV_DPOINT ToModel(const KV_DPOINT& p) {
  return {VisioLengthToModel(p.x, true), VisioYToModel(p.y, kShapeHeight, true)};
}

KV_DPOINT ToInches(const KV_DPOINT& p) {
  return {VisioLengthToModel(p.x, false), VisioYToModel(p.y, kShapeHeight, false)};
}

// A section holding only its Start row at the model point of the previous row's end (0, 0).
struct SplineTarget {
  SplineTarget() {
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, ToModel({0, 0})));
  }
  bool Flush() { return FlushVisioSpline(accumulator, nullptr, section, ToModel); }

  CKVGeometry section;
  VisioSplineAccumulator accumulator;
};

// The row's end and control point back in inches, y up.
struct InchRow {
  uint8_t kind;
  KV_DPOINT end;
  KV_DPOINT control;
};

std::vector<InchRow> SplineRowsOf(CKVGeometry& section) {
  std::vector<InchRow> rows;
  for (int32_t i = 1; i < section.RowCount(); ++i) {
    CKVSegment* row = section.GetRow(i);
    const KV_DPOINT end = row->GetEndPoint();
    const KV_DPOINT control{row->GetACell()->GetDouble(), row->GetBCell()->GetDouble()};
    rows.push_back({row->GetKind(), ToInches(end), ToInches(control)});
  }
  return rows;
}

void ExpectRows(CKVGeometry& section, const std::vector<InchRow>& expected,
                const std::string& name) {
  const std::vector<InchRow> rows = SplineRowsOf(section);
  ASSERT_EQ(rows.size(), expected.size()) << name;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].kind, expected[i].kind) << name << " row " << i;
    EXPECT_NEAR(rows[i].end.x, expected[i].end.x, 1e-9) << name << " row " << i;
    EXPECT_NEAR(rows[i].end.y, expected[i].end.y, 1e-9) << name << " row " << i;
    EXPECT_NEAR(rows[i].control.x, expected[i].control.x, 1e-9) << name << " row " << i;
    EXPECT_NEAR(rows[i].control.y, expected[i].control.y, 1e-9) << name << " row " << i;
  }
}

// The cubic through (0, 0), (1, 2), (3, 2), (4, 0) as a NURBSTo row behind a LineTo to (0, 0).
VisioNurbsCells CubicNurbs(std::u16string_view formula) {
  VisioNurbsCells cells;
  cells.point = {4, 0};
  cells.secondLastKnot = 0;
  cells.lastWeight = 1;
  cells.firstKnot = 0;
  cells.firstWeight = 1;
  cells.formula = formula;
  return cells;
}

const std::vector<InchRow> kCubicRows = {
    {kRowSplineStart, {0, 0}, {1, 2}},
    {kRowSplineKnot, {4, 0}, {3, 2}},
};

TEST(VisioSplineConversion, NurbsToGathersAndWritesItsPieces) {
  struct Case {
    const char* name;
    std::u16string formula;
    double weight;  // of the row's own first and last points
  };
  const std::vector<Case> cases = {
      {"weights 1", u"NURBS(1, 3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", 1.0},
      {"weights 2", u"NURBS(1, 3, 1, 1, 1, 2, 0, 2, 3, 2, 0, 2)", 2.0},
      {"no spaces", u"NURBS(1,3,1,1,1,2,0,1,3,2,0,1)", 1.0},
  };
  for (const Case& c : cases) {
    SplineTarget target;
    VisioNurbsCells cells = CubicNurbs(c.formula);
    cells.firstWeight = cells.lastWeight = c.weight;
    ASSERT_TRUE(target.accumulator.GatherNurbs({0, 0}, cells, std::nullopt)) << c.name;
    EXPECT_EQ(target.accumulator.degree, 3u) << c.name;
    EXPECT_EQ(target.accumulator.knots, (std::vector<double>{0, 0, 0, 0, 1})) << c.name;
    ASSERT_EQ(target.accumulator.points.size(), 4u) << c.name;
    EXPECT_EQ(target.accumulator.points[2].x, 3.0) << c.name;
    EXPECT_TRUE(target.Flush()) << c.name;
    ExpectRows(target.section, kCubicRows, c.name);
    EXPECT_EQ(target.accumulator.degree, 0u) << c.name;
    EXPECT_TRUE(target.accumulator.points.empty() && target.accumulator.knots.empty()) << c.name;
  }
}

TEST(VisioSplineConversion, RelativeFormulaCoordinatesScaleByTheShape) {
  SplineTarget target;
  // x type 0: the formula's x values are fractions of the 2-inch width; the row's own end point
  // stays as it is.
  VisioNurbsCells cells = CubicNurbs(u"NURBS(1, 3, 0, 1, 0.5, 2, 0, 1, 1.5, 2, 0, 1)");
  ASSERT_TRUE(target.accumulator.GatherNurbs({0, 0}, cells, VisioShapeSize{2.0, 1.0}));
  EXPECT_TRUE(target.Flush());
  ExpectRows(target.section, kCubicRows, "x type 0");
}

TEST(VisioSplineConversion, CurvesThatCannotBeBuiltWriteNothing) {
  struct Case {
    const char* name;
    std::u16string formula;
    KV_DPOINT last;
  };
  const std::vector<Case> cases = {
      {"degree 1", u"NURBS(1, 1, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"degree 0", u"NURBS(1, 0, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"negative degree", u"NURBS(1, -3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"seven items", u"NURBS(1, 3, 1, 1, 1, 2, 0)", {4, 0}},
      {"empty formula", u"", {4, 0}},
      {"not a formula", u"NURBS()", {4, 0}},
      // Degrees that are not below the number of points, or beyond the bound, would size the
      // knot padding and the evaluation's work by the file.
      {"degree equal to the points", u"NURBS(1, 4, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"degree 32", u"NURBS(1, 32, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"degree at 32 bits", u"NURBS(1, 4294967295, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"degree beyond 32 bits", u"NURBS(1, 99999999999999, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"knots falling", u"NURBS(1, 2, 1, 1, 1, 2, 0.8, 1, 3, 2, 0.2, 1)", {4, 0}},
      {"last point NaN", u"NURBS(1, 3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {kNotANumber, 0}},
      {"last point infinite", u"NURBS(1, 3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, kInfinity}},
      {"beyond the model's numbers", u"NURBS(1, 3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {1e307, 0}},
  };
  for (const Case& c : cases) {
    SplineTarget target;
    VisioNurbsCells cells = CubicNurbs(c.formula);
    cells.point = c.last;
    target.accumulator.GatherNurbs({0, 0}, cells, std::nullopt);
    EXPECT_FALSE(target.Flush()) << c.name;
    EXPECT_EQ(target.section.RowCount(), 1) << c.name;
    EXPECT_TRUE(target.accumulator.points.empty() && target.accumulator.knots.empty() &&
                target.accumulator.weights.empty())
        << c.name;
    EXPECT_EQ(target.accumulator.degree, 0u) << c.name;
  }
}

TEST(VisioSplineConversion, NumbersThatAreNotFiniteCountAsNone) {
  // A coordinate of 1e999 counts as 0 and a weight of NaN as 1, so the cubic's second point
  // moves to (0, 2) and every cell stays finite.
  SplineTarget target;
  VisioNurbsCells cells = CubicNurbs(u"NURBS(1, 3, 1, 1, 1e999, 2, 0, nan, 3, 2, 0, 1)");
  ASSERT_TRUE(target.accumulator.GatherNurbs({0, 0}, cells, std::nullopt));
  EXPECT_EQ(target.accumulator.points[1].x, 0.0);
  EXPECT_EQ(target.accumulator.weights[1], 1.0);
  EXPECT_TRUE(target.Flush());
  ExpectRows(target.section, {{kRowSplineStart, {0, 0}, {0, 2}}, {kRowSplineKnot, {4, 0}, {3, 2}}},
             "not finite");
}

TEST(VisioSplineConversion, SplineStartRunGathersItsKnots) {
  SplineTarget target;
  VisioSplineStartCells start;
  start.point = {1, 2};
  start.firstKnot = 0;
  start.secondKnot = 0;
  start.lastKnot = 2;
  start.degree = 2;
  target.accumulator.StartSpline({0, 0}, start);
  target.accumulator.AddKnot({3, 2}, 0);
  target.accumulator.AddKnot({4, 0}, 1);
  EXPECT_EQ(target.accumulator.points.size(), 4u);
  EXPECT_EQ(target.accumulator.knots, (std::vector<double>{0, 0, 0, 1, 2}));
  EXPECT_TRUE(target.accumulator.weights.empty());
  EXPECT_TRUE(target.Flush());
  // Knots 0, 0, 0, 1, 2, 2, 2 after padding: two pieces, the second ending at the last point.
  const std::vector<InchRow> rows = SplineRowsOf(target.section);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, kRowSplineStart);
  EXPECT_NEAR(rows[0].end.x, 0.0, 1e-9);
  EXPECT_EQ(rows[1].kind, kRowSplineKnot);
  EXPECT_EQ(rows[2].kind, kRowSplineKnot);
  EXPECT_NEAR(rows[2].end.x, 4.0, 1e-9);
  EXPECT_NEAR(rows[2].end.y, 0.0, 1e-9);
}

TEST(VisioSplineConversion, SplineRunsWithoutACurveWriteNothing) {
  struct Case {
    const char* name;
    int64_t degree;
    bool withStart;
  };
  const std::vector<Case> cases = {
      {"no degree", 0, true},
      {"knots without a start", 2, false},
      {"degree 32", 32, true},
      {"degree beyond 32 bits", int64_t{1} << 40, true},
  };
  for (const Case& c : cases) {
    SplineTarget target;
    if (c.withStart) {
      VisioSplineStartCells start;
      start.point = {1, 2};
      start.lastKnot = 1;
      start.degree = c.degree;
      target.accumulator.StartSpline({0, 0}, start);
    }
    target.accumulator.AddKnot({3, 2}, 0);
    target.accumulator.AddKnot({4, 0}, 1);
    if (!c.withStart) EXPECT_TRUE(target.accumulator.points.empty()) << c.name;
    EXPECT_FALSE(target.Flush()) << c.name;
    EXPECT_EQ(target.section.RowCount(), 1) << c.name;
  }
}

TEST(VisioSplineConversion, DegreeBoundStillDrawsHighDegrees) {
  // 32 points with degree 31: the highest degree taken, one Bezier-like piece.
  SplineTarget target;
  VisioSplineStartCells start;
  start.point = {1, 1};
  start.lastKnot = 1;
  start.degree = 31;
  target.accumulator.StartSpline({0, 0}, start);
  for (int i = 2; i < 32; ++i)
    target.accumulator.AddKnot({static_cast<double>(i), i % 2 ? 1.0 : 0.0}, 0);
  EXPECT_TRUE(target.Flush());
  const std::vector<InchRow> rows = SplineRowsOf(target.section);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[1].end.x, 31.0, 1e-9);
}

}  // namespace
