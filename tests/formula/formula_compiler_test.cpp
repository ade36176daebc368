/*
 * Compiles formula texts into cells of a real shape and checks the resulting tokens, error codes,
 * folded values and registered dependencies. The fixture's Compile() helper writes into the
 * shape's Height cell and turns the tokens into text, so a case is little more than a formula and
 * its expected tokens. The compiler is shared between tests: its error code and its map of copied
 * ids outlast a compile, so the fixture resets them before each test. The engine is installed
 * before that, since the model compiles and evaluates through it.
 */
#include "formula/live/table_compiler.h"

#include <gtest/gtest.h>

#include <string>

#include "describe_tokens.h"
#include "fake_model.h"
#include "formula/formula_engine_context.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "recording_compiler.h"

namespace {

class FormulaCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    ResetCompilerState();
    // Two sections, each of one start row and two LineTo rows: Geometry2.X3 names the last row
    // there is, and Geometry9 none.
    shape.AddGeometry(2, 3);
  }

  // Compiles into the shape's Height cell; answers the tokens ("" when folded away).
  std::string Compile(const std::u16string& text, bool* ok = nullptr) {
    bool success = CompileFormula(&text, &shape.height, &shape, kPropHeight, true);
    if (ok != nullptr) *ok = success;
    KVFormula* formula = shape.height.GetFormula();
    return formula != nullptr ? DescribeTokens(*formula) : "";
  }

  // Declared before the shapes, which register with it when built and unregister in their
  // destructors; members are destroyed in reverse order, so the document goes last.
  FakeDocument document;
  FakeShape shape{&document, 1};
  FakeShape other{&document, 5};
};

TEST_F(FormulaCompilerTest, WorkedTokenForms) {
  struct Case {
    const char16_t* text;
    const char* tokens;
  } cases[] = {
      {u"10 mm", "{1 double 100} {5 short 8}"},
      {u"90 deg", "{1 double 1.5707963267945999} {5 short 14}"},  // 90 x 0.01745329251994
      {u"(BeginX+EndX)*0.5", "{1 ref 10} {1 ref 12} {14} {12} {1 double 0.5} {16}"},
      {u"2*Width", "{1 ref 1} {1 int 2} {37}"},
      {u"2.0*Width", "{1 ref 1} {1 double 2} {37}"},
      {u"_IF(FlipX;Width;Angle)", "{1 ref 6} {3 int 4} {4 int 3} {1 ref 1} {1 ref 3} {4 int 1}"},
      {u"_IF(FlipX;_IF(FlipY;1;2);3)",
       "{1 ref 6} {3 int 9} {4 int 8} {1 ref 7} {3 int 7} {4 int 6} {1 int 1} {1 int 2} "
       "{4 int 4} {1 int 3} {4 int 1}"},
      {u"ShapeID5.Width", "{8 int 5} {1 ref 1}"},
      {u"Geometry2.X3", "{1 ref 14}"},
      {u"Width;ShapeID5.EventMove", "{1 ref 1} {8 int 5} {10 ref 126}"},
      {u"Width*_PI()", "{1 ref 1} {1 double 3.1415926535000001} {16}"},
      {u"ShapeID5._CENTERX()", "{8 int 5} {13} {1 object} {90}"},
      {u"PageWidth", "{1 ref 120} {1 ref 124} {16}"},
  };
  for (const Case& c : cases) {
    bool ok = false;
    std::u16string text = c.text;
    EXPECT_EQ(Compile(text, &ok), c.tokens) << std::string(text.begin(), text.end());
    EXPECT_TRUE(ok);
  }
}

TEST_F(FormulaCompilerTest, LoneConstantBecomesTheValue) {
  bool ok = false;
  EXPECT_EQ(Compile(u"12.5", &ok), "");
  EXPECT_TRUE(ok);
  EXPECT_FALSE(shape.height.HasFormula());
  EXPECT_EQ(shape.height.GetDouble(), 12.5);

  // A guarded constant stays a formula.
  EXPECT_EQ(Compile(u"=3"), "{1 int 3}");
  EXPECT_TRUE(shape.height.IsValueLocked());

  // A failed compile that left exactly one constant is folded too.
  EXPECT_EQ(Compile(u"7 )", &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(shape.height.GetDouble(), 7.0);
}

// A constant expression is the user's formula: it keeps its tokens, so its text, and gives
// its value when evaluated. A lone literal, a negative one too, is a value.
TEST_F(FormulaCompilerTest, AConstantExpressionStaysAFormula) {
  struct Case {
    const char16_t* text;
    const char* tokens;
    const char* value;
  } cases[] = {
      {u"1+2", "{1 int 1} {1 int 2} {14}", "int 3"},
      {u"2*3", "{1 int 2} {1 int 3} {16}", "int 6"},
      {u"(10+20)", "{1 int 10} {1 int 20} {14} {12}", "int 30"},
      {u"-(1+2)", "{1 int 1} {1 int 2} {14} {12} {20}", "int -3"},
      {u"-5", "", "double -5"},
  };
  for (const Case& c : cases) {
    const std::u16string text = c.text;
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    bool ok = false;
    EXPECT_EQ(Compile(text, &ok), c.tokens);
    EXPECT_TRUE(ok);
    if (KVFormula* formula = shape.height.GetFormula()) {
      // The text is made again from the tokens; the parentheses of (10+20) come back because they
      // have a token of their own, {12}.
      EXPECT_EQ(formula->ToText(), text);
      KVFormulaValue result;
      formula->Evaluate(result);
      EXPECT_EQ(DescribeValue(result, nullptr), c.value);
    } else {
      KVFormulaValue result;
      // Only -5 comes here. It is read back from the Height cell, which holds a double, hence
      // double -5 and not int.
      result.SetDouble(shape.height.GetDouble());
      EXPECT_EQ(DescribeValue(result, nullptr), c.value);
    }
  }
}

TEST_F(FormulaCompilerTest, SyntaxErrorsFailWithoutCode) {
  for (const char16_t* text : {u"", u"Width+", u"Foo"}) {
    bool ok = true;
    Compile(text, &ok);
    EXPECT_FALSE(ok);
    ASSERT_NE(shape.height.GetFormula(), nullptr);
    EXPECT_TRUE(shape.height.GetFormula()->HasFlag(kFormulaFailed));
    // A syntax error shows in the answer and the failed flag but leaves the error code at none, so
    // the code alone cannot tell whether a compile worked.
    EXPECT_EQ(GetFormulaCompiler().GetError(), kCompileErrorNone);
  }
  // A null text fails in the same way as an empty one. Width has not been compiled into before, so
  // its failed flag comes from this call.
  EXPECT_FALSE(CompileFormula(nullptr, &shape.width, &shape, kPropWidth, true));
  EXPECT_TRUE(shape.width.GetFormula()->HasFlag(kFormulaFailed));
}

// Compiling goes on after a failed operation. In ShapeID9.Width+ObjID77.Width both prefixes and
// the addition leave tokens, the two references are left out, and the later error, no object, is
// the one reported.
TEST_F(FormulaCompilerTest, ErrorCodesOfFailedOperations) {
  struct Case {
    const char16_t* text;
    int32_t error;
    const char* tokens;
  } cases[] = {
      {u"ShapeID9.Width", kCompileErrorNoShape, "{8 int 9}"},
      {u"ShapeID9.Width+ObjID77.Width", kCompileErrorNoObject, "{8 int 9} {9 int 77} {14}"},
      // The shape's parent is its page, which has no Width.
      {u"Parent.Width", kCompileErrorNoCell, "{11}"},
      // The page has no parent: the current owner stays, so the reference is still made.
      {u"Parent.Parent.PageName", kCompileErrorNoParent, "{11} {11} {1 ref 125}"},
      {u"Child3.Width", kCompileErrorNoChild, "{6 int 3}"},
      {u"ServiceID4.GPinX", kCompileErrorNoServiceObj, "{7 int 4}"},
      {u"Geometry9.X1", kCompileErrorNoCell, ""},
      // The style name is all that is left, a lone constant: it is folded away.
      {u"_STYLED_LINECOLOR(\"Missing\")", kCompileErrorNoStyle, ""},
      {u"Width+_STYLED_LINECOLOR(\"Missing\")", kCompileErrorNoStyle,
       "{1 ref 1} {1 text 'Missing'} {14}"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    std::string tokens = Compile(c.text, &ok);
    std::u16string text = c.text;
    EXPECT_FALSE(ok) << std::string(text.begin(), text.end());
    EXPECT_EQ(GetFormulaCompiler().GetError(), c.error) << std::string(text.begin(), text.end());
    EXPECT_EQ(tokens, c.tokens) << std::string(text.begin(), text.end());
  }
}

TEST_F(FormulaCompilerTest, CopyMapRenumbersShapeAndObjectIds) {
  FakeShape copy(&document, 40);
  GetFormulaCompiler().AddCopiedObject(12, 40);
  EXPECT_EQ(Compile(u"ShapeID12.Width"), "{8 int 40} {1 ref 1}");
  EXPECT_EQ(GetFormulaCompiler().GetLastPrefixObject(), &copy);
  // Service ids are not remapped.
  CKVGuide guide(document.page, 12);
  document.RegisterObject(&guide);
  EXPECT_EQ(Compile(u"ServiceID12.GPinX"), "{7 int 12} {1 ref 4}");
  document.UnregisterObject(&guide);
  ResetCompilerState();
  EXPECT_EQ(GetFormulaCompiler().MapCopiedObject(12), 12);
}

TEST_F(FormulaCompilerTest, ResettingTheEngineStartsAFreshContextThatStaysInstalled) {
  // Leaves traces in the shared compiler, so that a reset which kept the old state would be
  // noticed.
  GetFormulaCompiler().AddCopiedObject(12, 40);
  GetFormulaCompiler().SetError(kCompileErrorNoShape);
  ResetFormulaEngine();
  EXPECT_EQ(GetFormulaCompiler().MapCopiedObject(12), 12);
  EXPECT_EQ(GetFormulaCompiler().GetError(), kCompileErrorNone);
  ASSERT_EQ(FormulaEngine(), &FormulaEngineContext().Engine());
  // The model compiles and evaluates through the new context.
  ASSERT_TRUE(SetCellFormula(shape, shape.height, u"6*7"));
  EXPECT_EQ(FormulaEngine()->GetCompileError(), kCompileErrorNone);
  shape.height.Recalculate();
  EXPECT_EQ(shape.height.GetDouble(), 42.0);
}

TEST_F(FormulaCompilerTest, DependenciesAreRegistered) {
  CKVChangeTracker& tracker = *document.GetChangeTracker();
  EXPECT_TRUE(SetCellFormula(shape, shape.height, u"Width*2+ShapeID5.Width"));
  ASSERT_NE(tracker.FindEntry(&shape.width), nullptr);
  ASSERT_NE(tracker.FindEntry(&other.width), nullptr);
  EXPECT_TRUE(shape.width.IsReferenced());

  // _TIME() follows the document's timer; _PAGENUMBER() its page events.
  EXPECT_TRUE(SetCellFormula(shape, shape.text, u"_TIME()"));
  EXPECT_NE(tracker.FindEntry(&document.eventTimer), nullptr);
  EXPECT_TRUE(SetCellFormula(shape, shape.angle, u"_PAGENUMBER()"));
  EXPECT_NE(tracker.FindEntry(&document.pagesReorder), nullptr);
  EXPECT_NE(tracker.FindEntry(&document.pagesCount), nullptr);

  // Action formulas are evaluated on demand and register nothing.
  EXPECT_TRUE(SetCellFormula(shape, shape.action, u"LocPinX+1"));
  EXPECT_TRUE(shape.action.HasFormula());
  // No earlier formula in this test names LocPinX, so the missing entry is due to the action cell
  // alone.
  EXPECT_EQ(tracker.FindEntry(&shape.locPinX), nullptr);
}

TEST_F(FormulaCompilerTest, AnyLengthCompiles) {
  std::u16string text = u"Width";
  for (int i = 0; i < 30000; ++i) text += u"+\u00e9\u00e9"[0] == u'+' ? u"+Width" : u"";
  bool ok = false;
  Compile(text, &ok);
  EXPECT_TRUE(ok);
  // These are 30001 references to Width and 30000 additions.
  EXPECT_EQ(shape.height.GetFormula()->Tokens().size(), 60001u);
}

TEST_F(FormulaCompilerTest, StyleFunctionsReferenceTheNamedStylesCell) {
  CKVColorProp normalLineColor;
  // The style's cell is looked up by name and by property id 212, which comes back as the last
  // reference in the tokens. Without this entry the compile would fail with no style, as with
  // "Missing" above.
  document.styles[u"Normal"][212] = &normalLineColor;
  bool ok = false;
  EXPECT_EQ(Compile(u"_STYLED_LINECOLOR(\"Normal\")", &ok), "{1 text 'Normal'} {127} {1 ref 212}");
  EXPECT_TRUE(ok);
  EXPECT_TRUE(shape.height.GetFormula()->IsStyleReference());
}

}  // namespace
