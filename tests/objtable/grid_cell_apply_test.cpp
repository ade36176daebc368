// Text typed into the object table's edit box becomes the focused cell's formula: numbers take
// the cell's units, a text that does not compile changes nothing, the program's own proportional
// forms keep their flag, and each edit is one undo step that brings the old formula back.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>

#include "model/cells/formulas/formula.h"
#include "model/cells/objects/commands/command_history.h"
#include "objtable/grid_cell_apply.h"
#include "tests/objtable/table_cells_fixture.h"

namespace {

// Typed text is checked in two stages here. The plain tests call NormalizeCellText and
// FindUnitByShortName directly, with no document behind them. The TableCellsTest cases send text
// through ApplyToTransformCell or ApplyTextToCell into a real shape, then read back the value, the
// formula text, the link flag and the undo history. Grid positions come from SectionOf and
// FindCell, which look in the grids last built, so BuildGrids runs again where a test needs them
// to match a changed shape or unit.
std::string Narrow(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

// The angle unit passed in stays at degrees, and only the length unit varies. Lengths end in
// tenths of a millimetre: "3 in" is 3 * 25.4 = 76.2 mm, so the text becomes 762.000000, with six
// decimals. The formula display flag matters for a bare number only; "10 mm" gives the same text
// in both displays.
TEST(CellTextNormalisationTest, NumbersTakeTheCellsUnits) {
  struct Case {
    const char16_t* typed;
    int32_t display;
    bool formulaDisplay;
    int32_t lengthUnit;
    const char16_t* expected;  // null: refused
  };
  const Case cases[] = {
      // The document's own unit becomes model units (0.1 mm); another unit is left to the compiler.
      {u"10 mm", kGridLength, false, kUnitMillimeters, u"100.000000"},
      {u"10 mm", kGridLength, true, kUnitMillimeters, u"100.000000"},
      {u"10 mm", kGridLength, false, kUnitInchesDecimal, u"10 mm"},
      {u"3 in", kGridLength, false, kUnitInchesDecimal, u"762.000000"},
      {u"3 in", kGridLength, false, kUnitInchesFractional, u"762.000000"},
      {u"2.5cm", kGridLength, false, kUnitMillimeters, u"2.5cm"},
      {u"  4 mm.  ", kGridLength, false, kUnitMillimeters, u"40.000000"},
      // A bare number: the display's unit in value display, the plain number in formula display.
      {u"5", kGridLength, false, kUnitMillimeters, u"5.000000 mm"},
      {u"5", kGridLength, false, kUnitInchesDecimal, u"5.000000 in"},
      {u"5", kGridLength, true, kUnitMillimeters, u"5.000000"},
      {u"5", kGridAngle, false, kUnitMillimeters, u"5.000000 deg"},
      {u"+2", kGridLength, true, kUnitMillimeters, u"2.000000"},
      {u"-1e2", kGridLength, true, kUnitMillimeters, u"-100.000000"},
      // An underflow is 0, as a number too small to tell from it.
      {u"1e-400", kGridLength, true, kUnitMillimeters, u"0.000000"},
      {u"1e-400 mm", kGridLength, false, kUnitMillimeters, u"0.000000"},
      // Degrees become radians by the table's own factor; other angle units are dropped.
      {u"90 deg", kGridAngle, false, kUnitMillimeters, u"1.570796"},
      {u"90 deg", kGridAngle, true, kUnitMillimeters, u"1.570796"},
      {u"2 rad", kGridAngle, false, kUnitMillimeters, u"2.000000"},
      {u"2 mm", kGridAngle, false, kUnitMillimeters, u"2.000000"},
      // Cells without units drop a unit and print the number.
      {u"5 mm", kGridPlain, false, kUnitMillimeters, u"5.000000"},
      {u"1", kGridFlag, false, kUnitMillimeters, u"1.000000"},
      {u"7", kGridText, false, kUnitMillimeters, u"7.000000"},
      {u"3 deg", kGridHidden, false, kUnitMillimeters, u"3.000000"},
      // What is no number with a unit goes to the compiler as typed.
      {u"Width*0.5", kGridLength, false, kUnitMillimeters, u"Width*0.5"},
      {u"0.5*Width", kGridLength, false, kUnitMillimeters, u"0.5*Width"},
      {u"3 furlongs", kGridLength, false, kUnitMillimeters, u"3 furlongs"},
      {u" Height ", kGridLength, false, kUnitMillimeters, u"Height"},
      // Refused.
      {u"", kGridLength, false, kUnitMillimeters, nullptr},
      {u"   ", kGridLength, false, kUnitMillimeters, nullptr},
      {u"nan", kGridLength, false, kUnitMillimeters, nullptr},
      {u"nan mm", kGridPlain, false, kUnitMillimeters, nullptr},
  };
  for (const Case& c : cases) {
    // All rows run through the same assertions, so the trace is what tells which typed text
    // failed.
    SCOPED_TRACE(Narrow(c.typed) + " display " + std::to_string(c.display) + " unit " + std::to_string(c.lengthUnit));
    std::optional<std::u16string> text = NormalizeCellText(c.typed, c.display, c.formulaDisplay, c.lengthUnit, kUnitDegrees);
    // Null stands for a refusal, which NormalizeCellText reports as an empty optional. That is a
    // different result from any text it could return.
    if (c.expected == nullptr) {
      EXPECT_FALSE(text.has_value());
    } else {
      // ASSERT leaves the test here, so the optional is not dereferenced when it holds nothing.
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(Narrow(*text), Narrow(c.expected));
    }
  }
}

// The match is exact and case-sensitive once outer spaces and a closing dot are gone: " mm." is
// found, while "MM" and "millimeters" give -1. A text with nothing left, such as "" or ".", also
// gives -1. "ft" and "in" name the decimal units, not the fractional ones.
TEST(CellTextNormalisationTest, UnitNamesAreTheShortOnes) {
  struct Case {
    const char16_t* text;
    int32_t unit;
  };
  const Case cases[] = {{u"yd", kUnitYards},          {u"ft", kUnitFeetDecimal},  {u"in", kUnitInchesDecimal},
                        {u"m", kUnitMeters},          {u"cm", kUnitCentimeters},  {u" mm.", kUnitMillimeters},
                        {u"km", kUnitKilometers},     {u"mi", kUnitMiles},        {u"pix", kUnitPixels},
                        {u"pt", kUnitPoints},         {u"rad", kUnitRadians},     {u"deg", kUnitDegrees},
                        {u"millimeters", -1},         {u"MM", -1},                {u"", -1},
                        {u".", -1},                   {u"mm mm", -1}};
  for (const Case& c : cases) EXPECT_EQ(FindUnitByShortName(c.text), c.unit) << Narrow(c.text);
}

TEST_F(TableCellsTest, AWidthFormulaChangesTheCellAndItsDependantsAndOneUndoBringsTheOldOneBack) {
  // Row 2 of the rectangle's outline lies on its right edge: X follows Width.
  CKVProperty* rightEdge = m_shape->GetPropertyCell(kPropGeometryX, 2, 0, nullptr);
  // The pointer is read many times below, so a missing cell has to end the test here.
  ASSERT_NE(rightEdge, nullptr);
  ASSERT_DOUBLE_EQ(rightEdge->GetDouble(), 400);
  // Taken before the edit, to compare with the text after Undo.
  const std::u16string oldText = m_shape->GetWidthCell().GetFormulaText();

  // The shape is 200 high, so Height*3 makes the width 600. The outline's right edge has to reach
  // 600 too, although only the Width cell was written.
  ASSERT_EQ(ApplyToTransformCell(m_shape->GetWidthCell(), u"Height*3"), KVCellApply::kApplied);
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 600);
  EXPECT_DOUBLE_EQ(rightEdge->GetDouble(), 600);
  EXPECT_TRUE(m_shape->GetWidthCell().HasFormula());
  EXPECT_FALSE(m_shape->GetWidthCell().HasLinkFormula()) << "typed by the user";
  // The grids built again show the new formula.
  BuildGrids();
  SetFormulaDisplay(true);
  int32_t row = -1;
  int32_t column = -1;
  // FindCell fills row and column with the cell's place in the grid just built; they start at -1,
  // which is no cell.
  ASSERT_TRUE(FindCell(SectionOf(kSectionTransform), &m_shape->GetWidthCell(), row, column));
  EXPECT_EQ(Narrow(m_sections[SectionOf(kSectionTransform)]->GetCellText(row, column, kUnitMillimeters, kUnitDegrees)),
            "Height*3");

  // The edit was one step: one Undo brings the old value and no formula back.
  ASSERT_TRUE(m_document.Undo());
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 400);
  EXPECT_DOUBLE_EQ(rightEdge->GetDouble(), 400);
  EXPECT_EQ(m_shape->GetWidthCell().GetFormulaText(), oldText);
  // Nothing is left to undo after one Undo, so the edit did not add a second step, for instance
  // for the recalculated edge.
  EXPECT_FALSE(m_document.GetHistory().CanUndo());
  // Redo has to bring back the formula as well as the number, or the width would no longer follow
  // the height.
  ASSERT_TRUE(m_document.Redo());
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 600);
  EXPECT_EQ(Narrow(m_shape->GetWidthCell().GetFormulaText()), "Height*3");

  // The formula follows what it reads.
  m_document.BeginUserAction(true);
  // The height goes from 200 to 100 and Width is not touched. Its formula gives 100 * 3 = 300, and
  // the right edge follows Width in turn.
  m_shape->ResizeHeight(&m_document.GetHistory(), 100);
  m_document.EndUserAction(true);
  EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 300);
  EXPECT_DOUBLE_EQ(rightEdge->GetDouble(), 300);
}

TEST_F(TableCellsTest, ATextThatDoesNotCompileIsRefusedAndTheCellKeepsItsFormula) {
  // Height*2 is 2 * 200 = 400, the width the shape had already. The value alone therefore can't
  // show whether this edit is still in place; the formula text checked in the loop does.
  ASSERT_EQ(ApplyToTransformCell(m_shape->GetWidthCell(), u"Height*2"), KVCellApply::kApplied);
  BuildGrids();
  // The state of the history before the refusals. Both the flag and the undo text must stay as
  // they are, since a refused text may not leave an empty step behind.
  const bool couldUndo = m_document.GetHistory().CanUndo();
  const std::u16string undoText = m_document.GetHistory().GetUndoText();
  // The first three texts are no numbers, so they get as far as the compiler and fail there.
  // Blanks and "nan" are turned down earlier, when the text is normalised. Both ways must end in
  // the same kRefused.
  for (const char16_t* bad : {u"Height*(", u"NoSuchCell+1", u"Width*", u"   ", u"nan"}) {
    SCOPED_TRACE(Narrow(bad));
    EXPECT_EQ(ApplyToTransformCell(m_shape->GetWidthCell(), bad), KVCellApply::kRefused);
    EXPECT_EQ(Narrow(m_shape->GetWidthCell().GetFormulaText()), "Height*2");
    EXPECT_DOUBLE_EQ(m_shape->GetWidthCell().GetDouble(), 400);
    EXPECT_EQ(m_document.GetHistory().CanUndo(), couldUndo);
    EXPECT_EQ(m_document.GetHistory().GetUndoText(), undoText);
  }
  // No step was added by the refusals: one Undo takes the one edit back.
  ASSERT_TRUE(m_document.Undo());
  // The shape's first width had no formula, so its absence shows that the undone step was the
  // Height*2 edit.
  EXPECT_FALSE(m_shape->GetWidthCell().HasFormula());
}

// Follows the normalised texts through to the stored value. "10 mm" must give 100 by both routes:
// converted beforehand in a millimetre document, or compiled with its unit in an inch document. A
// bare 2 in inches becomes "2.000000 in", which is 2 * 254 = 508. In formula display a bare 5
// stays 5 model units, half a millimetre.
TEST_F(TableCellsTest, NumbersWithUnitsLandInModelUnits) {
  struct Case {
    const char* name;
    int32_t documentUnit;
    bool formulaDisplay;
    const char16_t* typed;
    double width;
  };
  const Case cases[] = {
      {"the document's own unit", kUnitMillimeters, false, u"10 mm", 100},
      {"another unit, compiled with it", kUnitInchesDecimal, false, u"10 mm", 100},
      {"a bare number in value display", kUnitMillimeters, false, u"5", 50},
      {"a bare number in inches", kUnitInchesDecimal, false, u"2", 508},
      {"a bare number in formula display", kUnitMillimeters, true, u"5", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one document and one shape, so the unit, the grids and the display mode are
    // set anew for each row and nothing carries over from the row before.
    m_document.GetDocProps().SetUnit(c.documentUnit);
    BuildGrids();
    SetFormulaDisplay(c.formulaDisplay);
    ASSERT_EQ(ApplyToTransformCell(m_shape->GetWidthCell(), c.typed), KVCellApply::kApplied);
    // A tolerance, because a unit conversion in floating point need not hit the exact number.
    EXPECT_NEAR(m_shape->GetWidthCell().GetDouble(), c.width, 1e-9);
  }
}

TEST_F(TableCellsTest, DegreesIntoTheAngleStoreRadians) {
  ASSERT_EQ(ApplyToTransformCell(m_shape->GetAngleCell(), u"90 deg"), KVCellApply::kApplied);
  // The degrees pass through a text with six decimals, 1.570796, which is about 3e-7 off the exact
  // quotient. A tolerance tighter than 1e-6 could fail here.
  EXPECT_NEAR(m_shape->GetAngleCell().GetDouble(), 90 / 57.29578, 1e-6);
  SetFormulaDisplay(false);
  ASSERT_EQ(ApplyToTransformCell(m_shape->GetAngleCell(), u"45"), KVCellApply::kApplied);
  // A bare 45 becomes "45.000000 deg" and the compiler does the conversion, so no digits are lost
  // in a rounded radian text and the tolerance can be 1e-9.
  EXPECT_NEAR(m_shape->GetAngleCell().GetDouble(), std::acos(-1.0) / 4, 1e-9) << "value display: in degrees";
}

// A formula counts as the program's own when it is just the matching dimension times a number:
// Width for a local pin or geometry x, Height for a local pin or geometry y. The other dimension,
// a further term or a second reference makes it the user's. The shape's own pin does not qualify
// even with Width*0.5.
TEST_F(TableCellsTest, TheProgramsOwnProportionalFormsAreNotTheUsers) {
  struct Case {
    const char* name;
    // A function rather than a pointer, so that each row fetches its cell from the shape at the
    // time it runs.
    CKVProperty* (*cell)(CKVShape&);
    int32_t kind;
    const char16_t* typed;
    bool generated;
  };
  const Case cases[] = {
      {"local pin x on Width", [](CKVShape& s) -> CKVProperty* { return &s.GetLocPinXCell(); }, kSectionTransform,
       u"Width*0.5", true},
      {"local pin x on Height", [](CKVShape& s) -> CKVProperty* { return &s.GetLocPinXCell(); }, kSectionTransform,
       u"Height*0.5", false},
      {"local pin x, a sum", [](CKVShape& s) -> CKVProperty* { return &s.GetLocPinXCell(); }, kSectionTransform,
       u"Width*0.5+1", false},
      {"local pin y on Height", [](CKVShape& s) -> CKVProperty* { return s.GetPropertyCell(kPropLocPinY, 0, 0, nullptr); },
       kSectionTransform, u"Height*0.25", true},
      {"pin x on Width", [](CKVShape& s) -> CKVProperty* { return s.GetPropertyCell(kPropGPinX, 0, 0, nullptr); },
       kSectionTransform, u"Width*0.5", false},
      {"geometry x on Width", [](CKVShape& s) { return s.GetPropertyCell(kPropGeometryX, 2, 0, nullptr); },
       kSectionGeometry, u"Width*0.75", true},
      {"geometry y on Height", [](CKVShape& s) { return s.GetPropertyCell(kPropGeometryY, 2, 0, nullptr); },
       kSectionGeometry, u"Height*1", true},
      {"geometry y on Width", [](CKVShape& s) { return s.GetPropertyCell(kPropGeometryY, 2, 0, nullptr); },
       kSectionGeometry, u"Width*1", false},
      {"geometry x, two references", [](CKVShape& s) { return s.GetPropertyCell(kPropGeometryX, 2, 0, nullptr); },
       kSectionGeometry, u"Width*0.5+Height", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildGrids();
    CKVProperty* cell = c.cell(*m_shape);
    ASSERT_NE(cell, nullptr);
    const int32_t section = SectionOf(c.kind);
    int32_t row = -1;
    int32_t column = -1;
    ASSERT_TRUE(FindCell(section, cell, row, column));
    // The text goes in through the grid position and not through the cell itself, so the test also
    // covers the way from section, row and column to the property.
    ASSERT_EQ(ApplyTextToCell(Target(section, row, column), c.typed), KVCellApply::kApplied);
    // Without this check a cell that got no formula at all would pass the rows that expect no
    // flag.
    ASSERT_TRUE(cell->HasFormula());
    // The rows are not undone and some use the same cell again, so the flag has to be cleared as
    // well as set: local pin x gets it from Width*0.5 and must lose it with Height*0.5.
    EXPECT_EQ(cell->HasLinkFormula(), c.generated);
  }
}

// The text "12" is a good number for a cell, so each refusal comes from the position. The
// positions are a caption, the grid's corner, a row past the end, a section index below and above
// the range, and a row and column of -1 as when a title has the focus.
TEST_F(TableCellsTest, NothingIsAppliedOutsideAPropertyCell) {
  const int32_t transform = SectionOf(kSectionTransform);
  struct Case {
    int32_t section;
    int32_t row;
    int32_t column;
  };
  for (const Case& c : {Case{transform, 1, 0}, Case{transform, 0, 0}, Case{transform, 40, 1}, Case{-1, 1, 1},
                        Case{static_cast<int32_t>(m_sections.size()), 1, 1}, Case{transform, -1, -1}}) {
    EXPECT_EQ(ApplyTextToCell(Target(c.section, c.row, c.column), u"12"), KVCellApply::kRefused)
        << c.section << " " << c.row << " " << c.column;
  }
  // Checked once after the loop: none of the refusals may have left an undo step.
  EXPECT_FALSE(m_document.GetHistory().CanUndo());
}

}  // namespace
