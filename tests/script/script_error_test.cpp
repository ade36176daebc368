// Messages, the compile-error list and its callback, run-time reports, and the unwinding of the
// value stack to the start of a failing statement.
#include "script/instruction.h"
#include "tests/script/script_test_support.h"

namespace {

class ErrorTest : public ScriptTest {
 protected:
  std::vector<std::string> m_messages;
  void Record() {
    GetScriptError().SetCallback([this](const std::u16string& text, const CBErrItem*) {
      m_messages.push_back(kvplatform::Utf16ToUtf8String(text));
    });
  }
};

TEST_F(ErrorTest, MessageTexts) {
  EXPECT_EQ(FormatErrorMessage(25, std::string_view("NAME")), "Undefined symbol 'NAME'");
  EXPECT_EQ(FormatErrorMessage(2, std::nullopt), "Syntax error");
  EXPECT_EQ(FormatErrorMessage(1, std::string_view("parser stack overflow")), "parser stack overflow");
  EXPECT_EQ(FormatErrorMessage(32, std::nullopt),
            "Illegal statement  after begining of procedure ('End Sub' or 'End Function' is missing)");
  EXPECT_EQ(FormatErrorMessage(46, std::nullopt), "Undefined internal error");
  EXPECT_EQ(FormatErrorMessage(100, std::nullopt), "Undefined internal error");
  EXPECT_EQ(FormatErrorMessage(-1, std::nullopt), "Undefined internal error");
  EXPECT_EQ(FormatCompileErrorMessage(10, std::string_view("X"), 3), "Compile error 10: Duplicate definition 'X' , line 3");
  EXPECT_EQ(FormatCompileErrorMessage(2, std::nullopt, 0), "Compile error 2: Syntax error");
  // A compile message with no place for its argument names it after the table's text.
  EXPECT_EQ(FormatCompileErrorMessage(2, std::string_view("#x#"), 4),
            "Compile error 2: Syntax error at '#x#' , line 4");
  EXPECT_EQ(FormatCompileErrorMessage(9, std::string_view("A"), 0),
            "Compile error 9: Subscript out of range or missing at 'A'");
  EXPECT_EQ(FormatRuntimeErrorMessage(13, std::nullopt, 0), "Runtime error 13: Type mismatch");
  EXPECT_EQ(FormatRuntimeErrorMessage(13, std::string_view("x"), 2), "Runtime error 13: Type mismatch , line 2");
}

TEST_F(ErrorTest, CompileErrorsReachTheCallbackWithTheLevelsPrefix) {
  Record();
  TitledLevel level(u"Document - plan.kvd");
  ASSERT_TRUE(level.CreateProgram(nullptr, 4, 4));
  CBSrcModule& module = level.GetProgram()->MainModule();
  CBError& error = GetScriptError();
  error.RaiseCompileError(25, 7, &module, std::string_view("NAME"), true);
  module.SetFileName(u"/scripts/lib.kvb", 0);
  error.RaiseCompileError(10, 2, &module, std::string_view("X"), true);
  error.RaiseCompileError(10, 2, &module, std::string_view("X"), true);  // the same again: listed once
  error.RaiseCompileError(4, 9, nullptr, std::string_view("F"), true);   // no module: no prefix
  EXPECT_EQ(m_messages, (std::vector<std::string>{
                           "Document - plan.kvd : Compile error 25: Undefined symbol 'NAME' , line 7",
                           "Document - plan.kvd: /scripts/lib.kvb : Compile error 10: Duplicate definition 'X' , line 2",
                           "Compile error 4: Too many parameters in method or procedure 'F' call , line 9"}));
  ASSERT_EQ(error.Errors().size(), 3u);
  EXPECT_EQ(error.Errors()[0]->next, error.Errors()[1].get());
  EXPECT_EQ(error.Errors()[1]->text, "X");
}

TEST_F(ErrorTest, AHeldErrorWaitsForItsReportPointAndIsNeverLost) {
  Record();
  CBError& error = GetScriptError();
  error.RaiseCompileError(25, 1, nullptr, std::string_view("A"), false);
  EXPECT_TRUE(m_messages.empty());
  EXPECT_EQ(error.errorFlag, 1);
  error.RaiseCompileError(25, 2, nullptr, std::string_view("B"), false);  // the held one goes first
  EXPECT_EQ(m_messages, std::vector<std::string>{"Compile error 25: Undefined symbol 'A' , line 1"});
  error.ReportCompileError();
  EXPECT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(error.errorFlag, 0);
  error.ReportCompileError();  // nothing current: nothing reported
  EXPECT_EQ(m_messages.size(), 2u);
}

TEST_F(ErrorTest, RuntimeReportNamesTheModule) {
  RecordingHost sink;
  SetScriptMessageSink(&sink);
  CBError& error = GetScriptError();
  error.Raise(13, nullptr, 0, std::nullopt);
  EXPECT_EQ(error.errorFlag, 1);
  error.ReportRuntimeError();
  EXPECT_EQ(error.errorFlag, 0);

  TitledLevel level(u"Page 1", CKVScriptLevel::kPage);
  ASSERT_TRUE(level.CreateProgram(nullptr, 4, 4));
  ScriptTest::CompileProgram(*level.GetProgram(), "x = 1\nKill \"none\"\n");
  error.Raise(53, level.GetProgram(), 4, std::nullopt);
  error.ReportRuntimeError();
  SetScriptMessageSink(nullptr);
  EXPECT_EQ(sink.messages, (std::vector<std::string>{"Runtime error 13: Type mismatch",
                                                  "Runtime error 53: File not found , line 2\nModule : Page 1"}));
  EXPECT_EQ(sink.lastFlags, kMessageIconError);
  // The box carries the program's whole name.
  EXPECT_EQ(sink.titles, (std::vector<std::string>{"Kalvenstrom Wirelattice", "Kalvenstrom Wirelattice"}));
  EXPECT_EQ(error.GetErrorText(), u"File not found");
}

TEST_F(ErrorTest, ValueStack) {
  CBStack stack(4);
  EXPECT_EQ(&stack.Pop(), &stack.Pop());  // an empty stack answers slot 0 and stays empty
  EXPECT_EQ(stack.GetDepth(), 0);
  for (int i = 0; i < 4; ++i) stack.Push().SetLong(i);
  EXPECT_TRUE(stack.IsFull());
  Variant& fifth = stack.Push();  // grows by one slot; the instruction reports error 28
  EXPECT_EQ(stack.GetSlotCount(), 5);
  fifth.SetLong(4);
  EXPECT_EQ(stack.Peek(0).payload.longValue, 4);
  EXPECT_EQ(stack.Peek(4).payload.longValue, 0);
  stack.Resize(2);
  EXPECT_EQ(stack.GetDepth(), 2);
  EXPECT_EQ(stack.Pop().payload.longValue, 1);
}

// Runs a compiled statement by hand up to the instruction that fails: the values every
// instruction before it pushed or popped are put on the stack as the machine would.
class UnwindTest : public ErrorTest {
 protected:
  // Raises at the first instruction with the opcode, after playing the statement's stack effect
  // up to it and removing what the failing handler consumed.
  int32_t DepthAfterError(const std::string& source, int16_t failing) {
    CompileOutcome outcome = CompileText(source);
    EXPECT_EQ(outcome.result, CBProgram::kCompiled) << outcome.listing;
    const CBCode& code = m_program->Instructions();
    int32_t index = 1;
    while (index < code.Count() && code[index].opcode != failing) ++index;
    if (index >= code.Count()) {
      ADD_FAILURE() << "no " << OpcodeName(failing) << " in\n" << outcome.listing;
      return -1;
    }
    const CBInstruction& instruction = code[index];
    const int32_t first = m_program->StatementStart(index);
    CBStack& stack = GetScriptValueStack();
    const int32_t start = 5;
    stack.PopTo(0);
    for (int i = 0; i < start + instruction.depth - code[first].depth; ++i) stack.Push().SetLong(i);
    stack.PopTo(stack.GetDepth() - UnwindAdjustment(instruction));
    GetScriptError().Raise(11, m_program.get(), index, std::nullopt);
    return stack.GetDepth() - start;
  }
};

TEST_F(UnwindTest, AFailingInstructionLeavesTheStackAtItsStatementsStart) {
  const struct {
    const char* source;
    int16_t failing;
  } rows[] = {
      {"Dim y\nx = 1 + y ^ 2\n", kOpPower},
      {"Dim s\nx = 1 & (s & 2)\n", kOpJoinText},
      {"Dim a(3), i\na(i) = 1 / i\n", SwappedOpcode(kOpDivide)},
      {"Dim a(3), i\na(i) = 5\n", kOpStore},
      {"Kill \"a\" & \"b\"\n", kOpKill},
      {"Dim i\nFor i = 1 To 3\nNext\n", kOpForTest},
      {"Dim r\nGet #1, 2, r\n", kOpGet},
      {"Dim r\nPut #1, , r\n", kOpPut},
      {"Dim a(2)\nInput #1, a(1)\n", kOpInput},
      {"Open \"f\" For Input As 1\n", kOpOpen},
      {"x = Left$(\"abc\", 1 + 1)\n", kOpCall},
      {"Print 1; 2\n", kOpPrintItem},
      {"Close 1, 2\n", kOpClose},
  };
  for (const auto& row : rows) {
    ResetScriptEngine();
    EXPECT_EQ(DepthAfterError(row.source, row.failing), 0) << row.source;
  }
}

TEST_F(ErrorTest, HandlerFramesFollowCalls) {
  CompileOutcome outcome = CompileText("Sub S()\n x = 1\nEnd Sub\nDim a\na = 2 + 3\nS()\nS()\n");
  ASSERT_EQ(outcome.result, CBProgram::kCompiled);
  CBProgram& program = *m_program;
  CBError& error = GetScriptError();
  int32_t call = 0;
  const CBCode& code = program.Instructions();
  for (int32_t i = 0; i < code.Count(); ++i) {
    if (code[i].opcode == kOpCall && call == 0) call = i;
  }
  CBStack& stack = GetScriptValueStack();
  stack.Push();
  error.PushHandler(&program, call);
  EXPECT_EQ(error.Innermost().stackDepth, 1);
  ASSERT_NE(error.Innermost().outer, nullptr);
  EXPECT_EQ(error.Innermost().outer->errorPosition, program.StatementStart(call));
  EXPECT_EQ(error.Innermost().outer->NextStatementIndex(), call + 1);  // the second S()

  stack.Push();
  stack.Push();
  error.Innermost().resumeNext = 1;
  error.UnwindToHandler();  // the innermost frame handles: nothing is popped
  EXPECT_EQ(stack.GetDepth(), 3);
  error.Innermost().inHandler = 1;  // a frame running its handler passes errors outward
  error.Innermost().outer->stackDepth = 0;
  // The outer frame handles: the stack returns to the depth at which its calling statement began,
  // which the call's frame saved (the outer frame's own depth lies below its activation).
  error.UnwindToHandler();
  EXPECT_EQ(stack.GetDepth(), 1);
  error.PopHandler();
  EXPECT_EQ(error.Innermost().outer, nullptr);
  error.PopHandler();  // the outermost frame stays
  EXPECT_NE(&error.Innermost(), nullptr);
}

class HandlerRunTest : public ScriptRunTest {};

// A handler in a procedure that called the failing one resumes with its own arguments and locals.
TEST_F(HandlerRunTest, TheHandlingProcedureKeepsItsValues) {
  const struct {
    const char* source;
    const char* output;
  } rows[] = {
      {"Sub Q(v)\n Dim z\n z = v / z\nEnd Sub\nSub P(a, b)\n Dim l\n l = \"L\"\n On Error Resume Next\n Q(a)\n"
       " Print a; b; l; Err\nEnd Sub\nP(1, 2)\nPrint \"back\"\n",
       "12L11\nback\n"},
      {"Function Q(v)\n Dim z\n Q = v / z\nEnd Function\nFunction P(a)\n Dim l\n l = 5\n On Error GoTo H\n P = Q(a) + 1\n"
       " Exit Function\nH:\n P = a + l\nEnd Function\nPrint P(3) * 2\n",
       "16\n"},
  };
  for (const auto& row : rows) {
    const RunOutcome outcome = Run(row.source);
    EXPECT_TRUE(outcome.errors.empty()) << row.source << (outcome.errors.empty() ? "" : outcome.errors[0]);
    EXPECT_EQ(outcome.output, row.output) << row.source;
    EXPECT_EQ(GetScriptValueStack().GetDepth(), 0);
  }
}

TEST_F(HandlerRunTest, GoSubReturnsBelongToTheirRun) {
  // Endless GoSub nesting runs out of stack space like endless calls.
  RunOutcome outcome = Run("On Error GoTo Full\nAgain:\nGoSub Again\nFull:\nPrint Err\n");
  EXPECT_EQ(outcome.output, "28\n");
  // A run that ended inside a GoSub leaves no return index to the next run.
  outcome = Run("GoSub Inside\nInside:\nEnd\n");
  EXPECT_TRUE(outcome.errors.empty());
  outcome = Run("Print \"a\"\nReturn\n");
  EXPECT_EQ(outcome.output, "a\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 3: Return without GoSub , line 2"});
}

// A run ended inside procedures (by End) leaves no handler frame behind for the next run.
TEST_F(HandlerRunTest, ARunEndedInsideProceduresLeavesNoFrames) {
  RunOutcome outcome = Run("Sub B()\n End\nEnd Sub\nSub A()\n B()\nEnd Sub\nOn Error Resume Next\nA()\n");
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(GetScriptError().FrameCount(), 1);
  EXPECT_EQ(GetScriptError().Innermost().outer, nullptr);
  outcome = Run("Dim z\nPrint \"a\"\nz = 1 / z\nPrint \"not here\"\n");
  EXPECT_EQ(outcome.output, "a\n");
  EXPECT_EQ(outcome.errors, std::vector<std::string>{"Runtime error 11: Division by zero , line 3"});
}

}  // namespace
