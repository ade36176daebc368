/*
 * Exercises line and arc rows inside a geometry section: finding an arc's circle, flattening it to
 * chords, bounding it, and editing it by dragging, splitting or changing its kind. An arc is
 * defined by the previous row's end point, its own end point and a control point held in its A and
 * B cells, so a row has to be linked into a section before its circle can be worked out. Most
 * expected values come from one half circle, (0, 0) to (100, 0) through (50, 50), whose results
 * can be checked by hand. Mirrored control points show that a result does not depend on the
 * direction of drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/base/arc_geometry.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"

namespace {

// A section Start(p0) -> ArcTo(e) with control point k.
struct ArcFixture {
  // The row's constructor takes just the end point and puts the control point there too, so A and
  // B are overwritten afterwards to give the arc its bulge.
  ArcFixture(KV_DPOINT p0, KV_DPOINT k, KV_DPOINT e) {
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, p0));
    auto row = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, e);
    arc = row.get();
    section.AppendRow(std::move(row));
    arc->GetACell()->SetDouble(k.x);
    arc->GetBCell()->SetDouble(k.y);
  }
  CKVGeometry section;
  CKVLineSegment* arc = nullptr;
};

// The point lies on the arc's own side of the chord (same sign of turn as the control point).
double SideOfChord(const KV_DPOINT& p0, const KV_DPOINT& e, const KV_DPOINT& p) {
  return (e.x - p0.x) * (p.y - p0.y) - (e.y - p0.y) * (p.x - p0.x);
}

TEST(ArcRows, HalfCircleHasItsCentreRadiusAndSixtyChords) {
  ArcFixture f({0, 0}, {50, 50}, {100, 0});
  KVArc arc;
  ASSERT_TRUE(f.arc->GetArcCenter(arc));
  EXPECT_NEAR(arc.centre.x, 50.0, 1e-9);
  EXPECT_NEAR(arc.centre.y, 0.0, 1e-9);
  EXPECT_NEAR(arc.radius, 50.0, 1e-9);
  // Seen from the centre (50, 0), the start (0, 0) lies at angle pi. The sweep is negative because
  // the arc passes through pi/2, the control point's side, on its way to angle 0.
  EXPECT_NEAR(arc.start, KV_PI, 1e-9);
  EXPECT_NEAR(arc.sweep, -KV_PI, 1e-9);
  f.arc->Flatten();
  ASSERT_EQ(f.arc->GetPoints().size(), 60u);  // 59 inner points and the end
  // Sixty chords over 180 degrees are 3 degrees each. Index 29 is the thirtieth point, 90 degrees
  // along, which is the top of the circle.
  EXPECT_NEAR(f.arc->GetPoints()[29].x, 50.0, 1e-9);
  EXPECT_NEAR(f.arc->GetPoints()[29].y, 50.0, 1e-9);
  EXPECT_EQ(f.arc->GetPoints().back().x, 100.0);
}

TEST(ArcRows, TenDegreeArcIsTenChords) {
  double half = 5.0 * KV_PI / 180;
  KV_DPOINT p0{100 * std::cos(-half), 100 * std::sin(-half)};
  KV_DPOINT e{100 * std::cos(half), 100 * std::sin(half)};
  ArcFixture f(p0, {100, 0}, e);
  f.arc->Flatten();
  // Chords of 3 degrees, as in the half circle, would give four here. A short arc is therefore cut
  // more finely than its angle alone would ask for.
  EXPECT_EQ(f.arc->GetPoints().size(), 10u);
}

TEST(ArcRows, DegenerateArcsAreStraightAndFinite) {
  struct Case {
    const char* what;
    KV_DPOINT p0, k, e;
    // Expected size after Flatten: 1 means the end point alone, a straight line. It is 0 when the
    // chord is shorter than one unit, as with the 0.5 long one below.
    size_t points;
  } cases[] = {
      {"control point on the chord", {0, 0}, {50, 0}, {100, 0}, 1},
      {"control point on the start", {0, 0}, {0, 0}, {100, 0}, 1},
      {"control point on the end", {0, 0}, {100, 0}, {100, 0}, 1},
      {"all three coincide", {7, 7}, {7, 7}, {7, 7}, 0},
      {"chord under one unit", {0, 0}, {0.3, 0.4}, {0.5, 0}, 0},
      {"nearly collinear far away", {1e300, 1e300}, {2e300, 2e300 + 1e290}, {3e300, 3e300}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArcFixture f(c.p0, c.k, c.e);
    KVArc arc;
    // Arbitrary values that show what a failed GetArcCenter touches: it zeroes the radius but
    // leaves start and sweep alone, so callers must check the result before using the angles.
    arc.start = 1.25;
    arc.sweep = -0.5;
    EXPECT_FALSE(f.arc->GetArcCenter(arc));
    EXPECT_EQ(arc.radius, 0.0);
    EXPECT_EQ(arc.start, 1.25);  // left as the caller set it
    f.arc->Flatten();
    ASSERT_EQ(f.arc->GetPoints().size(), c.points);
    for (const KV_DPOINT& p : f.arc->GetPoints()) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // The box starts inside out, so the first point added replaces both corners. Even the row with
    // coordinates near 1e300, where squared lengths overflow a double, must leave it finite.
    KV_DPOINT min{1e308, 1e308}, max{-1e308, -1e308};
    f.arc->AddToBounds(min, max);
    EXPECT_TRUE(std::isfinite(min.x) && std::isfinite(max.y));
    EXPECT_EQ(f.arc->SimplifyCurve(nullptr, nullptr, false), kRowLineTo);
  }
}

TEST(ArcRows, NewArcFromAPointIsStraight) {
  CKVLineSegment row(kRowArcTo, nullptr, {30, 40});
  EXPECT_TRUE(row.IsStraight());
  EXPECT_EQ(row.GetACell()->GetDouble(), 30.0);
  EXPECT_EQ(row.GetCCell(), nullptr);  // C and D belong to elliptical arcs
}

TEST(ArcRows, ControlPointSideChoosesTheComplementaryArc) {
  ArcFixture above({0, 0}, {50, 50}, {100, 0});
  ArcFixture below({0, 0}, {50, -50}, {100, 0});
  KVArc a, b;
  ASSERT_TRUE(above.arc->GetArcCenter(a));
  ASSERT_TRUE(below.arc->GetArcCenter(b));
  // The sign of the sweep carries the side: through (50, 50) the angle falls from pi to 0, through
  // (50, -50) it rises from pi to 2 pi.
  EXPECT_LT(a.sweep, 0);
  EXPECT_GT(b.sweep, 0);
}

TEST(ArcRows, BoundsOfAQuarterArcWithoutAxisPointAreItsEnds) {
  // Centre (0, 0), radius 100, from 10 to 80 degrees: no axis point inside.
  auto at = [](double degrees) {
    return KV_DPOINT{100 * std::cos(degrees * KV_PI / 180), 100 * std::sin(degrees * KV_PI / 180)};
  };
  // Without an axis point the extremes are the ends: x runs from 100 cos 80 = 17.4 to 100 cos 10 =
  // 98.5. Taking the whole circle's box would give 100.
  ArcFixture f(at(10), at(45), at(80));
  KV_DPOINT min{1e9, 1e9}, max{-1e9, -1e9};
  f.arc->AddToBounds(min, max);
  EXPECT_NEAR(min.x, at(80).x, 1e-9);
  EXPECT_NEAR(max.x, at(10).x, 1e-9);
  EXPECT_NEAR(min.y, at(10).y, 1e-9);
  EXPECT_NEAR(max.y, at(80).y, 1e-9);

  // This arc does cross an axis direction, at 90 degrees, so its box must reach y = 50 although
  // both ends have y = 0.
  ArcFixture half({0, 0}, {50, 50}, {100, 0});
  min = {1e9, 1e9};
  max = {-1e9, -1e9};
  half.arc->AddToBounds(min, max);
  EXPECT_NEAR(max.y, 50.0, 1e-9);  // the top of the circle
}

// Recentring and splitting keep the arc on the side its control point was on, whichever way it
// was drawn.
TEST(ArcRows, RecenterKeepsTheArcOnItsSideBothWays) {
  for (double side : {50.0, -50.0}) {
    SCOPED_TRACE(side);
    ArcFixture f({0, 0}, {50, side}, {100, 0});
    f.arc->SetEndPoint(0, 100 * (side > 0 ? 0 : 0));
    f.arc->SetEndPoint(100, 0);
    // Put the control point off-centre, still on the circle.
    KVArc before;
    ASSERT_TRUE(f.arc->GetArcCenter(before));
    // A fifth of the half turn is 36 degrees from the start. For side 50 that is about (9.5,
    // 29.4), the same circle with an uneven split, and recentring must bring it back to (50, 50).
    KV_DPOINT offCentre = CirclePoint(before.centre, before.radius, before.start + before.sweep * 0.2);
    f.arc->GetACell()->SetDouble(offCentre.x);
    f.arc->GetBCell()->SetDouble(offCentre.y);
    f.arc->RecenterControlPoint(nullptr, nullptr);
    KV_DPOINT k = f.arc->GetControlPointValue();
    EXPECT_NEAR(k.x, 50.0, 1e-6);
    EXPECT_NEAR(k.y, side, 1e-6);
  }
}

TEST(ArcRows, SplitIntoTwoFollowsTheOldArcBothWays) {
  for (double side : {50.0, -50.0}) {
    SCOPED_TRACE(side);
    ArcFixture f({0, 0}, {50, side}, {100, 0});
    // Insert R ending at the arc's middle in front of the arc.
    auto inserted = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{50, side});
    CKVLineSegment* r = inserted.get();
    ASSERT_TRUE(f.section.InsertRow(nullptr, std::move(inserted), 0, false));
    // The refit comes after the insertion because it needs the new row's place between the start
    // and the old arc. Both rows then get new control points, since the old one at (50, side) is
    // now the joint.
    r->RefitAfterSplit(nullptr, f.arc, nullptr);
    // Each half is a quarter circle whose middle lies 45 degrees from the vertical through the
    // centre (50, 0): offsets of 50 * sqrt(0.5) = 35.36, so the control points are near x = 14.64
    // and x = 85.36.
    double s = std::sqrt(0.5) * 50;
    KV_DPOINT rk = r->GetControlPointValue();
    KV_DPOINT nk = f.arc->GetControlPointValue();
    EXPECT_NEAR(rk.x, 50 - s, 1e-6);
    EXPECT_NEAR(rk.y, side > 0 ? s : -s, 1e-6);
    EXPECT_NEAR(nk.x, 50 + s, 1e-6);
    EXPECT_NEAR(nk.y, side > 0 ? s : -s, 1e-6);
    // A positive product means both points turn the same way from the chord, so the test holds for
    // either side without knowing the sign.
    EXPECT_GT(SideOfChord({0, 0}, {100, 0}, rk) * SideOfChord({0, 0}, {100, 0}, {50, side}), 0);
  }
}

TEST(ArcRows, DraggingAnEndKeepsTheArcsShape) {
  ArcFixture f({0, 0}, {50, 50}, {100, 0});
  KVHandleHit hit;
  hit.kind = KVHandleHit::kVertex;
  hit.handle = 0;
  hit.rows.push_back(f.arc);
  // The end moves from (100, 0) to (200, 0): the similarity about (0, 0) doubles the arc.
  f.arc->MoveHandle(hit, 100, 0, nullptr);
  EXPECT_EQ(f.arc->GetEndPoint().x, 200.0);
  EXPECT_NEAR(f.arc->GetControlPointValue().x, 100.0, 1e-9);
  EXPECT_NEAR(f.arc->GetControlPointValue().y, 100.0, 1e-9);
}

TEST(LineRows, HandlesAndKindChanges) {
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  auto line = std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{100, 0});
  CKVLineSegment* row = line.get();
  section.AppendRow(std::move(line));
  EXPECT_EQ(row->GetPointOfKind(1).x, 50.0);  // the chord's middle

  KVHandleHit hit;
  // The first pair is the half size of the pick box. The probe (51, 1) is one unit off the line's
  // middle (50, 0) on both axes, well within 2.
  ASSERT_TRUE(section.HitTest({2, 2}, {51, 1}, 5, hit));
  EXPECT_EQ(hit.kind, KVHandleHit::kControlPoint);
  EXPECT_EQ(hit.handle, 1);
  EXPECT_EQ(hit.row, 1);

  // Acting on the middle handle of a straight line turns it into an arc whose control point starts
  // at the chord's middle. Going back with ToLine drops the cells again.
  row->RecalcDependents(nullptr, hit, nullptr);
  EXPECT_EQ(row->GetKind(), kRowArcTo);
  EXPECT_EQ(row->GetControlPointValue().x, 50.0);
  row->ToLine(nullptr, nullptr);
  EXPECT_EQ(row->GetKind(), kRowLineTo);
  EXPECT_EQ(row->GetACell(), nullptr);

  // The pick box: exactly 1e-8 beyond the tolerance still hits, further does not.
  KVHandleHit vertex;
  EXPECT_TRUE(row->HitTestHandle({2, 2}, {102 + 1e-8, 0}, 6, vertex, nullptr));
  EXPECT_EQ(vertex.kind, KVHandleHit::kVertex);
  KVHandleHit miss;
  EXPECT_FALSE(row->HitTestHandle({2, 2}, {102.001, 0}, 6, miss, nullptr));
}

TEST(LineRows, SetKindKeepsTheMarks) {
  CKVLineSegment row(kRowLineTo, nullptr);
  row.SetFlags(0x81);
  row.SetKind(kRowArcTo);
  // The mark 0x80 shares the flags with the row kind: SetKind swaps 0x01 for 0x04 and must leave
  // the high bit set.
  EXPECT_EQ(row.GetFlags(), 0x84);
}

TEST(LineRows, CloneOfAnEllipseCopiesItsCellsAndReferencePoint) {
  CKVLineSegment start(kRowLineTo, nullptr, {0, 0});
  CKVLineSegment row(kRowEllipseTo, &start, {100, 0});
  row.GetCCell()->SetDouble(2.0);
  row.GetDCell()->SetDouble(0.5);
  row.SetReferencePoint({0.25, 0.75});
  std::unique_ptr<CKVSegment> copy = row.Clone();
  auto* line = copy->AsLineSegment();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetKind(), kRowEllipseTo);
  EXPECT_EQ(line->GetCCell()->GetDouble(), 2.0);
  EXPECT_EQ(line->GetDCell()->GetDouble(), 0.5);
  EXPECT_EQ(line->GetReferencePoint().y, 0.75);
  // The copy keeps the link to the same previous row, so it has to be relinked if it is placed
  // elsewhere.
  EXPECT_EQ(line->GetPrevious(), &start);

  CKVLineSegment plain(kRowLineTo, nullptr);
  // Assigning a plain line over an ellipse must also remove the cells the line does not have, not
  // just copy the ones it does.
  line->AssignLine(plain);
  EXPECT_FALSE(line->HasArcCells());
}

}  // namespace
