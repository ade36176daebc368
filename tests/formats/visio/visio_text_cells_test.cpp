// The cells of a Visio shape's Char, Para and TextBlock sections in the model's text rows: the
// one-to-one cells by their table, then the cells that change another cell's value.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "formats/visio/visio_cell_values.h"
#include "formats/visio/visio_text_cells.h"
#include "model/base/color/color.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "visio_text_fixture.h"

namespace {

using TextCells = std::map<std::u16string, std::u16string>;

// The returned lookup holds a reference to the map and hands out pointers into it, so the map must
// outlive both. A name that is not in the map gives null, which is how a case says that the file
// has no such cell.
KVVisioCellLookup TextCellLookup(const TextCells& cells) {
  return [&cells](std::u16string_view name) -> const std::u16string* {
    auto found = cells.find(std::u16string(name));
    return found == cells.end() ? nullptr : &found->second;
  };
}

// Stores a section's cells as the reader does, by the table, into the cells `find` gives.
template <class Find>
void StoreCells(std::span<const KVVisioTextCell> table, const TextCells& cells, Find find) {
  const KVVisioCellLookup lookup = TextCellLookup(cells);
  for (const KVVisioTextCell& cell : table) {
    // Each table entry goes through here, also when the case names no such cell and the text is
    // null. The row then has to keep what it held, which is why cases without a Size cell still
    // expect 10.
    SetVisioCellValue(find(cell.id), lookup(cell.name), cell.id, KVVisioHeights{});
  }
}

// Each case passes its cells twice: StoreCells puts them into the row by the table, then
// FinishVisioCharRow reads them again to apply those that change a size or style already stored.
TEST(VisioTextCells, CharRowCells) {
  struct Case {
    const char* name;
    TextCells cells;
    // Whole points; 10 is what a new row holds when the case gives no Size.
    int32_t size;
    uint8_t style;
    size_t warnings;
  };
  // Sizes are inches at 72 points each: 0.1666667 gives 12, a scale of 1.5 makes it 18, and 1.01
  // gives 12.12, which goes up to 13. Styles are sums of bits: 3 with strike-through is 3 + 8 =
  // 11, and 1 with double underline is 1 + 4 = 5. In the file's own Style, 8 means small caps, so
  // 9 must come out as 1; a leftover 8 would read as strike-through.
  const std::vector<Case> cases = {
      {"size in points", {{u"Size", u"0.1666667"}}, 12, 0, 0},
      {"a font scale", {{u"Size", u"0.1666667"}, {u"FontScale", u"1.5"}}, 18, 0, 0},
      {"a font scale rounds up", {{u"Size", u"0.1666667"}, {u"FontScale", u"1.01"}}, 13, 0, 0},
      {"a scale past 6 is left", {{u"Size", u"0.1666667"}, {u"FontScale", u"7"}}, 12, 0, 0},
      {"a scale of 0 is left", {{u"Size", u"0.1666667"}, {u"FontScale", u"0"}}, 12, 0, 0},
      {"a scale that is no number", {{u"Size", u"0.1666667"}, {u"FontScale", u"big"}}, 12, 0, 1},
      {"an infinite scale", {{u"Size", u"0.1666667"}, {u"FontScale", u"1e999"}}, 12, 0, 1},
      {"strike-through on bold italic", {{u"Style", u"3"}, {u"Strikethru", u"1"}}, 10, 11, 0},
      {"strike-through off", {{u"Style", u"3"}, {u"Strikethru", u"0"}}, 10, 3, 0},
      {"double underline", {{u"Style", u"1"}, {u"DblUnderline", u"TRUE"}}, 10, 5, 0},
      {"no double underline", {{u"Style", u"1"}, {u"DblUnderline", u"0"}}, 10, 1, 0},
      {"small caps are no model style", {{u"Style", u"9"}}, 10, 1, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    CKVCharacterRow character;
    VisioWarningList warnings;
    StoreCells(VisioCharCells(), row.cells,
               [&](KVPropertyId id) { return character.GetCellById(id); });
    // Has to follow StoreCells, because the scale works on the stored size and the strike-through
    // and underline bits are added to the stored style.
    FinishVisioCharRow(character, TextCellLookup(row.cells), warnings);
    EXPECT_EQ(character.GetSize(), row.size);
    EXPECT_EQ(character.GetStyle(), row.style);
    EXPECT_EQ(warnings.lines.size(), row.warnings);
  }
}

// No finishing step runs here, so these values come from the table's conversions alone.
TEST(VisioTextCells, CharRowCellsByName) {
  const TextCells cells = {{u"Font", u"4"},
                       {u"Color", u"#FF8000"},
                       {u"Pos", u"1"},
                       {u"Locale", u"1033"},
                       {u"Letterspace", u"0.5"}};
  CKVCharacterRow row;
  StoreCells(VisioCharCells(), cells, [&](KVPropertyId id) { return row.GetCellById(id); });
  EXPECT_EQ(row.GetFaceIndex(), 4);
  // The file writes red first, while FromRgb takes red in the lowest byte, so #FF8000 is 0x0080FF
  // here.
  EXPECT_EQ(row.m_color.GetColor().GetWord(), KV_COLOR::FromRgb(0x0080FF).GetWord());
  EXPECT_EQ(row.m_pos.GetValue(), 1);
  // Spacing is kept in points: 0.5 inch x 72 = 36.
  EXPECT_FLOAT_EQ(row.GetSpacing(), 36.0f);
  EXPECT_EQ(row.GetSize(), 10);
}

TEST(VisioTextCells, ParaRowCells) {
  struct Case {
    const char* name;
    std::u16string align;
    uint8_t expected;
  };
  const std::vector<Case> cases = {
      {"left", u"0", 0},
      {"centre", u"1", 1},
      {"justified", u"3", 3},
      {"forced justified", u"4", 3},
  };
  for (const Case& align : cases) {
    SCOPED_TRACE(align.name);
    // The indent is a length, 0.5 inch x 254 = 127 model units. The negative line spacing is no
    // length: -1.2 is expected as -90, a factor of 75 with the sign kept.
    const TextCells cells = {{u"HorzAlign", align.align}, {u"IndLeft", u"0.5"}, {u"SpLine", u"-1.2"}};
    CKVParagraphRow row;
    StoreCells(VisioParaCells(), cells, [&](KVPropertyId id) { return row.GetCellById(id); });
    // Takes neither the lookup nor a warnings sink, so it can only work on what StoreCells has put
    // into the row. By the end of it, alignment 4 has to be 3, since both kinds of justified text
    // share one model value.
    FinishVisioParaRow(row);
    EXPECT_EQ(row.m_hAlign.GetValue(), align.expected);
    EXPECT_FLOAT_EQ(row.m_leftIndent.GetValue(), 127.0f);
    EXPECT_FLOAT_EQ(row.m_lineSpacing.GetValue(), -90.0f);
  }
}

TEST(VisioTextCells, TextBackground) {
  // Yellow with red in the lowest byte, the same colour as the file's #FFFF00.
  const uint32_t yellow = KV_COLOR::FromRgb(0x00FFFF).GetWord();
  struct Case {
    const char* name;
    TextCells cells;
    uint32_t before;  // what the block held, as from a master
    // The whole colour word. A background that is not drawn carries kNone, either alone or added
    // to the colour's bits, so the colour under it is still there.
    uint32_t expected;
    size_t warnings;
  };
  // File index 2 becomes model index 1, and 0 means no background. The 5 held before stays 5 when
  // the file gives no TextBkgnd; shifting it again would give 4. Transparencies of 0.5 and 0.8 add
  // kNone and 0.2 does not. One that is no number adds a warning, and index 3 still becomes 2.
  const std::vector<Case> cases = {
      {"0 is none", {{u"TextBkgnd", u"0"}}, 5, KV_COLOR::kNone, 0},
      {"entries count from 1", {{u"TextBkgnd", u"2"}}, 5, 1, 0},
      {"an RGB colour stays", {{u"TextBkgnd", u"#FFFF00"}}, 5, yellow, 0},
      {"mostly transparent is none",
       {{u"TextBkgnd", u"#FFFF00"}, {u"TextBkgndTrans", u"0.8"}},
       5,
       yellow | KV_COLOR::kNone,
       0},
      {"slightly transparent stays",
       {{u"TextBkgnd", u"#FFFF00"}, {u"TextBkgndTrans", u"0.2"}},
       5,
       yellow,
       0},
      {"an inherited index is not counted again", {{u"TopMargin", u"0.1"}}, 5, 5, 0},
      {"a transparency over an inherited colour",
       {{u"TextBkgndTrans", u"0.5"}},
       5,
       5 | KV_COLOR::kNone,
       0},
      {"a transparency that is no number",
       {{u"TextBkgnd", u"3"}, {u"TextBkgndTrans", u"x"}},
       5,
       2,
       1},
  };
  for (const Case& background : cases) {
    SCOPED_TRACE(background.name);
    CKVTextBlockFormat format;
    // Set before the cells are stored, so that it stands for the inherited value that a TextBkgnd
    // cell replaces.
    format.m_background.SetColor(KV_COLOR(background.before));
    VisioWarningList warnings;
    StoreCells(VisioTextBlockCells(), background.cells,
               [&](KVPropertyId id) { return format.GetCellById(id, -1); });
    // The stored word cannot tell an index just read from an inherited one, so this step needs the
    // file's cells as well as the block.
    FinishVisioTextBlock(format, TextCellLookup(background.cells), warnings);
    EXPECT_EQ(format.m_background.GetColor().GetWord(), background.expected);
    EXPECT_EQ(warnings.lines.size(), background.warnings);
  }
}

// A named style keeps its text formats in the same rows under the style cells' ids.
TEST(VisioTextCells, StyleTwinsConvertLikeTheShapeCells) {
  for (auto table : {VisioCharCells(), VisioParaCells(), VisioTextBlockCells()}) {
    for (const KVVisioTextCell& cell : table) {
      // Narrows each character on its own, which is enough for names in plain ASCII.
      SCOPED_TRACE(std::string(cell.name.begin(), cell.name.end()));
      const std::u16string text =
          cell.id == kPropTextBkgnd || cell.id == kPropCharColor ? u"#102030" : u"0.25";
      // New pairs for each cell, so that both sides start from the same defaults and nothing left
      // by an earlier cell can hide a difference.
      CKVCharacterRow shapeRow, styleRow;
      CKVParagraphRow shapePara, stylePara;
      CKVTextBlockFormat shapeBlock, styleBlock;
      // Tries the character row, then the paragraph row, then the block, and returns the first
      // cell found. One loop can thus serve all three tables, as long as a holder answers null for
      // an id it does not have.
      auto cellOf = [](CKVCharacterRow& c, CKVParagraphRow& p, CKVTextBlockFormat& b,
                       KVPropertyId id) {
        CKVProperty* found = c.GetCellById(id);
        if (found == nullptr) found = p.GetCellById(id);
        if (found == nullptr) found = b.GetCellById(id, -1);
        return found;
      };
      CKVProperty* shapeCell = cellOf(shapeRow, shapePara, shapeBlock, cell.id);
      // Found by the shape cell's id as well; the style's id is used only below, to choose the
      // conversion.
      CKVProperty* styleCell = cellOf(styleRow, stylePara, styleBlock, cell.id);
      // Both lookups use the same id on the same types, so checking one pointer covers both.
      ASSERT_NE(shapeCell, nullptr);
      SetVisioCellValue(shapeCell, &text, cell.id, KVVisioHeights{});
      SetVisioCellValue(styleCell, &text, cell.styleId, KVVisioHeights{});
      // Compared as text because the cells are reached through their base type, whatever kind of
      // value they hold.
      EXPECT_EQ(shapeCell->GetText(), styleCell->GetText());
      EXPECT_FALSE(cell.function.empty());
    }
  }
}

}  // namespace
