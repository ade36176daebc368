/*
 * Checks text block formats, paragraph rows and action rows: their defaults, layout arithmetic,
 * script accessors and binding to styles. Applying a style name asks the owner to write one
 * _STYLED_ formula per cell that is not locked, and a null name takes back the style references
 * while other formulas stay. A recording owner catches these requests for single parts; for a
 * whole text block a recording compiler catches the formula texts instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/paint/row_script_access.h"
#include "model/cells/objects/si_owner.h"
#include "model/text/text_block_format.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "tests/model/document/text/text_test_support.h"
#include "tests/model/cells/text_recording_compiler.h"

namespace {

// Records the formulas a format part asks its owner to write and remove.
class StyleRecordingOwner : public CKVSIOwner {
 public:
  void Serialize(CKVBinArch&) override {}
  // Reports success without installing a formula, so the cells stay as they were and a test that
  // needs a style reference in place adds one itself.
  bool SetFormula(CKVCommandHistory*, CKVProperty* cell, KVPropertyId id,
                  const std::u16string* text, bool) override {
    written.push_back({cell, id, *text});
    return true;
  }
  void QueueRecalc(CKVProperty* cell) override { queued.push_back(cell); }
  void RemoveFormulaRecorded(CKVCommandHistory* history, CKVProperty* cell,
                             KVPropertyId id) override {
    removed.push_back(id);
    // The base call does the real removal, which the HasFormula checks after a release depend on.
    CKVSIOwner::RemoveFormulaRecorded(history, cell, id);
  }

  struct Written {
    CKVProperty* cell;
    KVPropertyId id;
    std::u16string text;
  };
  std::vector<Written> written;
  std::vector<CKVProperty*> queued;
  std::vector<KVPropertyId> removed;
};

void LockCell(CKVLinkProperty& cell) {
  cell.SetFormula(std::make_unique<KVFormula>()).SetFlag(kFormulaGuarded);
}

// A formula of the style-reference form: a name, a _STYLED_ opcode, a cell reference.
void GiveStyleReference(CKVLinkProperty& cell) {
  KVFormula& formula = cell.SetFormula(std::make_unique<KVFormula>());
  formula.Tokens() = {KVToken(0), KVToken(kvformula::kOpStyleFirst), KVToken(0)};
}

void GiveOtherFormula(CKVLinkProperty& cell) {
  KVFormula& formula = cell.SetFormula(std::make_unique<KVFormula>());
  formula.Tokens() = {KVToken(0), KVToken(0), KVToken(kvformula::kOpMultiply)};
}

TEST(TextBlockFormat, ANewFormatHoldsTheDefaults) {
  CKVTextBlockFormat format;
  EXPECT_EQ(format.m_verticalAlign.GetValue(), 0);
  EXPECT_EQ(format.m_topMargin.GetValue(), 0.0f);
  EXPECT_TRUE(format.m_background.GetValue().IsNone());
  EXPECT_EQ(format.m_backgroundAlpha.GetValue(), 0);
  EXPECT_EQ(format.m_defTabStop.GetValue(), 127.0f);
  EXPECT_EQ(format.GetTabStopCount(), 0);
}

TEST(TextBlockFormat, TabStopsAreAddedFoundAndRemovedByNumber) {
  CKVTextBlockFormat format;
  EXPECT_EQ(format.GetTabStop(1), nullptr);
  // A new stop lands one default distance after the last: 0 + 127, then 127 + 127, and after the
  // distance changes to 50, 254 + 50 = 304.
  EXPECT_EQ(format.AddTabStop().m_pos.GetValue(), 127.0f);
  EXPECT_EQ(format.AddTabStop().m_pos.GetValue(), 254.0f);
  format.m_defTabStop.SetValue(50.0f);
  CKVTabStop& third = format.AddTabStop();
  EXPECT_EQ(third.m_pos.GetValue(), 304.0f);
  EXPECT_EQ(third.m_align.GetValue(), 0);
  // Numbers run from one, so 0 and 4 miss in a list of three and give null.
  EXPECT_EQ(format.GetTabStop(0), nullptr);
  EXPECT_EQ(format.GetTabStop(4), nullptr);
  EXPECT_EQ(format.GetTabStop(3), &third);

  // The result is the number of stops left; a number outside the list removes nothing and still
  // reports 3.
  EXPECT_EQ(format.RemoveTabStop(0), 3);
  EXPECT_EQ(format.RemoveTabStop(4), 3);
  EXPECT_EQ(format.RemoveTabStop(1), 2);
  EXPECT_EQ(format.GetTabStop(1)->m_pos.GetValue(), 254.0f);
  EXPECT_EQ(format.GetTabStop(2), &third);  // later stops move up, cells and all
}

TEST(TextBlockFormat, AssignTakesTheSourcesTabStopsAndOwnCellsAreKnown) {
  CKVTextBlockFormat source;
  source.AddTabStop();
  source.AddTabStop().m_align.SetValue(2);
  GiveOtherFormula(source.GetTabStop(2)->m_pos);
  CKVTextBlockFormat target;
  // Five stops beforehand show that Assign replaces the target's list and does not append to it.
  for (int i = 0; i < 5; ++i) target.AddTabStop();
  target.Assign(source);
  ASSERT_EQ(target.GetTabStopCount(), 2);
  EXPECT_EQ(target.GetTabStop(2)->m_align.GetValue(), 2);
  EXPECT_EQ(target.GetTabStop(2)->m_pos.GetValue(), 254.0f);
  EXPECT_TRUE(target.GetTabStop(2)->m_pos.HasFormula());  // formulas come along

  // Ownership goes by the cell's address, tab-stop cells included, so the matching cells of the
  // source do not count.
  EXPECT_TRUE(target.IsOwnCell(&target.GetTabStop(1)->m_pos));
  EXPECT_TRUE(target.IsOwnCell(&target.m_backgroundAlpha));
  EXPECT_FALSE(target.IsOwnCell(&source.GetTabStop(1)->m_pos));
  EXPECT_FALSE(target.IsOwnCell(&source.m_topMargin));
}

TEST(TextBlockFormat, StylesBindTheSevenCellsAndReleaseOnlyStyleReferences) {
  CKVTextBlockFormat format;
  StyleRecordingOwner owner;
  LockCell(format.m_verticalAlign);
  const std::u16string name = u"Note";
  format.ApplyStyle(&name, owner, nullptr);
  ASSERT_EQ(owner.written.size(), 6u);  // the locked alignment is left alone
  EXPECT_EQ(owner.written[0].id, kPropLeftMargin);
  EXPECT_EQ(owner.written[2].cell, &format.m_topMargin);
  EXPECT_EQ(owner.written[2].text, u"_STYLED_TXTTOPMARGIN(\"Note\")");
  EXPECT_EQ(owner.written[4].text, u"_STYLED_TXTBKGNDCOLOR(\"Note\")");
  EXPECT_EQ(owner.written[5].id, kPropDefTabStop);
  EXPECT_EQ(owner.queued.size(), 6u);

  // The recorder installed nothing, so two cells get formulas by hand: one of the style form,
  // which the null name releases, and one that has to stay.
  GiveStyleReference(format.m_topMargin);
  GiveOtherFormula(format.m_leftMargin);
  format.ApplyStyle(nullptr, owner, nullptr);
  EXPECT_EQ(owner.removed, (std::vector<KVPropertyId>{kPropTopMargin}));
  EXPECT_FALSE(format.m_topMargin.HasFormula());
  EXPECT_TRUE(format.m_leftMargin.HasFormula());
}

TEST(ParagraphRow, AlignmentOffsetsAndLineHeights) {
  CKVParagraphRow row;
  struct OffsetCase {
    uint8_t align;
    double available, used, offset;
  };
  // Centring halves the free space, (100 - 40) / 2 = 30, and alignment 2 takes it whole, 60. Text
  // wider than the room starts at 0 instead of at a negative offset.
  const OffsetCase offsets[] = {{0, 100, 40, 0},  {1, 100, 40, 30}, {2, 100, 40, 60},
                                {3, 100, 40, 0},  {1, 40, 100, 0},  {2, 40, 100, 0}};
  for (const OffsetCase& c : offsets) {
    row.m_hAlign.SetValue(c.align);
    EXPECT_EQ(row.AlignmentOffset(c.available, c.used), c.offset) << int(c.align);
  }
  struct HeightCase {
    float spacing;
    double height;
  };
  // Zero gives the plain height of 20; a negative spacing is a percentage of it, -150 giving 30; a
  // positive one is a distance times the scale, 12 * 2 = 24.
  const HeightCase heights[] = {{0, 20}, {-100, 20}, {-150, 30}, {12, 24}};
  for (const HeightCase& c : heights) {
    row.m_lineSpacing.SetValue(c.spacing);
    EXPECT_DOUBLE_EQ(row.LineHeight(20.0, 2.0), c.height) << c.spacing;
  }
  CKVParagraphRow other;
  // CompareAlignment clears bit 0 on a difference and leaves bit 1 alone, so the caller has to
  // pass the bits in already set.
  uint32_t flags = 0x3;
  row.m_hAlign.SetValue(2);
  other.m_hAlign.SetValue(2);
  row.CompareAlignment(other, flags);
  EXPECT_EQ(flags, 0x3u);
  other.m_hAlign.SetValue(0);
  row.CompareAlignment(other, flags);
  EXPECT_EQ(flags, 0x2u);
  EXPECT_TRUE(row.OwnsCell(&row.m_hAlign));
  EXPECT_TRUE(row.OwnsCell(&row));
  EXPECT_FALSE(row.OwnsCell(&other.m_hAlign));
}

TEST(ParagraphRow, StyleFormulasSkipLockedCellsAndKeepOtherFormulas) {
  CKVParagraphRow row;
  StyleRecordingOwner owner;
  LockCell(row.m_leftIndent);
  const std::u16string name = u"Body";
  row.WriteStyleFormulas(&name, owner, nullptr);
  // Seven cells less the locked left indent, so the list starts with the right indent.
  ASSERT_EQ(owner.written.size(), 6u);
  EXPECT_EQ(owner.written[0].text, u"_STYLED_PARARIGHTINDENT(\"Body\")");
  EXPECT_EQ(owner.written[1].text, u"_STYLED_PARAFIRSTLINE(\"Body\")");
  EXPECT_EQ(owner.written[5].id, kPropParaHAlign);
  EXPECT_EQ(owner.written[5].text, u"_STYLED_PARAHALIGNMENT(\"Body\")");

  GiveStyleReference(row.m_lineSpacing);
  GiveOtherFormula(row.m_rightIndent);
  row.m_lineSpacing.SetValue(-150.0f);
  row.WriteStyleFormulas(nullptr, owner, nullptr);
  EXPECT_EQ(owner.removed, (std::vector<KVPropertyId>{kPropParaLineSpacing}));
  EXPECT_EQ(row.m_lineSpacing.GetValue(), -150.0f);  // the value stays
  EXPECT_TRUE(row.m_rightIndent.HasFormula());
}

TEST(TextBlockStyles, AStyleRequestBindsTheParagraphAndBlockCellsWithTheirGroups) {
  kvtest::TextFixture fixture;
  // The formulas go through the real owner here, so the recorder listens at the compiler.
  ScopedCompiler recorder;
  KVTextStyleRequest request;
  request.flags = KVTextStyleRequest::kParagraph;
  request.styleName = u"Quote";
  fixture.text->ApplyTextStyle(&request, nullptr);
  // A reference into the recorder, so the clear further down empties it too and the next count
  // covers the second request alone.
  const auto& texts = recorder.compiler.texts;
  ASSERT_EQ(texts.size(), 7u * static_cast<size_t>(fixture.text->GetParagraphRowCount()));
  EXPECT_EQ(texts[0].second, u"_STYLED_PARALEFTINDENT(\"Quote\")");

  request.flags = KVTextStyleRequest::kTextBlock;
  recorder.compiler.texts.clear();
  fixture.text->ApplyTextStyle(&request, nullptr);
  ASSERT_EQ(texts.size(), 7u);
  // Nothing is locked here, so the top margin sits at index 3, one later than in the
  // recording-owner test above.
  EXPECT_EQ(texts[3].first, kPropTopMargin);
  EXPECT_EQ(texts[3].second, u"_STYLED_TXTTOPMARGIN(\"Quote\")");
}

TEST(ActionRow, TheCommandCellNeverRegistersItsReferences) {
  CKVActionRow row;
  // The command cell has a formula without tokens from the start; it is there to carry the flag,
  // and Assign has to bring the flag along.
  ASSERT_TRUE(row.action.HasFormula());
  EXPECT_TRUE(row.action.GetFormula()->HasFlag(kFormulaNeverFolded));
  EXPECT_TRUE(row.action.GetFormula()->Tokens().empty());
  CKVActionRow copy;
  copy.Assign(row);
  EXPECT_TRUE(copy.action.GetFormula()->HasFlag(kFormulaNeverFolded));
}

TEST(ActionRow, ScriptAccessorsWriteValuesOnly) {
  CKVActionRow row;
  // The setters narrow their argument to its low bits: 65537 becomes 1, while 65536 becomes 0
  // although it is not zero.
  SetActionChecked(row, 65537);
  EXPECT_EQ(GetActionChecked(row), 1);
  SetActionDisabled(row, 65536);
  EXPECT_EQ(GetActionDisabled(row), 0);
  SetActionMenu(row, u"&Open");
  EXPECT_EQ(row.menu.GetValue(), u"&Open");
  SetActionByte(row, 3);
  EXPECT_EQ(row.action.GetValue(), 3);
  EXPECT_TRUE(row.action.HasFormula());  // the record stays

  CKVTextBlockFormat format;
  CKVTabStop& tab = format.AddTabStop();
  SetTabStopPos(tab, 80.5f);
  EXPECT_EQ(GetTabStopPos(tab), 80.5f);
  SetTextBlockTopMargin(format, 12.5);
  EXPECT_EQ(GetTextBlockTopMargin(format), 12.5);
}

}  // namespace
