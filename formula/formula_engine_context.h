// The formula library's process-wide state in one object, and its installation into the model.
//
// The context owns the engine the model calls (compile, evaluate, write), the global compiler
// with the scanner it reads from, and the evaluator's and the parser's stacks, which are kept
// between uses so that compiling and evaluating do not allocate them again. The program calls
// InstallFormulaEngine once at start-up; tests put everything back with ResetFormulaEngine.
#pragma once

#include <memory>

class CKVTableCompiler;
class FormulaScanner;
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
  CKVTableCompiler& Compiler() { return *m_compiler; }
  FormulaEvaluationState& Evaluation() { return *m_evaluation; }
  FormulaParseStacks& ParseStacks() { return *m_parseStacks; }

 private:
  std::unique_ptr<KVFormulaEngine> m_engine;
  // The scanner outlives the compiler, which lets go of it when it is destroyed.
  std::unique_ptr<FormulaScanner> m_scanner;
  std::unique_ptr<CKVTableCompiler> m_compiler;
  std::unique_ptr<FormulaEvaluationState, FormulaEvaluationStateDeleter> m_evaluation;
  std::unique_ptr<FormulaParseStacks, FormulaParseStacksDeleter> m_parseStacks;
};

// The formula library's one context.
KVFormulaEngineContext& FormulaEngineContext();

// Installs the context's engine into the model's formula context. Calling it again changes
// nothing.
void InstallFormulaEngine();

// Replaces the context by a fresh one (empty copy map, scanner and stacks); the model's engine
// follows if it was the old context's.
void ResetFormulaEngine();
