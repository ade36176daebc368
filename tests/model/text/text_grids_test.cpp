/*
 * Builds the property grids of a text and checks their section ids, captions, row counts and
 * cells. The grid cells point at the text's own property cells, which is why addresses are
 * compared and not values. After the tabs change, the grid is built again before its rows are
 * counted.
 */
#include <gtest/gtest.h>

#include "model/si_table.h"
#include "tests/model/text/text_test_support.h"

namespace {

using kvtest::TextFixture;

TEST(TextGrids, CharacterGridHasACaptionRowAndOneRowPerRun) {
  TextFixture f;
  f.SetRuns({u"ab", u"cde", u"f"});
  auto grid = f.text->BuildCharacterGrid();
  EXPECT_EQ(grid->GetSectionId(), 512);
  EXPECT_EQ(grid->GetCaption(), u"Character Format");
  ASSERT_EQ(grid->Rows().size(), 4u);
  EXPECT_EQ(grid->Rows()[0]->Cells().size(), 9u);
  EXPECT_EQ(grid->Rows()[0]->Cells()[4].caption, u"Alpha");
  // Column 0 shows the length of each run in characters. Row 0 holds the captions, so run i is
  // found in row i + 1.
  const std::u16string counts[] = {u"2", u"3", u"1"};
  for (size_t i = 0; i < 3; ++i) {
    const auto& cells = grid->Rows()[i + 1]->Cells();
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[0].caption, counts[i]);
    EXPECT_EQ(cells[1].cell, &f.text->GetCharacterRow(static_cast<int32_t>(i))->m_font);
    EXPECT_EQ(cells[3].propertyId, kPropCharColor);
    EXPECT_EQ(cells[3].display, kGridColor);
  }
}

TEST(TextGrids, TabsGridWithoutStopsHasTheStepAndCaptionRows) {
  TextFixture f;
  auto grid = f.text->BuildTabsGrid();
  EXPECT_EQ(grid->GetSectionId(), 131072);
  ASSERT_EQ(grid->Rows().size(), 2u);
  EXPECT_EQ(grid->Rows()[0]->Cells()[0].caption, u"DefaultTabStop");
  EXPECT_EQ(grid->Rows()[1]->Cells()[1].caption, u"TabPos");
  KVTabList tabs;
  tabs.flags = KVTabList::kHasStops;
  tabs.stops = {{0, 10.0f}, {2, 20.0f}};
  KVTextFormatRequest request;
  // The request holds a pointer to the local list, which must stay alive until ApplyTabRequest
  // returns. Two stops add two rows, 2 + 2 = 4, and the stop with index 1 lands in row 3.
  request.tabs = &tabs;
  f.text->ApplyTabRequest(request);
  grid = f.text->BuildTabsGrid();
  ASSERT_EQ(grid->Rows().size(), 4u);
  EXPECT_EQ(grid->Rows()[3]->Cells()[0].caption, u"2");
  EXPECT_EQ(grid->Rows()[3]->Cells()[2].cell, &f.text->GetFormat().m_tabs[1]->m_align);
}

TEST(TextGrids, SectionsCarryTheirIdsTitlesAndRowShapes) {
  TextFixture f;
  const struct {
    std::unique_ptr<CKVSITable> grid;
    int32_t id;
    const char16_t* title;
    size_t rows;
  } cases[] = {
      {f.text->BuildTextTransformGrid(), 4096, u"Text Transform", 4},
      {f.text->BuildParagraphGrid(), 1024, u"Paragraph Format", 2},
      {f.text->BuildTextBlockFormatGrid(), 2048, u"Text Block Format", 4},
      {f.text->BuildTextFieldGrid(), 32768, u"Text Field", 1},
  };
  // Each case owns its grid through a unique_ptr, which cannot be copied, so the loop has to go by
  // reference.
  for (const auto& c : cases) {
    EXPECT_EQ(c.grid->GetSectionId(), c.id);
    EXPECT_EQ(c.grid->GetCaption(), c.title);
    EXPECT_EQ(c.grid->Rows().size(), c.rows) << c.id;
  }
  const auto& transform = cases[0].grid->Rows();
  EXPECT_EQ(transform[1]->Cells()[3].cell, &f.text->GetLocPinXCell());
  EXPECT_EQ(transform[1]->Cells()[3].propertyId, kPropTextPinX);
  EXPECT_EQ(cases[3].grid->Rows()[0]->Cells()[1].display, kGridText);
}

}  // namespace
