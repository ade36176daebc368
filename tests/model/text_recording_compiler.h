// A formula compiler that only records the texts the model asks it to compile, installed for the
// life of a ScopedCompiler.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/si_owner.h"

class TextRecordingCompiler : public KVFormulaCompilerHook {
 public:
  bool Compile(const std::u16string* text, CKVProperty*, CKVSIOwner*, KVPropertyId id,
               bool) override {
    texts.push_back({id, *text});
    return true;
  }
  int32_t GetError() const override { return 0; }
  void SetError(int32_t) override {}
  void ResetState() override {}
  void AddCopiedObject(int32_t, int32_t) override {}
  std::vector<std::pair<KVPropertyId, std::u16string>> texts;
};

class ScopedCompiler {
 public:
  ScopedCompiler() : m_saved(FormulaCompilerHook()) { FormulaCompilerHook() = &compiler; }
  ~ScopedCompiler() { FormulaCompilerHook() = m_saved; }
  ScopedCompiler(const ScopedCompiler&) = delete;
  ScopedCompiler& operator=(const ScopedCompiler&) = delete;
  TextRecordingCompiler compiler;

 private:
  KVFormulaCompilerHook* m_saved;
};
