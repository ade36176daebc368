// The shapes the code generator gives its constructs, written out by hand from the generation
// rules (not taken from the compiler): procedure prologues and epilogues, the labels and hidden
// variables of loops and Select, jumps over handlers and error frames. Depths and line numbers are
// left out; they are checked by the corpus listings.
#include <sstream>

#include "tests/script/script_test_support.h"

namespace {

// The listing without the " dN lN" columns.
std::string Shape(const std::string& listing) {
  std::istringstream lines(listing);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    const size_t depth = line.rfind(" d");
    out += (depth == std::string::npos ? line : line.substr(0, depth)) + "\n";
  }
  return out;
}

class CodeShape : public ScriptTest {};

TEST_F(CodeShape, ConstructsCompileToTheirShapes) {
  const struct {
    const char* name;
    const char* source;
    const char* shape;
  } cases[] = {
      // The body is jumped over; the local's initial value is pushed in the prologue, the store
      // addresses it at offset 0, End Sub pops it once before returning.
      {"sub prologue", "Sub S()\n Dim a\n a = 1\nEnd Sub\n",
       "0 Entry\n1 GoTo ->9\n2 Label\n3 Push #empty\n4 Push #long 1\n5 Store @0\n6 Label\n7 Pop\n"
       "8 ProcReturn &S\n9 Label\n"},
      // A local declared after a statement that holds values still lands in the prologue, in front
      // of the earlier statement's code; the labels behind it move with it.
      {"late local", "Sub S(x)\n x = 2\n Dim b\n b = x\nEnd Sub\n",
       "0 Entry\n1 GoTo ->11\n2 Label\n3 Push #empty\n4 Push #long 2\n5 Store @2\n6 Push @2\n7 Store @0\n"
       "8 Label\n9 Pop\n10 ProcReturn &S\n11 Label\n"},
      // The result variable is the first local, above the return index and the argument; it stays
      // on the stack for ProcReturn.
      {"function result", "Function F(x)\n F = x\nEnd Function\n",
       "0 Entry\n1 GoTo ->8\n2 Label\n3 Push #empty\n4 Push @2\n5 Store @0\n6 Label\n7 ProcReturn &F\n8 Label\n"},
      // Step and limit into the hidden variables, a jump to the test, the step code, the test.
      {"for loop", "Dim i\nFor i = 1 To 3 Step 2\nNext\n",
       "0 Entry\n1 Push #long 1\n2 Store I\n3 Push #long 3\n4 Push #long 2\n5 Store 4for1_step\n"
       "6 Store 4for1_to\n7 GoTo ->12\n8 Push I\n9 Push 4for1_step\n10 Add\n11 Store I\n"
       "12 Push 4for1_to\n13 Push I\n14 Push 4for1_step\n15 ForTest ->17\n16 GoTo ->8\n17 Label\n"},
      {"do loop", "Dim k\nDo While k < 3\n k = k + 1\nLoop\n",
       "0 Entry\n1 Label\n2 Push K\n3 Push #long 3\n4 Less\n5 JumpIfFalse ->11\n6 Push K\n7 Push #long 1\n"
       "8 Add\n9 Store K\n10 GoTo ->1\n11 Label\n"},
      // The tested value goes into the Select variable; the range test is (1 <= v) And (3 >= v)
      // Or-ed into False; the clause ends with a jump to the end.
      {"select case", "Dim k\nSelect Case k\nCase 1 To 3\n k = 0\nEnd Select\n",
       "0 Entry\n1 Push K\n2 Store 4selectcase1\n3 GoTo ->5\n4 GoTo ->20\n5 Label\n6 Push #bool 0\n"
       "7 Push #long 1\n8 Push 4selectcase1\n9 LessEqual\n10 Push #long 3\n11 Push 4selectcase1\n"
       "12 GreaterEqual\n13 And\n14 Or\n15 JumpIfFalse ->19\n16 Push #long 0\n17 Store K\n18 GoTo ->20\n"
       "19 Label\n20 Label\n"},
      // Each target is a GoSub behind a jump to the common end.
      {"on gosub", "Dim k\nOn k GoSub A, B\nA:\nB:\n",
       "0 Entry\n1 Push K\n2 OnGoSub\n3 GoTo ->7\n4 GoSub ->8\n5 GoTo ->7\n6 GoSub ->9\n7 Label\n8 Label\n9 Label\n"},
      // A handler frame: the handler label is a jump target; Resume names it.
      {"error handler", "On Error GoTo H\nError 5\nH:\nResume H\n",
       "0 Entry\n1 OnErrorGoTo ->4\n2 Push #long 5\n3 RaiseError\n4 Label\n5 Resume ->4\n"},
  };
  for (const auto& c : cases) {
    ResetScriptEngine();
    const CompileOutcome outcome = CompileText(c.source);
    EXPECT_EQ(outcome.result, CBProgram::kCompiled) << c.name;
    EXPECT_EQ(Shape(outcome.listing), c.shape) << c.name << "\n" << outcome.listing;
  }
}

}  // namespace
