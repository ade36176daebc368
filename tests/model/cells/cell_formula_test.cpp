// Formulas held by owning cells: marks, recalculation, folding, copying.
#include <gtest/gtest.h>

#include "model/cells/formulas/formula.h"
#include "model/cells/link_cells.h"
#include "model/cells/ref_cells.h"
#include "tests/model/cells/fake_formula_engine.h"

namespace {

// Builds the smallest formula that can be evaluated: one push token holding a constant.
std::unique_ptr<KVFormula> ConstantFormula(double x, uint8_t flags = 0) {
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue value;
  value.SetDouble(x);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(value));
  formula->SetFlags(flags);
  return formula;
}

// The marks live in one place at a time: in the cell while it has no formula, in the formula's
// flags while it has one. SetFormula and ClearFormula must carry them across, or a mark is lost at
// the switch.
TEST(CellMarks, MoveIntoTheFormulaAndBack) {
  CKVDoubleProp cell;
  cell.SetReferenced();
  cell.SetRowMark();
  KVFormula& formula = cell.SetFormula(ConstantFormula(1.0));
  EXPECT_EQ(formula.GetFlags() & (kFormulaReferenced | kFormulaRowMark),
            kFormulaReferenced | kFormulaRowMark);
  // Clearing the flag on the record is at once visible through the cell, because the cell keeps no
  // second copy of it.
  formula.ClearFlag(kFormulaReferenced);
  EXPECT_FALSE(cell.IsReferenced());
  EXPECT_TRUE(cell.HasRowMark());
  // The mark is set again while the formula holds it, so the removal that follows has both marks
  // to bring back.
  cell.SetReferenced();
  cell.ClearFormula();
  EXPECT_FALSE(cell.HasFormula());
  EXPECT_TRUE(cell.IsReferenced());
  EXPECT_TRUE(cell.HasRowMark());
  cell.ClearRowMark();
  EXPECT_FALSE(cell.HasRowMark());
  EXPECT_TRUE(cell.IsReferenced());
}

TEST(CellMarks, ReferenceCellsCarryOnlyMarkA) {
  CKVRefDoubleProp cell;
  cell.SetReferenced();
  // A reference cell has no room for the row mark and ignores the request without an error.
  cell.SetRowMark();
  EXPECT_TRUE(cell.IsReferenced());
  EXPECT_FALSE(cell.HasRowMark());
  EXPECT_TRUE(cell.IsEvaluated());
  EXPECT_FALSE(cell.HasFormula());
  cell.ClearReferenced();
  EXPECT_FALSE(cell.IsReferenced());
}

// A cell without a formula counts as evaluated, since its value cannot be out of date. Attaching a
// formula makes it stale until it is marked. The guarded flag locks the value, and the generated
// flag identifies a link formula.
TEST(CellFormula, FlagQueries) {
  CKVDoubleProp cell;
  EXPECT_TRUE(cell.IsEvaluated());
  EXPECT_FALSE(cell.IsValueLocked());
  cell.SetFormula(ConstantFormula(1.0, kFormulaGuarded | kFormulaGenerated));
  EXPECT_TRUE(cell.IsValueLocked());
  EXPECT_TRUE(cell.HasLinkFormula());
  EXPECT_FALSE(cell.IsEvaluated());
  cell.MarkEvaluated();
  EXPECT_TRUE(cell.IsEvaluated());
  cell.MarkStale();
  EXPECT_FALSE(cell.IsEvaluated());
  EXPECT_TRUE(cell.FormulaUsesOpcode(kvformula::kOpPush));
  EXPECT_FALSE(cell.FormulaUsesOpcode(kvformula::kOpMultiply));
}

// Recalculation rounds a double into an int cell, 2.6 to 3, whereas the plain conversions
// truncate.
TEST(CellRecalculate, StoresTheResultOnce) {
  ScopedFakeEngine scope;
  CKVIntProp cell;
  cell.SetFormula(ConstantFormula(2.6));
  cell.Recalculate();
  EXPECT_EQ(cell.GetInt(), 3);  // the double rounds into the int cell
  EXPECT_TRUE(cell.IsEvaluated());
  EXPECT_FALSE(cell.IsRecalculating());
  // The count is taken after the first run, so any further engine call shows up as a difference.
  const int evaluations = scope.engine.evaluations;
  cell.Recalculate();  // already evaluated in this pass
  EXPECT_EQ(scope.engine.evaluations, evaluations);
  EXPECT_FALSE(cell.IsRecalculating());
}

// A failed evaluation leaves the old value in place but still marks the formula evaluated, so it
// is not tried again until it becomes stale. The error code is how the caller learns of the
// failure.
TEST(CellRecalculate, AnErrorKeepsThePreviousValue) {
  ScopedFakeEngine scope;
  CKVDoubleProp cell;
  cell.SetDouble(4.0);
  auto formula = std::make_unique<KVFormula>();
  formula->Tokens().emplace_back(40);  // an opcode the fake engine fails on
  cell.SetFormula(std::move(formula));
  cell.Recalculate();
  EXPECT_EQ(cell.GetDouble(), 4.0);
  EXPECT_TRUE(cell.IsEvaluated());
  EXPECT_EQ(FormulaError(), kFormulaErrorFunction);
}

TEST(CellRecalculate, FormulasWithoutTokensAndEventCellsAreLeftAlone) {
  ScopedFakeEngine scope;
  CKVDoubleProp cell;
  cell.SetDouble(4.0);
  cell.SetFormula(std::make_unique<KVFormula>());
  // Seven is a marker: it survives if Recalculate turns back before it touches the shared error.
  FormulaError() = 7;
  cell.Recalculate();
  EXPECT_EQ(FormulaError(), 7);
  EXPECT_FALSE(cell.IsEvaluated());
  CKVEventProp event;
  event.SetFormula(ConstantFormula(1.0));
  event.Recalculate();
  // The zero covers both cells: neither the empty formula nor the event cell's real one reached
  // the engine.
  EXPECT_EQ(scope.engine.evaluations, 0);
}

TEST(CellSetFromValue, ConvertsToTheCellsKind) {
  CKVStringProp text;
  KVFormulaValue value;
  value.SetDouble(1234567.0);
  text.SetFromValue(value);
  // This path uses six significant digits, so 1234567 becomes 1.23457e+06; SetDouble on the same
  // cell would write six decimals.
  EXPECT_EQ(text.GetText(), u"1.23457e+06");
  value.SetNullText();
  text.SetFromValue(value);
  EXPECT_EQ(text.GetText(), u"");

  CKVColorProp color;
  color.SetLong(0x102030);
  value.SetNullColor();
  color.SetFromValue(value);
  // A null colour keeps the three colour bytes and turns the top byte into 0x90, that is 0x80 for
  // no colour and 0x10.
  EXPECT_EQ(color.GetValue().GetWord(), 0x90102030u);
  value.SetInt(-5);
  color.SetFromValue(value);
  EXPECT_EQ(color.GetValue().GetWord(), 0x80000005u);

  CKVLongProp number;
  value.SetText(u" 12abc");
  number.SetFromValue(value);
  EXPECT_EQ(number.GetLong(), 12);
}

// Folding stores the constant as the plain value and removes the formula, and the row mark has to
// move back to the cell. No engine is installed in this test.
TEST(CellFold, AOneTokenConstantBecomesTheValue) {
  CKVDoubleProp cell;
  cell.SetRowMark();
  cell.SetFormula(ConstantFormula(5.0));
  EXPECT_TRUE(cell.FoldConstantFormula());
  EXPECT_FALSE(cell.HasFormula());
  EXPECT_EQ(cell.GetDouble(), 5.0);
  EXPECT_TRUE(cell.HasRowMark());

  // Either flag alone blocks folding. The value stays at 0.0 because a refused fold must not store
  // the constant.
  for (uint8_t flags : {uint8_t{kFormulaGuarded}, uint8_t{kFormulaNeverFolded}}) {
    CKVDoubleProp locked;
    locked.SetFormula(ConstantFormula(5.0, flags));
    EXPECT_FALSE(locked.FoldConstantFormula());
    EXPECT_TRUE(locked.HasFormula());
    EXPECT_EQ(locked.GetDouble(), 0.0);
  }

  // A single token is not enough: one that refers to another cell can change later, so it must
  // stay a formula.
  CKVDoubleProp reference;
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue value;
  value.SetCellRef(16, &cell, 1);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(value));
  reference.SetFormula(std::move(formula));
  EXPECT_FALSE(reference.FoldConstantFormula());
}

// Preparing is repeatable. A record with the generated flag is handed back with its tokens, so its
// factor can be updated in place; another record gives way to an empty one. The cell's marks
// survive both ways.
TEST(CellLinkFormula, PrepareKeepsAGeneratedRecord) {
  CKVDoubleProp source;
  CKVDoubleProp cell;
  cell.SetReferenced();
  KVFormula& fresh = cell.PrepareLinkFormula();
  EXPECT_TRUE(fresh.Tokens().empty());
  EXPECT_TRUE(fresh.HasFlag(kFormulaReferenced));
  // This call sets the generated flag, and without it the next PrepareLinkFormula would start
  // over.
  fresh.SetLinkValue(&source, 0.5, 1);
  KVFormula& again = cell.PrepareLinkFormula();
  EXPECT_EQ(&again, &fresh);
  again.SetLinkValue(&source, 0.25, 1);
  // Three tokens, not six: the second link value replaced the factor and appended nothing.
  EXPECT_EQ(cell.GetFormula()->Tokens().size(), 3u);
  EXPECT_TRUE(cell.HasLinkFormula());

  cell.GetFormula()->ClearFlag(kFormulaGenerated);
  KVFormula& replaced = cell.PrepareLinkFormula();
  EXPECT_TRUE(replaced.Tokens().empty());
  EXPECT_TRUE(replaced.HasFlag(kFormulaReferenced));
}

// Assign makes the target match the source in value, formula and marks, and replaces what the
// target had.
TEST(CellAssign, CopiesFormulaOrMarks) {
  CKVDoubleProp source;
  source.SetDouble(2.0);
  source.SetFormula(ConstantFormula(9.0, kFormulaGuarded));
  source.SetRowMark();
  CKVDoubleProp target;
  target.SetReferenced();
  target.Assign(source);
  ASSERT_TRUE(target.HasFormula());
  // The target gets its own copy of the formula, so changing or freeing one leaves the other
  // alone.
  EXPECT_NE(target.GetFormula(), source.GetFormula());
  EXPECT_EQ(target.GetFormula()->GetFlags(), source.GetFormula()->GetFlags());
  // The target's earlier mark is gone because the source does not have it; marks are replaced, not
  // merged.
  EXPECT_FALSE(target.IsReferenced());
  EXPECT_EQ(target.GetDouble(), 2.0);

  CKVDoubleProp plain;
  plain.SetRowMark();
  // A source without a formula removes the target's formula and passes its marks on directly.
  target.Assign(plain);
  EXPECT_FALSE(target.HasFormula());
  EXPECT_TRUE(target.HasRowMark());

  std::unique_ptr<CKVProperty> clone = source.Clone();
  EXPECT_EQ(clone->GetKindCode(), kKindDoubleProp);
  EXPECT_TRUE(clone->HasFormula());
  EXPECT_TRUE(clone->HasRowMark());
  EXPECT_EQ(clone->GetDouble(), 2.0);

  // An event cell has no value to copy, but its clone must carry the formula. Assigning from a
  // double cell brings nothing over, because the kind check comes before the formula too.
  CKVEventProp event;
  event.SetFormula(ConstantFormula(1.0));
  std::unique_ptr<CKVProperty> eventClone = event.Clone();
  EXPECT_TRUE(eventClone->HasFormula());
  CKVEventProp untouched;
  untouched.Assign(source);
  EXPECT_FALSE(untouched.HasFormula());
}

TEST(CellFormulaText, ComesFromTheEngine) {
  ScopedFakeEngine scope;
  CKVDoubleProp cell;
  EXPECT_EQ(cell.GetFormulaText(), u"No Formula");
  cell.SetFormula(ConstantFormula(1.0, kFormulaGuarded));
  // The leading equals sign comes from the guarded flag; the rest is the fake engine's fixed text.
  EXPECT_EQ(cell.GetFormulaText(), u"=Width*0.5");
  cell.Clear(false);
  EXPECT_FALSE(cell.HasFormula());
}

}  // namespace
