/*
 * Checks how styles based on one another form chains and how a chain that returns to its start is
 * detected, cut or refused. A style's bases are read from the style-reference formulas of its
 * cells, so the tests build links by giving a cell a formula that names another style. The rule is
 * exercised by direct queries on the list, by loading a stored list and by setting a formula
 * through the document. Cutting removes formulas while the cell values stay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/document/containers/style.h"
#include "tests/support/memory_archive.h"

namespace {

// Bases the cell on a style the way a compiled _STYLED_ function does: name, opcode, reference.
void BaseCellOn(CKVLinkProperty& cell, const std::u16string& styleName) {
  KVFormulaValue name;
  name.SetText(styleName);
  KVFormula& formula = cell.SetFormula(std::make_unique<KVFormula>());
  formula.Tokens() = {KVToken(kvformula::kOpPush, name), KVToken(kvformula::kOpStyleFirst),
                      KVToken(kvformula::kOpPush)};
}

struct StyleChainFixture : ::testing::Test {
  void SetUp() override {
    for (const char16_t* name : {u"A", u"B", u"C"}) {
      list.Append(std::make_unique<CKVStyle>(name, 0x7F));
    }
    // The list owns the styles; these pointers are borrowed from it once the three are appended.
    a = list.FindByName(u"A");
    b = list.FindByName(u"B");
    c = list.FindByName(u"C");
  }
  CKVStyleList list;
  CKVStyle* a = nullptr;
  CKVStyle* b = nullptr;
  CKVStyle* c = nullptr;
};

TEST(StyleReferenceText, ReadsTheStyleNameOfAStyleFunctionOnly) {
  struct TextCase {
    const char16_t* text;
    const char16_t* name;  // null: not a style reference
  };
  // The whole text must be one style function with a closed quoted name: case and extra spaces are
  // ignored, but a trailing *2 or a missing quote means it is no style reference.
  const TextCase cases[] = {
      {u"_STYLED_LINECOLOR(\"Box\")", u"Box"},
      {u" = _styled_txtvalign ( \"My style\" ) ", u"My style"},
      {u"_STYLED_LINECOLOR(\"Box\")*2", nullptr},
      {u"LINECOLOR(\"Box\")", nullptr},
      {u"_STYLED_LINECOLOR(\"Box)", nullptr},
      {u"_STYLED_", nullptr},
  };
  for (const TextCase& c : cases) {
    std::u16string name;
    const bool parsed = ParseStyleReferenceText(c.text, name);
    EXPECT_EQ(parsed, c.name != nullptr);
    if (parsed) { EXPECT_EQ(name, c.name); }
  }
}

TEST_F(StyleChainFixture, AChainBackToItsStartIsACycle) {
  BaseCellOn(a->line.color, u"B");
  BaseCellOn(b->fill.color, u"C");
  EXPECT_EQ(a->GetBaseStyleNames(), (std::vector<std::u16string>{u"B"}));
  // A leads to B and B to C, so basing C on A would close the ring. A style based on itself is the
  // shortest ring, and an unknown name ends the chain.
  EXPECT_TRUE(list.WouldFormCycle(*c, u"A"));
  EXPECT_TRUE(list.WouldFormCycle(*a, u"A"));
  EXPECT_FALSE(list.WouldFormCycle(*c, u"Missing"));
  EXPECT_FALSE(list.WouldFormCycle(*a, u"C"));  // A already reaches C; C does not reach A
  EXPECT_EQ(list.FindStyleOfCell(&b->fill.color), b);
  EXPECT_EQ(list.FindStyleOfCell(&b->textBlock.m_backgroundAlpha), b);
}

TEST_F(StyleChainFixture, BreakingCyclesKeepsTheValuesAndTheChainsThatEnd) {
  BaseCellOn(a->line.color, u"B");
  BaseCellOn(b->line.weight, u"A");
  BaseCellOn(c->line.weight, u"A");  // leads into the cycle but is not part of it
  // The 9 is set beside the formula so that the check below can tell a removed formula from a lost
  // value.
  b->line.weight.SetValue(9);
  EXPECT_GT(list.BreakStyleCycles(), 0);
  EXPECT_FALSE(list.WouldFormCycle(*a, u"B") && list.WouldFormCycle(*b, u"A"));
  for (const auto& style : {a, b}) {
    for (const std::u16string& base : style->GetBaseStyleNames()) {
      EXPECT_FALSE(list.WouldFormCycle(*style, base));
    }
  }
  EXPECT_TRUE(c->line.weight.HasFormula());
  EXPECT_EQ(b->line.weight.GetValue(), 9);
  EXPECT_EQ(list.BreakStyleCycles(), 0);
}

TEST_F(StyleChainFixture, AChainReadFromAFileIsCut) {
  BaseCellOn(a->line.color, u"B");
  BaseCellOn(b->line.color, u"A");
  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { list.Serialize(archive, false); });
  CKVStyleList loaded;
  // BreakStyleCycles is not called here, so Serialize has to do the cutting itself while loading.
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& archive) { loaded.Serialize(archive, false); }));
  ASSERT_EQ(loaded.GetCount(), 3);
  // The first reference that closes the chain goes; the other survives the round trip.
  EXPECT_TRUE(loaded.GetAt(0)->GetBaseStyleNames().empty());
  EXPECT_EQ(loaded.GetAt(1)->GetBaseStyleNames(), (std::vector<std::u16string>{u"A"}));
  for (int32_t i = 0; i < loaded.GetCount(); ++i) {
    CKVStyle* style = loaded.GetAt(i);
    for (const std::u16string& base : style->GetBaseStyleNames()) {
      EXPECT_FALSE(loaded.WouldFormCycle(*style, base)) << i;
    }
  }
}

TEST(StyleChainDocument, AFormulaThatWouldCloseAChainIsRefused) {
  CKVDocument document;
  document.AddStyle(std::make_unique<CKVStyle>(u"Base", 0x7F), false);
  document.AddStyle(std::make_unique<CKVStyle>(u"Derived", 0x7F), false);
  CKVStyle* base = document.GetStyles().FindByName(u"Base");
  CKVStyle* derived = document.GetStyles().FindByName(u"Derived");
  BaseCellOn(derived->line.color, u"Base");
  // Derived already rests on Base, so this formula on Base would lead back; the refusal must leave
  // the cell without a formula.
  const std::u16string back = u"_STYLED_LINECOLOR(\"Derived\")";
  EXPECT_FALSE(document.SetFormula(nullptr, &base->line.color, kPropLineColor, &back, true));
  EXPECT_FALSE(base->line.color.HasFormula());
  const std::u16string self = u"_STYLED_FILLCOLOR(\"Derived\")";
  EXPECT_FALSE(document.SetFormula(nullptr, &derived->fill.color, kPropFillColor, &self, true));
  EXPECT_FALSE(derived->fill.color.HasFormula());
}

}  // namespace
