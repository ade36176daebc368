// The path buffer: geometry rows and arcs gathered in page model units, emitted through the
// writer; the arrowhead cut; dash arrays; colours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "formats/pdf/arrowhead_drawing.h"
#include "formats/pdf/dash_pattern.h"
#include "formats/pdf/export_color.h"
#include "formats/pdf/path_conversion.h"
#include "model/base/draw/arrow.h"
#include "model/base/arc_geometry.h"
#include "model/drawables/rows/spline_rows.h"
#include "tests/formats/pdf/page_drawing_fixture.h"

namespace {

// Feeds hand-made arcs, geometry rows, paths, arrowheads, dash codes and colour words to the PDF
// export helpers and compares the results with numbers worked out by hand. Conversion goes in two
// stages: rows and arcs are appended to a vector of PathPoint, and EmitPath later turns such a
// vector into writer calls. CutPathForHead works in between, on the collected vector. An entry's
// kind is 2 for a move, 1 for a line and 4 for one of the three points of a curve, so most path
// tests compare a string of these digits before they look at coordinates.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Turns the kinds into one digit per entry, so a move followed by a line and a curve reads
// "21444". This works for one-digit kinds, since the character is made by adding to '0'.
std::string Kinds(const std::vector<PathPoint>& path) {
  std::string kinds;
  for (const PathPoint& p : path) kinds += static_cast<char>('0' + p.kind);
  return kinds;
}

TEST(PathConversionTest, ArcsAreCutIntoPiecesByTheirSweepAndNeverPastOneTurn) {
  struct ArcCase {
    const char* name;
    double sweep;
    std::string kinds;  // 1 line to each piece's start, 4 its curve points
    // For sweeps beyond a turn this is the clamped angle, not the sweep passed in.
    double endAngle;    // where the last point lies
  };
  const std::string piece = "1444";
  const auto pieces = [&](int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += piece;
    return all;
  };
  // The case 6.2832 lies just above two pi (6.283185...). Without the clamp the arc would end
  // about 0.000015 radians too far, which moves y by 50 * 0.000015 = 0.0007, well outside the
  // tolerance of 1e-6 used below.
  const ArcCase cases[] = {
      {"0.9 radians: two pieces", 0.9, pieces(2), 0.9},
      {"a quarter turn: two pieces", 1.5708, pieces(2), 1.5708},
      {"-3 radians: four pieces the other way", -3.0, pieces(4), -3.0},
      {"nearly a whole turn: eight pieces", 6.28, pieces(8), 6.28},
      {"a little more than a whole turn: one whole turn", 6.2832, pieces(8), KV_TWO_PI},
      {"a sweep of 1e12: one whole turn", 1e12, pieces(8), KV_TWO_PI},
      {"a sweep of -1e12: one whole turn back", -1e12, pieces(8), -KV_TWO_PI},
      {"a sweep that is not a number: nothing", kNaN, "", 0},
      {"an endless sweep: nothing", kInfinity, "", 0},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PathPoint> path;
    AppendArcToPath(path, 500, 400, 100, 50, 0.0, c.sweep, 0.0, nullptr);
    EXPECT_EQ(Kinds(path), c.kinds);
    // The cases that add nothing have no first or last point; front() and back() on an empty
    // vector would be undefined.
    if (path.empty()) continue;
    // Centre (500, 400), radii 100 and 50 and a start at angle 0 put the first point at (600,
    // 400), whatever the sweep.
    EXPECT_NEAR(path.front().x, 600, 1e-9);
    EXPECT_NEAR(path.front().y, 400, 1e-9);
    EXPECT_NEAR(path.back().x, 500 + 100 * std::cos(c.endAngle), 1e-6);
    EXPECT_NEAR(path.back().y, 400 + 50 * std::sin(c.endAngle), 1e-6);
  }
}

TEST(PathConversionTest, AnArcWithAValueThatIsNotFiniteAddsNothing) {
  const double bad[] = {kNaN, kInfinity};
  for (double value : bad) {
    // One argument at a time is spoilt while the other four keep good values, so a check left out
    // for a single argument shows up under its own index. The sweep stays at 1.0 here because the
    // test above covers it.
    for (int field = 0; field < 5; ++field) {
      SCOPED_TRACE(field);
      double v[5] = {500, 400, 100, 50, 0.0};
      v[field] = value;
      std::vector<PathPoint> path;
      AppendArcToPath(path, v[0], v[1], v[2], v[3], v[4], 1.0, 0.0, nullptr);
      EXPECT_TRUE(path.empty());
    }
  }
}

TEST(PathConversionTest, GeometryRowsBecomeMovesLinesAndCurvesOnThePage) {
  DrawingDocument d;
  // The shape's box begins at (100, 100) on the page and its rows hold local points, so every
  // expected coordinate is the local one plus 100: the third polyline point (200, 100) comes out
  // as (300, 200).
  CKVShape* shape = d.AddEmptyShape({100, 100}, 200, 100);
  CKVGeometry& lines = d.AddPolyline(*shape, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, false);
  std::vector<PathPoint> path;
  for (int32_t r = 0; r < lines.RowCount(); ++r) AppendRowToPath(path, *lines.GetRow(r), *shape);
  EXPECT_EQ(Kinds(path), "2111");
  EXPECT_EQ(path[2].x, 300);
  EXPECT_EQ(path[2].y, 200);

  struct ArcRowCase {
    const char* name;
    uint8_t kind;
    KV_DPOINT control;
    double aspect;  // elliptical arcs: x radius over y radius
    std::string kinds;
  };
  // All arcs run from (0, 0) to (200, 0). A control point on that chord defines no circle or
  // ellipse, hence the single line. With the control at (100, 100) the circle has its centre at
  // (100, 0) and radius 100; with (100, 50) and aspect 2 the radii are 100 and 50. Both are half
  // turns, cut into four pieces.
  const ArcRowCase arcs[] = {
      {"a control point on the chord: one line to the end", kRowArcTo, {100, 0}, 1,
       "1"},
      {"a half circle: four pieces ending on the row's end", kRowArcTo, {100, 100}, 1,
       "1444144414441444"},
      {"an elliptical arc with its control point on the chord: one line", kRowEllipseTo,
       {100, 0}, 2, "1"},
      {"half an ellipse twice as wide as high", kRowEllipseTo, {100, 50}, 2,
       "1444144414441444"},
  };
  for (const ArcRowCase& c : arcs) {
    SCOPED_TRACE(c.name);
    CKVGeometry& section = *shape->AddGeometry();
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    auto arc = std::make_unique<CKVLineSegment>(c.kind, nullptr, KV_DPOINT{200, 0});
    // The reference is taken before the pointer is moved into the section. Moving a unique_ptr
    // hands over ownership but leaves the row at its address, so it can still be set up and
    // converted afterwards.
    CKVLineSegment& row = *arc;
    section.AppendRow(std::move(arc));
    row.SetControlPoint(c.control.x, c.control.y, nullptr);
    if (c.kind == kRowEllipseTo) {
      row.GetCCell()->SetDouble(c.aspect);
      row.GetDCell()->SetDouble(0);
    }
    // Rows are appended to whatever the vector holds, so it is emptied for each case. Only the arc
    // row is then converted, not the start row before it, which is why the expected kinds begin
    // with 1 and not 2.
    path.clear();
    AppendRowToPath(path, row, *shape);
    EXPECT_EQ(Kinds(path), c.kinds);
    // Each piece takes four entries, so entry 7 is the end of the second of four pieces, the
    // middle of the arc. For the half circle that is (200, 200) on the page, for the half ellipse
    // (200, 150).
    if (path.size() > 8) {  // half way round lies the control point
      EXPECT_NEAR(path[7].x, 100 + c.control.x, 1e-6);
      EXPECT_NEAR(path[7].y, 100 + c.control.y, 1e-6);
    }
    EXPECT_NEAR(path.back().x, 300, 1e-6);
    EXPECT_NEAR(path.back().y, 100, 1e-6);
  }

  // A spline start and two knots: the second knot leaves along the first knot's control
  // mirrored through the first knot's point.
  CKVGeometry& spline = *shape->AddGeometry();
  spline.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  auto start = std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{0, 0});
  start->SetControl({10, 20});
  spline.AppendRow(std::move(start));
  auto first = std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{100, 0});
  first->SetControl({80, 30});
  spline.AppendRow(std::move(first));
  auto second = std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{200, 0});
  second->SetControl({190, 40});
  spline.AppendRow(std::move(second));
  path.clear();
  for (int32_t r = 0; r < spline.RowCount(); ++r) AppendRowToPath(path, *spline.GetRow(r), *shape);
  EXPECT_EQ(Kinds(path), "214441444");
  // The seventh point is the mirrored control: 2 * 100 - 80 = 120 and 2 * 0 - 30 = -30, on the
  // page (220, 70). Each curve is preceded by a line entry to its own start, so (100, 100) and
  // (200, 100) appear twice.
  const std::vector<KV_DPOINT> expected = {{100, 100}, {100, 100}, {110, 120}, {180, 130},
                                           {200, 100}, {200, 100}, {220, 70},  {290, 140},
                                           {300, 100}};
  ASSERT_EQ(path.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(path[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(path[i].y, expected[i].y, 1e-9);
  }
}

TEST(PathConversionTest, EmittingLeavesOutCurveEntriesWithoutAWholeCurve) {
  struct EmitCase {
    const char* name;
    std::vector<PathPoint> path;
    std::vector<std::string> calls;
  };
  // Calls show y measured from the bottom of a page 1000 high, so y 5 becomes 995. Three entries
  // of kind 4 make one CurveTo; one or two left at the end are dropped without touching the calls
  // before them. An unknown kind is skipped and the entries after it are still emitted.
  const EmitCase cases[] = {
      {"a whole curve", {{2, 0, 0}, {4, 1, 1}, {4, 2, 2}, {4, 3, 3}},
       {"MoveTo 0.00 1000.00", "CurveTo 1.00 999.00 2.00 998.00 3.00 997.00"}},
      {"one curve entry at the end", {{2, 0, 0}, {1, 5, 5}, {4, 1, 1}},
       {"MoveTo 0.00 1000.00", "LineTo 5.00 995.00"}},
      {"two curve entries at the end", {{2, 0, 0}, {4, 1, 1}, {4, 2, 2}}, {"MoveTo 0.00 1000.00"}},
      {"an entry of another kind", {{2, 0, 0}, {7, 1, 1}, {1, 2, 2}},
       {"MoveTo 0.00 1000.00", "LineTo 2.00 998.00"}},
  };
  for (const EmitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case keeps the recorded calls of one case out of the next.
    DrawingDocument d;
    d.device.path = c.path;
    EmitPath(d.device);
    EXPECT_EQ(d.writer.Calls(), c.calls);
  }
}

// The head's reach is the distance from its tip to the attach point; with the scale applied it is
// the radius within which the line is cut away.
CKVArrow HeadReaching(int32_t length, uint8_t lineToTip) {
  CKVArrow head;
  head.attach = {length, 0};
  head.lineToTip = lineToTip;
  return head;
}

TEST(PathConversionTest, AHeadCutsTheLineWhereItsReachCrossesIt) {
  struct CutCase {
    const char* name;
    std::vector<PathPoint> path;
    bool atStart;
    double scale;
    uint8_t lineToTip;
    std::vector<PathPoint> cut;
    double angle;
  };
  const double pi = std::acos(-1.0);
  // The tip is (100, 10) and the reach 30. On the segment before, where y is 0, the crossing
  // satisfies dx * dx + 10 * 10 = 900, so dx is the root of 800 and x about 71.72.
  const double along = 100 - std::sqrt(800.0);
  // The angle points from the tip back along the line to the cut, so a head at the right end of a
  // horizontal line gets pi and one at its left end 0. Segments wholly inside the reach disappear,
  // and when the start is cut the new first point keeps kind 2. A head with lineToTip set, or a
  // line shorter than the reach, leaves the points alone but still yields a direction.
  const CutCase cases[] = {
      {"the end of a straight line", {{2, 0, 0}, {1, 100, 0}}, false, 1, 0,
       {{2, 0, 0}, {1, 70, 0}}, pi},
      {"the start of a straight line", {{2, 0, 0}, {1, 100, 0}}, true, 1, 0,
       {{2, 30, 0}, {1, 100, 0}}, 0},
      {"a head letting the line run to its tip", {{2, 0, 0}, {1, 100, 0}}, false, 1, 1,
       {{2, 0, 0}, {1, 100, 0}}, pi},
      {"size code 4 doubles the cut", {{2, 0, 0}, {1, 100, 0}}, false, 2, 0,
       {{2, 0, 0}, {1, 40, 0}}, pi},
      {"a last segment shorter than the reach: cut on the one before",
       {{2, 0, 0}, {1, 100, 0}, {1, 100, 10}}, false, 1, 0, {{2, 0, 0}, {1, along, 0}},
       std::atan2(-10.0, along - 100)},
      {"a first segment shorter than the reach: cut on the next",
       {{2, 0, 0}, {1, 10, 0}, {1, 10, 100}}, true, 1, 0,
       {{2, 10, std::sqrt(800.0)}, {1, 10, 100}}, std::atan2(std::sqrt(800.0), 10.0)},
      {"a line inside the reach keeps its points and its direction",
       {{2, 0, 0}, {1, 0, 10}}, false, 1, 0, {{2, 0, 0}, {1, 0, 10}}, -pi / 2},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PathPoint> path = c.path;
    const HeadPlacement placement =
        CutPathForHead(path, c.atStart, c.scale, HeadReaching(30, c.lineToTip));
    ASSERT_EQ(path.size(), c.cut.size());
    for (size_t i = 0; i < path.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(path[i].kind, c.cut[i].kind);
      EXPECT_NEAR(path[i].x, c.cut[i].x, 1e-9);
      EXPECT_NEAR(path[i].y, c.cut[i].y, 1e-9);
    }
    EXPECT_NEAR(placement.angle, c.angle, 1e-9);
  }
}

TEST(PathConversionTest, DashArraysFollowThePatternAndGrowWithThickLines) {
  struct DashCase {
    int32_t pattern, weight;
    std::vector<float> dashes;
  };
  // One pattern unit is 0.2835 for thin lines. At weight 10 it is multiplied by 11 * 0.303 = 3.33,
  // giving about 0.945, so 80 units become 75.6. The same formula would give 0.61 at weight 1, yet
  // the expected dashes there are unscaled: the factor does not drop below 1.
  const float u10 = static_cast<float>(11 * 0.30303030303030304 * 0.2835);
  const DashCase cases[] = {
      {2, 1, {22.68f, 8.505f}},
      {2, 10, {80 * u10, 30 * u10}},
      {6, 1, {11.34f, 2.835f}},
      {5, 0, {2.835f}},
      {16, 1, {28.35f, 5.67f, 1.4175f, 5.67f}},
      {1, 1, {}},
      {17, 1, {}},
      {-1, 1, {}},
      {0, 1, {}},
  };
  // The vector starts with a stray value and is reused by all cases, so a result must replace the
  // old contents. The patterns without dashes come after one with four entries and would expose a
  // missing clear.
  std::vector<float> dashes = {99};
  for (const DashCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " weight " << c.weight);
    DashFor(c.pattern, c.weight, dashes);
    ASSERT_EQ(dashes.size(), c.dashes.size());
    for (size_t i = 0; i < dashes.size(); ++i) EXPECT_NEAR(dashes[i], c.dashes[i], 1e-4);
  }
}

TEST(PathConversionTest, ColourWordsBecomeTheWritersComponents) {
  KVColorTable table;
  // Red sits in the lowest byte: 0x10336699 means red 0x99, green 0x66, blue 0x33. The high byte
  // 0x10 marks a direct RGB word, 0x20 a CMYK word with seven bits for each percentage, and a word
  // without kind bits is a table index.
  table[5].color = KV_COLOR(0x10336699);
  struct ColourCase {
    const char* name;
    uint32_t word;
    float c0, c1, c2, c3;
    int32_t mode;
  };
  const ColourCase cases[] = {
      {"CMYK 100 0 50 10", 0x20000000 | 100 | (0 << 7) | (50 << 14) | (10 << 21), 1, 0, 0.5f,
       0.1f, 1},
      {"RGB 255 128 0", 0x10000000 | 255 | (128 << 8), 1, 128 / 255.0f, 0, 0, 0},
      {"palette entry 5", 5, 0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f, 0, 0},
      {"no colour", KV_COLOR::kNone | 5, 0, 0, 0, 0, 0},
      {"the reserved kind", KV_COLOR::kReserved | 0x123, 0, 0, 0, 0, 0},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ExportColor out = ToExportColor(KV_COLOR(c.word), &table);
    EXPECT_NEAR(out.c0, c.c0, 1e-6);
    EXPECT_NEAR(out.c1, c.c1, 1e-6);
    EXPECT_NEAR(out.c2, c.c2, 1e-6);
    EXPECT_NEAR(out.c3, c.c3, 1e-6);
    EXPECT_EQ(out.mode, c.mode);
  }
}

}  // namespace
