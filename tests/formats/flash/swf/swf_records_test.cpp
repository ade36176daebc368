/*
 * Writes the small SWF records (rectangles, matrices, colour transforms, colours and strings) and
 * compares the result with bytes worked out by hand. Most cases are rows of a table, written when
 * the table is built and compared in one loop. The other tests cover what must be altered on the
 * way out: corners too large for their field, and characters a string cannot hold.
 */
#include "formats/flash/swf/swf_records.h"

#include <gtest/gtest.h>

#include "formats/flash/swf/swf_styles.h"
#include "tests/formats/flash/swf/swf_test_bytes.h"

namespace {

TEST(SwfRecords, RectanglesMatricesAndColourTransforms) {
  struct Case {
    const char* name;
    SwfBytes written;
    SwfBytes expected;
  };
  // In the 100 by 100 rectangle, 100 needs seven bits and a sign, so the 5-bit count is 8. The
  // fields 0, 100, 0, 100 follow in the order xmin, xmax, ymin, ymax, 37 bits in all, filled up
  // with zeros to five bytes. Translation (5, -3) is two clear flags, a count of 4, then 0101 and
  // 1101.
  const std::vector<Case> cases = {
      {"empty rectangle", SwfBytesOf(FRect(0, 0, 0, 0)), {0x08, 0x00}},
      {"rectangle in standard order", SwfBytesOf(FRect(0, 0, 100, 100)), {0x40, 0x03, 0x20, 0x03, 0x20}},
      {"negative corner", SwfBytesOf(FRect(-1, 0, 0, 0)), {0x16, 0x00}},
      {"identity matrix", SwfBytesOf(FMatrix()), {0x00}},
      {"zero translation, not identity", SwfBytesOf(FMatrix::Translation(0, 0)), {0x02, 0x00}},
      {"translation", SwfBytesOf(FMatrix::Translation(5, -3)), {0x08, 0xBA}},
      {"scale", SwfBytesOf(FMatrix(true, 65536, 65536, false, 0, 0, 0, 0)),
       {0xC9, 0x00, 0x00, 0x40, 0x00, 0x01, 0x00}},
      {"rotation", SwfBytesOf(FMatrix(false, 0, 0, true, -65536, 65536, 10, 20)),
       {0x65, 0x80, 0x00, 0x20, 0x00, 0x06, 0x29, 0x40}},
      {"no colour terms", SwfBytesOf(FCXFormWAlpha()), {0x04}},
      {"transparency", SwfBytesOf(FCXFormWAlpha::Transparency(128)), {0x69, 0x00, 0x40, 0x10, 0x02, 0x00}},
      {"flat colour", SwfBytesOf(FCXFormWAlpha::FlatColour(255, 10, 0, 200)),
       {0xE4, 0x00, 0x00, 0x00, 0x32, 0x1F, 0xE0, 0xA0, 0x00, 0x00}},
      {"RGB colour", SwfBytesOf(FColor(1, 2, 3)), {1, 2, 3}},
      {"RGBA colour", SwfBytesOf(FColor(1, 2, 3, 4)), {1, 2, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(SwfRecords, FieldsTooWideForTheirBitCountAreHeldInRange) {
  // A 5-bit bit count holds 31 bits; a corner past that would wrap the count itself.
  const FRect huge(INT64_MIN / 2, 0, INT64_MAX / 2, 0);
  FBitStream stream;
  huge.Write(stream);
  const SwfBytes bytes = stream.Bytes();
  ASSERT_FALSE(bytes.empty());
  // The count is the top five bits of the first byte, and 31 is the most it can say.
  EXPECT_EQ(bytes[0] >> 3, 31);
  // Holding the corners in range must not flip their signs.
  EXPECT_LT(huge.xmin, 0);
  EXPECT_GT(huge.xmax, 0);
}

TEST(SwfRecords, StringsAreWindows1252WithoutInnerZeros) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  // The euro sign has its own byte, 0x80, while a character outside the code page becomes a
  // question mark. The last text is built with its length, as a plain literal would stop at the
  // inner zero.
  const std::vector<Case> cases = {
      {u"", ""},
      {u"Caf\u00e9 \u20ac", "Caf\xE9 \x80"},
      {u"\u4e2d", "?"},
      {std::u16string(u"a\0b", 3), "ab"},
  };
  for (const Case& c : cases) {
    const FString s = FString::FromText(c.text);
    EXPECT_EQ(s.bytes(), c.bytes);
    FBitStream stream;
    s.Write(stream, true);
    // One byte more than the text for the ending zero, so even an empty string writes one byte.
    EXPECT_EQ(stream.GetSize(), c.bytes.size() + 1);
  }
}

}  // namespace
