// The value parsers of the element cells.
#include "formats/xml/sax/xml_value_parsers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Null for a missing text.
const std::u16string* ParserText(const std::optional<std::u16string>& text) { return text ? &*text : nullptr; }

// One text with the results of all parsers. The defaults are chosen so that a fallback is told
// apart from a value read: no text here contains a 7 or reads as 0.25.
struct XmlNumberCase {
  std::optional<std::u16string> text;
  int32_t integer;  // with the default 7
  double number;    // with the default 0.25
  bool truth;       // with the default true
};

TEST(XmlValueParsers, ReadTheNumberAtTheTextsStart) {
  const std::vector<XmlNumberCase> cases = {
      {u"12abc", 12, 12.0, true},
      {u"abc", 7, 0.25, false},
      {u"1.5e2in", 1, 150.0, true},
      {u"  -3", -3, -3.0, true},
      {u"\t+4.75", 4, 4.75, true},
      {u"0", 0, 0.0, false},
      {u"-0", 0, 0.0, false},
      {u".5", 7, 0.5, false},
      {u"-", 7, 0.25, false},
      {u"- 5", 7, 0.25, false},
      {u"e5", 7, 0.25, false},
      {u"", 7, 0.25, false},
      {u"true", 7, 0.25, true},
      {u"TRUE", 7, 0.25, true},
      {u"TrUe", 7, 0.25, true},
      {u" TRUE", 7, 0.25, false},
      {u"TRUE1", 7, 0.25, false},
      {u"FALSE", 7, 0.25, false},
      {u"yes", 7, 0.25, false},
      {u"99999999999", std::numeric_limits<int32_t>::max(), 99999999999.0, true},
      {u"-99999999999", std::numeric_limits<int32_t>::min(), -99999999999.0, true},
      // Numbers a double cannot hold, and the C run time's words for them, are no numbers.
      {u"1e999", 1, 0.25, true},
      {u"-1e999", -1, 0.25, true},
      {u"inf", 7, 0.25, false},
      {u"INFINITY", 7, 0.25, false},
      {u"nan", 7, 0.25, false},
      {u"-NaN(1)", 7, 0.25, false},
      {u"0x10", 0, 0.0, false},
      {u"1e-999", 1, 0.0, true},
      {std::nullopt, 7, 0.25, true},
  };
  for (const XmlNumberCase& c : cases) {
    SCOPED_TRACE(c.text ? std::string(c.text->begin(), c.text->end()) : std::string("(null)"));
    const std::u16string* text = ParserText(c.text);
    EXPECT_EQ(ParseInt(text, 7), c.integer);
    EXPECT_EQ(ParseLong(text, 7), c.integer);
    // The comparison is exact but treats -0.0 and 0.0 as equal, so the case -0 does not settle the
    // sign of zero.
    EXPECT_EQ(ParseDouble(text, 0.25), c.number);
    EXPECT_EQ(ParseBool(text, true), c.truth);
  }
}

TEST(XmlValueParsers, TryParseLeavesTheOutputWithoutANumber) {
  const std::u16string number = u" 42.5x";
  const std::u16string word = u"x42";
  const std::u16string huge = u"1e400";
  int32_t integer = -1;
  double value = -1.0;
  EXPECT_TRUE(TryParseInt(&number, integer));
  EXPECT_EQ(integer, 42);
  EXPECT_TRUE(TryParseDouble(&number, value));
  EXPECT_EQ(value, 42.5);
  // From here on every call must fail. The outputs still hold 42 and 42.5 from the successful
  // calls, and the last two checks would notice any write by a failed one.
  EXPECT_FALSE(TryParseInt(&word, integer));
  EXPECT_FALSE(TryParseDouble(&word, value));
  EXPECT_FALSE(TryParseDouble(&huge, value));
  EXPECT_FALSE(TryParseInt(nullptr, integer));
  EXPECT_FALSE(TryParseDouble(nullptr, value));
  EXPECT_EQ(integer, 42);
  EXPECT_EQ(value, 42.5);
}

TEST(XmlValueParsers, NarrowDefaultsKeepTheirWidth) {
  const std::u16string word = u"none";
  const std::u16string big = u"70000";
  EXPECT_EQ(ParseShort(&word, static_cast<int16_t>(-2)), -2);
  // 0xFFFF as int16_t is -1, and the default must come back sign-extended, not as 65535.
  EXPECT_EQ(ParseShort(nullptr, static_cast<int16_t>(0xFFFF)), -1);
  EXPECT_EQ(ParseShort(&big, 0), 70000) << "the caller narrows a value read";
  // The cast cuts 0x1FF to 0xFF before the call. A byte default is unsigned, so it comes back as
  // 255 and not as -1.
  EXPECT_EQ(ParseByte(&word, static_cast<uint8_t>(0x1FF)), 0xFF);
  EXPECT_EQ(ParseByte(nullptr, 3), 3);
}

TEST(XmlValueParsers, AHugeTextIsReadToItsEnd) {
  // A quarter of a million digits: the integer saturates, the double is no number, nothing else happens.
  const std::u16string digits(size_t{1} << 18, u'9');
  EXPECT_EQ(ParseInt(&digits, 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ParseDouble(&digits, -1.0), -1.0);
  const std::u16string fraction = u"0." + digits;
  // 0.999... with this many nines is closer to 1 than to any other double, so it rounds to exactly
  // 1.0.
  EXPECT_EQ(ParseDouble(&fraction, -1.0), 1.0);
}

TEST(XmlValueParsers, IgnoreTheProcessLocale) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  const std::u16string text = u"2.5";
  // A parser that followed the locale would expect a decimal comma here and stop at the point,
  // giving 2.
  EXPECT_EQ(ParseDouble(&text, 0.0), 2.5);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
