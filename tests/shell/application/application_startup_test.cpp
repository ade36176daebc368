// The application object's start-up without a window: the per-user data folder, the registered
// classes, the application program with its constants, the application script file, and the
// search for files a script or a stored path names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/base/app_strings.h"
#include "model/base/model_context.h"
#include "model/base/shared_paths.h"
#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/compiler/symbol_table.h"
#include "script/program.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "tests/app/support/app_test_support.h"

namespace {

using ApplicationStartUpTest = AppFixture;

std::string Utf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

TEST_F(ApplicationStartUpTest, UserDataFolderFollowsXdgDataHomeElseHome) {
  struct UserFolderCase {
    const char* label;
    std::optional<std::string> dataHome;  // relative to the test folder when it does not start with '/'
    std::string expected;                 // below the test folder
  };
  const UserFolderCase cases[] = {
      {"absolute data home", "/data", "data/Kalvenstrom/"},
      {"data home with a separator", "/data/", "data/Kalvenstrom/"},
      {"relative data home counts as unset", "relative", "home/.local/share/Kalvenstrom/"},
      {"no data home", std::nullopt, "home/.local/share/Kalvenstrom/"},
  };
  KVEnvironmentValue dataHome("XDG_DATA_HOME");
  KVEnvironmentValue home("HOME");
  home.Set((Folder() / "home").string());
  KVTestApplication app;
  for (const UserFolderCase& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.dataHome) {
      dataHome.Unset();
    } else if ((*c.dataHome)[0] == '/') {
      dataHome.Set(Folder().string() + *c.dataHome);
    } else {
      dataHome.Set(*c.dataHome);
    }
    std::u16string folder;
    ASSERT_TRUE(app.GetUserDataFolder(folder, true));
    EXPECT_EQ(Utf8(folder), Folder().string() + "/" + c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(Utf8(folder)));
  }
}

TEST_F(ApplicationStartUpTest, StartUpRegistersTheModelAndMakesTheRootProgram) {
  KVTestApplication app;
  EXPECT_EQ(app.GetProgram(), nullptr);  // nothing before start-up
  EXPECT_TRUE(app.StartUp());
  EXPECT_TRUE(std::filesystem::is_directory(UserDataFolder()));
  EXPECT_EQ(Utf8(ModelContext().userDataFolder), UserDataFolder().string() + "/");
  EXPECT_EQ(UuidContext().folder, UserDataFolder().string());  // never the start folder
  for (const char* name : {"APPLICATION", "DOCUMENT", "PAGE", "SHAPE", "LIBRARY", "MASTER", "DPOINT", "DRECT",
                           "COLOR", "LAYER", "CUSTOMPROP", "WINDOW", "MENU", "MENUITEM"}) {
    EXPECT_NE(FindClassItemByName(name), nullptr) << name;
  }
  ASSERT_NE(app.GetProgram(), nullptr);
  EXPECT_EQ(app.GetProgram()->Parent(), nullptr);
  EXPECT_EQ(GetApplicationLevel(), &app);
  const CSymbolItem* self = app.GetProgram()->FindSymbol("THISAPP", true);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->Kind(), kSymProgramConstant);
  EXPECT_EQ(self->variable.classItem, FindClassItemByName("APPLICATION"));
  EXPECT_EQ(self->variable.payload.object, static_cast<void*>(&app));
  // The language's constants and the application's live in the same root program.
  EXPECT_NE(app.GetProgram()->FindSymbol("KVBDATABASECOMPARE", true), nullptr);
  EXPECT_NE(app.GetProgram()->FindSymbol("KVPT_WIDTH", true), nullptr);
  EXPECT_EQ(app.GetDefaultFont().faceName, u"Arial");
  EXPECT_EQ(app.GetScriptTitle(), u"Application");
}

TEST_F(ApplicationStartUpTest, DocumentsHangUnderTheApplicationProgramOnceItStarted) {
  KVTestApplication app;
  {
    KVTracingAppDocument alone;
    ASSERT_NE(alone.GetProgram(), nullptr);
    EXPECT_EQ(alone.GetProgram()->Parent(), nullptr);
  }
  ASSERT_TRUE(app.StartUp());
  KVTracingAppDocument document;
  ASSERT_NE(document.GetProgram(), nullptr);
  EXPECT_EQ(document.GetProgram()->Parent(), app.GetProgram());
}

TEST_F(ApplicationStartUpTest, TheApplicationScriptIsReadFromTheUserFolderAndWrittenBack) {
  {
    KVTestApplication app;
    ASSERT_TRUE(app.StartUp());  // no file: no source, no error
    EXPECT_FALSE(app.GetProgram()->MainModule().Text().has_value());
    EXPECT_EQ(app.CompileScript(nullptr), CBProgram::kNoSource);
  }
  WriteFile(UserDataFolder() / "AppKVBasicScript.kvb", std::string("Trace KVPT_CHAR_POS\n\0\0", 23));
  KVTestApplication app;
  ASSERT_TRUE(app.StartUp());
  ASSERT_TRUE(app.GetProgram()->MainModule().Text().has_value());
  EXPECT_EQ(*app.GetProgram()->MainModule().Text(), "Trace KVPT_CHAR_POS\n");  // trailing NULs dropped
  EXPECT_EQ(app.CompileScript(nullptr), CBProgram::kCompiled);
  app.GetProgram()->Run(ScriptPermission::kAllowed);
  EXPECT_EQ(app.trace, "90\n");

  const std::string changed = "Trace kvMm\n";
  app.GetProgram()->MainModule().SetText(changed.c_str(), static_cast<int32_t>(changed.size()));
  app.SaveAppScript();
  std::ifstream file(UserDataFolder() / "AppKVBasicScript.kvb", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), changed);
}

TEST_F(ApplicationStartUpTest, TheFirstApplicationStaysTheProcessApplication) {
  EXPECT_EQ(GetKVApplication(), nullptr);
  auto first = std::make_unique<KVTestApplication>();
  CKVPage* scratch = AppContext().scratchPage.get();
  EXPECT_NE(scratch, nullptr);
  {
    KVTestApplication second;
    EXPECT_EQ(GetKVApplication(), first.get());
    EXPECT_EQ(AppContext().scratchPage.get(), scratch);
  }
  EXPECT_EQ(GetKVApplication(), first.get());
  EXPECT_EQ(ModelContext().preferences, &first->GetPreferences());
  EXPECT_NE(ModelContext().app, nullptr);
  first.reset();
  EXPECT_EQ(ModelContext().app, nullptr);
  EXPECT_EQ(GetKVApplication(), nullptr);
  EXPECT_EQ(AppContext().scratchPage, nullptr);
  EXPECT_EQ(ModelContext().preferences, nullptr);
}

TEST_F(ApplicationStartUpTest, ScriptsMayNotRunUntilTheUserAllowsIt) {
  KVTestApplication app;
  EXPECT_EQ(app.GetPreferences().m_autoRunScripts, 0);
}

TEST_F(ApplicationStartUpTest, ClearScriptKeepsTheConstants) {
  KVTestApplication app;
  ASSERT_TRUE(app.StartUp());
  const std::string source = "Trace 1\n";
  app.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  app.ClearScript();
  EXPECT_FALSE(app.GetProgram()->MainModule().Text().has_value());
  EXPECT_NE(app.GetProgram()->FindSymbol("THISAPP", true), nullptr);
  EXPECT_NE(app.GetProgram()->FindSymbol("KVF_VDX", true), nullptr);
}

TEST_F(ApplicationStartUpTest, AStoredPathFindsItsFileNameBeforeLongerTails) {
  KVTestApplication app;
  CKVPreferences& preferences = app.GetPreferences();
  preferences.m_documentsFolder = kvplatform::Utf8ToUtf16String((Folder() / "docs").string());
  preferences.m_librariesFolder = kvplatform::Utf8ToUtf16String((Folder() / "libs").string());
  // The documents folder comes first in the search, but only with the longer tail lib\x.kvl.
  WriteFile(Folder() / "docs" / "lib" / "x.kvl", "in docs");
  WriteFile(Folder() / "libs" / "x.kvl", "in libs");
  std::u16string found;
  ASSERT_TRUE(app.FindFileByPathTail(u"C:\\old\\lib\\x.kvl", found, nullptr, false));
  EXPECT_EQ(Utf8(found), (Folder() / "libs" / "x.kvl").string());

  std::filesystem::remove(Folder() / "libs" / "x.kvl");
  ASSERT_TRUE(app.FindFileByPathTail(u"C:\\old\\lib\\x.kvl", found, nullptr, false));
  EXPECT_EQ(Utf8(found), (Folder() / "docs" / "lib" / "x.kvl").string());
  EXPECT_FALSE(app.FindFileByPathTail(u"C:\\old\\gone.kvl", found, nullptr, false));
}

TEST_F(ApplicationStartUpTest, FilesAreLookedForInTheExtraFolderFirst) {
  KVTestApplication app;
  app.GetPreferences().m_templatesFolder = kvplatform::Utf8ToUtf16String((Folder() / "templates").string());
  WriteFile(Folder() / "extra" / "a.kvt", "extra");
  WriteFile(UserDataFolder() / "a.kvt", "user");
  WriteFile(Folder() / "templates" / "a.kvt", "templates");
  WriteFile(Folder() / "templates" / "b.kvt", "templates");
  const std::u16string extra = kvplatform::Utf8ToUtf16String((Folder() / "extra").string());
  std::u16string found;
  ASSERT_TRUE(app.ResolveFilePath(u"a.kvt", found, &extra, false));
  EXPECT_EQ(Utf8(found), (Folder() / "extra" / "a.kvt").string());
  ASSERT_TRUE(app.ResolveFilePath(u"a.kvt", found, nullptr, false));
  EXPECT_EQ(Utf8(found), (UserDataFolder() / "a.kvt").string());
  ASSERT_TRUE(app.ResolveFilePath(u"b.kvt", found, &extra, false));
  EXPECT_EQ(Utf8(found), (Folder() / "templates" / "b.kvt").string());
  EXPECT_FALSE(app.ResolveFilePath(u"templates", found, nullptr, false));  // a folder, not asked for
}

}  // namespace
