// The _CALLTHIS functions: formulas that call procedures of the calling shape's script.
#include <gtest/gtest.h>

#include <string>

#include "describe_tokens.h"
#include "fake_model.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "script/script_level.h"
#include "script/vm/value_stack.h"

namespace {

// Keeps what the script writes, as UTF-8 with a newline after each text. A test can tell from it
// whether a procedure really ran: running Note once leaves "noted\n", and a call that is refused
// leaves nothing.
class TracingLevel : public CKVScriptLevel {
 public:
  TracingLevel() : CKVScriptLevel(kDrawable) {}
  void WriteOutput(const std::u16string& text) override {
    trace += kvplatform::Utf16ToUtf8String(text) + "\n";
  }
  std::string trace;
};

// A shape whose formulas call into a script level of the test's.
class ScriptedShape : public FakeShape {
 public:
  using FakeShape::FakeShape;
  // Looked up through the pointer at each call, so a test can take the program away from the shape
  // by setting level to null after the formulas' engine is installed. The shape does not own the
  // level.
  CBProgram* GetScriptProgram() override { return level != nullptr ? level->GetProgram() : nullptr; }
  TracingLevel* level = nullptr;
};

// The procedures differ in what they take. Where there are parameters, the first one, s, receives
// the calling shape and the formula's arguments follow it. Answer has none, so it must be callable
// without the shape. Named declares t As String, which is why the number 12 arrives as text and
// gives "12!".
const char kCallThisSource[] =
    "Function Twice(s, v)\n Twice = v * 2\nEnd Function\n"
    "Function Answer()\n Answer = 42\nEnd Function\n"
    "Function NextOf(s, a)\n NextOf = a + 1\nEnd Function\n"
    "Function Named(s, t As String)\n Named = t & \"!\"\nEnd Function\n"
    "Function Started(s)\n Started = CDate(\"2020-01-02\")\nEnd Function\n"
    "Function Itself(s)\n Set Itself = s\nEnd Function\n"
    "Sub Note(s)\n Trace \"noted\"\nEnd Sub\n";

class ScriptCallFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    InstallScriptRunTime();
    shape.level = &level;
    ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
    CBProgram& program = *level.GetProgram();
    // sizeof counts the closing zero of the literal, so one is taken off to give the length of the
    // text alone.
    program.MainModule().SetText(kCallThisSource, static_cast<int32_t>(sizeof kCallThisSource - 1));
    // The program is compiled here but not run: each test calls Run itself, because the permission
    // passed there is what the tests vary.
    ASSERT_EQ(program.Compile([](const std::u16string&, const CBErrItem*) {}), CBProgram::kCompiled);
  }
  void TearDown() override { level.ClearScript(); }

  // The value of the text evaluated in a cell of the shape, and the error it left.
  std::string Call(const std::u16string& text, int32_t& error) {
    EXPECT_TRUE(SetCellFormula(shape, shape.beginX, text));
    // The depth is taken after compiling and compared after evaluating. A call has to take its
    // arguments and its result off the shared stack again, also when it fails; otherwise later
    // calls would start from a shifted stack.
    int32_t depth = GetScriptValueStack().GetDepth();
    // The error is shared state that outlasts an evaluation. It is cleared before, so that what is
    // read belongs to this text, and again after, so that the next evaluation does not inherit it.
    FormulaError() = kFormulaErrorNone;
    KVFormulaValue value;
    shape.beginX.GetFormula()->Evaluate(value);
    error = FormulaError();
    FormulaError() = kFormulaErrorNone;
    EXPECT_EQ(GetScriptValueStack().GetDepth(), depth);
    return DescribeValue(value, nullptr);
  }

  // The shape points at both the document and the level. Members are destroyed in reverse order,
  // so declaring the shape last makes it go first.
  FakeDocument document;
  TracingLevel level;
  ScriptedShape shape{&document, 1};
};

TEST_F(ScriptCallFunctionTest, FunctionsAnswerAndSubsRunButSetTheError) {
  ASSERT_EQ(level.GetProgram()->Run(ScriptPermission::kAllowed), 0);
  struct CallCase {
    const char16_t* text;
    const char* value;
    int32_t error;
  } cases[] = {
      {u"_CALLTHIS_1ARG(\"Twice\";21)", "int 42", kFormulaErrorNone},
      {u"_CALLTHIS(\"answer\")", "int 42", kFormulaErrorNone},  // no parameter: no object
      {u"_CALLTHIS_2ARGS(\"NextOf\";5;100)", "int 6", kFormulaErrorNone},  // b is dropped
      {u"_CALLTHIS_1ARG(\"Named\";12)", "text '12!'", kFormulaErrorNone},
      {u"_CALLTHIS(\"Itself\")", "", kFormulaErrorNone},  // an object comes back as an int
      {u"_CALLTHIS(\"Note\")", "tag 0", kFormulaErrorFunction},
      {u"_CALLTHIS(\"Missing\")", "tag 0", kFormulaErrorFunction},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    int32_t error = -1;
    std::string value = Call(c.text, error);
    if (c.value[0] != 0) { EXPECT_EQ(value, c.value); }
    // The number standing for the object is not known beforehand, so this case checks its kind and
    // not its digits.
    if (c.value[0] == 0) { EXPECT_EQ(value.substr(0, 4), "int "); }
    EXPECT_EQ(error, c.error);
  }
  // One line in the trace shows that Note ran once, although its formula ended with an error: a
  // Sub has no value to give back.
  EXPECT_EQ(level.trace, "noted\n");
  int32_t error = -1;
  std::string date = Call(u"_CALLTHIS(\"Started\")", error);
  // The date comes back as text. Its exact form is left open; the test asks for the kind and the
  // year.
  EXPECT_EQ(date.substr(0, 5), "text ");
  EXPECT_NE(date.find("2020"), std::string::npos) << date;
}

// A script its caller did not let run (a document's, with scripts refused) is never called.
TEST_F(ScriptCallFunctionTest, AProgramThatMayNotRunIsNeverCalled) {
  // The program is compiled and its procedures exist, so the failures below come from the refused
  // run and not from a missing name.
  ASSERT_EQ(level.GetProgram()->Run(ScriptPermission::kRefused), -3);
  int32_t error = 0;
  EXPECT_EQ(Call(u"_CALLTHIS(\"Note\")", error), "tag 0");
  EXPECT_EQ(error, kFormulaErrorFunction);
  EXPECT_EQ(Call(u"_CALLTHIS_1ARG(\"Twice\";21)", error), "tag 0");
  EXPECT_EQ(error, kFormulaErrorFunction);
  EXPECT_EQ(level.trace, "");

  // A shape without a program calls nothing either.
  shape.level = nullptr;
  // The program itself may run now, so the failure that follows can come from nothing but the
  // shape having no program.
  ASSERT_EQ(level.GetProgram()->Run(ScriptPermission::kAllowed), 0);
  EXPECT_EQ(Call(u"_CALLTHIS(\"Note\")", error), "tag 0");
  EXPECT_EQ(error, kFormulaErrorFunction);
  EXPECT_EQ(level.trace, "");
}

}  // namespace
