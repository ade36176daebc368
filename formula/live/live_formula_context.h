// The formula library of live objects: its process-wide state, and the installation of the
// formula engine into the model.
//
// The live context owns the table compiler, the compile environment through which the core's
// engine reaches documents, shapes and scripts. InstallFormulaEngine registers it and the
// functions of objects with the formula core and hands the core's engine to the model; the
// program calls it once at start-up, tests put everything back with ResetFormulaEngine.
#pragma once

#include <memory>

class CKVTableCompiler;

class KVLiveFormulaContext {
 public:
  KVLiveFormulaContext();
  ~KVLiveFormulaContext();
  KVLiveFormulaContext(const KVLiveFormulaContext&) = delete;
  KVLiveFormulaContext& operator=(const KVLiveFormulaContext&) = delete;

  CKVTableCompiler& Compiler() { return *m_compiler; }

 private:
  std::unique_ptr<CKVTableCompiler> m_compiler;
};

// The live formula library's one context.
KVLiveFormulaContext& LiveFormulaContext();

// Registers the functions of objects and the live context's compiler with the formula core and
// installs the core's engine into the model's formula context. Calling it again enters the same
// again.
void InstallFormulaEngine();

// Replaces the live context and the core's context by fresh ones (empty copy map, scanner and
// stacks); the model's engine follows if it was the old one.
void ResetFormulaEngine();

// Enters the functions of objects (_WORLDX ... _CALLTHIS, _SETF) in the core's function table.
void RegisterLiveFormulaFunctions();
