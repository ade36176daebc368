// Visio style sheets as named styles: their model names, the cells they leave to their parents,
// the parts they switch, and the shape cells that follow them.
#include "formats/visio/visio_style_sheets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/base/color/color.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

// A null name stands for a sheet that lacks the attribute, which reaches the function as a null
// pointer and not as an empty string.
struct NameCase {
  int32_t id;
  const char16_t* nameU;
  const char16_t* name;
  std::u16string expected;
};

// The nameU wins over the name, and a sheet with neither is named by its id, as 7 becomes "Visio
// style 7". "No Style" with id 0 and "Normal" with id 1 get the suffix "(Visio)", while "Normal 2"
// stays as it is.
TEST(VisioStyleNames, NameTheModelStyle) {
  const std::vector<NameCase> cases = {
      {3, u"Connector", u"Verbinder", u"Connector"}, {3, nullptr, u"Verbinder", u"Verbinder"},
      {7, nullptr, nullptr, u"Visio style 7"},       {0, u"No Style", nullptr, u"No Style (Visio)"},
      {1, nullptr, u"Normal", u"Normal (Visio)"},    {1, u"Normal", u"Normal", u"Normal (Visio)"},
      {1, u"Normal 2", nullptr, u"Normal 2"},
  };
  for (const NameCase& c : cases) {
    // Kept in locals because the function takes pointers, which must stay valid for the call.
    const std::u16string nameU = c.nameU != nullptr ? c.nameU : u"";
    const std::u16string name = c.name != nullptr ? c.name : u"";
    EXPECT_EQ(VisioStyleModelName(c.id, c.nameU != nullptr ? &nameU : nullptr,
                                  c.name != nullptr ? &name : nullptr),
              c.expected)
        << c.id;
  }
}

// Style sheets read into a style list of their own, as the reader keeps them.
class VisioStyleSheetsTest : public ::testing::Test {
 protected:
  // A parent of -1 means none. The callback appends the new style to m_styles and hands back a
  // plain pointer, so the list owns what the record points to and the tests can write through
  // sheet->style.
  KVVisioStyleRecord* Sheet(int32_t id, int32_t line, int32_t fill = -1, int32_t text = -1) {
    const std::string number = "S" + std::to_string(id);
    const std::u16string name(number.begin(), number.end());
    // Each id has a name of its own, so every sheet makes a style.
    return m_sheets.Begin(id, &name, nullptr, line, fill, text, [this](const std::u16string& n) {
      m_styles.Append(std::make_unique<CKVStyle>(n, 0xFF));
      return m_styles.GetAt(m_styles.GetCount() - 1);
    });
  }
  // A cell the drawing gives the sheet.
  void GiveLineColor(KVVisioStyleRecord* sheet, int32_t index) {
    sheet->style->line.color.SetValue(KV_COLOR::FromIndex(index));
    // Setting the value is not enough: only a marked cell keeps its value against a parent's when
    // Settle() runs.
    m_sheets.MarkGiven(&sheet->style->line.color);
  }
  static KV_COLOR LineColor(const KVVisioStyleRecord* sheet) {
    return sheet->style->line.color.GetValue();
  }

  // Declared before the sheets and so destroyed after them, which keeps the styles alive as long
  // as the records that point to them.
  CKVStyleList m_styles;
  KVVisioStyleSheets m_sheets;
};

// The child is begun before its parent exists, so its colour stays pending until Settle(). Its
// weight of 30 is marked as given and must survive the parent's 8.
TEST_F(VisioStyleSheetsTest, CellsLeftToTheParentTakeItsValueAlsoFromALaterSheet) {
  KVVisioStyleRecord* child = Sheet(1, 2);
  KVVisioStyleRecord* parent = Sheet(2, -1);
  child->style->line.weight.SetValue(30);
  m_sheets.MarkGiven(&child->style->line.weight);
  GiveLineColor(parent, 5);
  parent->style->line.weight.SetValue(8);
  EXPECT_TRUE(m_sheets.IsPending(&child->style->line.color));
  EXPECT_FALSE(m_sheets.IsPending(&parent->style->line.color));

  m_sheets.Settle();
  EXPECT_EQ(LineColor(child), KV_COLOR::FromIndex(5));
  EXPECT_EQ(child->style->line.weight.GetValue(), 30);
  EXPECT_FALSE(m_sheets.IsPending(&child->style->line.color));
}

// Sheet 4 names sheet 1 for lines, 2 for fills and 3 for texts. Character size and the text
// block's margin are separate parts of the style, yet both come from the text parent.
TEST_F(VisioStyleSheetsTest, EachGroupFollowsItsOwnParent) {
  KVVisioStyleRecord* lines = Sheet(1, -1);
  KVVisioStyleRecord* fills = Sheet(2, -1);
  KVVisioStyleRecord* texts = Sheet(3, -1);
  KVVisioStyleRecord* child = Sheet(4, 1, 2, 3);
  GiveLineColor(lines, 3);
  fills->style->fill.patternColor.SetValue(KV_COLOR::FromIndex(6));
  texts->style->character.m_size.SetValue(14);
  texts->style->textBlock.m_topMargin.SetValue(12.5);
  m_sheets.Settle();
  EXPECT_EQ(LineColor(child), KV_COLOR::FromIndex(3));
  EXPECT_EQ(child->style->fill.patternColor.GetValue(), KV_COLOR::FromIndex(6));
  EXPECT_EQ(child->style->character.m_size.GetValue(), 14);
  EXPECT_EQ(child->style->textBlock.m_topMargin.GetValue(), 12.5);
}

// Sheet 2 gives no colour of its own, so sheet 1 has to receive the 9 of sheet 3 through it,
// whatever the order in which the sheets settle.
TEST_F(VisioStyleSheetsTest, ChainsTakeTheValueOfTheirRoot) {
  KVVisioStyleRecord* a = Sheet(1, 2);
  KVVisioStyleRecord* b = Sheet(2, 3);
  KVVisioStyleRecord* root = Sheet(3, -1);
  GiveLineColor(root, 9);
  m_sheets.Settle();
  EXPECT_EQ(LineColor(a), KV_COLOR::FromIndex(9));
  EXPECT_EQ(LineColor(b), KV_COLOR::FromIndex(9));
}

// From sheet 1 the chain goes to 2 and back to 1, so it ends at sheet 2. Both take that sheet's 7,
// and the 4 is gone.
TEST_F(VisioStyleSheetsTest, TwoSheetsNamingEachOtherEndWhereTheChainReturns) {
  KVVisioStyleRecord* a = Sheet(1, 2);
  KVVisioStyleRecord* b = Sheet(2, 1);
  a->style->line.color.SetValue(KV_COLOR::FromIndex(4));
  b->style->line.color.SetValue(KV_COLOR::FromIndex(7));
  m_sheets.Settle();
  EXPECT_EQ(LineColor(a), KV_COLOR::FromIndex(7));
  EXPECT_EQ(LineColor(b), KV_COLOR::FromIndex(7));
}

TEST_F(VisioStyleSheetsTest, ASheetNamingItselfKeepsItsValue) {
  KVVisioStyleRecord* sheet = Sheet(1, 1);
  sheet->style->line.color.SetValue(KV_COLOR::FromIndex(6));
  m_sheets.Settle();
  EXPECT_EQ(LineColor(sheet), KV_COLOR::FromIndex(6));
}

// The chain runs 1, 2, 3 and back to 2, never to 1. Comparing only with the sheet it started from
// would not end it; it has to stop at sheet 3, whose 8 all of them take.
TEST_F(VisioStyleSheetsTest, ALoopBehindTheFirstSheetEndsToo) {
  KVVisioStyleRecord* a = Sheet(1, 2);
  KVVisioStyleRecord* b = Sheet(2, 3);
  KVVisioStyleRecord* c = Sheet(3, 2);
  c->style->line.color.SetValue(KV_COLOR::FromIndex(8));
  m_sheets.Settle();
  EXPECT_EQ(LineColor(a), KV_COLOR::FromIndex(8));
  EXPECT_EQ(LineColor(b), KV_COLOR::FromIndex(8));
}

// Each sheet names the next id, so the value travels through 19999 links from sheet 19999 to sheet
// 0. Following the parents by recursion would need a call depth of that size.
TEST_F(VisioStyleSheetsTest, ALongChainTakesTheValueOfItsRoot) {
  constexpr int32_t kSheets = 20000;
  for (int32_t id = 0; id < kSheets; ++id)
    ASSERT_NE(Sheet(id, id + 1 < kSheets ? id + 1 : -1), nullptr);
  GiveLineColor(m_sheets.Find(kSheets - 1), 11);
  m_sheets.Settle();
  EXPECT_EQ(LineColor(m_sheets.Find(0)), KV_COLOR::FromIndex(11));
}

// No sheet has the id 40, so there is nothing to take and the child's own 2 stays, although it was
// not marked as given.
TEST_F(VisioStyleSheetsTest, AParentWithoutASheetLeavesTheCellAsItIs) {
  KVVisioStyleRecord* child = Sheet(1, 40);
  child->style->line.color.SetValue(KV_COLOR::FromIndex(2));
  m_sheets.Settle();
  EXPECT_EQ(LineColor(child), KV_COLOR::FromIndex(2));
}

// The second call returns the first record and leaves its line parent at -1 instead of taking over
// the 2.
TEST_F(VisioStyleSheetsTest, ASecondSheetOfAnIdKeepsTheFirst) {
  KVVisioStyleRecord* first = Sheet(1, -1);
  EXPECT_EQ(Sheet(1, 2), first);
  EXPECT_EQ(first->lineParent, -1);
}

// An enable cell of -1 leaves the part to the parent, 0 switches it off and 1 switches it on,
// whatever the parent has.
struct PartsCase {
  const char* name;
  int32_t parentFlags;
  int16_t enableLine, enableFill, enableText;
  int32_t expected;
};

// In the flags, lines take the bits 0x03, fills 0x0C and texts 0x70. Text switched off turns 0x7F
// into 0x0F, and a fill switched on over a parent of 0x03 gives 0x0F, with text still off.
TEST_F(VisioStyleSheetsTest, PartsFollowTheParentsAndTheEnableCells) {
  constexpr int32_t kAll = 0x7F;
  const std::vector<PartsCase> cases = {
      {"parent with everything", kAll, -1, -1, -1, kAll},
      {"parent without fill", kAll & ~0x04, -1, -1, -1, kAll & ~0x04},
      {"parent without line ends", kAll & ~0x02, -1, -1, -1, kAll & ~0x02},
      {"fill switched off", kAll, -1, 0, -1, kAll & ~0x0C},
      {"line switched off", kAll, 0, -1, -1, kAll & ~0x03},
      {"text switched off", kAll, -1, -1, 0, 0x0F},
      {"fill switched on over the parent", 0x03, -1, 1, -1, 0x0F},
  };
  for (const PartsCase& c : cases) {
    KVVisioStyleSheets sheets;
    CKVStyle parentStyle(u"parent", c.parentFlags);
    CKVStyle childStyle(u"child", kAll);
    // The maker hands these out in the order of the Begin() calls, so the parent must be begun
    // first. There are just two, and a third sheet would read past the end.
    CKVStyle* next[] = {&parentStyle, &childStyle};
    int32_t made = 0;
    auto maker = [&](const std::u16string&) { return next[made++]; };
    sheets.Begin(1, nullptr, nullptr, -1, -1, -1, maker);
    KVVisioStyleRecord* child = sheets.Begin(2, nullptr, nullptr, 1, 1, 1, maker);
    child->enableLine = c.enableLine;
    child->enableFill = c.enableFill;
    child->enableText = c.enableText;
    // The enable cells have to be set before this call, which works out the flags; the child
    // starts with all of them, so a missing bit was taken away here.
    sheets.Settle();
    EXPECT_EQ(childStyle.GetFlags(), c.expected) << c.name;
  }
}

// With pattern 1 the fill and the shadow end up with their pattern colour, 4 and 6, as their
// colour. Pattern 3 uses both colours, so there the colour keeps its 1.
TEST_F(VisioStyleSheetsTest, ASolidFillPaintsInItsPatternColour) {
  KVVisioStyleRecord* sheet = Sheet(1, -1);
  sheet->style->fill.pattern.SetValue(1);
  sheet->style->fill.patternColor.SetValue(KV_COLOR::FromIndex(4));
  sheet->style->shadow.pattern.SetValue(1);
  sheet->style->shadow.patternColor.SetValue(KV_COLOR::FromIndex(6));
  KVVisioStyleRecord* hatched = Sheet(2, -1);
  hatched->style->fill.pattern.SetValue(3);
  hatched->style->fill.patternColor.SetValue(KV_COLOR::FromIndex(4));
  hatched->style->fill.color.SetValue(KV_COLOR::FromIndex(1));
  m_sheets.Settle();
  EXPECT_EQ(sheet->style->fill.color.GetValue(), KV_COLOR::FromIndex(4));
  EXPECT_EQ(sheet->style->shadow.color.GetValue(), KV_COLOR::FromIndex(6));
  EXPECT_EQ(hatched->style->fill.color.GetValue(), KV_COLOR::FromIndex(1));
}

// Entries from the line, fill, shadow, character, paragraph and text block cells are checked
// against literal ids and function names. A cell that follows no style, such as the width, must
// give null.
TEST(VisioStyledCells, EveryCellNamesItsStyleCellAndFunction) {
  const struct {
    KVPropertyId shape;
    std::u16string function;
    KVPropertyId style;
  } cases[] = {
      {kPropLinePattern, u"_STYLED_LINEPATTERN", 210},
      {kPropLineEndsSize, u"_STYLED_ENDSSIZE", 215},
      {kPropFillColor, u"_STYLED_FILLCOLOR", 218},
      {kPropShadowColor, u"_STYLED_SHADOWCOLOR", 221},
      {kPropCharFont, u"_STYLED_FONTNUM", 222},
      {kPropCharSpacing, u"_STYLED_FONTSPACING", 228},
      {kPropParaFirstInd, u"_STYLED_PARAFIRSTLINE", 229},
      {kPropParaLineSpacing, u"_STYLED_PARALINESPACING", 235},
      {kPropVerticalAlign, u"_STYLED_TXTVALIGN", 236},
      {kPropDefTabStop, u"_STYLED_TXTDEFTABSTOP", 242},
  };
  for (const auto& c : cases) {
    const KVVisioStyledCell* entry = FindVisioStyledCell(c.shape);
    ASSERT_NE(entry, nullptr) << c.shape;
    EXPECT_EQ(entry->function, c.function);
    EXPECT_EQ(entry->styleId, c.style);
  }
  EXPECT_EQ(FindVisioStyledCell(kPropCharCount), nullptr);
  EXPECT_EQ(FindVisioStyledCell(kPropWidth), nullptr);
}

// A shape on a document's page whose style list holds "Visio style 3"; "No Style (Visio)" is a
// read style that the document does not keep.
class VisioStyledShapeTest : public ::testing::Test {
 protected:
  // The document is set up first, since page 0 comes from it. The shape gets its id and its plain
  // pointer is kept before the page takes ownership.
  void SetUp() override {
    InstallFormulaEngine();
    m_document.InitNewDocument();
    CKVPage* page = m_document.GetPageAt(0);
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(m_document.NewObjectId());
    m_shape = shape.get();
    page->AppendPaint(std::move(shape));

    m_kept.line.color.SetValue(KV_COLOR::FromIndex(5));
    m_kept.line.weight.SetValue(7);
    // The document gets a clone, and the record below points to the fixture's own style. m_noStyle
    // is deliberately not appended, so the document has no style of that name.
    m_document.GetStyles().Append(m_kept.Clone());
    m_noStyle.line.color.SetValue(KV_COLOR::FromIndex(3));
    m_noStyle.line.pattern.SetValue(4);
    m_noStyle.lineEndsSize.SetValue(2);
    m_keptRecord.id = 3;
    m_keptRecord.style = &m_kept;
    m_noStyleRecord.id = 0;
    m_noStyleRecord.style = &m_noStyle;
  }

  // The table entry is used without a check, so the id must be one that FindVisioStyledCell()
  // knows.
  void Apply(KVPropertyId id, CKVProperty* cell, bool inherits, int32_t styleId,
             const KVVisioStyleRecord* record) {
    ApplyVisioStyledCell(*m_shape, cell, id, FindVisioStyledCell(id)->function, inherits, styleId,
                         record, &m_document.GetStyles());
  }
  CKVColorProp& LineColor() { return m_shape->GetLinePart().color; }

  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
  CKVStyle m_kept{u"Visio style 3", 0xFF};
  CKVStyle m_noStyle{kVisioNoStyleName, 0xFF};
  KVVisioStyleRecord m_keptRecord;
  KVVisioStyleRecord m_noStyleRecord;
};

// The formula is the cell's function from the table with the style's name as a quoted argument.
TEST_F(VisioStyledShapeTest, AnInheritingCellFollowsAKeptStyleByFormula) {
  Apply(kPropLineColor, &LineColor(), true, 3, &m_keptRecord);
  EXPECT_EQ(LineColor().GetFormulaText(), u"_STYLED_LINECOLOR(\"Visio style 3\")");
}

// The value 9 is set while the style formula is still there. Applying without inheritance then has
// to drop the formula and leave the value untouched.
TEST_F(VisioStyledShapeTest, ACellWithItsOwnValueLosesTheStyleFormula) {
  Apply(kPropLineColor, &LineColor(), true, 3, &m_keptRecord);
  LineColor().SetValue(KV_COLOR::FromIndex(9));
  Apply(kPropLineColor, &LineColor(), false, 3, &m_keptRecord);
  EXPECT_FALSE(LineColor().HasFormula());
  EXPECT_EQ(LineColor().GetValue(), KV_COLOR::FromIndex(9));
}

// A style id of -1 means the shape names no style, and the cell is left alone. Id 12 is named but
// has no record, so the formula goes. The -1 comes first, while there is still a formula to lose.
TEST_F(VisioStyledShapeTest, AStyleWithoutASheetRemovesTheFormulaAndNoStyleIdChangesNothing) {
  Apply(kPropLineColor, &LineColor(), true, 3, &m_keptRecord);
  Apply(kPropLineColor, &LineColor(), true, -1, nullptr);
  EXPECT_TRUE(LineColor().HasFormula());
  Apply(kPropLineColor, &LineColor(), true, 12, nullptr);
  EXPECT_FALSE(LineColor().HasFormula());
}

// A formula naming a style the document does not hold would find nothing, so the values 3, 4 and 2
// are copied into the cells instead.
TEST_F(VisioStyledShapeTest, CellsOfAStyleTheDocumentLacksTakeItsValuesWithoutFormula) {
  CKVPropPen& pen = m_shape->GetLinePart();
  CKVProperty* endsSize = m_shape->GetPropertyCell(kPropLineEndsSize, 0, 0, nullptr);
  ASSERT_NE(endsSize, nullptr);
  struct {
    KVPropertyId id;
    CKVProperty* cell;
  } cells[] = {{kPropLineColor, &pen.color},
               {kPropLinePattern, &pen.pattern},
               {kPropLineEndsSize, endsSize}};
  for (const auto& c : cells) Apply(c.id, c.cell, true, 0, &m_noStyleRecord);
  for (const auto& c : cells) EXPECT_FALSE(c.cell->HasFormula()) << c.id;
  EXPECT_EQ(pen.color.GetValue(), KV_COLOR::FromIndex(3));
  EXPECT_EQ(pen.pattern.GetValue(), 4);
  EXPECT_EQ(endsSize->GetLong(), 2);
}

}  // namespace
