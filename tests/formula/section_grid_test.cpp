// Section grids over a shape's cells: layout, hit tests, navigation, texts and the dump.
#include "model/cells/objects/si_table.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_model.h"
#include "model/base/length_units.h"

namespace {

// A grid with one data row of four cells: caption, value, caption, value in columns 0 to 3. Row 0
// is the caption row, so data rows count from 1. The expected sizes follow from columns 100 wide
// and rows 16 high: 4 * 100 = 400 across and 2 * 16 = 32 down.
class SectionGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    shape.width.SetDouble(250.0);
    // Set before the cells are added, because a property cell takes a text at that moment which
    // formula mode shows later; the last check of the property text test relies on this 1.
    shape.angle.SetDouble(1.0);
    grid.SetCaption(SectionCaption(kSectionTransform));
    CKVTableRow& row = grid.AddRow();
    row.AddCaptionCell(u"Width");
    row.AddPropertyCell(&shape.width, kPropWidth, kGridLength);
    row.AddCaptionCell(u"Angle");
    row.AddPropertyCell(&shape.angle, kPropAngle, kGridAngle);
  }

  // The grid's cells refer to cells of the shape, so the grid is declared after it and destroyed
  // before it.
  FakeDocument document;
  FakeShape shape{&document, 1};
  CKVSITable grid{kSectionTransform};
};

TEST_F(SectionGridTest, CaptionsOfTheSections) {
  EXPECT_EQ(std::u16string(SectionCaption(kSectionTransform)), u"Transform");
  EXPECT_EQ(std::u16string(SectionCaption(kSectionGeometry)), u"Geometry");
  EXPECT_EQ(std::u16string(SectionCaption(kSectionEndPoints)), u"EndPoints");
  EXPECT_EQ(std::u16string(SectionCaption(kSectionGlueInfo)), u"Glue Info");
  // A number without a caption has to give an empty text and not null, since a string cannot be
  // built from a null pointer.
  EXPECT_EQ(std::u16string(SectionCaption(0x3)), u"");
  EXPECT_EQ(grid.GetCaption(), u"Transform");
}

TEST_F(SectionGridTest, LayoutAndHitTests) {
  CKVSITable empty(kSectionLine);
  int32_t row = -1, column = -1;
  // Without cells the width is -1, yet the caption row keeps its height of 16 and y 5 still hits
  // the title.
  EXPECT_EQ(empty.GetWidth(), -1);
  EXPECT_EQ(empty.GetHeight(), 16);
  EXPECT_EQ(empty.HitTest(10, 20, row, column), kGridHitNone);
  EXPECT_EQ(empty.HitTest(10, 5, row, column), kGridHitTitle);

  EXPECT_EQ(grid.GetWidth(), 400);
  EXPECT_EQ(grid.GetHeight(), 32);
  // x 150 lies in column 1 (100 to 199) and y 20 in row 1 (16 to 31). x 250 falls on the caption
  // cell in column 2, which is a plain cell hit, and x 400 is the first position past the right
  // edge.
  EXPECT_EQ(grid.HitTest(150, 20, row, column), kGridHitProperty);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(grid.HitTest(250, 20, row, column), kGridHitCell);
  EXPECT_EQ(grid.HitTest(400, 20, row, column), kGridHitNone);
  grid.SetCollapsed(true);
  EXPECT_EQ(grid.GetHeight(), 16);
  EXPECT_EQ(grid.HitTest(150, 20, row, column), kGridHitNone);
  grid.SetCollapsed(false);
  grid.SetVisible(false);
  EXPECT_EQ(grid.HitTest(150, 20, row, column), kGridHitNone);

  CKVCaptionRow& caption = grid.GetCaptionRow();
  // The grid is still hidden here. The caption row classifies from x alone and does not ask
  // whether its grid can be seen.
  EXPECT_EQ(caption.Classify(50, column), kGridHitTitle);
  caption.AddCaptionCell(u"X");
  caption.AddCaptionCell(u"Y");
  EXPECT_EQ(caption.Classify(50, column), kGridHitTitle);
  // Once there are caption cells, the title keeps the first 100 and the cells follow it: x 150 is
  // cell 0, and x 300 is just past cell 1, which ends at 299.
  EXPECT_EQ(caption.Classify(150, column), kGridHitCell);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(caption.Classify(300, column), kGridHitNone);
  // The widest row counts: four cells in the data row against two in the caption row.
  EXPECT_EQ(grid.MaxCellCount(), 4);
  EXPECT_EQ(grid.GetCell(9, 0), nullptr);
  EXPECT_EQ(grid.GetCell(1, -1), nullptr);
}

TEST_F(SectionGridTest, NavigationSkipsCaptionsAndShortRows) {
  int32_t row = 1, column = 1;
  ASSERT_TRUE(grid.NextInRow(row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 3);
  EXPECT_FALSE(grid.NextInRow(row, column));
  // The failed step before has to leave the position at column 3, because this step starts from it
  // and lands on 1.
  ASSERT_TRUE(grid.PrevInRow(row, column));
  EXPECT_EQ(column, 1);
  EXPECT_FALSE(grid.PrevInRow(row, column));

  CKVTableRow& second = grid.AddRow();
  second.AddCaptionCell(u"Height");
  second.AddPropertyCell(&shape.height, kPropHeight, kGridLength);
  ASSERT_TRUE(grid.FirstEditable(false, row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  // Moving by column visits (1,1), (2,1), (1,3): down the first value column, then on to the top
  // of the next one that has a value.
  ASSERT_TRUE(grid.NextInColumn(row, column));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 1);
  ASSERT_TRUE(grid.NextInColumn(row, column));  // row 2 is too short for column 3
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 3);
  EXPECT_FALSE(grid.NextInColumn(row, column));
  // The flag picks the order in which the last cell is sought. Row by row it is (2,1), the end of
  // the lowest row; column by column it is (1,3), the end of the rightmost column.
  ASSERT_TRUE(grid.LastEditable(true, row, column));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 1);
  ASSERT_TRUE(grid.LastEditable(false, row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 3);
  ASSERT_TRUE(grid.PrevInColumn(row, column));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 1);
  grid.SetVisible(false);
  EXPECT_FALSE(grid.FirstEditable(true, row, column));
}

TEST_F(SectionGridTest, PropertyTextsByDisplayType) {
  const CKVTableCell* angle = grid.GetCell(1, 3);
  // The angle is 1 radian, about 57.3 degrees, and shows as whole degrees. The last argument
  // chooses the angle unit; with the second flag off, the cell's own text comes back unconverted.
  EXPECT_EQ(angle->GetText(false, true, 8, kGridAngleDegrees), u"57 deg");
  EXPECT_EQ(angle->GetText(false, true, 8, 13), u"1 rad");
  EXPECT_EQ(angle->GetText(false, false, 8, kGridAngleDegrees), shape.angle.GetText());
  std::u16string length;
  FormatLengthWithUnits(length, 250.0, 8, true);
  EXPECT_EQ(grid.GetCellText(1, 1, 8, 14), length);

  CKVTableRow& texts = grid.AddRow();
  texts.AddPropertyCell(&shape.text, kPropTheText, kGridText);
  texts.AddPropertyCell(&shape.width, kPropWidth, kGridHidden);
  // Set after the cell was added and still shown: outside formula mode the text is read from the
  // cell at each call.
  shape.text.SetText(u"abc");
  EXPECT_EQ(grid.GetCellText(2, 0, 8, 14), u"\"abc\"");
  EXPECT_EQ(grid.GetCellText(2, 1, 8, 14), u"");
  EXPECT_TRUE(CKVTablePropertyCell::IsNumericType(kGridHidden));
  EXPECT_FALSE(CKVTablePropertyCell::IsNumericType(kGridText));

  // Formula mode shows the formula text taken when the cell was added.
  ASSERT_TRUE(SetCellFormula(shape, shape.height, u"Width*2"));
  // The order of these steps matters. Height holds Width*2 when its cell is added and changes
  // afterwards, and Angle has no formula yet. Formula mode then shows the texts taken here, while
  // HasFormula looks at the cell as it is now.
  CKVTableRow& formulas = grid.AddRow();
  formulas.AddPropertyCell(&shape.height, kPropHeight, kGridLength);
  formulas.AddPropertyCell(&shape.angle, kPropAngle, kGridAngle);
  ASSERT_TRUE(SetCellFormula(shape, shape.height, u"Width*3"));
  ASSERT_TRUE(SetCellFormula(shape, shape.angle, u"Width/1000"));
  grid.SetFormulaMode(true);
  EXPECT_EQ(grid.GetCellText(3, 0, 8, 14), u"Width*2");
  EXPECT_TRUE(grid.GetCell(3, 1)->HasFormula());
  EXPECT_EQ(grid.GetCellText(3, 1, 8, 14), u"1");  // its value when it was added
}

TEST_F(SectionGridTest, DumpPadsEveryTextWithoutCuttingIt) {
  CKVTableRow& row = grid.AddRow();
  row.AddCaptionCell(u"AVeryLongCaptionOfTwentyFive");
  std::string out;
  grid.DumpText(out, 8, 13);
  std::u16string width16;
  FormatLengthWithUnits(width16, 250.0, 8, true);
  std::string width(width16.begin(), width16.end());
  // Each text is filled up to 20 characters and followed by two blanks: "1 rad" gets 15 and then
  // 2. The caption of 28 characters is already past 20, so it is written whole with just the two
  // blanks. The subtraction is unsigned and needs a width text of at most 20 characters.
  std::string expected = "\nTransform\n";
  expected += "Width                 " + width + std::string(20 - width.size(), ' ') + "  ";
  expected += "Angle                 1 rad" + std::string(15, ' ') + "  \n";
  expected += "AVeryLongCaptionOfTwentyFive  \n";
  EXPECT_EQ(out, expected);
}

}  // namespace
