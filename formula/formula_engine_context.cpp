#include "formula/formula_engine_context.h"

#include "formula/formula_evaluator.h"
#include "formula/formula_parser.h"
#include "formula/formula_scanner.h"
#include "formula/formula_text_writer.h"
#include "formula/table_compiler.h"
#include "model/cells/formula.h"
#include "model/cells/formula_interface.h"
#include "model/cells/property.h"

namespace {

class FormulaLibraryEngine final : public KVFormulaEngine {
 public:
  void EvaluateToken(const KVFormula& formula, int32_t root, KVFormulaValue& result) override {
    EvaluateFormula(formula, root, result);
  }
  std::u16string TokenText(const KVFormula& formula, int32_t index) override {
    return WriteFormulaText(formula, index);
  }
  bool Compile(const std::u16string* text, CKVProperty* cell, CKVSIOwner* owner,
               int32_t propertyId, bool registerDependencies) override {
    if (cell == nullptr || !cell->IsKindOf(kKindLinkProperty)) return false;
    return CompileFormula(text, static_cast<CKVLinkProperty*>(cell), owner, propertyId,
                          registerDependencies);
  }
  bool RegisterBoundFormula(CKVProperty* cell, CKVSIOwner* owner, int32_t propertyId,
                            bool registerDependencies) override {
    if (cell == nullptr || !cell->IsKindOf(kKindLinkProperty)) return false;
    return GetFormulaCompiler().RegisterBoundFormula(static_cast<CKVLinkProperty*>(cell), owner,
                                                     propertyId, registerDependencies);
  }
  int32_t GetCompileError() const override { return GetFormulaCompiler().GetError(); }
  void SetCompileError(int32_t code) override { GetFormulaCompiler().SetError(code); }
  void ResetCompileState() override { ResetCompilerState(); }
  void AddCopiedObject(int32_t oldId, int32_t newId) override {
    GetFormulaCompiler().AddCopiedObject(oldId, newId);
  }
  int32_t MapCopiedObject(int32_t id) const override {
    return GetFormulaCompiler().MapCopiedObject(id);
  }
};

std::unique_ptr<KVFormulaEngineContext>& ContextSlot() {
  FormulaContext();  // made first, so it is still there when the slot's context goes at exit
  static std::unique_ptr<KVFormulaEngineContext> slot;
  return slot;
}

}  // namespace

KVFormulaEngineContext::KVFormulaEngineContext()
    : m_engine(std::make_unique<FormulaLibraryEngine>()),
      m_scanner(std::make_unique<FormulaScanner>()),
      m_compiler(std::make_unique<CKVTableCompiler>()),
      m_evaluation(MakeFormulaEvaluationState()),
      m_parseStacks(MakeFormulaParseStacks()) {}

KVFormulaEngineContext::~KVFormulaEngineContext() {
  // The model must not keep calling an engine that is gone.
  if (FormulaContext().engine == m_engine.get()) FormulaContext().engine = nullptr;
}

KVFormulaEngineContext& FormulaEngineContext() {
  std::unique_ptr<KVFormulaEngineContext>& slot = ContextSlot();
  if (!slot) slot = std::make_unique<KVFormulaEngineContext>();
  return *slot;
}

void InstallFormulaEngine() { FormulaContext().engine = &FormulaEngineContext().Engine(); }

void ResetFormulaEngine() {
  std::unique_ptr<KVFormulaEngineContext>& slot = ContextSlot();
  const bool installed = slot && FormulaContext().engine == &slot->Engine();
  slot.reset();
  if (installed) InstallFormulaEngine();
}
