// The four texts of a table cell and which one the keys held choose.
#include <gtest/gtest.h>

#include <QString>

#include "objtable/grid_cell_text.h"
#include "shell/base_view.h"
#include "tests/objtable/table_cells_fixture.h"

namespace {

// Covers the way from held keys to the text shown for a cell. ChooseCellTextMode picks a mode,
// CellTextInMode gives the text for that mode, and CellTextForKeys is expected to give what the
// two give together. The reference mode must agree with CellReferenceName. The fixture's grids are
// rebuilt after each change to the shape, before any text is read from them.
std::string CellTextNarrow(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

// Alt comes first and gives the reference even with Ctrl held. Ctrl alone steps away from what is
// displayed: the value in formula display, the raw value in value display. With neither key, the
// formula is chosen if the display asks for formulas or the cell has one, and otherwise the value.
// Shift changes nothing.
TEST(CellTextModeTest, TheKeysAndTheDisplayChooseTheText) {
  struct Case {
    int modifiers;
    bool formulaDisplay;
    bool hasFormula;
    KVCellTextMode mode;
  };
  const Case cases[] = {
      {0, true, true, KVCellTextMode::kFormula},
      {0, true, false, KVCellTextMode::kFormula},
      {0, false, true, KVCellTextMode::kFormula},
      {0, false, false, KVCellTextMode::kValue},
      {kModifierCtrl, true, true, KVCellTextMode::kValue},
      {kModifierCtrl, false, true, KVCellTextMode::kRawValue},
      {kModifierCtrl, false, false, KVCellTextMode::kRawValue},
      {kModifierAlt, true, true, KVCellTextMode::kReference},
      {kModifierAlt, false, false, KVCellTextMode::kReference},
      {kModifierAlt | kModifierCtrl, false, true, KVCellTextMode::kReference},
      {kModifierShift, false, false, KVCellTextMode::kValue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseCellTextMode(c.modifiers, c.formulaDisplay, c.hasFormula), c.mode)
        << c.modifiers << " " << c.formulaDisplay << " " << c.hasFormula;
  }
}

TEST_F(TableCellsTest, ReferenceNamesNameTheCellAsAFormulaWould) {
  // A second outline, so that geometry grids are counted.
  m_document.BeginUserAction(true);
  // Has to come before BuildGrids, since the grids are made from the sections the shape has at
  // that moment.
  m_shape->InsertDiagonalSection(&m_document.GetHistory());
  m_document.EndUserAction(false);
  BuildGrids();
  const int32_t transform = SectionOf(kSectionTransform);
  // The second argument counts grids of one kind from 0, while the names count from 1: index 0 is
  // Geometry1.
  const int32_t first = SectionOf(kSectionGeometry, 0);
  const int32_t second = SectionOf(kSectionGeometry, 1);
  struct Case {
    int32_t section;
    int32_t row;
    int32_t column;
    const char* name;
  };
  // In a geometry grid the points start at row 3, so row 4 is point 2, and columns 1 and 2 are X
  // and Y: row 4, column 2 of the second grid is Geometry2.Y2. A place with no cell, or a section
  // of -1, gives an empty name.
  const Case cases[] = {
      {transform, 1, 1, "Width"},
      {transform, 3, 3, "LocPinX"},
      {transform, 1, 0, "Width"},  // a caption cell gives its own text
      {first, 3, 1, "Geometry1.X1"},
      {first, 4, 2, "Geometry1.Y2"},
      {second, 3, 1, "Geometry2.X1"},
      {second, 4, 2, "Geometry2.Y2"},
      {first, 1, 1, "Geometry1.Visible"},
      {transform, 9, 1, ""},
      {-1, 1, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellTextNarrow(CellReferenceName(m_sections, c.section, c.row, c.column)), c.name)
        << c.section << " " << c.row << " " << c.column;
    // The same name must come out of the general entry point; the units passed along have no
    // effect on it.
    EXPECT_EQ(CellTextNarrow(CellTextInMode(m_sections, c.section, c.row, c.column, KVCellTextMode::kReference,
                                            kUnitMillimeters, kUnitDegrees)),
              c.name);
  }
}

// Width has a formula and Height has none, so the two cells cover both sides of the mode choice.
// Values are stored in tenths of a millimetre: 400 is shown as "40 mm", and the raw value is the
// bare stored "400".
TEST_F(TableCellsTest, EachModeGivesItsText) {
  ASSERT_EQ(ApplyToTransformCell(m_shape->GetWidthCell(), u"Height*2"), KVCellApply::kApplied);
  BuildGrids();
  const int32_t transform = SectionOf(kSectionTransform);
  int32_t widthRow = -1;
  int32_t widthColumn = -1;
  // The cells are looked up, so the test does not depend on their rows in the transform grid.
  ASSERT_TRUE(FindCell(transform, &m_shape->GetWidthCell(), widthRow, widthColumn));
  int32_t heightRow = -1;
  int32_t heightColumn = -1;
  ASSERT_TRUE(FindCell(transform, &m_shape->GetHeightCell(), heightRow, heightColumn));
  struct Case {
    int32_t row;
    int32_t column;
    KVCellTextMode mode;
    const char* text;
  };
  const Case cases[] = {
      {widthRow, widthColumn, KVCellTextMode::kFormula, "Height*2"},
      {widthRow, widthColumn, KVCellTextMode::kValue, "40 mm"},
      {widthRow, widthColumn, KVCellTextMode::kRawValue, "400"},
      {widthRow, widthColumn, KVCellTextMode::kReference, "Width"},
      {heightRow, heightColumn, KVCellTextMode::kValue, "20 mm"},
      {heightRow, heightColumn, KVCellTextMode::kRawValue, "200"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellTextNarrow(CellTextInMode(m_sections, transform, c.row, c.column, c.mode, kUnitMillimeters,
                                            kUnitDegrees)),
              c.text)
        << static_cast<int>(c.mode) << " " << c.row;
  }
  // With no key held, the display mode decides; a value display shows the formula of a cell with one.
  SetFormulaDisplay(false);
  EXPECT_EQ(CellTextNarrow(CellTextForKeys(m_sections, transform, widthRow, widthColumn, 0, kUnitMillimeters, kUnitDegrees)),
            "Height*2");
  // Height has no formula to show, so the same call falls back to the value with its unit.
  EXPECT_EQ(CellTextNarrow(CellTextForKeys(m_sections, transform, heightRow, heightColumn, 0, kUnitMillimeters, kUnitDegrees)),
            "20 mm");
  // Ctrl overrides the formula that the same cell shows without a key.
  EXPECT_EQ(CellTextNarrow(CellTextForKeys(m_sections, transform, widthRow, widthColumn, kModifierCtrl, kUnitMillimeters,
                                           kUnitDegrees)),
            "400");
}

}  // namespace
