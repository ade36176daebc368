// Symbol items as the compiler leaves them, and the value of a string literal's text.
#include "script/compiler/script_scanner.h"
#include "script/compiler/symbol_table.h"
#include "tests/script/script_test_support.h"

namespace {

TEST(StringLiteralText, PairsOfQuotesBecomeOneQuote) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"\"\"word\"\"", "\"word\""},
      {"no quotes at all", "no quotes at all"},
      {"", ""},
      {"\"\"\"\"", "\"\""},
      {"a\"\"b\"\"\"\"c", "a\"b\"\"c"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(UnquoteStringLiteral(text), c.value) << c.text;
  }
}

class SymbolItemsTest : public ScriptTest {};

// Both are program-level constants; only the one the level defines itself is marked predefined.
TEST_F(SymbolItemsTest, PredefinedAndScriptConstantsShareTheirKind) {
  RecordingLevel level;
  ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
  CBProgram& program = *level.GetProgram();
  const std::string source = "Const LIMIT = 3\nPrint LIMIT\n";
  program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  ASSERT_EQ(program.Compile(nullptr), CBProgram::kCompiled);
  const CSymbolItem* declared = program.Symbols()->FindSymbol("LIMIT");
  const CSymbolItem* predefined = program.Symbols()->FindSymbol("KVBSUNDAY");
  ASSERT_NE(declared, nullptr);
  ASSERT_NE(predefined, nullptr);
  EXPECT_EQ(declared->Kind(), kSymProgramConstant);
  EXPECT_EQ(predefined->Kind(), kSymProgramConstant);
  EXPECT_FALSE(declared->IsPermanent());
  EXPECT_EQ(predefined->kind, kSymProgramConstant | kSymPermanent);
}

}  // namespace
