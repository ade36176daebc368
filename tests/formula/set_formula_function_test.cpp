// _SETF: formulas that give other cells (or their own) new formulas.
#include <gtest/gtest.h>

#include <string>

#include "describe_tokens.h"
#include "fake_model.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"

namespace {

// Two shapes in one document, with the ids 1 and 2 by which formulas name them as ShapeID1 and
// ShapeID2. Height of the first is 3, the number behind the expected results.
class SetFormulaFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    a.height.SetDouble(3.0);
  }

  // Compiles `text` into a.beginX, evaluates it once and answers the value; the error it left
  // goes to `error`.
  std::string Run(const std::u16string& text, int32_t& error) {
    // The text is compiled into beginX, a cell that no test uses as a target, so evaluating it
    // does not replace the formula being run.
    EXPECT_TRUE(SetCellFormula(a, a.beginX, text));
    FormulaError() = kFormulaErrorNone;
    KVFormulaValue value;
    a.beginX.GetFormula()->Evaluate(value);
    error = FormulaError();
    FormulaError() = kFormulaErrorNone;
    return DescribeValue(value, nullptr);
  }

  CKVChangeTracker& Tracker() { return *document.GetChangeTracker(); }

  FakeDocument document;
  FakeShape a{&document, 1};
  FakeShape b{&document, 2};
};

TEST_F(SetFormulaFunctionTest, SetsTheNamedCellAndRecalculatesIt) {
  // A written formula belongs to the target's shape. Height+4 set on the second shape gives 4,
  // from its own Height of 0, and not 7 from the Height of the shape that ran _SETF. Quotes inside
  // the quoted formula are doubled and arrive single.
  struct SetCase {
    const char16_t* text;
    FakeShape* owner;
    CKVProperty* target;
    const char16_t* written;
    double value;
  } cases[] = {
      {u"_SETF(\"Width\";\"Height*2\")", &a, &a.width, u"Height*2", 6.0},
      {u"_SETF(\"Width\";\"_TEXTLENGTH(\"\"abcd\"\")\")", &a, &a.width, u"_TEXTLENGTH(\"abcd\")",
       4.0},
      {u"_SETF(\"ShapeID2.Width\";\"Height+4\")", &b, &b.width, u"Height+4", 4.0},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(c.written, c.written + std::char_traits<char16_t>::length(c.written)));
    CKVChangeScope scope;
    // _SETF gives the cell its formula during the evaluation, and the new value is there once the
    // scope is committed. The value is therefore checked after the commit: 3 * 2 = 6 for the first
    // case.
    BeginChangeScope(scope, &document);
    int32_t error = -1;
    EXPECT_EQ(Run(c.text, error), "byte 1");
    EXPECT_EQ(error, kFormulaErrorNone);
    CommitChangeScope(scope);
    EXPECT_EQ(FormulaText(*c.owner, *c.target), c.written);
    EXPECT_EQ(static_cast<CKVDoubleProp*>(c.target)->GetDouble(), c.value);
  }
}

TEST_F(SetFormulaFunctionTest, RefusesWhatIsNotAnOwningValueCell) {
  const char16_t* refused[] = {
      u"_SETF(\"EventMove\";\"1\")",   // an event cell
      u"_SETF(\"Width*2\";\"1\")",     // not a single reference
      u"_SETF(\"NoSuchCell\";\"1\")",  // does not compile
      u"_SETF(\"ShapeID99.Width\";\"1\")",
  };
  // A refusal shows in two ways, a value of 0 and the function error, and the target must be left
  // without a formula.
  for (const char16_t* text : refused) {
    SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
    int32_t error = 0;
    EXPECT_EQ(Run(text, error), "byte 0");
    EXPECT_EQ(error, kFormulaErrorFunction);
  }
  EXPECT_EQ(a.width.GetFormula(), nullptr);

  // Without a document nothing is set.
  FakeShape loose(nullptr, 0);
  // The shape has neither document nor parent. Its formula still compiles, as the next assertion
  // shows; the refusal comes when it is evaluated.
  loose.SetParent(nullptr);
  std::u16string text = u"_SETF(\"Width\";\"1\")";
  ASSERT_TRUE(SetCellFormula(loose, loose.beginX, text));
  KVFormulaValue value;
  FormulaError() = kFormulaErrorNone;
  loose.beginX.GetFormula()->Evaluate(value);
  EXPECT_EQ(FormulaError(), kFormulaErrorFunction);
  FormulaError() = kFormulaErrorNone;
  EXPECT_EQ(loose.width.GetFormula(), nullptr);
}

TEST_F(SetFormulaFunctionTest, ACellSettingItselfIsResetWhenItsRecalculationReturns) {
  // The formula replaces itself while it is being evaluated. Afterwards the cell has to hold the
  // new text and its value, 3 + 1 = 4, and settle without reaching the pass limit.
  ASSERT_TRUE(SetCellFormula(a, a.width, u"_SETF(\"Width\";\"Height+1\")"));
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  a.QueueRecalc(&a.width);
  CommitChangeScope(scope);
  EXPECT_EQ(FormulaText(a, a.width), u"Height+1");
  EXPECT_EQ(a.width.GetDouble(), 4.0);
  EXPECT_FALSE(Tracker().HitRecalcPassLimit());
}

// Width gives Height a formula that gives Width its formula again, read from the text cells: the
// commit stops at the pass limit and says so.
TEST_F(SetFormulaFunctionTest, FormulasThatKeepSettingEachOtherStopAtThePassLimit) {
  // Each formula reads the next one from a text cell, because a formula that quoted its successor
  // would have to contain itself. Both end up in the first shape: Width sets Height from the
  // second shape's text, and Height sets Width from the first shape's text, and so on.
  a.text.SetText(u"_SETF(\"Height\";ShapeID2.TheText)");
  b.text.SetText(u"_SETF(\"Width\";ShapeID1.TheText)");
  ASSERT_TRUE(SetCellFormula(a, a.width, a.text.GetText()));
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  a.QueueRecalc(&a.width);
  CommitChangeScope(scope);
  EXPECT_TRUE(Tracker().HitRecalcPassLimit());
  // Stopping at the limit still has to close the scope, or the next one would be nested in it.
  EXPECT_FALSE(Tracker().IsScopeOpen());

  CKVChangeScope next;
  BeginChangeScope(next, &document);
  // The mark belongs to one scope: opening the next one clears it.
  EXPECT_FALSE(Tracker().HitRecalcPassLimit());
  CommitChangeScope(next);
}

}  // namespace
