/*
 * Checks the byte layout of anchor and geometry records and the arithmetic behind them. A box
 * given by centre, size and angle becomes integer rectangles, plain and with its sides swapped for
 * a quarter turn; the writers put rectangles into client and child anchors, and the array builders
 * do the same for vertices and segments. Much of it tests the edge of a range, where a value is
 * clamped or a 16-bit field gives way to a 32-bit one.
 */
#include "formats/powerpoint/records/ppt_anchor_records.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

void PptAnchorExpectRect(const KVIntRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

}  // namespace

TEST(PptAnchorRecordsTest, QuarterTurnedBoxesSwapTheirSides) {
  struct Case {
    double degrees;
    bool turned;
  };
  const KV_DPOINT centre{500.25, 500.25};
  const KV_DPOINT size{201, 101};
  // The plain left side is 500.25 - 100.5 = 399.75, cut to 399, and the right side 600.75 is cut
  // to 600. A quarter turn swaps width and height about the same centre. -90 and 450 check that
  // angles outside one turn are brought back into it.
  for (const Case c : {Case{90, true}, Case{30, false}, Case{180, false}, Case{-90, true}, Case{270, true},
                       Case{450, true}}) {
    const PptAnchorRects r = PptAnchorFromBox(centre, size, c.degrees * 3.1415926535 / 180);
    PptAnchorExpectRect(r.plain, 399, 449, 600, 550);
    if (c.turned)
      PptAnchorExpectRect(r.turned, 449, 399, 550, 600);
    else
      PptAnchorExpectRect(r.turned, 399, 449, 600, 550);
  }
  // The bounds of the turned range.
  const double q = 0.785398163375;
  // q is 45 degrees, which is inside the range, while 135 is outside. Just under 225 degrees, 5e-7
  // short still counts and 2e-6 short does not, so the tolerance lies between the two.
  EXPECT_TRUE(PptIsQuarterTurned(q));
  EXPECT_FALSE(PptIsQuarterTurned(3 * q));
  EXPECT_TRUE(PptIsQuarterTurned(5 * q - 5e-7));
  EXPECT_FALSE(PptIsQuarterTurned(5 * q - 2e-6));
  EXPECT_FALSE(PptIsQuarterTurned(std::numeric_limits<double>::quiet_NaN()));
  // A huge angle answers at once rather than adding turns one by one.
  (void)PptIsQuarterTurned(-1e300);
}

TEST(PptAnchorRecordsTest, TruncationStaysInRange) {
  EXPECT_EQ(PptTruncate(-3.9), -3);
  EXPECT_EQ(PptTruncate(3.9), 3);
  EXPECT_EQ(PptTruncate(1e20), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PptTruncate(-1e20), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(PptTruncate(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(PptAnchorRecordsTest, ClientAnchorShortAndLong) {
  struct Case {
    KVIntRect rect;
    std::vector<uint8_t> bytes;
  };
  // The sides are written top, left, right, bottom. They take 16 bits each while all four fit; one
  // side outside the signed range, such as 70000 or -40000, widens all four and doubles the length
  // from 8 to 16.
  const std::vector<Case> cases = {
      {{1, 2, 3, -4}, {0x00, 0x00, 0x10, 0xF0, 8, 0, 0, 0, 2, 0, 1, 0, 3, 0, 0xFC, 0xFF}},
      {{1, 2, 70000, 4},
       {0x00, 0x00, 0x10, 0xF0, 16, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0x70, 0x11, 1, 0, 4, 0, 0, 0}},
      {{-40000, 0, 0, 0},
       {0x00, 0x00, 0x10, 0xF0, 16, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x63, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CPptStream stream;
    CPptRecordWriter writer(stream);
    WritePptClientAnchor(writer, c.rect);
    EXPECT_EQ(stream.Bytes(), c.bytes) << c.rect.right;
  }
  CPptStream stream;
  CPptRecordWriter writer(stream);
  // A child anchor starts with left rather than top, and has 32-bit sides even for small values.
  WritePptChildAnchor(writer, {1, 2, 3, 4});
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0x00, 0x00, 0x0F, 0xF0, 16, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
                                                  3, 0, 0, 0, 4, 0, 0, 0}));
}

TEST(PptAnchorRecordsTest, VertexElementsWidenInsteadOfWrapping) {
  std::vector<uint8_t> out;
  ASSERT_TRUE(BuildPptVertexArray({{113, 0}, {0, 65535}}, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{2, 0, 2, 0, 4, 0, 113, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
  // The array starts with the count twice and the element size. 65535 above still fits a 4-byte
  // vertex; 65536 does not, and then all vertices take 8 bytes.
  ASSERT_TRUE(BuildPptVertexArray({{65536, 0}, {1, -2}}, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{2, 0, 2, 0, 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
  // The count field has 16 bits, so 65536 vertices are refused.
  EXPECT_FALSE(BuildPptVertexArray(std::vector<PptVertex>(65536), out));
  ASSERT_TRUE(BuildPptSegmentArray({0x4000, 0xAC00, 0x0001, 0xAC00, 0x8000}, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{5, 0, 5, 0, 2, 0, 0, 0x40, 0, 0xAC, 1, 0, 0, 0xAC, 0, 0x80}));
}
