// Programs run on the virtual machine: control flow, procedures, the error handlers and their
// unwinding, arrays, and the worked examples of the built-in functions and of FORMAT.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "script/builtins/builtins.h"
#include "tests/script/script_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs whole scripts and compares all they print with literal text, mostly from tables that pair a
// source with its output. Print sets items joined by semicolons side by side, so expected texts
// run together: 2000aba is the number 2000 and then aba. ExpectOutputs also demands that nothing
// was reported, while other tests read the reported errors themselves. Many tests check that the
// value stack is empty again, since a leftover value would disturb whatever runs next.
struct RunCase {
  const char* source;
  const char* output;
};

class RunTimeTest : public ScriptRunTest {
 protected:
  // Failed checks do not stop the loop, so one run shows every bad row, each with its source. The
  // array arrives as a pointer, which is why its length is passed too.
  void ExpectOutputs(const RunCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const RunOutcome outcome = Run(cases[i].source);
      EXPECT_TRUE(outcome.errors.empty()) << cases[i].source << "\n" << (outcome.errors.empty() ? "" : outcome.errors[0]);
      EXPECT_EQ(outcome.output, cases[i].output) << cases[i].source;
    }
  }
};

TEST_F(RunTimeTest, ControlFlowAndProcedures) {
  // A loop variable ends one step past the limit: 1 To 10 Step 3 adds 1, 4, 7 and 10 to 22 and
  // leaves i at 13, printed as 2213. Step 0 from 5 to 3 runs no round. On k GoTo falls through for
  // 0 and for 3, as there are two labels. A Long wraps from 2147483647 to -2147483648. In the
  // shared literal row, u becomes Xbc! while the literal still prints abc, and n becomes 6 beside
  // a literal that stays 5.
  const RunCase cases[] = {
      {"Function Fib(n As Long) As Long\n If n < 2 Then\n  Fib = n\n Else\n  Fib = Fib(n - 1) + Fib(n - 2)\n End If\n"
       "End Function\nPrint Fib(15)\n",
       "610\n"},
      // A Variant Function that never assigns its name returns Empty; one that assigns Null, Null.
      {"Function F()\nEnd Function\nFunction N()\n N = Null\nEnd Function\nPrint IsEmpty(F()); VarType(F()); IsNull(N())\n",
       "TRUE0TRUE\n"},
      {"Dim i, t\nFor i = 1 To 10\n t = t + i\nNext\nPrint t; \"/\"; i\n", "55/11\n"},
      {"Dim i\nFor i = 5 To 3 Step 0\n Print \"never\"\nNext\nFor i = 3 To 1 Step -1\n Print i;\nNext\nPrint \"\"\n", "321\n"},
      {"Dim k\nk = 1\nGoSub Twice\nGoSub Twice\nPrint k\nEnd\nTwice:\nk = k * 2\nReturn\n", "4\n"},
      {"Dim k\nFor k = 0 To 3\n On k GoTo One, Two\n Print \"none\";\n GoTo Done\nOne:\n Print \"one\";\n GoTo Done\n"
       "Two:\n Print \"two\";\nDone:\nNext\nPrint \"\"\n",
       "noneonetwonone\n"},
      {"Dim k, s\nFor k = 1 To 3\n On k GoSub A, B\nNext\nPrint s\nEnd\nA:\ns = s & \"a\"\nReturn\nB:\ns = s & \"b\"\nReturn\n",
       "ab\n"},
      {"Sub Swap(ByRef a, ByRef b)\n Dim t\n t = a\n a = b\n b = t\nEnd Sub\nDim x, y\nx = 1\ny = \"two\"\nSwap(x, y)\n"
       "Print x; y\n",
       "two1\n"},
      {"Dim v\nSelect Case 7\nCase 1 To 5\n v = \"low\"\nCase Is > 6\n v = \"high\"\nCase Else\n v = \"mid\"\nEnd Select\n"
       "Print v\n",
       "high\n"},
      {"Dim s As String, i As Long\nFor i = 1 To 1000\n s = s & \"ab\"\nNext\nPrint Len(s); Left$(s, 3)\n", "2000aba\n"},
      // Updates in place give what the single instructions give, also where the type changes.
      {"Dim x As Long, d As Double, v\nx = 2147483646\nx = x + 1\nPrint x;\nx = x + 1\nPrint \" \"; x\nd = 1.5\n"
       "d = d * 3\nv = 2\nv = v * 0.5\nPrint d; \" \"; v; VarType(v)\n",
       "2147483647 -2147483648\n4.5 15\n"},
      // Equal literals share one constant: what was assigned or passed from one changes alone.
      {"Sub Shout(ByRef t)\n t = t & \"!\"\n Mid(t, 1, 1) = \"X\"\nEnd Sub\nDim s, u, n\ns = \"abc\"\n"
       "Mid(s, 1, 1) = \"Y\"\ns = s & \"d\"\nShout(\"abc\")\nu = \"abc\"\nShout(u)\nn = 5\nn = n + 1\n"
       "Print s; \" \"; u; \" \"; \"abc\"; \" \"; n; 5\n",
       "Ybcd Xbc! abc 65\n"},
      {"Dim i As Long, n As Long\nFor i = 1 To 10 Step 3\n n = n + i\nNext\nPrint n; i\n"
       "Dim d As Double\nFor d = 0.5 To 2\n n = n - 1\nNext\nPrint n; d\n",
       "2213\n202.5\n"},
  };
  ExpectOutputs(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(RunTimeTest, BuiltInFunctions) {
  // Val reads two and four hex digits as signed numbers: &HFF and &HFFFF are -1 and &H8000 is
  // -32768, but &H100 is 256 and &H080 is 128. It skips blanks, so 1 2 gives 12, and stops before
  // an exponent, so 1e3 gives 1. Round takes halves away from zero. String stops at 65534
  // characters. In 335171137 the parts are 3, 3, 5, 17, 11, 3 and 7: the value of Abs, then the
  // types of the other results.
  const RunCase cases[] = {
      {"Print Val(\"&HFFFF\"); \" \"; Val(\"&HFF\"); \" \"; Val(\"&H100\"); \" \"; Val(\"12.5\"); \" \"; Val(\"1e3\")\n",
       "-1 -1 256 12.5 1\n"},
      {"Print \"[\" & Str(5) & \"][\" & Str(-5) & \"]\"\n", "[ 5][-5]\n"},
      {"Dim l As Long, s As Single\nPrint Len(l); Len(s); Len(\"abc\")\n", "443\n"},
      {"Print Hex(-1); \" \"; Oct(8); \" \"; Bin(8); \" \"; Bin(5); \" \"; Bin(18); \" \"; Bin(0)\n",
       "FFFFFFFF 10 1000 101 10010 0\n"},
      {"Print \"[\"; Left(\"abc\", 0); \"][\"; Left(\"abc\", 9); \"][\"; Mid(\"abcdef\", 3, 3); \"][\"; Mid(\"abcdef\", 3); \"]\"\n",
       "[][abc][cde][cdef]\n"},
      {"Print \"[\"; LTrim(Chr(13) & \" x\"); \"]\"; Len(LTrim$(Chr(13) & \" x\"))\n", "[\r x]1\n"},
      {"Print Len(String(70000, \"x\"))\n", "65534\n"},
      {"Print InStr(\"hello\", \"l\"); InStr(2, \"abcabc\", \"a\"); InStr(1, \"ABC\", \"b\", 1); InStr(\"abc\", \"\")\n",
       "3421\n"},
      {"Print FreeFile(); \" \"; FreeFile(1)\n", "1 256\n"},
      {"Print Round(2.5, 0); \" \"; Round(-2.5, 0); \" \"; Round(1.25, 1)\n", "3 -3 1.3\n"},
      {"Print Round(1E+300, 14) = 1E+300; Round(-1E+300, 14) = -1E+300\n", "TRUETRUE\n"},
      {"Print UCase(\"abc\"); LCase$(\"ÄB\"); Asc(\"A\"); Chr$(66)\n", "ABCäb65B\n"},
      {"Print VarType(Empty); VarType(Null); VarType(CByte(1)); IsNumeric(\"12\"); IsDate(\"1/2/2003\")\n",
       "0117TRUETRUE\n"},
      {"Print StrComp(\"a\", \"B\"); StrComp(\"a\", \"A\", 1); Sgn(-3); Abs(\"-2.5\"); Int(-2.5); Fix(-2.5)\n", "10-12.5-3-2\n"},
      {"Dim r\nr = Rnd(0)\nPrint Rnd(0) = r\n", "TRUE\n"},
      {"Dim r\nr = Rnd(0)\nRandomize 7\nPrint Rnd(0) = r; Rnd(-3) = Rnd(-3)\n", "FALSETRUE\n"},
      {"Print Round(1.23456789012345678, 15) = 1.23456789012345678; Round(2.345, 2); VarType(Round(\"2.5\")); "
       "Round(\"2.5\"); Int(\" 7 \")\n",
       "TRUE2.3583 7 \n"},
      {"Print Abs(\"-3\"); VarType(Abs(\"-3\")); VarType(Abs(\"-3.5\")); VarType(Abs(CByte(3))); VarType(Abs(True)); "
       "VarType(Int(CByte(3))); VarType(Fix(#1/1/2000 12:00#))\n",
       "335171137\n"},
      {"Print Val(\" 1 2\"); Val(\"&o17\"); Val(\"x&h1f\"); Val(\"&H8000\"); Val(\"&H080\"); Val(\"\"); VarType(Val(\"2\")); "
       "VarType(Val(\"2.5\"))\n",
       "121531-32768128035\n"},
      {"Print \"[\" & Error$(5) & \"][\" & Error$(11) & \"][\" & Error$ & \"]\"; \"[\" & StrComp(Null, \"a\") & \"]\"\n",
       "[Illegal method or procedure '' call][Division by zero][Undefined internal error][]\n"},
  };
  ExpectOutputs(cases, sizeof(cases) / sizeof(cases[0]));
}

// A failing built-in raises its error and still leaves a result, so the statement's stack stays
// balanced and the program goes on under On Error Resume Next.
TEST_F(RunTimeTest, BuiltInFunctionErrors) {
  // 5 is for arguments out of their range and 13 for text that is no number. 52 is for file
  // numbers under which nothing is open, and 53 for paths that lead to no file.
  const struct {
    const char* expression;
    int code;
  } rows[] = {
      {"InStr(10, \"abcde\", \"a\")", 5}, {"Log(0)", 5}, {"Sqr(-1)", 5}, {"Exp(1000)", 5},
      {"FormatNumber(1, 2, 1)", 5}, {"FormatNumber(1, 2, -3)", 5}, {"Format(1, \"0\", 8)", 5},
      {"Format(1, \"0\", 1, 4)", 5}, {"FormatDateTime(Now, 5)", 5}, {"Dir(\"x\", 64)", 5},
      {"MsgBox(\"x\", 0, \"t\", \"help.hlp\")", 5}, {"InputBox(\"x\", \"t\", \"\", 1, 2, \"\", 4)", 5},
      {"Abs(\"x\")", 13}, {"Int(\"x\")", 13}, {"Fix(\"x.1\")", 13}, {"Round(\"x\")", 13},
      {"EOF(600)", 52}, {"LOF(3)", 52}, {"Seek(0)", 52}, {"Loc(-1)", 52}, {"FileAttr(9, 1)", 52},
      {"Input(1, 600)", 52}, {"FileLen(\"\")", 53}, {"FileDateTime(\"/no/such/file\")", 53},
      {"GetAttr(\"/no/such/file\")", 53},
  };
  for (const auto& row : rows) {
    const std::string source = std::string("On Error Resume Next\nx = ") + row.expression + "\nPrint Err; \"|\"\n";
    const RunOutcome outcome = Run(source);
    EXPECT_TRUE(outcome.errors.empty()) << source;
    EXPECT_EQ(outcome.output, std::to_string(row.code) + "|\n") << source;
    EXPECT_EQ(GetScriptValueStack().GetDepth(), 0) << source;
  }
}

// SPC and TAB are reached through their handlers (the print statement has forms of its own).
TEST_F(RunTimeTest, SpacingFunctionsRepeatTheirCharacter) {
  const struct {
    const char* name;
    int32_t count;
    std::u16string text;
  } rows[] = {{"SPC", 0, u" "}, {"SPC", -3, u" "}, {"SPC", 3, u"   "}, {"TAB", 2, u"\t\t"}, {"SPC", 70000, u""}};
  CBStack& stack = GetScriptValueStack();
  for (const auto& row : rows) {
    stack.Push().SetLong(row.count);
    // Called as the machine would call it: the argument is on the stack, and the handler puts its
    // result in that place, so the depth stays 1.
    GetBuiltinHandler(row.name)();
    ASSERT_EQ(stack.GetDepth(), 1) << row.name << " " << row.count;
    EXPECT_EQ(stack.Peek(0).GetEffectiveType(), kVtText);
    EXPECT_EQ(std::u16string(stack.Peek(0).TextView()), row.text) << row.name << " " << row.count;
    // Empties the stack again; the next row expects to find its own value alone there.
    stack.Pop().Clear();
  }
}

class BuiltInFileTest : public RunTimeTest {
 protected:
  // Closes the files a script may have left open before the base class tears down, and before
  // m_temp goes with the fixture.
  void TearDown() override {
    CloseAllScriptFiles();
    RunTimeTest::TearDown();
  }
  // Returns a script literal with its quotes, ready to paste into a source. An empty name gives
  // the folder with a separator at its end.
  std::string Path(const std::string& name) { return "\"" + (m_temp.path() / name).string() + "\""; }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(m_temp.path() / name, std::ios::binary) << bytes;
  }
  TempFolder m_temp;
};

// EOF looks past a last line end, whichever of the line-end forms Line Input accepts it is; what it
// read is put back only when the answer is False.
TEST_F(BuiltInFileTest, EndOfFileSeesTheLastLineEnd) {
  // The number printed is Seek, the position of the next byte counted from 1. After ab, the pair
  // CR LF is read as one line end and the position stays at 5. In a followed by two CRs, a second
  // line end is still to come, so the answer is False and the position goes back to 2.
  const struct {
    const char* bytes;
    int read;
    const char* output;
  } rows[] = {
      {"", 0, "TRUE1"},       {"ab\r\n", 2, "TRUE5"}, {"ab\n\r", 2, "TRUE5"},   {"ab\n", 2, "TRUE4"},
      {"ab\r", 2, "TRUE4"},  {"a\r\nb", 1, "FALSE2"}, {"a\r\r", 1, "FALSE2"}, {"a\n\n", 1, "FALSE2"},
      {"ab", 1, "FALSE2"},
  };
  for (const auto& row : rows) {
    Write("e.txt", row.bytes);
    const RunOutcome outcome = Run("Open " + Path("e.txt") + " For Input As #1\nx = Input(" + std::to_string(row.read) +
                                   ", 1)\nPrint EOF(1); Seek(1)\nClose\n");
    EXPECT_TRUE(outcome.errors.empty()) << row.bytes;
    EXPECT_EQ(outcome.output, std::string(row.output) + "\n") << "[" << row.bytes << "]";
  }
}

TEST_F(BuiltInFileTest, DirectorySearchAndAttributes) {
  Write("a.txt", "1");
  Write(".hidden", "22");
  std::filesystem::create_directory(m_temp.path() / "sub[1]");
  const std::string folder = Path("");
  // Dir without arguments gives the next name of the open search and an empty text at its end,
  // which ends the loop.
  const std::string list = "\nDo While x <> \"\"\n s = s & x & \" \"\n x = Dir()\nLoop\nPrint s\n";
  // Without an attribute, names with a leading dot and folders are left out. 2 adds the hidden
  // ones and 16 the folders, with the two dot entries. The brackets in sub[1] are plain characters
  // to the pattern; just the question mark stands for another one.
  const struct {
    const char* search;
    std::vector<std::string> names;
  } rows[] = {
      {"*.*\")", {"a.txt"}},
      {"*\", 2)", {".hidden", "a.txt"}},
      {"\", 16)", {".", "..", "a.txt", "sub[1]"}},
      {"sub[?]\", 16)", {"sub[1]"}},
      {"*.zzz\")", {}},
  };
  for (const auto& row : rows) {
    // Drops the closing quote of the folder literal, because each row goes on with its pattern and
    // brings the quote itself.
    const std::string source = "Dim x, s\nx = Dir(" + folder.substr(0, folder.size() - 1) + row.search + list;
    const RunOutcome outcome = Run(source);
    EXPECT_TRUE(outcome.errors.empty()) << source;
    std::vector<std::string> names;
    std::stringstream words(outcome.output);
    for (std::string word; words >> word;) names.push_back(word);
    // The order of a folder's entries is not fixed, so the names are sorted before they are
    // compared. The expected lists are in byte order, dots before letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, row.names) << source;
  }
  // A missing folder has no "." entries; a refused attribute value still ends the open search.
  RunOutcome outcome = Run("On Error Resume Next\nPrint \"[\" & Dir(" + Path("missing/*") + ", 16) & \"]\"\nx = Dir(" +
                           Path("*") + ", 2)\nx = Dir(\"\", 64)\nPrint Err; \"[\" & Dir() & \"]\"\n");
  EXPECT_EQ(outcome.output, "[]\n5[]\n");
  // A search left open by one program goes on in the next, but not past a reset of the engine.
  const std::string open = "Print Dir(" + Path("*") + ", 2) <> \"\"\n";
  const std::string next = "Print \"[\" & Dir() & \"]\"\n";
  EXPECT_EQ(Run(open).output, "TRUE\n");
  // Attribute 2 matches two names here, .hidden and a.txt, so after the first one there is still a
  // name to give.
  EXPECT_NE(Run(next).output, "[]\n");
  EXPECT_EQ(Run(open).output, "TRUE\n");
  ResetScriptEngine();
  EXPECT_EQ(Run(next).output, "[]\n");
  // GetAttr takes the first name a pattern matches; "." is a folder, not a hidden file.
  outcome = Run("Print GetAttr(" + Path("*.txt") + "); GetAttr(" + Path("sub*") + "); GetAttr(" +
                                 Path(".hid*") + "); GetAttr(" + Path(".") + "); FileLen(" + Path(".hidden") + ")\n");
  // The parts are 32 for a.txt, 16 for the folder, 34 for the hidden file, which is 32 and 2
  // together, 16 for the dot and 2 for the length of .hidden.
  EXPECT_EQ(outcome.output, "321634162\n");
}

TEST_F(RunTimeTest, FormatPatterns) {
  // Format writes a comma as decimal sign here, while FormatNumber writes a point and groups by
  // commas. -0.001 rounds to zero and loses its sign. An @ pattern fills from the right, and a
  // leading ! turns that round: ab gets its blanks behind, and wxyz keeps just its last two
  // characters. mm after hh means minutes, elsewhere the month. 5 March 2001 is a Monday, so with
  // weeks starting on day 2 it is weekday 1, in quarter 1 and week 10.
  const RunCase cases[] = {
      {"Print Format(1234.5, \"0.00\"); \"|\"; Format(-0.001, \"0.00\"); \"|\"; Format(0.5, \"#.##\")\n",
       "1234,50|0,00|,5\n"},
      {"Print Format(0.996, \"0.00\"); \"|\"; Format(1234.7, \"$#,##0.00\"); \"|\"; Format(7, \"000\")\n",
       "1,00|$1235,|007\n"},
      {"Print Format(\"12345\", \"@@-@@@\"); \"|\"; Format(\"ab\", \"@@@@\"); \"|\"; Format(\"ab\", \"!@@@@\"); \"|\"\n",
       "12-345|  ab|ab  |\n"},
      {"Print Format(\"wxyz\", \"@@\"); \"|\"; Format(\"wxyz\", \"!@@\"); \"|\"; Format(\"ab\", \">@@\")\n", "wxyz|yz|AB\n"},
      {"Print Format(#3/5/2001 10:07:00#, \"yyyy-mm-dd hh:mm\"); \"|\"; Format(#3/5/2001#, \"dddd d mmmm yy\")\n",
       "2001-03-05 10:07|Monday 5 March 01\n"},
      {"Print Format(#3/5/2001 14:07:09#, \"h:nn:ss AM/PM\"); \"|\"; Format(#3/5/2001#, \"q w ww\", 2, 1)\n",
       "2:07:09 PM|1 1 10\n"},
      {"Print FormatDateTime(#3/5/2001 14:07:09#, 2); \"|\"; FormatDateTime(#3/5/2001 14:07:09#, 4)\n",
       "3/5/2001|14:07\n"},
      {"Print FormatNumber(-1234.567, 2); \"|\"; FormatNumber(0.5, 1, 0); \"|\"; FormatNumber(-3, 0, -2, -1)\n",
       "-1,234.57|.5|(3)\n"},
  };
  ExpectOutputs(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(RunTimeTest, UnhandledErrorsStopTheProgramWithTheirReport) {
  const RunOutcome outcome = Run("Dim d\nPrint \"a\"\nx = 1 / d\nPrint \"b\"\n");
  EXPECT_EQ(outcome.output, "a\n");
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0], "Runtime error 11: Division by zero , line 3");
  EXPECT_FALSE(m_level->GetProgram()->IsRunning());

  EXPECT_EQ(Run("Return\n").errors, std::vector<std::string>{"Runtime error 3: Return without GoSub , line 1"});
  EXPECT_EQ(Run("Dim a(2, 3)\na(3, 0) = 1\n").errors,
            std::vector<std::string>{"Runtime error 9: Subscript out of range or missing , line 2"});
  EXPECT_EQ(Run("Date=#1/1/2001#\n").errors, std::vector<std::string>{"Runtime error 51: Internal error , line 1"});
}

TEST_F(RunTimeTest, LongProgramsKeepTheirOrderAndLines) {
  // Several blocks of instructions, and a declaration at the end that runs before all the code.
  std::string source = "Dim x\nSub AddTwo()\n x = x + 2\nEnd Sub\nx = 0\n";
  for (int k = 0; k < 3000; ++k) source += "x = x + 1\n";
  source += "AddTwo()\nPrint x\nDim late\nlate = 1 / (x - x)\n";
  const RunOutcome outcome = Run(source);
  EXPECT_EQ(outcome.output, "3002\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 11: Division by zero , line 3009"});
}

TEST_F(RunTimeTest, HandlersResumeAndUnwind) {
  // Resume runs the failed statement again: with d set to 2 the division prints 5. Resume Next
  // goes on after the statement of the procedure that set it, so neither Inner nor Outer prints
  // its text. On Error GoTo 0 also sets Err back to 0. Deep calls itself without end, so it is the
  // full stack that stops it.
  const RunCase cases[] = {
      // An error in a nested procedure resumes in the caller after the calling statement.
      {"Sub Inner()\n Dim t\n t = 1 / t\n Print \"not here\"\nEnd Sub\nSub Outer()\n Inner()\n Print \"not here\"\nEnd Sub\n"
       "On Error Resume Next\nOuter()\nPrint \"after\"; Err\n",
       "after11\n"},
      {"On Error GoTo Fix\nDim d\nd = 0\nPrint 10 / d\nPrint \"done\"\nEnd\nFix:\nPrint \"fixing\"; Err\nd = 2\nResume\n",
       "fixing11\n5\ndone\n"},
      {"On Error GoTo Handler\nError 1000 + 5\nPrint \"skipped\"\nHandler:\nPrint Err; \" \"; Error$(13)\n",
       "1005 Type mismatch\n"},
      {"On Error Resume Next\nDim a(2)\na(5) = 1\nPrint Err\nOn Error GoTo 0\nPrint Err\n", "9\n0\n"},
      // The value stack fills at 4096 slots: error 28 is handled like any other.
      {"Sub Deep(n)\n Deep(n + 1)\nEnd Sub\nOn Error Resume Next\nDeep(1)\nPrint Err\nPrint \"alive\"\n", "28\nalive\n"},
  };
  ExpectOutputs(cases, sizeof(cases) / sizeof(cases[0]));
  // The recursion was cut off with thousands of values on the stack, and unwinding has to remove
  // them all.
  EXPECT_EQ(GetScriptValueStack().GetDepth(), 0);
  // An error raised while its handler runs is passed outward: here it is unhandled.
  const RunOutcome outcome = Run("Dim z\nOn Error GoTo H\nx = 1 / z\nEnd\nH:\ny = 1 / z\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 11: Division by zero , line 6"});
}

TEST_F(RunTimeTest, ArraysCheckEveryDimension) {
  // The inner loop runs over the first index, so a(2, 1) is the sixth value and a(0, 3) the tenth,
  // printed as 610. a(3, 0) is refused although the array has twelve elements: each index is held
  // to its own bound.
  RunOutcome outcome = Run(
      "Dim a(2, 3) As Integer, i, j, n\nFor j = 0 To 3\n For i = 0 To 2\n  n = n + 1\n  a(i, j) = n\n Next\nNext\n"
      "Print a(2, 1); a(0, 3)\nOn Error Resume Next\nPrint a(3, 0)\nPrint Err\n");
  EXPECT_EQ(outcome.output, "610\n9\n");
  // Growing with Preserve keeps a(4) at 5 and gives a(7) the value 0 with the Integer type 2,
  // hence 502. Shrinking keeps a(2), and a(3) is then out of range. After Erase, a(0) reads 0.
  outcome = Run("Dim a(4) As Integer, i\nFor i = 0 To 4\n a(i) = i + 1\nNext\nReDim Preserve a(7) As Integer\n"
                "Print a(4); a(7); VarType(a(7))\nReDim Preserve a(2) As Integer\nPrint a(2)\nOn Error Resume Next\nPrint a(3)\n"
                "Print Err\nErase a\nPrint a(0)\n");
  EXPECT_EQ(outcome.output, "502\n3\n9\n0\n");
  // The fixed length of 3 cuts abcdef to abc. The ReDim names no type, and the stored text is
  // kept.
  outcome = Run("Dim s(2) As String * 3\ns(1) = \"abcdef\"\nReDim Preserve s(4)\nPrint \"[\"; s(1); \"][\"; s(4); \"]\"\n");
  EXPECT_EQ(outcome.output, "[abc][]\n");
  // An upper bound of -1 is error 9 from the ReDim itself.
  outcome = Run("Dim a(), n\nn = -1\nOn Error Resume Next\nReDim a(n)\nPrint Err\n");
  EXPECT_EQ(outcome.output, "9\n");
}

TEST_F(RunTimeTest, CallProcedureFromOutside) {
  // Runs the source for its procedures alone; the program stays loaded, so they can be called from
  // here.
  Run("Function Twice(v)\n Twice = v * 2\nEnd Function\nSub Note(t)\n Trace t\nEnd Sub\n");
  CBProgram& program = *m_level->GetProgram();
  CBStack& stack = GetScriptValueStack();
  const int32_t depth = stack.GetDepth();
  stack.Push().SetLong(21);
  program.CallProcedure(program.FindProcedure("TWICE"));
  // The argument has made room for the result: one value more than before the push, where a Sub
  // such as Note leaves none.
  ASSERT_EQ(stack.GetDepth(), depth + 1);
  EXPECT_EQ(stack.Peek(0).GetEffectiveType(), kVtLong);
  EXPECT_EQ(stack.Peek(0).payload.longValue, 42);
  // The caller owns the result and has to take it off and clear it.
  stack.Pop().Clear();
  stack.Push().SetStringValue(u"noted");
  program.CallProcedure(program.FindProcedure("NOTE"));
  EXPECT_EQ(stack.GetDepth(), depth);
  EXPECT_EQ(m_level->trace, "noted\n");
}

TEST_F(RunTimeTest, MessageAndInputBoxesGoThroughTheHost) {
  // What the host will give back: 6 for each message box, the text for the input box. The script
  // prints them as they come.
  m_host.answer = 6;
  m_host.entered = u"typed";
  const RunOutcome outcome = Run(
      "Print MsgBox(\"Save?\", kvbYesNo + kvbQuestion, \"Plan\"); InputBox(\"Name\")\nPrint MsgBox(\"x\")\nBeep\n");
  EXPECT_EQ(outcome.output, "6typed\n6\n");
  EXPECT_EQ(m_host.messages, (std::vector<std::string>{"Save?", "x"}));
  // The second call passes no title, so the host gets the default one.
  EXPECT_EQ(m_host.titles, (std::vector<std::string>{"Plan", "Kalvenstrom Wirelattice"}));
  EXPECT_EQ(m_host.prompts, std::vector<std::string>{"Name"});
  EXPECT_EQ(m_host.beeps, 1);
}

// A function called as a statement, its arguments in parentheses or after Call, runs and its
// result is dropped; without parentheses the name compiles no call and the statement is refused.
TEST_F(RunTimeTest, AFunctionCalledAsAStatementDropsItsResult) {
  // The second column is all that the host was told, message box texts and compile errors alike,
  // as both arrive in outcome.errors. Twice prints 8 and 12 from its own body, and the values it
  // returns appear nowhere. The row with the empty middle argument must still compile.
  const struct {
    const char* source;
    std::vector<std::string> reported;
    const char* output;
  } rows[] = {
      {"MsgBox(\"one\")\nPrint \"after\"\n", {"one"}, "after\n"},
      {"MsgBox(\"two\", kvbOKOnly, \"Plan\")\nPrint \"after\"\n", {"two"}, "after\n"},
      {"Call MsgBox(\"three\", kvbOKOnly)\n", {"three"}, ""},
      {"If True Then\n MsgBox(\"four\", , \"Plan\")\nEnd If\n", {"four"}, ""},
      {"Function Twice(n)\n Print n * 2\n Twice = n * 2\nEnd Function\nTwice(4)\nCall Twice(6)\n", {}, "8\n12\n"},
      {"MsgBox \"five\"\n", {"Compile error 1: Syntax error at '\"five\"': a procedure called as a statement takes its "
        "arguments in parentheses or after Call , line 1"}, ""},
  };
  for (const auto& row : rows) {
    const RunOutcome outcome = Run(row.source);
    EXPECT_EQ(outcome.errors, row.reported) << row.source;
    EXPECT_EQ(outcome.output, row.output) << row.source;
    // A result that was not dropped would be left here.
    EXPECT_EQ(GetScriptValueStack().GetDepth(), 0) << row.source;
  }
}

TEST_F(RunTimeTest, FileDialogsGoThroughTheHost) {
  m_host.chosenPaths = std::vector<std::u16string>{u"/plans/one.kvd", u"/plans/two.kvd"};
  // Patterns and descriptions are split at the bars and paired by position, so the second type is
  // Templates with *.kvt. Several chosen paths come back joined by a bar.
  RunOutcome outcome = Run("Print GetOpenFilename(\"*.kvd|*.kvt\", \"Drawings|Templates\", \"one\", True)\n");
  EXPECT_EQ(outcome.output, "/plans/one.kvd|/plans/two.kvd\n");
  ASSERT_EQ(m_host.fileDialogs.size(), 1u);
  // A reference into the host's list, good until the next dialog is added, so it is not used after
  // the save dialog has run.
  const kvplatform::FileDialogRequest& open = m_host.fileDialogs[0];
  EXPECT_FALSE(open.save);
  ASSERT_EQ(open.types.size(), 2u);
  EXPECT_EQ(open.types[1].description, u"Templates");
  EXPECT_EQ(open.types[1].patterns, u"*.kvt");
  EXPECT_EQ(open.fileName, u"one");
  EXPECT_TRUE(open.multipleSelection);

  // One path of 300 characters, longer than the script is given back.
  m_host.chosenPaths = std::vector<std::u16string>{std::u16string(300, u'p')};
  outcome = Run("Print Len(GetSaveFilename(\"*.kvd\", \"Drawings\", \"plan\", \"kvd\", True))\n");
  EXPECT_EQ(outcome.output, "256\n");  // cut to 256 characters
  ASSERT_EQ(m_host.fileDialogs.size(), 2u);
  EXPECT_TRUE(m_host.fileDialogs[1].save);
  EXPECT_EQ(m_host.fileDialogs[1].defaultExtension, u"kvd");
  EXPECT_TRUE(m_host.fileDialogs[1].confirmOverwrite);

  // No value stands for a cancelled dialog, which the script sees as an empty text.
  m_host.chosenPaths.reset();
  outcome = Run("Print \"[\"; GetOpenFilename(\"\", \"\", \"\"); \"]\"\n");
  EXPECT_EQ(outcome.output, "[]\n");  // cancelled
  // Empty pattern and description texts give no file type at all, not one with empty fields.
  EXPECT_TRUE(m_host.fileDialogs[2].types.empty());
}

}  // namespace
