#include "platform/text_encoding.h"

#include <gtest/gtest.h>

using kvplatform::Utf16ToUtf8String;
using kvplatform::Utf8ToUtf16String;

TEST(TextEncoding, RoundTripsEveryPlane) {
  const std::u16string text = u"A\u00e9\u20ac\U0001F600z";
  EXPECT_EQ(Utf16ToUtf8String(text), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(Utf8ToUtf16String(Utf16ToUtf8String(text)), text);
}

TEST(TextEncoding, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    const char* utf8;
    std::u16string expected;
  } cases[] = {
      {"\x80", u"\uFFFD"},              // stray continuation byte
      {"a\xC3", u"a\uFFFD"},            // sequence cut off by the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong form of '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xFF" "b", u"\uFFFD" "b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16String(c.utf8), c.expected) << c.utf8;
  const char16_t lone_high[] = {u'x', 0xD800, 0};
  EXPECT_EQ(Utf16ToUtf8String(lone_high), "x\xEF\xBF\xBD");
}
