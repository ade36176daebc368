#include "formula/formula_engine_context.h"

#include "formula/formula_compile_env.h"
#include "formula/formula_functions.h"
#include "formula/formula_parser.h"
#include "formula/formula_scanner.h"
#include "formula/formula_text_writer.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/property.h"

namespace {

// Evaluates and writes with the core; compiles through the registered environment, and without
// one behaves as a model without an engine does.
class FormulaCoreEngine final : public KVFormulaEngine {
 public:
  explicit FormulaCoreEngine(KVFormulaEngineContext& context) : m_context(context) {}

  void EvaluateToken(const KVFormula& formula, int32_t root, KVFormulaValue& result) override {
    EvaluateFormula(formula, root, result);
  }
  std::u16string TokenText(const KVFormula& formula, int32_t index) override {
    return WriteFormulaText(formula, index);
  }
  bool Compile(const std::u16string* text, CKVProperty* cell, CKVSIOwner* owner,
               int32_t propertyId, bool registerDependencies) override {
    KVFormulaCompileEnv* env = m_context.CompileEnv();
    if (env == nullptr || cell == nullptr || !cell->IsKindOf(kKindLinkProperty)) return false;
    return env->CompileFormula(text, static_cast<CKVLinkProperty*>(cell), owner, propertyId,
                               registerDependencies);
  }
  bool RegisterBoundFormula(CKVProperty* cell, CKVSIOwner* owner, int32_t propertyId,
                            bool registerDependencies) override {
    KVFormulaCompileEnv* env = m_context.CompileEnv();
    if (env == nullptr || cell == nullptr || !cell->IsKindOf(kKindLinkProperty)) return false;
    return env->RegisterBoundFormula(static_cast<CKVLinkProperty*>(cell), owner, propertyId,
                                     registerDependencies);
  }
  int32_t GetCompileError() const override {
    const KVFormulaCompileEnv* env = m_context.CompileEnv();
    return env != nullptr ? env->GetError() : 0;
  }
  void SetCompileError(int32_t code) override {
    if (KVFormulaCompileEnv* env = m_context.CompileEnv()) env->SetError(code);
  }
  void ResetCompileState() override {
    if (KVFormulaCompileEnv* env = m_context.CompileEnv()) env->ResetCopyMap();
  }
  void AddCopiedObject(int32_t oldId, int32_t newId) override {
    if (KVFormulaCompileEnv* env = m_context.CompileEnv()) env->AddCopiedObject(oldId, newId);
  }
  int32_t MapCopiedObject(int32_t id) const override {
    const KVFormulaCompileEnv* env = m_context.CompileEnv();
    return env != nullptr ? env->MapCopiedObject(id) : id;
  }

 private:
  KVFormulaEngineContext& m_context;  // not owned: the context owns this engine
};

std::unique_ptr<KVFormulaEngineContext>& ContextSlot() {
  FormulaContext();  // made first, so it is still there when the slot's context goes at exit
  static std::unique_ptr<KVFormulaEngineContext> slot;
  return slot;
}

}  // namespace

KVFormulaEngineContext::KVFormulaEngineContext()
    : m_engine(std::make_unique<FormulaCoreEngine>(*this)),
      m_scanner(std::make_unique<FormulaScanner>()),
      m_evaluation(MakeFormulaEvaluationState()),
      m_parseStacks(MakeFormulaParseStacks()),
      m_functions(CoreFormulaFunctions()) {}

KVFormulaEngineContext::~KVFormulaEngineContext() {
  // The model must not keep calling an engine that is gone.
  if (FormulaContext().engine == m_engine.get()) FormulaContext().engine = nullptr;
}

KVFormulaEngineContext& FormulaEngineContext() {
  std::unique_ptr<KVFormulaEngineContext>& slot = ContextSlot();
  if (!slot) slot = std::make_unique<KVFormulaEngineContext>();
  return *slot;
}

bool ResetFormulaEngineContext() {
  std::unique_ptr<KVFormulaEngineContext>& slot = ContextSlot();
  const bool installed = slot && FormulaContext().engine == &slot->Engine();
  slot.reset();
  return installed;
}

void ForgetFormulaCompileEnv(const KVFormulaCompileEnv* env) {
  std::unique_ptr<KVFormulaEngineContext>& slot = ContextSlot();
  if (slot && slot->CompileEnv() == env) slot->SetCompileEnv(nullptr);
}
