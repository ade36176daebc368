/*
 * Compiles formula text into a cell of a fake shape, has the shape write the formula back, and
 * checks the result. Some tests compare the written text with an expected form; others compile it
 * again and compare the tokens, or the value and the second text. The rest covers buffers that are
 * too short, formulas of many thousand characters, and references whose cell has left the shape.
 * The fixture's shape carries the geometry, parent and style that the formulas name.
 */
#include "formula/formula_text_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "describe_tokens.h"
#include "fake_model.h"

namespace {

// Units from 128 up come out as '?', so gtest can print the text, but two texts that differ just
// there compare as equal.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

class FormulaTextWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    shape.AddGeometry(2, 3);
    // The _STYLED_LINECOLOR("Normal") case looks this entry up; the document holds the address of
    // a fixture member, not a copy.
    document.styles[u"Normal"][212] = &styleLineColor;
  }

  // The text the owner writes for the formula compiled from `text`.
  std::u16string RoundText(const std::u16string& text) {
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and does not
    // compile in a function that returns text.
    EXPECT_TRUE(SetCellFormula(shape, shape.height, text)) << Narrow(text);
    return FormulaText(shape, shape.height);
  }

  // The written text compiles back to the very same tokens.
  void ExpectRoundTrip(const std::u16string& text) {
    // A failed ASSERT leaves this helper but not the calling test, so a loop goes on with its next
    // formula.
    ASSERT_TRUE(SetCellFormula(shape, shape.height, text)) << Narrow(text);
    std::string tokens = DescribeTokens(*shape.height.GetFormula());
    std::u16string written = FormulaText(shape, shape.height);
    // The second compile goes into the width, which leaves the first formula in place. Many
    // formulas name Width themselves, but tokens are compared here and no value is.
    ASSERT_TRUE(SetCellFormula(shape, shape.width, written)) << Narrow(written);
    ASSERT_NE(shape.width.GetFormula(), nullptr) << Narrow(written);
    EXPECT_EQ(DescribeTokens(*shape.width.GetFormula()), tokens)
        << Narrow(text) << " -> " << Narrow(written);
    shape.width.ClearFormula();
  }

  FakeDocument document;
  FakeShape parent{&document, 0};
  FakeShape shape{&document, 1, &parent};
  FakeShape other{&document, 5};
  CKVColorProp styleLineColor;
};

// The writer works from the compiled formula, so the text may differ from what was typed: _PI()
// comes back as its number, LocalX as _LOCALX, and NOT brings its own leading space, which gives
// two spaces after AND.
TEST_F(FormulaTextWriterTest, WritesTheSourceForms) {
  struct Case {
    const char16_t* text;
    const char16_t* written;
  } cases[] = {
      {u"(BeginX+EndX)*0.5", u"(BeginX+EndX)*0.5"},
      {u"2*Width", u"2*Width"},
      {u"2-Width", u"2-Width"},
      {u"Width*0.12345678", u"Width*0.12345678"},
      {u"Width*_PI()", u"Width*3.1415926535"},
      {u"Width*2.0", u"Width*2.0"},
      {u"10 mm", u"10 mm"},
      {u"Width+0.3 mm", u"Width+0.3 mm"},
      {u"90 deg", u"90 deg"},
      {u"NOT FlipX", u" NOT FlipX"},
      {u"FlipX AND NOT FlipY", u"FlipX AND  NOT FlipY"},
      {u"=Width*2", u"=Width*2"},
      {u"Geometry2.X3+Geometry1.Y1", u"Geometry2.X3+Geometry1.Y1"},
      {u"Char.CharCount1", u"Char.Count1"},
      {u"_IF(FlipX;1;Width)", u"_IF(FlipX;1;Width)"},
      {u"7;ShapeID5.EventMove", u"7;ShapeID5.EventMove"},
      {u"_STYLED_LINECOLOR(\"Normal\")", u"_STYLED_LINECOLOR(\"Normal\")"},
      {u"Parent.ShapeID5._CENTERX()", u"Parent.ShapeID5._CENTERX()"},
      {u"_RAND()+_ABS(-1)", u"_RAND()+_ABS(-1)"},
      {u"\"say \"\"hi\"\" now\"&TheText", u"\"say \"\"hi\"\" now\"&TheText"},
      {u"(-2)^Width", u"(-2)^Width"},
      {u"-2^Width", u"-2^Width"},
      {u"Width*1E999", u"Width*1E999"},
      {u"Parent.LocalX(ShapeID5.WorldX(ShapeID5.Connect.X1;ShapeID5.Connect.Y1);"
       u"ShapeID5.WorldY(ShapeID5.Connect.X1;ShapeID5.Connect.Y1));ShapeID5.EventMove;"
       u"ConnectTypeBegin",
       u"Parent._LOCALX(ShapeID5._WORLDX(ShapeID5.Connect.X1;ShapeID5.Connect.Y1);"
       u"ShapeID5._WORLDY(ShapeID5.Connect.X1;ShapeID5.Connect.Y1));ShapeID5.EventMove;"
       u"ConnectTypeBegin"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(RoundText(c.text)), Narrow(c.written)) << Narrow(c.text);
  }
}

TEST_F(FormulaTextWriterTest, WrittenTextCompilesToTheSameTokens) {
  const char16_t* formulas[] = {
      u"(BeginX+EndX)*0.5",
      u"_HYP(EndX-BeginX;EndY-BeginY)",
      u"FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)",
      u"Width*0.1+Height/3",
      u"Width*1e-7",
      u"Width+0.3 mm-2 in",
      u"_IF(_OR(FlipX;FlipY);Geometry1.X2;Width*0.5)",
      u"\"a\"\"\" & TheText & \"\"\"\"",
      u"Width-(-3)",
      u"Width^-2",
      u"(-2.5)^Width",
      u"2^3^Width",
      u"Width MOD 3 \\ 2",
      u"TheText & 1.5",
      u"Char.Count1*2",
      u"7;ShapeID5.EventMove;Height",
  };
  for (const char16_t* f : formulas) ExpectRoundTrip(f);
}

// Compile, write, compile again: the same value (bit for bit) and the same text.
TEST_F(FormulaTextWriterTest, ExtremeNumbersAndDependencyListsReadBackAsTheyWere) {
  const char16_t* cases[] = {
      u"Width*(0*-1.0)",         // a negative zero
      u"Width+2147483648.0 m",   // beyond a 32-bit integer
      u"Width+1E999 m",          // an infinite length
      u"Width+1E999*0",          // folds to a NaN constant
      u"-1E999 m",
      u";WorldY(Connect.X1;1)",  // a function in a dependency list that stands alone
      u"Width;TextWidth(TheText);FlipX",
      u"Width+0.1 m",
      u"Width*-0.0",
      u"\"\" ^3m",  // a text before the power operator
  };
  // A positive width lets the sign of a zero show in the result: 3 * (0 * -1.0) is -0.0.
  shape.width.SetDouble(3);
  for (const char16_t* text : cases) {
    SCOPED_TRACE(Narrow(text));
    ASSERT_TRUE(SetCellFormula(shape, shape.height, text));
    Recalc(shape.height);
    // Read before the written text is compiled, because that goes into the same cell and replaces
    // this value.
    const double first = shape.height.GetDouble();
    const std::u16string written = FormulaText(shape, shape.height);
    ASSERT_TRUE(SetCellFormula(shape, shape.height, written)) << Narrow(written);
    Recalc(shape.height);
    const double second = shape.height.GetDouble();
    // Writing is stable after one pass: the second text equals the first, even where the first
    // differs from the source.
    EXPECT_EQ(Narrow(FormulaText(shape, shape.height)), Narrow(written));
    // NaN compares unequal to itself, so it needs its own branch. In the other branch -0.0 equals
    // 0.0, which is why the sign bit is compared as well.
    if (std::isnan(first)) {
      EXPECT_TRUE(std::isnan(second)) << Narrow(written);
    } else {
      EXPECT_EQ(first, second) << Narrow(written);
      EXPECT_EQ(std::signbit(first), std::signbit(second)) << Narrow(written);
    }
  }
}

TEST_F(FormulaTextWriterTest, TextThatDoesNotFitIsRefused) {
  ASSERT_TRUE(SetCellFormula(shape, shape.height, u"Width+Height"));
  KVFormula& formula = *shape.height.GetFormula();
  shape.UnbindFormula(&formula);
  char16_t buffer[8];
  // "Width+Height" takes 12 units and a closing NUL, so 13 in all. A refusal returns the room
  // minus the need, here -8, and success returns the length without the NUL.
  EXPECT_EQ(formula.WriteText(buffer, 5), 5 - 13);
  char16_t exact[13];
  EXPECT_EQ(formula.WriteText(exact, 12), -1);  // no room for the closing NUL
  EXPECT_EQ(formula.WriteText(exact, 13), 12);
  char16_t room[32];
  EXPECT_EQ(formula.WriteText(room, 32), 12);
  EXPECT_EQ(std::u16string(room), u"Width+Height");
  shape.BindFormula(&formula);
}

TEST_F(FormulaTextWriterTest, NumbersReadBackExactly) {
  for (double v : {0.1, 1.0 / 3.0, 123456789.123, 1e-300, 2.5e20, -0.0, 7.0}) {
    std::u16string text = FormatFormulaNumber(v);
    std::string narrow = Narrow(text);
    EXPECT_EQ(std::stod(narrow), v) << narrow;
    // A point or an exponent must be in the text even for 7.0, so that a whole double does not
    // come out looking like an integer.
    EXPECT_NE(narrow.find_first_of(".e"), std::string::npos) << narrow;
  }
}

TEST_F(FormulaTextWriterTest, LongFormulasPrintWholeAndRecompileToTheSameTokens) {
  // Left- and right-leaning chains alike, far longer than any fixed buffer.
  std::u16string sum = u"Width";
  // This makes 5 + 20000 * 7 = 140005 characters in a chain that leans left; the power chain below
  // has 8005 and nests 4000 deep to the right.
  for (int i = 0; i < 20000; ++i) sum += u"+Height";
  std::u16string power;
  for (int i = 0; i < 4000; ++i) power += u"2^";  // right-associative: it nests
  power += u"Width";
  for (const std::u16string& text : {sum, power}) {
    ASSERT_TRUE(SetCellFormula(shape, shape.height, text));
    KVFormula& formula = *shape.height.GetFormula();
    const std::string tokens = DescribeTokens(formula);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts; the length tells
    // which case it was.
    EXPECT_TRUE(FormulaText(shape, shape.height) == text) << text.size();
    shape.UnbindFormula(&formula);
    EXPECT_TRUE(shape.height.GetFormulaText() == text) << text.size();
    shape.BindFormula(&formula);
    // Recompiling goes through the text.
    shape.RecompileCellFormula(&shape, &shape.height, kPropHeight, nullptr);
    ASSERT_TRUE(shape.height.HasFormula());
    EXPECT_TRUE(DescribeTokens(*shape.height.GetFormula()) == tokens) << text.size();
  }
}

}  // namespace

namespace {

// A reference the owner can no longer place is not written as some other cell.
TEST_F(FormulaTextWriterTest, ReferenceToACellOutsideTheOwnerIsNotWritten) {
  // Row cells of the paint and of the shape's sections are named by their rows.
  ASSERT_TRUE(SetCellFormula(shape, shape.height, u"Connect.Y1+Geometry2.X3+Actions.Action1"));
  EXPECT_EQ(FormulaText(shape, shape.height), u"Connect.Y1+Geometry2.X3+Actions.Action1");
  ASSERT_TRUE(SetCellFormula(shape, shape.height, u"Geometry1.X2*2"));
  EXPECT_EQ(FormulaText(shape, shape.height), u"Geometry1.X2*2");
  // Names count from one and indexes from zero, so index 1 of geometry 0 is the row of
  // Geometry1.X2. Holding the removed row in `taken` keeps the referenced cell alive though the
  // shape no longer has it.
  std::unique_ptr<CKVSegment> taken = shape.GetGeometry(0)->DeleteRow(&shape, 1, nullptr, false);
  ASSERT_NE(taken, nullptr);
  std::u16string text = u"unchanged";
  EXPECT_FALSE(shape.GetCellFormulaText(&shape.height, text));
  // A refused write leaves the caller's string as it was.
  EXPECT_EQ(text, u"unchanged");
  // Replaces the formula while the removed row still exists, since `taken` is destroyed at the end
  // of the test.
  ASSERT_TRUE(SetCellFormula(shape, shape.height, u"1"));
}

}  // namespace
