#include <gtest/gtest.h>

#include <string>

#include "platform/clipboard.h"
#include "platform/code_pages.h"

namespace {

using kvplatform::MemoryClipboard;

TEST(MemoryClipboard, TextFormatsConvertAndEndAtTheirFirstZero) {
  MemoryClipboard clipboard;
  std::u16string text = u"stale";
  EXPECT_FALSE(clipboard.GetAnsiText(text));
  EXPECT_FALSE(clipboard.GetUnicodeText(text));
  EXPECT_EQ(text, u"stale");

  ASSERT_TRUE(clipboard.SetAnsiText(u"\u0416\u00e9", 204));  // Cyrillic: the e-acute is lost
  std::string bytes(clipboard.GetDataSize(kvplatform::kClipboardText), '\0');
  clipboard.GetData(kvplatform::kClipboardText, bytes.data(), bytes.size());
  EXPECT_EQ(bytes, std::string("\xc6?", 3));

  // Another program empties the clipboard before it puts its text.
  clipboard.Clear();
  const char ansi[] = "a\xe9\0tail";
  clipboard.SetData(kvplatform::kClipboardText, ansi, sizeof ansi - 1);
  ASSERT_TRUE(clipboard.GetAnsiText(text));
  EXPECT_EQ(text, u"a\u00e9");

  const char wide[] = {'x', 0, 0, 0, 'y', 0, 'z'};  // odd length, zero inside
  clipboard.SetData(kvplatform::kClipboardUnicodeText, wide, sizeof wide);
  ASSERT_TRUE(clipboard.GetUnicodeText(text));
  EXPECT_EQ(text, u"x");
  ASSERT_TRUE(clipboard.SetUnicodeText(u"\u20ac!"));
  ASSERT_TRUE(clipboard.GetUnicodeText(text));
  EXPECT_EQ(text, u"\u20ac!");
}

struct ClipboardLocaleCase {
  const char* label;
  int charset;  // the font character set the text is put with
  std::u16string text;
  uint32_t locale;  // the CF_LOCALE it is marked with
  std::string stored;  // CF_TEXT as stored, with its terminating zero
};

// 8-bit text is marked with its code page's locale and read back in that code page whatever the
// program's own code page is; an empty text still puts its terminating zero, so that a reader
// finds text (empty) rather than none.
TEST(MemoryClipboard, AnsiTextCarriesItsLocaleAndEveryTextItsZero) {
  const ClipboardLocaleCase cases[] = {
      {"western", 0, u"caf\u00e9", 0x0409, std::string("caf\xe9", 5)},
      {"cyrillic", 204, u"\u0416\u0438", 0x0419, std::string("\xc6\xe8", 3)},
      {"greek", 161, u"\u03a9", 0x0408, std::string("\xd9", 2)},
      {"empty", 0, u"", 0x0409, std::string(1, '\0')},
  };
  for (const ClipboardLocaleCase& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryClipboard clipboard;
    ASSERT_TRUE(clipboard.SetAnsiText(c.text, c.charset));
    std::string stored(clipboard.GetDataSize(kvplatform::kClipboardText), 'x');
    clipboard.GetData(kvplatform::kClipboardText, stored.data(), stored.size());
    EXPECT_EQ(stored, c.stored);
    uint8_t locale[4] = {};
    ASSERT_EQ(clipboard.GetData(kvplatform::kClipboardLocale, locale, sizeof locale), 4u);
    EXPECT_EQ(locale[0] | (locale[1] << 8) | (locale[2] << 16) | (static_cast<uint32_t>(locale[3]) << 24), c.locale);
    std::u16string read = u"stale";
    int codePage = 0;
    ASSERT_TRUE(clipboard.GetAnsiText(read, &codePage));
    EXPECT_EQ(read, c.text);
    EXPECT_EQ(kvplatform::CodePageToLocale(codePage), c.locale);
  }

  // Another program's Cyrillic text marked with a Russian locale, read while the program's own
  // code page is the western one; without the mark the same bytes read as western letters.
  MemoryClipboard clipboard;
  clipboard.SetData(kvplatform::kClipboardText, "\xc6", 1);
  std::u16string read;
  ASSERT_TRUE(clipboard.GetAnsiText(read));
  EXPECT_EQ(read, u"\u00c6");
  const uint8_t russian[4] = {0x19, 0x04, 0, 0};
  clipboard.SetData(kvplatform::kClipboardLocale, russian, sizeof russian);
  ASSERT_TRUE(clipboard.GetAnsiText(read));
  EXPECT_EQ(read, u"\u0416");

  // UTF-16 text ends in two zero bytes, an empty one too.
  ASSERT_TRUE(clipboard.SetUnicodeText(u""));
  EXPECT_EQ(clipboard.GetDataSize(kvplatform::kClipboardUnicodeText), 2u);
  ASSERT_TRUE(clipboard.GetUnicodeText(read));
  EXPECT_EQ(read, u"");
}

TEST(MemoryClipboard, DataIsCopiedInAndOutWithinTheGivenSize) {
  MemoryClipboard clipboard;
  char buffer[4] = {};
  EXPECT_EQ(clipboard.GetData("none", buffer, sizeof buffer), 0u);
  EXPECT_FALSE(clipboard.SetData("x", nullptr, 3));
  ASSERT_TRUE(clipboard.SetData("x", "abcdef", 6));
  EXPECT_EQ(clipboard.GetDataSize("x"), 6u);
  EXPECT_EQ(clipboard.GetData("x", buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  ASSERT_TRUE(clipboard.SetData("x", nullptr, 0));
  EXPECT_EQ(clipboard.GetDataSize("x"), 0u);
}

}  // namespace
