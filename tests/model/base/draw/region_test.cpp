/*
 * Checks regions kept as lists of rectangles: how CombineRgn joins two of them, how polygons are
 * turned into pixels, and how the size bounds act. The rectangles are compared exactly, so their
 * order counts: bands from top to bottom, and left to right within a band. Right and bottom edges
 * lie outside. A region can be empty and still have a handle, which many tests check separately.
 * The last tests hold KVAlternateFillProbe, which answers for one pixel without building a region,
 * to the same answers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "model/base/draw/region.h"

namespace {

using Rects = std::vector<RECT>;

CRgn RectRegion(const RECT& r) {
  CRgn region;
  region.CreateRectRgn(r);
  return region;
}

// With `winding` false, a pixel is inside when the outline encloses it an odd number of times;
// with true, any winding other than zero will do.
CRgn PolygonRegion(const std::vector<POINT>& points, bool winding) {
  CRgn region;
  const int count = static_cast<int>(points.size());
  region.CreatePolyPolygonRgn(points.data(), &count, 1, winding);
  return region;
}

// Uses the half-open rule: a rectangle 0..10 holds pixel 9 but not 10, so touching rectangles
// never share a pixel.
bool HoldsPixel(const CRgn& region, int32_t x, int32_t y) {
  for (const RECT& r : region.GetRects()) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

// Two overlapping squares: a at 0..10, b at 5..15.
struct RegionModeCase {
  int mode;
  Rects rects;
  RECT box;
};

// Other tests take entries 1, 2 and 3 by position, so the order must stay. For kRgnOr, rows 0 to 5
// hold a alone, rows 5 to 10 span both from 0 to 15, and rows 10 to 15 hold b alone.
const RegionModeCase kOverlapCases[] = {
    {kRgnAnd, {{5, 5, 10, 10}}, {5, 5, 10, 10}},
    {kRgnOr, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}, {0, 0, 15, 15}},
    {kRgnXor,
     {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}},
     {0, 0, 15, 15}},
    {kRgnDiff, {{0, 0, 10, 5}, {0, 5, 5, 10}}, {0, 0, 10, 10}},
    {kRgnCopy, {{0, 0, 10, 10}}, {0, 0, 10, 10}},
};

TEST(RegionBands, RectanglesCombineByEveryMode) {
  const CRgn a = RectRegion({0, 0, 10, 10});
  const CRgn b = RectRegion({5, 5, 15, 15});
  for (const RegionModeCase& c : kOverlapCases) {
    SCOPED_TRACE(c.mode);
    CRgn result;
    result.CombineRgn(a, b, c.mode);
    EXPECT_TRUE(result.HasHandle());
    EXPECT_EQ(result.GetRects(), c.rects);
    EXPECT_EQ(result.GetRgnBox(), c.box);
  }
}

TEST(RegionBands, CombiningIntoAnOperandUsesItsOldShape) {
  CRgn region = RectRegion({0, 0, 10, 10});
  // The target is the left operand here and the right one below, so writing the result before both
  // inputs are read would spoil either call.
  region.CombineRgn(region, RectRegion({5, 5, 15, 15}), kRgnXor);
  EXPECT_EQ(region.GetRects(), kOverlapCases[2].rects);
  // The square a cut with (a xor b) is a without b, hence the rectangles of kRgnDiff.
  region.CombineRgn(RectRegion({0, 0, 10, 10}), region, kRgnAnd);
  EXPECT_EQ(region.GetRects(), kOverlapCases[3].rects);
}

// Spans that touch within a band become one, and so do bands that touch and have equal spans.
// Without this, equal shapes could have different lists and the exact comparisons would fail.
TEST(RegionBands, TouchingPiecesJoinIntoOneRectangle) {
  CRgn side;
  side.CombineRgn(RectRegion({0, 0, 5, 10}), RectRegion({5, 0, 10, 10}), kRgnOr);
  EXPECT_EQ(side.GetRects(), (Rects{{0, 0, 10, 10}}));
  CRgn stacked;
  stacked.CombineRgn(RectRegion({0, 0, 10, 5}), RectRegion({0, 5, 10, 10}), kRgnOr);
  EXPECT_EQ(stacked.GetRects(), (Rects{{0, 0, 10, 10}}));
}

TEST(RegionBands, EmptyResultsKeepTheirHandle) {
  const CRgn a = RectRegion({0, 0, 10, 10});
  struct EmptyCase {
    CRgn b;
    int mode;
  };
  const EmptyCase cases[] = {{RectRegion({20, 0, 30, 10}), kRgnAnd},
                             {RectRegion({0, 10, 10, 20}), kRgnAnd},  // touching only
                             {a, kRgnDiff},
                             {a, kRgnXor}};
  for (const EmptyCase& c : cases) {
    CRgn result;
    result.CombineRgn(a, c.b, c.mode);
    EXPECT_TRUE(result.HasHandle());
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(result.GetRgnBox(), RECT{});
  }
  // Edges given the wrong way round are not swapped: such a rectangle is as empty as one without
  // width.
  for (const RECT& flat : {RECT{5, 0, 5, 10}, RECT{10, 0, 0, 10}, RECT{0, 10, 10, 0}}) {
    const CRgn region = RectRegion(flat);
    EXPECT_TRUE(region.HasHandle());
    EXPECT_TRUE(region.IsEmpty());
  }
}

TEST(RegionBands, HandleComesWithAShapeAndGoesWithDeleteObject) {
  CRgn region;
  EXPECT_FALSE(region.HasHandle());
  EXPECT_TRUE(region.IsEmpty());
  region.CreateRectRgn({1, 2, 3, 4});
  // Copied before DeleteObject, to show that the copy keeps its own handle and shape.
  const CRgn copy = region;
  region.DeleteObject();
  EXPECT_FALSE(region.HasHandle());
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_TRUE(copy.HasHandle());
  EXPECT_EQ(copy.GetRgnBox(), (RECT{1, 2, 3, 4}));
}

TEST(RegionPolygons, TriangleRowsHoldThePixelsWhoseCentresAreInside) {
  const CRgn triangle = PolygonRegion({{0, 0}, {8, 0}, {0, 8}}, false);
  Rects rows;
  // The centre of pixel (x, y) is inside when x + y + 1 < 8. Row 0 therefore ends at 7, row 6
  // holds one pixel, and row 7 holds none and gives no rectangle.
  for (int y = 0; y < 7; ++y) rows.push_back({0, y, 7 - y, y + 1});
  EXPECT_EQ(triangle.GetRects(), rows);
  EXPECT_EQ(triangle.GetRgnBox(), (RECT{0, 0, 7, 7}));
}

TEST(RegionPolygons, PolygonRectangleMatchesTheRectangleRegion) {
  const CRgn polygon = PolygonRegion({{2, 3}, {12, 3}, {12, 9}, {2, 9}}, true);
  EXPECT_EQ(polygon.GetRects(), (Rects{{2, 3, 12, 9}}));
}

TEST(RegionPolygons, SelfOverlappingStarFillsItsCentreOnlyByWinding) {
  const std::vector<POINT> star = {{50, 10}, {74, 82}, {12, 38}, {88, 38}, {26, 82}};
  const CRgn winding = PolygonRegion(star, true);
  const CRgn alternate = PolygonRegion(star, false);
  // The star's outline goes round its middle twice: 2 is not zero, so winding fills it, but it is
  // even, so alternate leaves a hole.
  EXPECT_TRUE(HoldsPixel(winding, 50, 55));
  EXPECT_FALSE(HoldsPixel(alternate, 50, 55));
  for (const CRgn* region : {&winding, &alternate}) {
    EXPECT_TRUE(HoldsPixel(*region, 50, 20));  // a tip
    EXPECT_TRUE(HoldsPixel(*region, 20, 40));
    EXPECT_FALSE(HoldsPixel(*region, 5, 5));
    EXPECT_EQ(region->GetRgnBox(), winding.GetRgnBox());
  }
  // Pixel centres near the sharp tips fall outside.
  EXPECT_EQ(winding.GetRgnBox(), (RECT{13, 11, 87, 82}));
}

TEST(RegionPolygons, SeveralPolygonsUniteByWindingAndExcludeOverlapsOtherwise) {
  const std::vector<POINT> points = {{0, 0},  {10, 0},  {10, 10}, {0, 10},
                                     {15, 5}, {15, 15}, {5, 15},  {5, 5}};  // turns the other way
  // Splits the flat point list into two squares of four points. Their overlap, 5..10 both ways, is
  // filled by winding and left out by alternate.
  const int counts[] = {4, 4};
  CRgn united;
  united.CreatePolyPolygonRgn(points.data(), counts, 2, true);
  EXPECT_EQ(united.GetRects(), kOverlapCases[1].rects);
  CRgn alternate;
  alternate.CreatePolyPolygonRgn(points.data(), counts, 2, false);
  EXPECT_EQ(alternate.GetRects(), kOverlapCases[2].rects);
}

TEST(RegionPolygons, HugeOrDamagedInputStaysBounded) {
  // Upright edges over the whole coordinate range make one band.
  const CRgn huge =
      PolygonRegion({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
                    false);
  EXPECT_EQ(huge.GetRects(), (Rects{{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}));
  // A slanted edge over four billion rows passes the work bound and comes out empty.
  const CRgn slanted = PolygonRegion({{0, INT_MIN}, {10, INT_MAX}, {-10, INT_MAX}}, true);
  // Passing the bound gives an empty region with a handle, the same state as an empty result of
  // CombineRgn.
  EXPECT_TRUE(slanted.HasHandle());
  EXPECT_TRUE(slanted.IsEmpty());

  const POINT points[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The first polygon is good, yet one negative count leaves the whole region empty.
  const int negative[] = {4, -1};
  // Only four points stand behind this count, so it has to be refused before the points are read.
  const int tooMany[] = {CRgn::kMaxPoints + 1};
  CRgn region;
  region.CreatePolyPolygonRgn(points, negative, 2, true);
  EXPECT_TRUE(region.IsEmpty());
  region.CreatePolyPolygonRgn(points, tooMany, 1, true);
  EXPECT_TRUE(region.IsEmpty());
  // With one polygon, just the leading 4 of `negative` is used, so this call tests the null points
  // and not the bad count.
  region.CreatePolyPolygonRgn(nullptr, negative, 1, true);
  EXPECT_TRUE(region.IsEmpty());
}

TEST(RegionPolygons, ShapePastTheBandBoundComesOutEmpty) {
  // A staircase of one-pixel rows (the first row holds no pixel centre), one more than a region
  // may hold.
  std::vector<POINT> stairs;
  // Row y holds y pixels, so rows 1 to kMaxBands + 1 each need a band. No two have the same width,
  // so none can join and the total is one too many.
  const int32_t rows = CRgn::kMaxBands + 2;
  stairs.push_back({0, 0});
  stairs.push_back({rows, rows});
  stairs.push_back({0, rows});
  const CRgn region = PolygonRegion(stairs, false);
  EXPECT_TRUE(region.IsEmpty());
}

}  // namespace

// The probe must answer every pixel as the built region does, edges and overlaps included.
TEST(RegionProbe, AnswersEveryPixelAsTheAlternateRegion) {
  const std::vector<std::vector<POINT>> polygons = {
      {{0, 0}, {10, 10}, {0, 10}},                    // slanted edges through pixel centres
      {{2, 1}, {17, 4}, {9, 15}},                     // a thin triangle with uneven slopes
      {{0, 0}, {12, 0}, {12, 12}, {0, 12}},          // overlapping the others: their parts toggle
      {{5, 0}, {8, 14}, {0, 5}, {14, 5}, {2, 14}},   // a star crossing itself
      {{3, 3}, {3, 3}, {9, 3}},                      // flat: no pixels
  };
  std::vector<POINT> points;
  std::vector<int> counts;
  for (const auto& polygon : polygons) {
    points.insert(points.end(), polygon.begin(), polygon.end());
    counts.push_back(static_cast<int>(polygon.size()));
  }
  CRgn region;
  // Built with the alternate rule, the one the probe follows; by winding, overlapping parts would
  // differ.
  region.CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), false);
  // The range reaches past the polygons on all sides, so pixels outside are compared too.
  for (int32_t y = -2; y < 20; ++y) {
    for (int32_t x = -2; x < 20; ++x) {
      // A new probe for each pixel, since what the polygons add up to belongs to one point.
      KVAlternateFillProbe probe({x, y});
      for (const auto& polygon : polygons) probe.AddPolygon(polygon);
      // A probe that gives no answer fails here as well, because an empty optional equals neither
      // true nor false.
      ASSERT_EQ(probe.Holds(), std::optional<bool>(HoldsPixel(region, x, y))) << x << "," << y;
    }
  }
}

TEST(RegionProbe, RefusesPolygonsPastTheRegionBounds) {
  const std::vector<POINT> tall = {{0, 0}, {1, CRgn::kMaxBands + 10}, {2, 0}};
  KVAlternateFillProbe probe({1, 5});
  probe.AddPolygon(tall);
  // No value is a third answer, apart from "outside", so a caller has to test for it before using
  // the result.
  EXPECT_FALSE(probe.Holds().has_value());
}
