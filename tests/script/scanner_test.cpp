// Tokens of the scanner for the forms that decide how a text is read: line ends, labels, member
// names, literals, keywords against names, conditional compilation and the file-list state.
#include "script/compiler/script_scanner.h"
#include "script/compiler/symbol_table.h"
#include "tests/script/script_test_support.h"

namespace {

// Runs source texts through the scanner and compares the tokens, written as short strings, with an
// expected list. Scan puts a new program into the shared compile context, pulls tokens until the
// source ends and has Describe turn each into a string. The program outlives the call, so HasLabel
// can ask which labels the latest Scan left behind. A test that needs constants fills m_constants
// before it calls Scan.
class ScannerTest : public ScriptTest {
 protected:
  // The tokens of a text, as "NAME" for names, "long 5", "double 1.5", "text ab", "date x",
  // "eol 1", and the token code otherwise (characters as themselves).
  std::vector<std::string> Scan(const std::string& source) {
    m_program = std::make_unique<CBProgram>(nullptr, nullptr, 4, 8);
    m_program->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    ScriptCompileContext& context = GetScriptCompileContext();
    context.BeginCompile(m_program.get());
    context.currentModule = &m_program->MainModule();
    context.lastModule = context.currentModule;
    // Constants must exist before the first token is read, because the scanner itself replaces
    // their names with literals.
    for (const auto& [name, value] : m_constants) m_program->DefineSymbol(name, value, false, true);
    ResetScanner(m_program->MainModule().Open());
    std::vector<std::string> tokens;
    // The limit turns a scanner that never reaches the end into a failed comparison instead of a
    // hang. It also cuts a text after 200 tokens, so longer sources need a higher limit.
    for (int guard = 0; guard < 200; ++guard) {
      ScriptTokenValue value;
      const int code = ScriptLex(value);
      if (code == TK_END_OF_SOURCE || code == TK_END_OF_INPUT) break;
      // For names and texts the value holds just an index, so the token is described while the
      // context's pools belong to this scan.
      tokens.push_back(Describe(code, value));
    }
    // The context is shared and the next Scan destroys this program, so the pointer must not stay
    // behind.
    context.program = nullptr;
    return tokens;
  }

  static std::string Cat(const char* prefix, const std::string& text) {
    std::string out(prefix);
    out += text;
    return out;
  }

  std::string Describe(int code, const ScriptTokenValue& value) {
    ScriptCompileContext& context = GetScriptCompileContext();
    switch (code) {
      case TK_IDENTIFIER: return context.namePool.Get(value.payload.index);
      case TK_LONG_LITERAL: return Cat("long ", std::to_string(value.payload.longValue));
      case TK_DOUBLE_LITERAL: return Cat("double ", FormatDouble(value.payload.doubleValue));
      case TK_BOOLEAN_LITERAL: return Cat("bool ", std::to_string(value.payload.boolean));
      case TK_STRING_LITERAL:
        return Cat("text ", kvplatform::Utf16ToUtf8String(context.textPool.Get(value.payload.index)));
      case TK_DATE_LITERAL:
        return Cat("date ", kvplatform::Utf16ToUtf8String(context.textPool.Get(value.payload.index)));
      case TK_EOL: return Cat("eol ", std::to_string(value.payload.longValue));
      default:
        // Single-character tokens such as '+' or '%' carry their character code; named tokens lie
        // above that range and show as '#' and their number.
        if (code < 256) return std::string(1, static_cast<char>(code));
        return Cat("#", std::to_string(code));
    }
  }

  static std::string FormatDouble(double d) {
    char buffer[64];
    // %g keeps six significant digits, so 2147483648 reads 2.14748e+09 and smaller differences go
    // unnoticed.
    std::snprintf(buffer, sizeof buffer, "%g", d);
    return buffer;
  }

  // Matches Describe's form for codes from 256 up; a single-character token must be expected as
  // its character instead.
  static std::string K(int code) { return Cat("#", std::to_string(code)); }

  // Labels defined while scanning, by name, with their instruction.
  bool HasLabel(const std::string& name) {
    // Labels are asked for in upper case: "Start:" in a source is found as START.
    CSymbolItem* symbol = m_program->Symbols()->FindSymbol(name);
    return symbol != nullptr && symbol->Kind() == kSymLabel;
  }

  std::vector<std::pair<std::string, Variant>> m_constants;
};

using Tokens = std::vector<std::string>;

// The number after eol counts line ends: 0 for a separator, 1 for CR LF or LF CR as a pair, 2 for
// two equal characters such as CR CR.
TEST_F(ScannerTest, LineEndsAndSeparators) {
  EXPECT_EQ(Scan("x = 1 | y = 2"), (Tokens{"x", K(TK_EQ), "long 1", "eol 0", "y", K(TK_EQ), "long 2"}));
  EXPECT_EQ(Scan("a ' note | b"), (Tokens{"a", "eol 0", "b"}));  // '|' ends a comment too
  // (e: at a line start is a label)
  EXPECT_EQ(Scan("a\r\nb\n\rc\r\rd\n\ne:f"), (Tokens{"a", "eol 1", "b", "eol 1", "c", "eol 2", "d", "eol 2", "f"}));
  // REM needs a whole word, so REMARK is a name. The comment line splits the run of line ends into
  // two tokens of 1 instead of one of 2.
  EXPECT_EQ(Scan("a REM b\nREMARK\n// c\nd"), (Tokens{"a", "eol 1", "REMARK", "eol 1", "eol 1", "d"}));
  EXPECT_EQ(Scan("x = _\ny"), (Tokens{"x", K(TK_EQ), "_", "eol 1", "y"}));  // no line continuation
}

TEST_F(ScannerTest, LabelsAtLineStarts) {
  // A label yields no token. Its colon must touch the name: "z :" gives the name z and a
  // separator.
  EXPECT_EQ(Scan("10 PRINT 1\n  Start: x = 1\nELSE: y\nz : Again: w"),
            (Tokens{K(TK_PRINT), "long 1", "eol 1", "x", K(TK_EQ), "long 1", "eol 1", "y", "eol 1", "z", "eol 0",
                    "Again", "eol 0", "w"}));
  // These checks must come before the next Scan, which replaces the program and its labels.
  EXPECT_TRUE(HasLabel("10"));
  EXPECT_TRUE(HasLabel("START"));
  EXPECT_TRUE(HasLabel("ELSE"));
  EXPECT_FALSE(HasLabel("AGAIN"));  // after a colon separator a name is not a label
  EXPECT_EQ(Scan("10.5\n"), (Tokens{"double 10.5", "eol 1"}));  // a longer number wins
}

TEST_F(ScannerTest, MemberNames) {
  // After a dot, even with a blank between, Close and Print are plain names instead of keywords.
  EXPECT_EQ(Scan("obj.Close\nobj. Print\na.b.c"),
            (Tokens{"obj", K(TK_DOT), "Close", "eol 1", "obj", K(TK_DOT), "Print", "eol 1", "a", K(TK_DOT), "b",
                    K(TK_DOT), "c"}));
  // A dot before a digit starts a number, even right behind a name.
  EXPECT_EQ(Scan("x.5"), (Tokens{"x", "double 0.5"}));
}

TEST_F(ScannerTest, NumberLiterals) {
  // Eight hex digits fill the 32 bits, so &HFFFFFFFF is -1. A ninth is swallowed: &H123456789
  // gives &H12345678, which is 305419896.
  EXPECT_EQ(Scan("&HFF &hff &B101 &O17 &HFFFFFFFF &H7FFFFFFF &H123456789"),
            (Tokens{"long 255", "long 255", "long 5", "long 15", "long -1", "long 2147483647", "long 305419896"}));
  // The leading x keeps the first number away from the line start, where it would be taken as a
  // label. Decimals above 2147483647 become doubles instead of wrapping as hex does.
  EXPECT_EQ(Scan("x 2147483647 2147483648 4000000000"),
            (Tokens{"x", "long 2147483647", "double 2.14748e+09", "double 4e+09"}));
  EXPECT_EQ(Scan("1. .5 1E3 1.5e-2 2e"), (Tokens{"double 1", "double 0.5", "double 1000", "double 0.015", "long 2", "e"}));
  EXPECT_EQ(Scan("& &X"), (Tokens{K(TK_AMPERSAND), K(TK_AMPERSAND), "X"}));
}

TEST_F(ScannerTest, TextAndDateLiterals) {
  EXPECT_EQ(Scan("\"say \"\"hi\"\"\" \"two\nlines\" x"), (Tokens{"text say \"hi\"", "text two\nlines", "x"}));
  // A backslash keeps the next # from closing the date and stays in the text. A # without a
  // partner is a token of its own.
  EXPECT_EQ(Scan("#1/2/2003# #a\\#b# # x"), (Tokens{"date 1/2/2003", "date a\\#b", K(TK_HASH), "x"}));
  EXPECT_EQ(Scan("\"open"), Tokens{});  // an unterminated text at the end is dropped
  EXPECT_EQ(Scan("\"\xc3\xa9\""), Tokens{"text \xc3\xa9"});  // UTF-8 source
}

TEST_F(ScannerTest, KeywordsAgainstNames) {
  EXPECT_EQ(Scan("DIMX END$ Dim dim"), (Tokens{"DIMX", "END$", K(TK_DIM), K(TK_DIM)}));
  EXPECT_EQ(Scan("end   if END-IF EndIf fi end select"),
            (Tokens{K(TK_END_IF), K(TK_END_IF), K(TK_END_IF), K(TK_END_IF), K(TK_END_SELECT)}));
  // The blank matters: "PRINT #" is one token, "PRINT#" is two.
  EXPECT_EQ(Scan("PRINT #1 PRINT#1 ? !"), (Tokens{K(TK_PRINT_HASH), "long 1", K(TK_PRINT), K(TK_HASH), "long 1",
                                                  K(TK_PRINT), K(TK_NOT)}));
  // INPUT and SEEK directly before a parenthesis are names, while TAB takes the parenthesis into
  // its own token, so no "(" follows.
  EXPECT_EQ(Scan("INPUT(5) INPUT x SEEK(1) TAB(2) TAB"),
            (Tokens{"INPUT", "(", "long 5", ")", K(TK_INPUT), "x", "SEEK", "(", "long 1", ")", K(TK_TAB_PAREN),
                    "long 2", ")", K(TK_TAB)}));
  EXPECT_EQ(Scan("A$ A% B!"), (Tokens{"A$", "A", "%", "B", K(TK_NOT)}));
  // "Len=" without a blank is one token. ON ERROR GOTO merges with a target of 0; with 10 the
  // words stay separate.
  EXPECT_EQ(Scan("Len=5 Len = 5 ON ERROR GOTO 0 on error goto 10"),
            (Tokens{K(TK_LEN_EQ), "long 5", "Len", K(TK_EQ), "long 5", K(TK_ON_ERROR_GOTO_0), K(TK_ON), K(TK_ERROR),
                    K(TK_GOTO), "long 10"}));
  EXPECT_EQ(Scan("True false kvbDirectory ** ^ <> <= >="),
            (Tokens{"bool 1", "bool 0", "long 16", K(TK_POWER), K(TK_POWER), K(TK_NE), K(TK_LE), K(TK_GE)}));
  EXPECT_EQ(Scan("As String As Date As #"), (Tokens{K(TK_AS_STRING), K(TK_AS_DATE), K(TK_AS_HASH)}));
}

TEST_F(ScannerTest, MidOnlyAtLineStartsAndNotAsPartOfALongerName) {
  EXPECT_EQ(Scan("Mid(s, 1) = x\n  MID(s, 1) = x\n  MIDDLE = 1\nx = Mid(s, 1)"),
            (Tokens{K(TK_MID), "(", "s", K(TK_COMMA), "long 1", ")", K(TK_EQ), "x", "eol 1",
                    K(TK_MID), "(", "s", K(TK_COMMA), "long 1", ")", K(TK_EQ), "x", "eol 1",
                    "MIDDLE", K(TK_EQ), "long 1", "eol 1",
                    "x", K(TK_EQ), "Mid", "(", "s", K(TK_COMMA), "long 1", ")"}));
}

TEST_F(ScannerTest, ConstantsBecomeLiterals) {
  m_constants.emplace_back("N", Variant::FromLong(3));
  m_constants.emplace_back("HALF", Variant::FromSingle(0.5f));
  m_constants.emplace_back("T", Variant::FromString(u"tx"));
  EXPECT_EQ(Scan("n + Half & t"), (Tokens{"long 3", "+", "double 0.5", K(TK_AMPERSAND), "text tx"}));
}

TEST_F(ScannerTest, ConditionalCompilation) {
  // Skipped lines still deliver their line ends: five in the source, five eol tokens, so line
  // counting stays right.
  EXPECT_EQ(Scan("#IF TARGET_MACOS\nmac\n#ELSE\nwin\n#ENDIF\nboth"),
            (Tokens{"eol 1", "eol 1", "eol 1", "win", "eol 1", "eol 1", "both"}));
  EXPECT_EQ(Scan("#if target_win32\nwin\n#else\nmac\n#endif\nboth"),
            (Tokens{"eol 1", "win", "eol 1", "eol 1", "eol 1", "eol 1", "both"}));
}

TEST_F(ScannerTest, FileListAfterCloseAndFlush) {
  // After CLOSE each # stands alone, so "#1, #" is not read as a date. The line end restores the
  // usual reading, and the same characters then form the date "1, ".
  EXPECT_EQ(Scan("CLOSE #1, #2\nx = #1, #2#"),
            (Tokens{K(TK_CLOSE), K(TK_HASH), "long 1", K(TK_COMMA), K(TK_HASH), "long 2", "eol 1", "x", K(TK_EQ),
                    "date 1, ", "long 2", K(TK_HASH)}));
  // In the file list Print is a name, and quotes and '=' come as bare characters, while Not is
  // still a keyword.
  EXPECT_EQ(Scan("Flush Print, \"a\" = Not n"),
            (Tokens{K(TK_FLUSH), "Print", K(TK_COMMA), "\"", "a", "\"", "=", K(TK_NOT), "n"}));
  EXPECT_EQ(Scan("Close ' done\nPrint"), (Tokens{K(TK_CLOSE), "eol 1", K(TK_PRINT)}));
}

}  // namespace
