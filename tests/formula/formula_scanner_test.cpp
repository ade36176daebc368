/*
 * The formula scanner is run on its own, without a compiler, and its token codes and literal
 * values are compared with expected lists. Scan feeds a text to the one shared scanner and
 * collects tokens up to the end token. Expected keyword codes are looked up by spelling, so the
 * lists do not depend on their numbers. Since the scanner is shared, some tests also check that no
 * state is carried from one text to the next. The last test walks the keyword table itself.
 */
#include "formula/formula_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "formula/formula_keywords.h"
#include "formula/formula_tokens.h"

namespace {

// The length of the match is not checked here, so the form has to be a complete spelling.
int32_t Property(const char* form) {
  FormulaKeywordMatch m = MatchFormulaKeyword(form, std::char_traits<char>::length(form));
  return m.token;
}

// The same lookup under a second name, used for units and functions to set them apart from cell
// properties in the expected lists.
int32_t Keyword(const char* form) { return Property(form); }

// Row cell names occupy consecutive codes in the order of their enumeration.
int32_t Row(FormulaRowCellName name) { return FT_ROWCELL_FIRST + name; }

// Literal values are held as text so that one comparison covers every literal type.
struct Token {
  int32_t code;
  std::string value;  // literal value as text, empty for other tokens
  bool operator==(const Token& other) const { return code == other.code && value == other.value; }
};

// Lets a failed comparison print the tokens in readable form.
std::ostream& operator<<(std::ostream& os, const Token& t) {
  return os << "{" << t.code << (t.value.empty() ? "" : " " + t.value) << "}";
}

// Every token up to and including the first FT_END.
std::vector<Token> Scan(const char* text) {
  FormulaScanner& scanner = GetFormulaScanner();
  scanner.SetInput(text, nullptr);
  std::vector<Token> tokens;
  // The limit turns a scanner that does not reach its end into a failed comparison instead of a
  // hang.
  for (int guard = 0; guard < 1000; ++guard) {
    int32_t code = scanner.Lex();
    // This refers to the scanner's own storage, so the value is turned into text before the next
    // Lex.
    const FormulaTokenValue& v = scanner.TokenValue();
    std::string value;
    switch (code) {
      case FT_BOOLEAN: value = v.byteValue ? "TRUE" : "FALSE"; break;
      case FT_INTEGER: value = std::to_string(v.intValue); break;
      // to_string writes six decimals, so 1e-5 becomes "0.000010" and finer differences would go
      // unnoticed.
      case FT_REAL: value = std::to_string(v.doubleValue); break;
      case FT_STRING: {
        // A text token carries a key into the scanner's literal table, not the characters.
        const std::u16string* text16 = scanner.Literals().Find(v.intValue);
        value = "'" + std::string(text16->begin(), text16->end()) + "'";
        break;
      }
      default: break;
    }
    tokens.push_back({code, value});
    if (code == FT_END || code == FT_EOF) break;
  }
  return tokens;
}

Token T(int32_t code) { return {code, ""}; }
Token IntToken(int32_t v) { return {FT_INTEGER, std::to_string(v)}; }
Token Real(double v) { return {FT_REAL, std::to_string(v)}; }
Token Str(const char* s) { return {FT_STRING, std::string("'") + s + "'"}; }
const Token kEnd{FT_END, ""};

using Tokens = std::vector<Token>;

// Keywords need no gap after them: "WidthX" is Width followed by the row name X. Some spellings
// share a token, such as FillForegnd with FILLPATCOLOR and hip with _HYP, and "**" is the same as
// the power sign.
TEST(FormulaScanner, KeywordsIgnoreCaseAndBlanks) {
  Tokens expected = {T(Property("WIDTH")), T(FT_TIMES), IntToken(2), kEnd};
  EXPECT_EQ(Scan("width*2"), expected);
  EXPECT_EQ(Scan("WIDTH*2"), expected);
  EXPECT_EQ(Scan("Width \t*\r 2"), expected);
  EXPECT_EQ(Scan("Width*2\nHeight"), expected);  // a newline ends the formula
  EXPECT_EQ(Scan("WidthX"), (Tokens{T(Property("WIDTH")), T(Row(kRowX)), kEnd}));
  EXPECT_EQ(Scan("EventPagesCount"), (Tokens{T(Property("EVENTPAGESCOUNT")), kEnd}));
  EXPECT_EQ(Scan("FillForegnd"), (Tokens{T(Property("FILLPATCOLOR")), kEnd}));
  EXPECT_EQ(Scan("hip(1;2)"), Scan("_HYP(1;2)"));
  EXPECT_EQ(Scan("a <= b ** c <> d"),
            (Tokens{T(Row(kRowA)), T(FT_LE), T(Row(kRowB)), T(FT_POWER), T(Row(kRowC)), T(FT_NE),
                    T(Row(kRowD)), kEnd}));
}

// A comma works as a decimal point, which is why "_MAX(1,2)" holds the single number 1.2. An
// integer too large for 32 bits becomes 0, not a real, while a real that is too large becomes
// infinity. An exponent without digits is given back: "1E" is 1 and then E.
TEST(FormulaScanner, Numbers) {
  struct Case {
    const char* text;
    Tokens expected;
  } cases[] = {
      {"1,5", {Real(1.5), kEnd}},
      {".5", {Real(0.5), kEnd}},
      {",5", {Real(0.5), kEnd}},
      {"5.", {Real(5.0), kEnd}},
      {"1E5", {Real(100000.0), kEnd}},
      {"1e-5", {Real(1e-5), kEnd}},
      {"1,5e-3", {Real(1.5e-3), kEnd}},
      {"1.E2", {Real(100.0), kEnd}},
      {"1..2", {Real(1.0), Real(0.2), kEnd}},
      {"99999999999", {IntToken(0), kEnd}},
      {"2147483647", {IntToken(2147483647), kEnd}},
      {"1E", {IntToken(1), T('E'), kEnd}},
      {"10mm", {IntToken(10), T(Keyword("MM")), kEnd}},
      {"_MAX(1,2)", {T(Keyword("_MAX")), T('('), Real(1.2), T(')'), kEnd}},
      {"_MAX(1;2)", {T(Keyword("_MAX")), T('('), IntToken(1), T(FT_SEP), IntToken(2), T(')'), kEnd}},
      {".E5", {Real(0.0), kEnd}},
      {"1e999", {Real(HUGE_VAL), kEnd}},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.expected) << c.text;
}

// Named constants leave the scanner as ordinary literals, so the parser does not need to know
// their names.
TEST(FormulaScanner, NamedConstants) {
  EXPECT_EQ(Scan("TRUE"), (Tokens{{FT_BOOLEAN, "TRUE"}, kEnd}));
  EXPECT_EQ(Scan("false"), (Tokens{{FT_BOOLEAN, "FALSE"}, kEnd}));
  EXPECT_EQ(Scan("RESIZEDOT_BOTTOM_LEFT"), (Tokens{IntToken(6), kEnd}));
  EXPECT_EQ(Scan("ResizeDot_Top"), (Tokens{IntToken(1), kEnd}));
}

// Blanks are allowed between a prefix and its number and before the dot. Item is another spelling
// of ObjID, and PaintID of ShapeID.
TEST(FormulaScanner, PrefixesReadTheirNumber) {
  EXPECT_EQ(Scan("Geometry2.X3"), (Tokens{T(FT_GEOMETRY), IntToken(2), T(FT_DOT), T(Row(kRowX)),
                                          IntToken(3), kEnd}));
  Tokens shape12 = {T(FT_SHAPEID), IntToken(12), T(FT_DOT), T(Property("WIDTH")), kEnd};
  EXPECT_EQ(Scan("ShapeID 12 .Width"), shape12);
  EXPECT_EQ(Scan("ShapeID12.Width"), shape12);
  EXPECT_EQ(Scan("Geometry 2 .X1"), Scan("Geometry2.X1"));
  EXPECT_EQ(Scan("Item5."), Scan("ObjID5."));
  EXPECT_EQ(Scan("PaintID5."), Scan("ShapeID5."));
  EXPECT_EQ(Scan("ShapeID"), (Tokens{T(FT_SHAPEID), kEnd}));
  // A parse that stopped right after the prefix does not leak its condition into the next text.
  GetFormulaScanner().SetInput("ShapeID", nullptr);
  EXPECT_EQ(GetFormulaScanner().Lex(), FT_SHAPEID);
  EXPECT_EQ(Scan("12"), (Tokens{IntToken(12), kEnd}));
}

// The short Count gives the same token as CharCount, after Para as well as after Char. Hyperlink
// arrives as a property token and not as a row name.
TEST(FormulaScanner, RowCellNamesIncludingTheWrittenCountForm) {
  Tokens charCount = {T(FT_CHAR), T(FT_DOT), T(Row(kRowCharCount)), IntToken(1), kEnd};
  EXPECT_EQ(Scan("Char.CharCount1"), charCount);
  EXPECT_EQ(Scan("Char.Count1"), charCount);
  EXPECT_EQ(Scan("Para.Count2"),
            (Tokens{T(FT_PARA), T(FT_DOT), T(Row(kRowCharCount)), IntToken(2), kEnd}));
  EXPECT_EQ(Scan("Char.Hyperlink1"),
            (Tokens{T(FT_CHAR), T(FT_DOT), T(Property("HYPERLINK")), IntToken(1), kEnd}));
}

// "DEG." with its dot has a token of its own, while plain "deg" shares the function's token.
// UnitCodeOfToken leads the shared token to code 14 and answers -1 for a keyword that is no unit.
TEST(FormulaScanner, Units) {
  Tokens mm = {IntToken(10), T(Keyword("MM")), kEnd};
  EXPECT_EQ(Scan("10 mm"), mm);
  EXPECT_EQ(Scan("10 MM."), mm);
  EXPECT_EQ(Scan("45 DEG."), (Tokens{IntToken(45), T(FT_UNIT_FIRST + 14), kEnd}));
  Tokens deg = Scan("45 deg");
  // Fatal, because the next line indexes the list.
  ASSERT_EQ(deg.size(), 3u);
  EXPECT_EQ(deg[1].code, Keyword("_DEG"));
  EXPECT_EQ(UnitCodeOfToken(deg[1].code), 14);
  EXPECT_EQ(UnitCodeOfToken(Keyword("RAD")), 13);
  EXPECT_EQ(UnitCodeOfToken(Keyword("PIX")), 11);
  EXPECT_EQ(UnitCodeOfToken(Keyword("_COS")), -1);
}

// A quote closes the text depending on what follows it: in "ab"c") the one before c belongs to the
// text, and the one before the parenthesis ends it. A separator, an operator or the end of the
// input also lets it close. A text that is not closed gives no token, just the end.
TEST(FormulaScanner, TextLiterals) {
  struct Case {
    const char* text;
    Tokens expected;
  } cases[] = {
      {"_STYLED_LINECOLOR(\"Normal\")",
       {T(Keyword("_STYLED_LINECOLOR")), T('('), Str("Normal"), T(')'), kEnd}},
      {"\"ab\"c\")", {Str("ab\"c"), T(')'), kEnd}},
      {"\"a\"\"b\")", {Str("a\"b"), T(')'), kEnd}},        // a doubled quote is one quote
      {"\"\"\"\")", {Str("\""), T(')'), kEnd}},
      {"\"a\"\" b\";", {Str("a\" b"), T(FT_SEP), kEnd}},
      {"\"\")", {Str(""), T(')'), kEnd}},
      {"\"abc", {kEnd}},
      {"\"x\"", {Str("x"), kEnd}},
      {"\"a b\"&\"c\"", {Str("a b"), T(FT_JOIN), Str("c"), kEnd}},
      {"\"a\".b\" ", {Str("a\".b"), kEnd}},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.expected) << c.text;

  // The input bytes are UTF-8 and the stored literal is UTF-16. It is compared directly because
  // Scan narrows characters to char, which suits ASCII only.
  GetFormulaScanner().SetInput("\"\xC3\xA9t\xC3\xA9\"", nullptr);
  ASSERT_EQ(GetFormulaScanner().Lex(), FT_STRING);
  const std::u16string* text = GetFormulaScanner().Literals().Find(
      GetFormulaScanner().TokenValue().intValue);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, u"\u00e9t\u00e9");
}

TEST(FormulaScanner, OtherCharactersAreSingleTokens) {
  // An unknown character is its own token code. Control character 1 comes out as a blank, 32, and
  // byte 0xC3 stays positive instead of being sign-extended. A null text scans like an empty one.
  EXPECT_EQ(Scan("?\x01\xC3"), (Tokens{T('?'), T(32), T(0xC3), kEnd}));
  EXPECT_EQ(Scan(nullptr), (Tokens{kEnd}));
  EXPECT_EQ(Scan(""), (Tokens{kEnd}));
  GetFormulaScanner().SetInput("", nullptr);
  EXPECT_EQ(GetFormulaScanner().Lex(), FT_END);
  // The end token is given once, and a further call reports the end of the input.
  EXPECT_EQ(GetFormulaScanner().Lex(), FT_EOF);
}

TEST(FormulaScanner, LongTextAndReset) {
  std::string text = "1";
  for (int i = 0; i < 20000; ++i) text += "+1";
  FormulaScanner& scanner = GetFormulaScanner();
  // Lex is called directly because Scan stops after 1000 tokens. The text holds 1 + 2 * 20000 =
  // 40001 tokens before the end.
  scanner.SetInput(text.c_str(), nullptr);
  int count = 0;
  while (scanner.Lex() != FT_END) ++count;
  EXPECT_EQ(count, 40001);
  ResetFormulaScanner();
  EXPECT_EQ(Scan("Width"), (Tokens{T(Property("WIDTH")), kEnd}));
}

TEST(FormulaKeywords, EverySpellingNamesOneToken) {
  std::set<std::string> spellings;
  std::set<int32_t> tokens;
  for (size_t i = 0; i < FormulaKeywordFormCount(); ++i) {
    FormulaKeywordForm form = FormulaKeywordFormAt(i);
    std::string upper = form.text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Compared in upper case because the scanner ignores case, so two spellings that differ just
    // in case would clash.
    EXPECT_TRUE(spellings.insert(upper).second) << "spelled twice: " << upper;
    tokens.insert(form.token);
    // Each spelling scans back as exactly its own token.
    FormulaKeywordMatch match = MatchFormulaKeyword(form.text, upper.size());
    EXPECT_EQ(match.token, form.token) << form.text;
    // A spelling that begins with a shorter keyword has to match in full and not stop at the
    // shorter one.
    EXPECT_EQ(match.length, upper.size()) << form.text;
  }
  // The language's vocabulary, with the short Count row name for CharCount.
  EXPECT_EQ(spellings.size(), 499u + 1u);
  // Fewer than the spellings, since several of them share a token. Both totals have to be adjusted
  // when a keyword is added.
  EXPECT_EQ(tokens.size(), 328u);
}

}  // namespace
