// Runs Kalvenstrom Basic programs against a real document, as kvbrun runs a file: the program
// belongs to a document-level script with `thisDoc` bound to the document; the Trace statement's
// texts and the reported run-time errors are collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/container_script.h"
#include "model/document.h"
#include "model/document_script.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/program.h"
#include "script/run_time.h"
#include "script/script_error.h"
#include "script/script_level.h"

class TracingDocumentLevel : public CKVScriptLevel {
 public:
  TracingDocumentLevel() : CKVScriptLevel(kDocument) {}
  void WriteOutput(const std::u16string& text) override {
    trace += kvplatform::Utf16ToUtf8String(text) + "\n";
  }
  std::string trace;
};

class ErrorRecordingHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    messages.push_back(kvplatform::Utf16ToUtf8String(text));
    return 1;
  }
  std::vector<std::string> messages;
};

struct ScriptRun {
  std::string trace;
  std::vector<std::string> errors;  // compile errors, then reported run-time errors
};

class DocumentScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScriptEngine();
    RegisterDocumentScriptClass();
    RegisterContainerScriptClasses();
    SetScriptMessageSink(&m_host);
    document.InitNewDocument();
  }
  void TearDown() override {
    m_level.reset();
    SetScriptMessageSink(nullptr);
    ResetScriptEngine();
  }

  ScriptRun Run(const std::string& source) {
    ScriptRun run;
    m_level = std::make_unique<TracingDocumentLevel>();
    if (!m_level->CreateProgram(nullptr, 16, 32)) return run;
    m_level->DefineObjectVariable("thisDoc", &document, "DOCUMENT", true);
    CBProgram& program = *m_level->GetProgram();
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    const size_t reported = m_host.messages.size();
    const int result = program.Compile([&run](const std::u16string& text, const CBErrItem*) {
      run.errors.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    if (result == CBProgram::kCompiled) program.Run(ScriptPermission::kAllowed);
    for (size_t i = reported; i < m_host.messages.size(); ++i) run.errors.push_back(m_host.messages[i]);
    run.trace = m_level->trace;
    return run;
  }

  CKVDocument document;
  ErrorRecordingHost m_host;
  std::unique_ptr<TracingDocumentLevel> m_level;
};
