// An application with a shell made of lists (documents, libraries) that records what the script
// members asked of it, a message-box factory that answers as told, and a fixture that runs every
// test in its own per-user folders with a fresh script engine and application state.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base/model_context.h"
#include "model/document/document.h"
#include "model/pictures/resource/uuid_generator.h"
#include "platform/process_launch.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/program.h"
#include "script/script_error.h"
#include "script/vm/run_time.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/message_box.h"
#include "tests/support/temp_folder.h"

// A document whose Trace texts are kept.
class KVTracingAppDocument : public CKVDocument {
 public:
  // Every text is closed with a newline, so two texts 1 and 2 leave two full lines in the trace.
  void WriteOutput(const std::u16string& text) override { trace += kvplatform::Utf16ToUtf8String(text) + "\n"; }
  std::string trace;
};

// Tests fill the documents list themselves and keep ownership. Requests to open, import, save or
// show are noted in the public lists for the test to compare, and no file is touched.
class KVTestApplication : public CKVApplication {
 public:
  std::u16string GetVersionText() override { return u"test"; }
  void WriteOutput(const std::u16string& text) override { trace += kvplatform::Utf16ToUtf8String(text) + "\n"; }

  // Restarts the walk that GetNextDocument continues; both share m_next. With two documents the
  // calls give the first, the second, then null, and null again until the walk is restarted.
  CKVDocument* GetFirstDocument() override {
    m_next = 0;
    return GetNextDocument();
  }
  CKVDocument* GetNextDocument() override {
    return m_next < documents.size() ? documents[m_next++] : nullptr;
  }
  CKVDocument* GetDocumentAt(int32_t index) override {
    // Indexes count from 0. A negative one is turned away before the cast to an unsigned type, and
    // with two documents index 2 gives null.
    return index >= 0 && static_cast<size_t>(index) < documents.size() ? documents[static_cast<size_t>(index)]
                                                                        : nullptr;
  }
  int32_t GetDocumentCount() override { return static_cast<int32_t>(documents.size()); }
  bool CloseDocumentWithoutAsking(CKVDocument& document) override {
    // Takes the pointer out of the open list without deleting the document, which stays the test's
    // to free.
    std::erase(documents, &document);
    closed.push_back(&document);
    return true;
  }
  CKVDocument* OpenDocument(const std::u16string& path) override {
    openedPaths.push_back(path);
    return nullptr;
  }
  CKVDocument* ImportFile(const std::u16string& path, int32_t format, bool ask) override {
    // The import option is read at the moment of the call, so a later change to it does not alter
    // the record. The null returned tells the caller that no document came of it.
    imports.push_back({path, format, ask, GetImportOption()});
    return nullptr;
  }
  void SaveWorkspace(const std::u16string& path, int32_t fileKind, bool ask) override {
    workspaces.push_back({path, fileKind, ask, false});
  }
  bool ShowLibrary(CKVLibrary* library) override {
    shownLibrary = library;
    return true;
  }

  // Shared by imports and workspaces: number holds the import format in one and the file kind in
  // the other. Workspace entries carry option as false.
  struct FileCall {
    std::u16string path;
    int32_t number;
    bool ask;
    bool option;
  };
  std::vector<CKVDocument*> documents;  // not owned
  std::vector<CKVDocument*> closed;
  std::vector<std::u16string> openedPaths;
  std::vector<FileCall> imports;
  std::vector<FileCall> workspaces;
  CKVLibrary* shownLibrary = nullptr;
  std::string trace;

 private:
  size_t m_next = 0;
};

// Answers without showing a window, so a test never waits for a user. Set answer before the code
// under test asks; it stays in force for later questions as well.
class KVAnsweringMessageBoxes : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    asked.push_back(request);
    return answer;
  }
  int answer = kvplatform::kAnswerNo;
  std::vector<KVMessageBoxRequest> asked;
};

// Records the programs the code under test starts instead of starting them.
class KVRecordingProgramStarter : public kvplatform::ProgramStarter {
 public:
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
    kvplatform::ProgramFailure whenFailed;  // what the program's bad end would be told to
  };
  bool StartProgram(const std::u16string& program, const std::vector<std::string>& arguments,
                    kvplatform::ProgramFailure whenFailed) override {
    // Recorded even when starts is false, so a test can check a refused start too. The failure
    // callback is kept, not called; a test may call it to play a program that ends badly.
    started.push_back({kvplatform::Utf16ToUtf8String(program), arguments, std::move(whenFailed)});
    return starts;
  }
  bool CanStartProgram(const std::u16string& program) override { return program == runnable; }
  std::vector<Start> started;
  bool starts = true;        // what StartProgram answers
  std::u16string runnable;   // the one program CanStartProgram finds
};

// Collects the run-time errors a script reports.
class KVAppErrorHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    messages.push_back(kvplatform::Utf16ToUtf8String(text));
    return kvplatform::kAnswerOk;
  }
  std::vector<std::string> messages;
};

// Puts an environment variable back as it was when the object goes. The name is kept as a bare
// pointer, so pass a literal or something else that outlives the object.
class KVEnvironmentValue {
 public:
  explicit KVEnvironmentValue(const char* name) : m_name(name) {
    // Copied at once, because a later setenv may invalidate what getenv returned. A variable that
    // was not set leaves m_saved empty, and the destructor then unsets it instead of setting it to
    // an empty text.
    if (const char* value = std::getenv(name)) m_saved = value;
  }
  ~KVEnvironmentValue() {
    if (m_saved) {
      setenv(m_name, m_saved->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  void Set(const std::string& value) { setenv(m_name, value.c_str(), 1); }
  void Unset() { unsetenv(m_name); }

 private:
  const char* m_name;
  std::optional<std::string> m_saved;
};

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders are redirected before the resets, so whatever these look up already lies in the
    // test's own folder.
    m_dataHome.Set((m_folder.path() / "data").string());
    m_configHome.Set((m_folder.path() / "config").string());
    ResetScriptEngine();
    ResetAppContext();
    ModelContext() = KVModelContext();
    ResetUuidContext();  // start-up pointed it at this test's user folder
    kvplatform::SetCurrentUserSettings(nullptr);
    SetMessageBoxFactory(&boxes);
    SetScriptMessageSink(&errors);
  }
  void TearDown() override {
    // The sink and the factory point at members of this fixture, so they are detached before the
    // fixture is destroyed.
    SetScriptMessageSink(nullptr);
    SetMessageBoxFactory(nullptr);
    SetApplicationLevel(nullptr);
    ResetAppContext();
    ModelContext() = KVModelContext();
    kvplatform::SetCurrentUserSettings(nullptr);
    ResetScriptEngine();
  }

  std::filesystem::path Folder() const { return m_folder.path(); }
  // The data part must match the folder SetUp gives XDG_DATA_HOME; change the two together.
  std::filesystem::path UserDataFolder() const { return m_folder.path() / "data" / "Kalvenstrom"; }
  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends.
    // Binary mode writes the bytes unchanged.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Compiles and runs the source as the application script; the compile errors, then the
  // reported run-time errors.
  std::vector<std::string> RunAppScript(KVTestApplication& app, const std::string& source) {
    std::vector<std::string> failures;
    app.ClearScript();
    app.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    // Errors pile up over the whole test, so the count is taken before the run. With 2 messages
    // already there and 1 new one, the loop below copies index 2 alone.
    const size_t reported = errors.messages.size();
    const int result = app.GetProgram()->Compile([&](const std::u16string& text, const CBErrItem*) {
      failures.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    // A program that fails to compile is not run, and the result then holds what the compiler
    // reported.
    if (result == CBProgram::kCompiled) app.GetProgram()->Run(ScriptPermission::kAllowed);
    for (size_t i = reported; i < errors.messages.size(); ++i) failures.push_back(errors.messages[i]);
    return failures;
  }

  KVAnsweringMessageBoxes boxes;
  KVAppErrorHost errors;

 private:
  // Declared before the two environment values, so it is destroyed after them: the variables are
  // restored while the folder object still exists.
  TempFolder m_folder;
  KVEnvironmentValue m_dataHome{"XDG_DATA_HOME"};
  KVEnvironmentValue m_configHome{"XDG_CONFIG_HOME"};
};
