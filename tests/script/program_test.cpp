// Programs: compile results, the parent chain, built-ins, symbols and constants, name rules.
#include "script/builtins/builtins.h"
#include "script/function_table.h"
#include "script/instruction.h"
#include "script/compiler/symbol_table.h"
#include "tests/script/script_test_support.h"

namespace {

// Compiles short sources and checks result codes, listings, and what the function and symbol
// tables hold afterwards, for single programs and for a child that looks names up in its parent.
// The later tests run a child against its parent and call into one program while another is
// running. Much of the state is shared by the whole engine: the compile context, the built-in
// handlers, the message sink and the value stack. Tests that point such state at their own locals
// put it back before those locals die.
class ProgramTest : public ScriptTest {};

TEST_F(ProgramTest, ResultsOfCompile) {
  CBProgram empty(nullptr, nullptr, 4, 4);
  EXPECT_EQ(empty.Compile(nullptr), CBProgram::kNoSource);
  EXPECT_TRUE(empty.IsCompiled());
  EXPECT_EQ(empty.Instructions().Count(), 1);  // the entry record only

  std::string only_nuls(5, '\0');
  CBProgram nuls(nullptr, nullptr, 4, 4);
  // A text of nothing but NULs counts as no source, while the comment further down counts as one
  // and compiles.
  nuls.MainModule().SetText(only_nuls.data(), 5);
  EXPECT_EQ(nuls.Compile(nullptr), CBProgram::kNoSource);

  EXPECT_EQ(CompileText("' only a comment\n\n").result, CBProgram::kCompiled);
  EXPECT_EQ(CompileText("x = )").result, CBProgram::kCompileErrors);
  // The program whose compile just failed refuses to run and answers -2, where a finished run
  // answers 0.
  EXPECT_EQ(m_program->Run(ScriptPermission::kAllowed), -2);
}

TEST_F(ProgramTest, AParentCompilesFirstAndAFailingParentStopsTheChild) {
  CBProgram parent(nullptr, nullptr, 16, 32);
  parent.MainModule().SetText("Sub Common(a)\nEnd Sub\nDim g\n", 0);
  CBProgram child(nullptr, &parent, 4, 4);
  // Compile is not called on the parent: compiling the child does it first, which is why Common
  // and g are known here.
  CompileOutcome outcome = CompileProgram(child, "Common(g)\n");
  ASSERT_EQ(outcome.result, CBProgram::kCompiled);
  EXPECT_TRUE(parent.IsCompiled());
  // The call names the parent's procedure and variable.
  const CBInstruction& call = child.Instructions().Last();
  ASSERT_EQ(call.opcode, kOpCall);
  // Both sides are the same item by address, so the call refers to the parent's procedure and not
  // to a copy in the child.
  EXPECT_EQ(call.operand->Procedure(), parent.Functions()->FindProcedure("COMMON"));
  EXPECT_EQ(child.FindProgramOfProcedure(call.operand->Procedure()), &parent);

  const int32_t before = child.Instructions().Count();
  parent.MainModule().SetText("x = )\n", 0);
  // Marks the parent as due for another compile, so that the child's Compile meets the bad text
  // set just above.
  parent.SetCompiled(false);
  EXPECT_EQ(child.Compile(nullptr), CBProgram::kParentFailed);
  EXPECT_EQ(child.Instructions().Count(), before);  // untouched
}

TEST_F(ProgramTest, BuiltinsLiveInTheRootProgramOnly) {
  CBProgram root(nullptr, nullptr, 16, 32);
  int count = 0;
  root.Functions()->ForEach([&](CHashItem&) { ++count; });
  EXPECT_EQ(count, BuiltinCount());
  // A fixed count beside BuiltinCount: adding or removing a built-in means changing this number
  // too.
  EXPECT_EQ(count, 103);
  CBProgram child(nullptr, &root, 4, 4);
  int childCount = 0;
  child.Functions()->ForEach([&](CHashItem&) { ++childCount; });
  EXPECT_EQ(childCount, 0);
  // Reset fills the table of a root program again, but must leave a child's empty. childCount is
  // not set back, so the second check covers both walks.
  child.Reset(4, 4);
  child.Functions()->ForEach([&](CHashItem&) { ++childCount; });
  EXPECT_EQ(childCount, 0);

  CFunctionItem* mid = root.FindProcedure("mid$");
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->GetKind(), CFunctionItem::kBuiltin);
  EXPECT_EQ(mid->GetResultType(), kVtString);
  // The third parameter of MID$ carries -1 as its value. HasValue is checked as well because it
  // tells a parameter with a value from one that has just a type, as the first one does.
  EXPECT_EQ(mid->Prototype(2).payload.longValue, -1);
  EXPECT_TRUE(mid->Prototype(2).HasValue());
  EXPECT_EQ(mid->Prototype(0).staticType, kVtString);
  EXPECT_FALSE(mid->Prototype(0).HasValue());
  EXPECT_EQ(root.FindProcedure("RND")->Prototype(0).payload.singleValue, 1.0f);
  // The child's own table is empty, so this lookup has to climb to the root.
  EXPECT_EQ(child.FindProcedure("FREELIBRARY")->GetResultType(), kVtNoResult);

  ScriptHandler handler = [] {};
  // The handler is set before the second program is made, and that program's table picks it up.
  // The setting belongs to no single program, so it is taken away again at the end.
  SetBuiltinHandler("LEFT$", handler);
  CBProgram second(nullptr, nullptr, 16, 32);
  EXPECT_EQ(second.FindProcedure("LEFT$")->GetHandler(), handler);
  SetBuiltinHandler("LEFT$", nullptr);
}

TEST_F(ProgramTest, SymbolsAlongTheChain) {
  CBProgram root(nullptr, nullptr, 16, 32);
  CBProgram child(nullptr, &root, 4, 4);
  // The last flag makes the symbol a constant or a variable; the one before it makes it permanent.
  ASSERT_NE(root.DefineSymbol("kvbPi", Variant::FromDouble(3.14), true, true), nullptr);
  EXPECT_EQ(child.DefineSymbol("KVBPI", Variant::FromLong(1), false, true), nullptr);  // visible already
  ASSERT_NE(child.DefineSymbol("thisPage", Variant::FromLong(7), true, false), nullptr);
  EXPECT_EQ(child.FindSymbol("THISPAGE", false)->Kind(), kSymProgramVariable);
  EXPECT_EQ(child.FindSymbol("kvbpi", false)->Kind(), kSymProgramConstant);
  EXPECT_EQ(child.FindSymbol("kvbpi", true), nullptr);  // local-only stays in the program

  // Permanent symbols survive a recompile; the compiled program's own do not.
  CompileOutcome outcome = CompileProgram(child, "Dim v\nv = kvbPi * thisPage\n");
  EXPECT_EQ(outcome.result, CBProgram::kCompiled);
  EXPECT_NE(child.FindSymbol("V", false), nullptr);
  outcome = CompileProgram(child, "w = 1\n");
  EXPECT_EQ(child.FindSymbol("V", false), nullptr);
  EXPECT_NE(child.FindSymbol("THISPAGE", false), nullptr);
}

TEST_F(ProgramTest, NamesAreCutAndUpperCased) {
  // Names count up to 32 characters. The 26 letters and the six after them fill that, so _long and
  // _other fall away and both lines mean one variable.
  CompileOutcome outcome =
      CompileText("abcdefghijklmnopqrstuvwxyzABCDEF_long = 1\nx = ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef_other\n");
  EXPECT_EQ(outcome.result, CBProgram::kCompiled) << outcome.listing;
  EXPECT_NE(m_program->FindSymbol("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", false), nullptr);
  char buffer[kScriptNameBufferSize];
  EXPECT_STREQ(UpperCaseName32(buffer, "mixed_Case9$"), "MIXED_CASE9$");
}

TEST_F(ProgramTest, ConstantsBecomeTokensOfTheirType) {
  CBProgram program(nullptr, nullptr, 4, 8);
  program.DefineSymbol("HALF", Variant::FromSingle(0.5f), false, true);
  program.DefineSymbol("B", Variant::FromBoolean(true), false, true);
  program.DefineSymbol("D", Variant::FromDate(2.5), false, true);
  program.DefineSymbol("V", Variant::FromLong(1), false, false);
  // An identifier's text goes into the name pool of this shared context, from which it is read
  // back by index below.
  GetScriptCompileContext().program = &program;
  ScriptTokenValue value;
  // A Single constant comes back as a double literal with its own type kept beside it. 0.5 is
  // exact in both widths, so the values can be compared directly.
  EXPECT_EQ(program.ConstantToToken("half", value), TK_DOUBLE_LITERAL);
  EXPECT_EQ(value.payload.doubleValue, 0.5);
  EXPECT_EQ(value.type, kVtSingle);
  EXPECT_EQ(program.ConstantToToken("B", value), TK_BOOLEAN_LITERAL);
  EXPECT_EQ(program.ConstantToToken("D", value), TK_DATE_LITERAL);
  EXPECT_EQ(program.ConstantToToken("V", value), TK_IDENTIFIER);  // a variable is no constant
  EXPECT_EQ(GetScriptCompileContext().namePool.Get(value.payload.index), "V");
  // The program is a local of this test; left in the context, the pointer would outlive it.
  GetScriptCompileContext().program = nullptr;
}

TEST_F(ProgramTest, FoldedConstants) {
  // The rows fix precedence and types. 2 ^ 3 ^ 2 groups from the right, 2 ^ 9 = 512, and -2 ^ 2
  // raises before it negates. NOT 1 = 1 negates the comparison. 6 AND 3 works on bits, 110 and 011
  // giving 010. True counts as 1 when negated, hence -1. 1 January 2000 is day 36526, so one day
  // more is 36527.
  const struct {
    const char* expression;
    const char* constant;
  } rows[] = {
      {"2 + 3 * 4", "#long 14"},        {"(2 + 3) * 4", "#long 20"},     {"2 ^ 3 ^ 2", "#double 512"},
      {"-2 ^ 2", "#double -4"},         {"NOT 1 = 1", "#bool 0"},        {"\"a\" & \"b\"", "#text \"ab\""},
      {"\"a\" & 1", "#text \"a1\""},    {"TRUE AND FALSE", "#bool 0"},   {"7 MOD 3", "#long 1"},
      {"7 \\ 2", "#long 3"},            {"2 ^ 10", "#double 1024"},      {"1 / 4", "#double 0.25"},
      {"#1/1/2000# + 1", "#date 36527"}, {"-(1 = 1)", "#long -1"},       {"6 AND 3", "#long 2"},
      {"1.5 + 1", "#double 2.5"},       {"\"b\" < \"a\"", "#bool 0"},   {"\"x\" + \"y\"", "#text \"xy\""},
  };
  for (const auto& row : rows) {
    ResetScriptEngine();
    const CompileOutcome outcome = CompileText(std::string("x = ") + row.expression + "\n");
    // The whole listing is compared: one Push of the result and no operator shows that the sum was
    // done while compiling.
    EXPECT_EQ(outcome.listing, std::string("0 Entry d0 l0\n1 Push ") + row.constant + " d0 l1\n2 Store X d0 l1\n")
        << row.expression;
  }
  const CompileOutcome outcome = CompileText("Const D = #1/1/2000#\nx = D + 1\n");
  EXPECT_NE(outcome.listing.find("Push #date 36527"), std::string::npos);
}

TEST_F(ProgramTest, ClearAndResetDropWhatTheyShould) {
  CompileOutcome outcome = CompileText("Sub S()\nEnd Sub\nx = 1\n");
  ASSERT_EQ(outcome.result, CBProgram::kCompiled);
  m_program->Reset(8, 8);
  EXPECT_FALSE(m_program->IsCompiled());
  EXPECT_EQ(m_program->FindProcedure("S"), nullptr);
  EXPECT_NE(m_program->FindProcedure("LEFT"), nullptr);
  // Clear goes further than Reset: Reset drops the script's procedures but keeps the built-ins,
  // whereas after Clear there is no function table at all and Functions() is null.
  m_program->Clear();
  EXPECT_EQ(m_program->Functions(), nullptr);
  EXPECT_EQ(m_program->GetFunctionBuckets(), 1u);
  EXPECT_EQ(m_program->GetSymbolBuckets(), 2u);
  EXPECT_FALSE(m_program->MainModule().Text().has_value());
}

TEST_F(ProgramTest, RunGoesThroughTheHandlers) {
  CompileOutcome outcome = CompileText("x = 1\nTrace x\n");
  ASSERT_EQ(outcome.result, CBProgram::kCompiled);
  // Static, so that the handler below can reach it without a capture. It outlives the test, hence
  // the clear on the next line.
  static std::vector<int16_t> seen;
  seen.clear();
  ScriptMachine& machine = GetScriptMachine();
  // Each handler is replaced by one that just notes the opcode, so nothing is pushed or stored.
  // The entry record does not show up in the list.
  for (auto& handler : machine.handlers) handler = [](CBInstruction& instruction) { seen.push_back(instruction.opcode); };
  EXPECT_EQ(m_program->Run(ScriptPermission::kAllowed), 0);
  EXPECT_EQ(seen, (std::vector<int16_t>{kOpPush, kOpStore, kOpPush, kOpTrace}));
  EXPECT_TRUE(m_program->IsRunning());  // the end of the top-level code leaves it running
  EXPECT_TRUE(machine.frames.empty());
}

}  // namespace

namespace {

// A child program (a document's) calling procedures of its parent (the application's): the
// call runs on the same stacks and the caller's error handling stays in force.
class CrossProgramTest : public ScriptRunTest {
 protected:
  // Compiles the child, which compiles the parent too, then runs the parent's top-level code
  // before the child's. The child level is declared second and so destroyed first, while the
  // program it points to still exists. The answer is the console text followed by each reported
  // message in brackets; the messages are then cleared for the next row.
  std::string RunChild(const std::string& parentSource, const std::string& childSource) {
    RecordingLevel parent;
    EXPECT_TRUE(parent.CreateProgram(nullptr, 16, 32));
    parent.GetProgram()->MainModule().SetText(parentSource.c_str(), static_cast<int32_t>(parentSource.size()));
    RecordingLevel child(CKVScriptLevel::kDocument);
    EXPECT_TRUE(child.CreateProgram(parent.GetProgram(), 16, 32));
    child.GetProgram()->MainModule().SetText(childSource.c_str(), static_cast<int32_t>(childSource.size()));
    EXPECT_EQ(child.CompileScript(nullptr), CBProgram::kCompiled);
    parent.GetProgram()->Run(ScriptPermission::kAllowed);
    child.GetProgram()->Run(ScriptPermission::kAllowed);
    EXPECT_EQ(GetScriptValueStack().GetDepth(), 0);
    EXPECT_TRUE(GetScriptMachine().frames.empty());
    std::string text = ConsoleText();
    for (const std::string& message : m_host.messages) text += "[" + message + "]";
    m_host.messages.clear();
    return text;
  }
};

TEST_F(CrossProgramTest, ErrorsOfAParentProcedureReachTheCallersHandler) {
  const std::string parent =
      "Function Half(v)\n Half = v / 2\nEnd Function\nSub Fail(v)\n Dim z\n z = v / z\n Print \"not here\"\nEnd Sub\n";
  const struct {
    const char* child;
    const char* output;
  } rows[] = {
      {"Dim a\na = Half(9)\nPrint a\n", "4.5\n"},
      // Resume-next mode of the caller survives a call and catches the callee's error.
      {"On Error Resume Next\nPrint Half(3)\nFail(1)\nPrint \"after \"; Err\n", "1.5\nafter 11\n"},
      {"Sub Local(x)\n Dim keep\n keep = \"kept\"\n On Error GoTo H\n Fail(x)\n Exit Sub\nH:\n Print keep; Err\nEnd Sub\n"
       "Local(4)\nPrint \"done\"\n",
       "kept11\ndone\n"},
      {"Fail(2)\nPrint \"not here\"\n", "[Runtime error 11: Division by zero , line 6]"},
  };
  for (const auto& row : rows) EXPECT_EQ(RunChild(parent, row.child), row.output) << row.child;
}

// A procedure called while a run pumps its messages (a menu command during a loop) runs on the
// same stacks; its unhandled error is reported as its own and the interrupted run goes on with its
// handler and error as they were.
TEST_F(CrossProgramTest, ACallWhileMessagesArePumpedLeavesTheRunAsItWas) {
  struct Host : RecordingHost {
    kvplatform::PumpResult PumpMessages() override {
      // The first pump alone makes the call. It pushes one argument for Fail, which the call must
      // remove even though it ends in an error.
      if (calls++ == 0) {
        CBStack& stack = GetScriptValueStack();
        depthBefore = stack.GetDepth();
        stack.Push().SetLong(0);
        program->CallProcedure(program->FindProcedure("FAIL"));
        depthAfter = stack.GetDepth();
      }
      return kvplatform::PumpResult::kIdle;
    }
    CBProgram* program = nullptr;
    int calls = 0;
    // The two depths start out unequal, so the comparison below fails if no message was ever
    // pumped.
    int32_t depthBefore = -1;
    int32_t depthAfter = -2;
  } host;
  SetScriptMessageSink(&host);
  RecordingLevel other;  // another document's program, stopped by its error
  ASSERT_TRUE(other.CreateProgram(nullptr, 16, 32));
  other.GetProgram()->MainModule().SetText("Sub Fail(v)\n Dim z\n z = v / z\nEnd Sub\n", 0);
  ASSERT_TRUE(other.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  host.program = other.GetProgram();
  RecordingLevel level;
  ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
  // Error 7 leads to H, where 300 rounds make n 300 and Err must still read 7. Resume Back adds
  // 300 more and clears Err, so n and Err print as 600 and 0, side by side. The division then
  // enters H again with 11 and skips the If. The long loops give the run time to pump messages.
  const std::string source =
      "Dim i As Long, n As Long, z\nOn Error GoTo H\nError 7\nBack:\n"
      "For i = 1 To 300\n n = n + 1\nNext\nPrint n; Err\nz = 1 / z\nPrint \"not here\"\nEnd\n"
      "H:\nIf Err = 7 Then\n For i = 1 To 300\n  n = n + 1\n Next\n Print \"in handler\"; Err\n Resume Back\nEnd If\n"
      "Print \"handled\"; Err\n";
  level.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  ASSERT_TRUE(level.CompileAndRun(nullptr, ScriptPermission::kAllowed));
  // The host above is a local, so the sink has to be turned away from it before the test ends.
  SetScriptMessageSink(&m_host);
  EXPECT_GT(host.calls, 0);
  EXPECT_EQ(host.depthAfter, host.depthBefore);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Runtime error 11: Division by zero , line 3"});
  EXPECT_EQ(ConsoleText(), "in handler7\n6000\nhandled11\n");
  EXPECT_FALSE(other.GetProgram()->IsRunning());
  EXPECT_EQ(GetScriptValueStack().GetDepth(), 0);
}

}  // namespace
