/*
 * Checks how an ellipse arc given by a start, a control point, an end, an aspect and an angle is
 * solved, flattened to points and written back as formulas. The first tests call the geometry
 * functions with bare points. The later ones work on an EllipseTo row, either inside a small shape
 * or linked by hand to a start row. Where formulas are written, a recording compiler keeps their
 * texts so that they can be compared word for word.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/base/arc_geometry.h"
#include "model/document/containers/containers.h"
#include "model/base/ellipse_geometry.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/cells/objects/si_owner.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/cells/text_recording_compiler.h"

namespace {

// With aspect 1 the ellipse is a circle: (0,0), (50,50) and (100,0) lie on the one about (50,0)
// with radius 50. The sweep is negative because the arc runs clockwise over the top, with y
// pointing up.
TEST(EllipseRows, CircleAspectDrawsTheSameArcAsArcTo) {
  KV_DPOINT p0{0, 0}, k{50, 50}, e{100, 0};
  std::vector<KV_DPOINT> points;
  FlattenEllipsePoints(p0, k, e, 1.0, 0.0, points);
  KVEllipseArc arc;
  ASSERT_TRUE(ComputeEllipseArc(p0, k, e, 1.0, 0.0, arc));
  EXPECT_NEAR(arc.centre.x, 50.0, 1e-9);
  EXPECT_NEAR(arc.centre.y, 0.0, 1e-9);
  EXPECT_NEAR(arc.radiusX, 50.0, 1e-9);
  EXPECT_NEAR(arc.sweep, -KV_PI, 1e-9);
  EXPECT_EQ(points.size(), 179u);
  for (const KV_DPOINT& p : points) EXPECT_NEAR(PointDistance(p, {50, 0}), 50.0, 1e-9);
}

// The control point is 45 degrees round the ellipse, near (141.4, 70.7). Dividing x by the aspect
// 2 puts all three points on a circle of radius 100, and the x radius is then 2 * 100 = 200.
TEST(EllipseRows, AspectStretchesTheEllipse) {
  // Ellipse centred at the origin with x radius 200 and y radius 100.
  KV_DPOINT p0{-200, 0}, e{200, 0};
  KV_DPOINT k{200 * std::cos(KV_HALF_PI / 2), 100 * std::sin(KV_HALF_PI / 2)};
  KVEllipseArc arc;
  ASSERT_TRUE(ComputeEllipseArc(p0, k, e, 2.0, 0.0, arc));
  EXPECT_NEAR(arc.centre.x, 0.0, 1e-6);
  EXPECT_NEAR(arc.centre.y, 0.0, 1e-6);
  EXPECT_NEAR(arc.radiusX, 200.0, 1e-6);
  EXPECT_NEAR(arc.radiusY, 100.0, 1e-6);
}

// When no ellipse can be computed the flattened curve is one point, the end, so the caller draws a
// straight chord. In the "vertical ends" case the control point is only 0.000001 off the chord,
// which would need a radius of about 1.25e9. Even after a refusal the centre and x radius must be
// finite.
TEST(EllipseRows, DegenerateEllipsesAreChords) {
  struct Case {
    const char* what;
    KV_DPOINT p0, k, e;
    double aspect;
  } cases[] = {
      {"new row, aspect 0", {0, 0}, {50, 50}, {100, 0}, 0.0},
      {"collinear", {0, 0}, {50, 50}, {100, 100}, 1.0},
      {"ends coincide", {0, 0}, {50, 50}, {0, 0}, 1.0},
      {"control on the start", {0, 0}, {0, 0}, {100, 0}, 1.0},
      {"aspect not finite", {0, 0}, {50, 50}, {100, 0}, INFINITY},
      {"vertical ends", {0, 0}, {0.000001, 50}, {0, 100}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVEllipseArc arc;
    EXPECT_FALSE(ComputeEllipseArc(c.p0, c.k, c.e, c.aspect, 0.0, arc));
    std::vector<KV_DPOINT> points;
    FlattenEllipsePoints(c.p0, c.k, c.e, c.aspect, 0.0, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, c.e.x);
    EXPECT_TRUE(std::isfinite(arc.centre.x) && std::isfinite(arc.radiusX));
  }
}

// The texts carry the centre as fractions of the shape's size with five decimals, then the numbers
// of the section and the row. A zero size or a fraction that is not finite gives 0.5, so neither a
// division by zero nor a NAN gets into a formula. Rounding keeps six decimals: 0.1234567 becomes
// 0.123457.
TEST(EllipseRows, FormulaTextsAndCentreFractions) {
  EXPECT_EQ(EllipseAspectFormula(0.5, 0.5, 1, 3), u"_ELLIPSE_ASPECT(0.50000;0.50000;1;3)");
  EXPECT_EQ(EllipseAngleFormula(0.25, 1.0, 2, 4), u"_ELLIPSE_ANGLE(0.25000;1.00000;2;4)");
  EXPECT_EQ(CentreFraction(30.0, 0.0), 0.5);
  EXPECT_EQ(CentreFraction(30.0, 60.0), 0.5);
  EXPECT_EQ(RoundCentreFraction(NAN), 0.5);
  EXPECT_EQ(RoundCentreFraction(-INFINITY), 0.5);
  EXPECT_NEAR(RoundCentreFraction(0.1234567), 0.123457, 1e-12);
}

// A shape 100 x 100 with Start(0, 50), LineTo(100, 50) and an EllipseTo back.
struct EllipseShape {
  EllipseShape() {
    shape.GetWidthCell().SetDouble(100);
    shape.GetHeightCell().SetDouble(100);
    CKVGeometry* section = shape.AddGeometry();
    section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 50}));
    section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{100, 50}));
    auto row = std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, KV_DPOINT{0, 50});
    // The row pointer is taken before the move, because the section owns the row afterwards. A and
    // B then place the control point at (50, 100), so with aspect 1 the arc is half a circle about
    // (50, 50).
    ellipse = row.get();
    section->AppendRow(std::move(row));
    ellipse->GetACell()->SetDouble(50);
    ellipse->GetBCell()->SetDouble(100);
  }
  CKVShape shape{nullptr};
  CKVLineSegment* ellipse = nullptr;
};

// The aspect formula is compiled before the angle formula, and the test relies on that order.
// Section 1 and row 3 count from one: the ellipse follows the start and the line. The centre (50,
// 50) in a shape of 100 x 100 gives both fractions as 0.5.
TEST(EllipseRows, WriteEllipseFormulasNamesTheRowAndTheCentre) {
  ScopedCompiler scoped;
  EllipseShape f;
  f.ellipse->GetCCell()->SetDouble(1.0);
  f.ellipse->WriteEllipseFormulas(&f.shape);
  ASSERT_EQ(scoped.compiler.texts.size(), 2u);
  EXPECT_EQ(scoped.compiler.texts[0].second, u"_ELLIPSE_ASPECT(0.50000;0.50000;1;3)");
  EXPECT_EQ(scoped.compiler.texts[1].second, u"_ELLIPSE_ANGLE(0.50000;0.50000;1;3)");
  EXPECT_TRUE(f.ellipse->GetCCell()->GetFormula()->HasFlag(kFormulaGenerated));
  f.shape.Clear(false);
}

// An aspect below one is turned into its inverse with the angle moved on by a quarter turn, which
// describes the same ellipse with its axes exchanged: 0.5 at 0.3 becomes 2.0 at 0.3 + pi/2.
TEST(EllipseRows, WriteEllipseFormulasKeepsTheAspectAtLeastOne) {
  ScopedCompiler scoped;
  EllipseShape f;
  // An ellipse through the three points with aspect 0.5 at angle 0.3.
  f.ellipse->GetCCell()->SetDouble(0.5);
  f.ellipse->GetDCell()->SetDouble(0.3);
  f.ellipse->WriteEllipseFormulas(&f.shape);
  EXPECT_NEAR(f.ellipse->GetCCell()->GetDouble(), 2.0, 1e-9);
  EXPECT_NEAR(f.ellipse->GetDCell()->GetDouble(), 0.3 + KV_HALF_PI, 1e-9);
  f.shape.Clear(false);
}

// Only the first 24 characters are compared, the function name and the x fraction, because only
// the width is zero here.
TEST(EllipseRows, ZeroWidthShapeGetsHalfInItsFormulas) {
  ScopedCompiler scoped;
  EllipseShape f;
  f.shape.GetWidthCell().SetDouble(0);
  f.ellipse->GetCCell()->SetDouble(1.0);
  f.ellipse->WriteEllipseFormulas(&f.shape);
  ASSERT_FALSE(scoped.compiler.texts.empty());
  EXPECT_EQ(scoped.compiler.texts[0].second.substr(0, 24), u"_ELLIPSE_ASPECT(0.50000;");
  f.shape.Clear(false);
}

// Row 3 of section 1 is the ellipse. Rows 1 and 2 are of other kinds, row 4 is past the end, and
// the sections count from one, so 0 and 2 are refused too. A refusal must overwrite the result
// with 0: the first refused case still finds the 1.0 of the good call in it.
TEST(EllipseRows, EvaluationChecksShapeSectionRowAndKind) {
  EllipseShape f;
  f.ellipse->GetCCell()->SetDouble(1.0);
  double out = -1;
  EXPECT_TRUE(EvaluateEllipseFunction(&f.shape, 0.5, 0.5, 1, 3, false, out));
  EXPECT_NEAR(out, 1.0, 1e-6);
  struct Case {
    int32_t geometry, row;
  } refused[] = {{0, 3}, {2, 3}, {1, 1}, {1, 2}, {1, 4}, {-5, 3}, {1, INT32_MAX}};
  for (const Case& c : refused) {
    SCOPED_TRACE(testing::Message() << c.geometry << "," << c.row);
    EXPECT_FALSE(EvaluateEllipseFunction(&f.shape, 0.5, 0.5, c.geometry, c.row, true, out));
    EXPECT_EQ(out, 0.0);
  }
  EXPECT_FALSE(EvaluateEllipseFunction(nullptr, 0.5, 0.5, 1, 3, true, out));
  f.shape.Clear(false);
}

// The handle moves 25 straight along x, away from the control point, so the aspect grows by 25 /
// 50 to 2.5 and the angle stays 0.
TEST(EllipseRows, AspectHandleDragGrowsTheAspect) {
  EllipseShape f;
  f.ellipse->GetCCell()->SetDouble(2.0);
  f.ellipse->GetDCell()->SetDouble(0.0);
  // K = (50, 100), M = (50, 50): |K - M| = 50, f = 50, handle 2 at (100, 100).
  KVHandleHit hit;
  hit.kind = KVHandleHit::kControlHandle;
  hit.handle = 2;
  f.ellipse->RecalcDependents(nullptr, hit, nullptr);
  f.ellipse->MoveHandle(hit, 25, 0, &f.shape);
  EXPECT_NEAR(f.ellipse->GetCCell()->GetDouble(), 2.0 + 25.0 / 50.0, 1e-9);
  EXPECT_NEAR(f.ellipse->GetDCell()->GetDouble(), 0.0, 1e-12);
  f.shape.Clear(false);
}

TEST(EllipseRows, NearlyEqualRadiiSimplifyToAnArcKeepingTheControlPoint) {
  EllipseShape f;
  f.ellipse->GetCCell()->SetDouble(1.0);
  EXPECT_EQ(f.ellipse->SimplifyCurve(nullptr, nullptr, false), kRowArcTo);
  EXPECT_EQ(f.ellipse->GetControlPointValue().x, 50.0);
  EXPECT_EQ(f.ellipse->GetControlPointValue().y, 100.0);
  f.shape.Clear(false);
}

// A quarter ellipse from (0,0) to (100,50) could be centred at (100,0) or at (0,50). The old
// control point (0,50) decides for the first, so that the arc leaves the start towards it. The
// aspect is 100 / 50 = 2.
TEST(EllipseRows, QuarterEllipseBulgesTowardsTheOldControlPoint) {
  CKVLineSegment start(kRowLineTo, nullptr, {0, 0});
  CKVLineSegment row(kRowEllipseTo, &start, {0, 0});
  row.GetACell()->SetDouble(0);
  row.GetBCell()->SetDouble(50);
  row.MakeQuarterEllipse(100, 50);
  EXPECT_EQ(row.GetEndPoint().x, 100.0);
  EXPECT_EQ(row.GetCCell()->GetDouble(), 2.0);
  EXPECT_EQ(row.GetDCell()->GetDouble(), 0.0);
  KVEllipseArc arc;
  ASSERT_TRUE(row.GetEllipseArc(arc));
  EXPECT_NEAR(arc.centre.x, 100.0, 1e-6);
  EXPECT_NEAR(arc.centre.y, 0.0, 1e-6);
  EXPECT_NEAR(arc.radiusX, 100.0, 1e-6);
  EXPECT_NEAR(arc.radiusY, 50.0, 1e-6);

  // Straight along an axis: the control point goes to the middle.
  CKVLineSegment flat(kRowEllipseTo, &start, {0, 0});
  // With no height there is no aspect to divide out, so it becomes 0, which is drawn as a straight
  // chord.
  flat.MakeQuarterEllipse(100, 0);
  EXPECT_EQ(flat.GetControlPointValue().x, 50.0);
  EXPECT_EQ(flat.GetCCell()->GetDouble(), 0.0);
}

// The control point starts near the end of the arc, 0.3 radians round, and must move to the arc's
// middle at (0, 100) or (0, -100). Running both sides catches a recentring that ignores the
// direction of the sweep and always picks the upper half.
TEST(EllipseRows, RecenterKeepsAClockwiseEllipseOnItsSide) {
  for (double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    CKVLineSegment start(kRowLineTo, nullptr, {-200, 0});
    CKVLineSegment row(kRowEllipseTo, &start, {200, 0});
    row.GetCCell()->SetDouble(2.0);
    KV_DPOINT k{200 * std::cos(0.3), side * 100 * std::sin(0.3)};
    row.GetACell()->SetDouble(k.x);
    row.GetBCell()->SetDouble(k.y);
    row.RecenterControlPoint(nullptr, nullptr);
    KV_DPOINT middle = row.GetControlPointValue();
    EXPECT_NEAR(middle.x, 0.0, 1e-6);
    EXPECT_NEAR(middle.y, side * 100, 1e-6);
  }
}

}  // namespace
