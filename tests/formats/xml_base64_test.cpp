#include "formats/xml/xml_base64.h"

#include <gtest/gtest.h>

#include <string>

TEST(XmlBase64, EncodesTheStandardAlphabetWithPadding) {
  struct XmlBase64Case {
    std::string bytes;
    std::string expected;
  };
  const XmlBase64Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\xBF", 3), "+/+/"},
      {std::string("\0\0", 2), "AAA="},
  };
  for (const XmlBase64Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(EncodeXmlBase64(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.expected);
  }
  EXPECT_EQ(EncodeXmlBase64(nullptr, 4), "");
}
