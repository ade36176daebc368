#include "formula/live/live_formula_context.h"

#include "formula/formula_engine_context.h"
#include "formula/live/table_compiler.h"
#include "model/cells/formulas/formula_interface.h"

namespace {

std::unique_ptr<KVLiveFormulaContext>& LiveContextSlot() {
  // The core's context is made first, so it is still there when the slot's context goes at exit.
  FormulaEngineContext();
  static std::unique_ptr<KVLiveFormulaContext> slot;
  return slot;
}

}  // namespace

KVLiveFormulaContext::KVLiveFormulaContext() : m_compiler(std::make_unique<CKVTableCompiler>()) {}

KVLiveFormulaContext::~KVLiveFormulaContext() {
  // The core's engine must not keep compiling through a compiler that is gone.
  ForgetFormulaCompileEnv(m_compiler.get());
}

KVLiveFormulaContext& LiveFormulaContext() {
  std::unique_ptr<KVLiveFormulaContext>& slot = LiveContextSlot();
  if (!slot) slot = std::make_unique<KVLiveFormulaContext>();
  return *slot;
}

void InstallFormulaEngine() {
  KVFormulaEngineContext& core = FormulaEngineContext();
  RegisterLiveFormulaFunctions();
  core.SetCompileEnv(&LiveFormulaContext().Compiler());
  FormulaContext().engine = &core.Engine();
}

void ResetFormulaEngine() {
  LiveContextSlot().reset();
  if (ResetFormulaEngineContext()) InstallFormulaEngine();
}
