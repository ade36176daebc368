/*
 * Checks how FBitStream packs bits, bytes, external blocks and failures, along with the helpers
 * that size fields and write tag headers. The stream tests write to fresh streams and compare
 * Bytes() or GetSize() with literals. The nested ones follow data from a body into a tag and on
 * into a movie stream.
 */
#include "formats/flash/swf/swf_bit_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/formats/flash/swf/swf_test_bytes.h"

namespace {

struct BitRun {
  int64_t value;
  int bits;
};

struct BitStreamCase {
  const char* name;
  std::vector<BitRun> runs;
  SwfBytes expected;
  // Counts whole bytes only: twelve written bits give 1 until padding completes the second byte.
  size_t sizeBeforePad;
};

TEST(SwfBitStream, PacksFieldsMostSignificantBitFirst) {
  // The fields 101 and 1 1111 1111 join to 1011 1111 1111, which zeros pad to BF F0. A value wider
  // than its field loses its high bits, so 0xFFF3 in four bits leaves 3.
  const std::vector<BitStreamCase> cases = {
      {"empty", {}, {}, 0},
      {"zero width writes nothing", {{0x7F, 0}}, {}, 0},
      {"one bit", {{1, 1}}, {0x80}, 0},
      {"across a byte", {{0x5, 3}, {0x1FF, 9}}, {0xBF, 0xF0}, 1},
      {"negative in two's complement", {{-1, 4}, {-2, 4}}, {0xFE}, 1},
      {"only the low bits", {{0xFFF3, 4}}, {0x30}, 0},
      {"32 bits", {{0x12345678, 32}}, {0x12, 0x34, 0x56, 0x78}, 4},
      {"after a partial byte", {{1, 1}, {0, 8}}, {0x80, 0x00}, 1},
  };
  for (const BitStreamCase& c : cases) {
    FBitStream stream;
    for (const BitRun& run : c.runs) stream.WriteBits(run.value, run.bits);
    EXPECT_EQ(stream.GetSize(), c.sizeBeforePad) << c.name;
    stream.PadToByte();
    stream.PadToByte();  // a second pad on an aligned stream changes nothing
    EXPECT_EQ(stream.Bytes(), c.expected) << c.name;
  }
}

TEST(SwfBitStream, WordsAreLittleEndian) {
  FBitStream stream;
  stream.WriteByte(0x1AB);
  stream.WriteWord(0x1234);
  stream.WriteDWord(0xA1B2C3D4u);
  EXPECT_EQ(stream.Bytes(), (SwfBytes{0xAB, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST(SwfBitStream, CountBitsAndMaxAbs) {
  struct Case {
    uint64_t value;
    int extra;
    int bits;
  };
  // The second number is added to the bits the value needs, as room for a sign for instance: 256
  // needs 9 and gets 10, while 0 needs none.
  for (const Case& c : std::vector<Case>{{0, 1, 1}, {1, 1, 2}, {255, 0, 8}, {256, 1, 10}, {0, 0, 0}, {65535, 1, 17}})
    EXPECT_EQ(CountBits(c.value, c.extra), c.bits) << c.value << " + " << c.extra;
  EXPECT_EQ(MaxAbs(3, -7, 5, 0), 7u);
  // The magnitude of INT32_MIN is 2^31, one more than int32_t can hold.
  EXPECT_EQ(MaxAbs(INT32_MIN, 0, 0, 0), 2147483648u);
}

TEST(SwfBitStream, TagHeaderIsShortUpTo62BytesUnlessForced) {
  struct Case {
    int code;
    size_t length;
    bool forceLong;
    SwfBytes expected;
  };
  // The first word is code * 64 + length, and a low part of 63 means that a 32-bit length follows.
  // So 62 is the longest short form: 2 * 64 + 62 = 0xBE.
  const std::vector<Case> cases = {
      {1, 0, false, {0x40, 0x00}},
      {2, 62, false, {0xBE, 0x00}},
      {2, 63, false, {0xBF, 0x00, 63, 0, 0, 0}},
      {20, 5, true, {0x3F, 0x05, 5, 0, 0, 0}},
      {0, 0, false, {0x00, 0x00}},
  };
  for (const Case& c : cases) {
    FBitStream stream;
    WriteSwfTagHeader(stream, c.code, c.length, nullptr, c.forceLong);
    EXPECT_EQ(stream.Bytes(), c.expected) << c.code << "/" << c.length;
  }
}

TEST(SwfBitStream, ExternalBlocksKeepTheirPlaceThroughNestedStreams) {
  const uint8_t block[] = {0xE1, 0xE2, 0xE3};
  FBitStream body;
  body.WriteByte(0x11);
  body.AddExternalBlock(block, sizeof block);
  body.WriteByte(0x22);
  EXPECT_EQ(body.GetSize(), 5u);

  FBitStream tag;
  WriteSwfTag(tag, 20, body, true);
  // The two bytes written directly still count, but the block's three have moved to the tag, so
  // appending this body again would leave them out.
  EXPECT_EQ(body.GetSize(), 2u) << "the body gave its block away";

  FBitStream movie;
  movie.WriteByte(0x99);
  movie.AppendStream(tag);
  EXPECT_EQ(movie.Bytes(), (SwfBytes{0x99, 0x3F, 0x05, 5, 0, 0, 0, 0x11, 0xE1, 0xE2, 0xE3, 0x22}));
  EXPECT_EQ(movie.GetSize(), 12u);
}

TEST(SwfBitStream, FailureTravelsWithTheAppendedStream) {
  FBitStream inner;
  inner.Fail("first");
  // A later failure does not replace the first message.
  inner.Fail("second");
  FBitStream outer;
  EXPECT_FALSE(outer.Failed());
  outer.AppendStream(inner);
  EXPECT_EQ(outer.Failure(), "first");
}

}  // namespace
