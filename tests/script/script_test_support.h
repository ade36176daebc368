// Shared fixture of the script tests: fresh process-wide compiler, error and stack state for every
// test, and a one-call compile that answers the listing and the reported messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/pointer_handles.h"
#include "platform/ui_host.h"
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

// A level that records the output statement's texts, as the application's output window would.
class RecordingLevel : public CKVScriptLevel {
 public:
  explicit RecordingLevel(int32_t kind = kApplication) : CKVScriptLevel(kind) {}
  void WriteOutput(const std::u16string& text) override { trace += kvplatform::Utf16ToUtf8String(text) + "\n"; }
  std::string trace;
};

// Records message boxes instead of showing them; answers with a fixed button.
class RecordingHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override {
    messages.push_back(kvplatform::Utf16ToUtf8String(text));
    titles.push_back(kvplatform::Utf16ToUtf8String(title));
    lastFlags = flags;
    return answer;
  }
  std::optional<std::u16string> InputBox(const kvplatform::InputBoxRequest& request) override {
    prompts.push_back(kvplatform::Utf16ToUtf8String(request.prompt));
    return entered;
  }
  std::optional<std::vector<std::u16string>> ShowFileDialog(const kvplatform::FileDialogRequest& request) override {
    fileDialogs.push_back(request);
    return chosenPaths;
  }
  void Beep() override { ++beeps; }
  // Asks the program to end at the pump that follows `quitAfterPumps` others (never when negative).
  kvplatform::PumpResult PumpMessages() override {
    return quitAfterPumps >= 0 && pumps++ >= quitAfterPumps ? kvplatform::PumpResult::kQuit
                                                             : kvplatform::PumpResult::kIdle;
  }
  int quitAfterPumps = -1;
  int pumps = 0;
  std::vector<std::string> messages;
  std::vector<std::string> titles;
  std::vector<std::string> prompts;
  std::optional<std::u16string> entered;
  std::vector<kvplatform::FileDialogRequest> fileDialogs;
  std::optional<std::vector<std::u16string>> chosenPaths;  // nothing: the dialog is cancelled
  int answer = 1;
  int lastFlags = 0;
  int beeps = 0;
};

struct RunOutcome {
  std::string output;              // console output (PRINT without a file number)
  std::string trace;               // texts of the output statement
  std::vector<std::string> errors;  // compile errors and reported run-time errors
};

// Compiles and runs programs in an application-level program with the language constants; the
// console is a temporary file.
class ScriptRunTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    SetScriptMessageSink(&host_);
    console_ = std::tmpfile();
    GetScriptFileTable().SetConsole(nullptr, console_);
  }
  void TearDown() override {
    GetScriptFileTable().SetConsole(nullptr, nullptr);
    if (console_ != nullptr) std::fclose(console_);
    SetScriptMessageSink(nullptr);
    level_.reset();
    ScriptTest::TearDown();
  }

  RunOutcome Run(const std::string& source) {
    level_ = std::make_unique<RecordingLevel>();
    RunOutcome outcome;
    if (!level_->CreateProgram(nullptr, 16, 32)) return outcome;
    CBProgram& program = *level_->GetProgram();
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    const size_t reported = host_.messages.size();
    const int result = program.Compile([&outcome](const std::u16string& text, const CBErrItem* item) {
      if (item != nullptr) outcome.errors.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    if (result == CBProgram::kCompiled) program.Run(ScriptPermission::kAllowed);
    for (size_t i = reported; i < host_.messages.size(); ++i) outcome.errors.push_back(host_.messages[i]);
    outcome.output = ConsoleText();
    outcome.trace = level_->trace;
    return outcome;
  }

  // The console output so far, emptied.
  std::string ConsoleText() {
    std::fflush(console_);
    std::rewind(console_);
    std::string text;
    for (int c = std::fgetc(console_); c != EOF; c = std::fgetc(console_)) text += static_cast<char>(c);
    std::fclose(console_);
    console_ = std::tmpfile();
    GetScriptFileTable().SetConsole(nullptr, console_);
    return text;
  }

  RecordingHost host_;
  std::FILE* console_ = nullptr;
  std::unique_ptr<RecordingLevel> level_;
};

