/*
 * Checks a text block that belongs to a shape: its starting box and rows, the lookup of rows by
 * text position, links, property ids, and the copying of text between blocks. Character rows hold
 * counts and not positions, so a lookup adds the counts up until it passes the position asked for.
 * Most cases build their rows with SetRuns, which gives each string a row of its own, and then ask
 * which row or cell answers. Whether a position on a border belongs to the row before or after it
 * is the point that recurs.
 */
#include <gtest/gtest.h>

#include "model/cells/formulas/formula.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "tests/model/document/text/text_test_support.h"

namespace {

using kvtest::CharCounts;
using kvtest::TextFixture;

// The shape measures 200 by 100, and the pins come from half of that: 100 across and 50 down. The
// block is not itself a kind of paint, and a row index outside the rows gives null.
TEST(TextBlock, CreationTakesThePaintSizeAndStartsWithOneRowOfEachKind) {
  TextFixture f;
  CKVText& text = *f.text;
  EXPECT_EQ(text.GetWidthCell().GetDouble(), 200.0);
  EXPECT_EQ(text.GetHeightCell().GetDouble(), 100.0);
  EXPECT_EQ(text.GetPinXCell().GetDouble(), 100.0);
  EXPECT_EQ(text.GetLocPinYCell().GetDouble(), 50.0);
  EXPECT_EQ(text.GetCharacterRowCount(), 1);
  EXPECT_EQ(text.GetParagraphRowCount(), 1);
  EXPECT_EQ(text.GetCharacterRow(0)->m_size.GetValue(), 10);
  EXPECT_EQ(text.GetFormat().m_defTabStop.GetValue(), 127.0f);
  // The background starts as no colour at all, which is a flag in the colour word.
  EXPECT_NE(text.GetFormat().m_background.GetValue().GetWord() & KV_COLOR::kNone, 0u);
  for (int32_t kind : {58, 54, 2, 1, 0}) EXPECT_TRUE(text.IsKindOf(kind)) << kind;
  EXPECT_FALSE(text.IsKindOf(kKindPaint));
  EXPECT_EQ(text.GetCharacterRow(1), nullptr);
  EXPECT_EQ(text.GetCharacterRow(-1), nullptr);
}

TEST(TextBlock, OneRowCoversEveryPositionEvenBeyondTheText) {
  TextFixture f;
  f.text->SetText(u"abc", 3, nullptr);
  for (int32_t p : {0, 2, 3, 50}) EXPECT_EQ(f.text->FindCharacterRowAt(p), 0) << p;
}

// The rows end at 2, 5 and 6. Position 2 equals the first end and so belongs to row 1, whose
// running end is 5. Positions 6 and 99 have no next row and stay in the last one.
TEST(TextBlock, RowLookupFindsAPositionAtARowEndInTheNextRow) {
  TextFixture f;
  f.SetRuns({u"ab", u"cde", u"f"});
  ASSERT_EQ(CharCounts(*f.text), (std::vector<int32_t>{2, 3, 1}));
  const struct {
    int32_t position, row, runningEnd;
  } cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 1, 5}, {4, 1, 5}, {5, 2, 6}, {6, 2, 6}, {99, 2, 6}};
  for (const auto& c : cases) {
    int32_t runningEnd = 0;
    EXPECT_EQ(f.text->FindRowFromPosition(c.position, 0, runningEnd), c.row) << c.position;
    EXPECT_EQ(runningEnd, c.runningEnd) << c.position;
    EXPECT_EQ(f.text->FindCharacterRowAt(c.position), c.row) << c.position;
  }
}

// The link covers 2 up to 4, which is the whole of row 1. An empty range at 2 would normally fall
// in that row, but a caret in front of a link takes the format of the plain run before it.
TEST(TextBlock, CaretFormatAtARunBoundaryFollowsTheHyperlinkRule) {
  TextFixture f;
  f.SetRuns({u"ab", u"cd", u"ef"});  // sizes 10, 11, 12
  FormatHyperlinkText() = false;
  KVTextFormatRequest link;
  link.kind = CKVText::kCmdCharHyperlink;
  link.start = 2;
  link.end = 4;
  link.intValue = 7;
  f.text->ApplyCharFormat(link);
  FormatHyperlinkText() = true;
  uint32_t mask = 0;
  // Between plain "ab" and the link: the plain run.
  EXPECT_EQ(f.text->GetCommonCharFormat(2, 2, mask), f.text->GetCharacterRow(0));
  // Just after the link with a run following: the following run.
  EXPECT_EQ(f.text->GetCommonCharFormat(4, 4, mask), f.text->GetCharacterRow(2));
  // A range over two runs loses the size bit but keeps the font bit.
  CKVCharacterRow* common = f.text->GetCommonCharFormat(0, 4, mask);
  EXPECT_EQ(common, f.text->GetCharacterRow(0));
  EXPECT_EQ(mask & kCharMaskSize, 0u);
  EXPECT_NE(mask & kCharMaskFont, 0u);
  // A link value of 0 means none, so the 0 from NextHyperlinkRun below ends the walk after the
  // only link.
  EXPECT_EQ(f.text->GetHyperlinkAt(3), 7);
  int32_t start = -1, end = -1;
  EXPECT_EQ(f.text->GetHyperlinkRange(3, start, end), 7);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  EXPECT_TRUE(f.text->ContainsHyperlink(7));
  int32_t state = 0;
  EXPECT_EQ(f.text->FirstHyperlinkRun(state), 7);
  EXPECT_EQ(f.text->NextHyperlinkRun(state), 0);
}

// The runs have sizes 10, 11 and 12. The range from 3 to 5 starts on a border and touches only row
// 1; the whole text reaches row 2, which is the largest.
TEST(TextBlock, LargestRowOfARangeInsideOneRowIsThatRow) {
  TextFixture f;
  f.SetRuns({u"abc", u"def", u"g"});
  EXPECT_EQ(f.text->GetLargestCharRow(3, 5), f.text->GetCharacterRow(1));
  EXPECT_EQ(f.text->GetLargestCharRow(0, 7), f.text->GetCharacterRow(2));
}

// The first index picks the row. The cell for a row's count is the row object itself, and ids the
// block does not hold, such as the width, are answered by the shape. Row 2 does not exist and no
// tab is set, so both give null.
TEST(TextBlock, PropertyIdsReachOwnCellsRowsFormatAndThePaint) {
  TextFixture f;
  CKVText& text = *f.text;
  f.SetRuns({u"ab", u"c"});
  EXPECT_EQ(text.GetPropertyCellById(kPropTextWidth, 0, 0), &text.GetWidthCell());
  EXPECT_EQ(text.GetPropertyCellById(kPropWidth, 0, 0), &f.shape->GetWidthCell());
  EXPECT_EQ(text.GetPropertyCellById(kPropTheText, 0, 0), &text.GetTextCell());
  EXPECT_EQ(text.GetPropertyCellById(kPropCharSize, 1, 0), &text.GetCharacterRow(1)->m_size);
  EXPECT_EQ(text.GetPropertyCellById(kPropCharCount, 1, 0), text.GetCharacterRow(1));
  EXPECT_EQ(text.GetPropertyCellById(kPropCharSize, 2, 0), nullptr);
  EXPECT_EQ(text.GetPropertyCellById(kPropParaHAlign, 0, 0), &text.GetParagraphRow(0)->m_hAlign);
  EXPECT_EQ(text.GetPropertyCellById(kPropDefTabStop, 0, 0), &text.GetFormat().m_defTabStop);
  EXPECT_EQ(text.GetPropertyCellById(kPropTabPos, 0, 0), nullptr);
  EXPECT_EQ(text.GetPropertyCellById(kPropCharPropEvent, 0, 0), &text.GetCharPropEventCell());
  EXPECT_EQ(text.GetPropertyCellById(kPropTextConnectObjBegin, 0, 0), nullptr);
}

// The shift differs by block of ids: 1 moves by 25, 4 by 27, 10 and 13 by 12, 126 and 132 by 9. No
// single sum can replace the mapping. Ids such as 42 and 200 pass through unchanged.
TEST(TextBlock, IdTranslationNamesTheTextCellsAsThePaintKnowsThem) {
  const struct {
    KVPropertyId id, translated;
  } cases[] = {{1, 26}, {2, 27}, {3, 28}, {4, 31}, {5, 32}, {6, 133}, {7, 134}, {8, 29},
               {9, 30}, {10, 22}, {13, 25}, {126, 135}, {132, 141}, {42, 42}, {200, 200}};
  for (const auto& c : cases) EXPECT_EQ(CKVText::TranslateId(c.id), c.translated) << c.id;
}

TEST(TextBlock, MirroredPaintKeepsTheTextReadingNormally) {
  TextFixture f;
  // Has to be read before the flip, since it is the position that the flipped origin is compared
  // with.
  KV_DPOINT unmirroredRight = f.text->LocalToParentPoint({f.text->GetWidthCell().GetDouble(), 0});
  f.shape->GetFlipXCell().SetValue(true);
  KV_DPOINT origin = f.text->LocalToParentPoint({0.0, 0.0});
  EXPECT_DOUBLE_EQ(origin.x, unmirroredRight.x);
  EXPECT_DOUBLE_EQ(origin.y, unmirroredRight.y);
}

// With no font pairs the font 3 stays, whatever the flags say. Link 5 is listed twice and the
// first pair wins, giving 50 and not 60.
TEST(TextBlock, RemapWithAnEmptyFontListLeavesFontsAndMapsLinks) {
  TextFixture f;
  f.text->GetCharacterRow(0)->m_font.SetValue(3);
  f.text->GetCharacterRow(0)->m_hyperlink.SetValue(5);
  KVFontLinkRemap remap;
  remap.flags = 3;
  remap.links = {{4, 40}, {5, 50}, {5, 60}};
  f.text->RemapFontsAndLinks(remap);
  EXPECT_EQ(f.text->GetCharacterRow(0)->m_font.GetValue(), 3);
  EXPECT_EQ(f.text->GetCharacterRow(0)->m_hyperlink.GetValue(), 50);
}

// AssignTextContent takes the text with its rows and leaves the box at 200 wide. AssignText also
// takes the box, so the width becomes 33.
TEST(TextBlock, AssignTextContentKeepsTheBoxAndTakesTextAndRows) {
  TextFixture target;
  TextFixture source;
  source.SetRuns({u"one", u"two"});
  source.text->GetWidthCell().SetValue(33.0);
  target.text->AssignTextContent(*source.text);
  EXPECT_EQ(target.text->GetText(), u"onetwo");
  EXPECT_EQ(CharCounts(*target.text), (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(target.text->GetWidthCell().GetDouble(), 200.0);
  EXPECT_EQ(target.text->GetPinXCell().GetDouble(), 100.0);
  target.text->AssignText(*source.text);
  EXPECT_EQ(target.text->GetWidthCell().GetDouble(), 33.0);
}

// The refused call returns false and leaves the 80 from before, so a caller has to look at the
// result to know whether the width was set.
TEST(TextBlock, SetWidthIsRefusedOnlyForAUserFormula) {
  TextFixture f;
  EXPECT_TRUE(f.text->SetWidth(80.0, nullptr));
  EXPECT_EQ(f.text->GetWidthCell().GetDouble(), 80.0);
  f.text->GetWidthCell().SetFormula(std::make_unique<KVFormula>());
  EXPECT_FALSE(f.text->SetWidth(90.0, nullptr));
  EXPECT_EQ(f.text->GetWidthCell().GetDouble(), 80.0);
}

}  // namespace
