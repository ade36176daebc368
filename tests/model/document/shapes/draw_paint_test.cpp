/*
 * Exercises the line, fill and shadow attributes of draw paints and the line ends and rounding
 * that arrow draw paints add. Values are set through the paint's setters, which go through cells
 * that can be locked and record commands in a history when one is given. The tests read back both
 * the stored value and the list of command types, so the order of recording matters as much as the
 * result. Further tests cover the defaults taken at construction, the widening of bounds, the
 * section grids, the change marks and the two ways of copying.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_defaults.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/si_table.h"
#include "tests/model/cells/recorded_commands.h"

namespace {

// A document whose shadow offset the test chooses.
class ShadowOffsetDocument : public CKVDocument {
 public:
  KV_DPOINT GetShadowOffset() override { return m_offset; }
  // Tests that need a certain shadow direction overwrite this before asking for bounds.
  KV_DPOINT m_offset{20.0, 20.0};
};

// The page belongs to the document. A test declares its scene before its paint, so the paint is
// destroyed first and does not outlive its page.
struct DrawPaintScene {
  DrawPaintScene() {
    document.AppendPage(std::make_unique<CKVPage>());
    page = document.GetPageAt(0);
  }
  ShadowOffsetDocument document;
  CKVPage* page = nullptr;
};

// The guard flag alone locks the cell, so the formula needs no tokens. The property must really be
// a link property, since the cast is unchecked.
void LockCell(CKVProperty& property) {
  auto& cell = static_cast<CKVLinkProperty&>(property);
  auto formula = std::make_unique<KVFormula>();
  formula->SetFlags(kFormulaGuarded);
  cell.SetFormula(std::move(formula));
}

}  // namespace

// A paint without an owner falls back on the values of its parts: pattern 1, weight 1, line colour
// word 0 and fill colour word 15. One made on a page takes the document's defaults instead.
TEST(DrawPaint, TakesTheDocumentDefaultsOrThePartDefaults) {
  CKVDrawPaint loose;
  EXPECT_EQ(loose.GetLinePart().GetPattern(), 1);
  EXPECT_EQ(loose.GetLinePart().GetWeight(), 1);
  EXPECT_EQ(loose.GetLinePart().GetColor().GetWord(), 0u);
  EXPECT_EQ(loose.GetFillPart().GetFillColor().GetWord(), 15u);

  DrawPaintScene scene;
  // The defaults must be set before the paint is built, because it takes them over in its
  // constructor. The values differ from the part defaults, and the two arrows differ from each
  // other, so a missed or swapped one would show.
  CKVDocumentDefaults& defaults = scene.document.GetDefaults();
  defaults.SetLineWeight(nullptr, 7);
  defaults.SetFillPattern(nullptr, 3);
  defaults.SetShadowColor(nullptr, KV_COLOR(4));
  defaults.SetBeginArrow(nullptr, 0);
  defaults.SetEndArrow(nullptr, 4);
  defaults.SetLineEndSize(nullptr, 2);
  // A default that follows a formula hands the formula on, not only its value.
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue seven;
  seven.SetDouble(7.0);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(seven));
  defaults.GetFill().color.SetFormula(std::move(formula));
  CKVArrowDrawPaint paint(scene.page, 3);
  ASSERT_TRUE(paint.GetFillPart().color.HasFormula());
  EXPECT_EQ(paint.GetFillPart().color.GetFormula()->ToText(), defaults.GetFill().color.GetFormula()->ToText());
  // The texts match but the objects differ: the paint has its own copy of the formula, so clearing
  // one leaves the other alone. The weight default was a plain value, and the paint's weight
  // therefore has no formula.
  EXPECT_NE(paint.GetFillPart().color.GetFormula(), defaults.GetFill().color.GetFormula());
  EXPECT_FALSE(paint.GetLinePart().weight.HasFormula());
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 7);
  EXPECT_EQ(paint.GetFillPart().GetPattern(), 3);
  EXPECT_EQ(paint.GetShadowPart().GetFillColor().GetWord(), 4u);
  EXPECT_EQ(paint.GetLineBegin(), 0);
  EXPECT_EQ(paint.GetLineEnd(), 4);
  EXPECT_EQ(paint.GetLineEndsSize(), 2);
  EXPECT_EQ(paint.GetCornersRounding(), 0.0);
  EXPECT_FALSE(paint.GetPropertyCell(kPropLineEnd, 0, 0, nullptr)->HasFormula());
  paint.Clear(false);
}

TEST(DrawPaint, PublishesItsCellsUnderTheirIds) {
  CKVArrowDrawPaint paint;
  // Addresses are compared, not values: the cell found under an id must be the very member the
  // part uses, or a change made through the id would miss the part.
  const std::vector<std::pair<KVPropertyId, CKVProperty*>> cells = {
      {kPropLinePattern, &paint.GetLinePart().pattern},
      {kPropLineWeight, &paint.GetLinePart().weight},
      {kPropLineColor, &paint.GetLinePart().color},
      {kPropLineAlpha, &paint.GetLinePart().alpha},
      {kPropFillPatColor, &paint.GetFillPart().patternColor},
      {kPropFillColor, &paint.GetFillPart().color},
      {kPropFillPattern, &paint.GetFillPart().pattern},
      {kPropFillPatAlpha, &paint.GetFillPart().patternAlpha},
      {kPropFillAlpha, &paint.GetFillPart().alpha},
      {kPropShadowPatColor, &paint.GetShadowPart().patternColor},
      {kPropShadowColor, &paint.GetShadowPart().color},
      {kPropShadowPattern, &paint.GetShadowPart().pattern},
      {kPropShadowPatAlpha, &paint.GetShadowPart().patternAlpha},
      {kPropShadowAlpha, &paint.GetShadowPart().alpha},
  };
  for (const auto& [id, cell] : cells) EXPECT_EQ(paint.GetPropertyCell(id, 0, 0, nullptr), cell) << id;
  // These four are only checked for being present, and the plain paint must answer null for the
  // line begin while it still finds its frame cells, such as the width.
  for (KVPropertyId id : {kPropLineBegin, kPropLineEnd, kPropLineEndsSize, kPropCornersRounding}) {
    EXPECT_NE(paint.GetPropertyCell(id, 0, 0, nullptr), nullptr) << id;
  }
  CKVDrawPaint plain;
  EXPECT_EQ(plain.GetPropertyCell(kPropLineBegin, 0, 0, nullptr), nullptr);
  EXPECT_NE(plain.GetPropertyCell(kPropWidth, 0, 0, nullptr), nullptr);
}

TEST(DrawPaint, ColourSettersStoreTheirKindOfWordAndRecordOnlyChanges) {
  CKVDrawPaint paint;
  CKVCommandHistory history;
  history.BeginGroup();
  // The setter adds the 0x10000000 mark to the colour, so 0x00FF0000 is stored as 0x10FF0000.
  // Setting the same colour again changes nothing and leaves a single command, 122.
  paint.SetLineColorRGB(&history, 0x00FF0000);
  EXPECT_EQ(paint.GetLinePart().GetColor().GetWord(), 0x10FF0000u);
  paint.SetLineColorRGB(&history, 0x00FF0000);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({122}));

  // The value setters choose the kind of word by the number: 300 is stored with the 0x10000000
  // mark, and -3 gives no colour at all.
  paint.SetFillColorValue(&history, 300);
  EXPECT_EQ(paint.GetFillPart().GetFillColor().GetWord(), 0x10000000u | 300u);
  paint.SetShadowPatColorValue(&history, -3);
  EXPECT_TRUE(paint.GetShadowPart().GetPatColor().IsNone());
  paint.SetFillPatAlpha(&history, 40);
  // With a null history the value is still set but nothing is recorded, so the list below has no
  // entry for the weight.
  paint.SetLineWeight(nullptr, 12);
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 12);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({122, 136, 133, 262}));
}

TEST(DrawPaint, LockedCellsRefuseSettersAndCopiedPartsSkipAlphas) {
  CKVDrawPaint paint;
  LockCell(paint.GetLinePart().weight);
  CKVCommandHistory history;
  history.BeginGroup();
  paint.SetLineWeight(&history, 30);
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 1);
  CKVPen pen;
  pen.SetPattern(4);
  pen.SetWeight(30);
  pen.SetColor(KV_COLOR(2));
  pen.SetAlpha(50);
  // Each cell is judged by itself: pattern and colour are taken over and recorded as 120 and 122,
  // the locked weight stays at 1, and the pen's alpha of 50 is not copied.
  paint.SetLineFrom(&history, pen);
  EXPECT_EQ(paint.GetLinePart().GetPattern(), 4);
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 1);
  EXPECT_EQ(paint.GetLinePart().GetAlpha(), 0);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({120, 122}));
  paint.GetLinePart().weight.ClearFormula();
}

TEST(DrawPaint, InflateBoundsAddsHalfTheLineAndTheShadowOffset) {
  DrawPaintScene scene;
  // The offset has one positive and one negative part, so the shadow widens the right side and the
  // top but not the other two.
  scene.document.m_offset = {20.0, -30.0};
  CKVDrawPaint paint(scene.page, 4, {50, 25}, 100, 50);
  paint.GetLinePart().SetWeight(10);
  paint.GetShadowPart().SetPattern(1);
  KV_DPOINT min{0, 0}, max{100, 50};
  paint.InflateBounds(min, max);
  // Half of the weight 10 goes to every side, and the shadow is added to that: the left is 0 - 5,
  // the top 0 - 5 - 30, the right 100 + 5 + 20 and the bottom 50 + 5.
  EXPECT_DOUBLE_EQ(min.x, -5);
  EXPECT_DOUBLE_EQ(min.y, -35);
  EXPECT_DOUBLE_EQ(max.x, 125);
  EXPECT_DOUBLE_EQ(max.y, 55);
  // No line and no shadow: nothing to widen.
  paint.GetLinePart().SetPattern(0);
  paint.GetShadowPart().SetPattern(0);
  min = {0, 0};
  max = {100, 50};
  paint.InflateBounds(min, max);
  EXPECT_DOUBLE_EQ(min.x, 0);
  EXPECT_DOUBLE_EQ(max.y, 50);
  paint.Clear(false);
}

TEST(ArrowDrawPaint, LineEndSettersRecordEvenUnchangedValues) {
  CKVArrowDrawPaint paint;
  CKVCommandHistory history;
  history.BeginGroup();
  // The line end is 0 already, yet command 124 is recorded, unlike the colour setters, which skip
  // an unchanged value. SetLineEnds then records the begin as 123 before the end as 124.
  paint.SetLineEnd(&history, 0);
  paint.SetLineEnds(&history, 3);
  EXPECT_EQ(paint.GetLineBegin(), 3);
  EXPECT_EQ(paint.GetLineEnd(), 3);
  paint.SetLineEndsSize(&history, 4);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({124, 123, 124, 125}));

  // Only the end is locked, but SetLineEnds changes neither side: the begin stays at 3 instead of
  // becoming 7, and no command is added.
  LockCell(*paint.GetPropertyCell(kPropLineEnd, 0, 0, nullptr));
  paint.SetLineEnds(&history, 7);
  paint.SetLineEnd(&history, 7);
  EXPECT_EQ(paint.GetLineBegin(), 3);
  EXPECT_EQ(paint.GetLineEnd(), 3);
  EXPECT_EQ(RecordedTypes(history).size(), 4u);
  static_cast<CKVLinkProperty*>(paint.GetPropertyCell(kPropLineEnd, 0, 0, nullptr))->ClearFormula();

  // A negative rounding leaves 0. Only the last command is looked at afterwards, so the test does
  // not say whether this call records one.
  paint.SetCornersRounding(&history, -5.0);
  EXPECT_EQ(paint.GetCornersRounding(), 0.0);
  paint.SetCornersRounding(&history, 12.5);
  EXPECT_EQ(paint.GetCornersRounding(), 12.5);
  EXPECT_EQ(RecordedTypes(history).back(), 247);
}

// The source differs from a new paint in every value compared, so an attribute left out of the
// copy would keep its default and fail.
TEST(ArrowDrawPaint, AssignCopiesAttributesLineEndsAndRounding) {
  CKVArrowDrawPaint source;
  source.GetLinePart().SetWeight(9);
  source.GetFillPart().SetFillColorValue(300);
  source.SetLineEnds(nullptr, 5);
  source.SetCornersRounding(nullptr, 8.0);
  CKVArrowDrawPaint copy;
  copy.Assign(source);
  EXPECT_EQ(copy.GetLinePart().GetWeight(), 9);
  EXPECT_EQ(copy.GetFillPart().GetFillColor().GetWord(), 0x10000000u | 300u);
  EXPECT_EQ(copy.GetLineBegin(), 5);
  EXPECT_EQ(copy.GetLineEnd(), 5);
  EXPECT_EQ(copy.GetCornersRounding(), 8.0);
}

namespace {

// The property ids of a grid's property cells, row by row, and its caption.
struct SectionGridDump {
  std::u16string caption;
  std::vector<std::vector<KVPropertyId>> rows;
};

SectionGridDump DumpSectionGrid(CKVPaint& paint, int32_t sectionBit) {
  SectionGridDump dump;
  // The caller owns the grid. When the paint has none for the section, the dump comes back empty,
  // with no caption and no rows.
  std::unique_ptr<CKVSITable> grid = paint.BuildSectionTable(sectionBit);
  if (!grid) return dump;
  dump.caption = grid->GetCaption();
  for (int32_t r = 0; r < grid->RowCount(); ++r) {
    std::vector<KVPropertyId> ids;
    CKVTableRow* row = grid->GetRow(r);
    for (int32_t c = 0; c < row->CellCount(); ++c) {
      // Cells of other kinds are filtered out by the cast, and a row left without ids is dropped,
      // so the expected tables hold only property rows.
      if (auto* cell = dynamic_cast<CKVTablePropertyCell*>(row->CellAt(c))) {
        ids.push_back(cell->GetPropertyId());
      }
    }
    if (!ids.empty()) dump.rows.push_back(ids);
  }
  return dump;
}

}  // namespace

TEST(DrawPaint, LineAndFillGridsListTheirCells) {
  struct AttributeGridCase {
    bool arrow;
    int32_t sectionBit;
    const char16_t* caption;
    std::vector<std::vector<KVPropertyId>> rows;
  };
  // The arrow paint puts 46, 47 and 48 in a second column of the line grid and adds a row for 159.
  // Its fill grid is the same as the plain paint's.
  const std::vector<AttributeGridCase> cases = {
      {false, 2, u"Line Properties", {{43, 44}, {45}}},
      {true, 2, u"Line Properties", {{43, 46}, {44, 47}, {45, 48}, {159}}},
      {false, 4, u"Fill Format", {{49, 52}, {50, 53}, {51, 54}, {160, 162}, {161, 163}}},
      {true, 4, u"Fill Format", {{49, 52}, {50, 53}, {51, 54}, {160, 162}, {161, 163}}},
  };
  for (const AttributeGridCase& c : cases) {
    CKVArrowDrawPaint arrow;
    CKVDrawPaint plain;
    // The cast gives both branches the base type, so the reference is bound to the chosen paint
    // itself and no copy is made.
    CKVPaint& paint = c.arrow ? static_cast<CKVPaint&>(arrow) : plain;
    const SectionGridDump dump = DumpSectionGrid(paint, c.sectionBit);
    EXPECT_EQ(dump.caption, c.caption) << c.arrow << " " << c.sectionBit;
    EXPECT_EQ(dump.rows, c.rows) << c.arrow << " " << c.sectionBit;
  }
  // A paint without drawing attributes has neither grid.
  CKVPaint bare;
  EXPECT_EQ(bare.BuildSectionTable(2), nullptr);
  EXPECT_EQ(bare.BuildSectionTable(4), nullptr);
}

TEST(DrawPaint, ChangedAttributeCellsMarkTheFrame) {
  struct AttributeMarkCase {
    KVPropertyId id;
    bool answer;
    uint32_t bits;
  };
  // Line, fill, shadow and line end cells set 0x04, while the rounding sets 0x02. The alphas
  // listed are answered with false and set neither bit.
  const AttributeMarkCase cases[] = {
      {kPropLineColor, true, 0x04},      {kPropLineWeight, true, 0x04},
      {kPropLinePattern, true, 0x04},    {kPropFillPatColor, true, 0x04},
      {kPropFillColor, true, 0x04},      {kPropFillPattern, true, 0x04},
      {kPropShadowPatColor, true, 0x04}, {kPropShadowColor, true, 0x04},
      {kPropShadowPattern, true, 0x04},  {kPropLineBegin, true, 0x04},
      {kPropLineEnd, true, 0x04},        {kPropLineEndsSize, true, 0x04},
      {kPropCornersRounding, true, 0x02}, {kPropLineAlpha, false, 0},
      {kPropFillAlpha, false, 0},        {kPropShadowPatAlpha, false, 0},
  };
  for (const AttributeMarkCase& c : cases) {
    CKVArrowDrawPaint paint;
    // The marks are cleared first, so that bits left from building the paint cannot pass for the
    // result of the call. The mask 0x06 below leaves other bits out of the comparison.
    paint.ClearChanged();
    EXPECT_EQ(paint.MarkChanged(paint.GetPropertyCell(c.id, 0, 0, nullptr)), c.answer) << c.id;
    EXPECT_EQ(paint.GetChangeMark() & 0x06u, c.bits) << c.id;
  }
}

TEST(ArrowDrawPaint, AssignAppearanceTakesAttributesAndLineEndsButNotTheFrame) {
  CKVArrowDrawPaint source(nullptr, 1, {10, 10}, 20, 20);
  source.GetLinePart().SetColorRGB(0x0000FF);
  source.GetLinePart().SetWeight(7);
  source.GetFillPart().SetPattern(0);
  source.GetShadowPart().SetFillColorRGB(0x808080);
  source.SetLineBegin(nullptr, 3);
  source.SetLineEnd(nullptr, 5);
  source.SetLineEndsSize(nullptr, 4);
  source.SetCornersRounding(nullptr, 6.0);
  // The target's size and pin differ from the source's, so the last two checks would show a frame
  // copied along with the appearance: 80 would turn into 20, and 100 into 10.
  CKVArrowDrawPaint target(nullptr, 2, {100, 100}, 80, 40);
  target.AssignAppearance(source);
  EXPECT_EQ(target.GetLinePart().GetColor().GetWord(), 0x100000FFu);
  EXPECT_EQ(target.GetLinePart().GetWeight(), 7);
  EXPECT_EQ(target.GetFillPart().GetPattern(), 0);
  EXPECT_EQ(target.GetShadowPart().GetFillColor().GetWord(), 0x10808080u);
  EXPECT_EQ(target.GetLineBegin(), 3);
  EXPECT_EQ(target.GetLineEnd(), 5);
  EXPECT_EQ(target.GetLineEndsSize(), 4);
  EXPECT_EQ(target.GetCornersRounding(), 6.0);
  EXPECT_EQ(target.GetWidthCell().GetDouble(), 80.0);
  EXPECT_EQ(target.GetPinXCell().GetDouble(), 100.0);
}
