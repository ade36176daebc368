/*
 * Tests formula records from the bottom up: single tokens, the list that holds them, then
 * evaluation, text output and the recognition of generated forms. Tokens are stored in postfix
 * order, operands before their operator, so evaluation starts at the last token and works
 * backwards. Evaluation and text go through an engine found in a shared context, which a scope
 * object installs for one test and resets afterwards. Small helpers build the recurring pattern of
 * reference, constant and operator.
 */
#include "model/cells/formulas/formula.h"

#include <gtest/gtest.h>

#include "model/cells/property_ids.h"
#include "tests/model/cells/fake_formula_engine.h"

namespace {

KVFormulaValue DoubleValue(double x) {
  KVFormulaValue value;
  value.SetDouble(x);
  return value;
}

// The cell pointer is null because the form checks that use this helper go by the property id.
KVFormulaValue Reference(int32_t propertyId) {
  KVFormulaValue value;
  value.SetCellRef(kTagCellRef + kTagDouble, nullptr, propertyId);
  return value;
}

// Appends one product in postfix order. Calling it twice gives two separate products side by side,
// which a later operator can join.
void AppendTriple(KVFormula& formula, KVFormulaValue reference,
                  KVFormulaValue constant, int32_t op = kvformula::kOpMultiply) {
  formula.Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
  formula.Tokens().emplace_back(kvformula::kOpPush, std::move(constant));
  formula.Tokens().emplace_back(op);
}

// A token drops a value that its opcode cannot carry, and does so at construction and on Assign
// alike. Copies get a value of their own, so two tokens do not share one.
TEST(FormulaTokens, OnlyValueOpcodesKeepAValue) {
  KVToken multiply(kvformula::kOpMultiply, DoubleValue(1.0));
  EXPECT_EQ(multiply.GetValue(), nullptr);
  KVToken push(kvformula::kOpPush, DoubleValue(2.0));
  KVToken copy(push);
  ASSERT_NE(copy.GetValue(), nullptr);
  EXPECT_NE(copy.GetValue(), push.GetValue());
  EXPECT_EQ(copy.GetValue()->GetDoubleValue(), 2.0);
  copy.Assign(multiply);
  EXPECT_EQ(copy.GetOpcode(), kvformula::kOpMultiply);
  EXPECT_EQ(copy.GetValue(), nullptr);
  // Release returns the token to its empty state, with opcode 0 and no value.
  push.Release(true);
  EXPECT_EQ(push.GetOpcode(), 0);
  EXPECT_EQ(push.GetValue(), nullptr);
}

// Tokens with text values (which own heap blocks), numbered from `first`.
KVTokenList NumberedTokens(size_t count, int first = 0) {
  KVTokenList tokens;
  for (size_t i = 0; i < count; ++i) {
    KVFormulaValue text;
    // The letter gives the token's place in the list, starting again after 26, so a lost or
    // swapped token shows up by its first character.
    text.SetText(std::u16string(20, static_cast<char16_t>(u'a' + (first + i) % 26)));
    tokens.emplace_back(kvformula::kOpPush, std::move(text));
  }
  return tokens;
}

// The length is checked first, and a mismatch leaves this helper before an index can run past the
// end.
void ExpectNumbered(const KVTokenList& tokens, size_t count, int first = 0) {
  ASSERT_EQ(tokens.size(), count);
  for (size_t i = 0; i < count; ++i) {
    ASSERT_NE(tokens[i].GetValue(), nullptr) << i;
    EXPECT_EQ(tokens[i].GetValue()->GetText()->front(),
              static_cast<char16_t>(u'a' + (first + i) % 26)) << i;
  }
}

// Lengths on both sides of the tokens a list holds in itself, copied and moved onto lists of
// every length.
TEST(FormulaTokenList, CopiesAndMovesAcrossTheInlineCapacity) {
  // These lengths cover empty, one, exactly full, one too many for the inline space, and well into
  // the heap.
  const size_t lengths[] = {0, 1, KVTokenList::kInlineCount, KVTokenList::kInlineCount + 1, 13};
  for (size_t from : lengths) {
    const KVTokenList original = NumberedTokens(from);
    KVTokenList copied(original);
    ExpectNumbered(copied, from);
    ExpectNumbered(original, from);
    KVTokenList source = NumberedTokens(from);
    KVTokenList moved(std::move(source));
    ExpectNumbered(moved, from);
    EXPECT_TRUE(source.empty());
    // Appending proves that the emptied list is still usable and does not point at storage it gave
    // away.
    source.emplace_back(kvformula::kOpMultiply);  // a moved-from list takes tokens again
    EXPECT_EQ(source.size(), 1u);
    for (size_t onto : lengths) {
      SCOPED_TRACE(testing::Message() << from << " onto " << onto);
      // The old contents start at another letter, "f" instead of "a", so tokens left over from the
      // target are told apart from the copied ones.
      KVTokenList target = NumberedTokens(onto, 5);
      target = copied;
      ExpectNumbered(target, from);
      ExpectNumbered(copied, from);
      KVTokenList movedTarget = NumberedTokens(onto, 5);
      KVTokenList donor = NumberedTokens(from);
      movedTarget = std::move(donor);
      ExpectNumbered(movedTarget, from);
      EXPECT_TRUE(donor.empty());
    }
    // Assigning a list to itself must keep its tokens; freeing the old ones before copying would
    // destroy the source.
    KVTokenList& alias = copied;
    copied = alias;
    ExpectNumbered(copied, from);
  }
}

// The appended token lies inside the list that is about to grow. It has to be copied before the
// old storage is released, or the copy would read freed memory.
TEST(FormulaTokenList, GrowsFromItsOwnTokens) {
  KVTokenList tokens = NumberedTokens(KVTokenList::kInlineCount);
  // Each append that outgrows the list copies a token of that same list.
  for (size_t i = 0; i < 10; ++i) tokens.push_back(tokens[i]);
  ASSERT_EQ(tokens.size(), KVTokenList::kInlineCount + 10);
  // Each appended token equals the one a full inline length before it, even where that one was
  // itself appended.
  for (size_t i = KVTokenList::kInlineCount; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].GetValue()->GetText()->front(),
              tokens[i - KVTokenList::kInlineCount].GetValue()->GetText()->front());
  }
  tokens = {KVToken(kvformula::kOpPush), KVToken(kvformula::kOpMultiply)};
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens.back().GetOpcode(), kvformula::kOpMultiply);
  tokens.clear();
  EXPECT_TRUE(tokens.empty());
  // The number is a count here: it makes four default tokens, not one token with opcode 4.
  EXPECT_EQ(KVTokenList(4).size(), 4u);
}

TEST(FormulaRecord, CloneCopiesFlagsAndTokens) {
  KVFormula formula;
  formula.SetFlags(kFormulaGuarded | kFormulaRowMark);
  AppendTriple(formula, Reference(kPropWidth), DoubleValue(0.5));
  std::unique_ptr<KVFormula> copy = formula.Clone();
  EXPECT_EQ(copy->GetFlags(), formula.GetFlags());
  ASSERT_EQ(copy->Tokens().size(), 3u);
  EXPECT_EQ(copy->Tokens()[1].GetValue()->GetDoubleValue(), 0.5);
  // The clone owns separate values, so a factor changed in one record does not reach the other.
  EXPECT_NE(copy->Tokens()[1].GetValue(), formula.Tokens()[1].GetValue());
}

// The fake engine starts at the multiply token, then reads 0.5 as the right operand and 3.0 as the
// left, which gives 1.5. Evaluate sets the evaluated flag itself.
TEST(FormulaRecord, EvaluateMarksEvaluatedAndUsesTheEngine) {
  ScopedFakeEngine scope;
  KVFormula formula;
  AppendTriple(formula, DoubleValue(3.0), DoubleValue(0.5));
  KVFormulaValue result;
  formula.Evaluate(result);
  EXPECT_TRUE(formula.HasFlag(kFormulaEvaluated));
  EXPECT_EQ(result.GetDoubleValue(), 1.5);
  EXPECT_EQ(FormulaError(), 0);
}

TEST(FormulaRecord, WithoutAnEngineEvaluationFailsAndTextIsEmpty) {
  // No scope object is used here, so the context is reset by hand on both sides of the test.
  FormulaContext() = KVFormulaContext{};
  KVFormula formula;
  formula.Tokens().emplace_back(kvformula::kOpPush, DoubleValue(3.0));
  KVFormulaValue result;
  // The 9 shows that a failed evaluation empties the result and does not leave the caller's old
  // value in it.
  result.SetInt(9);
  formula.Evaluate(result);
  EXPECT_EQ(FormulaError(), kFormulaErrorFunction);
  EXPECT_EQ(result.GetTag(), kTagEmpty);
  EXPECT_EQ(formula.ToText(), u"");
  FormulaContext() = KVFormulaContext{};
}

TEST(FormulaRecord, TextOfGuardedFormulas) {
  ScopedFakeEngine scope;
  KVFormula formula;
  formula.SetFlag(kFormulaGuarded);
  // Without tokens the text is just the guard's equals sign; the engine's fixed text must not
  // appear.
  EXPECT_EQ(formula.ToText(), u"=");
  formula.Tokens().emplace_back(kvformula::kOpPush, DoubleValue(1.0));
  EXPECT_EQ(formula.ToText(), u"=Width*0.5");
  formula.ClearFlag(kFormulaGuarded);
  EXPECT_EQ(formula.ToText(), u"Width*0.5");
}

TEST(FormulaRecord, TextOfAnyLength) {
  ScopedFakeEngine scope;
  // The text is long enough to show a fixed-size buffer anywhere on the way.
  scope.engine.text = std::u16string(6000, u'x');
  KVFormula formula;
  formula.Tokens().emplace_back(kvformula::kOpPush, DoubleValue(1.0));
  EXPECT_EQ(formula.ToText(), scope.engine.text);
  formula.SetFlag(kFormulaGuarded);
  EXPECT_EQ(formula.ToText(), u"=" + scope.engine.text);
  // A caller's buffer takes the text and its NUL whole, or learns the shortfall.
  std::u16string buffer(6001, u'?');
  // The return value is the capacity minus the units needed when the text does not fit, here 6000
  // - 6001 = -1, and the length without the NUL when it does. The need is 6001 although the
  // formula is guarded, so WriteText leaves out the equals sign that ToText adds.
  EXPECT_EQ(formula.WriteText(buffer.data(), 6000), -1);
  EXPECT_EQ(formula.WriteText(buffer.data(), 10), 10 - 6001);
  EXPECT_EQ(formula.WriteText(buffer.data(), 6001), 6000);
  EXPECT_EQ(buffer.substr(0, 6000), scope.engine.text);
  EXPECT_EQ(buffer[6000], u'\0');
  // A capacity of zero is a case of its own: it returns 0, not a shortfall.
  EXPECT_EQ(formula.WriteText(buffer.data(), 0), 0);
}

TEST(FormulaRecord, SetLinkValueBuildsThenOnlyReplacesTheFactor) {
  KVFormula formula;
  formula.SetFlag(kFormulaGuarded);
  // The cast supplies an address to compare with; there is no real cell behind it.
  auto* cell = reinterpret_cast<CKVProperty*>(&formula);
  // The first call builds the whole product, marks the record generated and removes the guard,
  // since a link has to be able to update it.
  formula.SetLinkValue(cell, 0.5, kPropWidth);
  EXPECT_TRUE(formula.HasFlag(kFormulaGenerated));
  EXPECT_FALSE(formula.HasFlag(kFormulaGuarded));
  ASSERT_EQ(formula.Tokens().size(), 3u);
  EXPECT_EQ(formula.Tokens()[0].GetValue()->GetTag(), 16);
  EXPECT_EQ(formula.Tokens()[0].GetValue()->GetCell(), cell);
  EXPECT_EQ(formula.Tokens()[2].GetOpcode(), kvformula::kOpMultiply);

  // With three tokens in place, the cell and property passed here are ignored and just the
  // constant changes. Passing null and another property proves it.
  formula.SetLinkValue(nullptr, 0.25, kPropHeight);
  ASSERT_EQ(formula.Tokens().size(), 3u);
  EXPECT_EQ(formula.Tokens()[0].GetValue()->GetCell(), cell);
  EXPECT_EQ(formula.Tokens()[0].GetValue()->GetAux(), kPropWidth);
  EXPECT_EQ(formula.Tokens()[1].GetValue()->GetDoubleValue(), 0.25);
}

// Opcodes 127 to 159 in the second of three tokens mark a style reference. The values 126 and 160
// sit just outside the range on either side.
TEST(FormulaRecord, StyleReferenceLooksAtTheMiddleOpcode) {
  for (int32_t opcode : {127, 140, 159, 160, 165, 126}) {
    KVFormula formula;
    formula.Tokens().emplace_back(kvformula::kOpPush);
    formula.Tokens().emplace_back(opcode);
    formula.Tokens().emplace_back(2);
    EXPECT_EQ(formula.IsStyleReference(), opcode >= 127 && opcode <= 159) << opcode;
  }
  // An opcode inside the range is not enough when the third token is absent.
  KVFormula two;
  two.Tokens().emplace_back(kvformula::kOpPush);
  two.Tokens().emplace_back(130);
  EXPECT_FALSE(two.IsStyleReference());
  EXPECT_EQ(two.FindOpcode(130), 1);
  EXPECT_EQ(two.FindOpcode(131), -1);
}

// A formula is proportional when it multiplies a size by a constant and the size belongs to the
// same axis as the property asked about. A match also sets the generated flag, so the query
// changes the record.
TEST(FormulaRecord, ProportionalForms) {
  KVFormula proportional;
  AppendTriple(proportional, Reference(kPropWidth), DoubleValue(0.5));
  EXPECT_TRUE(proportional.IsProportionalForm(kPropLocPinX));
  EXPECT_TRUE(proportional.HasFlag(kFormulaGenerated));

  KVFormula swapped;
  AppendTriple(swapped, Reference(kPropHeight), DoubleValue(0.5), kvformula::kOpMultiplySwapped);
  EXPECT_TRUE(swapped.IsProportionalForm(kPropConnectY));
  // Height cannot drive a horizontal pin, so the right shape with the wrong axis is refused.
  KVFormula wrongSide;
  AppendTriple(wrongSide, Reference(kPropHeight), DoubleValue(0.5));
  EXPECT_FALSE(wrongSide.IsProportionalForm(kPropLocPinX));

  // One token too many breaks the form, and a refused formula must not pick up the generated flag.
  KVFormula fourTokens;
  AppendTriple(fourTokens, Reference(kPropWidth), DoubleValue(0.5));
  fourTokens.Tokens().emplace_back(20);
  EXPECT_FALSE(fourTokens.IsProportionalForm(kPropLocPinX));
  EXPECT_FALSE(fourTokens.HasFlag(kFormulaGenerated));

  KVFormula byReference;
  AppendTriple(byReference, Reference(kPropWidth), Reference(kPropHeight));
  EXPECT_FALSE(byReference.IsProportionalForm(kPropLocPinX));

  // Text sizes have a longer form: two products joined by a final operator, seven tokens in all.
  KVFormula text;
  AppendTriple(text, Reference(kPropTextWidth), DoubleValue(0.5));
  AppendTriple(text, Reference(kPropTextHeight), DoubleValue(0.5));
  text.Tokens().emplace_back(kvformula::kOpHyp);
  EXPECT_TRUE(text.IsProportionalForm(kPropTextHeight));
  EXPECT_FALSE(KVFormula().IsProportionalForm(kPropWidth));
}

}  // namespace
