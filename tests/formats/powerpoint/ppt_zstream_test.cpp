/*
 * Checks compression and decompression through streams against zlib itself and against damaged
 * input. A coder is reset first, then fed by Deflate or Inflate calls that answer byte counts, and
 * closed by Finish, which answers the total or -1 after an error. The two helpers produce
 * repeatable data and its compressed form for the tests, and PptDeflateBytes and PptInflateBytes
 * do the same work on whole buffers.
 */
#include "formats/powerpoint/records/ppt_zstream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace {

std::vector<uint8_t> PptZTestData(size_t size) {
  std::vector<uint8_t> data(size);
  uint32_t x = 12345;
  for (size_t i = 0; i < size; ++i) {
    // Unsigned wrap-around keeps the sequence the same on each run. The low bits of such a
    // generator repeat quickly, so the byte is taken from bit 16 up.
    x = x * 1103515245 + 12345;
    data[i] = static_cast<uint8_t>((i % 251 < 200) ? i % 7 : x >> 16);  // partly compressible
  }
  return data;
}

std::vector<uint8_t> PptZTestCompress(const std::vector<uint8_t>& data, int64_t* consumed = nullptr) {
  CPptMemStream out(512, 64);
  CPptZStream z;
  z.Reset(CPptZStream::kDefaultMode);
  EXPECT_EQ(z.Deflate(out, data.data(), data.size()), int64_t(data.size()));
  // Finish must come before the bytes are taken, because the compressor holds back output until it
  // is told that the input has ended.
  const int64_t finished = z.Finish();
  if (consumed) *consumed = finished;
  return out.Bytes();
}

}  // namespace

TEST(PptZStreamTest, CompressedDataIsZlibsFormat) {
  const std::vector<uint8_t> data = PptZTestData(100000);
  int64_t consumed = 0;
  const std::vector<uint8_t> packed = PptZTestCompress(data, &consumed);
  EXPECT_EQ(consumed, 100000);
  // zlib's own inflate restores it exactly.
  std::vector<uint8_t> restored(data.size());
  // Goes in as the room available and comes back as the number of bytes restored.
  uLongf size = restored.size();
  ASSERT_EQ(uncompress(restored.data(), &size, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(size, data.size());
  EXPECT_TRUE(restored == data);

  // No bytes give the 8 bytes of an empty zlib stream.
  const std::vector<uint8_t> empty = PptZTestCompress({});
  ASSERT_EQ(empty.size(), 8u);
  EXPECT_EQ(empty[0], 0x78);
}

TEST(PptZStreamTest, InflateInPiecesThenZeroAtTheEnd) {
  const std::vector<uint8_t> data = PptZTestData(5000);
  const std::vector<uint8_t> packed = PptZTestCompress(data);
  CPptMemStream in(packed.data(), packed.size(), CPptMemStream::ReadOnly{});
  CPptZStream z(16, 16, 8);  // small buffers: many refills
  z.Reset(CPptZStream::kDefaultMode);
  std::vector<uint8_t> restored(data.size());
  EXPECT_EQ(z.Inflate(in, restored.data(), 3000), 3000);
  // Asks for 3000 but only 5000 - 3000 = 2000 are left. A short count at the end is no error, and
  // a further call answers 0 rather than -1.
  EXPECT_EQ(z.Inflate(in, restored.data() + 3000, 3000), 2000);
  EXPECT_TRUE(z.AtEnd());
  uint8_t more[4];
  EXPECT_EQ(z.Inflate(in, more, sizeof more), 0);
  EXPECT_EQ(z.Finish(), 5000);
  EXPECT_TRUE(restored == data);
}

TEST(PptZStreamTest, DamagedOrCutDataIsRefused) {
  const std::vector<uint8_t> data = PptZTestData(5000);
  std::vector<uint8_t> packed = PptZTestCompress(data);
  std::vector<uint8_t> out;
  // The size passed is an upper limit on the output: exactly 5000 is enough, and 4999 makes the
  // call fail.
  ASSERT_TRUE(PptInflateBytes(packed.data(), packed.size(), data.size(), out));
  EXPECT_TRUE(out == data);
  // More output than allowed, cut input, and bytes that are not zlib data.
  EXPECT_FALSE(PptInflateBytes(packed.data(), packed.size(), data.size() - 1, out));
  EXPECT_FALSE(PptInflateBytes(packed.data(), packed.size() / 2, data.size(), out));
  // The text starts with the byte 0x6E, whose low four bits are 14, while zlib's header needs 8
  // there for deflate.
  const uint8_t text[] = "not compressed at all";
  EXPECT_FALSE(PptInflateBytes(text, sizeof text, 1000, out));
  // A stream asking for a preset dictionary ends at once instead of waiting for it.
  const uint8_t presetDictionary[] = {0x78, 0x20, 0x08, 0x8A, 0x20, 0x88, 0x68, 0xE1};
  EXPECT_FALSE(PptInflateBytes(presetDictionary, sizeof presetDictionary, 1000, out));

  CPptMemStream in(text, sizeof text, CPptMemStream::ReadOnly{});
  CPptZStream z;
  z.Reset(CPptZStream::kDefaultMode);
  uint8_t buffer[64];
  EXPECT_EQ(z.Inflate(in, buffer, sizeof buffer), -1);
  // The error is remembered, so a caller that checks only Finish still learns of it.
  EXPECT_EQ(z.Finish(), -1);

  // A limit on the compressed bytes read stops the input early.
  CPptMemStream limited(packed.data(), packed.size(), CPptMemStream::ReadOnly{});
  CPptZStream cut;
  cut.Reset(CPptZStream::kDefaultMode);
  cut.SetInputLimit(10);
  std::vector<uint8_t> partial(data.size());
  EXPECT_LT(cut.Inflate(limited, partial.data(), partial.size()), int64_t(data.size()));
  EXPECT_FALSE(cut.AtEnd());
  // The position is exactly 10: the limit also holds for what is read ahead into the input buffer.
  EXPECT_EQ(limited.Tell(), 10u);
}

TEST(PptZStreamTest, RefusedOutputIsAnError) {
  const std::vector<uint8_t> data = PptZTestData(50000);
  uint8_t block[16];
  CPptMemStream full(block, sizeof block, CPptMemStream::kFlagWritable);
  CPptZStream z(64, 64, 8);
  z.Reset(CPptZStream::kDefaultMode);
  // The answer is not checked here because buffering decides which call meets the full block.
  // About a fifth of the data is pseudo-random, so it cannot shrink to 16 bytes, and Finish has to
  // report the error.
  z.Deflate(full, data.data(), data.size());
  EXPECT_EQ(z.Finish(), -1);
  std::vector<uint8_t> round;
  ASSERT_TRUE(PptDeflateBytes(data.data(), data.size(), round));
  std::vector<uint8_t> back;
  ASSERT_TRUE(PptInflateBytes(round.data(), round.size(), data.size(), back));
  EXPECT_TRUE(back == data);
}
