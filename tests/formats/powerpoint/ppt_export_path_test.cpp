// Free-form outlines as vertex and segment arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "formats/powerpoint/export/ppt_path.h"
#include "tests/formats/powerpoint/ppt_export_bytes.h"

namespace {

// Both arrays open with three 16-bit words, of which the first is the element count, so the
// segment words begin at byte 6. Taking the count from the array lets the expected lists below
// check its length as well as its values.
std::vector<uint32_t> PptTestSegments(const PptPathArrays& arrays) {
  const PptExportBytes b{arrays.segments};
  return b.U16s(6, b.U16(0));
}

}  // namespace

TEST(PptPathArrays, ConnectorLineFromItsSmallerCorner) {
  // A connector from (100, 200) to (50, 300) at scale 1: the points less the smaller corner.
  const double k = 2.26772;
  // The start point lies right of the end and the end lies below it, so neither point is itself
  // the smaller corner (0, 0).
  CPptPathBuilder path;
  path.Add(50 * k, 0, kPptPointStart);
  path.Add(0, 100 * k, kPptPointLine, true);
  const PptPathArrays arrays = BuildPptPathArrays(path.Points());
  const PptExportBytes v{arrays.vertices};
  EXPECT_EQ(v.U16s(0, 3), (std::vector<uint32_t>{2, 2, 4}));
  // Fractions are cut, not rounded: 50 * 2.26772 = 113.386 gives 113, and 100 * 2.26772 = 226.772
  // gives 226, where rounding would give 227.
  EXPECT_EQ(v.U16s(6, 4), (std::vector<uint32_t>{113, 0, 0, 226}));
  EXPECT_EQ(PptTestSegments(arrays), (std::vector<uint32_t>{0x4000, 0xAC00, 0x0001, 0xAC00, 0x8000}));
  const PptExportBytes s{arrays.segments};
  // The third header word is the element size in bytes: 2 for a segment word, 4 for a vertex of
  // two 16-bit coordinates.
  EXPECT_EQ(s.U16s(0, 3), (std::vector<uint32_t>{5, 5, 2}));
}

TEST(PptPathArrays, ClosedRectangleSection) {
  CPptPathBuilder path;
  path.Add(0, 0, kPptPointStart);
  path.Add(100, 0, kPptPointLine);
  path.Add(100, 50, kPptPointLine);
  path.Add(0, 50, kPptPointLine);
  path.Add(0, 0, kPptPointLine, true);
  const PptPathArrays arrays = BuildPptPathArrays(path.Points());
  // The last point repeats the first and is still stored, so a four-sided outline has five
  // vertices. Each line adds the pair 0x0001, 0xAC00, and closing adds no word of its own.
  EXPECT_EQ(PptExportBytes{arrays.vertices}.U16(0), 5u);
  EXPECT_EQ(PptTestSegments(arrays),
            (std::vector<uint32_t>{0x4000, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00, 0x0001, 0xAC00,
                                   0x8000}));
}

// Pieces span an eighth of a turn: pi / 2 needs 2, pi needs 4, and 0.5 still needs 1. The
// direction does not change the count. A huge sweep stops at 16 and NaN gives 1, so the count
// stays usable for a loop.
TEST(PptPathArrays, ArcPiecesByTheirSweep) {
  const struct {
    double sweep;
    int32_t pieces;
  } cases[] = {{std::numbers::pi / 2, 2}, {std::numbers::pi, 4}, {0.5, 1}, {-std::numbers::pi, 4},
               {1e300, 16}, {std::nan(""), 1}};
  for (const auto& c : cases) EXPECT_EQ(PptArcPieceCount(c.sweep), c.pieces) << c.sweep;
}

TEST(PptPathArrays, ArcPieceIsTheCubicOfItsQuadratic) {
  // A quarter of the unit circle (radius 100) from (100, 0) to (0, 100) in one piece would
  // have its controls at 4/3 tan(pi/8) of the radius; two pieces halve the angle.
  CPptPathBuilder path;
  path.Add(100, 0, kPptPointStart);
  path.AddArc(100, 100, 0, std::numbers::pi / 2, 0, true);
  const std::vector<PptPathPoint>& p = path.Points();
  // The start point plus three points for each of the two cubic pieces.
  ASSERT_EQ(p.size(), 7u);
  // Each piece spans 45 degrees. The quadratic control is twice the arc's midpoint less the mean
  // of the piece's ends, which makes the curve pass through that midpoint; here it is about
  // (99.42, 41.18).
  const double q = std::numbers::pi / 4;
  // The quadratic control of the first piece, then the cubic controls two thirds towards it.
  const double qx = 2 * 100 * std::cos(q / 2) - (100 + 100 * std::cos(q)) / 2;
  const double qy = 2 * 100 * std::sin(q / 2) - (100 * std::sin(q)) / 2;
  EXPECT_EQ(p[1].kind, kPptPointCurveStart);
  EXPECT_NEAR(p[1].x, 100 + 2.0 / 3 * (qx - 100), 1e-9);
  EXPECT_NEAR(p[1].y, 2.0 / 3 * qy, 1e-9);
  EXPECT_EQ(p[2].kind, kPptPointControl);
  EXPECT_NEAR(p[2].x, 100 * std::cos(q) + 2.0 / 3 * (qx - 100 * std::cos(q)), 1e-9);
  EXPECT_EQ(p[3].kind, kPptPointCurveEnd);
  EXPECT_NEAR(p[3].x, 100 * std::cos(q), 1e-9);
  EXPECT_NEAR(p[6].x, 0, 1e-9);
  EXPECT_NEAR(p[6].y, 100, 1e-9);
  // The close flag passed to AddArc goes to the last piece's end alone; on the joint p[3] it would
  // end the section halfway.
  EXPECT_TRUE(p[6].close);
  EXPECT_FALSE(p[3].close);
  // One 0x2001 stands for a whole cubic, so seven vertices need only two of them.
  EXPECT_EQ(PptTestSegments(BuildPptPathArrays(p)),
            (std::vector<uint32_t>{0x4000, 0xAF00, 0x2001, 0xAF00, 0x2001, 0xAF00, 0x8000}));
}

TEST(PptPathArrays, ArcStartsWhereThePathStands) {
  // An arc whose circle is centred off the origin still begins at the current point.
  CPptPathBuilder path;
  path.Add(500, 300, kPptPointStart);
  // Start angle pi on a radius of 50 puts the centre at (550, 300). Sweeping back by pi reaches
  // angle 0, which is (600, 300).
  path.AddArc(50, 50, std::numbers::pi, -std::numbers::pi, 0, true);
  EXPECT_NEAR(path.Points().back().x, 600, 1e-9);
  EXPECT_NEAR(path.Points().back().y, 300, 1e-9);
}

TEST(PptPathArrays, NegativeCoordinatesAreShiftedToZero) {
  CPptPathBuilder path;
  path.Add(-20.5, 10, kPptPointStart);
  path.Add(30, -5, kPptPointLine, true);
  const PptExportBytes v{BuildPptPathArrays(path.Points()).vertices};
  // The smaller corner is (-20.5, -5), taken from different points for x and y. Subtracting it
  // gives (0, 15) and (50.5, 0), and the fraction is cut after the shift.
  EXPECT_EQ(v.U16s(6, 4), (std::vector<uint32_t>{0, 15, 50, 0}));
}

TEST(PptPathArrays, CoordinatesBeyondSixteenBitsUseWideElements) {
  CPptPathBuilder path;
  path.Add(0, 0, kPptPointStart);
  path.Add(70000, 65535, kPptPointLine, true);
  const PptPathArrays arrays = BuildPptPathArrays(path.Points());
  const PptExportBytes v{arrays.vertices};
  // One coordinate above 65535 widens the whole array to 8 bytes a vertex, so the second vertex
  // starts at 6 + 8 = 14 and its y, which would have fitted, is 32 bits too.
  EXPECT_EQ(v.U16(4), 8u);
  ASSERT_EQ(arrays.vertices.size(), 6u + 2 * 8);
  EXPECT_EQ(v.U32(14), 70000u);
  EXPECT_EQ(v.U32(18), 65535u);
  CPptPathBuilder fits;
  fits.Add(0, 0, kPptPointStart);
  fits.Add(65535, 65535, kPptPointLine, true);
  // 65535 is the largest coordinate that keeps the narrow form.
  EXPECT_EQ(PptExportBytes{BuildPptPathArrays(fits.Points()).vertices}.U16(4), 4u);
}

TEST(PptPathArrays, UnfilledSectionIsTracedBack) {
  CPptPathBuilder path;
  path.Add(0, 0, kPptPointStart);
  path.Add(10, 0, kPptPointLine);
  path.Add(10, 10, kPptPointLine, true);
  path.TraceBack(0);
  const std::vector<PptPathPoint>& p = path.Points();
  // Three points out and three back, the turning point (10, 10) being repeated. The return runs
  // over the same lines, so the closed section encloses no area to fill.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_FALSE(p[2].close);
  EXPECT_EQ(p[3].x, 10);
  EXPECT_EQ(p[3].y, 10);
  EXPECT_EQ(p[5].x, 0);
  EXPECT_EQ(p[5].kind, kPptPointLine);
  // The close flag moves from the old end p[2] to the new one, so the way out and the way back
  // remain one section.
  EXPECT_TRUE(p[5].close);
}

TEST(PptPathArrays, NonFiniteInputBecomesZero) {
  CPptPathBuilder path;
  path.Add(std::nan(""), INFINITY, kPptPointStart);
  path.Add(1e300, 5, kPptPointLine, true);
  const PptPathArrays arrays = BuildPptPathArrays(path.Points());
  // NaN has no order and converting it or 1e300 to an integer is undefined in C++, so such values
  // must be dealt with before the shift and the conversion.
  EXPECT_EQ(PptExportBytes{arrays.vertices}.U16(6), 0u);
}
