// A shape's text read from small drawings: runs into row counts, the rows' and the text block's
// cells, tab stops, fields, rows marked deleted, and damaged markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/document/containers/style.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "tests/formats/visio/visio_reader_fixture.h"

namespace {

std::string ShapesPage(const std::string& shapes) {
  return VisioDrawing("<Pages><Page ID='0' NameU='Page-1'><Shapes>" + shapes +
                      "</Shapes></Page></Pages>");
}

std::u16string Wide(const char* text) { return kvplatform::Utf8ToUtf16String(text); }

// The text block of the page's first shape.
CKVText* FirstShapeText(VisioRead& file) {
  // The counts are checked first, so an empty drawing gives null instead of an access past the
  // end. The tests assert the result before using it.
  if (file.document->GetPageCount() == 0 || file.Page(0)->GetPaintCount() == 0) return nullptr;
  return file.Page(0)->GetPaintAt(0)->FindTextBlock();
}

// Lists how many characters each character row covers, in row order. A row that covers nothing is
// listed as 0, so the list also shows how many rows there are.
std::vector<int32_t> ReadCharCounts(const CKVText& text) {
  std::vector<int32_t> counts;
  for (int32_t i = 0; i < text.GetCharacterRowCount(); ++i) {
    counts.push_back(text.GetCharacterRow(i)->GetCount());
  }
  return counts;
}

std::vector<int32_t> ReadParaCounts(const CKVText& text) {
  std::vector<int32_t> counts;
  for (int32_t i = 0; i < text.GetParagraphRowCount(); ++i) {
    counts.push_back(text.GetParagraphRow(i)->GetCount());
  }
  return counts;
}

// In each case the character counts, and likewise the paragraph counts, add up to the length of
// the text. A new case must keep to this, because the rows together cover the whole text.
struct TextCase {
  const char* name;
  const char* shape;  // the content of one Shape element
  const char* text;
  std::vector<int32_t> charCounts;
  std::vector<int32_t> paraCounts;
  bool warned;
};

// A marker that names no existing row leaves the text with the row in use: after row 0, IX='5'
// gives {11, 0} and a warning. A line feed belongs to the paragraph it ends, so "One" and its feed
// count 4. A text without rows gets one row of each kind.
TEST(VisioReaderText, RunsBecomeRowCounts) {
  const std::vector<TextCase> cases = {
      {"two character runs",
       "<Char IX='0'/><Char IX='1'/><Text><cp IX='0'/>Hello <cp IX='1'/>World</Text>",
       "Hello World",
       {6, 5},
       {11},
       false},
      {"two paragraphs",
       "<Para IX='0'/><Para IX='1'/><Text><pp IX='0'/>One\n<pp IX='1'/>two</Text>",
       "One\ntwo",
       {7},
       {4, 3},
       false},
      {"a run past the rows",
       "<Char IX='0'/><Char IX='1'/><Text><cp IX='0'/>Hello <cp IX='5'/>World</Text>",
       "Hello World",
       {11, 0},
       {11},
       true},
      {"a run that is no number",
       "<Char IX='0'/><Char IX='1'/><Text><cp IX='0'/>Hello <cp IX='x'/>World</Text>",
       "Hello World",
       {11, 0},
       {11},
       true},
      {"a text without rows", "<Text>Plain</Text>", "Plain", {5}, {5}, false},
      // Visio keeps the control characters XML cannot hold in the private use area.
      {"U+E000 drops that character only", "<Text>A&#xE000;BC</Text>", "ABC", {3}, {3}, false},
      {"U+E00A is a line feed", "<Text>A&#xE00A;B</Text>", "A\nB", {3}, {3}, false},
  };
  for (const TextCase& text : cases) {
    SCOPED_TRACE(text.name);
    VisioRead file(ShapesPage(std::string("<Shape ID='1'>") + text.shape + "</Shape>"));
    ASSERT_TRUE(file.read) << file.errors;
    CKVText* block = FirstShapeText(file);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetText(), Wide(text.text));
    EXPECT_EQ(ReadCharCounts(*block), text.charCounts);
    EXPECT_EQ(ReadParaCounts(*block), text.paraCounts);
    // Only the presence of a warning is compared. Its text is printed when the expectation fails.
    EXPECT_EQ(!file.warnings.empty(), text.warned) << file.warnings;
  }
}

// A marker with no IX at all is an error that ends the read, unlike an IX that is no number, which
// only warns and goes on.
TEST(VisioReaderText, ARunMarkerWithoutIndexStopsTheRead) {
  VisioRead file(ShapesPage("<Shape ID='1'><Char IX='0'/><Text><cp/>Hello</Text></Shape>"));
  EXPECT_FALSE(file.read);
  EXPECT_EQ(file.error, CNewXmlArch::kErrMissingAttribute);
}

TEST(VisioReaderText, CharacterRowCells) {
  VisioRead file(ShapesPage(
      "<Shape ID='1'><Char IX='0'><Font>3</Font><Size>0.1666667</Size><FontScale>1.5</FontScale>"
      "<Style>3</Style><Strikethru>1</Strikethru><Color>#FF0000</Color></Char>"
      "<Char IX='1'><Size>0.25</Size><DblUnderline>1</DblUnderline></Char>"
      "<Text><cp IX='0'/>Big <cp IX='1'/>small</Text></Shape>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVText* text = FirstShapeText(file);
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->GetCharacterRowCount(), 2);
  const CKVCharacterRow& first = *text->GetCharacterRow(0);
  EXPECT_EQ(first.GetSize(), 18);
  // The Style cell's 3 and the 8 for Strikethru share one number, 11. In the second row
  // DblUnderline alone gives 4.
  EXPECT_EQ(first.GetStyle(), 11);
  EXPECT_EQ(first.GetFaceIndex(), 3);
  // The colour word holds red in its lowest byte, so #FF0000 in the drawing compares with
  // 0x0000FF.
  EXPECT_EQ(first.m_color.GetColor().GetWord(), KV_COLOR::FromRgb(0x0000FF).GetWord());
  const CKVCharacterRow& second = *text->GetCharacterRow(1);
  EXPECT_EQ(second.GetSize(), 18);
  EXPECT_EQ(second.GetStyle(), 4);
  // A cell the row leaves out is not taken from the row before.
  EXPECT_NE(second.m_color.GetColor().GetWord(), first.m_color.GetColor().GetWord());
  EXPECT_EQ(second.GetFaceIndex(), 0);
}

// Lengths are kept in tenths of a millimetre, 254 to the inch, so an indent of 0.5 becomes 127.
// Negative line spacing keeps its sign, -1.2 becoming -90. Alignment 4 is stored as 3, while 1
// stays 1.
TEST(VisioReaderText, ParagraphRowCells) {
  VisioRead file(ShapesPage(
      "<Shape ID='1'><Para IX='0'><HorzAlign>4</HorzAlign><IndLeft>0.5</IndLeft>"
      "<SpLine>-1.2</SpLine></Para><Para IX='1'><HorzAlign>1</HorzAlign></Para></Shape>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVText* text = FirstShapeText(file);
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->GetParagraphRowCount(), 2);
  EXPECT_EQ(text->GetParagraphRow(0)->m_hAlign.GetValue(), 3);
  EXPECT_FLOAT_EQ(text->GetParagraphRow(0)->m_leftIndent.GetValue(), 127.0f);
  EXPECT_FLOAT_EQ(text->GetParagraphRow(0)->m_lineSpacing.GetValue(), -90.0f);
  EXPECT_EQ(text->GetParagraphRow(1)->m_hAlign.GetValue(), 1);
  // The second paragraph leaves out its indent and gets 0, not the 127 of the first.
  EXPECT_FLOAT_EQ(text->GetParagraphRow(1)->m_leftIndent.GetValue(), 0.0f);
}

TEST(VisioReaderText, TextBlockBackground) {
  // Red sits in the low byte, so #FFFF00 is written 0x00FFFF here.
  const uint32_t yellow = KV_COLOR::FromRgb(0x00FFFF).GetWord();
  struct Case {
    const char* name;
    const char* cells;
    uint32_t expected;
  };
  // A background of 0 means none, and palette numbers are stored one lower, so 2 becomes 1. A
  // transparency of 0.8 adds the kNone bit but keeps the colour in the word, so the yellow is not
  // lost.
  const std::vector<Case> cases = {
      {"none", "<TextBkgnd>0</TextBkgnd>", KV_COLOR::kNone},
      {"palette entry 2", "<TextBkgnd>2</TextBkgnd>", 1},
      {"RGB", "<TextBkgnd>#FFFF00</TextBkgnd>", yellow},
      {"mostly transparent", "<TextBkgnd>#FFFF00</TextBkgnd><TextBkgndTrans>0.8</TextBkgndTrans>",
       yellow | KV_COLOR::kNone},
  };
  for (const Case& background : cases) {
    SCOPED_TRACE(background.name);
    VisioRead file(ShapesPage(std::string("<Shape ID='1'><TextBlock><LeftMargin>0.1</LeftMargin>") +
                              background.cells + "</TextBlock></Shape>"));
    ASSERT_TRUE(file.read) << file.errors;
    CKVText* text = FirstShapeText(file);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetFormat().m_background.GetColor().GetWord(), background.expected);
    // The margin stands beside every background to show that reading one cell leaves the other
    // intact: 0.1 inch is 25.4.
    EXPECT_FLOAT_EQ(text->GetFormat().m_leftMargin.GetValue(), 25.4f);
  }
}

// IX counts from 0 and GetTabStop from 1, so IX='1' is the second stop. The first, which the
// drawing leaves out, is filled in at the default distance, 0.5 x 254 = 127. The named one lies at
// 1.5 x 254 = 381, and its alignment 1 is stored as 2.
TEST(VisioReaderText, TabStops) {
  VisioRead file(
      ShapesPage("<Shape ID='1'><TextBlock><DefaultTabStop>0.5</DefaultTabStop></TextBlock>"
                 "<Tabs><Tab IX='1'><Alignment>1</Alignment><Position>1.5</Position></Tab>"
                 "</Tabs></Shape>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVText* text = FirstShapeText(file);
  ASSERT_NE(text, nullptr);
  CKVTextBlockFormat& format = text->GetFormat();
  ASSERT_EQ(format.GetTabStopCount(), 2);
  EXPECT_FLOAT_EQ(format.GetTabStop(1)->m_pos.GetValue(), 127.0f);
  EXPECT_EQ(format.GetTabStop(2)->m_align.GetValue(), 2);
  EXPECT_FLOAT_EQ(format.GetTabStop(2)->m_pos.GetValue(), 381.0f);
}

// A drawing may name any tab index: past the bound nothing is added, with a warning.
TEST(VisioReaderText, TabIndexesPastTheBoundAddNothing) {
  for (const char* index : {"100000000", "-3", "x"}) {
    SCOPED_TRACE(index);
    VisioRead file(ShapesPage(std::string("<Shape ID='1'><Text>a</Text><Tabs><Tab IX='") + index +
                              "'><Position>1</Position></Tab></Tabs></Shape>"));
    ASSERT_TRUE(file.read) << file.errors;
    CKVText* text = FirstShapeText(file);
    ASSERT_NE(text, nullptr);
    // For "-3" and "x" one stop at most is accepted. Only the huge index is held to exactly none,
    // with the index quoted in the warning.
    EXPECT_LE(text->GetFormat().GetTabStopCount(), 1);
    // The conversion makes this a comparison of characters; two char pointers would be compared by
    // address.
    if (std::string(index) == "100000000") {
      EXPECT_EQ(text->GetFormat().GetTabStopCount(), 0);
      EXPECT_NE(file.warnings.find(index), std::string::npos) << file.warnings;
    }
  }
}

// The characters between the fld tags are only a placeholder in the drawing. The 0 there gives way
// to the field's own 42.
TEST(VisioReaderText, AFieldShowsItsValue) {
  VisioRead file(
      ShapesPage("<Shape ID='1'><Field IX='0'><Value>42</Value></Field>"
                 "<Text>Total <fld IX='0'>0</fld> units</Text></Shape>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVText* text = FirstShapeText(file);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), Wide("Total 42 units"));
}

// A text block must keep at least one character row, so Del='1' on the only row has no effect.
// Del='0' is the same as no mark.
TEST(VisioReaderText, RowsMarkedDeletedGoWhileOneStays) {
  struct Case {
    const char* name;
    const char* rows;
    int32_t left;
  };
  const std::vector<Case> cases = {
      {"the second of two", "<Char IX='0'/><Char IX='1' Del='1'/>", 1},
      {"the only row", "<Char IX='0' Del='1'/>", 1},
      {"not deleted", "<Char IX='0'/><Char IX='1' Del='0'/>", 2},
  };
  for (const Case& deleted : cases) {
    SCOPED_TRACE(deleted.name);
    VisioRead file(
        ShapesPage(std::string("<Shape ID='1'>") + deleted.rows + "<Text>Hello</Text></Shape>"));
    ASSERT_TRUE(file.read) << file.errors;
    CKVText* text = FirstShapeText(file);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetCharacterRowCount(), deleted.left);
    // The characters of a removed row must pass to a row that stays. Whatever the number of rows,
    // their counts still add up to the 5 letters of "Hello".
    int32_t covered = 0;
    for (int32_t count : ReadCharCounts(*text)) covered += count;
    EXPECT_EQ(covered, 5);
  }
}

// An instance without a Text element shows its master's text with its own field values put in.
// Without a value it shows the master's 12, and with a Text of its own the master's words are not
// used at all.
TEST(VisioReaderText, AnInstanceShowsItsOwnFieldValueInItsMastersText) {
  const std::string masters =
      "<Masters><Master ID='2' NameU='Counter'><Shapes><Shape ID='5'><Field "
      "IX='0'><Value>12</Value>"
      "</Field><Text>Count <fld IX='0'>12</fld>!</Text></Shape></Shapes></Master></Masters>";
  struct Case {
    const char* name;
    const char* instance;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"its own value", "<Field IX='0'><Value>13</Value></Field>", "Count 13!"},
      {"a longer value", "<Field IX='0'><Value>1300</Value></Field>", "Count 1300!"},
      {"no value of its own", "", "Count 12!"},
      {"its own text",
       "<Field IX='0'><Value>13</Value></Field><Text>Own <fld IX='0'>x</fld></Text>", "Own 13"},
  };
  for (const Case& instance : cases) {
    SCOPED_TRACE(instance.name);
    VisioRead file(VisioDrawing(masters + "<Pages><Page ID='0'><Shapes><Shape ID='1' Master='2'>" +
                                instance.instance + "</Shape></Shapes></Page></Pages>"));
    ASSERT_TRUE(file.read) << file.errors;
    CKVText* text = FirstShapeText(file);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), Wide(instance.text));
    // The row count must follow the inserted value: "Count 12!" covers 9 characters and "Count
    // 1300!" covers 11. The braces make a list holding that one number, where round brackets would
    // make a list of that many zeros. The texts are plain ASCII, so bytes equal characters.
    EXPECT_EQ(ReadCharCounts(*text),
              std::vector<int32_t>{static_cast<int32_t>(std::string(instance.text).size())});
  }
}

}  // namespace

namespace {

// A style sheet's text sections fill the named style's rows with plain values; a shape of that
// text style follows it by formula in every cell its own rows leave out.
TEST(VisioReaderText, StyleSheetsKeepTextFormatsAndShapesFollowThem) {
  VisioRead file(VisioDrawing(
      "<StyleSheets><StyleSheet ID='0' NameU='No Style' Name='No Style'/>"
      "<StyleSheet ID='3' NameU='Label' Name='Label' LineStyle='0' FillStyle='0' TextStyle='0'>"
      "<Char IX='0'><Size>0.25</Size><Style>1</Style><FontScale>1.5</FontScale></Char>"
      "<Para IX='0'><HorzAlign>4</HorzAlign></Para>"
      "<TextBlock><LeftMargin>0.1</LeftMargin><TextBkgnd>2</TextBkgnd></TextBlock></StyleSheet>"
      "</StyleSheets><Pages><Page ID='0'><Shapes><Shape ID='1' Type='Shape' TextStyle='3'>"
      "<Char IX='0'><Size>0.5</Size></Char><Text>Hi</Text></Shape></Shapes></Page></Pages>"));
  ASSERT_TRUE(file.read) << file.errors;
  const CKVStyle* style = file.document->GetStyles().FindByName(u"Label");
  ASSERT_NE(style, nullptr);
  // 0.25 x 72 x 1.5 gives 27, the same scaling as in a shape's own row.
  EXPECT_EQ(style->character.GetSize(), 27);
  EXPECT_EQ(style->character.GetStyle(), 1);
  EXPECT_EQ(style->paragraph.m_hAlign.GetValue(), 3);
  EXPECT_FLOAT_EQ(style->textBlock.m_leftMargin.GetValue(), 25.4f);
  EXPECT_EQ(style->textBlock.m_background.GetColor().GetWord(), 1u);
  // The sheet names text style 0, yet its cells must hold plain values and no formula.
  EXPECT_FALSE(style->character.m_size.HasFormula());
  CKVText* text = FirstShapeText(file);
  ASSERT_NE(text, nullptr);
  const CKVCharacterRow& row = *text->GetCharacterRow(0);
  // The shape's own size wins: 0.5 x 72 is 36. The style's scale of 1.5 is not applied to it,
  // which would have made 54.
  EXPECT_EQ(row.GetSize(), 36);
  EXPECT_FALSE(row.m_size.HasFormula());
  // The row sets neither of these cells, so both follow the style by its name.
  EXPECT_EQ(row.m_style.GetFormulaText(), u"_STYLED_FONTSTYLE(\"Label\")");
  EXPECT_EQ(row.m_font.GetFormulaText(), u"_STYLED_FONTNUM(\"Label\")");
}

}  // namespace
