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
#include "script/compiler/compile_context.h"
#include "script/values/date_record.h"
#include "script/compiler/disassembler.h"
#include "script/vm/object_references.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/builtins/script_files.h"
#include "script/script_error.h"
#include "script/script_level.h"
#include "script/vm/script_machine.h"
#include "script/vm/value_stack.h"

// A script level with a title, as documents and pages have.
class TitledLevel : public CKVScriptLevel {
 public:
  explicit TitledLevel(std::u16string title, int32_t kind = kDocument)
      : CKVScriptLevel(kind), m_title(std::move(title)) {}
  std::u16string GetScriptTitle() override { return m_title; }

 private:
  std::u16string m_title;
};

struct CompileOutcome {
  int result = 0;
  std::string listing;
  std::vector<std::string> messages;  // every text the error callback received
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetScriptEngine(); }
  void TearDown() override { ResetScriptEngine(); }

  // Compiles the text in a program of its own (root unless a parent is given).
  CompileOutcome CompileText(const std::string& source, CBProgram* parent = nullptr,
                             uint32_t functionBuckets = 16, uint32_t symbolBuckets = 32) {
    m_program = std::make_unique<CBProgram>(nullptr, parent, functionBuckets, symbolBuckets);
    return CompileProgram(*m_program, source);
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

  std::unique_ptr<CBProgram> m_program;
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
    SetScriptMessageSink(&m_host);
    m_console = std::tmpfile();
    GetScriptFileTable().SetConsole(nullptr, m_console);
  }
  void TearDown() override {
    GetScriptFileTable().SetConsole(nullptr, nullptr);
    if (m_console != nullptr) std::fclose(m_console);
    SetScriptMessageSink(nullptr);
    m_level.reset();
    ScriptTest::TearDown();
  }

  RunOutcome Run(const std::string& source) {
    m_level = std::make_unique<RecordingLevel>();
    RunOutcome outcome;
    if (!m_level->CreateProgram(nullptr, 16, 32)) return outcome;
    CBProgram& program = *m_level->GetProgram();
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    const size_t reported = m_host.messages.size();
    const int result = program.Compile([&outcome](const std::u16string& text, const CBErrItem* item) {
      if (item != nullptr) outcome.errors.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    if (result == CBProgram::kCompiled) program.Run(ScriptPermission::kAllowed);
    for (size_t i = reported; i < m_host.messages.size(); ++i) outcome.errors.push_back(m_host.messages[i]);
    outcome.output = ConsoleText();
    outcome.trace = m_level->trace;
    return outcome;
  }

  // The console output so far, emptied.
  std::string ConsoleText() {
    std::fflush(m_console);
    std::rewind(m_console);
    std::string text;
    for (int c = std::fgetc(m_console); c != EOF; c = std::fgetc(m_console)) text += static_cast<char>(c);
    std::fclose(m_console);
    m_console = std::tmpfile();
    GetScriptFileTable().SetConsole(nullptr, m_console);
    return text;
  }

  RecordingHost m_host;
  std::FILE* m_console = nullptr;
  std::unique_ptr<RecordingLevel> m_level;
};

