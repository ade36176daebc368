// The machine's loop runs the commonest forms on plain numbers inline and everything else through
// the handler table. Each program here runs both ways (inline, and with a handler table that is
// not the run time's own, which turns the inline forms off) and must give the same output: the
// edges where an inline form has to hand over to the general operation.
#include <new>
#include <string>

#include "tests/script/script_test_support.h"

namespace {

struct DispatchCase {
  const char* source;
  const char* output;
};

// "i - (i - (... inner ...))", `depth` deep: each level keeps a value on the stack below `inner`.
std::string NestedSubtractionsAround(int depth, const std::string& inner) {
  std::string text;
  for (int level = 0; level < depth; ++level) text += "i - (";
  return text + inner + std::string(static_cast<size_t>(depth), ')');
}

class DispatchTest : public ScriptRunTest {
 protected:
  // The output and reported errors of one run, with or without the inline forms.
  std::string RunWay(const char* source, bool inlineForms) {
    if (!inlineForms) GetScriptMachine().handlers[kOpLabel] = [](CBInstruction&) {};
    const RunOutcome outcome = Run(source);
    InstallScriptRunTime();
    std::string text = outcome.output;
    for (const std::string& error : outcome.errors) text += "!" + error + "\n";
    return text;
  }
};

TEST_F(DispatchTest, InlineFormsGiveWhatTheHandlersGive) {
  // Calls made with few and with very many values of their statement below them, failing inside a
  // procedure that resumes: the stack must go back to where each statement began, or the deepest
  // recursion reached afterwards would be shallower.
  const std::string deepCalls =
      "Dim deepest As Long, first As Long\nFunction Inv(n As Long) As Long\n If n < 1 Then\n"
      "  Inv = 1 / n\n Else\n  Inv = Inv(n - 1) + 1\n End If\nEnd Function\n"
      "Sub Dive(n As Long)\n deepest = n\n Dive(n + 1)\nEnd Sub\n"
      "Sub Work()\n Dim k As Long, i As Long\n On Error Resume Next\n For i = 1 To 3\n  k = " +
      NestedSubtractionsAround(40, "Inv(0)") + "\n  k = " + NestedSubtractionsAround(70, "Inv(1)") +
      "\n Next\n Print Err; \" \"; k; \" \"; i\nEnd Sub\n"
      "On Error Resume Next\nDive(1)\nfirst = deepest\nWork()\nDive(1)\n"
      "Print Err; \" \"; deepest = first; \" \"; first > 1000\n";
  const DispatchCase cases[] = {
      {deepCalls.c_str(), "11 0 4\n28 TRUE TRUE\n"},
      // Long results beyond 32 bits become Doubles; an Integer meets a Long as a Long.
      {"Dim x As Long, v, a As Integer\nx = 2147483647\nv = x\n"
       "Print x + 1; \" \"; VarType(x + 1); \" \"; x * x; \" \"; x - -1\nv = v + 1\n"
       "Print v; \" \"; VarType(v)\na = 3\n"
       "Print a + x; \" \"; VarType(a * 2); \" \"; a < x; \" \"; x > a\n",
       "2147483648 5 4.61168601413242e+18 2147483648\n2147483648 5\n2147483650 3 TRUE TRUE\n"},
      // Mixed Long and Double operands and comparisons; a Double overflow raises 6 at its statement.
      {"Dim d As Double, l As Long\nd = 2.5\nl = 2\n"
       "Print d + l; \" \"; l * d; \" \"; l - d; \" \"; d >= l; \" \"; l = 2.0; \" \"; l <> 2; \" \"; d <= 2.5\n"
       "On Error Resume Next\nd = 1.5e308\nd = d * 10\nPrint Err; \" \"; d > 1e307\nd = d + d\n"
       "Print Err\n",
       "4.5 5 -0.5 TRUE TRUE FALSE TRUE\n6 TRUE\n6\n"},
      // Variants holding a Double and a Long meet typed values in operations, comparisons and
      // stores: their types are the ones they hold, not one they are bound to.
      {"Dim v, w, d As Double, n As Long\nv = 1.5\nw = 3\nd = 2\nn = 4\n"
       "Print v + d; \" \"; d * v; \" \"; w - n; \" \"; n < w; \" \"; v < d; \" \"; VarType(w + n)\n"
       "d = v\nn = w\nw = w + w\nPrint d; \" \"; n; \" \"; w; \" \"; VarType(w)\n",
       "3.5 3 -1 FALSE TRUE 3\n1.5 3 6 3\n"},
      // Counting loops: steps of both signs, an Integer counter, a Double counter.
      {"Dim i As Long, n As Long, k As Integer, d As Double\nFor i = 10 To 1 Step -4\n Print i; \" \";\n"
       "Next\nPrint \"/\"; i\nFor k = 1 To 3\n n = n + k\nNext\nPrint n; \" \"; k\n"
       "For d = 1 To 2 Step 0.5\n Print d; \" \";\nNext\nPrint \"\"\n",
       "10 6 2 /-2\n6 4\n1 1.5 2 \n"},
      // Conditions that are not Booleans, and updates of Variants and Empty values.
      {"Dim c, e, t, b As Boolean\nc = 5\nIf c Then\n Print \"five\"\nEnd If\nc = \"0\"\nIf c Then\n"
       " Print \"no\"\nElse\n Print \"zero\"\nEnd If\nDo While c < 3\n c = c + 1\nLoop\n"
       "Print c; \" \"; VarType(c)\ne = e + 1\nt = t & 1\nt = t & 2.5\nb = e\nWhile b\n Print \"b\"; b\n"
       " b = False\nWend\nPrint e; \" \"; t\n",
       "five\nzero\n3 5\nbTRUE\n1 12.5\n"},
      // Locals, arguments by value and by reference, and results live in stack slots.
      {"Function Sum(ByVal n As Long, ByRef total As Double) As Long\n Dim k As Long\n For k = 1 To n\n"
       "  total = total + k\n Next\n Sum = k\nEnd Function\nDim t As Double, r\nr = Sum(4, t)\n"
       "Print r; \" \"; t\nt = 0.5\nPrint Sum(2, t); \" \"; t\n",
       "5 10\n3 3.5\n"},
      // Appends in place to a String and a Variant; a fixed-length text keeps its length.
      {"Dim s As String, v, w As String * 4, i As Long\nv = \"a\"\nFor i = 1 To 3\n s = s & i\n"
       " v = v & i\n w = w & i\nNext\nPrint s; \"|\"; v; \"|\"; w; \"|\"\n",
       "123|a123|1   |\n"},
      // Appends to locals and arguments (stack slots), of a local to itself, through ByRef into the
      // caller's variable and an array element; a ByVal argument and copies taken before stay as
      // they were. + appends two strings (also as a loop's last statement) and adds a number.
      {"Function Build(ByVal t As String, ByRef r As String) As String\n Dim s As String, u As String\n"
       " s = \"a\"\n u = \"b\"\n s = s & t\n s = s & u\n s = s & s\n t = t & \"?\"\n r = r & \"!\"\n"
       " Build = s & t\nEnd Function\nSub Grow(ByRef r As String, ByRef v)\n r = r + \"+\"\n v = v & 1\n"
       "End Sub\nDim x As String, y As String, c As String, a(2) As String, i As Long, w, n As String\n"
       "x = \"T\"\ny = \"R\"\nc = y\nPrint Build(x, y); \"|\"; x; \"|\"; y; \"|\"; c\na(1) = \"e\"\n"
       "w = \"2\"\nCall Grow(a(1), w)\nCall Grow(y, c)\nPrint a(1); \"|\"; y; \"|\"; c; \"|\"; w\n"
       "x = \"p\"\nc = x\nx = x + \"q\"\nw = x\nx = x + \"r\"\nFor i = 1 To 3\n x = x + \"ab\"\nNext\n"
       "n = \"5\"\nn = n + 1\nw = \"2\"\nw = w + 3\nPrint x; \"|\"; c; \"|\"; w; VarType(w); \"|\"; n\n",
       "aTbaTbT?|T|R!|R\ne+|R!+|R1|21\npqrababab|p|55|6\n"},
      // Array elements by subscripts of other types, of Variants, out of range (error 9).
      {"Dim a(4) As Double, b(2, 1) As Long, v(3), i As Long, k As Integer, t As Double\n"
       "For i = 0 To 4\n a(i) = i * 0.5\nNext\nk = 2\nPrint a(k); \" \"; a(2.6); \" \"; a(i - 1)\n"
       "b(1, 1) = 7\nb(2) = 3\nPrint b(1, 1); \" \"; b(2, 0); \" \"; b(2)\nv(1) = \"x\"\nv(2) = 2.5\n"
       "v(3) = v(2) * 2\nPrint v(1); v(2); \" \"; v(3); \" \"; VarType(v(0))\ni = 10\na(1) = i\n"
       "i = a(4)\nPrint a(1); \" \"; i\nOn Error Resume Next\nt = a(5)\nPrint Err\na(-1) = 1\n"
       "Print Err; \" \"; t\n",
       "1 1.5 2\n7 3 3\nx2.5 5 0\n10 2\n9\n9 0\n"},
      // An upper bound of 0 gives one element.
      {"Dim a(0) As Long\na(0) = 7\nPrint a(0)\nOn Error Resume Next\na(1) = 1\nPrint Err\n", "7\n9\n"},
      // A local array, comparisons of texts and Variants, stores that convert.
      {"Sub Fill(n As Long)\n Dim a(10) As Long, i As Long, s As Long\n For i = 0 To n\n  a(i) = i * i\n"
       " Next\n For i = 0 To n\n  s = s + a(i)\n Next\n Print s\nEnd Sub\n"
       "Function Pick(x, y As Double) As Double\n If x < y Then\n  Pick = y\n ElseIf x = y Then\n"
       "  Pick = 0\n Else\n  Pick = x\n End If\nEnd Function\nFill(10)\n"
       "Print Pick(1, 2.5); \" \"; Pick(3, 2); \" \"; Pick(\"7\", 2); \" \"; Pick(2, 2)\n"
       "Dim s As String, n As Long, d As Double\ns = \"abc\"\nn = 3.7\nd = n\nIf s < \"abd\" Then\n"
       " Print \"less\"\nEnd If\nIf n <> d Then\n Print \"differ\"\nElse\n Print n; \" \"; d\nEnd If\n"
       "On Error Resume Next\nFill(11)\nPrint Err\n",
       "385\n2.5 3 7 0\nless\n4 4\n9\n"},
      // Operator results stored with a conversion; Functions with Double and String results.
      {"Function Half(x) As Double\n Half = x / 2\nEnd Function\nFunction Label(n As Long) As String\n"
       " Label = \"n\" & n\nEnd Function\nDim l As Long, d As Double, s As String\nd = 2.5\nl = d * 3\n"
       "Print l\nl = Half(7) * 2\nd = Half(3) + Half(4)\ns = Label(4) & Label(5)\n"
       "Print l; \" \"; d; \" \"; s; \" \"; Half(1) < Half(2)\n",
       "8\n7 3.5 n4n5 TRUE\n"},
      // x = x op a(i) on typed and Variant elements; a sum beyond 32 bits stored into a Long keeps
      // its low bits; a String element, a Double subscript and one out of range go the general way.
      {"Dim a(3) As Double, b(2) As Long, v(3), i As Long, t As Double, n As Long, x\n"
       "For i = 0 To 3\n a(i) = i + 0.25\nNext\nFor i = 0 To 3\n t = t - a(i)\nNext\nPrint t\n"
       "b(0) = 2147483600\nb(1) = 100\nv(0) = 2\nv(1) = 2.5\nv(2) = \"4\"\nx = 1\n"
       "For i = 0 To 2\n x = x * v(i)\n Print x; \" \"; VarType(x); \" \";\nNext\nPrint \"\"\n"
       "On Error Resume Next\nFor i = 0 To 1\n n = n + b(i)\n Print Err; \" \"; n; \" \";\nNext\nPrint \"\"\n"
       "t = 0\nt = t + a(1.6)\nPrint t; \" \";\nt = t + a(i + 3)\nPrint Err; \" \"; t\n",
       "-7\n2 3 5 5 20 5 \n0 2147483600 0 -2147483596 \n2.25 9 2.25\n"},
      // a(i) = b op c into typed and Variant elements; a product beyond 32 bits stored into a Long
      // element keeps its low bits, a comparison stores a Boolean, an index out of range raises 9.
      {"Dim a(3) As Long, v(3), i As Long, k As Integer\nFor i = 0 To 3\n a(i) = i * i\n"
       " v(i) = i < 2\nNext\nPrint a(3); \" \"; v(1); v(2); \" \"; VarType(v(0))\nk = 2\n"
       "v(k) = k * 1.5\nPrint v(2); \" \"; VarType(v(2))\nOn Error Resume Next\ni = 50000\n"
       "a(1) = i * i\nPrint Err; \" \"; a(1)\nv(i) = i + 1\nPrint Err\n",
       "9 TRUEFALSE 11\n3 5\n0 -1794967296\n9\n"},
      // The last update of a loop runs with its step: Double and Long steps, a Double counter,
      // a Long update that leaves 32 bits inside the loop.
      {"Dim i As Long, d As Double, t As Double, n As Long\nFor d = 0.5 To 2 Step 0.5\n t = t + d\n"
       "Next\nPrint t; \" \"; d\nFor i = 1 To 10 Step 3\n n = n + i\nNext\nPrint n; \" \"; i\n"
       "On Error Resume Next\nn = 1\nFor i = 1 To 5\n n = n * 100000\nNext\nPrint Err; \" \"; n; \" \"; i\n",
       "5 2.5\n22 13\n0 1241513984 6\n"},
      // A loop whose one statement is an element form goes round without the table: an element
      // out of range inside it raises 9 and the loop goes on; a Variant counter runs it one by one.
      {"Dim a(3) As Double, i As Long, t As Double, v\nOn Error Resume Next\nFor i = 2 To 5\n"
       " a(i) = i * 0.5\nNext\nPrint Err; \" \"; a(3); \" \"; i\nOn Error GoTo 0\nOn Error Resume Next\n"
       "For i = 1 To 6\n t = t + a(i)\nNext\nPrint Err; \" \"; t; \" \"; i\nFor v = 0 To 1\n a(v) = v + 0.25\n"
       "Next\nFor v = 0 To 1\n t = t - a(v)\nNext\nPrint a(1); \" \"; t\n",
       "9 1.5 6\n9 2.5 7\n1.25 1\n"},
      // Element statements on variables at the edge of a full value stack raise 28 as their
      // pushes would.
      {"Dim a(1) As Long, k As Long, t As Long\nSub Deep(n As Long)\n a(k) = k * 2\n t = t + a(k)\n"
       " Deep(n + 1)\nEnd Sub\nk = 1\nOn Error Resume Next\nDeep(1)\nPrint Err; \" \"; a(1); \" \"; t\n",
       "28 2 4092\n"},
      // Recursion through the inline call fills the value stack: error 28, handled.
      {"Function Down(n As Long) As Long\n Down = Down(n + 1)\nEnd Function\nOn Error Resume Next\n"
       "Print Down(1)\nPrint Err\n",
       "28\n"},
      // Calls of f(a op b) and returns straight after a result is stored: a recursive Function,
      // arguments converted to Integer, Double and Variant parameters, a result beyond 32 bits stored
      // into a Long result, a Variant result, a comparison of a Long with a Double constant.
      {"Function Fib(n As Long) As Long\n If n < 2 Then\n  Fib = n\n Else\n"
       "  Fib = Fib(n - 1) + Fib(n - 2)\n End If\nEnd Function\n"
       "Function Twice(k As Integer) As Long\n Twice = k * 2\nEnd Function\n"
       "Function Half(x As Double) As Double\n Half = x / 2\nEnd Function\n"
       "Function Grow(n As Long) As Long\n If n < 1.5 Then\n  Grow = n * 2147483647\n Else\n"
       "  Grow = Grow(n - 1) + n\n End If\nEnd Function\nFunction Loose(n)\n If n < 2 Then\n"
       "  Loose = n\n Else\n  Loose = Loose(n - 1) + 0.5\n End If\nEnd Function\n"
       "Dim n As Long, d As Double\nn = 7\nd = 2\n"
       "Print Fib(15); \" \"; Twice(n + 1); \" \"; Half(n - 2); \" \"; Half(d * 3); \" \"; Loose(n - 3)\n"
       "On Error Resume Next\nn = 40000\nPrint Twice(n + 1); \" \"; Err\nOn Error GoTo 0\n"
       "On Error Resume Next\nPrint Grow(1); \" \"; Err\nOn Error GoTo 0\nOn Error Resume Next\n"
       "Print Grow(3); \" \"; Err\n",
       "610 16 2.5 3 2.5\n-51070 0\n2147483647 0\n-2147483644 0\n"},
      // An argument's operation whose result no longer fits the Long parameter (a Double, which
      // the call converts as its handler does), also at the bottom of a recursion whose frames
      // then return inline.
      {"Function Id(n As Long) As Long\n Id = n\nEnd Function\n"
       "Function Climb(n As Long) As Long\n If n < 3 Then\n  Climb = Climb(n + 1) + 1\n Else\n"
       "  Climb = Id(n + 2147483646)\n End If\nEnd Function\n"
       "Dim m As Long, k As Long\nm = 2147483647\nk = Id(m + 1)\n"
       "Print k; \" \"; Id(m - 1)\nk = Climb(0)\nPrint k; \" \"; Climb(1)\n",
       "-2147483648 2147483646\n-2147483644 -2147483645\n"},
      // A result stored at the end of a branch goes straight to the return: a Long, a Double
      // converted into a Long result, a String and a Long into a Variant result.
      {"Function Pick(n As Long, d As Double) As Long\n If n < 2 Then\n  Pick = d\n Else\n  Pick = n\n"
       " End If\nEnd Function\nFunction Loose(n As Long)\n Dim s As String\n s = \"v\"\n If n < 2 Then\n"
       "  Loose = s\n Else\n  Loose = n\n End If\nEnd Function\n"
       "Print Pick(1, 2.6); \" \"; Pick(3, 0); \" \"; Loose(1); \" \"; Loose(5)\n",
       "3 3 v 5\n"},
      // A ByRef argument in a recursive call, comparisons with constants of other types, an error
      // deep in a recursion handled by the caller's handler, then one that nobody handles.
      {"Function Count(ByRef n As Long) As Long\n If n < 1 Then\n  Count = 0\n Else\n  n = n - 1\n"
       "  Count = Count(n) + 1\n End If\nEnd Function\nFunction Inv(n As Long) As Long\n"
       " If n < 1 Then\n  Inv = 1 / n\n Else\n  Inv = Inv(n - 1) + 1\n End If\nEnd Function\n"
       "Function Safe(n As Long) As Long\n On Error GoTo Failed\n Safe = Inv(n - 1) + 100\n"
       " Exit Function\nFailed:\n Safe = -n\n Resume Next\nEnd Function\n"
       "Dim k As Long, s As String, d As Double\nk = 5\nPrint Count(k); \" \"; k\nd = 1.5\n"
       "If d < 2 Then\n Print \"d\"\nEnd If\ns = \"abc\"\nIf s < \"b\" Then\n Print \"s\"\nEnd If\n"
       "Print Safe(3); \" \"; Safe(1)\nPrint Inv(2)\nPrint \"after\"\n",
       "5 0\nd\ns\n-3 -1\n!Runtime error 11: Division by zero , line 11\n"},
  };
  for (const DispatchCase& c : cases) {
    const std::string inlineRun = RunWay(c.source, true);
    EXPECT_EQ(inlineRun, c.output) << c.source;
    EXPECT_EQ(RunWay(c.source, false), inlineRun) << c.source;
  }
}

// A procedure finds its parameters and locals from where its frame starts, set at the call: the
// frame must follow every way into and out of an activation.
TEST_F(DispatchTest, ProcedureFramesFollowCallsReturnsAndErrors) {
  const DispatchCase cases[] = {
      // Locals of every level of a recursion, read again after the calls below them returned.
      {"Function Walk(n As Long) As Long\n Dim a As Long, b As Long, s As String\n a = n * 2\n s = \"x\"\n"
       " If n > 0 Then\n  b = Walk(n - 1)\n End If\n Walk = a + b + Len(s)\nEnd Function\nPrint Walk(50)\n",
       "2601\n"},
      // A caller's local passed by reference, changed through the callee's frame.
      {"Sub Bump(ByRef x As Long, ByVal k As Long)\n Dim t As Long\n t = k * 10\n x = x + t\nEnd Sub\n"
       "Function Outer(n As Long) As Long\n Dim mine As Long, other As Long\n mine = n\n other = 5\n"
       " Call Bump(mine, 2)\n Call Bump(mine, other)\n Outer = mine * 1000 + other\nEnd Function\n"
       "Print Outer(3)\n",
       "73005\n"},
      // An error in a callee, resumed in the caller, whose locals are read after it; an error deep
      // in a recursion handled by a caller that reads its own local in the handler; then one that
      // nobody handles, at its line.
      {"Function Risky(d As Long) As Long\n Dim q As Long\n q = 7\n Risky = q / d\nEnd Function\n"
       "Function Careful(n As Long) As Long\n Dim before As Long, after As Long, got As Long\n"
       " On Error Resume Next\n before = n + 1\n got = Risky(0)\n after = before * 2\n"
       " Careful = before * 100 + after * 10 + got + Err\nEnd Function\n"
       "Function Dig(n As Long) As Long\n Dim mark As Long\n mark = n * 3\n If n = 0 Then\n  Dig = 1 / n\n"
       " Else\n  Dig = Dig(n - 1) + mark\n End If\nEnd Function\n"
       "Function Catch(n As Long) As Long\n Dim keep As Long\n keep = 40 + n\n On Error GoTo Failed\n"
       " Catch = Dig(n)\n Exit Function\nFailed:\n Catch = keep + Err\n Resume Next\nEnd Function\n"
       "Print Careful(4); \" \"; Catch(5); \" \"; Catch(2); \" \"; Dig(3)\n",
       "611 56 53 !Runtime error 11: Division by zero , line 18\n"},
      // Static locals and omitted arguments beside the frame's own locals.
      {"Function Tally(by = 1) As Long\n Static total As Long\n Dim here As Long\n here = by\n"
       " total = total + here\n Tally = total\nEnd Function\nPrint Tally(); \" \"; Tally(5); \" \"; Tally()\n",
       "1 6 7\n"},
      // A recursion whose frames of locals no longer fit the stack: error 28 at the call, handled,
      // and the stack back where the handling statement began.
      {"Sub Deep(n As Long)\n Dim a As Long, b As Long, c As Long\n a = n\n b = a + 1\n Deep(b)\nEnd Sub\n"
       "On Error Resume Next\nDeep(1)\nPrint Err\nOn Error GoTo 0\nOn Error Resume Next\nDeep(1)\nPrint Err\n",
       "28\n28\n"},
  };
  for (const DispatchCase& c : cases) {
    const std::string inlineRun = RunWay(c.source, true);
    EXPECT_EQ(inlineRun, c.output) << c.source;
    EXPECT_EQ(RunWay(c.source, false), inlineRun) << c.source;
    EXPECT_EQ(GetScriptValueStack().GetDepth(), 0) << c.source;
  }
}

// A loop whose only statement is x = x op y on typed variables turns in one go: where it hands
// over (an overflow of the statement or of the counter, the end, a value that is not a plain
// number), the variables must hold what each turn left, and errors must name their lines.
TEST_F(DispatchTest, AWholeLoopOfOneUpdateGivesWhatTheHandlersGive) {
  const DispatchCase cases[] = {
      // A Long sum leaving 32 bits keeps its low bits and the loop goes on; a Double leaving the
      // finite numbers raises 6 at the statement's line, with the values of that turn.
      {"Dim i As Long, t As Long, d As Double\nFor i = 1 To 100000\n t = t + i\nNext\nPrint i; \" \"; t\n"
       "On Error GoTo Failed\nd = 1e300\nFor i = 1 To 10\n d = d * 1000\nNext\nPrint \"not here\"\nFailed:\n"
       "Print Err; \" \"; Erl; \" \"; i; \" \"; d\n",
       "100001 705082704\n6 9 3 1e+306\n"},
      // Negative steps, a step that never runs, bounds and steps taken once though the statement
      // changes the variables they came from.
      {"Dim i As Long, d As Double, n As Long, s As Long, t As Long\nFor i = 10 To 1 Step -3\n d = d - i\nNext\n"
       "Print d; \" \"; i\nFor i = 1 To 0 Step 0\n t = t + 1\nNext\nPrint t; \" \"; i\nn = 5\nFor i = 1 To n\n"
       " n = n + 1\nNext\nPrint n; \" \"; i\ns = 2\nFor i = 1 To 20 Step s\n s = s * 2\nNext\nPrint s; \" \"; i\n"
       "For i = 1 To 1000 Step 7\n d = d + i\nNext\nPrint d; \" \"; i\n",
       "-22 -2\n0 1\n10 6\n2048 21\n71192 1002\n"},
      // Values of other kinds: a Variant and an Integer value, a Double value into a Long, a
      // Double that overflows, the counter assigned in the body, Exit For.
      {"Dim i As Long, d As Double, t As Long, k As Integer, w\nw = 0.5\nFor i = 1 To 4\n d = d + w\nNext\n"
       "k = 3\nt = 1\nFor i = 1 To 5\n t = t * k\nNext\nPrint d; \" \"; t\nt = 0\nFor i = 1 To 4\n t = t + 0.5\nNext\n"
       "Print t\nOn Error Resume Next\nd = 1e300\nFor i = 1 To 3\n d = d * 1e5\nNext\nPrint Err; \" \"; d; \" \"; i\n"
       "On Error GoTo 0\nFor i = 1 To 10\n i = i + 2\nNext\nPrint i\nt = 0\nFor i = 1 To 10\n If t > 10 Then\n"
       "  Exit For\n End If\n t = t + i\nNext\nPrint t; \" \"; i\n",
       "2 243\n0\n6 1e+305 4\n13\n15 6\n"},
      // Variant accumulators take the general way: a Long one grows into a Double, a text one
      // becomes a number, and a String one appends.
      {"Dim i As Long, v, u, s As String\nv = 2147483647\nFor i = 1 To 2\n v = v + i\nNext\n"
       "Print v; \" \"; VarType(v)\nu = \"5\"\nFor i = 1 To 3\n u = u + i\nNext\nPrint u; \" \"; VarType(u)\n"
       "s = \"x\"\nFor i = 1 To 3\n s = s + \"y\"\nNext\nPrint s\n",
       "2147483650 5\n11 5\nxyyy\n"},
      // Counter and updated variable the same one through references.
      {"Sub Bump(ByRef t As Long, ByRef i As Long)\n For i = 1 To 10\n  t = t + i\n Next\nEnd Sub\n"
       "Dim k As Long, m As Long\nCall Bump(k, k)\nPrint k\nCall Bump(m, k)\nPrint k; \" \"; m\n",
       "15\n11 55\n"},
  };
  for (const DispatchCase& c : cases) {
    const std::string inlineRun = RunWay(c.source, true);
    EXPECT_EQ(inlineRun, c.output) << c.source;
    EXPECT_EQ(RunWay(c.source, false), inlineRun) << c.source;
  }
}

// A loop whose only statement is a(i) = b op c or x = x op a(i), i its counter, turns in one go:
// where an element, an operand or the step cannot run there, the turn goes the general way with
// what every turn before it left, and errors name their lines.
TEST_F(DispatchTest, AWholeLoopOverArrayElementsGivesWhatTheHandlersGive) {
  const DispatchCase cases[] = {
      // Fill and sum, Doubles and Longs, upwards and downwards, and a loop past the pump's count.
      {"Dim a(999) As Double, b(9) As Long, i As Long, t As Double, n As Long\nFor i = 0 To 999\n a(i) = i * 0.5\nNext\n"
       "For i = 999 To 0 Step -2\n t = t + a(i)\nNext\nFor i = 0 To 9\n b(i) = 3 - i\nNext\nFor i = 0 To 9 Step 3\n"
       " n = n - b(i)\nNext\nPrint t; \" \"; n; \" \"; i; \" \"; b(9)\nFor i = 1 To 3\n a(i) = a(i) * 2\nNext\n"
       "Print a(3)\n",
       "125000 6 12 -6\n3\n"},
      // A subscript past the array's end raises 9 at the statement with the turns before it done;
      // a counter's step past 32 bits keeps its low bits, and the subscript it gives raises 9.
      {"Dim a(5) As Double, i As Long\nOn Error Resume Next\nFor i = 0 To 7\n a(i) = i + 0.25\nNext\n"
       "Print Err; \" \"; Erl; \" \"; a(5); \" \"; i\n",
       "9 4 5.25 8\n"},
      {"Dim a(5) As Double, i As Long, t As Double\na(4) = 2\na(5) = 3\nOn Error GoTo Failed\nFor i = 3 To 9\n"
       " t = t + a(i)\nNext\nFailed:\nPrint Err; \" \"; Erl; \" \"; t; \" \"; i\n",
       "9 6 5 6\n"},
      {"Dim a(5) As Double, i As Long\nOn Error GoTo Failed\nFor i = 1 To 5 Step 2147483647\n a(i) = 7\nNext\n"
       "Failed:\nPrint Err; \" \"; Erl; \" \"; a(1); \" \"; i\n",
       "9 4 7 -2147483648\n"},
      // Results the element cannot take as they are: a Long result into a Double array, a Double
      // into a Long, elements of a Variant array, Double elements into a Long.
      {"Dim a(3) As Double, b(3) As Long, v(3), i As Long, n As Long, d As Double\nFor i = 0 To 3\n a(i) = i + 1\nNext\n"
       "Print a(3); \" \"; VarType(a(3))\nFor i = 0 To 3\n b(i) = i * 1.5\nNext\nPrint b(1); \" \"; b(3)\n"
       "For i = 0 To 3\n v(i) = i * 2\nNext\nFor i = 0 To 3\n n = n + v(i)\nNext\nFor i = 0 To 3\n d = d + a(i)\nNext\n"
       "For i = 0 To 3\n n = n + a(i)\nNext\nPrint n; \" \"; d\n",
       "4 5\n2 4\n22 10\n"},
      // A Long past 32 bits, into an element or a Long total, keeps its low bits; an infinite
      // Double total raises 6.
      {"Dim b(3) As Long, i As Long\nOn Error GoTo Failed\nFor i = 0 To 3\n b(i) = i * 1000000000\nNext\nFailed:\n"
       "Print Err; \" \"; b(2); \" \"; b(3); \" \"; i\n",
       "0 2000000000 -1294967296 4\n"},
      {"Dim b(3) As Long, i As Long, n As Long\nb(1) = 2147483647\nn = 1\nOn Error GoTo Failed\nFor i = 0 To 3\n n = n + b(i)\n"
       "Next\nFailed:\nPrint Err; \" \"; n; \" \"; i\n",
       "0 -2147483648 4\n"},
      {"Dim a(3) As Double, i As Long, d As Double\na(2) = 1e308\nd = 1e308\nOn Error GoTo Failed\nFor i = 0 To 3\n"
       " d = d + a(i)\nNext\nFailed:\nPrint Err; \" \"; i; \" \"; d\n",
       "6 2 1e+308\n"},
      // Operands and the counter that are elements of the array the loop changes, through ByRef.
      {"Dim a(5) As Double, b(5) As Long\nSub Fill(ByRef x As Double)\n Dim i As Long\n For i = 0 To 5\n  a(i) = x + 1\n"
       " Next\nEnd Sub\nSub Count(ByRef i As Long)\n For i = 0 To 5\n  b(i) = i + 2\n Next\nEnd Sub\n"
       "Sub Total(ByRef t As Double)\n Dim i As Long\n For i = 0 To 5\n  t = t + a(i)\n Next\nEnd Sub\n"
       "Call Fill(a(2))\nPrint a(0); \" \"; a(2); \" \"; a(5)\nCall Count(b(1))\nPrint b(0); \" \"; b(1); \" \"; b(2)\n"
       "Call Total(a(3))\nPrint a(3)\n",
       "1 1 2\n2 6 0\n14\n"},
  };
  for (const DispatchCase& c : cases) {
    const std::string inlineRun = RunWay(c.source, true);
    EXPECT_EQ(inlineRun, c.output) << c.source;
    EXPECT_EQ(RunWay(c.source, false), inlineRun) << c.source;
  }
}

TEST_F(DispatchTest, AProgramCompiledAgainRunsItsNewInstructions) {
  CBProgram program(nullptr, nullptr, 16, 32);
  std::string output;
  for (const char* source : {"Dim x As Long\nx = 1\nx = x + 1\nPrint x\n", "Dim x As Long\nx = 5\nx = x * 3\nPrint x\n"}) {
    ASSERT_EQ(CompileProgram(program, source).result, CBProgram::kCompiled);
    program.Run(ScriptPermission::kAllowed);
    output += ConsoleText();
  }
  EXPECT_EQ(output, "2\n15\n");
}

// Preparing a program for its run writes into its instructions (each one's form, the landings of
// jumps past labels, the entries of called procedures): running it again, without the inline
// forms and with them once more, must give what the first run gave (the program's variables keep
// their values from run to run). Procedures move their code behind the top level's; the class an
// instruction names moves with it (a Variant made a Box refuses a Crate with error 13).
TEST_F(DispatchTest, APreparedProgramRunsTheSameEveryTime) {
  struct Made {
    static void* Make() { return new int(0); }
    static void Free(void* object) { delete static_cast<int*>(object); }
  };
  for (const char* name : {"BOX", "CRATE"}) {
    GetClassTable().AddItem(std::make_unique<CClassItem>(name, &Made::Make, &Made::Free));
  }
  const char* source =
      "Function Twice(n As Long) As Long\n Dim b As New Box\n If n > 0 Then\n  If n > 5 Then\n"
      "   Twice = 99\n  End If\n End If\n If Twice = 0 Then\n  Twice = n * 2\n End If\nEnd Function\n"
      "Sub Check()\n Dim v\n ReDim v As Box\n On Error Resume Next\n Set v = New Crate\n"
      " Print \"check\"; Err\nEnd Sub\n"
      "Dim i As Long, t As Long\nt = 0\nFor i = 1 To 3\n t = t + Twice(i)\nNext\nPrint Twice(6)\nCheck()\n"
      "On Error GoTo Fails\nGoSub Show\nGoTo Past\nPrint \"skipped\"\nPast:\nHere:\nIf t > 0 Then\n"
      " If t > 1 Then\n  Error 5\n End If\nEnd If\nAfter:\nPrint \"after\"\nEnd\n"
      "Show:\nPrint t; \" \"; i\nReturn\nFails:\nPrint \"error\"; Err\nResume After\n";
  const char* expected = "99\ncheck13\n12 4\nerror5\nafter\n";
  EXPECT_EQ(RunWay(source, true), expected);
  CBProgram& program = *m_level->GetProgram();
  for (const bool inlineForms : {true, false, true}) {
    if (!inlineForms) GetScriptMachine().handlers[kOpLabel] = [](CBInstruction&) {};
    program.Run(ScriptPermission::kAllowed);
    InstallScriptRunTime();
    EXPECT_EQ(ConsoleText(), expected) << inlineForms;
  }
}

// The host's message pump runs while a program loops without a handler in sight (inline forms
// only); its quit request ends the program.
// The application's idle processing runs as the run begins; the quit request is posted again so
// that the application's own loop ends too.
TEST_F(DispatchTest, AQuitRequestFromThePumpStopsALoop) {
  struct Host : RecordingHost {
    void RunIdle() override { ++idles; }
    void PostQuit() override { ++reposts; }
    int idles = 0;
    int reposts = 0;
  } host;
  SetScriptMessageSink(&host);
  // A For loop whose one statement runs with its step goes round without the table, and still
  // passes the pump.
  for (const char* source : {"Dim n As Long\nDo\n n = n + 1\nLoop\n",
                             "Dim n As Long, i As Long\nFor i = 1 To 2000000000\n n = n + 1\nNext\n",
                             "Dim a(999) As Double, i As Long\nDo\n For i = 0 To 999\n  a(i) = i * 0.5\n Next\nLoop\n",
                             "Dim a(999) As Double, i As Long, t As Double\nDo\n For i = 0 To 999\n  t = t + a(i)\n Next\nLoop\n"}) {
    host.quitAfterPumps = 3;
    host.pumps = 0;
    host.idles = 0;
    host.reposts = 0;
    const RunOutcome outcome = Run(source);
    EXPECT_TRUE(outcome.errors.empty()) << source;
    EXPECT_EQ(host.pumps, 4) << source;
    EXPECT_EQ(host.idles, 1) << source;
    EXPECT_EQ(host.reposts, 1) << source;
    EXPECT_FALSE(m_level->GetProgram()->IsRunning()) << source;
  }
  SetScriptMessageSink(&m_host);
}

// Memory running out inside an instruction is the script's error 7, which a handler may take;
// unhandled, it ends the run with its report and the process goes on.
TEST_F(DispatchTest, MemoryRunningOutIsAnError) {
  GetScriptMachine().handlers[kOpJoinText] = [](CBInstruction&) { throw std::bad_alloc(); };
  const RunOutcome handled = Run("On Error Resume Next\nDim s, t\nt = \"a\"\ns = t & \"b\"\nPrint Err; \"|\"; s\n");
  const RunOutcome unhandled = Run("Dim s, t\nt = \"a\"\ns = t & \"b\"\nPrint \"after\"\n");
  InstallScriptRunTime();
  EXPECT_EQ(handled.output, "7|\n");
  EXPECT_TRUE(handled.errors.empty());
  EXPECT_EQ(unhandled.output, "");
  ASSERT_EQ(unhandled.errors.size(), 1u);
  EXPECT_NE(unhandled.errors[0].find("7"), std::string::npos) << unhandled.errors[0];
}

// Doubling a String in place (s = s & s runs as one step) stops at the longest String with error
// 7, as a join does; the variable keeps its last length.
TEST_F(DispatchTest, JoiningInPlaceKeepsToTheLongestString) {
  const char* source =
      "On Error Resume Next\nDim s As String, n As Long\ns = String(65534, \"x\")\n"
      "For n = 1 To 20\n s = s & s\n If Err <> 0 Then\n  Exit For\n End If\nNext\nPrint Err; Len(s); n\n";
  EXPECT_EQ(RunWay(source, true), "726842726413\n");
}

// Single instructions on a prepared stack: the operators of both operand orders, the For test's
// checks, a push by reference.
TEST_F(DispatchTest, SingleInstructionsOnThePreparedStack) {
  const struct {
    int16_t opcode;
    Variant below;
    Variant top;
    const char* result;  // the slot left on top, as text
  } rows[] = {
      {70, Variant::FromLong(2), Variant::FromLong(1), "TRUE"},   // top < second: 1 < 2
      {kOpLess, Variant::FromLong(2), Variant::FromLong(1), "FALSE"},  // second < top: 2 < 1
      {56, Variant::FromLong(10), Variant::FromLong(3), "-7"},
      {kOpSubtract, Variant::FromLong(10), Variant::FromLong(3), "7"},
      {61, Variant::FromText(u"a"), Variant::FromText(u"b"), "ba"},
      {kOpJoinText, Variant::FromText(u"a"), Variant::FromText(u"b"), "ab"},
      {60, Variant::FromLong(2), Variant::FromLong(3), "9"},
      {57, Variant::FromLong(4), Variant::FromLong(5), "20"},
  };
  CBStack& stack = GetScriptValueStack();
  for (const auto& row : rows) {
    CBInstruction instruction(row.opcode, 0);
    for (const Variant* value : {&row.below, &row.top}) {
      Variant& slot = stack.Push();
      slot.Clear();
      slot.Assign(*value);
    }
    GetScriptMachine().handlers[row.opcode](instruction);
    ASSERT_EQ(stack.GetDepth(), 1) << row.opcode;
    Variant result = std::move(stack.Pop());
    result.ChangeType(kVtString);
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(result.TextView()), row.result) << row.opcode;
  }

  // The For test needs three values that were set, and a label.
  CBInstruction test(kOpForTest, 0);
  stack.Push().SetLong(3);
  stack.Push().Clear();  // a counter never set
  stack.Push().SetLong(1);
  GetScriptMachine().handlers[kOpForTest](test);
  EXPECT_EQ(GetScriptError().Current().code, 92);
  EXPECT_EQ(stack.GetDepth(), 0);
  GetScriptError().ClearCurrent();
  for (const int32_t step : {0, 1}) {
    stack.Push().SetLong(3);
    stack.Push().SetLong(3);
    stack.Push().SetLong(step);
    GetScriptMachine().handlers[kOpForTest](test);
    EXPECT_EQ(GetScriptError().Current().code, 51);  // no label to leave by
    GetScriptError().ClearCurrent();
  }
  EXPECT_EQ(stack.GetDepth(), 0);
}

TEST_F(DispatchTest, ARunOfConsecutiveLabelsIsPreparedInOnePass) {
  // Each label and each jump lands past all the labels after it; found label by label, 100,000
  // labels would take minutes.
  std::string source = "Dim k\nGoTo L0\nk = 5\n";
  for (int i = 0; i < 100000; ++i) source += "L" + std::to_string(i) + ":\n";
  source += "k = k + 1\nPrint k\n";
  EXPECT_EQ(RunWay(source.c_str(), true), "1\n");
}

}  // namespace
