#include "formula/formula_engine.h"

#include "formula/formula_evaluator.h"
#include "formula/formula_text_writer.h"
#include "formula/table_compiler.h"
#include "model/formula.h"
#include "model/formula_engine.h"
#include "model/property.h"
#include "model/si_owner.h"

namespace {

class Engine final : public KVFormulaEngine {
 public:
  void EvaluateToken(KVFormula& formula, int32_t& cursor, KVFormulaValue& result) override {
    EvaluateFormula(formula, cursor, result);
    cursor = 0;  // the whole expression before the root was consumed
  }
  std::u16string TokenText(const KVFormula& formula, int32_t index) override {
    return WriteFormulaText(formula, index);
  }
};

class Compiler final : public KVFormulaCompilerHook {
 public:
  bool Compile(const std::u16string* text, CKVProperty* cell, CKVSIOwner* owner, KVPropertyId id,
               bool registerDependencies) override {
    if (cell == nullptr || !cell->IsKindOf(kKindLinkProperty)) return false;
    return CompileFormula(text, static_cast<CKVLinkProperty*>(cell), owner, id,
                          registerDependencies);
  }
  int32_t GetError() const override { return GetFormulaCompiler().GetError(); }
  void SetError(int32_t code) override { GetFormulaCompiler().SetError(code); }
  void ResetState() override { ResetCompilerState(); }
  void AddCopiedObject(int32_t oldId, int32_t newId) override {
    GetFormulaCompiler().AddCopiedObject(oldId, newId);
  }
};

}  // namespace

void InstallFormulaEngine() {
  static Engine engine;
  static Compiler compiler;
  FormulaContext().engine = &engine;
  FormulaCompilerHook() = &compiler;
}
