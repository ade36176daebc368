// Declared procedures of an outside library: argument passing (Longs, Doubles, Singles, strings
// by reference), results, missing entry points and libraries, and the cache of loaded libraries.
#include <filesystem>

#include "script/external/external_call.h"
#include "tests/script/script_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// The path comes from the build as a macro and is pasted into script source as text, so it has to
// be valid inside a quoted script string.
const std::string kLibrary = KV_FFI_TEST_LIBRARY;

class ExternalCallTest : public ScriptRunTest {
 protected:
  // Modules are dropped before the base class tears its part down, so a library loaded by one test
  // does not stay cached for the next, even when an assertion ended that test early.
  void TearDown() override {
    ReleaseAllModules();
    ScriptRunTest::TearDown();
  }
  std::string Declarations() {
    const std::string lib = " Lib \"" + kLibrary + "\"";
    return "Declare Function AddLongs" + lib + " (ByVal a As Long, ByVal b As Long) As Long\n" +
           "Declare Function Scale" + lib + " (ByVal a As Long, ByVal f As Double, ByVal b As Long) As Double\n" +
           "Declare Function TruncateText" + lib + " (ByRef t As String, ByVal n As Long) As Long\n" +
           "Declare Sub SetLong" + lib + " (ByRef target As Long, ByVal v As Long)\n" +
           "Declare Function Greeting" + lib + " () As String\n" +
           "Declare Function Half" + lib + " (ByVal x As Single) As Single\n" +
           "Declare Function Missing" + lib + " () As Long\n";
  }
};

TEST_F(ExternalCallTest, ArgumentsAndResults) {
  // Scale mixes a Double between two Longs, so an argument put in the wrong place shows up in the
  // sum: 2 * 1.5 + 7 = 10. Half takes and returns a Single, and the whole number 5 must be
  // converted on the way in. TruncateText returns 6, the length before the cut, while s itself
  // becomes "abc", which shows that the changed string and its new length came back.
  const RunOutcome outcome = Run(Declarations() +
                                 "Dim s As String, n As Long\n"
                                 "s = \"abcdef\"\n"
                                 "Print AddLongs(2, 3); \" \"; Scale(2, 1.5, 7); \" \"; Half(5)\n"
                                 "Print TruncateText(s, 3); \" \"; s; \" \"; Len(s)\n"
                                 "SetLong(n, 42)\n"
                                 "Print n; \" \"; Greeting()\n");
  // The streamed errors[0] is evaluated only when the check fails, that is, when the list has an
  // element.
  EXPECT_TRUE(outcome.errors.empty()) << outcome.errors[0];
  EXPECT_EQ(outcome.output, "5 10 2.5\n6 abc 3\n42 hello\n");
}

TEST_F(ExternalCallTest, MissingEntryPointsAndLibraries) {
  RunOutcome outcome = Run(Declarations() + "Dim r\nr = Missing()\n");
  EXPECT_EQ(outcome.errors,
            std::vector<std::string>{"Runtime error 50: Specified external library procedure 'Missing' not found , line 9"});
  // With On Error Resume Next the script goes on after the failed call, so Err can be printed: 48
  // for a library that does not load, against 50 for a missing procedure.
  outcome = Run("Declare Function NoSuch Lib \"nosuchlibrary.dll\" () As Long\nDim r\nOn Error Resume Next\nr = NoSuch()\n"
                "Print Err\n");
  EXPECT_EQ(outcome.output, "48\n");
  // The literal 5 is no Long variable that a ByRef parameter could write back to, so the call ends
  // with error 13.
  outcome = Run("Declare Sub SetLong Lib \"" + kLibrary + "\" (ByRef target As Long, ByVal v As Long)\n"
                "On Error Resume Next\nSetLong(5, 1)\nPrint Err\n");
  EXPECT_EQ(outcome.output, "13\n");
}

TEST_F(ExternalCallTest, LoadedLibrariesStayUntilEveryLoadIsFreed) {
  const std::u16string name = kvplatform::Utf8ToUtf16String(kLibrary);
  // Two loads and one free leave a count of 1. The failed load returns FALSE instead of raising an
  // error, so the Print line still completes.
  const RunOutcome outcome = Run("Dim a, b\na = LoadLibrary(\"" + kLibrary + "\")\nb = LoadLibrary(\"" + kLibrary +
                                 "\")\nFreeLibrary(\"" + kLibrary + "\")\nPrint a; b; LoadLibrary(\"nosuchlibrary.dll\")\n");
  EXPECT_EQ(outcome.output, "TRUETRUEFALSE\n");
  // The module outlives the script run that loaded it. This check is an ASSERT because the next
  // line dereferences the result.
  ASSERT_NE(FindModule(name), nullptr);
  EXPECT_EQ(FindModule(name)->referenceCount, 1);
  ReleaseModule(name);
  EXPECT_EQ(FindModule(name), nullptr);
}

// A library named without a folder is looked up where the system keeps libraries only: a copy in
// the current folder is not loaded.
TEST_F(ExternalCallTest, PlainNamesAreNotLookedUpInTheCurrentFolder) {
  namespace fs = std::filesystem;
  TempFolder temp;
  const fs::path& folder = temp.path();
  // The script asks for kvplain.dll while the file has the lib prefix and .so ending, the same
  // form in which the folder test below finds its library.
  fs::copy_file(kLibrary, folder / "libkvplain.so", fs::copy_options::overwrite_existing);
  const fs::path previous = fs::current_path();
  // The current folder belongs to the whole process, so it is put back right after the run, before
  // the check and before the temporary folder goes away.
  fs::current_path(folder);
  const RunOutcome outcome =
      Run("Declare Function AddLongs Lib \"kvplain.dll\" (ByVal a As Long, ByVal b As Long) As Long\n"
          "On Error Resume Next\nDim r\nr = AddLongs(1, 2)\nPrint Err; r\n");
  fs::current_path(previous);
  // After the 48 nothing follows: the failed call assigned nothing, and the unset r prints as
  // empty text.
  EXPECT_EQ(outcome.output, "48\n");
}

// A name that resolves to a folder does not load; the library of that name beside the folder does.
TEST_F(ExternalCallTest, AFolderNameFallsBackToTheLibraryBesideIt) {
  namespace fs = std::filesystem;
  TempFolder temp;
  // Both candidates exist: the folder "wizard" and, beside it, "libwizard.so". The script names
  // the folder's full path, so success depends on going on after the first candidate fails to
  // load.
  fs::create_directory(temp.path() / "wizard");
  fs::copy_file(kLibrary, temp.path() / "libwizard.so");
  const std::string folder = (temp.path() / "wizard").string();
  const RunOutcome outcome = Run("Declare Function AddLongs Lib \"" + folder +
                                 "\" (ByVal a As Long, ByVal b As Long) As Long\nPrint AddLongs(40, 2)\n");
  EXPECT_TRUE(outcome.errors.empty()) << outcome.errors[0];
  EXPECT_EQ(outcome.output, "42\n");
  EXPECT_EQ(FindModule(kvplatform::Utf8ToUtf16String(folder)), nullptr);  // loaded for the call only
}

// A declared procedure called from outside the machine (a menu item) reports its own error.
TEST_F(ExternalCallTest, AnOutsideCallReportsTheErrorOfItsLibrary) {
  // This run only declares the procedure; the program it leaves behind is used below.
  Run("Declare Function NoSuch Lib \"nosuchlibrary.dll\" (ByVal a As Long) As Long\n");
  CBProgram& program = *m_level->GetProgram();
  CBStack& stack = GetScriptValueStack();
  // The caller supplies the argument on the value stack itself, since no compiled code does it
  // here.
  stack.Push().SetLong(1);
  // The script spelled it NoSuch; the lookup takes the name in capitals.
  program.CallProcedure(program.FindProcedure("NOSUCH"));
  EXPECT_EQ(stack.GetDepth(), 1);  // the result's place
  // The caller also has to clear the result's place, even after a failed call.
  stack.PopTo(0);
  // Unlike the errors raised inside a run, this text has no line number at its end.
  EXPECT_EQ(m_host.messages, std::vector<std::string>{"Runtime error 48: Error in loading external library 'nosuchlibrary.dll'"});
  // The error must not stay set after it is reported; the run that follows checks that the engine
  // still works.
  EXPECT_EQ(GetScriptError().errorFlag, 0);
  EXPECT_EQ(Run("Print 1\n").output, "1\n");
}

}  // namespace
