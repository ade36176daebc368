/*
 * Formula texts are compiled into cells of fake shapes, evaluated, and compared by a short
 * description of the value and by the error code left behind. Most tests go through the fixture's
 * Evaluate, which compiles into one scratch cell and runs the resulting token list, and tables of
 * such cases go through Check. Other tests set up cells or token lists themselves to watch stale
 * cells, cycles, styles, colours and broken input. The error code behind FormulaError(), the
 * random seed and the function table outlive a single test, so a test that depends on one sets it
 * first or puts it back afterwards.
 */
#include "formula/formula_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fake_model.h"
#include "formula/formula_functions.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "recording_compiler.h"

namespace {

// The value is written as DescribeValue prints it, type name first, so "int 3" and "double 3" are
// different results. Rows that expect no error leave the last member out.
struct EvaluationCase {
  const char16_t* text;
  const char* value;
  int32_t error = 0;
};

// The numbers in the cases come from SetUp: Width 7, Height 4 and the text "abc" on the shape that
// owns the formula, and Width 100 on the shape with ID 5. So "Width + ShapeID5.Width" is 7 + 100 =
// 107.
class FormulaEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    shape.width.SetDouble(7.0);
    shape.height.SetDouble(4.0);
    shape.text.SetText(u"abc");
    other.width.SetDouble(100.0);
  }

  // The raw value of the text's formula, compiled into a scratch cell of the shape, and the
  // error code it left.
  std::string Evaluate(const std::u16string& text, int32_t* error = nullptr) {
    // A fatal assertion cannot be used in a function that returns a value, so a failed compile is
    // recorded here and the evaluation still goes on with what the cell holds.
    EXPECT_TRUE(CompileFormula(&text, &shape.beginY, &shape, kPropBeginY, false))
        << std::string(text.begin(), text.end());
    // Cleared after compiling because reading a formula can set the code too, for instance when a
    // constant division by zero is folded. What is reported below then comes from the evaluation.
    FormulaError() = kFormulaErrorNone;
    KVFormulaValue value;
    if (KVFormula* formula = shape.beginY.GetFormula()) {
      formula->Evaluate(value);
    } else {
      value.SetDouble(shape.beginY.GetDouble());  // a lone constant became the value
    }
    // The code has to be copied out before the reset on the next line.
    if (error != nullptr) *error = FormulaError();
    FormulaError() = kFormulaErrorNone;
    return DescribeValue(value, nullptr);
  }

  void Check(std::initializer_list<EvaluationCase> cases) {
    for (const EvaluationCase& c : cases) {
      int32_t error = -1;
      std::u16string text = c.text;
      EXPECT_EQ(Evaluate(text, &error), c.value) << std::string(text.begin(), text.end());
      EXPECT_EQ(error, c.error) << std::string(text.begin(), text.end());
    }
  }

  // Declared before the shapes, which take its address: members are destroyed in reverse order, so
  // the document outlives them.
  FakeDocument document;
  FakeShape shape{&document, 1};
  FakeShape other{&document, 5};
};

TEST_F(FormulaEvaluationTest, OperatorsAndOperandOrder) {
  Check({
      {u"Width \\ 2", "int 3"},
      {u"-Width \\ 2", "int -3"},
      {u"Width / 2", "double 3.5"},
      {u"2 - Width", "double -5"},
      {u"Width - 2", "double 5"},
      {u"Width + ShapeID5.Width", "double 107"},
      {u"Width / 0", "double 7", 2},
      {u"-Width", "double -7"},
      {u"NOT FlipX", "bool 1"},
      {u"TheText AND TRUE", "bool 1"},
      {u"TheText EQV TRUE", "int 0"},
      {u"\"abc\" AND TRUE", "bool 1"},  // a constant expression is evaluated alike
      {u"EventMove", "tag 0"},
      {u"(Width + 1) * 2", "double 16"},
      {u"Width > Height", "bool 1"},
      {u"\"w=\" & Width", "text 'w=7'"},
  });
}

// Laziness is observed through staleness: reading a stale cell recalculates it, so a cell that is
// still stale afterwards was not read.
TEST_F(FormulaEvaluationTest, IfEvaluatesOnlyTheChosenBranch) {
  FakeShape source(&document, 8);
  source.width.SetDouble(1.0);
  source.height.SetDouble(2.0);
  ASSERT_TRUE(SetCellFormula(source, source.angle, u"Width*10"));
  ASSERT_TRUE(SetCellFormula(source, source.locPinX, u"Height*10"));
  // Both cells are calculated once and then marked stale. They would give 1*10 = 10 and 2*10 = 20,
  // so the result also tells which branch was read.
  Recalc(source.angle);
  Recalc(source.locPinX);
  source.angle.MarkStale();
  source.locPinX.MarkStale();

  EXPECT_EQ(Evaluate(u"_IF(Width > 0; ShapeID8.Angle; ShapeID8.LocPinX)"), "double 10");
  EXPECT_TRUE(source.angle.IsEvaluated());
  EXPECT_FALSE(source.locPinX.IsEvaluated());  // the branch not taken stays stale

  // Width is 7 and FlipX is not set, so both conditions fail and the inner else gives 3. The
  // addition behind the nested _IF must still run: 3 + 10 = 13.
  EXPECT_EQ(Evaluate(u"_IF(Width < 0; 1; _IF(FlipX; 2; 3)) + 10"), "int 13");
  EXPECT_EQ(Evaluate(u"_IF(\"\"; 1; 2)"), "int 2");
}

TEST_F(FormulaEvaluationTest, ReadsPullStaleCellsAndCyclesEnd) {
  ASSERT_TRUE(SetCellFormula(other, other.height, u"Width+1"));
  other.height.MarkStale();
  // Width of that shape is 100, so the pulled recalculation gives 101.
  EXPECT_EQ(Evaluate(u"ShapeID5.Height"), "double 101");
  EXPECT_TRUE(other.height.IsEvaluated());

  // A = B + 1 and B = A + 1: reading A recalculates B from A's previous value, once.
  shape.gpinX.SetDouble(10.0);
  shape.gpinY.SetDouble(20.0);
  ASSERT_TRUE(SetCellFormula(shape, shape.gpinX, u"GPinY+1"));
  ASSERT_TRUE(SetCellFormula(shape, shape.gpinY, u"GPinX+1"));
  // GPinX asks for GPinY, which is computed from the old GPinX as 10 + 1 = 11. GPinX then becomes
  // 11 + 1 = 12, and the starting 20 of GPinY drops out.
  Recalc(shape.gpinX);
  EXPECT_EQ(shape.gpinY.GetDouble(), 11.0);
  EXPECT_EQ(shape.gpinX.GetDouble(), 12.0);
}

TEST_F(FormulaEvaluationTest, StyleReferenceReadsTheStyleCell) {
  CKVColorProp styleLineColor;
  styleLineColor.SetColor(KV_COLOR(0x100000FF));
  // Styles are looked up by name and then by property number, and the entry is a plain pointer, so
  // the cell must stay alive while formulas read it.
  document.styles[u"Normal"][212] = &styleLineColor;
  ASSERT_TRUE(SetCellFormula(shape, shape.lineColor, u"_STYLED_LINECOLOR(\"Normal\")"));
  Recalc(shape.lineColor);
  EXPECT_EQ(shape.lineColor.GetColor().GetWord(), 0x100000FFu);
  EXPECT_EQ(Evaluate(u"_STYLED_LINECOLOR(\"Normal\")"), "tag 8");
}

// The token lists are built by hand, since the parser would not produce them. A list without
// tokens must leave the value empty.
TEST_F(FormulaEvaluationTest, DamagedTokensNeverCrash) {
  KVFormula formula;
  KVFormulaValue value;
  formula.Evaluate(value);
  EXPECT_EQ(value.GetTag(), kTagEmpty);

  // An opcode outside the table, a jump out of range, operators without operands.
  formula.Tokens().emplace_back(200);
  FormulaError() = 0;
  formula.Evaluate(value);
  EXPECT_EQ(FormulaError(), kFormulaErrorFunction);
  formula.Tokens().clear();
  KVFormulaValue bad;
  bad.SetInt(-5);
  // The jump goes by the value stored in its token. -5 points ahead of the first token, so the
  // evaluation has to stop with the function error instead of reading outside the list.
  formula.Tokens().emplace_back(3, std::move(bad));
  formula.Tokens().emplace_back(4);
  FormulaError() = 0;
  formula.Evaluate(value);
  EXPECT_EQ(FormulaError(), kFormulaErrorFunction);
  formula.Tokens().clear();
  for (int i = 0; i < 100000; ++i) formula.Tokens().emplace_back(20);  // nested minus, no operand
  FormulaError() = 0;
  formula.Evaluate(value);
  EXPECT_EQ(DescribeValue(value, nullptr), "int 0");
  FormulaError() = 0;
}

// Domain errors hand back the first operand with a code: _SQRT(-4) stays -4 with error 1. _ROUND
// takes halves away from zero and accepts negative digits, so 1234 with -2 gives 1200, while _CUT
// drops digits towards zero. _FLOOR lifts 2.9999999999 to 3 but leaves 2.99 at 2. _MAX and _MIN
// compare two texts by length, pass over a text next to a number, and keep the type of the operand
// they choose.
TEST_F(FormulaEvaluationTest, Functions) {
  Check({
      {u"_FABS(0)", "double 0"},
      {u"_FABS(-2)", "double 2"},
      {u"_ABS(\"x\")", "text 'x'"},
      {u"_SIGN(-3)", "short -1"},
      {u"_SIGN(0)", "double 0"},
      {u"_FLOOR(2.9999999999)", "double 3"},
      {u"_FLOOR(2.99)", "double 2"},
      {u"_FLOOR(-2.0000000001)", "double -3"},
      {u"_ROUND(2.5;0)", "double 3"},
      {u"_ROUND(-2.5;0)", "double -3"},
      {u"_ROUND(1.2345;2)", "double 1.23"},
      {u"_ROUND(1234;-2)", "double 1200"},
      {u"_CUT(-2.7;0)", "double -2"},
      {u"_CUT(1.239;2)", "double 1.23"},
      {u"_DEG(3.1415926535)", "double 180"},
      {u"_ANG360(4.0)", "double -2.2831853070000001"},  // 4.0 - 6.283185307
      {u"_GRAVITY(3.0;1.5;4.5)", "double 3.1415926535000001"},
      {u"_GRAVITY(1.0;4.5;1.5)", "double 0"},
      {u"_MAX(2;\"abc\")", "int 2"},
      {u"_MAX(\"ab\";\"xyz\")", "int 3"},
      {u"_MIN(\"ab\";\"xyz\")", "int 2"},
      {u"_MAX(2;2.5)", "double 2.5"},
      {u"_MIN(2;2.5)", "int 2"},
      {u"_AND(\"abc\";0)", "int 0"},
      {u"_POW(-8;1/3)", "double -8", 3},
      {u"_POW(0;-1)", "double 0", 2},
      {u"_POW(\"x\";2)", "int 2"},
      {u"_MOD(7;\"x\")", "int 7"},
      {u"_SQRT(-4)", "double -4", 1},
      {u"_SQRT(16)", "double 4"},
      {u"_LN(0)", "double 0", 1},
      {u"_ASIN(2)", "double 2", 1},
      {u"_HYP(3;4)", "double 5"},
      {u"_ATAN2(1;0)", "double 1.5707963267948966"},
      {u"_NOT(\"\")", "bool 1"},
      {u"_CHR(65)", "text 'A'"},
      {u"_CHR(0)", "text ''"},
      {u"_TEXTLEFT(\"abc\";5)", "text 'abc'"},
      {u"_TEXTRIGHT(\"abc\";-1)", "text ''"},
      {u"_TEXTRIGHT(\"abc\";2)", "text 'bc'"},
      {u"_TEXTLENGTH(\"abcd\")", "int 4"},
      {u"_VALTOTEXT(1234567.0)", "text '1.23457e+06'"},
      {u"_EVALTEXT(\"2 cm\")", "double 200"},
      {u"_EVALTEXT(\"nothing\")", "double 0"},
      {u"_CIRCLE_CENTERX(0;0;2;0;0;2)", "double 1"},
      {u"_CIRCLE_CENTERY(0;0;1;1;2;2)", "double 1"},
      {u"_CIRCLES3RD_X(0;0;10;0;2)", "double 5"},
      {u"_CIRCLES3RD_Y(0;0;10;0;2)", "double -2"},
  });
  FormulaError() = 0;
}

// In the RGB words red is the lowest byte: "#FF8000" gives 0x100080FF, with FF for red, 80 for
// green and 00 for blue. "#F" fills just the high half of red, F0.
TEST_F(FormulaEvaluationTest, ColourFunctions) {
  struct ColourCase {
    const char16_t* text;
    uint32_t word;
    int32_t error;
  } cases[] = {
      {u"_RGB(255;0;0)", 0x100000FF, 0},
      {u"_CMYK(0;0;0;100)", 0x2C800000, 0},
      {u"_CMYK(255;0;0;0)", 0x20000035, 0},
      {u"_HTML2RGB(\"#FF8000\")", 0x100080FF, 0},
      {u"_HTML2RGB(\"#ff8000\")", 0x100080FF, 0},
      {u"_HTML2RGB(\"#F\")", 0x100000F0, 0},
  };
  for (const ColourCase& c : cases) {
    std::u16string text = c.text;
    // Compiled straight into a colour cell instead of through Evaluate, because the colour word is
    // needed and Evaluate returns a description.
    ASSERT_TRUE(CompileFormula(&text, &shape.lineColor, &shape, kPropLineColor, false));
    FormulaError() = 0;
    KVFormulaValue value;
    shape.lineColor.GetFormula()->Evaluate(value);
    ASSERT_NE(value.GetColor(), nullptr) << std::string(text.begin(), text.end());
    EXPECT_EQ(value.GetColor()->GetWord(), c.word) << std::string(text.begin(), text.end());
    EXPECT_EQ(FormulaError(), c.error);
  }
  int32_t error = 0;
  // Without the leading "#" the text comes back unchanged and the code tells of the failure.
  EXPECT_EQ(Evaluate(u"_HTML2RGB(\"FF8000\")", &error), "text 'FF8000'");
  EXPECT_EQ(error, kFormulaErrorPower);
}

TEST_F(FormulaEvaluationTest, RandomFollowsItsSeed) {
  // The generator's own sequence from seed 1; the same seed gives it again.
  for (int pass = 0; pass < 2; ++pass) {
    // Seeding again in the second pass shows that the sequence restarts instead of going on.
    SeedFormulaRandom(1);
    for (int32_t expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(FormulaRandom(), expected);
  }
}

TEST_F(FormulaEvaluationTest, TimeAndDateHaveTheirForms) {
  std::string time = Evaluate(u"_TIME()");
  ASSERT_EQ(time.size(), std::string("text '00:00:00'").size()) << time;
  // The description opens with the six characters "text '", so the hours are at 6 and 7 and the
  // first colon at 8. The digits depend on the clock and are not compared.
  EXPECT_EQ(time[8], ':');
  std::string date = Evaluate(u"_DATE()");
  EXPECT_EQ(date.size(), std::string("text '01 Jan 2024'").size()) << date;
}

TEST_F(FormulaEvaluationTest, ObjectFunctionsWithoutTheirObjectsYetReportAnError) {
  int32_t error = 0;
  Evaluate(u"_FILENAME()", &error);
  EXPECT_EQ(error, kFormulaErrorFunction);
  // 104 is the table entry that _FILENAME() calls. The formula writes no argument, yet an object
  // arrives as the first operand, which the 42 proves.
  SetFormulaFunction(104, [](KVFormulaValue* operands, KVFormulaValue& result) {
    result.SetDouble(operands[0].GetObject() != nullptr ? 42.0 : -1.0);
  });
  EXPECT_EQ(Evaluate(u"_FILENAME()", &error), "double 42");
  EXPECT_EQ(error, 0);
  // The table is shared, so the entry is emptied again for the tests that follow.
  SetFormulaFunction(104, nullptr);
}

}  // namespace
