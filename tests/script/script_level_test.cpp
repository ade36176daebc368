// The script level: language constants, object variables, compile-and-run, the run gate, copies
// of scripts and table resets.
#include <filesystem>
#include <fstream>

#include "script/compiler/symbol_table.h"
#include "tests/script/script_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Exercises script levels directly: a test creates a level's program, puts source into its main
// module, compiles and runs it under a permission, and reads what Trace wrote from the level's
// trace. Levels can be chained, a document's program taking the application's as its parent for
// names, objects and running order. The parent level is created first and declared first, so it
// also outlives its child. The fixture adds nothing of its own, but inherits the reset of the
// process-wide engine state around a test.
class ScriptLevelTest : public ScriptRunTest {};

TEST_F(ScriptLevelTest, TheRootProgramDefinesTheLanguageConstants) {
  EXPECT_EQ(LanguageConstantCount(), 123);
  // Semicolons print the values without a gap, so the expected text is their digits run together,
  // starting with -2 and 7.
  const RunOutcome outcome = Run(
      "Print TristateUseDefault; kvbSaturday; kvbMinimizedNoFocus; kvbMsgBoxRtlReading; VarType(kvbYes); "
      "kvdbFB\n");
  EXPECT_EQ(outcome.output, "-275104857631\n");
  // A level's definitions refuse a name that already exists.
  EXPECT_FALSE(m_level->DefineLongConstant("kvbOK", 9, true));
  // m_level is still the level of the Run above, so the name is checked against the constants that
  // program already holds.
  EXPECT_TRUE(m_level->DefineLongConstant("kvbMine", 9, true));
}

TEST_F(ScriptLevelTest, ChildProgramsSeeTheirParentsNamesAndObjects) {
  RecordingLevel application;
  ASSERT_TRUE(application.CreateProgram(nullptr, 16, 32));
  RecordingLevel document(CKVScriptLevel::kDocument);
  ASSERT_TRUE(document.CreateProgram(application.GetProgram(), 16, 32));
  int object = 0;
  auto doc = std::make_unique<CClassItem>("DOCUMENT", nullptr, nullptr);
  // The class name has to be in the table for the definition below that refers to it. The table
  // takes ownership of the item.
  GetClassTable().AddItem(std::move(doc));
  EXPECT_TRUE(document.DefineObjectVariable("thisDoc", &object, "DOCUMENT", true));
  const std::string source = "Trace kvbNo\nIf thisDoc Is thisDoc Then Trace \"same\" End If\n";
  document.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  // A length of 0 takes the text up to its terminating null.
  application.GetProgram()->MainModule().SetText("Trace \"app\"\n", 0);
  EXPECT_TRUE(document.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_EQ(application.trace, "app\n");  // the parent program ran first
  EXPECT_EQ(document.trace, "7\nsame\n");
  EXPECT_TRUE(document.HasScript());
  document.ResetTables(8, 16);  // constants stay in the application's program
  // The false lets the search go on into the parent program, where kvbNo is defined. Symbol names
  // are looked up in upper case.
  EXPECT_EQ(document.GetProgram()->FindSymbol("KVBNO", false)->variable.payload.longValue, 7);
}

TEST_F(ScriptLevelTest, ARefusedRunRunsNothing) {
  RecordingLevel level;
  ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
  level.GetProgram()->MainModule().SetText("Trace \"ran\"\n", 0);
  // The result tells that the script compiled, not that it ran: it is true although the permission
  // was refused.
  EXPECT_TRUE(level.CompileAndRun(nullptr, ScriptPermission::kRefused));
  EXPECT_EQ(level.trace, "");
  EXPECT_EQ(level.GetProgram()->Run(ScriptPermission::kRefused), -3);
  // The refused attempts left the program compiled and not started, so a permitted run needs no
  // new compile.
  level.RunScript(ScriptPermission::kAllowed);
  EXPECT_EQ(level.trace, "ran\n");
}

TEST_F(ScriptLevelTest, CopiesTakeTheSourceNotTheCode) {
  RecordingLevel source;
  // Bucket counts unlike the 16 and 32 used elsewhere show below that the copy takes them from its
  // source.
  ASSERT_TRUE(source.CreateProgram(nullptr, 4, 4));
  source.GetProgram()->MainModule().SetText("Trace \"copied\"\n", 0);
  // Compiled on purpose: the copy must come out uncompiled even though its source has code.
  ASSERT_EQ(source.CompileScript(nullptr), CBProgram::kCompiled);
  RecordingLevel copy(CKVScriptLevel::kDrawable);
  copy.CopyScript(source);
  // The copy was made as kDrawable, so the level kind is taken over with the script.
  EXPECT_EQ(copy.GetLevelKind(), CKVScriptLevel::kApplication);
  ASSERT_NE(copy.GetProgram(), nullptr);
  EXPECT_FALSE(copy.GetProgram()->IsCompiled());
  EXPECT_EQ(copy.GetProgram()->GetFunctionBuckets(), 4u);
  EXPECT_TRUE(copy.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_EQ(copy.trace, "copied\n");
  copy.InvalidateScript();
  EXPECT_FALSE(copy.GetProgram()->IsCompiled());
  copy.ClearScript();
  EXPECT_FALSE(copy.HasScript());
}

TEST_F(ScriptLevelTest, ObjectsAsNumbersAreHandles) {
  int object = 0;
  Variant v;
  v.staticType = kVtObject;
  v.dynamicType = kVtObject;
  v.payload.object = &object;
  // A script Long has 32 bits and may be too narrow for a pointer, so the conversion stores a
  // handle that the table maps back to the address.
  v.ChangeType(kVtLong);
  const int32_t handle = v.payload.longValue;
  EXPECT_GT(handle, 0);
  EXPECT_EQ(kvplatform::GetPointerHandles().PointerFor(handle), &object);
  v.ChangeType(kVtObject);
  EXPECT_EQ(v.payload.object, &object);
}

// A document level as the model defines it: its object variable comes back with every reset.
class DocumentLevel : public RecordingLevel {
 public:
  DocumentLevel() : RecordingLevel(kDocument) {}
  // The object is the level itself. A name already present would make the definition return false,
  // so this relies on tables that do not hold thisDoc yet.
  bool RegisterSymbols() override { return DefineObjectVariable("thisDoc", this, "", true); }
};

TEST_F(ScriptLevelTest, RunsFollowTheProgramsState) {
  RecordingLevel level;
  ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
  level.GetProgram()->MainModule().SetText("Trace \"ran\"\n", 0);
  level.RunScript(ScriptPermission::kAllowed);  // not compiled: nothing runs
  EXPECT_EQ(level.trace, "");
  EXPECT_TRUE(level.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  // The finished top-level code leaves the program running (its procedures stay callable): a
  // second run does nothing, while compile-and-run stops it first and runs it again.
  level.RunScript(ScriptPermission::kAllowed);
  EXPECT_EQ(level.trace, "ran\n");
  EXPECT_TRUE(level.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_EQ(level.trace, "ran\nran\n");
  level.GetProgram()->MainModule().SetText("Trace )\n", 0);
  EXPECT_FALSE(level.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_EQ(level.trace, "ran\nran\n");
  // The earlier run was stopped before the failed compile, so nothing is left running.
  EXPECT_FALSE(level.GetProgram()->IsRunning());

  // A level without a program answers false or 0 to these calls.
  RecordingLevel empty;
  EXPECT_FALSE(empty.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_EQ(empty.CompileScript(nullptr), 0);
  EXPECT_FALSE(empty.IsScriptActive());
  EXPECT_FALSE(empty.HasScript());
}

TEST_F(ScriptLevelTest, ALevelStaysActiveBelowACallIntoAnotherProgram) {
  struct Application : RecordingLevel {
    // Samples the caller's state from inside the call, while the document's code waits for Note to
    // return.
    void WriteOutput(const std::u16string&) override { activeBelow.push_back(caller->IsScriptActive()); }
    CKVScriptLevel* caller = nullptr;
    std::vector<bool> activeBelow;
  } application;
  ASSERT_TRUE(application.CreateProgram(nullptr, 16, 32));
  // Trace inside Note writes to the application, the level that owns the procedure, even when a
  // document calls it.
  application.GetProgram()->MainModule().SetText("Sub Note()\n Trace 1\nEnd Sub\n", 0);
  DocumentLevel document;
  ASSERT_TRUE(document.CreateProgram(application.GetProgram(), 16, 32));
  // Must be set before the run, since WriteOutput goes through this pointer.
  application.caller = &document;
  document.GetProgram()->MainModule().SetText("Note()\n", 0);
  EXPECT_TRUE(document.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_EQ(application.activeBelow, std::vector<bool>{true});
  // Active means code is executing now. It ends with the run, although the program itself still
  // counts as running.
  EXPECT_FALSE(document.IsScriptActive());

  // A reset defines the object variable again; the constants stay with the application.
  document.StopScript();
  document.ResetTables(8, 16);
  // With true the search stays in the document's own program, which separates its own names from
  // inherited ones.
  EXPECT_NE(document.GetProgram()->FindSymbol("THISDOC", true), nullptr);
  EXPECT_EQ(document.GetProgram()->FindSymbol("KVBYES", true), nullptr);
  EXPECT_NE(document.GetProgram()->FindSymbol("KVBYES", false), nullptr);
  EXPECT_FALSE(document.DefineObjectVariable("THISDOC", &document, "", true));  // the first one stays
}

TEST_F(ScriptLevelTest, FilePathsResolveInTheFolderThenTheCurrentOne) {
  namespace fs = std::filesystem;
  TempFolder temp;
  fs::create_directories(temp.path() / "given" / "sub");
  std::ofstream(temp.path() / "given" / "sub" / "a.txt") << "a";
  std::ofstream(temp.path() / "here.txt") << "h";
  // The current folder belongs to the whole process, so it is put back at the end. The checks in
  // between are EXPECTs, which do not leave the test early and skip that.
  const fs::path previous = fs::current_path();
  fs::current_path(temp.path());
  RecordingLevel level;
  const std::u16string folder = kvplatform::Utf8ToUtf16String((temp.path() / "given").string());
  std::u16string found;
  // sub/a.txt exists just below the given folder and here.txt just in the current one, so both
  // places are covered. A backslash works as a separator, and a folder counts as found when
  // directories are asked for.
  const struct {
    const char16_t* name;
    bool directories;
    bool found;
  } rows[] = {{u"sub\\a.txt", false, true}, {u"sub/a.txt", false, true}, {u"here.txt", false, true},
              {u"sub", false, false},       {u"sub", true, true},         {u"none.txt", false, false}};
  for (const auto& row : rows) {
    EXPECT_EQ(level.ResolveFilePath(row.name, found, &folder, row.directories), row.found)
        << kvplatform::Utf16ToUtf8String(row.name);
  }
  // Resolved again because found was shared by the rows above.
  EXPECT_TRUE(level.ResolveFilePath(u"sub\\a.txt", found, &folder, false));
  EXPECT_TRUE(fs::path(kvplatform::Utf16ToUtf8String(found)).is_absolute());
  // Compares the files and not the spelling of the paths, which may differ in separators or links.
  EXPECT_TRUE(fs::equivalent(kvplatform::Utf16ToUtf8String(found), temp.path() / "given" / "sub" / "a.txt"));
  fs::current_path(previous);
}

}  // namespace
