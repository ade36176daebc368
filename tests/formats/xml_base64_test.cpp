/*
 * Checks the base64 encoder against fixed texts and the decoder in its two modes, which share one
 * table layout of label, text and expected bytes. The default mode refuses foreign characters and
 * lets padding end just its own group, while the lenient one skips strays and stops at the first
 * pad. Round trips then tie encoder and decoder together over a range of lengths, and a large text
 * bounds the memory of the result.
 */
#include "formats/xml/xml_base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<uint8_t> Base64Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

struct Base64DecodeCase {
  const char* label;
  std::string text;
  // No value means the text was refused, which is different from an empty vector, the result for a
  // text that holds no bytes.
  std::optional<std::vector<uint8_t>> bytes;
};

}  // namespace

// The bytes FB FF BF split into the six-bit values 62, 63, 62, 63 and so reach '+' and '/'. Two
// zero bytes need the explicit length, as a plain literal would end at the first. A null pointer
// gives an empty text even with a length of 4.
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

// A fifth digit after a full group is dropped, yet a lone "Q" with no group before it is refused.
TEST(XmlBase64, DecodesTheGatheredText) {
  const std::vector<Base64DecodeCase> cases = {
      {"whitespace anywhere", "\n\tQUJD\n\t\t", std::vector<uint8_t>{0x41, 0x42, 0x43}},
      {"two padded", "QQ==", std::vector<uint8_t>{0x41}},
      {"one padded", "QUI=", std::vector<uint8_t>{0x41, 0x42}},
      {"unfinished group", "QUI", std::vector<uint8_t>{0x41, 0x42}},
      {"lone digit gives nothing", "QUJDR", std::vector<uint8_t>{0x41, 0x42, 0x43}},
      {"whole alphabet", "+/9z", std::vector<uint8_t>{0xFB, 0xFF, 0x73}},
      {"foreign character", "QU*D", std::nullopt},
      {"whitespace only", " \n\t ", std::vector<uint8_t>{}},
      {"no text", "", std::vector<uint8_t>{}},
      {"single byte", "Q", std::nullopt},
      // Files written before every line was one piece of a single text.
      {"lines padded on their own", "QQ==\n\tQUI=\n\tQUJD", Base64Bytes("AABABC")},
  };
  for (const Base64DecodeCase& decode : cases) {
    SCOPED_TRACE(decode.label);
    EXPECT_EQ(DecodeXmlBase64Text(decode.text), decode.bytes);
  }
}

// In "YW=Jj" the pad leaves two digits, enough for the one byte "a", and the rest is ignored. A
// single digit gives an empty result here, not a refusal.
TEST(XmlBase64, LenientModeSkipsStrayCharactersAndStopsAtThePad) {
  const std::vector<Base64DecodeCase> cases = {
      {"three bytes", "YWJj", Base64Bytes("abc")},
      {"line break and blank inside", "YW\r\nJ j", Base64Bytes("abc")},
      {"stray characters", "*Y-W!J\x01j?", Base64Bytes("abc")},
      {"bytes above ASCII", "YW\xC3\xA9Jj", Base64Bytes("abc")},
      {"one pad", "YWI=", Base64Bytes("ab")},
      {"two pads", "YQ==", Base64Bytes("a")},
      {"pad ends the whole text", "YQ==YWJj", Base64Bytes("a")},
      {"pad in the middle of a group", "YW=Jj", Base64Bytes("a")},
      {"odd length, three digits", "YWJ", Base64Bytes("ab")},
      {"odd length, one digit", "YWJjY", Base64Bytes("abc")},
      {"single digit", "Y", Base64Bytes("")},
      {"nothing but strays", "*** ---", Base64Bytes("")},
      {"no text", "", Base64Bytes("")},
  };
  for (const Base64DecodeCase& decode : cases) {
    SCOPED_TRACE(decode.label);
    EXPECT_EQ(DecodeXmlBase64Text(decode.text, KVXmlBase64Mode::kLenient), decode.bytes);
  }
}

TEST(XmlBase64, EveryLengthReadsBackInBothModes) {
  std::vector<uint8_t> bytes;
  for (int32_t length = 0; length <= 64; ++length) {
    SCOPED_TRACE(length);
    const std::string text = EncodeXmlBase64(bytes.data(), bytes.size());
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(DecodeXmlBase64Text(text), bytes);
    EXPECT_EQ(DecodeXmlBase64Text(text, KVXmlBase64Mode::kLenient), bytes);
    // Grown after the checks, so each round works on exactly length bytes, starting with none; 64
    // bytes give 88 characters.
    bytes.push_back(static_cast<uint8_t>(length * 37 + 11));
  }
}

TEST(XmlBase64, AHugeTextTakesNoMoreThanItsBytes) {
  // 1 MB of digits with a stray character after every fourth one.
  std::string text;
  for (int32_t i = 0; i < (1 << 18); ++i) text += "QUJD!";
  for (KVXmlBase64Mode mode : {KVXmlBase64Mode::kNative, KVXmlBase64Mode::kLenient}) {
    std::optional<std::vector<uint8_t>> bytes = DecodeXmlBase64Text(text, mode);
    if (mode == KVXmlBase64Mode::kNative) {
      EXPECT_EQ(bytes, std::nullopt);
      continue;
    }
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), size_t{3} << 18);
    // The text has 1310720 characters and yields 786432 bytes, so the limit is 983043. Growing the
    // vector by doubling from one would end at 1048576 and break it.
    EXPECT_LE(bytes->capacity(), text.size() / 4 * 3 + 3);
  }
}
