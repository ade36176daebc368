// A shape made as large as its text, measured through the fixed port with the formula engine in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "tests/formula/glue/glue_fixture.h"
#include "tests/model/document/text/fixed_measure_port.h"

namespace {

// The fixed port's measures give expected sizes without a real font: "abcdef" on one line is 6 *
// kFitChar wide and kFitLine high.
constexpr double kFitChar = kvtest::LayoutFixture::kChar;
constexpr double kFitLine = kvtest::LayoutFixture::kLine;

class AutoFitText : public GlueFixture {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    // The draw context is shared and gets a pointer to a fixture member, so TearDown must clear it
    // before the port is destroyed. Cached font metrics are dropped on both sides, so that none
    // measured through another port are used.
    DrawContext().measurePort = &port;
    TheFontMetricsCache().Forget();
  }
  void TearDown() override {
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }
  // A 200 x 100 shape whose pin is (100, 50) with a text block of its own filling its frame.
  CKVShape* NewShape(int32_t id, const std::u16string& chars) {
    CKVShape* shape = Add(id, {100, 50}, 200, 100);
    CKVText* text = shape->GetTextBlock();
    text->GetCharacterRow(0)->m_size.SetValue(72);
    CKVTextBlockFormat& format = text->GetFormat();
    for (auto* margin : {&format.m_leftMargin, &format.m_rightMargin, &format.m_topMargin,
                         &format.m_bottomMargin}) {
      // Without margins the fitted size is that of the text alone.
      margin->SetValue(0.0f);
    }
    text->SetText(chars.data(), static_cast<int32_t>(chars.size()), nullptr);
    text->InvalidateCharAdvances();
    return shape;
  }
  // Runs the fit as one user action with the command history that the action hands in.
  void Fit(CKVShape* shape) {
    Act([&](CKVCommandHistory* h) { shape->AutoFitText(h); });
  }

  kvtest::FixedMeasurePort port;
};

}  // namespace

TEST_F(AutoFitText, ShapeTakesTheTextSizeAboutTheAlignedEdges) {
  struct AutoFitCase {
    const char* name;
    uint8_t hAlign;
    uint8_t vAlign;
    // Each flag is compared for equality, so false demands that the edge moves; an edge that stays
    // by chance fails the case.
    bool keepsLeft, keepsRight, keepsTop, keepsBottom;
  };
  const std::vector<AutoFitCase> cases = {
      {"left, top", 0, 0, true, false, true, false},
      {"right, bottom", 2, 2, false, true, false, true},
      {"centre, middle", 1, 1, false, false, false, false},
  };
  int32_t id = 1;
  for (const AutoFitCase& c : cases) {
    CKVShape* shape = NewShape(id++, u"abcdef");
    CKVText* text = shape->FindTextBlock();
    text->GetParagraphRow(0)->m_hAlign.SetValue(c.hAlign);
    text->GetFormat().m_verticalAlign.SetValue(c.vAlign);
    // With the block filling the frame, the shape's own edges are the reference: the frame starts
    // as 0 to 200 by 0 to 100, and left and top alignment keep the zeros.
    ASSERT_TRUE(text->MatchesParentFrame()) << c.name;
    const KV_DRECT before = shape->GetWorldBounds();
    Fit(shape);
    EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 6 * kFitChar, 1e-9) << c.name;
    EXPECT_NEAR(shape->GetHeightCell().GetDouble(), kFitLine, 1e-9) << c.name;
    const KV_DRECT after = shape->GetWorldBounds();
    EXPECT_EQ(std::fabs(after.left - before.left) < 1e-6, c.keepsLeft) << c.name;
    EXPECT_EQ(std::fabs(after.right - before.right) < 1e-6, c.keepsRight) << c.name;
    EXPECT_EQ(std::fabs(after.top - before.top) < 1e-6, c.keepsTop) << c.name;
    EXPECT_EQ(std::fabs(after.bottom - before.bottom) < 1e-6, c.keepsBottom) << c.name;
    // Centred: the middle stays.
    EXPECT_EQ(std::fabs(after.left + after.right - before.left - before.right) < 1e-6,
              c.hAlign == 1)
        << c.name;
  }
}

// A fit that may not change the sizes, or has no text to measure, leaves the shape at its original
// 200 x 100.
TEST_F(AutoFitText, NothingChangesWhenTheSizesMayNot) {
  struct FrozenCase {
    const char* name;
    bool lockShape;
    bool guardText;
    const char16_t* chars;
  };
  const std::vector<FrozenCase> cases = {{"shape locked", true, false, u"abcdef"},
                                         {"text cells guarded", false, true, u"abcdef"},
                                         {"empty text", false, false, u""}};
  int32_t id = 1;
  for (const FrozenCase& c : cases) {
    CKVShape* shape = NewShape(id++, c.chars);
    if (c.lockShape) {
      shape->SetLock(nullptr, kPropLockWidth, true);
      shape->SetLock(nullptr, kPropLockHeight, true);
    }
    if (c.guardText) {
      CKVText* text = shape->FindTextBlock();
      // The guarded values repeat the block's present size, so the guard alone is what differs
      // from an ordinary shape.
      Protect(*text, text->GetWidthCell(), u"200");
      Protect(*text, text->GetHeightCell(), u"100");
    }
    Fit(shape);
    EXPECT_DOUBLE_EQ(shape->GetWidthCell().GetDouble(), 200.0) << c.name;
    EXPECT_DOUBLE_EQ(shape->GetHeightCell().GetDouble(), 100.0) << c.name;
  }
}

TEST_F(AutoFitText, TextOffItsShapeBringsTheShapeOntoIt) {
  CKVShape* shape = NewShape(1, u"abcdef");
  CKVText* text = shape->FindTextBlock();
  text->GetParagraphRow(0)->m_hAlign.SetValue(0);
  // The text block lies 40 units right of the shape's frame centre and is half as wide.
  Act([&](CKVCommandHistory* h) {
    text->SetWidth(100.0, h);
    text->SetPinX(140.0, h);
  });
  // A local pin at half the new width puts the block's left edge at 140 - 50 = 90 in the shape's
  // frame, while the shape itself starts at 0.
  text->GetLocPinXCell().SetValue(50.0);
  ASSERT_FALSE(text->MatchesParentFrame());
  // Taken before the fit, which moves the shape and with it the block's coordinates.
  const double textLeft = text->LocalToWorldPoint({0, 0}).x;
  Fit(shape);
  // Left aligned: the shape's left edge is where the text block's was.
  EXPECT_NEAR(shape->GetWorldBounds().left, textLeft, 1e-6);
  // The width still comes from the text, not from the block's 100 units.
  EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 6 * kFitChar, 1e-9);
}
