/*
 * Formula texts are parsed with a recording compiler in place of the real one, and the recorded
 * actions are compared as text. Parse gives the scanner the text and the compiler, then runs
 * FormulaParse, which draws tokens from that scanner and reports each finished piece to the
 * compiler. The actions are in postfix order: operands first, then the operator that uses them.
 * The tests go from constants and operators through units, prefixes, functions and row cells to
 * syntax errors and nesting limits.
 */
#include "formula/formula_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "formula/formula_scanner.h"
#include "model/cells/formulas/formula_interface.h"
#include "recording_compiler.h"

namespace {

// The actions are held as a string of their own, so they remain valid after the compiler in Parse
// is gone.
struct Parsed {
  int32_t result;
  std::string actions;
  bool guarded;
};

Parsed Parse(const std::string& text) {
  RecordingCompiler compiler;
  // FormulaParse takes no arguments and works on the input set here, so the text and the compiler
  // both have to live until it returns.
  SetFormulaScannerInput(text.c_str(), &compiler);
  int32_t result = FormulaParse();
  return {result, compiler.Text(), compiler.guarded};
}

// In the actions the first number of a brace group is the opcode. 1 puts down an operand, and an
// operator works on the operands before it, so "{1 ref 1/16} {1 int 2} {15}" is Width - 2.
// "fn87@own" is a call of function 87 for the formula's own shape, and "@shape5" names another
// target.
struct ParseCase {
  const char* text;
  const char* actions;
};

// Both checks are non-fatal, so one bad row does not hide the rows after it, and the text in the
// message tells which row failed.
void ExpectAccepted(const ParseCase& c) {
  Parsed p = Parse(c.text);
  EXPECT_EQ(p.result, kFormulaParseAccepted) << c.text;
  EXPECT_EQ(p.actions, c.actions) << c.text;
}

const char* kWidth = "{1 ref 1/16}";

TEST(FormulaParser, ConstantsAndGuardedForms) {
  EXPECT_EQ(Parse("").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("=").result, kFormulaParseSyntaxError);
  ExpectAccepted({"5", "{1 int 5}"});
  ExpectAccepted({"-5", "{1 int -5}"});
  // The "=" is not part of the recorded expression and shows in the guarded flag alone. A leading
  // plus sign leaves no action either.
  for (const char* guardedFive : {"=5", "=+5"}) {
    Parsed p = Parse(guardedFive);
    EXPECT_EQ(p.result, kFormulaParseAccepted);
    EXPECT_EQ(p.actions, "{1 int 5}");
    EXPECT_TRUE(p.guarded) << guardedFive;
  }
  // 2+3 is folded to 5 first. The product then has a literal on the left and a cell on the right,
  // so the cell is put down first and opcode 37 stands in for 16.
  Parsed expression = Parse("=(2+3)*Width");
  EXPECT_EQ(expression.actions, "{1 ref 1/16} {1 int 5} {37}");
  EXPECT_TRUE(expression.guarded);
  EXPECT_FALSE(Parse("Width").guarded);
  // Only the leading "=" guards; anywhere else it compares.
  ExpectAccepted({"Width=2", "{1 ref 1/16} {1 int 2} {33}"});
}

// When a literal stands left of a cell expression, the cell goes first and a reversed opcode
// restores the meaning: 35 for 14 (+), 36 for 15 (-), 37 for 16 (*). With Width 7, "2-Width" puts
// down 7 and 2, and 36 must yield 2 - 7 = -5. Parentheses around a cell leave a {12}, but none
// remains around a lone literal.
TEST(FormulaParser, OperandOrderAndReversedOpcodes) {
  ParseCase cases[] = {
      {"2-Width", "{1 ref 1/16} {1 int 2} {36}"},
      {"Width-2", "{1 ref 1/16} {1 int 2} {15}"},
      {"(Width)", "{1 ref 1/16} {12}"},
      {"((2))", "{1 int 2}"},
      {"Width*Height", "{1 ref 1/16} {1 ref 2/16} {16}"},
      {"2*Width", "{1 ref 1/16} {1 int 2} {37}"},
      {"2.0*Width", "{1 ref 1/16} {1 double 2} {37}"},
      {"(BeginX+EndX)*0.5", "{1 ref 10/16} {1 ref 12/16} {14} {12} {1 double 0.5} {16}"},
      {"-Width", "{1 ref 1/16} {20}"},
      {"+Width", "{1 ref 1/16}"},
      {"NOT FlipX", "{1 ref 6/12} {26}"},
      {"1+Width*2", "{1 ref 1/16} {1 int 2} {16} {1 int 1} {35}"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);
}

TEST(FormulaParser, Precedence) {
  ParseCase cases[] = {
      {"NOT Width=Height", "{1 ref 1/16} {1 ref 2/16} {33} {26}"},
      {"FlipX AND NOT FlipY", "{1 ref 6/12} {1 ref 7/12} {26} {22}"},
      {"Width IMP Height EQV FlipX", "{1 ref 1/16} {1 ref 2/16} {1 ref 6/12} {23} {24}"},
      {"Width & Height + 1", "{1 ref 1/16} {1 ref 2/16} {1 int 1} {14} {21}"},
      {"Width \\ 2 * 3", "{1 ref 1/16} {1 int 6} {18}"},
      {"Width ^ 2 ^ Height", "{1 ref 1/16} {1 ref 2/16} {1 int 2} {40} {19}"},
      {"-Width ^ 2", "{1 ref 1/16} {1 int 2} {19} {20}"},
      {"Width - Height - 1", "{1 ref 1/16} {1 ref 2/16} {15} {1 int 1} {15}"},
      {"Width MOD 2 * Height", "{1 ref 1/16} {1 ref 2/16} {1 int 2} {37} {25}"},
      {"Width OR Height XOR FlipX", "{1 ref 1/16} {1 ref 2/16} {27} {1 ref 6/12} {28}"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);
}

// Literal subexpressions of a formula that reads cells are folded; a formula that is a constant
// expression as a whole keeps its tokens as written (a negative literal stays one literal).
TEST(FormulaParser, FoldsLiteralSubexpressions) {
  ParseCase cases[] = {
      {"Width + 2 * 3", "{1 ref 1/16} {1 int 6} {14}"},
      {"Width * (7 \\ 2)", "{1 ref 1/16} {1 int 3} {16}"},
      {"Width + 2^3^2", "{1 ref 1/16} {1 double 512} {14}"},
      {"Width AND (TRUE AND FALSE)", "{1 ref 1/16} {1 bool 0} {22}"},
      {"Width & (\"ab\" & \"cd\")", "{1 ref 1/16} {1 text 'abcd'} {21}"},
      {"Width + -TRUE", "{1 ref 1/16} {1 short -1} {14}"},
      {"-TRUE", "{1 short -1}"},
      {"-7", "{1 int -7}"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);

  // No cell is read here, so operators and parentheses stay in written order and no reversed
  // opcode appears. "-2^2" negates last, giving -(2^2).
  ParseCase whole[] = {
      {"7 \\ 2", "{1 int 7} {1 int 2} {18}"},
      {"-7 \\ 2", "{1 int -7} {1 int 2} {18}"},
      {"2^3^2", "{1 int 2} {1 int 3} {1 int 2} {19} {19}"},
      {"-2^2", "{1 int 2} {1 int 2} {19} {20}"},
      {"TRUE AND FALSE", "{1 bool 1} {1 bool 0} {22}"},
      {"TRUE IMP FALSE", "{1 bool 1} {1 bool 0} {24}"},
      {"\"abc\" AND TRUE", "{1 text 'abc'} {1 bool 1} {22}"},
      {"NOT 0", "{1 int 0} {26}"},
      {"\"ab\" & \"cd\"", "{1 text 'ab'} {1 text 'cd'} {21}"},
      {"1 & 2.5", "{1 int 1} {1 double 2.5} {21}"},
      {"3 < 4", "{1 int 3} {1 int 4} {29}"},
      {"2 + 3 * 4", "{1 int 2} {1 int 3} {1 int 4} {16} {14}"},
      {"(1 + 2) * 3", "{1 int 1} {1 int 2} {14} {12} {1 int 3} {16}"},
  };
  for (const ParseCase& c : whole) ExpectAccepted(c);

  // The fold still tells of a division by zero while the formula is read.
  FormulaError() = 0;
  // The tokens are kept as written, yet the fold was tried and left error 2, the same code that
  // evaluating "Width / 0" leaves. The code is cleared on both sides so that it neither comes from
  // nor reaches another case.
  ExpectAccepted({"1/0", "{1 int 1} {1 int 0} {17}"});
  EXPECT_EQ(FormulaError(), 2);
  FormulaError() = 0;
}

// A unit becomes {5 n}, with n the unit code, and binds tighter than "+" and a leading minus: "-2
// mm" negates after the conversion. A number with a unit no longer counts as a literal, so in "2+3
// mm" it goes first and the 2 follows with the reversed plus, 35. A unit needs a number or a
// constant in parentheses before it, and just one unit may follow.
TEST(FormulaParser, Units) {
  ExpectAccepted({"10 mm", "{1 int 10} {5 8}"});
  ExpectAccepted({"90 deg", "{1 int 90} {5 14}"});
  ExpectAccepted({"1 rad.", "{1 int 1} {5 13}"});
  ExpectAccepted({"2+3 mm", "{1 int 3} {5 8} {1 int 2} {35}"});
  ExpectAccepted({"(2+3) mm", "{1 int 5} {5 8}"});
  ExpectAccepted({"-2 mm", "{1 int 2} {5 8} {20}"});
  ExpectAccepted({"Width + 1 in", "{1 ref 1/16} {1 int 1} {5 4} {14}"});
  EXPECT_EQ(Parse("Width mm").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("2 mm mm").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("mm").result, kFormulaParseSyntaxError);
}

// References after the first ";" are recorded with opcode 10 instead of 1. The parse is accepted
// at the first thing that cannot belong to the list: "Width;Height+1" keeps Height and drops "+1",
// and "Width;3" drops the 3. The expression before the ";" may be absent.
TEST(FormulaParser, DependencyListsEndTheParse) {
  ParseCase cases[] = {
      {"Width;", "{1 ref 1/16}"},
      {"Width;3", "{1 ref 1/16}"},
      {"Width;Height+1", "{1 ref 1/16} {10 ref 2/16}"},
      {";ShapeID5.EventMove", "{8 5} {10 ref 126/10 @shape5}"},
      {"7;ShapeID5.EventMove", "{1 int 7} {8 5} {10 ref 126/10 @shape5}"},
      {"Width;Height;FlipX", "{1 ref 1/16} {10 ref 2/16} {10 ref 6/12}"},
      {"Width;_ABS(1)", "{1 ref 1/16}"},
      {"Width;TextWidth(TheText)", "{1 ref 1/16} {13} {10 ref 42/17} fn87@own"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);
  // A prefix that has been started must still be completed, even inside the list, and two
  // references without a separator are an error.
  EXPECT_EQ(Parse("Width;Parent").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("Width;ShapeID5.").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("Width Height").result, kFormulaParseSyntaxError);
}

// The prefix is recorded first and changes the target of the one reference or call that follows.
// Arguments go back to the formula's own shape: in "ShapeID5._WORLDX(Width;Height)" the call has
// @shape5 but Width and Height do not. Repeated Parent prefixes add up.
TEST(FormulaParser, ObjectPrefixes) {
  ParseCase cases[] = {
      {"Parent.Parent.Width", "{11} {11} {1 ref 1/16 @parent of parent of own}"},
      {"ShapeID5.Width", "{8 5} {1 ref 1/16 @shape5}"},
      {"Child2.Height", "{6 2} {1 ref 2/16 @child2}"},
      {"ObjID7.Width+ServiceID3.GPinX", "{9 7} {1 ref 1/16 @obj7} {7 3} {1 ref 4/16 @service3} {14}"},
      {"ShapeID404.Width", "{8 404}"},  // a failed prefix: the reference appends nothing
      {"ShapeID5._CENTERX()", "{8 5} {13} fn90@shape5"},
      {"_CENTERX()", "{13} fn90@own"},
      {"ShapeID5._WORLDX(Width;Height)", "{8 5} {13} {1 ref 1/16} {1 ref 2/16} fn79@shape5"},
      {"_LOCALX(ServiceID3.GPinX;0.5)", "{13} {7 3} {1 ref 4/16 @service3} {1 double 0.5} fn81@own"},
      {"ShapeID5.Connect.X1", "{8 5} {1 ref 83/16 @shape5}"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);
  // A prefix has to be followed by a cell or by a function that works on an object; _ABS takes no
  // target.
  EXPECT_EQ(Parse("Parent.5").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("ShapeID5._ABS(1)").result, kFormulaParseSyntaxError);
}

// The same word can be a cell or a call: TextWidth alone is a reference, and with an argument list
// it is function 87. PageWidth turns into a product of two document values, of which 124 is the
// one DocScale reads. Likewise "deg" is a unit after a number, {5 14}, and a function before a
// parenthesis, {65}.
TEST(FormulaParser, PropertyAndFunctionForms) {
  ParseCase cases[] = {
      {"TextWidth", "{1 ref 26/16}"},
      {"TextWidth(TheText)", "{13} {1 ref 42/17} fn87@own"},
      {"_TEXTWIDTH(TheText)", "{13} {1 ref 42/17} fn87@own"},
      {"TextHeight(TheText;Width)", "{13} {1 ref 42/17} {1 ref 1/16} fn88@own"},
      {"PageWidth", "{1 doc 120} {1 doc 124} {16}"},
      {"PageWidth()", "{1 doc 120} {1 doc 124} {16}"},
      {"_PAGEWIDTH()", "{1 doc 120} {1 doc 124} {16}"},
      {"PageHeight()", "{1 doc 121} {1 doc 124} {16}"},
      {"PageName", "{1 doc 125}"},
      {"PageName()", "{1 doc 125}"},
      {"_TITLE()", "{1 doc 114}"},
      {"_AUTORNAME()", "{1 doc 116}"},
      {"DocScale*Scale", "{1 doc 124} {1 doc 124} {16}"},
      {"_PI()", "{1 double 3.1415926535000001}"},
      {"_RAND()", "{72}"},
      {"_ATAN2(1;Width)", "{1 int 1} {1 ref 1/16} {60}"},
      {"_MAX(1;2)", "{1 int 1} {1 int 2} {68}"},
      {"45 deg + Deg(Width)", "{1 int 45} {5 14} {1 ref 1/16} {65} {14}"},
      {"_ELLIPSE_ASPECT(0.50000;0.50000;3;3)",
       "{1 double 0.5} {1 double 0.5} {1 int 3} {1 int 3} fn85@own"},
      {"_TIME()", "fn97@own"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);
  // The comma is a decimal mark between digits, so this is _MAX with the single argument 1.2.
  // Argument counts must match exactly.
  EXPECT_EQ(Parse("_MAX(1,2)").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("_MAX(1)").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("_MAX(1;2;3)").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("_RAND(1)").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("_ABS()").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("Parent.PageName()").result, kFormulaParseSyntaxError);
}

// Written numbers count from 1 and recorded ones from 0. In "Geometry2.X3" the section becomes s1
// and the row r2. When both are 0 the suffix is left out, as for "Geometry1.Visible".
TEST(FormulaParser, RowCells) {
  ParseCase cases[] = {
      {"Geometry2.X3", "{1 ref 14/16 r2 s1}"},
      {"Geometry1.Visible", "{1 ref 20/12}"},
      {"Geometry3.Filled", "{1 ref 21/12 r0 s2}"},
      {"Char.CharCount2", "{1 ref 89/14 r1 s0}"},
      {"Char.Count2", "{1 ref 89/14 r1 s0}"},
      {"Para.Count3", "{1 ref 98/14 r2 s0}"},
      {"Char.Hyperlink1", "{1 ref 93/14}"},
      {"Controls.XBehavior2", "{1 ref 80/11 r1 s0}"},
      {"Tab.Pos2", "{1 ref 41/15 r1 s0}"},
      {"CustomProp.Value1", "{1 ref 111/17}"},
      {"Char.Alpha1", "{1 ref 165/11}"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);
  // A row name has to belong to its section, and a name such as X needs its row number.
  EXPECT_EQ(Parse("Char.X1").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("Geometry1.X").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("Variables.X").result, kFormulaParseSyntaxError);
}

// _IF reports "if", "then" and "else" as each part ends, and a nested _IF is finished before the
// outer "then". Several functions get the target shape as an extra last operand: "{1 object own}",
// or the shape of the prefix.
TEST(FormulaParser, SpecialArgumentLists) {
  ParseCase cases[] = {
      {"_IF(FlipX;1;Width)", "{1 ref 6/12} if {1 int 1} then {1 ref 1/16} else"},
      {"_IF(FlipX;_IF(FlipY;1;2);3)",
       "{1 ref 6/12} if {1 ref 7/12} if {1 int 1} then {1 int 2} else then {1 int 3} else"},
      {"_SETF(\"Width\";5)", "{13} {1 text 'Width'} {1 int 5} {1 object own} {89}"},
      {"ShapeID5._SETF(\"Width\";Height)",
       "{8 5} {13} {1 text 'Width'} {1 ref 2/16} {1 object shape5} {89}"},
      {"_VALTOTEXTMES(Width)", "{13} {1 ref 1/16} {1 object own} {96}"},
      {"_MEASURE()", "{13} {1 object own} {113}"},
      {"ShapeID5._SCALE()", "{8 5} {13} {1 object shape5} {110}"},
      {"_GLUETOSERVICE(3;4)", "{13} {1 int 3} {1 int 4} fn123@own"},
      {"_CALLTHIS(\"Foo\")", "{13} {1 text 'Foo'} fn124@own"},
      {"ShapeID5._CALLTHIS_1ARG(\"Foo\";Width)", "{8 5} {13} {1 text 'Foo'} {1 ref 1/16} fn125@own"},
      {"_STYLED_LINECOLOR(\"Normal\")", "{1 text 'Normal'} style127"},
      {"ConnectBeginX(ConnectObjBegin,ConnectObjEnd,ConnectTypeBegin)",
       "{13} {1 ref 129/14} {1 ref 130/14} {1 ref 131/11} fn119@own"},
  };
  for (const ParseCase& c : cases) ExpectAccepted(c);
  // The style name and the numbers for _GLUETOSERVICE have to be literals, so a cell in their
  // place is refused. _IF needs exactly three arguments.
  EXPECT_EQ(Parse("_STYLED_LINECOLOR(Width)").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("_GLUETOSERVICE(3;Width)").result, kFormulaParseSyntaxError);
  EXPECT_EQ(Parse("_IF(1;2)").result, kFormulaParseSyntaxError);
}

TEST(FormulaParser, GeneratedFormulasParse) {
  // The entry that begins with Parent.LocalX spans three adjacent string literals that form one
  // formula. A comma between them would split it into separate entries.
  const char* formulas[] = {
      "_HYP(EndX-BeginX;EndY-BeginY)",
      "FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)",
      "(BeginX+EndX)*0.5",
      "ABS(EndX-BeginX)",
      "_HYP(Width*0.5;Height*0.5)",
      "Parent.Width*0.5",
      "_LOCALX(ServiceID3.GPinX;0.5)",
      "_ELLIPSE_ASPECT(0.50000;0.50000;3;3)",
      "_IF(_OR(Controls.XDyn1;Controls.YDyn1);Controls.X1;Width*0.5)",
      "ConnectBeginX(ConnectObjBegin,ConnectObjEnd,ConnectTypeBegin)",
      "ConnectEndY(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)",
      "Parent.LocalX(ShapeID5.WorldX(ShapeID5.Connect.X1;ShapeID5.Connect.Y1);"
      "ShapeID5.WorldY(ShapeID5.Connect.X1;ShapeID5.Connect.Y1));ShapeID5.EventMove;"
      "ConnectTypeBegin",
      "7;ShapeID5.EventMove",
      "_STYLED_FILLCOLOR(\"Shadowed box\")",
      "Char.Count1+Para.Count1",
  };
  for (const char* f : formulas) EXPECT_EQ(Parse(f).result, kFormulaParseAccepted) << f;
}

TEST(FormulaParser, SyntaxErrorsKeepTheActionsBeforeThem) {
  // The reference is reported before the missing operand is noticed, and the parser does not take
  // it back. After a syntax error the compiler may therefore hold part of a formula.
  Parsed p = Parse("Width+");
  EXPECT_EQ(p.result, kFormulaParseSyntaxError);
  EXPECT_EQ(p.actions, kWidth);
  // "1E" scans as the number 1 and a stray E, and an unclosed text yields no token at all, so both
  // fail in the parser and not in the scanner.
  for (const char* bad : {"Width)", "(Width", "Width+*2", "2 3", "\"abc", "Foo", "Width.",
                          "1E", ")", "_IF(1;2;3;4)", "Width;Parent.", "+", "NOT"}) {
    EXPECT_EQ(Parse(bad).result, kFormulaParseSyntaxError) << bad;
  }
}

// Input that is nested too deeply must end with its own result code instead of exhausting memory
// or the call stack. The parentheses are balanced, so depth is the one reason for refusal. 2000
// levels have to pass and 12000 have to fail.
TEST(FormulaParser, NestingDepthIsBounded) {
  std::string deep(12000, '(');
  deep += "1";
  deep += std::string(12000, ')');
  EXPECT_EQ(Parse(deep).result, kFormulaParseStackOverflow);

  std::string nestedCalls;
  for (int i = 0; i < 6000; ++i) nestedCalls += "_ABS(";
  nestedCalls += "Width" + std::string(6000, ')');
  EXPECT_EQ(Parse(nestedCalls).result, kFormulaParseStackOverflow);

  std::string fine(2000, '(');
  fine += "Width" + std::string(2000, ')');
  EXPECT_EQ(Parse(fine).result, kFormulaParseAccepted);

  // A long flat formula is not deep.
  std::string flat = "Width";
  // Sums group to the left, so each one can be completed before the next "+" is read, and pending
  // work does not grow with the length.
  for (int i = 0; i < 20000; ++i) flat += "+Width";
  EXPECT_EQ(Parse(flat).result, kFormulaParseAccepted);
}

}  // namespace
