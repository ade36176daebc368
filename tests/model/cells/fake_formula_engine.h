// A stand-in for the formula library in model tests: pushes constants, multiplies, and writes a
// fixed text.
#pragma once

#include <string>

#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"

class FakeFormulaEngine : public KVFormulaEngine {
 public:
  void EvaluateToken(const KVFormula& formula, int32_t root, KVFormulaValue& result) override {
    EvaluateAt(formula, root, result);
  }

  std::u16string TokenText(const KVFormula&, int32_t) override { return text; }

  int evaluations = 0;
  int32_t errorForOtherOpcodes = kFormulaErrorFunction;
  std::u16string text = u"Width*0.5";

 private:
  // Evaluates the expression ending at `cursor`, moving the cursor back over its tokens.
  void EvaluateAt(const KVFormula& formula, int32_t& cursor, KVFormulaValue& result) {
    ++evaluations;
    const KVToken& token = formula.Tokens()[cursor--];
    if (token.GetOpcode() == kvformula::kOpMultiply) {
      KVFormulaValue right;
      KVFormulaValue left;
      EvaluateAt(formula, cursor, right);
      EvaluateAt(formula, cursor, left);
      right.ConvertTo(kTagDouble);
      left.ConvertTo(kTagDouble);
      result.SetDouble(left.GetDoubleValue() * right.GetDoubleValue());
    } else if (token.GetOpcode() == kvformula::kOpPush && token.GetValue() != nullptr) {
      result = *token.GetValue();
    } else {
      FormulaError() = errorForOtherOpcodes;
    }
  }
};

// Installs a fake engine for one test and leaves a clean formula context behind.
class ScopedFakeEngine {
 public:
  ScopedFakeEngine() {
    FormulaContext() = KVFormulaContext{};
    FormulaContext().engine = &engine;
  }
  ~ScopedFakeEngine() { FormulaContext() = KVFormulaContext{}; }
  FakeFormulaEngine engine;
};
