// Shared fixture of the script tests: fresh process-wide compiler, error and stack state for every
// test, and a one-call compile that answers the listing and the reported messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/compile_context.h"
#include "script/date_record.h"
#include "script/disassembler.h"
#include "script/object_references.h"
#include "script/program.h"
#include "script/run_time.h"
#include "script/script_files.h"
#include "script/script_error.h"
#include "script/script_level.h"
#include "script/script_machine.h"
#include "script/value_stack.h"

inline void ResetScriptState() {
  GetScriptCompileContext().Reset();
  CBError& error = GetScriptError();
  error.ClearErrorList();
  error.ClearCurrent();
  error.ResetFrames();
  error.SetCallback(nullptr);
  CBStack& stack = GetScriptValueStack();
  stack.ClearAll();
  stack.Resize(CBStack::kDefaultSlots);
  GetClassTable().DeleteAll();
  GetScriptLocale() = ScriptLocale();
  GetScriptMachine().Reset();
  GetScriptObjectReferences().Clear();
  CloseAllScriptFiles();
  InstallScriptRunTime();
}

// A script level with a title, as documents and pages have.
class TitledLevel : public CKVScriptLevel {
 public:
  explicit TitledLevel(std::u16string title, int32_t kind = kDocument)
      : CKVScriptLevel(kind), title_(std::move(title)) {}
  std::u16string GetScriptTitle() override { return title_; }

 private:
  std::u16string title_;
};

struct CompileOutcome {
  int result = 0;
  std::string listing;
  std::vector<std::string> messages;  // every text the error callback received
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetScriptState(); }
  void TearDown() override { ResetScriptState(); }

  // Compiles the text in a program of its own (root unless a parent is given).
  CompileOutcome CompileText(const std::string& source, CBProgram* parent = nullptr,
                             uint32_t function_buckets = 16, uint32_t symbol_buckets = 32) {
    program_ = std::make_unique<CBProgram>(nullptr, parent, function_buckets, symbol_buckets);
    return CompileProgram(*program_, source);
  }

  CompileOutcome CompileProgram(CBProgram& program, const std::string& source) {
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    CompileOutcome outcome;
    outcome.result = program.Compile([&outcome](const std::u16string& text, const CBErrItem*) {
      outcome.messages.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    outcome.listing = DisassembleProgram(program);
    return outcome;
  }

  std::unique_ptr<CBProgram> program_;
};
