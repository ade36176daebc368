/*
 * Exercises the spline rows of a geometry section from flattening and handle dragging to fitting a
 * run of freehand points. SplineRun supplies the shared setup, a start row, a spline start and one
 * knot with known control points, and each test that uses it builds its own copy because fitting
 * changes the rows. The later tests move from a single FitPoint decision to FitSplineToPoints,
 * which builds a whole section from raw points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/spline_fit.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"

namespace {

// Start(0, 0), SplineStart(0, 0) with K (0, 50), knot (100, 0) with K (100, 50).
struct SplineRun {
  SplineRun() {
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    auto s = std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{0, 0});
    // The raw pointer is taken before the move because the section owns the row afterwards. start
    // and knot are borrowed and stay valid only while section keeps these rows.
    start = s.get();
    section.AppendRow(std::move(s));
    auto k = std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{100, 0});
    knot = k.get();
    section.AppendRow(std::move(k));
    start->SetControl({0, 50});
    knot->SetControl({100, 50});
  }
  CKVGeometry section;
  CKVSplineStart* start = nullptr;
  CKVSplineSegment* knot = nullptr;
};

// Indexes 1 and 33 are the curve's ends, so 17 is its middle, t = 0.5. There y = 3/8 * 50 + 3/8 *
// 50 = 37.5 and x = 3/8 * 100 + 1/8 * 100 = 50. The knot's own K shapes the incoming curve; its
// mirror image (100, -50) would give y = 0.
TEST(SplineRows, KnotFlattensIntoThirtyFourBezierPoints) {
  SplineRun run;
  run.knot->Flatten();
  const auto& points = run.knot->GetPoints();
  ASSERT_EQ(points.size(), 34u);
  EXPECT_EQ(points[0].x, 0.0);
  EXPECT_EQ(points[1].x, 0.0);
  EXPECT_EQ(points[1].y, 0.0);
  EXPECT_EQ(points[17].x, 50.0);
  EXPECT_EQ(points[17].y, 37.5);
  EXPECT_EQ(points.back().x, 100.0);
  EXPECT_EQ(points.back().y, 0.0);
}

TEST(SplineRows, MirroredControlPointAndItsHandle) {
  CKVSplineSegment knot(nullptr, {10, 10});
  knot.SetControl({12, 15});
  // Kind 3 is K reflected through the knot: 2 * 10 - 12 = 8 and 2 * 10 - 15 = 5.
  KV_DPOINT m = knot.GetPointOfKind(3);
  EXPECT_EQ(m.x, 8.0);
  EXPECT_EQ(m.y, 5.0);
  KVHandleHit hit;
  hit.handle = 3;
  // Dragging the mirrored handle by (1, 1) takes it to (9, 6), so K moves the opposite way, from
  // (12, 15) to (11, 14).
  knot.MoveHandle(hit, 1, 1, nullptr);
  EXPECT_EQ(knot.GetControl().x, 11.0);
  EXPECT_EQ(knot.GetControl().y, 14.0);
  EXPECT_EQ(knot.GetPointOfKind(7).x, 0.0);
}

TEST(SplineRows, StartWithoutAKnotAfterItHasNoHandle) {
  SplineRun run;
  KVHandleHit hit;
  // The last argument is the row that follows. The same point lies exactly on K in both calls, so
  // only the null row makes the second one miss.
  EXPECT_TRUE(run.start->HitTestHandle({1, 1}, {0, 50}, 5, hit, run.knot));
  EXPECT_EQ(hit.kind, KVHandleHit::kControlHandle);
  KVHandleHit none;
  EXPECT_FALSE(run.start->HitTestHandle({1, 1}, {0, 50}, 5, none, nullptr));
}

TEST(SplineRows, FitPointAcceptsDeviationsBelowTheTolerance) {
  // Percent 50 and scale 1: tolerance 35.
  struct Case {
    double deviation;
    bool newKnot;
  } cases[] = {{34.9, false}, {35.1, true}, {60.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviation);
    SplineRun run;
    run.knot->SetFitPoint(nullptr, {10, 0}, 50, nullptr);
    // Seen from the run's start the point lies square to the fit point (10, 0), so the whole
    // distance between them is the deviation.
    KV_DPOINT point{0, std::sqrt(c.deviation * c.deviation - 100)};
    // A true result asks the caller for a new knot and leaves this one at y = 0; a false one has
    // already moved the knot's end to the point. For 34.9 the point is at about (0, 33.44).
    EXPECT_EQ(run.knot->FitPoint(nullptr, point, 50, 1.0), c.newKnot);
    EXPECT_EQ(run.knot->GetEndPoint().y, c.newKnot ? 0.0 : point.y);
  }
}

TEST(SplineRows, AutoControlPointWithZeroPercentSitsOnTheKnot) {
  SplineRun run;
  run.knot->AutoControlPoint(nullptr, 0);
  EXPECT_EQ(run.knot->GetControl().x, 100.0);
  EXPECT_EQ(run.knot->GetControl().y, 0.0);
}

// The row limit also covers empty input, which may leave at most two rows. Repeated and single
// points give zero-length steps, where a division by the length would show up as a non-finite
// coordinate.
TEST(SplineRows, FreehandFittingIsBoundedAndFinite) {
  struct Case {
    const char* what;
    int count;
    bool repeated;
  } cases[] = {{"hundred thousand points on a wave", 100000, false},
               {"the same point again and again", 1000, true},
               {"one point", 1, false},
               {"none", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<KV_DPOINT> points;
    for (int i = 0; i < c.count; ++i) {
      double x = c.repeated ? 5.0 : i * 0.5;
      points.push_back({x, c.repeated ? 5.0 : 400 * std::sin(x / 300)});
    }
    CKVGeometry section;
    FitSplineToPoints(section, points, 50, 1.0);
    EXPECT_LE(section.RowCount(), c.count + 2);
    section.FlattenAll();
    for (int32_t i = 0; i < section.RowCount(); ++i) {
      for (const KV_DPOINT& p : section.GetRow(i)->GetPoints()) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      }
    }
    // Only the wave has to produce several knots, and its last row must end exactly on the last
    // input point, x = 49999.5.
    if (c.count > 1 && !c.repeated) {
      EXPECT_GT(section.RowCount(), 3);
      EXPECT_EQ(section.GetRow(section.RowCount() - 1)->GetEndPoint().x, points.back().x);
    }
  }
}

}  // namespace
