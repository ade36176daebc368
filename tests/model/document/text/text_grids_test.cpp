/*
 * Checks the property grids that a text block builds for its characters, tabs, transform,
 * paragraph, block format and field. The tests build a grid from a fixture's text and read it back
 * by row and column through two small lookups, one for caption text and one for property cells.
 * Comparisons by address show that a grid refers to the text's own cells, so the fixture is
 * declared before the grids and outlives them.
 */
#include <gtest/gtest.h>

#include "model/cells/objects/si_table.h"
#include "model/text/text_block.h"
#include "tests/model/document/text/text_test_support.h"

namespace {

using kvtest::TextFixture;

// Row 0 of every grid is its caption row; the builders' rows follow it.
std::u16string CaptionAt(const CKVSITable& grid, int32_t row, int32_t column) {
  // A missing cell and a cell of another kind both give the marker text, so a wrong position ends
  // in a failed comparison and not in a bad cast.
  CKVTableCell* cell = grid.GetCell(row, column);
  return cell != nullptr && cell->IsKindOf(kKindTableCaptionCell)
             ? static_cast<CKVTableCaptionCell*>(cell)->Text()
             : u"<none>";
}

// Null stands for a missing cell or one of another kind. The kind is tested first because the
// static cast checks nothing itself.
const CKVTablePropertyCell* PropertyAt(const CKVSITable& grid, int32_t row, int32_t column) {
  CKVTableCell* cell = grid.GetCell(row, column);
  return cell != nullptr && cell->IsKindOf(kKindTablePropertyCell)
             ? static_cast<CKVTablePropertyCell*>(cell)
             : nullptr;
}

TEST(TextGrids, CharacterGridHasACaptionRowAndOneRowPerRun) {
  TextFixture f;
  f.SetRuns({u"ab", u"cde", u"f"});
  auto grid = f.text->BuildCharacterGrid();
  EXPECT_EQ(grid->GetSectionBit(), 512);
  EXPECT_EQ(grid->GetCaption(), u"Character Format");
  // Five rows: the caption row, the column captions in row 1, and one row for each of the three
  // runs.
  ASSERT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->GetRow(1)->CellCount(), 9);
  EXPECT_EQ(CaptionAt(*grid, 1, 4), u"Alpha");
  const std::u16string counts[] = {u"2", u"3", u"1"};
  // Run i is in grid row i + 2, so the run "cde", i = 1, is row 3 with the count 3.
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(grid->GetRow(i + 2)->CellCount(), 9);
    EXPECT_EQ(CaptionAt(*grid, i + 2, 0), counts[i]);
    ASSERT_NE(PropertyAt(*grid, i + 2, 3), nullptr);
    EXPECT_EQ(PropertyAt(*grid, i + 2, 1)->GetCell(), &f.text->GetCharacterRow(i)->m_font);
    EXPECT_EQ(PropertyAt(*grid, i + 2, 3)->GetPropertyId(), kPropCharColor);
    EXPECT_EQ(PropertyAt(*grid, i + 2, 3)->GetDisplayType(), kGridColor);
  }
}

TEST(TextGrids, TabsGridWithoutStopsHasTheStepAndCaptionRows) {
  TextFixture f;
  auto grid = f.text->BuildTabsGrid();
  EXPECT_EQ(grid->GetSectionBit(), 131072);
  ASSERT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(CaptionAt(*grid, 1, 0), u"DefaultTabStop");
  EXPECT_EQ(CaptionAt(*grid, 2, 1), u"TabPos");
  KVTabList tabs;
  tabs.flags = KVTabList::kHasStops;
  tabs.stops = {{0, 10.0f}, {2, 20.0f}};
  KVTextFormatRequest request;
  request.tabs = &tabs;
  f.text->ApplyTabRequest(request);
  grid = f.text->BuildTabsGrid();
  // The two stops add a row each to the three rows of the grid without stops, which puts the
  // second stop, m_tabs[1], in row 4.
  ASSERT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(CaptionAt(*grid, 4, 0), u"2");
  ASSERT_NE(PropertyAt(*grid, 4, 2), nullptr);
  EXPECT_EQ(PropertyAt(*grid, 4, 2)->GetCell(), &f.text->GetFormat().m_tabs[1]->m_align);
}

TEST(TextGrids, SectionsCarryTheirIdsTitlesAndRowShapes) {
  TextFixture f;
  const struct {
    std::unique_ptr<CKVSITable> grid;
    int32_t id;
    const char16_t* title;
    int32_t rows;
  } cases[] = {
      {f.text->BuildTextTransformGrid(), 4096, u"Text Transform", 5},
      {f.text->BuildParagraphGrid(), 1024, u"Paragraph Format", 3},
      {f.text->BuildTextBlockFormatGrid(), 2048, u"Text Block Format", 5},
      {f.text->BuildTextFieldGrid(), 32768, u"Text Field", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.grid->GetSectionBit(), c.id);
    EXPECT_EQ(c.grid->GetCaption(), c.title);
    EXPECT_EQ(c.grid->RowCount(), c.rows) << c.id;
  }
  ASSERT_NE(PropertyAt(*cases[0].grid, 2, 3), nullptr);
  EXPECT_EQ(PropertyAt(*cases[0].grid, 2, 3)->GetCell(), &f.text->GetLocPinXCell());
  EXPECT_EQ(PropertyAt(*cases[0].grid, 2, 3)->GetPropertyId(), kPropTextPinX);
  ASSERT_NE(PropertyAt(*cases[3].grid, 1, 1), nullptr);
  EXPECT_EQ(PropertyAt(*cases[3].grid, 1, 1)->GetDisplayType(), kGridText);
}

}  // namespace
