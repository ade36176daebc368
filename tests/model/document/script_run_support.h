// Runs Kalvenstrom Basic programs against a real document, as kvbrun runs a file: the program is
// the document's own script, which sees the document as `thisDoc`; the Trace statement's texts
// and the reported run-time errors are collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/scripts/container_script.h"
#include "model/document/document.h"
#include "model/document/scripts/document_script.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/script_error.h"
#include "script/script_level.h"

// A document whose script output goes to a trace; a test may give it a view.
class TracingDocument : public CKVDocument {
 public:
  void WriteOutput(const std::u16string& text) override {
    trace += kvplatform::Utf16ToUtf8String(text) + "\n";
  }
  // Object variables the program sees beside `thisDoc`.
  struct ExtraObject {
    std::string name;
    void* object = nullptr;
    std::string className;
  };
  bool RegisterSymbols() override {
    if (!CKVDocument::RegisterSymbols()) return false;
    for (const ExtraObject& extra : extraObjects) {
      if (!DefineObjectVariable(extra.name, extra.object, extra.className, true)) return false;
    }
    return true;
  }
  CKVView* GetFirstView() override { return view; }
  std::string trace;
  std::vector<ExtraObject> extraObjects;
  CKVView* view = nullptr;
};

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
    document.ClearScript();
    SetScriptMessageSink(nullptr);
    ResetScriptEngine();
  }

  ScriptRun Run(const std::string& source) {
    ScriptRun run;
    // New tables: `thisDoc` is defined again, now that the class DOCUMENT is known.
    document.ResetProgram(16, 32);
    document.trace.clear();
    CBProgram& program = *document.GetProgram();
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    const size_t reported = m_host.messages.size();
    const int result = program.Compile([&run](const std::u16string& text, const CBErrItem*) {
      run.errors.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    if (result == CBProgram::kCompiled) program.Run(ScriptPermission::kAllowed);
    for (size_t i = reported; i < m_host.messages.size(); ++i) run.errors.push_back(m_host.messages[i]);
    run.trace = document.trace;
    return run;
  }

  TracingDocument document;
  ErrorRecordingHost m_host;
};
