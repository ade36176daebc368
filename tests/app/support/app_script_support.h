// Runs Kalvenstrom Basic programs that reach windows and menus: the program is the application's
// (installed as the application level), sees the objects a test hands it by name, and writes the
// Trace statement's texts and the reported errors where the test reads them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/program.h"
#include "script/script_error.h"
#include "script/script_level.h"
#include "script/vm/run_time.h"
#include "shell/script/window_menu_script_classes.h"

class AppScriptLevel : public CKVScriptLevel {
 public:
  explicit AppScriptLevel(int32_t kind) : CKVScriptLevel(kind) {}
  struct NamedObject {
    std::string name;
    void* object = nullptr;
    std::string className;
  };
  bool RegisterSymbols() override {
    if (GetLevelKind() == kApplication && !CKVScriptLevel::RegisterSymbols()) return false;
    for (const NamedObject& named : objects) {
      if (!DefineObjectVariable(named.name, named.object, named.className, true)) return false;
    }
    return true;
  }
  void WriteOutput(const std::u16string& text) override { trace += kvplatform::Utf16ToUtf8String(text) + "\n"; }
  std::vector<NamedObject> objects;
  std::string trace;
};

class AppMessageRecorder : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    messages.push_back(kvplatform::Utf16ToUtf8String(text));
    return 1;
  }
  std::vector<std::string> messages;
};

struct AppScriptRun {
  std::string trace;
  std::vector<std::string> errors;  // compile errors, then reported run-time errors
};

class AppScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScriptEngine();
    RegisterWindowMenuScriptClasses();
    SetScriptMessageSink(&m_messages);
  }
  void TearDown() override {
    SetApplicationLevel(nullptr);
    SetScriptMessageSink(nullptr);
    m_app.reset();
    ResetScriptEngine();
  }

  // Compiles and runs the source as the application's program, which stays installed (and
  // running) after the run so that menu commands can call its procedures.
  AppScriptRun Run(const std::string& source, const std::vector<AppScriptLevel::NamedObject>& objects = {}) {
    SetApplicationLevel(nullptr);
    m_app = std::make_unique<AppScriptLevel>(CKVScriptLevel::kApplication);
    m_app->objects = objects;
    AppScriptRun run;
    if (!m_app->CreateProgram(nullptr, 16, 32)) return run;
    SetApplicationLevel(m_app.get());
    CBProgram& program = *m_app->GetProgram();
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    const size_t reported = m_messages.messages.size();
    const int result = program.Compile([&run](const std::u16string& text, const CBErrItem* item) {
      if (item != nullptr) run.errors.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    if (result == CBProgram::kCompiled) program.Run(ScriptPermission::kAllowed);
    for (size_t i = reported; i < m_messages.messages.size(); ++i) run.errors.push_back(m_messages.messages[i]);
    run.trace = m_app->trace;
    return run;
  }

  AppMessageRecorder m_messages;
  std::unique_ptr<AppScriptLevel> m_app;
};
