#include <gtest/gtest.h>

#include <string>

#include "platform/clipboard.h"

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
  EXPECT_EQ(bytes, "\xc6?");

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
