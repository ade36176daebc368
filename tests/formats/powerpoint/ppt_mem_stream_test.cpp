/*
 * Exercises a memory stream over two kinds of block: one that the stream owns and grows, and one
 * handed in by the caller with a fixed size. The tests follow position, data size and capacity
 * through writes, reads and seeks. Errors are kept in the stream, so a refused operation affects
 * the later writes until the error is cleared.
 */
#include "formats/powerpoint/records/ppt_mem_stream.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PptMemStreamTest, LargeWritesGrowByTheBlockOrByTheShortfall) {
  struct Case {
    size_t write;
    size_t capacity;
  };
  // A shortfall below the increment doubles the block; a larger one adds itself to it.
  for (const Case c : {Case{520, 1024}, Case{600, 1112}, Case{512, 512}, Case{10, 512}}) {
    // With a block of 512, writing 520 bytes falls short by 8, below 64, and gives 1024. Writing
    // 600 falls short by 88 and gives 1024 + 88 = 1112.
    CPptMemStream stream(512, 64);
    const std::vector<uint8_t> bytes(c.write, 0xAB);
    EXPECT_EQ(stream.WriteBytes(bytes.data(), bytes.size()), c.write);
    EXPECT_EQ(stream.Capacity(), c.capacity) << c.write;
    EXPECT_EQ(stream.Seek(CPptMemStream::kSeekEnd), c.write);
    EXPECT_EQ(stream.Error(), 0u);
  }
}

TEST(PptMemStreamTest, TypedWritesAreLittleEndian) {
  CPptMemStream stream;
  // Of 0x1FF the low byte alone is stored.
  stream.Write32(1).Write16(0x0203).Write8(0x1FF);
  stream.Flush();
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{1, 0, 0, 0, 3, 2, 0xFF}));
  EXPECT_EQ(stream.Size(), 7u);
}

TEST(PptMemStreamTest, IncrementBelowSixteenBecomesSixteen) {
  EXPECT_EQ(CPptMemStream(0, 1).Increment(), 16u);
  EXPECT_EQ(CPptMemStream(0, 0).Increment(), 16u);
  // From an empty block the growth starts at the increment.
  CPptMemStream empty(0, 64);
  empty.Write8(7);
  EXPECT_EQ(empty.Capacity(), 64u);
}

TEST(PptMemStreamTest, ReadOnlyBlockRefusesWritesAndReadsShort) {
  uint8_t block[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Flags of zero leave out the writable flag, so both writes below change nothing.
  CPptMemStream stream(block, sizeof block, 0);
  EXPECT_EQ(stream.WriteBytes("x", 1), 0u);
  stream.Write32(0xFFFFFFFF);
  EXPECT_EQ(block[0], 1);
  uint8_t out[12] = {};
  EXPECT_FALSE(stream.ShortRead());
  EXPECT_EQ(stream.ReadBytes(out, sizeof out), 10u);
  EXPECT_TRUE(stream.ShortRead());
  EXPECT_EQ(out[9], 10);
  uint8_t byte = 0x55;
  stream.ReadByte(byte);
  // A read at the end leaves the caller's variable as it was.
  EXPECT_EQ(byte, 0x55);
}

TEST(PptMemStreamTest, FullFixedBlockWritesWhatFitsThenRefuses) {
  uint8_t block[6] = {};
  CPptMemStream stream(block, sizeof block, CPptMemStream::kFlagWritable);
  stream.Seek(2);
  EXPECT_EQ(stream.WriteBytes("abcdef", 6), 4u);
  EXPECT_EQ(stream.Error(), CPptMemStream::kErrorBlockFull);
  // The explicit length is needed because the text starts with zero bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 6), std::string("\0\0abcd", 6));
  stream.Seek(0);
  EXPECT_EQ(stream.WriteBytes("z", 1), 0u);  // refused while the error is kept
  stream.ClearError();
  EXPECT_EQ(stream.WriteBytes("z", 1), 1u);
  EXPECT_EQ(block[0], 'z');
  // A fixed block cannot be sought past its end.
  EXPECT_EQ(stream.Seek(100), 6u);
}

TEST(PptMemStreamTest, SeekPastTheEndZeroesTheGap) {
  CPptMemStream stream(32, 16);
  // Leave old bytes in the block beyond the end of the data, then seek over them.
  stream.WriteBytes("0123456789", 10);
  stream.Seek(2);
  EXPECT_EQ(stream.Seek(20), 20u);
  EXPECT_EQ(stream.Size(), 20u);
  // Beyond the capacity the block grows.
  EXPECT_EQ(stream.Seek(100), 100u);
  // Position 100 must itself have room, hence at least 101 bytes.
  EXPECT_GE(stream.Capacity(), 101u);
  stream.Write8(0xEE);
  const std::vector<uint8_t> bytes = stream.Bytes();
  ASSERT_EQ(bytes.size(), 101u);
  EXPECT_EQ(bytes[9], '9');
  for (size_t i = 10; i < 100; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[100], 0xEE);

  CPptMemStream empty;
  EXPECT_EQ(empty.Seek(20), 20u);
  EXPECT_EQ(empty.Size(), 20u);
  // Moving back 30 from 20 stops at 0 instead of wrapping round.
  EXPECT_EQ(empty.Skip(-30), 0u);
  EXPECT_EQ(empty.Skip(5), 5u);
}

TEST(PptMemStreamTest, GrowthBeyondTheLimitIsRefused) {
  CPptMemStream stream(16, 16);
  EXPECT_EQ(stream.Seek(int64_t(CPptMemStream::kMaxCapacity) + 5), 0u);
  EXPECT_EQ(stream.Error(), CPptMemStream::kErrorWriteRefused);
  // One byte would fit the block of 16, but the error from the seek still stands.
  EXPECT_EQ(stream.WriteBytes("a", 1), 0u);
}
