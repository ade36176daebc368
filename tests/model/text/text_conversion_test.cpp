#include "model/text/text_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(BufferConversion, Utf16ToUtf8TerminatesAndChecksRoom) {
  char out[8];
  const char16_t text[] = u"h\u00e9!";
  EXPECT_EQ(Utf16ToUtf8(out, text, 3, 7), out);
  EXPECT_STREQ(out, "h\xc3\xa9!");
  EXPECT_EQ(Utf16ToUtf8(out, text, 3, 3), nullptr);  // four bytes do not fit in three
  EXPECT_EQ(Utf16ToUtf8(out, text, 0, 7), nullptr);
  EXPECT_EQ(Utf16ToUtf8(out, nullptr, 3, 7), nullptr);
  // -1 converts the terminator as well.
  char withNul[8];
  ASSERT_EQ(Utf16ToUtf8(withNul, text, -1, 7), withNul);
  EXPECT_EQ(std::memcmp(withNul, "h\xc3\xa9!\0\0", 6), 0);
}

TEST(BufferConversion, Utf8ToUtf16AndAnsi) {
  char16_t out[8];
  EXPECT_EQ(Utf8ToUtf16(out, "h\xc3\xa9", 3, 7), out);
  EXPECT_EQ(std::u16string(out), u"h\u00e9");
  EXPECT_EQ(Utf8ToUtf16(out, "abcdef", 6, 5), nullptr);

  char utf8[8];
  // 0xE9 is e acute in the default ANSI code page (1252); the conversion stops at a NUL.
  const char ansi[] = "\xe9\0x";
  EXPECT_EQ(AnsiToUtf8(utf8, ansi, 3, 7), utf8);
  EXPECT_STREQ(utf8, "\xc3\xa9");
  EXPECT_EQ(AnsiToUtf8(utf8, "", 0, 7), nullptr);
}

TEST(AllocatingConversion, ReportsLengthWithTerminator) {
  int32_t length = 99;
  std::unique_ptr<char16_t[]> empty = Utf8ToUtf16Alloc("", 0, &length);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  EXPECT_EQ(length, 1);

  std::unique_ptr<char16_t[]> wide = Utf8ToUtf16Alloc("a\xc3\xa9", -1, &length);
  EXPECT_EQ(length, 4);  // a, e acute, the converted NUL and the terminator
  EXPECT_EQ(std::u16string(wide.get()), u"a\u00e9");

  std::unique_ptr<char[]> narrow = Utf16ToUtf8Alloc(u"\u20ac", 1, &length);
  EXPECT_EQ(length, 4);
  EXPECT_STREQ(narrow.get(), "\xe2\x82\xac");

  std::unique_ptr<char[]> ansi = Utf16ToAnsiAlloc(u"\u20ac\u4e00", 2, &length);
  EXPECT_EQ(length, 3);
  EXPECT_STREQ(ansi.get(), "\x80?");  // the euro sign is 0x80 in 1252; the rest cannot be held
  std::unique_ptr<char16_t[]> back = AnsiToUtf16Alloc("\x80", 1, &length);
  EXPECT_EQ(std::u16string(back.get()), u"\u20ac");

  length = 5;
  EXPECT_EQ(Utf16ToUtf8Alloc(nullptr, 3, &length), nullptr);
  EXPECT_EQ(length, 0);
}

TEST(AnsiCodePage, InfoFollowsThePlatform) {
  const AnsiCodePageInfo info = GetAnsiCodePageInfo();
  EXPECT_EQ(info.codePage, 1252);
  EXPECT_EQ(info.charset, 0);  // ANSI_CHARSET
}

}  // namespace
