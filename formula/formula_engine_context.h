// The formula core's process-wide state in one object.
//
// The context owns the engine the model calls (compile, evaluate, write), the scanner, the
// evaluator's and the parser's stacks, which are kept between uses so that compiling and
// evaluating do not allocate them again, and the table of function handlers. What reaches live
// objects is registered here by the library that serves them: its compile environment, through
// which the engine compiles, and the handlers of the functions of objects. That library installs
// the engine into the model; tests put everything back with ResetFormulaEngineContext.
#pragma once

#include <memory>

#include "formula/formula_functions.h"

class FormulaScanner;
class KVFormulaCompileEnv;
class KVFormulaEngine;
struct FormulaEvaluationState;
struct FormulaParseStacks;

struct FormulaEvaluationStateDeleter {
  void operator()(FormulaEvaluationState* state) const;
};
struct FormulaParseStacksDeleter {
  void operator()(FormulaParseStacks* stacks) const;
};

class KVFormulaEngineContext {
 public:
  KVFormulaEngineContext();
  ~KVFormulaEngineContext();
  KVFormulaEngineContext(const KVFormulaEngineContext&) = delete;
  KVFormulaEngineContext& operator=(const KVFormulaEngineContext&) = delete;

  KVFormulaEngine& Engine() { return *m_engine; }
  FormulaScanner& Scanner() { return *m_scanner; }
  FormulaEvaluationState& Evaluation() { return *m_evaluation; }
  FormulaParseStacks& ParseStacks() { return *m_parseStacks; }
  // The handlers the evaluator calls: the core's own, and those registered since
  // (RegisterFormulaFunction).
  KVFormulaFunctionTable& Functions() { return m_functions; }

  // The environment the engine compiles cells through (not owned; null: nothing compiles).
  KVFormulaCompileEnv* CompileEnv() const { return m_compileEnv; }
  void SetCompileEnv(KVFormulaCompileEnv* env) { m_compileEnv = env; }

 private:
  std::unique_ptr<KVFormulaEngine> m_engine;
  std::unique_ptr<FormulaScanner> m_scanner;
  std::unique_ptr<FormulaEvaluationState, FormulaEvaluationStateDeleter> m_evaluation;
  std::unique_ptr<FormulaParseStacks, FormulaParseStacksDeleter> m_parseStacks;
  KVFormulaFunctionTable m_functions;
  KVFormulaCompileEnv* m_compileEnv = nullptr;
};

// The formula core's one context.
KVFormulaEngineContext& FormulaEngineContext();

// Replaces the context by a fresh one (scanner, stacks, the core's functions only, no compile
// environment). Answers whether the old context's engine was the model's; the model then has no
// engine until one is installed again.
bool ResetFormulaEngineContext();

// Takes the environment back from the context if it holds it, without making a context: for an
// environment that goes away (at exit too).
void ForgetFormulaCompileEnv(const KVFormulaCompileEnv* env);
