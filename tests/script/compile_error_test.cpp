// Compile errors: their numbers, texts and lines as the callback receives them, and the compile
// results.
#include "tests/script/script_test_support.h"

namespace {

using Messages = std::vector<std::string>;

// Adds nothing to the base fixture; it only gives these tests their own suite name and access to
// m_program.
class CompileErrors : public ScriptTest {};

// Compiles each small faulty source from a reset engine and compares everything the callback
// received. One mistake may give several messages: calling the unknown Foo reports the undefined
// symbol (25) and then the illegal call (5), and an If that is never closed reports the syntax
// error at the end of the text and the unresolved jump at the line where the block began.
TEST_F(CompileErrors, ReportedWithNumbersTextsAndLines) {
  const struct {
    const char* source;
    // Complete texts in the order of reporting, blanks included. Symbols appear in upper case
    // ('NOWHERE'), whereas a type name keeps the script's spelling ('Nowhere'), and the label 010
    // is reported as '10'. The two blanks in "Illegal statement  after" belong there: the
    // statement's name stands between them when there is one, as in the nested Sub row.
    Messages messages;
  } rows[] = {
      // Missing block ends: a syntax error at the end of the text, and the jumps left unresolved.
      {"If 1 Then\n y = 1\n", {"Compile error 1: Syntax error at the end of the text: expected 'End If' for "
                               "the 'If' of line 1 , line 3",
                               "Compile error 77: 'Else' or 'End If' are missing , line 1"}},
      {"For i = 1 To 3\n y = 1\n", {"Compile error 1: Syntax error at the end of the text: expected 'Next' "
                                    "for the 'For' of line 1 , line 3",
                                    "Compile error 79: 'Next' is missing , line 1"}},
      {"While 1\n y = 1\n", {"Compile error 1: Syntax error at the end of the text: expected 'Wend' for the "
                             "'While' of line 1 , line 3",
                             "Compile error 81: 'Wend' is missing , line 1"}},
      {"Do\n y = 1\n",
       {"Compile error 1: Syntax error at the end of the text: expected 'Loop' for the 'Do' of line 1 , line 3"}},
      {"Sub S()\n y = 1\n", {"Compile error 1: Syntax error at the end of the text: expected 'End Sub' for "
                             "the 'Sub' of line 1 , line 3",
                             "Compile error 32: Illegal statement  after begining of procedure ('End Sub' or "
                             "'End Function' is missing) , line 1"}},
      {"Select Case 1\nCase 1\n y = 1\n", {"Compile error 1: Syntax error at the end of the text: expected "
                                           "'End Select' for the 'Select Case' of line 1 , line 4",
                                           "Compile error 84: 'End Select' is missing , line 1",
                                           "Compile error 2: Syntax error , line 2"}},  // the clause's exit
      // Forms the grammar refuses.
      {"Print\n", {"Compile error 1: Syntax error at the end of the line: expected something to print , line 1"}},
      {"Dim x, y\nDo While x\nLoop Until y\n",
       {"Compile error 1: Syntax error at 'Until': expected the end of the statement , line 3"}},
      {"Sub S\nEnd Sub\n", {"Compile error 1: Syntax error at the end of the line: expected '(' , line 1"}},
      {"x = 1\n\n  Print  %\n", {"Compile error 1: Syntax error at '%': expected something to print , line 3"}},
      // C reads as the literal 1.
      {"Const C = 1\nC = 2\n", {"Compile error 1: Syntax error at 'C': no statement begins with it , line 2"}},
      {"Date = 1\n", {"Compile error 51: Internal error , line 1"}},  // DATE= is the statement
      // Labels.
      {"010 x = 1\nGoTo 010\n", {"Compile error 23: Undefined label '10' , line 2"}},
      {"GoTo Nowhere\n", {"Compile error 23: Undefined label 'NOWHERE' , line 1"}},
      {"Sub S()\n GoTo Out\nEnd Sub\nOut:\n", {"Compile error 23: Undefined label 'OUT' , line 2"}},
      {"10 x = 3\n10 x = 4\n", {"Compile error 10: Duplicate definition '10' , line 2"}},
      // Statements outside their block.
      {"Exit For\n", {"Compile error 29: Statement 'Exit For' without 'For' ('For' is missing) , line 1"}},
      {"Exit Do\n", {"Compile error 30: Statement 'Exit Do' without 'Do' ('Do' is missing) , line 1"}},
      {"Exit Sub\n", {"Compile error 27: Statement 'Exit Sub' without 'Sub' ('Sub' is missing) , line 1"}},
      {"Exit Function\n",
       {"Compile error 36: Statement 'Exit Function' without 'Function' ('Function' is missing) , line 1"}},
      {"Sub S()\n Sub T()\n End Sub\nEnd Sub\n",
       {"Compile error 32: Illegal statement 'Sub' after begining of procedure ('End Sub' or 'End Function' is "
        "missing) , line 2",
        "Compile error 44: Can't define Sub 'T' , line 2",
        "Compile error 32: Illegal statement  after begining of procedure ('End Sub' or 'End Function' is "
        "missing) , line 1"}},
      // Declarations.
      {"Dim x\nDim x\n", {"Compile error 10: Duplicate definition 'X' , line 2"}},
      {"Dim x\nSub S()\n Dim x\nEnd Sub\n", {"Compile error 10: Duplicate definition 'X' , line 3"}},
      {"Sub S(a, a)\nEnd Sub\n", {"Compile error 10: Duplicate definition 'A' , line 1"}},
      {"Sub Left()\nEnd Sub\n", {"Compile error 10: Duplicate definition 'LEFT' , line 1",
                                 "Compile error 44: Can't define Sub 'Left' , line 1"}},
      {"Dim a(1,2,3,4,5,6,7,8,9,10,11)\n", {"Compile error 9: Subscript out of range or missing at 'A' , line 1"}},
      {"q(1) = 2\n", {"Compile error 9: Subscript out of range or missing at 'Q' , line 1"}},
      {"Dim a(2)\na = 1\n", {"Compile error 9: Subscript out of range or missing at 'A' , line 2"}},
      {"Dim d As Nowhere\n", {"Compile error 42: Invalid object type 'Nowhere' , line 1"}},
      {"Set v = New Nowhere\n", {"Compile error 42: Invalid object type 'Nowhere' , line 1"}},
      {"ReDim q(3)\n", {"Compile error 25: Undefined symbol 'Q' , line 1"}},
      {"Dim v\nErase v\n", {"Compile error 34: Object 'V' not an array , line 2"}},
      {"Declare Sub P Lib \"l\" (a As Long)\nDeclare Sub P Lib \"l\" (a As String)\n",
       {"Compile error 69: Procedure param 'P' redeclaration (type mismatch) , line 2"}},
      {"Declare Sub P (a As Long)\nSub P(a As String)\nEnd Sub\n",
       {"Compile error 69: Procedure param 'A' redeclaration (type mismatch) , line 2"}},
      // Names, calls and members.
      {"y = x + 1\n", {"Compile error 25: Undefined symbol 'X' , line 1"}},
      {"If x Then\n y = 1\nEnd If\n", {"Compile error 25: Undefined symbol 'X' , line 1"}},
      {"Foo\n", {"Compile error 25: Undefined symbol 'FOO' , line 1",
                 "Compile error 5: Illegal method or procedure 'FOO' call , line 1"}},
      {"Foo()\n", {"Compile error 35: Sub or Function not defined at 'FOO' , line 1",
                   "Compile error 5: Illegal method or procedure 'FOO' call , line 1"}},
      {"Sub S(a)\nEnd Sub\nS 1\n", {"Compile error 25: Undefined symbol 'S' , line 3",
                                    "Compile error 1: Syntax error at '1': a procedure called as a statement "
                                    "takes its arguments in parentheses or after Call , line 3"}},
      {"x = Left$(\"a\", 1, 2)\n",
       {"Compile error 4: Too many parameters in method or procedure 'LEFT$' call , line 1"}},
      {"Sub S()\nEnd Sub\nx = S()\n", {"Compile error 12: Expected function or variable at 'S' , line 3"}},
      {"Sub S(a)\nEnd Sub\nS(S(1))\n", {"Compile error 5: Illegal method or procedure 'S' call , line 3"}},
      {"Dim v\nv.Go\n", {"Compile error 37: Undefined method or property 'GO' , line 2",
                         "Compile error 5: Illegal method or procedure 'GO' call , line 2"}},
      // Files and constants.
      {"Open \"f\" For Append Access Read As 1\n", {"Compile error 54: Bad file mode , line 1"}},
      {"Open \"f\" For Output Access Read As 1\n", {"Compile error 54: Bad file mode , line 1"}},
      {"Const Z = 1 / 0\n", {"Compile error 11: Division by zero , line 1"}},
      {"x = #not a date#\n", {"Compile error 2: Syntax error at '#not a date#' , line 1"}},
  };
  for (const auto& row : rows) {
    // The rows use names such as X, S and A again and again, so each has to start without the
    // definitions of the row before; otherwise duplicate definition errors could appear that the
    // source doesn't contain.
    ResetScriptEngine();
    const CompileOutcome outcome = CompileText(row.source);
    // Compares the whole list, so an extra, missing or reordered message fails as surely as a
    // wrong text.
    EXPECT_EQ(outcome.messages, row.messages) << row.source;
    EXPECT_EQ(outcome.result, CBProgram::kCompileErrors) << row.source;
    // A failed compile must leave nothing that could be run, even when the statements before the
    // error were correct: the program isn't marked as compiled and its instruction list is empty.
    EXPECT_FALSE(m_program->IsCompiled());
    EXPECT_TRUE(m_program->Instructions().IsEmpty());
  }
}

// A syntax error names the token the parse stopped at, as written, and what was wanted there.
TEST_F(CompileErrors, SyntaxErrorsNameTheRefusedConstruct) {
  const struct {
    std::string source;
    // Without the "Compile error 1: " that is put in front when comparing. In the last row the
    // refused token is a quote, 60 letters and a quote; the message keeps its first 40 characters,
    // the quote and 39 letters, and adds three dots.
    std::string message;
  } rows[] = {
      {"MsgBox \"x\"\n",
       "Syntax error at '\"x\"': a procedure called as a statement takes its arguments in parentheses or after "
       "Call , line 1"},
      {"x = 1 2\n", "Syntax error at '2': expected the end of the statement , line 1"},
      {"x = 1\nIf x Then\n y = 1 x\nEnd If\n", "Syntax error at 'x': expected the end of the statement , line 3"},
      {"Next\n", "Syntax error at 'Next': no 'For' is open , line 1"},
      {"x = 1\nWend\n", "Syntax error at 'Wend': no 'While' is open , line 2"},
      {"x = 1 : End If\n", "Syntax error at 'End If': no 'If' is open , line 1"},
      {"a = (1 + 2\n", "Syntax error at the end of the line: expected ')' , line 1"},
      {"a = (1 +\n", "Syntax error at the end of the line: expected a value , line 1"},
      {"Sub A(\n", "Syntax error at the end of the line: expected a name , line 1"},
      {"x = 1\nIf x Then\n y = 2\nNext\n",
       "Syntax error at 'Next': expected 'End If' for the 'If' of line 2 , line 4"},
      {"Until x\n", "Syntax error at 'Until': no statement begins with it , line 1"},
      {"x = \"never closed\ny = 2\n", "Syntax error at '\"never closed...': the string is never closed , line 1"},
      {"Dim a As 3\n", "Syntax error at '3': expected a type , line 1"},
      {"GoTo 1.5\n", "Syntax error at '1.5': expected a label , line 1"},
      {"x = 1\nSelect Case x\nCase Is Mod 2\nEnd Select\n", "Syntax error at 'Mod': expected a comparison , line 3"},
      {"x = 1 Then\n", "Syntax error at 'Then': expected the end of the statement , line 1"},
      // A long token is cut, and the message stays on one line.
      {"x = 1 \"" + std::string(60, 'a') + "\"\n",
       "Syntax error at '\"" + std::string(39, 'a') + "...': expected the end of the statement , line 1"},
  };
  for (const auto& row : rows) {
    ResetScriptEngine();
    const CompileOutcome outcome = CompileText(row.source);
    // A block left open adds its own error after the syntax error.
    ASSERT_FALSE(outcome.messages.empty()) << row.source;
    // Only the first message is compared. A row such as the If closed by Next leaves its block
    // open and may report more.
    EXPECT_EQ(outcome.messages.front(), "Compile error 1: " + row.message) << row.source;
    EXPECT_EQ(outcome.result, CBProgram::kCompileErrors) << row.source;
  }
}

// A property without a setter refuses an assignment with its own error, also when it is read
// through a chain of members first.
TEST_F(CompileErrors, AssignmentToAReadOnlyPropertyIsError39) {
  // Registers by hand a class whose two properties both lack a setter. OWNER returns a PANEL
  // again, so a chain of any length can be written with this one class.
  auto panel = std::make_unique<CClassItem>("PANEL", nullptr, nullptr);
  // The null after the getter stands where a setter would be, and it is what makes WIDTH
  // read-only.
  panel->Properties().AddItem(
      std::make_unique<CPropertyItem>("WIDTH", std::make_unique<CMethodItem>("WIDTH", kVtLong, 0), nullptr));
  auto owner = std::make_unique<CMethodItem>("OWNER", kVtTypedObject, 0);
  // Without a result class the compiler couldn't tell where to look up WIDTH in p.OWNER.WIDTH. The
  // class is given by name, as PANEL isn't in the class table yet, and it must be set before the
  // getter is moved into its property below.
  owner->SetResultClassName("PANEL");
  panel->Properties().AddItem(std::make_unique<CPropertyItem>("OWNER", std::move(owner), nullptr));
  // Hands the finished class over to the table; panel is empty from here on, so every member has
  // to be added before.
  GetClassTable().AddItem(std::move(panel));
  const struct {
    const char* source;
    // Both rows expect WIDTH to be named. OWNER has no setter either, but in the chain it is only
    // read, and reading is allowed.
    Messages messages;
  } rows[] = {
      {"Dim p As PANEL\np.WIDTH = 5\n", {"Compile error 39: Property 'WIDTH' is read-only , line 2"}},
      {"Dim p As PANEL\np.OWNER.WIDTH = 5\n", {"Compile error 39: Property 'WIDTH' is read-only , line 2"}},
  };
  for (const auto& row : rows) {
    // Compiles without resetting the engine between the rows, unlike the tables above: PANEL is
    // registered once, before the loop, and both rows need it.
    const CompileOutcome outcome = CompileText(row.source);
    EXPECT_EQ(outcome.messages, row.messages) << row.source;
    EXPECT_EQ(outcome.result, CBProgram::kCompileErrors) << row.source;
  }
}

TEST_F(CompileErrors, TheModulesTitleAndFileNamePrefixEveryMessage) {
  // This level has a title but no file name at first, so both forms of the prefix can be seen:
  // "title : " alone, then "title: file : " once the module has a file.
  TitledLevel level(u"Document - plan.kvd");
  // Stops the test on failure, since GetProgram() is dereferenced right after.
  ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
  CompileOutcome outcome = CompileProgram(*level.GetProgram(), "x = 1\n\nPrint total\n");
  EXPECT_EQ(outcome.messages,
            Messages{"Document - plan.kvd : Compile error 25: Undefined symbol 'TOTAL' , line 3"});
  // Set between two compiles of the same program, so the second one has to pick up the new name.
  level.GetProgram()->MainModule().SetFileName(u"/s/plan.kvb", 0);
  outcome = CompileProgram(*level.GetProgram(), "x = )\n");
  EXPECT_EQ(outcome.messages,
            Messages{"Document - plan.kvd: /s/plan.kvb : Compile error 1: Syntax error at ')': expected a value , line 1"});
  // The first compile reported an error of its own, so a count of one also shows that the second
  // compile began with an empty list.
  ASSERT_EQ(GetScriptError().Errors().size(), 1u);
  // The recorded error points to the very module that was compiled, not to a copy, and so can be
  // used only while the level's program exists.
  EXPECT_EQ(GetScriptError().Errors()[0]->module, &level.GetProgram()->MainModule());
}

TEST_F(CompileErrors, AnAbortEndsTheParseAtTheNextSeparator) {
  // Error 5 aborts: the rest of its statement is read, nothing after it.
  const CompileOutcome outcome = CompileText("Foo : y = )\nz = )\n");
  // The parentheses around Messages are needed: the preprocessor doesn't treat braces as grouping
  // and would split the macro's arguments at the comma between the two strings.
  EXPECT_EQ(outcome.messages, (Messages{"Compile error 25: Undefined symbol 'FOO' , line 1",
                                        "Compile error 5: Illegal method or procedure 'FOO' call , line 1"}));
}

// Tries the parser's limit of 1000 open constructs from three sides: parentheses far beyond it,
// blocks far beyond it, and a mixture that stays below. The parse has to end with an ordinary
// compile error or succeed.
TEST_F(CompileErrors, DeepNestingIsAParserStackOverflow) {
  std::string source = "x = ";
  for (int i = 0; i < 5000; ++i) source += "(";
  source += "1";
  // Closes every parenthesis again, so the depth is the only thing wrong with the source.
  for (int i = 0; i < 5000; ++i) source += ")";
  source += "\n";
  CompileOutcome outcome = CompileText(source);
  // The overflow has to be the only message: nothing may follow about the thousands of parentheses
  // left unread.
  EXPECT_EQ(outcome.messages, Messages{"Compile error 1: parser stack overflow: more than 1000 blocks, parentheses or "
                                        "operators open at once , line 1"});
  EXPECT_EQ(outcome.result, CBProgram::kCompileErrors);

  std::string blocks;
  for (int i = 0; i < 5000; ++i) blocks += "If 1 Then\n";
  outcome = CompileText(blocks);
  ASSERT_FALSE(outcome.messages.empty());
  // Looks at the first message only, because blocks that were never closed can add errors of their
  // own.
  EXPECT_EQ(outcome.messages[0], "Compile error 1: parser stack overflow: more than 1000 blocks, parentheses or "
                                "operators open at once , line 1000");

  source = "x = ";
  // Each round opens a parenthesis and a minus sign, and both count towards the limit: 300 rounds
  // make about 600 open at once, well under 1000.
  for (int i = 0; i < 300; ++i) source += "(-";
  source += "1";
  for (int i = 0; i < 300; ++i) source += ")";
  outcome = CompileText(source + "\n");
  EXPECT_EQ(outcome.result, CBProgram::kCompiled);  // deep enough for any real program
}

}  // namespace
