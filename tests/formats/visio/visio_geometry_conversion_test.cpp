// Visio geometry rows into the program's rows, judged cell by cell in model units on a shape
// 2 inches (508) wide and 1 inch (254) high: the y axis flips, so a Visio y of 0 is 254.
#include "formats/visio/visio_geometry_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "model/base/arc_geometry.h"
#include "model/drawables/rows/line_rows.h"
#include "tests/formats/visio/visio_geometry_fixture.h"

namespace {

// Geometry records written as short texts are converted into the shape's rows, and the result is
// read back as text and compared. The table holds one record text per case with the rows and the
// number of warnings it must give, and a single parameterised test runs through it. The tests
// after it share the same fixture and cover what a table line cannot express: the circle behind an
// arc, formulas, section flags, and which sections are replaced or left out. In all of them the
// rows are added before Convert, and the shape is read after it.
struct RowCase {
  // Also the source of the test's name, so two cases must differ in more than blanks and
  // punctuation.
  const char* name;
  const char* visio;
  // In the form that RowsText writes, with " / " between sections.
  const char* expected;
  // The exact number, so an unexpected warning fails the case too.
  int warnings;
};

// GoogleTest finds this through the namespace of RowCase and then prints the case's name instead
// of its raw bytes.
void PrintTo(const RowCase& row, std::ostream* out) { *out << row.name; }

// An inch is 254 units, so x becomes 254 * X and y becomes 254 - 254 * Y: X=1 Y=0.5 gives 254 127.
// A coordinate that is no finite number counts as 0 before the flip, so Y=inf ends at 254. One
// that is finite but too large gives 0 after it, so Y=-1e307 ends at 0. A full ellipse becomes two
// half arcs that start at the end of its first axis. One with an axis of no length is dropped with
// a warning, while one without cells is dropped silently.
const RowCase kRowCases[] = {
    {"a unit square",
     "MoveTo X=0 Y=0 | LineTo X=1 Y=0 | LineTo X=1 Y=1 | LineTo X=0 Y=1 | LineTo X=0 Y=0",
     "Start 0 254, LineTo 254 254, LineTo 254 0, LineTo 0 0, LineTo 0 254", 0},
    // The half circle below the chord from (0, 0) to (1, 0): its middle is (0.5, -0.5).
    {"an arc through three points", "MoveTo X=0 Y=0 | ArcTo X=1 Y=0 A=0.5",
     "Start 0 254, ArcTo 254 254 127 381", 0},
    {"an arc bulging the other way", "MoveTo X=0 Y=0 | ArcTo X=1 Y=0 A=-0.25",
     "Start 0 254, ArcTo 254 254 127 190.5", 0},
    // From the Start row of a new section, (0, 1) in the drawing's terms, through the middle
    // (0.146447, 0.146447) as the drawing's six decimals give it.
    {"an arc after the Start row alone", "ArcTo X=1 Y=0 A=0.5",
     "Start 0 0, ArcTo 254 254 37.197538 216.802462", 0},
    // Angle 0.3 counter-clockwise is -0.3 in the program's y-down frame; ratio and angle swap.
    {"an elliptical arc with its angle",
     "MoveTo X=0 Y=0 | EllipticalArcTo X=2 Y=0 A=1 B=0.5 C=0.3 D=2",
     "Start 0 254, EllipseTo 508 254 254 127 2 -0.3", 0},
    {"an elliptical arc with only its end", "MoveTo X=0 Y=0 | EllipticalArcTo X=2 Y=0",
     "Start 0 254, EllipseTo 508 254 0 0 0 0", 0},
    // Centre (1, 0.5), axes ending at (2, 0.5) and (1, 1).
    {"a full ellipse", "Ellipse X=1 Y=0.5 A=2 B=0.5 C=1 D=1",
     "Start 508 127, EllipseTo 0 127 254 0 2 0, EllipseTo 508 127 254 254 2 0", 0},
    {"a full ellipse whose first axis is vertical", "Ellipse X=1 Y=0.5 A=1 B=1 C=2 D=0.5",
     "Start 254 0, EllipseTo 254 254 508 127 2 0, EllipseTo 254 0 0 127 2 0", 0},
    {"an ellipse behind a sub-path",
     "MoveTo X=0 Y=0 | LineTo X=1 Y=0 | Ellipse X=1 Y=0.5 A=2 B=0.5 C=1 D=1",
     "Start 0 254, LineTo 254 254 / Start 508 127, EllipseTo 0 127 254 0 2 0, EllipseTo 508 127 "
     "254 254 2 0",
     0},
    {"an infinite line", "InfiniteLine X=0 Y=0 A=1 B=1", "Start 0 254, LineTo 254 0", 0},
    {"a polyline relative to the shape's size",
     "MoveTo X=0 Y=0 | PolylineTo X=2 Y=0 A=POLYLINE(0,0,0.5,1,1,0)",
     "Start 0 254, LineTo 254 0, LineTo 508 254, LineTo 508 254", 0},
    {"a polyline in local inches", "MoveTo X=0 Y=0 | PolylineTo X=1 Y=1 A=POLYLINE(1,1,0.5,1)",
     "Start 0 254, LineTo 127 0, LineTo 254 0", 0},
    {"a polyline without its formula", "MoveTo X=0 Y=0 | PolylineTo X=1 Y=1",
     "Start 0 254, LineTo 254 0", 0},
    {"a polyline whose last x has no y",
     "MoveTo X=0 Y=0 | PolylineTo X=1 Y=1 A=POLYLINE(1,1,0.5,1,2)",
     "Start 0 254, LineTo 127 0, LineTo 254 0", 0},
    {"a polyline without points", "MoveTo X=0 Y=0 | PolylineTo X=1 Y=1 A=POLYLINE()",
     "Start 0 254, LineTo 254 0", 0},
    {"a section without a MoveTo", "LineTo X=1 Y=0", "Start 0 0, LineTo 254 254", 0},
    {"a section of deleted rows", "MoveTo X=1 Y=1 Del | LineTo X=1 Y=0 Del", "Start 0 0", 0},
    {"numbers with units, signs and no leading digit", "MoveTo X=.5in Y=-.5 | LineTo X=abc5 Y=+1",
     "Start 127 381, LineTo 0 0", 0},
    {"a row that gives only its y", "MoveTo X=0 Y=0 | LineTo Y=1", "Start 0 254, LineTo 0 0", 0},
    // Degenerate rows.
    {"an arc of no chord", "MoveTo X=1 Y=0 | ArcTo X=1 Y=0 A=0.5", "Start 254 254, LineTo 254 254",
     0},
    {"an arc without bulge", "MoveTo X=0 Y=0 | ArcTo X=1 Y=0 A=0", "Start 0 254, LineTo 254 254",
     0},
    {"an arc whose bulge is not given", "MoveTo X=0 Y=0 | ArcTo X=1 Y=0",
     "Start 0 254, LineTo 254 254", 0},
    {"an arc whose bulge is no number", "MoveTo X=0 Y=0 | ArcTo X=1 Y=0 A=abc",
     "Start 0 254, LineTo 254 254", 0},
    {"an arc whose bulge is infinite", "MoveTo X=0 Y=0 | ArcTo X=1 Y=0 A=1e999",
     "Start 0 254, LineTo 254 254", 0},
    {"an arc whose middle lies beyond any model length", "MoveTo X=0 Y=0 | ArcTo X=1 Y=0 A=1e307",
     "Start 0 254, LineTo 254 254", 0},
    {"an ellipse whose first axis has no length", "Ellipse X=1 Y=0.5 A=1 B=0.5 C=1 D=1",
     "Start 0 0", 1},
    {"an ellipse whose second axis has no length", "Ellipse X=1 Y=0.5 A=2 B=0.5 C=1 D=0.5",
     "Start 0 0", 1},
    {"an ellipse of one point", "Ellipse X=1 Y=1 A=1 B=1 C=1 D=1", "Start 0 0", 1},
    {"an ellipse without cells", "Ellipse", "Start 0 0", 0},
    {"coordinates that are no numbers", "MoveTo X=nan Y=inf | LineTo X=1e999 Y=-1e999",
     "Start 0 254, LineTo 0 254", 0},
    {"coordinates beyond any model length", "MoveTo X=0 Y=0 | LineTo X=1e307 Y=-1e307",
     "Start 0 254, LineTo 0 0", 0},
    {"an ellipse with infinite cells", "Ellipse X=1e999 Y=1e999 A=1e999 B=1e999 C=1e999 D=1e999",
     "Start 0 0", 1},
};

}  // namespace

// Adds the table's cases to the shared fixture, so each case runs on its own document, shape and
// reader.
class VisioRowConversionTest : public VisioGeometryTest,
                               public ::testing::WithParamInterface<RowCase> {};

TEST_P(VisioRowConversionTest, BecomesTheProgramRows) {
  const RowCase& row = GetParam();
  AddSection(row.visio);
  Convert();
  // The text rounds to six decimals, so differences below that don't fail a case.
  EXPECT_EQ(RowsText(Shape()), row.expected);
  // Checked over the cells that the sections themselves report, because the text covers just the
  // coordinates and A to D.
  EXPECT_TRUE(EveryCellFinite(Shape()));
  // The reader is new for each case, so the count holds this conversion's warnings and no others.
  EXPECT_EQ(Reader().warnings.size(), static_cast<size_t>(row.warnings));
}

// Test names may not contain blanks or punctuation, so only letters and digits are kept: "a unit
// square" runs as "aunitsquare".
INSTANTIATE_TEST_SUITE_P(Rows, VisioRowConversionTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != 0; ++c) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char may have.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST_F(VisioGeometryTest, AnArcRowPassesThroughItsMiddle) {
  AddSection("MoveTo X=0 Y=0 | ArcTo X=1 Y=0 A=0.5");
  Convert();
  // Row 0 is the Start row, so the arc is row 1.
  CKVLineSegment* arc = Shape().GetGeometry(0)->GetRow(1)->AsLineSegment();
  ASSERT_NE(arc, nullptr);
  KVArc circle;
  ASSERT_TRUE(arc->GetArcCenter(circle));
  // The points (0, 254), (127, 381) and (254, 254) lie on one circle around (127, 254) with radius
  // 127. A middle point on the wrong side of the chord would give the same circle here, so the
  // direction is left to the table's cases.
  EXPECT_NEAR(circle.centre.x, 127, 1e-6);
  EXPECT_NEAR(circle.centre.y, 254, 1e-6);
  EXPECT_NEAR(circle.radius, 127, 1e-6);
}

TEST_F(VisioGeometryTest, APolylineFormulaReadsAlikeWithBlanksAroundItsItems) {
  CVisioGeometry& section = AddSection("MoveTo X=0 Y=0 | PolylineTo X=2 Y=0");
  // Set directly on the row, because the fixture splits its texts at blanks and could not carry
  // these. The leading 0, 0 make the points fractions of the shape: 0.5, 1 is 254 0 and 1, 0 is
  // 508 254. The row's own X=2 Y=0 then adds 508 254 once more.
  section.GetRowAt(1)->SetCellText(KVVisioCell::kA, u"POLYLINE( 0 , 0,\t0.5, 1 ,1, 0 )");
  Convert();
  EXPECT_EQ(RowsText(Shape()), "Start 0 254, LineTo 254 0, LineTo 508 254, LineTo 508 254");
}

// The cells must hold plain numbers: 0.5 inch arrives as 127 with no formula behind it.
TEST_F(VisioGeometryTest, SetCellsKeepTheDrawingsValuesWithoutFormulas) {
  AddSection("MoveTo X=0.5 Y=0.5 | LineTo X=1 Y=0");
  Convert();
  CKVSegment* start = Shape().GetGeometry(0)->GetRow(0);
  EXPECT_FALSE(start->GetXCell()->HasFormula());
  EXPECT_FALSE(start->GetYCell()->HasFormula());
  EXPECT_EQ(RowsText(Shape()), "Start 127 127, LineTo 254 254");
}

TEST_F(VisioGeometryTest, EveryMoveToBehindOtherRowsStartsASectionThatTakesOverVisibleAndFilled) {
  CVisioGeometry& section = AddSection(
      "MoveTo X=0 Y=0 | LineTo X=1 Y=0 | LineTo X=1 Y=1 | MoveTo X=0 Y=0.5 | LineTo X=2 Y=0.5");
  VisioCells cells;
  // Both flags are negative, so "1" hides the sections and "0" fills them.
  cells.Set(u"NoShow", u"1");
  cells.Set(u"NoFill", u"0");
  section.ReadCells(cells.Lookup());
  Convert();
  // The second MoveTo opens a section of its own, at Y=0.5, which is 127.
  EXPECT_EQ(RowsText(Shape()),
            "Start 0 254, LineTo 254 254, LineTo 254 0 / Start 0 127, LineTo 508 127");
  // The record has one section but the shape has two, and the one split off must carry the same
  // flags as the first.
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_FALSE(Shape().GetGeometry(s)->IsVisible()) << s;
    EXPECT_TRUE(Shape().GetGeometry(s)->IsFilled()) << s;
  }
}

// A missing NoFill is not the same as NoFill=0: without the cell the section stays unfilled, with
// 0 it is filled.
TEST_F(VisioGeometryTest, ASectionWithoutNoShowOrNoFillKeepsANewSectionsValues) {
  AddSection("MoveTo X=0 Y=0 | LineTo X=1 Y=0");
  Convert();
  EXPECT_TRUE(Shape().GetGeometry(0)->IsVisible());
  EXPECT_FALSE(Shape().GetGeometry(0)->IsFilled());
}

TEST_F(VisioGeometryTest, TheRecordsSectionsReplaceTheShapesAndDeletedOnesAreLeftOut) {
  // A section that the shape has beforehand; none of its rows may appear in the result.
  Shape().InsertGeometry(Shape().NewGeometry(10, 10), nullptr, -1);
  AddSection("MoveTo X=0 Y=0 | LineTo X=1 Y=0");
  // The deleted section stands between two others, so the result also shows that the rest keep
  // their order.
  AddSection("MoveTo X=0 Y=1 | LineTo X=1 Y=1").SetDeleted(true);
  AddSection("MoveTo X=2 Y=0 | LineTo X=2 Y=1");
  Convert();
  EXPECT_EQ(RowsText(Shape()), "Start 0 254, LineTo 254 254 / Start 508 254, LineTo 508 0");
}

TEST_F(VisioGeometryTest,
       ARecordOfDeletedSectionsLeavesNoSectionAndOneWithoutSectionsLeavesThemAll) {
  Shape().InsertGeometry(Shape().NewGeometry(10, 10), nullptr, -1);
  // The record is still empty, so this conversion must leave the shape's own section alone. It has
  // to run before the deleted section is added.
  Convert();
  EXPECT_EQ(Shape().GetGeometryCount(), 1);
  AddSection("MoveTo X=0 Y=0 | LineTo X=1 Y=0").SetDeleted(true);
  // The record now has a section, though a deleted one, and that is enough to clear the shape.
  Convert();
  EXPECT_EQ(Shape().GetGeometryCount(), 0);
}
