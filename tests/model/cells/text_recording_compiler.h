// A formula compiler that only records the texts the model asks it to compile, installed for the
// life of a ScopedCompiler.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/cells/formulas/formula_interface.h"

class TextRecordingCompiler : public KVFormulaEngine {
 public:
  bool Compile(const std::u16string* text, CKVProperty*, CKVSIOwner*, int32_t id,
               bool) override {
    texts.push_back({id, *text});
    return true;
  }
  std::vector<std::pair<int32_t, std::u16string>> texts;
};

class ScopedCompiler {
 public:
  ScopedCompiler() : m_saved(FormulaEngine()) { FormulaContext().engine = &compiler; }
  ~ScopedCompiler() { FormulaContext().engine = m_saved; }
  ScopedCompiler(const ScopedCompiler&) = delete;
  ScopedCompiler& operator=(const ScopedCompiler&) = delete;
  TextRecordingCompiler compiler;

 private:
  KVFormulaEngine* m_saved;
};
