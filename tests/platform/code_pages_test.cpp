/*
 * Runs tables of cases through the conversions between 8-bit code pages and UTF-16, whole strings
 * first and then single characters, and through the mapping between charsets and code pages. A
 * refused code page gives no value, which differs from the empty text that empty input gives. Bad
 * data is not refused but replaced, by U+FFFD when decoding and by '?' when encoding. The ANSI
 * code page is state shared by the whole process, so the test that changes it has to set 1252
 * again at its end.
 */
#include "platform/code_pages.h"

#include <gtest/gtest.h>

namespace kvplatform {
namespace {

using namespace std::string_literals;

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(CodePages, TextsConvertBothWays) {
  // Each row is checked in both directions, so only texts that convert back to the same bytes
  // belong here. The 932 row mixes lengths: 93 FA is one two-byte character, while B1 alone is the
  // half-width U+FF71. The symbol row puts 0x41 at U+F041 but leaves the control 0x1F as it is.
  struct Case {
    int codePage;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {1252, "caf\xE9 \x80 \x9F", u"caf\u00e9 \u20ac \u0178"},
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2 \x88", u"\u041f\u0440\u0438\u0432\u0435\u0442 \u20ac"},
      {932, "\x93\xFA\x96\x7B\x8C\xEA \x83\x65\x83\x58\x83\x67 \xB1 abc", u"\u65e5\u672c\u8a9e \u30c6\u30b9\u30c8 \uff71 abc"},
      {65001, "\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u20ac\U0001F600"},
      {kCodePageSymbol, "\x41\xFF\x1F", u"\uF041\uF0FF\u001F"},
      {kCodePageOem, "\x82", u"\u00e9"},
      {1252, "", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodePageToUtf16(c.bytes, c.codePage), c.text) << c.codePage;
    EXPECT_EQ(Utf16ToCodePage(c.text, c.codePage), c.bytes) << c.codePage;
  }
}

TEST(CodePages, EveryByteOfTheWesternAndCyrillicPagesSurvivesARoundTrip) {
  for (int codePage : {1252, 1251, 1250}) {
    std::optional<std::u16string> text = CodePageToUtf16(AllBytes(), codePage);
    // The text is dereferenced next, so a refused page has to end the test here.
    ASSERT_TRUE(text) << codePage;
    EXPECT_EQ(Utf16ToCodePage(*text, codePage), AllBytes()) << codePage;
  }
  // The holes of the Windows tables decode to the C1 control of the same number.
  EXPECT_EQ(CodePageToUtf16("\x81\x8D\x8F\x90\x9D", 1252), u"\u0081\u008d\u008f\u0090\u009d");
  EXPECT_EQ(CodePageToUtf16("\x98", 1251), u"\u0098");
  // ... but a C1 control whose byte carries a real character stays unmappable,
  EXPECT_EQ(Utf16ToCodePage(u"\u0080", 1252), "?");
  // and a hole outside 0x80-0x9F is undefined.
  EXPECT_EQ(CodePageToUtf16("\xAA" "a", 1253), u"\ufffda");
}

TEST(CodePages, BadInputBecomesReplacementCharacters) {
  struct Decode {
    int codePage;
    // Literals are split before a letter such as A because a hex escape takes in every hex digit
    // after it: "\x20A" would be a single escape too large for a char.
    std::string bytes;
    std::u16string text;
  } decodes[] = {
      {932, "\x93", u"\ufffd"},            // lead byte cut off by the end
      {932, "\x81\x20" "A", u"\ufffd A"},  // bad trail byte: only the lead byte is lost
      {932, "\xFF" "A", u"\ufffdA"},
      {65001, "\xC3", u"\ufffd"},
  };
  for (const Decode& d : decodes) EXPECT_EQ(CodePageToUtf16(d.bytes, d.codePage), d.text) << d.codePage;

  const std::u16string loneSurrogates = u"a"s + char16_t(0xD800) + u"b" + char16_t(0xDC00);
  struct Encode {
    int codePage;
    std::u16string text;
    std::string bytes;
  } encodes[] = {
      {1252, u"\u65e5\u0416x", "??x"},
      {1251, u"\U0001F600!", "?!"},  // one '?' for the whole surrogate pair
      {932, u"\U0001F600\u0416\u0100", "?\x84\x47?"},
      {1252, loneSurrogates, "a?b?"},
      {932, loneSurrogates, "a?b?"},
      {932, u"x"s + char16_t(0xD800), "x?"},
      {kCodePageSymbol, u"A\U0001F600", "??"},
  };
  for (const Encode& e : encodes) EXPECT_EQ(Utf16ToCodePage(e.text, e.codePage), e.bytes) << e.codePage;
}

TEST(CodePages, UnknownCodePagesAreRefused) {
  for (int codePage : {-5, 4, 12345, 1200}) {
    EXPECT_FALSE(IsCodePageSupported(codePage)) << codePage;
    EXPECT_FALSE(CodePageToUtf16("a", codePage)) << codePage;
    EXPECT_FALSE(Utf16ToCodePage(u"a", codePage)) << codePage;
  }
  for (int codePage : {1252, 1361, 936, 949, 950, 1258, 10000, 437}) EXPECT_TRUE(IsCodePageSupported(codePage)) << codePage;
}

TEST(CodePages, TheAnsiCodePageIs1252UntilSet) {
  ASSERT_EQ(AnsiCodePage(), 1252);
  EXPECT_EQ(CodePageToUtf16("\xE9", kCodePageAnsi), u"\u00e9");
  EXPECT_FALSE(SetAnsiCodePage(12345));
  // The name that stands for the current ANSI page cannot itself be set as that page.
  EXPECT_FALSE(SetAnsiCodePage(kCodePageThreadAnsi));
  ASSERT_TRUE(SetAnsiCodePage(1251));
  EXPECT_EQ(CodePageToUtf16("\xE9", kCodePageAnsi), u"\u0439");
  EXPECT_EQ(Utf16ToCodePage(u"\u0439", kCodePageThreadAnsi), "\xE9");
  EXPECT_EQ(CharsetToCodePage(1), 1251);  // DEFAULT_CHARSET follows the ANSI page
  // The setting outlives the test, and a repeated run in the same process would fail its opening
  // check without this.
  ASSERT_TRUE(SetAnsiCodePage(1252));
}

TEST(CodePages, SingleCharacters) {
  struct ToBytes {
    char16_t character;
    int codePage;
    int room;
    std::string bytes;  // empty: 0 answered
  } to_bytes[] = {
      {u'A', 1252, 2, "A"},
      {u'\u20ac', 1252, 2, "\x80"},
      {u'\u65e5', 932, 2, "\x93\xFA"},
      {u'\u65e5', 1252, 2, "?"},
      {char16_t(0xD800), 1252, 2, "?"},
      {u'A', 1252, 1, ""},          // room below 2
      {u'\u20ac', 65001, 2, ""},    // three bytes do not fit
      {u'\u20ac', 65001, 3, "\xE2\x82\xAC"},
      {u'A', 12345, 2, ""},
  };
  for (const ToBytes& t : to_bytes) {
    // The longest result is three bytes, so out[count] stays inside the array and still holds its
    // '#' if nothing was written past the count.
    char out[4] = {'#', '#', '#', '#'};
    int count = WideCharToCodePage(t.character, out, t.room, t.codePage);
    EXPECT_EQ(std::string(out, count), t.bytes) << int(t.character) << " " << t.codePage;
    EXPECT_EQ(out[count], '#');  // nothing written beyond what was counted
  }
  EXPECT_EQ(WideCharToCodePage(u'A', nullptr, 2, 1252), 0);

  struct ToUnits {
    uint8_t byte;
    int codePage;
    std::u16string units;
  } to_units[] = {
      {0x80, 1252, u"\u20ac"},
      {0xB1, 932, u"\uff71"},
      {0x93, 932, u"\ufffd"},  // a lead byte alone
      {0xC0, 1251, u"\u0410"},
      {0x41, kCodePageSymbol, u"\uF041"},
      {0x41, 12345, u""},
  };
  for (const ToUnits& t : to_units) {
    char16_t out[2] = {};
    int count = ByteToWideChar(t.byte, out, t.codePage);
    EXPECT_EQ(std::u16string(out, count), t.units) << int(t.byte) << " " << t.codePage;
  }
  EXPECT_EQ(ByteToWideChar(0x41, nullptr, 1252), 0);
}

TEST(CodePages, CharsetTableBothWays) {
  const std::pair<int, int> table[] = {
      {0, 1252},   {2, 42},     {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
      {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
      {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
  };
  for (auto [charset, codePage] : table) {
    EXPECT_EQ(CharsetToCodePage(charset), codePage) << charset;
    EXPECT_EQ(CodePageToCharset(codePage), charset) << codePage;
  }
  EXPECT_EQ(CharsetToCodePage(1), AnsiCodePage());
  // 0x1CC & 0xFF is 0xCC, which is 204, the Cyrillic charset.
  EXPECT_EQ(CharsetToCodePage(0x1CC), 1251);  // only the low 8 bits count
  for (int charset : {3, 100, 200, 254}) EXPECT_EQ(CharsetToCodePage(charset), -1) << charset;
  for (int codePage : {0, 1, 65001, 1200, 850}) EXPECT_EQ(CodePageToCharset(codePage), -1) << codePage;
}

}  // namespace
}  // namespace kvplatform
