/*
 * Follows line-end heads from their built-in table through scaling, placement and drawing to
 * storage. A head has its own coordinates with an attach point, bounds and figures, and a size
 * code scales them. Placement finds where the scaled attach distance from the tip meets the line;
 * that gives the angle and, for heads that stop the line, its new end point. Bounds and hit tests
 * work from the same distance on an outline, and stored heads must come back with their figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/base/draw/arrow.h"
#include "model/cells/index_decoder.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/support/memory_archive.h"

namespace {

// Codes start at 1 and the table at 0, so code must lie in 1 to 60; 0 would wrap to a huge index.
const CKVArrow& BuiltInHead(int32_t code) { return BuiltInArrows()[static_cast<size_t>(code - 1)]; }

TEST(BuiltInArrowheads, AttachPointsBoundsAndFlagsFollowTheTable) {
  // A sample of ten heads. Heads 1 and 2 share attach point and bounds and differ in lineToTip:
  // with it set the line keeps its length, without it the line is cut, as the placement cases
  // below show.
  struct HeadCase {
    int32_t code;
    int32_t attachX;
    RECT bounds;
    uint8_t lineToTip;
    size_t figures;
  };
  const HeadCase cases[] = {
      {1, 20, {0, -20, 20, 20}, 1, 1},    {2, 20, {0, -20, 20, 20}, 0, 1},
      {10, 3, {0, -16, 3, 16}, 0, 1},     {26, 30, {0, -15, 60, 15}, 0, 1},
      {29, 40, {3, -18, 40, 18}, 0, 2},   {43, 30, {0, -15, 30, 0}, 1, 1},
      {44, 30, {0, 0, 30, 15}, 1, 1},     {42, 70, {0, -15, 70, 15}, 1, 3},
      {57, 60, {-15, -15, 60, 15}, 0, 5}, {60, 45, {-15, -15, 45, 15}, 0, 2},
  };
  ASSERT_EQ(BuiltInArrows().size(), 60u);
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.code);
    const CKVArrow& head = BuiltInHead(c.code);
    EXPECT_EQ(head.attach, (POINT{c.attachX, 0}));
    EXPECT_EQ(head.bounds.left, c.bounds.left);
    EXPECT_EQ(head.bounds.top, c.bounds.top);
    EXPECT_EQ(head.bounds.right, c.bounds.right);
    EXPECT_EQ(head.bounds.bottom, c.bounds.bottom);
    EXPECT_EQ(head.lineToTip, c.lineToTip);
    EXPECT_EQ(head.figures.size(), c.figures);
  }
}

TEST(BuiltInArrowheads, EveryFigurePointLiesInsideItsHeadsBounds) {
  for (int32_t code = 1; code <= kBuiltInArrowCount; ++code) {
    const CKVArrow& head = BuiltInHead(code);
    for (const ArrowPoly& figure : head.figures) {
      for (const KV_DPOINT& p : figure.GetPoints()) {
        // The bounds are whole numbers and the points can be computed ones, so the slack takes up
        // rounding only.
        EXPECT_GE(p.x, head.bounds.left - 1e-9) << code;
        EXPECT_LE(p.x, head.bounds.right + 1e-9) << code;
        EXPECT_GE(p.y, head.bounds.top - 1e-9) << code;
        EXPECT_LE(p.y, head.bounds.bottom + 1e-9) << code;
      }
    }
  }
}

TEST(BuiltInArrowheads, AnEllipseIsOnePointPerTwoDegreesEndingWhereItStarted) {
  const ArrowPoly& circle = BuiltInHead(12).figures[0];
  ASSERT_EQ(circle.elements.size(), 1u);
  EXPECT_EQ(circle.elements[0]->GetKind(), ArrowPathSegment::kArc);
  EXPECT_EQ(circle.elements[0]->GetPointCount(), 180);
  const std::vector<KV_DPOINT> points = circle.GetPoints();
  // KV_PI / 90 is two degrees, so the first step from (15, 0) goes to about (14.991, -0.523).
  EXPECT_NEAR(points[1].x, 15 * std::cos(KV_PI / 90), 1e-9);
  EXPECT_NEAR(points[1].y, -15 * std::sin(KV_PI / 90), 1e-9);  // counter-clockwise, y up
  EXPECT_NEAR(points.back().x, 15.0, 1e-6);
  EXPECT_NEAR(points.back().y, 0.0, 1e-6);
  // Without a positive radius or a sweep an arc adds nothing.
  EXPECT_EQ(ArrowPathSegmentArc({0, 0, 0, 10}, 0, 360).GetPointCount(), 0);
  EXPECT_EQ(ArrowPathSegmentArc({0, 0, 10, 10}, 0, 0).GetPointCount(), 0);
  // The direction of the sweep does not matter to the count, and a part step is dropped: 91 / 2 =
  // 45.5 gives 45.
  EXPECT_EQ(ArrowPathSegmentArc({0, 0, 10, 10}, 0, -91).GetPointCount(), 45);
}

TEST(ArrowheadScale, SizeCodesAndScaledGeometry) {
  // Codes outside 0 to 4 scale by 1.0, the same as code 2. The factors are exact in binary, so
  // they can be compared with EXPECT_EQ.
  const std::pair<int32_t, double> scales[] = {{0, 0.5}, {1, 0.75}, {2, 1.0}, {3, 1.5},
                                               {4, 2.0}, {5, 1.0},  {-1, 1.0}};
  for (const auto& [code, scale] : scales) EXPECT_EQ(GetLineEndScale(code), scale) << code;
  const CKVArrow& head = BuiltInHead(26);
  // Head 26 has right 60, top -15 and attach 30: code 0 halves the first two, code 4 doubles the
  // last.
  const CKVArrow::ScaledBounds box = head.GetScaledBounds(0);
  EXPECT_EQ(box.right, 30.0);
  EXPECT_EQ(box.top, -7.5);
  EXPECT_EQ(head.GetScaledAttachPoint(4).x, 60.0);
}

struct PlacementCase {
  const char* name;
  int32_t code;
  bool atBegin;
  std::vector<KV_DPOINT> points;
  std::vector<KV_DPOINT> after;  // the polyline after a trimmed placement
  // In radians, from the tip into the line: 0 at the begin of a line running right, pi at its end.
  double angle;
};

TEST(ArrowheadPlacement, CutsTheLineBackOnlyForHeadsThatStopIt) {
  // The cut is the head's attach distance from the tip, 20 for head 2: points nearer than that go,
  // and a new point at that distance takes their place. Head 4 needs 40, but no point of its line
  // is more than about 14.1 from the tip, so nothing is cut and only the angle is set.
  const PlacementCase cases[] = {
      {"open head 1 keeps the line", 1, true, {{0, 0}, {100, 0}}, {{0, 0}, {100, 0}}, 0.0},
      {"filled head 2 cuts 20 at the begin", 2, true, {{0, 0}, {100, 0}}, {{20, 0}, {100, 0}},
       0.0},
      {"end side walks back from the last point", 2, false, {{0, 0}, {50, 0}, {100, 0}},
       {{0, 0}, {50, 0}, {80, 0}}, std::numbers::pi},
      {"points inside the circle are dropped", 2, true, {{0, 0}, {5, 0}, {10, 0}, {100, 0}},
       {{20, 0}, {100, 0}}, 0.0},
      {"the end side drops the points after the cut", 2, false,
       {{0, 0}, {90, 0}, {95, 0}, {100, 0}}, {{0, 0}, {80, 0}}, std::numbers::pi},
      {"shorter than the cut-back keeps every point", 4, true, {{0, 0}, {10, 0}, {10, 10}},
       {{0, 0}, {10, 0}, {10, 10}}, 0.0},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KV_DPOINT> points = c.points;
    int32_t count = static_cast<int32_t>(points.size());
    KVArrowPlacement placement;
    // No case expects 9.0, so an angle left unset shows up.
    placement.angle = 9.0;
    placement.trim = 1;
    BuiltInHead(c.code).ComputePlacement(1.0, points.data(), &count, c.atBegin, 2, placement);
    points.resize(static_cast<size_t>(count));
    ASSERT_EQ(points.size(), c.after.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, c.after[i].x, 1e-9) << i;
      EXPECT_NEAR(points[i].y, c.after[i].y, 1e-9) << i;
    }
    EXPECT_NEAR(placement.angle, c.angle, 1e-12);
  }
}

TEST(ArrowheadPlacement, WithoutPointsOrSegmentsTheCallersAngleStays) {
  KVArrowPlacement placement;
  placement.angle = 1.25;
  int32_t count = 0;
  BuiltInHead(2).ComputePlacement(1.0, nullptr, &count, true, 2, placement);
  EXPECT_EQ(placement.angle, 1.25);
  EXPECT_EQ(placement.t, -1.0);
  // Two equal points make a segment without direction, so there is no angle to take and nothing to
  // cut.
  KV_DPOINT same[2] = {{5, 5}, {5, 5}};
  count = 2;
  BuiltInHead(2).ComputePlacement(1.0, same, &count, false, 2, placement);
  EXPECT_EQ(placement.angle, 1.25);
  EXPECT_EQ(count, 2);
}

TEST(ArrowheadDrawing, SizeCodeFourDrawsTwiceAsLargeAsTwo) {
  std::vector<std::string> drawn;
  for (int32_t size : {2, 4}) {
    RecordingPort port;
    CKVPen pen;
    port.SelectPen(&pen);
    KV_DPOINT points[2] = {{0, 0}, {500, 0}};
    port.PolylineWithEnds(points, 2, 2, 0, size, 0.0);
    drawn.push_back(port.calls.at(0));
  }
  EXPECT_EQ(drawn[0], "Polygon 000000 20,20 0,0 20,-20 20,20");
  EXPECT_EQ(drawn[1], "Polygon 000000 40,40 0,0 40,-40 40,40");
}

TEST(ArrowheadDrawing, UnknownCodesDrawHeadOneAndAnEmptyOwnHeadDrawsNothing) {
  std::vector<CKVArrow> own(1);
  RecordingPort port;
  port.SetTables({nullptr, nullptr, &own});
  CKVPen pen;
  port.SelectPen(&pen);
  KV_DPOINT points[2] = {{0, 0}, {500, 0}};
  int count = 2;
  // Both codes lie past the 60 built-in heads, and the port's own table holds a single head
  // without figures. The expected calls are all that is recorded, so just one of the two codes
  // draws.
  port.DrawLineEnds(points, &count, 61, 62, 2, 0.0);
  // Head 1 is open: a polyline, and the line is not cut.
  EXPECT_EQ(port.calls, (std::vector<std::string>{"M 20,20", "L 0,0", "L 20,-20"}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(points[0].x, 0.0);
}

TEST(ArrowheadOutline, DirectionBoundsAndHits) {
  // The outline is split at x = 10 and the head sits at its end (100, 0), so 40 back lands on x =
  // 60 in the second row.
  const KVOutlineRows rows = {{{0, 0}, {10, 0}}, {{10, 0}, {100, 0}}};
  const CKVArrow& head = BuiltInHead(4);  // filled triangle 40 long, 40 wide
  KV_DPOINT attach;
  EXPECT_EQ(head.FindAttachOnOutline(rows, false, 2, attach), 1);
  EXPECT_NEAR(attach.x, 60.0, 1e-9);
  EXPECT_NEAR(head.GetOutlineEndAngle(rows, false, 2, 0.0), std::numbers::pi, 1e-12);  // atan2
  // A single point has no direction, so the caller's 0.5 comes back.
  EXPECT_NEAR(head.GetOutlineEndAngle({{{3, 3}}}, true, 2, 0.5), 0.5, 1e-12);

  // The box starts as the tip alone and is widened to take in the head: back to x = 60, and 20 to
  // either side.
  KV_DPOINT min{100, 0};
  KV_DPOINT max{100, 0};
  head.AddToBounds(min, max, rows, false, 2, 0.0, nullptr);
  EXPECT_NEAR(min.x, 60.0, 1e-9);
  EXPECT_NEAR(min.y, -20.0, 1e-9);
  EXPECT_NEAR(max.y, 20.0, 1e-9);
  KV_DPOINT roughMin{100, 0};
  KV_DPOINT roughMax{100, 0};
  // The rough box may be larger than the exact one but must contain it, hence the one-sided
  // comparisons.
  head.AddRoughBounds(roughMin, roughMax, rows, false, 2);
  EXPECT_LE(roughMin.x, min.x);
  EXPECT_LE(roughMin.y, min.y);
  EXPECT_GE(roughMax.y, max.y);

  EXPECT_TRUE(head.HitTest({80, 0}, 1.0, rows, false, 2));    // inside the filled triangle
  // The point is 1.5 away from the corner at (60, 20), within the tolerance of 2.
  EXPECT_TRUE(head.HitTest({60, 21.5}, 2.0, rows, false, 2));  // near its back edge
  EXPECT_FALSE(head.HitTest({40, 0}, 1.0, rows, false, 2));
  EXPECT_FALSE(head.HitTest({50, 50}, 1.0, {{{0, 0}, {1, 0}}}, true, 2));  // no attach point
  // At size 4 the head reaches twice as far back.
  EXPECT_TRUE(head.HitTest({30, 0}, 1.0, rows, false, 4));
}

TEST(ArrowheadOwnership, CopiesOwnTheirElements) {
  std::vector<CKVArrow> heads(BuiltInArrows().begin(), BuiltInArrows().begin() + 3);
  CKVArrow copy = heads[1];
  heads.clear();  // the copy's elements must outlive the originals
  ASSERT_EQ(copy.figures.size(), 1u);
  EXPECT_EQ(copy.figures[0].GetPoints().size(), 4u);
  CKVArrow assigned;
  assigned = copy;
  CKVArrow& alias = assigned;
  assigned = alias;  // assigning a head to itself keeps its figures
  ASSERT_EQ(assigned.figures.size(), 1u);
  // Elements must be cloned, not shared: equal pointers would mean two heads holding one element.
  EXPECT_NE(assigned.figures[0].elements[0].get(), copy.figures[0].elements[0].get());
}

TEST(ArrowheadStorage, OwnHeadsKeepTheirFiguresThroughTheIndexTables) {
  CIndexDecoder source;
  source.GetArrowheads() = {BuiltInHead(12), BuiltInHead(29), CKVArrow{}};
  const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { source.Serialize(a, 0); });
  CIndexDecoder loaded;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { loaded.Serialize(a, 0); }));
  const std::vector<CKVArrow>& heads = loaded.GetArrowheads();
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_EQ(heads[0].attach, (POINT{15, 0}));
  // The arc's start point and its 180 steps.
  EXPECT_EQ(heads[0].figures[0].GetPoints().size(), 181u);
  EXPECT_EQ(heads[1].bounds.left, 3);
  EXPECT_EQ(heads[1].figures.size(), 2u);
  EXPECT_EQ(heads[1].figures[0].GetPoints().size(), 4u);
  EXPECT_TRUE(heads[2].figures.empty());
}

TEST(ArrowheadStorage, EmptySectionsOfOlderFilesReadAsDefaultHeads) {
  const std::vector<uint8_t> bytes = StoreToBytes([](CKVBinArch& a) {
    for (int i = 0; i < 3; ++i) {
      a.BeginSection(119);
      a.EndSection();
    }
  });
  // Starting from filled heads shows that an empty section resets what was there. Three in a row
  // also need each read to end at its own section.
  std::vector<CKVArrow> heads(3, BuiltInHead(2));
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    for (CKVArrow& head : heads) head.Serialize(a);
  }));
  for (const CKVArrow& head : heads) {
    EXPECT_TRUE(head.figures.empty());
    EXPECT_EQ(head.attach, (POINT{0, 0}));
  }
}

TEST(ArrowheadStorage, DamagedHeadsGiveTheReadError) {
  auto head = [](int32_t figures, int32_t elements, int32_t kind) {
    return StoreToBytes([=](CKVBinArch& a) {
      a.BeginSection(119);
      for (int i = 0; i < 6; ++i) a.WriteInt32(0);
      a.WriteUInt8(0);
      // Whatever count is claimed, at most one figure and one element follow, so 1000000 asks for
      // more than the section holds.
      a.WriteInt32(figures);
      if (figures > 0) {
        a.WriteUInt8(1);
        a.WriteInt32(0);
        a.WriteInt32(0);
        a.WriteInt32(elements);
        if (elements > 0) {
          a.WriteInt32(kind);
          a.WriteInt32(1);
          a.WriteInt32(1);
        }
      }
      a.EndSection();
    });
  };
  struct DamageCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool readable;
  };
  // The sound record shows that the hand-written layout is the one the reader expects, so the
  // other failures come from their count or kind.
  const DamageCase cases[] = {
      {"sound", head(1, 1, ArrowPathSegment::kLine), true},
      {"negative figure count", head(-1, 0, 0), false},
      {"figure count past the section", head(1000000, 0, 0), false},
      {"element count past the section", head(1, 1000000, 0), false},
      {"unknown element kind", head(1, 1, 7), false},
  };
  for (const DamageCase& c : cases) {
    CKVArrow loaded;
    EXPECT_EQ(LoadFromBytes(c.bytes, [&](CKVBinArch& a) { loaded.Serialize(a); }), c.readable)
        << c.name;
  }
}

}  // namespace
