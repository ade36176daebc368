/*
 * Applies styles to draw paints and checks which cells come to follow them. A scoped compiler
 * records each property id with the formula text handed to it, so the tests compare texts and need
 * no evaluated result. The style's flags choose the groups of cells, a guarded cell is passed
 * over, and applying a null style takes style references away again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/document/containers/style.h"
#include "tests/model/cells/text_recording_compiler.h"

namespace {

using StyleFormulaList = std::vector<std::pair<KVPropertyId, std::u16string>>;

// The id must be one the paint publishes, because the result is dereferenced unchecked, and its
// cell must be a link property for the cast to hold.
CKVLinkProperty& StyledPaintCell(CKVPaint& paint, KVPropertyId id) {
  return static_cast<CKVLinkProperty&>(*paint.GetPropertyCell(id, 0, 0, nullptr));
}

// The formula carries flags but no tokens, which is enough where only the flags decide. The cell
// takes ownership of it.
void GiveFormula(CKVLinkProperty& cell, uint8_t flags) {
  auto formula = std::make_unique<KVFormula>();
  formula->SetFlags(flags);
  cell.SetFormula(std::move(formula));
}

}  // namespace

TEST(DrawPaintStyle, FlagsChooseTheGroupsThatFollowTheStyle) {
  struct StyleFlagCase {
    int32_t flags;
    StyleFormulaList expected;
  };
  // The flags are bits: 0x01 binds the line, 0x02 the line ends, and 0x0C, which is 0x04 and 0x08
  // together, the fill and the shadow. The lists are compared in order, so the sequence in which
  // the cells are bound counts too.
  const std::vector<StyleFlagCase> cases = {
      {0x01,
       {{kPropLineColor, u"_STYLED_LINECOLOR(\"Thin\")"},
        {kPropLineWeight, u"_STYLED_LINEWEIGHT(\"Thin\")"},
        {kPropLinePattern, u"_STYLED_LINEPATTERN(\"Thin\")"}}},
      {0x0C,
       {{kPropFillPatColor, u"_STYLED_FILLPATCOLOR(\"Thin\")"},
        {kPropFillColor, u"_STYLED_FILLCOLOR(\"Thin\")"},
        {kPropFillPattern, u"_STYLED_FILLPATTERN(\"Thin\")"},
        {kPropShadowPatColor, u"_STYLED_SHADOWPATCOLOR(\"Thin\")"},
        {kPropShadowColor, u"_STYLED_SHADOWCOLOR(\"Thin\")"},
        {kPropShadowPattern, u"_STYLED_SHADOWPATTERN(\"Thin\")"}}},
      {0x02,
       {{kPropLineBegin, u"_STYLED_LINEBEGIN(\"Thin\")"},
        {kPropLineEnd, u"_STYLED_LINEEND(\"Thin\")"},
        {kPropLineEndsSize, u"_STYLED_ENDSSIZE(\"Thin\")"}}},
  };
  for (const StyleFlagCase& c : cases) {
    // A new recorder for each case keeps the texts of one case out of the next.
    ScopedCompiler scoped;
    CKVArrowDrawPaint paint;
    CKVStyle style(u"Thin", c.flags);
    paint.ApplyStyle(&style, nullptr);
    EXPECT_EQ(scoped.compiler.texts, c.expected) << c.flags;
  }
  // A plain draw paint has no line ends to bind.
  ScopedCompiler scoped;
  CKVDrawPaint plain;
  CKVStyle ends(u"Thin", 0x02);
  plain.ApplyStyle(&ends, nullptr);
  EXPECT_TRUE(scoped.compiler.texts.empty());
}

TEST(DrawPaintStyle, LockedCellsKeepTheirFormula) {
  ScopedCompiler scoped;
  CKVDrawPaint paint;
  CKVLinkProperty& weight = StyledPaintCell(paint, kPropLineWeight);
  GiveFormula(weight, kFormulaGuarded);
  CKVStyle style(u"Thin", 0x01);
  paint.ApplyStyle(&style, nullptr);
  // Flag 0x01 would bind three line cells, but the guarded weight is left out, so two texts
  // remain.
  EXPECT_EQ(scoped.compiler.texts.size(), 2u);
  EXPECT_EQ(weight.GetFormula()->GetFlags(), kFormulaGuarded);
  weight.ClearFormula();
}

TEST(DrawPaintStyle, ReleasingTheStyleDropsOnlyStyleReferences) {
  CKVArrowDrawPaint paint;
  // A style reference on the line end and the fill colour, an ordinary formula on the line colour.
  for (KVPropertyId id : {kPropLineEnd, kPropFillColor}) {
    auto formula = std::make_unique<KVFormula>();
    // The style operator stands between two other tokens, so the reference has to be recognised
    // inside the formula and not just at its start.
    formula->Tokens() = {KVToken(1), KVToken(kvformula::kOpStyleFirst), KVToken(2)};
    StyledPaintCell(paint, id).SetFormula(std::move(formula));
  }
  CKVLinkProperty& color = StyledPaintCell(paint, kPropLineColor);
  // This formula holds no style operator, and being marked as generated must not be enough to have
  // it dropped.
  GiveFormula(color, kFormulaGenerated);
  paint.ApplyStyle(nullptr, nullptr);
  EXPECT_FALSE(StyledPaintCell(paint, kPropLineEnd).HasFormula());
  EXPECT_FALSE(StyledPaintCell(paint, kPropFillColor).HasFormula());
  EXPECT_TRUE(color.HasFormula());
  color.ClearFormula();
}
