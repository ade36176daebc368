// The text-size functions measure through the text layout of the object's text block.
#include <gtest/gtest.h>

#include <string>

#include "describe_tokens.h"
#include "fake_model.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "tests/model/document/text/fixed_measure_port.h"

namespace {

class TextMeasureFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    DrawContext().measurePort = &port;
    TheFontMetricsCache().Forget();
  }
  void TearDown() override {
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }

  std::string Evaluate(CKVShape& owner, CKVProperty& cell, const std::u16string& text) {
    KVPropertyId id = owner.FindPropertyIdOfCell(&cell);
    EXPECT_TRUE(CompileFormula(&text, static_cast<CKVLinkProperty*>(&cell), &owner, id, false));
    FormulaError() = kFormulaErrorNone;
    KVFormulaValue value;
    if (KVFormula* formula = cell.GetFormula()) formula->Evaluate(value);
    EXPECT_EQ(FormulaError(), kFormulaErrorNone) << std::string(text.begin(), text.end());
    return DescribeValue(value, nullptr);
  }

  kvtest::FixedMeasurePort port;
  FakeDocument document;
  FakeShape shape{&document, 7, nullptr};
  FakeShape bare{&document, 8, nullptr};
};

TEST_F(TextMeasureFunctionTest, WidthAndHeightOfATextInTheBlocksFormats) {
  CKVText* text = shape.GetTextBlock();
  text->GetCharacterRow(0)->m_size.SetValue(72);  // 31.75 per character, 254 per line
  CKVTextBlockFormat& format = text->GetFormat();
  format.m_leftMargin.SetValue(10.0f);
  format.m_rightMargin.SetValue(20.0f);
  format.m_topMargin.SetValue(4.0f);
  format.m_bottomMargin.SetValue(6.0f);
  EXPECT_EQ(Evaluate(shape, shape.beginX, u"_TEXTWIDTH(\"abc\")"), "double 125.25");
  EXPECT_EQ(Evaluate(shape, shape.beginX, u"TextWidth(\"ab cd\")"), "double 188.75");
  // Three lines at a width leaving 200 inside the margins.
  EXPECT_EQ(Evaluate(shape, shape.beginX, u"_TEXTHEIGHT(\"aaa bbb ccc\";230)"), "double 772");
}

TEST_F(TextMeasureFunctionTest, AShapeWithoutTextMeasuresInTheDefaultFormat) {
  // Size 10 at 254 pixels per inch: 35 pixels, so 4.375 per character, within the document's
  // default margins of two points (7.056 as a float) on either side.
  EXPECT_EQ(Evaluate(bare, bare.beginX, u"_TEXTWIDTH(\"ab\")"), "double 22.862000465393066");
}

}  // namespace
