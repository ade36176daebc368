/*
 * Checks how single DXF entities become figures in the model space, and how the text and hatch
 * helpers behind them decode their input. The fixture wraps entity text in a section, feeds it to
 * its import and hands back the figures, which the tests compare with coordinates worked out by
 * hand. Figures stay in drawing coordinates with y up. The later tests call the multi-line text,
 * decoding and pattern functions directly, without an import.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/dxf/import/dxf_hatch_patterns.h"
#include "formats/dxf/import/dxf_import.h"
#include "formats/dxf/import/dxf_mtext.h"
#include "formats/dxf/import/dxf_text_decode.h"
#include "tests/formats/dxf/dxf_test_feed.h"

namespace {

// GoogleTest builds a new fixture for each test, so the import starts empty every time.
struct DxfEntitiesTest : ::testing::Test {
  // The result refers to the figures inside the fixture's import and copies nothing, so it is
  // valid only while the fixture lives and shows whatever later feeding adds.
  const std::vector<DxfFigure>& Import(std::string_view entities) {
    FeedDxfText(import, DxfEntities(entities));
    return import.ModelSpace().Figures();
  }
  DxfImport import{NumberedDxfPalette()};
};

// Arcs and circles are stored as point lists, so the number of points and the exact end points are
// what matter here.
TEST_F(DxfEntitiesTest, LinesCirclesAndArcsBecomeFigures) {
  const auto& figures = Import(
      "0\nLINE\n8\n0\n62\n3\n10\n1\n20\n2\n30\n0\n11\n4\n21\n6\n31\n0\n"
      "0\nCIRCLE\n10\n0\n20\n0\n40\n2\n"
      "0\nARC\n10\n0\n20\n0\n40\n1\n50\n350\n51\n10\n");
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(figures[0].kind, DxfFigureKind::kLine);
  EXPECT_EQ(figures[0].points[1].y, 6);
  EXPECT_EQ((*figures[0].pen)[0], int32_t(import.ColourWord(3)));
  // 64 segments, the last point back at the start.
  ASSERT_EQ(figures[1].points.size(), 65u);
  EXPECT_NEAR(figures[1].points.back().x, 2, 1e-12);
  EXPECT_NEAR(figures[1].points.back().y, 0, 1e-12);
  // 350 to 10 degrees goes through 0: 3 segments.
  ASSERT_EQ(figures[2].points.size(), 4u);
  // The arc covers 20 degrees, which at 64 segments a turn would be about 3.6 segments. Three are
  // used, and the last point still lies exactly at 10 degrees and not at a multiple of the
  // circle's step.
  EXPECT_NEAR(figures[2].points.back().y, std::sin(10 * kDxfDegreesToRadians), 1e-12);
}

// Of these entities only the point, the face and the circle leave a figure. SPLINE, ATTDEF,
// DIMENSION and XLINE are passed over without failing the import or disturbing what follows.
TEST_F(DxfEntitiesTest, PointsFacesAndIgnoredKinds) {
  const auto& figures = Import(
      "0\nPOINT\n10\n3\n20\n4\n"
      "0\n3DFACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n13\n0\n23\n1\n"
      "0\nSPLINE\n10\n0\n20\n0\n0\nATTDEF\n10\n0\n20\n0\n0\nDIMENSION\n10\n0\n20\n0\n"
      "0\nXLINE\n10\n0\n20\n0\n"
      // A circle seen from below: its object x axis is the drawing's -x.
      "0\nCIRCLE\n10\n5\n20\n0\n40\n1\n210\n0\n220\n0\n230\n-1\n");
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(figures[0].kind, DxfFigureKind::kPoint);
  EXPECT_TRUE(figures[0].brush.has_value());
  EXPECT_EQ(figures[1].kind, DxfFigureKind::kPolyline);
  EXPECT_TRUE(figures[1].closed);
  EXPECT_EQ(figures[1].points.size(), 4u);
  // The circle's first point is at object x 5 + 1 = 6. With the normal pointing down, object x
  // runs against drawing x, so it lands at -6.
  EXPECT_NEAR(figures[2].points[0].x, -6, 1e-12);
  EXPECT_NEAR(figures[2].points[0].y, 0, 1e-12);
}

// One infinite or NaN number drops its whole entity: the polyline goes although its first vertex
// is good, and an arc goes for its end angle alone. The last line shows that reading carries on
// afterwards.
TEST_F(DxfEntitiesTest, NonFiniteEntitiesAreDropped) {
  const auto& figures = Import(
      "0\nLINE\n10\ninf\n20\n0\n11\n1\n21\n1\n"
      "0\nCIRCLE\n10\n0\n20\n0\n40\nnan\n"
      "0\nARC\n10\n0\n20\n0\n40\n1\n50\n0\n51\n-inf\n"
      "0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n10\nnan\n20\n1\n"
      "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n");
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].kind, DxfFigureKind::kLine);
}

TEST_F(DxfEntitiesTest, EllipsesCloseOnlyOverAFullTurn) {
  const auto& figures = Import(
      "0\nELLIPSE\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
      "0\nELLIPSE\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n6.28\n"
      "0\nELLIPSE\n10\n0\n20\n0\n11\n0\n21\n2\n40\n0.5\n41\n0\n42\n1.5707963267948966\n");
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_TRUE(figures[0].closed);
  // 6.28 falls about 0.003 short of a full turn, so the test for closing must be tighter than
  // that.
  EXPECT_FALSE(figures[1].closed);
  // A major axis along y turns the ellipse: parameter 0 lies on +y, a quarter turn on -x.
  EXPECT_NEAR(figures[2].points.front().y, 2, 1e-12);
  // The major half axis is 2 and the ratio 0.5, so the minor half axis is 1. A quarter turn from
  // +y therefore ends at x = -1.
  EXPECT_NEAR(figures[2].points.back().x, -1, 1e-12);
}

// The count under code 90 can't be trusted for reserving memory or for deciding when a polyline
// ends; here it claims two billion vertices and three follow.
TEST_F(DxfEntitiesTest, PolylinesReadOnlyTheVerticesPresent) {
  const auto& figures = Import(
      // A count far above the vertices given.
      "0\nLWPOLYLINE\n90\n2000000000\n70\n128\n10\n0\n20\n0\n10\n5\n20\n0\n10\n5\n20\n5\n"
      // A 2D POLYLINE at elevation 3, its vertices in its own plane.
      "0\nPOLYLINE\n66\n1\n10\n0\n20\n0\n30\n3\n70\n1\n"
      "0\nVERTEX\n10\n1\n20\n1\n30\n0\n70\n0\n0\nVERTEX\n10\n2\n20\n1\n30\n0\n70\n0\n"
      "0\nVERTEX\n10\n2\n20\n2\n30\n0\n70\n0\n0\nSEQEND\n"
      // A spline-fit POLYLINE and its vertices produce nothing.
      "0\nPOLYLINE\n70\n4\n0\nVERTEX\n10\n9\n20\n9\n70\n0\n0\nSEQEND\n"
      "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n");
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(figures[0].points.size(), 3u);
  EXPECT_TRUE(figures[0].closed);
  ASSERT_EQ(figures[1].points.size(), 3u);
  EXPECT_TRUE(figures[1].closed);
  EXPECT_EQ(figures[1].points[1].x, 2);
  // The vertices carry z 0. The height 3 comes from the POLYLINE's own code 30 and applies to all
  // its vertices.
  EXPECT_EQ(figures[1].points[1].z, 3);
  EXPECT_EQ(figures[2].kind, DxfFigureKind::kLine);
  // The stack is back at one level after both POLYLINEs, including the one that was dropped. A
  // level left open by a missed SEQEND would show here as a greater depth.
  EXPECT_EQ(import.ModelSpace().StackDepth(), 1u);
}

// Code 60 hides an entity and 67 places it on paper. The SOLID carries 67 as well and is still
// kept, so the paper space rule depends on the kind of entity.
TEST_F(DxfEntitiesTest, HiddenAndPaperSpaceEntitiesAreLeftOutButSolidsAreNot) {
  const auto& figures = Import(
      "0\nLINE\n60\n1\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nLINE\n67\n1\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nSOLID\n67\n1\n62\n5\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n");
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_TRUE(figures[0].filled);
  // Corners 0, 1, 3, 2: a square, not a bow tie.
  EXPECT_EQ(figures[0].points[2].x, 1);
  EXPECT_EQ(figures[0].points[2].y, 1);
  EXPECT_EQ((*figures[0].brush)[0], int32_t(import.ColourWord(5)));
}

// Code 72 means different things by path: in a polyline path it tells whether bulges follow, in an
// edge path it is the kind of edge. The reader has to know the kind of path from 92 before it can
// read the rest.
TEST_F(DxfEntitiesTest, HatchesCollectTheirBoundaries) {
  const auto& figures = Import(
      "0\nHATCH\n10\n0\n20\n0\n30\n0\n2\nANSI31\n70\n0\n91\n3\n"
      // A polyline path.
      "92\n2\n72\n0\n73\n1\n93\n3\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n4\n"
      // Two edge paths: one of two lines, one of a full circle.
      "92\n1\n93\n2\n72\n1\n10\n10\n20\n0\n11\n12\n21\n0\n72\n1\n10\n12\n20\n0\n11\n12\n21\n2\n"
      "92\n1\n93\n1\n72\n2\n10\n20\n20\n0\n40\n1\n50\n0\n51\n360\n73\n1\n"
      "52\n30\n");
  // The polyline path makes a figure of its own, while the two edge paths share one. Three paths
  // therefore give two figures.
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].kind, DxfFigureKind::kHatch);
  EXPECT_EQ(figures[0].points.size(), 3u);
  // Both edge paths in one figure: 4 line ends and the 65 points of the circle.
  EXPECT_EQ(figures[1].points.size(), 4u + 65u);
  EXPECT_EQ((*figures[1].brush)[2], DxfHatchPatternCode("ANSI31"));
  // The angle under code 52 comes after all the boundaries, yet the figures made from them must
  // carry it.
  EXPECT_EQ(figures[1].patternAngle, 30);
}

TEST_F(DxfEntitiesTest, TextsGetTheirBoxes) {
  const auto& figures = Import(
      "0\nTEXT\n10\n1\n20\n2\n40\n2.5\n1\n0123456789\n"
      "0\nTEXT\n10\n0\n20\n0\n40\n1\n1\n  x %%d\n50\n90\n"
      "0\nMTEXT\n10\n0\n20\n0\n40\n2\n41\n30\n71\n5\n3\n{\\fArial|b1;Bold}\\PNext\n1\n\\U+00E9\n");
  ASSERT_EQ(figures.size(), 3u);
  const DxfTextData& text = figures[0].text;
  // A character counts as 0.9 of the text's height: 10 characters of 2.5 give 22.5. Corner 0 is
  // the bottom left, 1 the top left and 3 the bottom right.
  EXPECT_NEAR(text.corners[3].x - text.corners[0].x, 22.5, 1e-12);
  EXPECT_NEAR(text.corners[1].y - text.corners[0].y, 2.5, 1e-12);
  // Leading blanks stay; the degree code is its sign; a turned text turns its box.
  EXPECT_EQ(figures[1].text.text, u"  x \u00B0");
  // The %%d code counts as one character, so the text has 5 and is 4.5 wide. Turned by 90 degrees,
  // that width runs up the y axis.
  EXPECT_NEAR(figures[1].text.corners[3].y, 5 * 0.9, 1e-12);
  EXPECT_TRUE(figures[2].text.multiLine);
  EXPECT_EQ(figures[2].text.attachment, 5);
  // The figure keeps the text with its format codes; they are taken apart only here. The piece
  // under code 3 precedes the one under code 1, and the two have to be joined in that order first.
  const std::vector<DxfMTextLine> lines = DxfMTextRuns(figures[2].text.text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(DxfMTextLineText(lines[0]), u"Bold");
  EXPECT_EQ(DxfMTextLineText(lines[1]), u"Next\u00E9");
}

TEST_F(DxfEntitiesTest, JustifiedTextsStandAboutTheirAlignmentPoint) {
  // 4 characters of height 10: 36 wide. Both points at (100, 100), as some writers leave them.
  const auto& figures = Import(
      "0\nTEXT\n10\n100\n20\n100\n11\n100\n21\n100\n40\n10\n1\nabcd\n72\n1\n73\n2\n"
      "0\nTEXT\n10\n100\n20\n100\n11\n100\n21\n100\n40\n10\n1\nabcd\n72\n2\n73\n3\n"
      // A writer that computed the baseline's start: the two points span a right-aligned text.
      "0\nTEXT\n10\n0\n20\n0\n11\n50\n21\n0\n40\n10\n1\nabcd\n72\n2\n");
  ASSERT_EQ(figures.size(), 3u);
  struct Expected {
    double x, y, width;
  };
  // Centred and middle: x is 100 - 36/2 = 82 and y is 100 - 10/2 = 95. Right and top: 100 - 36 =
  // 64 and 100 - 10 = 90. In the last case the two points differ, and their distance of 50
  // replaces the estimated 36.
  const Expected expected[] = {{82, 95, 36}, {64, 90, 36}, {0, 0, 50}};
  for (size_t i = 0; i < 3; ++i) {
    const auto& corners = figures[i].text.corners;
    EXPECT_NEAR(corners[0].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(corners[0].y, expected[i].y, 1e-9) << i;
    EXPECT_NEAR(corners[3].x - corners[0].x, expected[i].width, 1e-9) << i;
  }
}

TEST(DxfMTextTest, CodesCountInsideAndOutsideGroups) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  };
  // A group may reach across a line break, \~ is a blank that doesn't break, and a doubled
  // backslash is one backslash. The stacked 1^2 is written as 1/2. A font code without its
  // semicolon swallows the rest and still leaves one empty line, not none.
  const Case cases[] = {
      {u"a\\Pb", {u"a", u"b"}},
      {u"{\\H2x;big}\\Psmall", {u"big", u"small"}},
      {u"\\C1;red\\~\\\\", {u"red\u00A0\\"}},
      {u"\\S1^2;", {u"1/2"}},
      {u"\\funterminated", {u""}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> lines;
    for (const DxfMTextLine& line : DxfMTextRuns(c.text)) lines.push_back(DxfMTextLineText(line));
    EXPECT_EQ(lines, c.lines);
  }
}

// A closing brace must bring back the format from before its opening brace, while \L and \l here
// work outside any group. Each change of format starts a new run.
TEST(DxfMTextTest, GroupsScopeTheirFormats) {
  const std::vector<DxfMTextLine> lines =
      DxfMTextRuns(u"{\\fArial|b1|i1;Bold {\\C1;\\H2x;red}}\\L plain\\l{\\fCourier|b0;x}");
  ASSERT_EQ(lines.size(), 1u);
  const DxfMTextLine& runs = lines[0];
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, u"Bold ");
  EXPECT_EQ(runs[0].style, 3);
  EXPECT_EQ(runs[0].face, u"Arial");
  EXPECT_EQ(runs[1].text, u"red");
  EXPECT_EQ(runs[1].colour, 1);
  EXPECT_EQ(runs[1].heightFactor, 2.0);
  // The inner group sets only colour and height; bold and italic, together 3, come from the group
  // around it.
  EXPECT_EQ(runs[1].style, 3);
  // Outside the groups: the text's own format, underlined by \L until \l.
  EXPECT_EQ(runs[2].text, u" plain");
  EXPECT_EQ(runs[2].style, 4);
  // A colour of -1 and an empty face mean that the run sets none of its own, which is what remains
  // once both groups are closed.
  EXPECT_EQ(runs[2].colour, -1);
  EXPECT_EQ(runs[2].face, u"");
  // Underline off again, and a group that turns bold off for its face.
  EXPECT_EQ(runs[3].text, u"x");
  EXPECT_EQ(runs[3].face, u"Courier");
  EXPECT_EQ(runs[3].style, 0);
}

// Versions from AC1021 on are UTF-8; AC1015 and text that isn't a version at all are not. The same
// é is thus one byte in the older form and two in the newer. The \U+ codes take exactly four hex
// digits, in either case.
TEST(DxfTextDecodeTest, VersionChoosesTheEncoding) {
  EXPECT_FALSE(DxfVersionIsUtf8("AC1015"));
  EXPECT_TRUE(DxfVersionIsUtf8("AC1021"));
  EXPECT_TRUE(DxfVersionIsUtf8("AC1032"));
  EXPECT_FALSE(DxfVersionIsUtf8("garbage"));
  EXPECT_EQ(DecodeDxfText("caf\xE9", false), u"caf\u00E9");
  EXPECT_EQ(DecodeDxfText("caf\xC3\xA9", true), u"caf\u00E9");
  EXPECT_EQ(DecodeDxfText("\\U+20AC and \\U+00e9", false), u"\u20AC and \u00E9");
  // A short or broken code stays as written.
  EXPECT_EQ(DecodeDxfText("\\U+12", false), u"\\U+12");
  EXPECT_EQ(DecodeDxfText("\\U+12G4", false), u"\\U+12G4");
}

TEST(DxfHatchPatternTest, AnglesPickTheNearestPattern) {
  const int32_t ansi31 = DxfHatchPatternCode("ANSI31");
  // The lower-case name and an unknown name give the same code, so a name the table lacks still
  // yields a usable pattern.
  EXPECT_EQ(DxfHatchPatternCode("ansi31"), DxfHatchPatternCode("WHATEVER"));
  struct Case {
    double angle;
    int32_t pattern;
  };
  // Angles are taken modulo 180, since a hatch line has no direction: -45 equals 135, and 170 is
  // nearest to 180, that is 0. The tie at 22.5 goes to 0's pattern, 5. That is also the result for
  // NaN and 1e300, which must not reach a conversion to an integer unchecked.
  const Case cases[] = {{30, 3}, {22.5, 5}, {90, 4}, {135, 2}, {170, 5}, {-45, 2}, {1e300, 5}, {NAN, 5}};
  for (const Case& c : cases) EXPECT_EQ(PickHatchPattern(ansi31, c.angle), c.pattern) << c.angle;
}

}  // namespace
