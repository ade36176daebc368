// Outline geometry of the Flash export: arcs and cubics to quadratics, joining, trimming at a
// circle, and the movie's unit conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/flash/geometry/flash_path.h"
#include "formats/flash/geometry/flash_units.h"

namespace {

constexpr double kGeomPi = std::numbers::pi;

// Looks at all entries of `p`, whether or not the segment's type uses them, so unused control
// points have to be finite too.
bool GeomFinite(const CFlashCurve& c) {
  for (const KV_DPOINT& p : c.p)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// The comparison adds 1 for a match and 0 otherwise.
int GeomCount(const CFlashPath& path, FlashCurveType type) {
  int n = 0;
  for (const CFlashCurve& s : path.Segments()) n += s.type == type;
  return n;
}

// Every segment starts where the one before it ends (within `tol`).
void GeomExpectContinuous(const CFlashPath& path, double tol) {
  const auto& segs = path.Segments();
  // Starts at the second segment, so a path of none or one passes without a check; callers test
  // the size separately. A `tol` of 0 demands exact equality.
  for (size_t i = 1; i < segs.size(); ++i) {
    EXPECT_NEAR(segs[i].GetStart().x, segs[i - 1].GetEnd().x, tol) << "segment " << i;
    EXPECT_NEAR(segs[i].GetStart().y, segs[i - 1].GetEnd().y, tol) << "segment " << i;
  }
}

}  // namespace

TEST(FlashArcs, PieceCountFollowsWholeRadiansOfSweep) {
  // The sweep is cut to whole radians, multiplied by 4 / pi and cut again, with at least 1 and at
  // most 64 pieces. For 2 pi: 6 * 4 / pi = 7.64, so 7. For 0.5: 0, raised to 1. The sign of the
  // sweep does not matter.
  struct Case {
    double sweep;
    size_t pieces;
  } cases[] = {{kGeomPi / 2, 1}, {0.5, 1}, {1.9, 1}, {2.0, 2}, {2 * kGeomPi, 7}, {-2 * kGeomPi, 7}, {1e9, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep);
    const double rx = 100, ry = 50;
    CFlashPath path;
    // The leading point stays in the path as a segment of its own, which is why the size expected
    // below is the number of pieces plus one.
    path.Add(CFlashCurve::Point({rx, 0}));
    // The arc carries its end points as well as its angles, so they have to agree: both are
    // computed here from the same ellipse, centred on the origin.
    path.Add(CFlashCurve::Arc(rx, ry, 0.0, c.sweep, 0.0, {rx, 0}, {rx * std::cos(c.sweep), ry * std::sin(c.sweep)}));
    path.ConvertArcs();
    ASSERT_EQ(path.Size(), c.pieces + 1);
    EXPECT_EQ(GeomCount(path, FlashCurveType::kQuadratic), static_cast<int>(c.pieces));
    GeomExpectContinuous(path, 1e-9);
    // Each piece passes through the ellipse at its middle.
    for (size_t i = 1; i < path.Size(); ++i) {
      const CFlashCurve& q = path.Segments()[i];
      const KV_DPOINT mid = FlashEvalBezier(2, q.p.data(), 0.5);
      // With the centre at the origin, a point lies on the ellipse exactly when this sum is 1. The
      // ends of a piece alone would not show a badly placed control point.
      EXPECT_NEAR(mid.x * mid.x / (rx * rx) + mid.y * mid.y / (ry * ry), 1.0, 1e-9);
    }
  }
}

TEST(FlashArcs, RotatedArcStartsAtItsStartPoint) {
  CFlashPath path;
  // The quarter turn swings the x radius of 10 onto the y axis. The centre is (500, 490), so the
  // arc starts at y = 500 and ends at y = 480. No point precedes it, so the path holds nothing but
  // its pieces.
  path.Add(CFlashCurve::Arc(10, 20, 0.0, kGeomPi, kGeomPi / 2, {500, 500}, {500, 480}));
  path.ConvertArcs();
  ASSERT_EQ(path.Size(), 3u);  // trunc(pi) = 3 radians: 3 * 4 / pi -> 3 pieces
  EXPECT_DOUBLE_EQ(path.Segments()[0].GetStart().x, 500);
  EXPECT_DOUBLE_EQ(path.Segments()[0].GetStart().y, 500);
  // Half a turn of an ellipse turned by a quarter: from (0, rx) to (0, -rx) about its centre.
  EXPECT_NEAR(path.Segments().back().GetEnd().x, 500, 1e-9);
  EXPECT_NEAR(path.Segments().back().GetEnd().y, 480, 1e-9);
}

TEST(FlashArcs, DegenerateAndDamagedArcsBecomeLines) {
  // With an x radius of 0 all points of the ellipse have x = 0, so the half turn from (0, 30) to
  // (0, -30) is a straight line. The other two rows feed values no ellipse can be computed from.
  struct Case {
    const char* what;
    double rx, ry, sweep;
  } cases[] = {{"flat ellipse: every control point on its chord", 0.0, 30.0, kGeomPi},
               {"sweep not a number", 10.0, 10.0, std::nan("")},
               {"infinite radius", HUGE_VAL, 10.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFlashPath path;
    path.Add(CFlashCurve::Arc(c.rx, c.ry, kGeomPi / 2, c.sweep, 0.0, {0, 30}, {0, -30}));
    path.ConvertArcs();
    ASSERT_GE(path.Size(), 1u);
    // As many lines as segments means that nothing else is left, neither an arc nor a quadratic.
    EXPECT_EQ(GeomCount(path, FlashCurveType::kLine), static_cast<int>(path.Size()));
    for (const CFlashCurve& s : path.Segments()) EXPECT_TRUE(GeomFinite(s));
  }
}

TEST(FlashCubics, SimpleCasesConvertWithoutSplitting) {
  // Cubics that one line, one quadratic or nothing at all can replace. A cubic whose four points
  // coincide vanishes, leaving an empty path; the type in that row is not used.
  struct Case {
    const char* what;
    KV_DPOINT p0, c1, c2, p3;
    size_t segments;
    FlashCurveType type;
  } cases[] = {
      {"controls on the ends", {0, 0}, {0, 0}, {100, 50}, {100, 50}, 1, FlashCurveType::kLine},
      {"all on one line", {0, 0}, {10, 10}, {20, 20}, {90, 90}, 1, FlashCurveType::kLine},
      {"gentle bow", {0, 0}, {30, 20}, {70, 20}, {100, 0}, 1, FlashCurveType::kQuadratic},
      {"controls coincide", {0, 0}, {50, 10}, {50, 10}, {100, 0}, 1, FlashCurveType::kQuadratic},
      {"all four equal", {7, 7}, {7, 7}, {7, 7}, {7, 7}, 0, FlashCurveType::kPoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFlashPath path;
    path.Add(CFlashCurve::Cubic(c.p0, c.c1, c.c2, c.p3));
    EXPECT_EQ(path.ApproximateCubics(), 0);
    ASSERT_EQ(path.Size(), c.segments);
    // The guard is needed because the vanished cubic leaves no first segment to look at.
    if (c.segments) EXPECT_EQ(path.Segments()[0].type, c.type);
  }
}

TEST(FlashCubics, GentleBowTakesTheTangentsMeetingPoint) {
  CFlashPath path;
  path.Add(CFlashCurve::Cubic({0, 0}, {30, 20}, {70, 20}, {100, 0}));
  path.ApproximateCubics();
  ASSERT_EQ(path.Size(), 1u);
  // The start tangent is y = 2x / 3 and the end tangent y = 2(100 - x) / 3. They meet at x = 50, y
  // = 100 / 3, which becomes the single control point.
  EXPECT_DOUBLE_EQ(path.Segments()[0].p[1].x, 50.0);
  EXPECT_NEAR(path.Segments()[0].p[1].y, 100.0 / 3.0, 1e-12);
}

// Curves that need splitting: an S, parallel end tangents (whose tangents never meet), a lopsided
// arch; and a wide one that needs none. The result is finite, continuous, made of lines and quadratics whose ends lie on the
// cubic, and stays within the tolerance of it.
TEST(FlashCubics, SplitCurvesStayFiniteAndClose) {
  // The wide arch needs no split because it is a quadratic in cubic form: with the control point
  // (3000, 4500), two thirds of the way from each end gives (2000, 3000) and (4000, 3000), its own
  // controls.
  struct Case {
    const char* what;
    KV_DPOINT p[4];
    bool splits;
  } cases[] = {
      {"S shape", {{0, 0}, {100, 300}, {200, -300}, {300, 0}}, true},
      {"parallel end tangents", {{0, 0}, {0, 400}, {400, 400}, {400, 0}}, true},
      {"lopsided arch", {{0, 0}, {200, 9000}, {2500, 6000}, {3000, 0}}, true},
      {"wide arch", {{0, 0}, {2000, 3000}, {4000, 3000}, {6000, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFlashPath path;
    path.Add(CFlashCurve::Cubic(c.p[0], c.p[1], c.p[2], c.p[3]));
    const int splits = path.ApproximateCubics();
    EXPECT_EQ(splits > 0, c.splits);
    // An upper bound on the work: a conversion that splits far more finely than these curves need
    // fails here even if its shape is right.
    EXPECT_LT(splits, 200);
    EXPECT_EQ(GeomCount(path, FlashCurveType::kCubic), 0);
    GeomExpectContinuous(path, 1e-9);
    EXPECT_DOUBLE_EQ(path.Segments().front().GetStart().x, c.p[0].x);
    EXPECT_DOUBLE_EQ(path.Segments().back().GetEnd().y, c.p[3].y);
    for (const CFlashCurve& s : path.Segments()) {
      EXPECT_TRUE(GeomFinite(s));
      // Each piece's middle lies near the cubic: search the cubic densely for the closest point.
      const KV_DPOINT mid =
          FlashEvalBezier(s.type == FlashCurveType::kLine ? 1 : 2, s.p.data(), 0.5);
      // Starts at infinity, and `fmin` passes over a NaN operand, so a piece whose distances are
      // all NaN leaves it infinite and fails the limit below.
      double best = HUGE_VAL;
      for (int k = 0; k <= 4000; ++k) best = std::fmin(best, FlashPointDistance(mid, FlashEvalBezier(3, c.p, k / 4000.0)));
      EXPECT_LT(best, 20.0);
    }
  }
}

TEST(FlashCubics, SShapeIsSplitAtItsMiddleFirst) {
  const KV_DPOINT p[4] = {{0, 0}, {100, 300}, {200, -300}, {300, 0}};
  CFlashPath path;
  path.Add(CFlashCurve::Cubic(p[0], p[1], p[2], p[3]));
  path.ApproximateCubics();
  // The middle of this S is (150, 0), where its bend changes direction. One quadratic cannot bend
  // both ways, so a piece has to end there.
  const KV_DPOINT half = FlashEvalBezier(3, p, 0.5);
  bool found = false;
  for (const CFlashCurve& s : path.Segments()) found = found || FlashSamePoint(s.GetEnd(), half);
  EXPECT_TRUE(found);
}

TEST(FlashCubics, CurvesThatNeverSettleStopAtTheSplitBudget) {
  const double nan = std::nan("");
  CFlashPath path;
  path.Add(CFlashCurve::Point({0, 0}));
  // NaN in the control points means no piece ever fits. The count returned is for the whole path:
  // three such curves together use up one budget, not one each.
  for (int i = 0; i < 3; ++i) path.Add(CFlashCurve::Cubic({0, 0}, {nan, 1}, {2, nan}, {3, 3}));
  path.Add(CFlashCurve::Cubic({0, 0}, {30, 20}, {70, 20}, {100, 0}));
  EXPECT_EQ(path.ApproximateCubics(), kFlashMaxCubicSplits);
  // The gentle curve after the damaged ones is still converted.
  EXPECT_EQ(path.Segments().back().type, FlashCurveType::kQuadratic);
}

TEST(FlashCubics, ManySegmentsConvertInOrder) {
  CFlashPath path;
  path.Add(CFlashCurve::Point({0, 0}));
  for (int i = 0; i < 1000; ++i) {
    const double x = i * 100.0;
    // Each arch has vertical, parallel end tangents and ends where the next one starts. Pieces put
    // back in the wrong place would show as a gap in the continuity check; the last arch ends at
    // 999 * 100 + 100 = 100000.
    path.Add(CFlashCurve::Cubic({x, 0}, {x, 400}, {x + 100, 400}, {x + 100, 0}));
  }
  path.ApproximateCubics();
  EXPECT_EQ(GeomCount(path, FlashCurveType::kCubic), 0);
  GeomExpectContinuous(path, 1e-9);
  EXPECT_DOUBLE_EQ(path.Segments().back().GetEnd().x, 100000.0);
}

TEST(FlashJoin, NearlyClosedOutlineIsClosedExactly) {
  // The gap is the distance from the last end, (gap, 0), to the start at the origin. The limit is
  // exclusive: 9.999 is closed, 10 is not.
  struct Case {
    double gap;
    bool closed;
  } cases[] = {{9.0, true}, {9.999, true}, {10.0, false}, {30.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    CFlashPath path;
    path.Add(CFlashCurve::Point({0, 0}));
    path.Add(CFlashCurve::Line({0, 0}, {100, 0}));
    path.Add(CFlashCurve::Line({101, 0}, {101, 100}));  // starts off the previous end
    path.Add(CFlashCurve::Quadratic({100, 100}, {50, 150}, {c.gap, 0}));
    path.JoinSegments();
    GeomExpectContinuous(path, 0.0);
    // The line that starts 1 to the right is shifted by -1 at both ends, so it ends at (100, 100),
    // exactly where the quadratic begins. Moving its start alone would have tilted it.
    EXPECT_EQ(path.Segments()[2].GetEnd().x, 100.0);  // moved as a whole
    EXPECT_EQ(FlashSamePoint(path.Segments().back().GetEnd(), {0, 0}), c.closed);
  }
}

TEST(FlashTrim, CutsWhereTheSegmentCrossesTheCircle) {
  // In each case the end to be trimmed is the circle's centre and the other end lies well outside
  // the radius of 40, so there is a crossing to find.
  struct Case {
    const char* what;
    CFlashCurve segment;
    FlashTrimEnd end;
  } cases[] = {
      {"line, start", CFlashCurve::Line({0, 0}, {100, 0}), FlashTrimEnd::kStart},
      {"line, end", CFlashCurve::Line({-100, 30}, {0, 0}), FlashTrimEnd::kEnd},
      {"quadratic, start", CFlashCurve::Quadratic({0, 0}, {50, 80}, {100, 0}), FlashTrimEnd::kStart},
      {"quadratic, end", CFlashCurve::Quadratic({100, 0}, {50, 80}, {0, 0}), FlashTrimEnd::kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Trimming changes the segment in place, so it works on a copy and the end to be kept is noted
    // beforehand.
    CFlashCurve s = c.segment;
    const KV_DPOINT kept = c.end == FlashTrimEnd::kStart ? s.GetEnd() : s.GetStart();
    const KV_DPOINT cut = s.TrimToRadius({0, 0}, 40.0, c.end);
    // The cut is found approximately: a distance between 38 and 42 from the centre is accepted.
    EXPECT_LE(std::fabs(FlashPointDistance(cut, {0, 0}) - 40.0), 2.0);
    const KV_DPOINT newEnd = c.end == FlashTrimEnd::kStart ? s.GetStart() : s.GetEnd();
    EXPECT_TRUE(FlashSamePoint(newEnd, cut));
    EXPECT_TRUE(FlashSamePoint(c.end == FlashTrimEnd::kStart ? s.GetEnd() : s.GetStart(), kept));
  }
}

TEST(FlashTrim, ASegmentThatNeverMeetsTheCircleStillEnds) {
  // The line is 1 long and the radius a million, so no point on it is far enough out. The search
  // still has to end and return a finite point.
  CFlashCurve s = CFlashCurve::Line({0, 0}, {1, 0});
  const KV_DPOINT cut = s.TrimToRadius({0, 0}, 1e6, FlashTrimEnd::kStart);
  EXPECT_TRUE(std::isfinite(cut.x));
  CFlashCurve arc = CFlashCurve::Arc(1, 1, 0, 1, 0, {1, 0}, {0, 1});
  const KV_DPOINT none = arc.TrimToRadius({0, 0}, 1, FlashTrimEnd::kEnd);
  // An arc is not trimmed: the returned point is the origin and the segment keeps its start. Arcs
  // have to be converted before they can be cut.
  EXPECT_EQ(none.x, 0.0);
  EXPECT_EQ(arc.p[0].x, 1.0);
}

TEST(FlashUnits, FitFactorKeepsTheStageBetweenLimits) {
  // The larger side decides. At 8 twips a unit, 3000 gives 24000, brought down to 15000; 100 gives
  // 800, brought up to 2000. Anything between 2000 and 15000 keeps the factor 1.
  struct Case {
    double width, height, fit;
  } cases[] = {
      {3000, 2000, 15000.0 / 24000.0},  // 24000 x 16000 twips, shrunk
      {100, 50, 2.5},                   // 800 x 400 twips, enlarged
      {2000, 100, 15000.0 / 16000.0},
      {250, 1000, 1.0},  // one side already 2000 twips
      {1000, 1000, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto units = CFlashMovieUnits::Make(c.width, c.height, kFlashUnitsTimes8, 20, 1.0, 1.0, nullptr);
    ASSERT_TRUE(units);
    EXPECT_DOUBLE_EQ(units->FitFactor(), c.fit);
    const int32_t larger = std::max(units->ToTwipsX(units->StageWidth()), units->ToTwipsY(units->StageHeight()));
    EXPECT_LE(larger, kFlashMaxStageTwips);
    // Conversion truncates, so a stage enlarged to exactly the minimum may come out one twip
    // short; with the factor 1 nothing is rounded and the full minimum must hold.
    EXPECT_GE(larger, c.fit == 1.0 ? kFlashMinStageTwips : kFlashMinStageTwips - 1);
  }
}

TEST(FlashUnits, ConversionsTruncateAndSaturate) {
  // A stage of 8000 twips is within the limits, so the factor stays 1 and a unit is 8 twips.
  // Truncation goes towards zero on both sides, out-of-range values stop at the int32 limits and
  // NaN gives 0.
  const CFlashMovieUnits u = *CFlashMovieUnits::Make(1000, 1000, kFlashUnitsTimes8, 20, 1.0, 1.0, nullptr);
  EXPECT_EQ(u.ToTwipsX(1.99), 15);  // trunc(15.92)
  EXPECT_EQ(u.ToTwipsY(-1.99), -15);
  EXPECT_EQ(u.ToTwipsX(1e300), INT32_MAX);
  EXPECT_EQ(u.ToTwipsX(-1e300), INT32_MIN);
  EXPECT_EQ(u.ToTwipsX(std::nan("")), 0);
  // The horizontal and vertical scales differ here: 10 units become 9 twips across and 10 down.
  const CFlashMovieUnits skew = *CFlashMovieUnits::Make(4000, 3000, kFlashUnitsTwips, 20, 0.9, 1.0, nullptr);
  EXPECT_EQ(skew.ToTwipsX(10), 9);
  EXPECT_EQ(skew.ToTwipsY(10), 10);
  EXPECT_EQ(skew.ToTwipsAvg(10), 9);  // (10 + 9) / 2
  // An unknown unit code yields no conversion at all, and passing no error string is allowed.
  EXPECT_EQ(CFlashMovieUnits::Make(1000, 1000, 7, 20, 1.0, 1.0, nullptr).has_value(), false);
}

TEST(FlashUnits, AnEmptyStageIsRefusedWithAMessage) {
  // One side without extent is enough to refuse the stage, as in 500 x 0. The row 0.1 x 0.05 is
  // positive but comes to 0.8 x 0.4 twips, less than one whole twip.
  struct Case {
    double width, height;
  } cases[] = {{0, 0}, {0.1, 0.05}, {-10, -10}, {std::nan(""), 0}, {500, 0}};
  for (const Case& c : cases) {
    std::u16string error;
    EXPECT_FALSE(CFlashMovieUnits::Make(c.width, c.height, kFlashUnitsTimes8, 20, 1.0, 1.0, &error));
    EXPECT_EQ(error, kFlashEmptyStage);
  }
}
