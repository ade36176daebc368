// The script class APPLICATION: its registered members against the class's table (names, kinds,
// argument and result types, defaults, read-only properties), then what scripts get from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/base/shared_paths.h"
#include "model/document/containers/library.h"
#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/values/variant.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/script/custom_menu.h"
#include "tests/app/support/app_test_support.h"

namespace {

using ApplicationMembersTest = AppFixture;

struct AppPropertyRow {
  const char* name;
  uint8_t type;
  const char* resultClass;
};

// Every property of the class is read-only.
const AppPropertyRow kAppProperties[] = {
    {"ACTIVEDOC", kVtTypedObject, "DOCUMENT"}, {"ACTIVELIB", kVtTypedObject, "LIBRARY"},
    {"CUSTOMMENU", kVtTypedObject, "MENU"},    {"ACTIVELIBWND", kVtTypedObject, "WINDOW"},
    {"DOCUMENTSPATH", kVtText, ""},            {"TEMPLATESPATH", kVtText, ""},
    {"LIBRARIESPATH", kVtText, ""},            {"HELPPATH", kVtText, ""},
};

// One row of the expected method table. The arguments are listed by type in calling order, and the
// last two fields matter only for a method with an optional argument.
struct AppMethodRow {
  const char* name;
  std::vector<uint8_t> arguments;
  uint8_t result;
  const char* resultClass;
  // Counted from 0. For SAVEWORKSPACE the 1 therefore means the second argument, whose default is
  // 200.
  int32_t defaultArgument = -1;  // the one argument with a default, -1 for none
  int32_t defaultValue = 0;
};

const AppMethodRow kAppMethods[] = {
    {"CREATENEWDOC", {}, kVtTypedObject, "DOCUMENT"},
    {"OPENDOC", {kVtText}, kVtTypedObject, "DOCUMENT"},
    {"DOCSNUM", {}, kVtLong, ""},
    {"DOC", {kVtLong}, kVtTypedObject, "DOCUMENT"},
    {"DOCBYNAME", {kVtText}, kVtTypedObject, "DOCUMENT"},
    {"FIRSTDOC", {}, kVtTypedObject, "DOCUMENT"},
    {"NEXTDOC", {}, kVtTypedObject, "DOCUMENT"},
    {"CLOSEDOC", {kVtTypedObject}, kVtBoolean, ""},
    {"IMPORT", {kVtText, kVtLong, kVtBoolean, kVtBoolean}, kVtTypedObject, "DOCUMENT"},
    {"CREATENEWLIB", {}, kVtTypedObject, "LIBRARY"},
    {"OPENLIB", {kVtText}, kVtTypedObject, "LIBRARY"},
    {"LIBSNUM", {}, kVtLong, ""},
    {"LIB", {kVtLong}, kVtTypedObject, "LIBRARY"},
    {"LIBBYNAME", {kVtText}, kVtTypedObject, "LIBRARY"},
    {"FINDLIB", {kVtTypedObject}, kVtLong, ""},
    {"SETACTIVELIB", {kVtTypedObject}, kVtBoolean, ""},
    {"CLOSELIB", {kVtTypedObject}, kVtBoolean, ""},
    {"LIBWINDOWSNUM", {}, kVtLong, ""},
    {"LIBWINDOWBYID", {kVtLong}, kVtTypedObject, "WINDOW"},
    {"FIRSTLIBWINDOW", {}, kVtTypedObject, "WINDOW"},
    {"NEXTLIBWINDOW", {}, kVtTypedObject, "WINDOW"},
    {"OPENWORKSPACE", {kVtText}, kVtBoolean, ""},
    {"SAVEWORKSPACE", {kVtText, kVtLong, kVtBoolean}, kVtNoResult, "", 1, 200},
};

TEST_F(ApplicationMembersTest, TheClassHoldsExactlyTheTablesMembers) {
  KVTestApplication app;
  ASSERT_TRUE(app.StartUp());
  // Asked for in lower case although the class is registered as APPLICATION, so the lookup must
  // ignore case.
  CClassItem* item = FindClassItemByName("application");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetFactory(), nullptr);  // scripts cannot make another application
  for (const AppPropertyRow& row : kAppProperties) {
    SCOPED_TRACE(row.name);
    const CPropertyItem* property = item->Properties().FindProperty(row.name);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->GetSetter(), nullptr);
    const CMethodItem* getter = property->GetGetter();
    ASSERT_NE(getter, nullptr);
    EXPECT_EQ(getter->GetResultType(), row.type);
    EXPECT_EQ(getter->GetResultClassName(), row.resultClass);
    EXPECT_EQ(getter->GetParameterCount(), 0);
    // A property must not be registered as a method as well, or the counts at the end would no
    // longer mean one entry per member.
    EXPECT_EQ(item->Methods().FindMethod(row.name), nullptr);
  }
  for (const AppMethodRow& row : kAppMethods) {
    SCOPED_TRACE(row.name);
    const CMethodItem* method = item->Methods().FindMethod(row.name);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->GetResultType(), row.result);
    EXPECT_EQ(method->GetResultClassName(), row.resultClass);
    // This has to stop the test on a mismatch, because the loop below reads one prototype for each
    // expected argument.
    ASSERT_EQ(method->GetParameterCount(), static_cast<int32_t>(row.arguments.size()));
    for (size_t i = 0; i < row.arguments.size(); ++i) {
      const Variant& prototype = method->Prototype(static_cast<int32_t>(i));
      EXPECT_EQ(prototype.staticType, row.arguments[i]) << "argument " << i;
      // With the -1 of most rows this is false for every index, so those methods must have no
      // default at all. For SAVEWORKSPACE it is true at index 1 only.
      const bool hasDefault = static_cast<int32_t>(i) == row.defaultArgument;
      EXPECT_EQ(prototype.HasValue(), hasDefault) << "argument " << i;
      if (hasDefault) { EXPECT_EQ(prototype.payload.longValue, row.defaultValue); }
    }
  }
  // Nothing beyond the table: 8 properties and 23 methods.
  int32_t properties = 0;
  int32_t methods = 0;
  // Every expected name was found above, so equal counts mean that nothing else is registered. A
  // new member therefore needs both a table row and a new count here.
  item->Properties().ForEach([&](const CHashItem&) { ++properties; });
  item->Methods().ForEach([&](const CHashItem&) { ++methods; });
  EXPECT_EQ(properties, 8);
  EXPECT_EQ(methods, 23);
}

// Gives each test a started application with two open documents, whose names differ in case, and
// one open library, plus a way to run a script and read back what it printed.
class ApplicationMemberScriptsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    app = std::make_unique<KVTestApplication>();
    ASSERT_TRUE(app->StartUp());
    for (const char16_t* path : {u"/docs/first.kvd", u"/docs/Second.KVD"}) {
      auto document = std::make_unique<KVTracingAppDocument>();
      document->InitNewDocument();
      document->SetPathName(path);
      // The application's list holds plain pointers and `owned` keeps the documents alive. A
      // document that a script closes leaves the list but not memory, so tests can still look at
      // it.
      app->documents.push_back(document.get());
      owned.push_back(std::move(document));
    }
    library.SetPathName(u"C:\\libs\\Shapes.kvl");
    // The library is a member of the fixture, but this list is shared beyond it, so it must be
    // taken out again before the fixture is destroyed.
    AppContext().openLibraries.Append(&library);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the library leaves the shared list first, then the documents go,
    // then the application, and the base fixture last.
    AppContext().openLibraries.Remove(&library);
    owned.clear();
    app.reset();
    AppFixture::TearDown();
  }
  // The Trace output of the source, followed by the errors it reported.
  std::string Run(const std::string& source) {
    // Cleared first, so that each call returns the output of its own source only, even when a test
    // runs several scripts.
    app->trace.clear();
    std::string out;
    // Errors become part of the returned text. A test that compares the whole output thus fails on
    // an unexpected error, and one that expects an error can search for it.
    for (const std::string& failure : RunAppScript(*app, source)) out += "error: " + failure + "\n";
    return app->trace + out;
  }

  std::unique_ptr<KVTestApplication> app;
  std::vector<std::unique_ptr<KVTracingAppDocument>> owned;
  CKVLibrary library;
};

TEST_F(ApplicationMemberScriptsTest, DocumentsByIndexAndName) {
  // Indexes start at 1, so with two documents both 0 and 3 give Nothing. DOCBYNAME compares the
  // file name without its folder and ignores case, so "FIRST.KVD" finds /docs/first.kvd. NEXTDOC
  // goes on from where FIRSTDOC started and gives Nothing after the second document.
  EXPECT_EQ(Run("Trace thisApp.DOCSNUM()\n"
                "Trace thisApp.DOC(0) Is Nothing\n"
                "Trace thisApp.DOC(3) Is Nothing\n"
                "Trace thisApp.DOC(1).FULLNAME\n"
                "Trace thisApp.DOCBYNAME(\"FIRST.KVD\").FULLNAME\n"
                "Trace thisApp.DOCBYNAME(\"second.kvd\").FULLNAME\n"
                "Trace thisApp.DOCBYNAME(\"third.kvd\") Is Nothing\n"
                "Trace thisApp.FIRSTDOC().FULLNAME\n"
                "Trace thisApp.NEXTDOC().FULLNAME\n"
                "Trace thisApp.NEXTDOC() Is Nothing\n"),
            "2\nTRUE\nTRUE\n/docs/first.kvd\n/docs/first.kvd\n/docs/Second.KVD\nTRUE\n"
            "/docs/first.kvd\n/docs/Second.KVD\nTRUE\n");
}

TEST_F(ApplicationMemberScriptsTest, LibrariesAreFoundByExactNameAndOpenLibrariesOnly) {
  // Unlike documents, libraries are matched with case, so "shapes.kvl" finds nothing. The name is
  // the part after the last backslash of the path. FINDLIB gives the position counted from 1, the
  // same number that LIB takes.
  EXPECT_EQ(Run("Trace thisApp.LIBSNUM()\n"
                "Trace thisApp.LIBBYNAME(\"Shapes.kvl\").FULLNAME\n"
                "Trace thisApp.LIBBYNAME(\"shapes.kvl\") Is Nothing\n"
                "Trace thisApp.LIB(2) Is Nothing\n"
                "Trace thisApp.FINDLIB(thisApp.LIB(1))\n"
                "Trace thisApp.SETACTIVELIB(thisApp.LIB(1))\n"),
            "1\nC:\\libs\\Shapes.kvl\nTRUE\nTRUE\n1\nTRUE\n");
  EXPECT_EQ(app->shownLibrary, &library);
  // Taken out for the type checks below and put back at the end, because TearDown removes it
  // again.
  AppContext().openLibraries.Remove(&library);
  // A document is no library: a LIBRARY variable refuses it, and FINDLIB refuses it in a Variant.
  const std::string typed = Run("Dim l As LIBRARY\nSet l = thisApp.FIRSTDOC()\nTrace \"not reached\"\n");
  EXPECT_NE(typed.find("Runtime error 13: Type mismatch"), std::string::npos) << typed;
  // An untyped variable accepts the document, so the refusal moves from the assignment to the call
  // and is reported with a different error.
  const std::string closed = Run("Dim l\nSet l = thisApp.FIRSTDOC()\nTrace thisApp.FINDLIB(l)\n");
  EXPECT_NE(closed.find("Invalid object type 'lib'"), std::string::npos) << closed;
  AppContext().openLibraries.Append(&library);
}

TEST_F(ApplicationMemberScriptsTest, CloseDocClosesOnlyAnOpenDocumentThatRunsNoScript) {
  // Remembered before the script runs, because closing takes the document out of the list and its
  // index is then no longer valid.
  CKVDocument* second = app->documents[1];
  EXPECT_EQ(Run("Trace thisApp.CLOSEDOC(thisApp.DOC(2))\nTrace thisApp.DOCSNUM()\n"), "TRUE\n1\n");
  ASSERT_EQ(app->closed.size(), 1u);
  EXPECT_EQ(app->closed[0], second);
  // Closed already: no longer open.
  app->documents.push_back(second);
  // The variable keeps referring to the document after the first call has closed it. The second
  // call must therefore notice that it is no longer among the open ones and report an error
  // instead of closing it twice.
  const std::string again = Run("Dim d As DOCUMENT\nSet d = thisApp.DOC(2)\n"
                                "Trace thisApp.CLOSEDOC(d)\nTrace thisApp.CLOSEDOC(d)\n");
  EXPECT_NE(again.find("TRUE\n"), std::string::npos) << again;
  EXPECT_NE(again.find("Invalid object type 'doc'"), std::string::npos) << again;

  // The document whose script is running cannot be closed by it.
  KVTracingAppDocument& running = *owned[0];
  const std::string source = "Trace thisApp.CLOSEDOC(thisDoc)\n";
  // The source goes into the document's own program, since Run would execute it as the
  // application's script and the document would not be the running one.
  running.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  app->ClearScript();  // the application program runs first, with nothing in it
  ASSERT_EQ(app->CompileScript(nullptr), CBProgram::kCompiled);
  app->trace.clear();
  // The permission is passed in directly, so no trust question is involved and FALSE can only come
  // from CLOSEDOC.
  running.GetProgram()->Run(ScriptPermission::kAllowed);
  EXPECT_EQ(app->trace + running.trace, "FALSE\n");
  // Only the first document is left: the second was closed by the earlier script and the refused
  // call removed nothing.
  EXPECT_EQ(app->GetDocumentCount(), 1);
}

TEST_F(ApplicationMemberScriptsTest, WorkspacesImportsAndFoldersReachTheShell) {
  EXPECT_EQ(Run("thisApp.SAVEWORKSPACE(\"a.kvw\", 100, True)\n"
                "thisApp.SAVEWORKSPACE(\"b.kvw\")\n"
                "Trace thisApp.OPENWORKSPACE(\"nowhere.kvw\")\n"
                "Trace thisApp.IMPORT(\"pic.png\", 18, False, False) Is Nothing\n"),
            "FALSE\nTRUE\n");
  ASSERT_EQ(app->workspaces.size(), 2u);
  EXPECT_EQ(app->workspaces[0].path, u"a.kvw");
  // The script's 100 arrives as 128, and the default 200, used when the argument is left out,
  // arrives as 8. The script numbers are thus translated before they reach the shell, while the
  // import type 18 below arrives as given.
  EXPECT_EQ(app->workspaces[0].number, 128);
  EXPECT_TRUE(app->workspaces[0].ask);
  EXPECT_EQ(app->workspaces[1].number, 8);
  // The script left out the last argument as well, which arrives as false.
  EXPECT_FALSE(app->workspaces[1].ask);
  ASSERT_EQ(app->imports.size(), 1u);
  EXPECT_EQ(app->imports[0].number, 18);
  EXPECT_FALSE(app->imports[0].option);

  // A relative folder is taken from the program's folder, so "Docs" is expected right after that
  // folder's text. An absolute one such as /usr/share/help is returned as it stands.
  app->GetPreferences().m_documentsFolder = u"Docs";
  app->GetPreferences().m_helpFolder = u"/usr/share/help";
  std::u16string program;
  GetProgramFolder(program);
  EXPECT_EQ(Run("Trace thisApp.DOCUMENTSPATH\nTrace thisApp.HELPPATH\n"),
            kvplatform::Utf16ToUtf8String(program) + "Docs\n/usr/share/help\n");
  // Assigning a property without setter is compile error 39 (it was error 51, "Internal error").
  EXPECT_NE(Run("thisApp.HELPPATH = \"x\"\n").find("Compile error 39: Property 'HELPPATH' is read-only"),
            std::string::npos);
}

TEST_F(ApplicationMemberScriptsTest, TheCustomMenuIsTheApplications) {
  CKVCustomMenu* menu = app->GetCustomMenu();
  ASSERT_NE(menu, nullptr);
  // A null owner marks the menu as belonging to the application and not to a document.
  EXPECT_EQ(menu->GetOwnerObject(), nullptr);
  // The menu starts empty, and its first item gets the base number plus 1, not the base itself.
  EXPECT_EQ(Run("Trace thisApp.CUSTOMMENU.MENUITEMSNUM()\n"
                "Dim item As MENUITEM\n"
                "Set item = thisApp.CUSTOMMENU.ADDMENUITEM(kvNORMAL)\n"
                "Trace item.CMDID\n"),
            "0\n" + std::to_string(kAppCustomMenuBaseId + 1) + "\n");
  // The pointer taken before the script sees the new item, so script and shell work on the same
  // menu object.
  EXPECT_EQ(menu->GetItemCount(), 1);
}

}  // namespace
