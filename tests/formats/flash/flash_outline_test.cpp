// Arrowheads, outline records and dashes of the Flash export's shape builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "formats/flash/geometry/flash_arrow_head.h"
#include "formats/flash/geometry/flash_shape_builder.h"
#include "tests/formats/flash/flash_test_units.h"

namespace {

using Rec = CFlashShapeRecord;

// Sets only the kind and the delta and leaves every other member as Rec constructs it, so a test
// can compare whole records with it and notice a flag or index that the code under test set
// besides.
Rec OutlineEdge(int64_t dx, int64_t dy) {
  Rec r;
  r.kind = FlashShapeRecordKind::kStraight;
  r.dx = dx;
  r.dy = dy;
  return r;
}

// The points a run of records visits, starting at each move.
std::vector<std::pair<int32_t, int32_t>> OutlineVisited(const CFlashShapeRecords& recs) {
  // Gets one entry for each record, including a style change that doesn't move, so index i here is
  // the point reached after record i. The tests that read a fixed index depend on that.
  std::vector<std::pair<int32_t, int32_t>> out;
  // Edges hold only offsets, so the position has to be carried from record to record. It is summed
  // in 64 bits and narrowed only when stored.
  int64_t x = 0, y = 0;
  for (const Rec& r : recs) {
    if (r.kind == FlashShapeRecordKind::kStyleChange && r.moveTo) {
      x = r.x;
      y = r.y;
    } else if (r.kind == FlashShapeRecordKind::kStraight) {
      x += r.dx;
      y += r.dy;
    } else if (r.kind == FlashShapeRecordKind::kCurved) {
      // A curve stores the offset to its control point and then the offset from there to its end,
      // so the end is their sum. For offsets (40, 40) and (-40, 60) the position moves by (0,
      // 100). The control point itself is not listed.
      x += int64_t{r.dx} + r.ax;
      y += int64_t{r.dy} + r.ay;
    }
    out.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
  }
  return out;
}

// Counts every style change record, whether or not it also moves the pen. A record that only
// switches styles would raise the number too.
int OutlineMoves(const CFlashShapeRecords& recs) {
  int n = 0;
  for (const Rec& r : recs) n += r.kind == FlashShapeRecordKind::kStyleChange;
  return n;
}

// Draws the line as two halves, so that trimming from one end can remove a whole segment as well
// as shorten one. The leading point counts as a segment, which makes three in all. The dash
// polyline is filled in by hand with the same two ends.
CFlashShapeBuilder OutlineStraightLine(double length) {
  CFlashShapeBuilder b;
  b.m_path.Add(CFlashCurve::Point({0, 0}));
  b.m_path.Add(CFlashCurve::Line({0, 0}, {length / 2, 0}));
  b.m_path.Add(CFlashCurve::Line({length / 2, 0}, {length, 0}));
  b.m_dashPolyline = {{0, 0}, {length, 0}};
  return b;
}

}  // namespace

TEST(FlashArrowHeads, FilledTriangleAtTheMiddleSize) {
  const CFlashMovieUnits units = FlashTenTwipsUnits();
  // Pins the scale that the expected numbers below rest on: a corner at 20 units has to come out
  // as 200 twips.
  ASSERT_EQ(units.ToTwipsAvg(1.0), 10);
  CFlashArrowHead head;
  head.m_kind = 2;
  head.m_sizeCode = 2;
  head.m_colour = {1, 2, 3};
  CFlashSimpleShape shape;
  ASSERT_TRUE(head.Build(units, 1.0, shape));
  EXPECT_TRUE(shape.hasFillStyle);
  EXPECT_TRUE(shape.hasLineStyle);
  EXPECT_EQ(shape.colour, (FlashRgb{1, 2, 3}));
  // The offsets lead from (0, 0) to (200, 200), then to (200, -200) and back to (0, 0). They sum
  // to zero, so the triangle is closed by an edge of its own.
  const CFlashShapeRecords want = {Rec::Move(0, 0, false, 0, true, 1, false, 0), OutlineEdge(200, 200),
                                   OutlineEdge(0, -400), OutlineEdge(-200, 200)};
  EXPECT_EQ(shape.records, want);
}

TEST(FlashArrowHeads, DrawingKinds) {
  const CFlashMovieUnits units = FlashTenTwipsUnits();
  struct Case {
    int kind;
    int moves;
    std::vector<std::pair<int32_t, int32_t>> somePoints;  // visited, in twips at s = 10
  } cases[] = {
      // Two strokes from (3, 0): a bar across the line end.
      {10, 2, {{30, 0}, {30, 160}, {30, -160}}},
      // Only the filled circle of radius 15 s about the tip.
      {12, 1, {{1500 / 10, 0}, {0, 150}, {-150, 0}}},
      // A circle of radius 15 s, centred 45 s from the tip, then the closed six-point outline.
      {47, 2, {{600, 0}, {0, 0}, {300, 0}, {0, -150}, {0, 150}}},
      // Outlined polygon, closed back to its first point.
      {19, 1, {{0, 0}, {200, 200}, {200, -200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The size code stays at its default. The expected points assume that it gives a factor of
    // 1.0, so that 15 s is 150 twips.
    CFlashArrowHead head;
    head.m_kind = c.kind;
    CFlashSimpleShape shape;
    ASSERT_TRUE(head.Build(units, 1.0, shape));
    EXPECT_EQ(OutlineMoves(shape.records), c.moves);
    const auto visited = OutlineVisited(shape.records);
    // Looks for the points in any order and ignores the others, so the test fixes the figure's
    // extent but not where a circle or polygon starts.
    for (const auto& p : c.somePoints)
      EXPECT_NE(std::find(visited.begin(), visited.end(), p), visited.end()) << p.first << "," << p.second;
  }
}

TEST(FlashArrowHeads, CircleAndPolygonDrawnInTheirOwnStyles) {
  CFlashArrowHead head;
  head.m_kind = 48;  // filled circle plus outlined polygon
  CFlashSimpleShape shape;
  ASSERT_TRUE(head.Build(FlashTenTwipsUnits(), 1.0, shape));
  ASSERT_EQ(shape.records.front().kind, FlashShapeRecordKind::kStyleChange);
  EXPECT_TRUE(shape.records.front().hasFillStyle1);
  // The circle is filled with style 1. The second style change must switch that fill off with
  // index 0 before it selects line style 1, or the polygon would be filled as well.
  EXPECT_EQ(shape.records.front().fillStyle1, 1u);
  EXPECT_EQ(shape.records[17].kind, FlashShapeRecordKind::kStyleChange);  // after 16 circle edges
  EXPECT_EQ(shape.records[17].fillStyle1, 0u);
  EXPECT_EQ(shape.records[17].lineStyle, 1u);
  // Entry 0 is the move and entries 1 to 16 are the ends of the circle's edges, so equal points
  // mean that the last edge lands on the start without any rounding gap.
  EXPECT_EQ(OutlineVisited(shape.records)[16], OutlineVisited(shape.records)[0]);  // the circle closes
}

TEST(FlashArrowHeads, TurnedToTheLineDirection) {
  CFlashArrowHead head;
  head.m_kind = 2;
  // The tip is given in export units and kept in twips: (10, 20) becomes (100, 200). The angle is
  // in radians.
  head.SetTip(FlashTenTwipsUnits(), 10, 20, std::numbers::pi / 2);
  EXPECT_EQ(head.m_tipX, 100);
  EXPECT_EQ(head.m_tipY, 200);
  CFlashSimpleShape shape;
  ASSERT_TRUE(head.Build(FlashTenTwipsUnits(), 1.0, shape));
  // Entry 0 is the move to the tip, so entry 1 is the first corner, expected at (-100, 400).
  const auto visited = OutlineVisited(shape.records);
  // (20, 20) turned a quarter: (-20, 20), times 10, from the tip.
  EXPECT_EQ(visited[1], (std::pair<int32_t, int32_t>{100 - 200, 200 + 200}));
}

// Drawing a head and keeping the line under it are separate properties. Kinds 1 and 7 draw and
// still keep the line, although their length isn't zero. Codes on either side of 1 to 60 draw
// nothing, have length 0 and keep the line.
TEST(FlashArrowHeads, CodesOutsideTheTable) {
  struct Case {
    int kind;
    bool draws;
    bool keepsLine;
    double length;
  } cases[] = {{0, false, true, 0}, {61, false, true, 0}, {255, false, true, 0}, {-3, false, true, 0},
               {1, true, true, 20}, {7, true, true, 40},  {2, true, false, 20},  {60, true, false, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CFlashArrowHead head;
    head.m_kind = c.kind;
    CFlashSimpleShape shape;
    EXPECT_EQ(head.Build(FlashTenTwipsUnits(), 1.0, shape), c.draws);
    EXPECT_EQ(head.Draws(), c.draws);
    EXPECT_EQ(head.KeepsLine(), c.keepsLine);
    EXPECT_DOUBLE_EQ(head.GetLength(), c.length);
  }
}

TEST(FlashArrowHeads, SizeCodes) {
  struct Case {
    int code;
    double factor;
  } cases[] = {{0, 0.5}, {1, 0.75}, {2, 1.0}, {3, 1.5}, {4, 2.0}, {5, 1.0}, {-1, 1.0}, {1000, 1.0}};
  // Codes 0 to 4 select a factor and the others tried, negative ones included, fall back to 1.0.
  // Kind 4 is 40 units long at that factor, so code 0 gives 20 and code 3 gives 60.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FlashArrowSizeFactor(c.code), c.factor) << c.code;
    CFlashArrowHead head;
    head.m_kind = 4;
    head.m_sizeCode = c.code;
    EXPECT_DOUBLE_EQ(head.GetLength(), 40 * c.factor);
  }
}

// The expected ends follow from the head lengths on a line from 0 to 100. Kind 4 is 40 long, so it
// moves the start to 40 or the end to 60; kind 6 takes 45 from both sides and leaves 45 to 55.
// Heads that keep the line leave the ends at 0 and 100 whatever their length.
TEST(FlashBuilder, ArrowheadsShortenTheLine) {
  struct Case {
    const char* what;
    int begin, end;
    double first, last;  // expected x of the move point and of the last end
    size_t segments;
  } cases[] = {
      {"begin arrow", 4, 0, 40, 100, 3},
      {"end arrow", 0, 4, 0, 60, 3},
      {"both", 6, 6, 45, 55, 3},
      {"begin arrow past the middle", 26, 2, 60, 80, 2},
      {"strokes keep the line", 1, 3, 0, 100, 3},
      {"open arrow keeps the line", 7, 7, 0, 100, 3},
      {"codes beyond the table keep the line", 61, 99, 0, 100, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFlashShapeBuilder b = OutlineStraightLine(100);
    b.m_begin.m_kind = c.begin;
    b.m_end.m_kind = c.end;
    // The heads have to be set before this call, since it is the step that cuts the path.
    b.PrepareOutline();
    const auto& segs = b.m_path.Segments();
    // With a begin head of 60 the cut lies beyond the joint at 50. The first half disappears and
    // only the moved start and one line remain, hence two segments and not three.
    ASSERT_EQ(segs.size(), c.segments);
    // The tolerance of 2 units lets the cut be found approximately; the join checked below has no
    // such allowance of its own.
    EXPECT_NEAR(segs.front().p[0].x, c.first, 2.0);
    EXPECT_NEAR(segs.back().GetEnd().x, c.last, 2.0);
    // The point segment and the line after it each store the start. Both must move together, or
    // the record writer would begin the line somewhere else than its move.
    EXPECT_TRUE(FlashSamePoint(segs[1].GetStart(), segs[0].p[0]));  // joined to the moved start
  }
}

TEST(FlashBuilder, AnArrowLongerThanTheLineLeavesNothing) {
  CFlashShapeBuilder b = OutlineStraightLine(30);
  b.m_end.m_kind = 42;  // 70 units long
  // The head needs 70 units and the line has 30, so no part of it is left to draw.
  b.PrepareOutline();
  EXPECT_TRUE(b.m_path.IsEmpty());
  CFlashShapeRecords recs;
  // An empty path gives no records at all, not even a style change or a move.
  b.WriteRecords(FlashTwipsUnits(), CFlashOutlineStyle{}, 0, 0, recs);
  EXPECT_TRUE(recs.empty());
}

// Fill style 1 is set whenever the object is filled, and fill style 0 joins it only for an open
// outline. The line flag needs a line, a solid pen and no m_noLine; a dashed pen clears it even
// when the style has a line, because the dashes are a shape of their own.
TEST(FlashBuilder, FillAndLineFlagsOfTheOutline) {
  struct Case {
    const char* what;
    bool hasFill, hasFillStyle, filledOutline, hasLine, noLine;
    int32_t pen;
    bool fill0, fill1, line;
  } cases[] = {
      {"filled outline", true, true, true, true, false, kFlashPenSolid, false, true, true},
      {"open outline on a filled object", true, true, false, true, false, kFlashPenSolid, true, true, true},
      {"no fill", false, false, true, true, false, kFlashPenSolid, false, false, true},
      {"dashed: drawn by the dashes", true, true, true, false, false, kFlashPenDashed, false, true, false},
      {"dashed with its line style", false, false, true, true, false, kFlashPenDashed, false, false, false},
      {"outline without line", true, true, true, true, true, kFlashPenSolid, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFlashShapeBuilder b = OutlineStraightLine(100);
    b.m_filledOutline = c.filledOutline;
    b.m_noLine = c.noLine;
    CFlashOutlineStyle style;
    style.hasFill = c.hasFill;
    style.hasFillStyle = c.hasFillStyle;
    // The fill and line indexes differ, so a record that mixed them up would show.
    style.fillIndex = 1;
    style.hasLine = c.hasLine;
    style.lineIndex = 2;
    style.penStyle = c.pen;
    b.PrepareOutline();
    CFlashShapeRecords recs;
    b.WriteRecords(FlashTwipsUnits(), style, 0, 0, recs);
    // One style change with the move, then one edge for each half of the line.
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].hasFillStyle0, c.fill0);
    EXPECT_EQ(recs[0].hasFillStyle1, c.fill1);
    EXPECT_EQ(recs[0].hasLineStyle, c.line);
    EXPECT_EQ(recs[0].lineStyle, c.line ? 2u : 0u);
  }
}

TEST(FlashBuilder, ShadowOffsetMovesOnlyTheMoves) {
  CFlashShapeBuilder b;
  b.m_path.Add(CFlashCurve::Point({10, 10}));
  b.m_path.Add(CFlashCurve::Line({10, 10}, {110, 10}));
  b.m_path.Add(CFlashCurve::Quadratic({110, 10}, {150, 50}, {110, 110}));
  b.m_path.Add(CFlashCurve::Line({110, 110}, {110, 110}));  // no length: left out
  b.PrepareOutline();
  CFlashShapeRecords plain, shadow;
  // Both calls write from the same prepared builder, so writing must leave the path as it was.
  b.WriteRecords(FlashTwipsUnits(), CFlashOutlineStyle{}, 0, 0, plain);
  b.WriteRecords(FlashTwipsUnits(), CFlashOutlineStyle{}, 30, -40, shadow);
  // Four curves were added, but the last has equal ends and leaves no record.
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(shadow.size(), 3u);
  // Edges are relative, so moving the start from (10, 10) to (40, -30) carries the whole outline
  // along, and the edge records have to stay identical.
  EXPECT_EQ(shadow[0].x, plain[0].x + 30);
  EXPECT_EQ(shadow[0].y, plain[0].y - 40);
  EXPECT_EQ(shadow[1], plain[1]);
  EXPECT_EQ(shadow[2], plain[2]);
  EXPECT_EQ(plain[2].kind, FlashShapeRecordKind::kCurved);
  // The control point is 150 - 110 = 40 to the right of the start, and the end is 110 - 50 = 60
  // below the control point in the y direction.
  EXPECT_EQ(plain[2].dx, 40);
  EXPECT_EQ(plain[2].ay, 60);
}

TEST(FlashDashes, PatternWalksAlongTheOutline) {
  CFlashShapeBuilder b;
  b.m_dashPolyline = {{0, 0}, {100, 0}, {100, 50}};
  CFlashOutlineStyle style;
  style.penStyle = kFlashPenDashed;
  style.lineWidth = 0.0;
  style.dashPattern = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  // Twips units: 1.25 -> 1 twip, so every dash and gap is 8 twips.
  const auto points = b.DashPoints(FlashTwipsUnits(), style);
  ASSERT_FALSE(points.empty());
  // The first point only places the pen. A pen-down point ends a dash and a pen-up point ends a
  // gap, so the walk starts with a dash from 0 to 8 and a gap to 16.
  EXPECT_EQ(points.front(), (CFlashDashPoint{0, 0, false}));
  EXPECT_EQ(points[1], (CFlashDashPoint{8, 0, true}));
  EXPECT_EQ(points[2], (CFlashDashPoint{16, 0, false}));
  // Dashes start at multiples of 16. The outline is 100 + 50 = 150 long, so its last dash starts
  // at 144 and is cut at the end with the pen still down.
  EXPECT_TRUE(points.back().penDown);
  // The corner continues the pattern: 96..104 is split at the vertex without a repeated point.
  EXPECT_NE(std::find(points.begin(), points.end(), CFlashDashPoint{100, 0, true}), points.end());
  // Of the dash from 96 to 104, four twips lie before the corner and the other four run up the
  // second side.
  EXPECT_NE(std::find(points.begin(), points.end(), CFlashDashPoint{100, 4, true}), points.end());
  // No step may stand still, and two pen-up moves in a row would mean that a gap was split without
  // need, for example at a vertex.
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_FALSE(points[i].x == points[i - 1].x && points[i].y == points[i - 1].y);
    EXPECT_FALSE(!points[i].penDown && !points[i - 1].penDown);
  }
}

TEST(FlashDashes, DashesNeverShorterThanATwip) {
  // A stage so large that 1.25 units and a hairline both convert to 0 twips.
  const CFlashMovieUnits huge = *CFlashMovieUnits::Make(1e6, 1e6, kFlashUnitsTimes8, 20, 1.0, 1.0, nullptr);
  // Confirms that the short length really rounds to nothing. Without a minimum step the walk along
  // the outline would then make no progress.
  ASSERT_EQ(huge.ToTwipsAvg(1.25), 0);
  CFlashShapeBuilder b;
  b.m_dashPolyline = {{0, 0}, {1e6, 0}};
  CFlashOutlineStyle style;
  style.penStyle = kFlashPenDashed;
  style.lineWidth = 0.0;
  style.dashPattern = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const auto points = b.DashPoints(huge, style);
  // The lower limit shows that a pattern was walked at all. The upper one allows a point for each
  // twip over 15000 twips, plus two.
  EXPECT_GT(points.size(), 100u);
  EXPECT_LE(points.size(), 15002u);
}

TEST(FlashDashes, AVeryLongOutlineStretchesItsPattern) {
  CFlashShapeBuilder b;
  // The two sides add up to 3,000,000,000 twips, more than a signed 32-bit number holds, although
  // each coordinate still fits. At one twip a step that would also be three billion points, so the
  // pattern has to be stretched to stay near the maximum.
  b.m_dashPolyline = {{0, 0}, {2e9, 0}, {2e9, 1e9}};
  CFlashOutlineStyle style;
  style.penStyle = kFlashPenDashed;
  style.dashPattern = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const auto points = b.DashPoints(FlashTwipsUnits(), style);
  EXPECT_GT(points.size(), 1000u);
  EXPECT_LE(points.size(), static_cast<size_t>(kFlashMaxDashPoints) + 4);
}

TEST(FlashDashes, DashShapeOnlyForADashedLine) {
  CFlashOutlineStyle style;
  style.penStyle = kFlashPenDashed;
  style.dashPattern = {5, 3, 5, 3, 5, 3, 5, 3, 5, 3, 5, 3};
  style.lineColour = {9, 8, 7};
  // The dash shape takes its bounds from the style as they are; they are not worked out from the
  // dashes.
  style.bounds = {0, 0, 100, 10};
  CFlashShapeBuilder b = OutlineStraightLine(100);
  // PrepareOutline isn't needed here, because the dashes follow m_dashPolyline and not the path.
  const auto dashes = b.BuildDashes(FlashTwipsUnits(), style);
  ASSERT_TRUE(dashes);
  EXPECT_EQ(dashes->colour, (FlashRgb{9, 8, 7}));
  EXPECT_EQ(dashes->bounds, style.bounds);
  ASSERT_FALSE(dashes->records.empty());
  EXPECT_EQ(dashes->records.front().kind, FlashShapeRecordKind::kStyleChange);
  EXPECT_TRUE(dashes->records.front().hasLineStyle);
  // The two refusals are tried one at a time: first a solid pen while the line is allowed, then a
  // dashed pen again with the line switched off.
  style.penStyle = kFlashPenSolid;
  EXPECT_FALSE(b.BuildDashes(FlashTwipsUnits(), style));
  b.m_noLine = true;
  style.penStyle = kFlashPenDashed;
  EXPECT_FALSE(b.BuildDashes(FlashTwipsUnits(), style));
}
