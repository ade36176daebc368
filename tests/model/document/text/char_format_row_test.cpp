/*
 * Checks one character row, the set of cells that formats a run of text. The first cases cover its
 * own work: finding its font face in a table, copying its cells, comparing itself with another row
 * through a bit mask, and telling its cells from those of others. The later ones apply a named
 * style to the row of a real text block, where a recording compiler keeps the formula texts that
 * the row asks for. Those cases judge the style by these texts and by which cells still hold a
 * formula.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/cells/index_decoder.h"
#include "model/base/draw/installed_fonts.h"
#include "model/cells/property_ids.h"
#include "model/text/text_rows.h"
#include "tests/model/document/text/text_test_support.h"
#include "tests/model/cells/text_recording_compiler.h"

namespace {

// Two lookups share one table. ResolveRunFont accepts any face in the table, while GetFaceEntry
// also wants it installed and otherwise gives the default entry. Index 1 is "Courier New" because
// the table keeps the order of the installed list.
TEST(CharFormatRowFaces, TableFacesAndTheDefaultOutsideIt) {
  KVInstalledFontList installed;
  installed.Add(u"Arial", KVInstalledFont::kTrueType, 0);
  installed.Add(u"Courier New", KVInstalledFont::kTrueType, 0);
  CIndexDecoder decoder;
  decoder.LoadFaceTable(installed);
  const int32_t missing = decoder.FindOrAddFace(u"Not Installed");
  CKVCharacterRow row;

  row.SetFaceIndex(1);
  EXPECT_EQ(*row.ResolveRunFont(&decoder).face, u"Courier New");
  // Addresses are compared, so both lookups must return the same entry and not merely an equal
  // one.
  EXPECT_EQ(&row.GetFaceEntry(&decoder), &row.ResolveRunFont(&decoder));

  // Known to the table but not installed: only the installed lookup falls back.
  row.SetFaceIndex(missing);
  EXPECT_EQ(*row.ResolveRunFont(&decoder).face, u"Not Installed");
  EXPECT_EQ(&row.GetFaceEntry(&decoder), &DefaultFaceEntry());

  // The face count is the first index past the table, so it catches a bounds check that is off by
  // one.
  for (int32_t outside : {-1, decoder.GetFaceCount(), 1 << 30}) {
    row.SetFaceIndex(outside);
    EXPECT_EQ(&row.ResolveRunFont(&decoder), &DefaultFaceEntry()) << outside;
    EXPECT_EQ(&row.GetFaceEntry(&decoder), &DefaultFaceEntry()) << outside;
  }
  EXPECT_EQ(&row.ResolveRunFont(nullptr), &DefaultFaceEntry());
}

// The ten values all differ from one another, so a cell copied into the wrong place shows up. The
// size cell has both a value and a formula, and both must arrive.
TEST(CharFormatRowCopy, EveryCellTheCountAndFormulasIncluded) {
  CKVCharacterRow source;
  source.SetCount(7);
  source.SetFaceIndex(3);
  source.SetSize(18);
  source.SetStyle(5);
  source.SetScriptPosition(2);
  source.SetCharSet(204);
  source.SetSpacing(1.5f);
  source.SetHyperlink(9);
  source.GetColorCell().SetValue(KV_COLOR::FromRgb(0x123456));
  source.m_alpha.SetValue(40);
  source.m_size.SetFormula(std::make_unique<KVFormula>());

  CKVCharacterRow copy;
  copy.CopyFormatCells(source);
  EXPECT_EQ(copy.GetCount(), 7);
  EXPECT_EQ(copy.GetFaceIndex(), 3);
  EXPECT_EQ(copy.GetSize(), 18);
  EXPECT_EQ(copy.GetStyle(), 5);
  EXPECT_EQ(copy.m_pos.GetValue(), 2);
  EXPECT_EQ(copy.GetCharSet(), 204);
  EXPECT_EQ(copy.GetSpacing(), 1.5f);
  EXPECT_EQ(copy.GetHyperlink(), 9);
  EXPECT_EQ(copy.GetColorCell().GetValue().GetWord(), KV_COLOR::FromRgb(0x123456).GetWord());
  EXPECT_EQ(copy.m_alpha.GetValue(), 40);
  EXPECT_TRUE(copy.m_size.HasFormula());
}

// The last field holds the bits that the change must remove from a full mask; 0 means that the
// comparison does not look at the property.
struct CompareCase {
  const char* name;
  void (*change)(CKVCharacterRow&);
  int32_t cleared;
};

// A bit that is still set means the rows agree on that property. Font style is compared bit by
// bit: setting 2 and 8 in one row clears 0x0A and leaves the bold bit 0x01 alone.
TEST(CharFormatRowCompare, EachDifferenceClearsItsOwnBits) {
  const CompareCase cases[] = {
      {"same", [](CKVCharacterRow&) {}, 0},
      {"bold", [](CKVCharacterRow& r) { r.SetStyle(1); }, 0x01},
      {"italic and strike-out", [](CKVCharacterRow& r) { r.SetStyle(2 | 8); }, 0x0A},
      {"face", [](CKVCharacterRow& r) { r.SetFaceIndex(4); }, kCharMixedFace},
      {"character set", [](CKVCharacterRow& r) { r.SetCharSet(2); }, kCharMixedCharSet},
      {"size", [](CKVCharacterRow& r) { r.SetSize(11); }, kCharMixedSize},
      {"colour", [](CKVCharacterRow& r) { r.GetColorCell().SetValue(KV_COLOR::FromIndex(3)); },
       kCharMixedColor},
      {"script position", [](CKVCharacterRow& r) { r.SetScriptPosition(1); }, kCharMixedPos},
      {"spacing", [](CKVCharacterRow& r) { r.SetSpacing(0.25f); }, kCharMixedSpacing},
      // Properties outside the mask leave it whole.
      {"hyperlink", [](CKVCharacterRow& r) { r.SetHyperlink(2); }, 0},
      {"count", [](CKVCharacterRow& r) { r.SetCount(99); }, 0},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVCharacterRow base;
    CKVCharacterRow other;
    c.change(other);
    // CompareInto only clears bits, so the caller has to start from the full mask.
    int32_t mask = kCharMixedAll;
    base.CompareInto(other, mask);
    EXPECT_EQ(mask, kCharMixedAll & ~c.cleared);
  }
}

// One mask runs through the neighbouring pairs. The first comparison clears bold; the second finds
// bold different again, which changes nothing, and clears size. Comparing neighbours is enough,
// because a property equal in each pair is equal in all rows.
TEST(CharFormatRowCompare, MaskFoldsOverASelection) {
  CKVCharacterRow a, b, c;
  b.SetStyle(1);
  c.SetSize(20);
  int32_t mask = kCharMixedAll;
  a.CompareInto(b, mask);
  b.CompareInto(c, mask);  // b is bold, c is not: bold was already cleared
  EXPECT_EQ(mask, kCharMixedAll & ~(0x01 | kCharMixedSize));
}

// Ownership goes by the cell's identity and not its value: both rows are new and hold the same
// values, yet neither cell set is taken for the other. Null is never owned.
TEST(CharFormatRowCells, OwnsExactlyItsTenCells) {
  CKVCharacterRow row;
  CKVCharacterRow other;
  int32_t owned = 0;
  row.ForEachCell([&](CKVProperty& cell) { owned += row.OwnsCell(&cell) ? 1 : 0; });
  EXPECT_EQ(owned, 10);
  other.ForEachCell([&](CKVProperty& cell) { EXPECT_FALSE(row.OwnsCell(&cell)); });
  EXPECT_FALSE(row.OwnsCell(nullptr));
}

struct CharStyleFixture : ::testing::Test, kvtest::TextFixture {
  ScopedCompiler scoped;
  CKVCharacterRow& row() { return *text->GetCharacterRow(0); }
  // Puts an empty guarded formula on the cell. The cast is valid only for cells that really are
  // link properties, as the ones passed in here are.
  static void Lock(CKVProperty& cell) {
    static_cast<CKVLinkProperty&>(cell).SetFormula(std::make_unique<KVFormula>()).SetFlag(
        kFormulaGuarded);
  }
  // Pairs of property id and formula text, in the order they were compiled.
  std::vector<std::pair<KVPropertyId, std::u16string>>& Written() {
    return scoped.compiler.texts;
  }
};

// Of the row's ten cells, the count and the hyperlink are left out, which gives eight. The vectors
// are compared whole, so the order is part of the check.
TEST_F(CharStyleFixture, AStyleNameBindsTheEightFormatCellsInOrder) {
  const std::u16string name = u"Heading";
  row().ApplyStyle(&name, *text, nullptr);
  const std::vector<std::pair<KVPropertyId, std::u16string>> expected = {
      {kPropCharFont, u"_STYLED_FONTNUM(\"Heading\")"},
      {kPropCharLanguage, u"_STYLED_FONTCHARLANG(\"Heading\")"},
      {kPropCharColor, u"_STYLED_FONTCOLOR(\"Heading\")"},
      {kPropCharAlpha, u"_STYLED_FONTALPHA(\"Heading\")"},
      {kPropCharStyle, u"_STYLED_FONTSTYLE(\"Heading\")"},
      {kPropCharSize, u"_STYLED_FONTSIZE(\"Heading\")"},
      {kPropCharPos, u"_STYLED_FONTPOS(\"Heading\")"},
      {kPropCharSpacing, u"_STYLED_FONTSPACING(\"Heading\")"},
  };
  EXPECT_EQ(Written(), expected);
}

// A guarded cell is skipped on its own: the lock on the colour does not hold back its
// transparency, and the other six cells are still written.
TEST_F(CharStyleFixture, LockedCellsKeepTheirValues) {
  const std::u16string name = u"Body";
  row().SetSize(14);
  Lock(row().m_size);
  Lock(row().m_color);
  row().ApplyStyle(&name, *text, nullptr);
  std::vector<KVPropertyId> ids;
  for (const auto& [id, formula] : Written()) ids.push_back(id);
  // Size and colour are skipped; the transparency is still written.
  EXPECT_EQ(ids, (std::vector<KVPropertyId>{kPropCharFont, kPropCharLanguage, kPropCharAlpha,
                                            kPropCharStyle, kPropCharPos, kPropCharSpacing}));
  EXPECT_EQ(row().GetSize(), 14);
}

// A null name takes the style away. A formula counts as a style reference by its tokens, here a
// style function between a push and the end of the prefix. The size has a formula with a single
// push, so it stays, and nothing new is compiled.
TEST_F(CharStyleFixture, RemovingTheStyleDropsOnlyStyleReferences) {
  auto styleReference = [](CKVLinkProperty& cell) {
    KVFormula& formula = cell.SetFormula(std::make_unique<KVFormula>());
    formula.Tokens().emplace_back(kvformula::kOpPush);
    formula.Tokens().emplace_back(kvformula::kOpStyleFirst + 10);
    formula.Tokens().emplace_back(kvformula::kOpEndOfPrefix);
  };
  styleReference(row().m_font);
  styleReference(row().m_style);
  row().SetSize(12);
  row().m_size.SetFormula(std::make_unique<KVFormula>())
      .Tokens()
      .emplace_back(kvformula::kOpPush);  // an ordinary formula
  row().ApplyStyle(nullptr, *text, nullptr);
  EXPECT_FALSE(row().m_font.HasFormula());
  EXPECT_FALSE(row().m_style.HasFormula());
  EXPECT_TRUE(row().m_size.HasFormula());
  EXPECT_EQ(row().GetSize(), 12);
  EXPECT_TRUE(Written().empty());
}

}  // namespace
