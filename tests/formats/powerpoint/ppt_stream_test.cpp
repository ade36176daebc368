/*
 * Checks a growable byte stream with one position for reading and writing. Reads and writes return
 * the stream so that calls can be chained, which is why outcomes are kept inside it: Result tells
 * about the last call, while Failed stays set until it is cleared. Streams built from given bytes
 * are read-only, and empty ones grow as they are written.
 */
#include "formats/powerpoint/records/ppt_stream.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PptStreamTest, TypedReadsAndWritesAreLittleEndian) {
  CPptStream stream;
  // Write8 keeps the low byte, so 0x1AB is stored as 0xAB.
  stream.Write8(0x1AB).Write16(0x0102).Write32(0x03040506);
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0xAB, 2, 1, 6, 5, 4, 3}));
  stream.Seek(0);
  uint8_t a = 0;
  uint16_t b = 0;
  uint32_t c = 0;
  stream.Read8(a).Read16(b).Read32(c);
  EXPECT_EQ(a, 0xAB);
  EXPECT_EQ(b, 0x0102);
  EXPECT_EQ(c, 0x03040506u);
  EXPECT_EQ(stream.Result(), CPptStream::kOk);
  // At the end a read stores nothing and answers a short read, which ends a reader's loop.
  c = 77;
  stream.Read32(c);
  EXPECT_EQ(c, 77u);
  EXPECT_EQ(stream.Result(), CPptStream::kShortRead);
  // Running out of bytes is a result but no failure.
  EXPECT_FALSE(stream.Failed());
}

TEST(PptStreamTest, SeeksByOrigin) {
  CPptStream stream(std::vector<uint8_t>(10, 0));
  struct Case {
    uint32_t position;
    int origin;
    uint32_t expected;
  };
  stream.Seek(4);
  // The cases run in order on one stream, and the first depends on the seek to 4: 4 + 2 = 6. The
  // invalid position means the end, here 10.
  for (const Case c : {Case{2, CPptStream::kFromCurrent, 6}, Case{0, CPptStream::kFromEnd, 10},
                       Case{CPptStream::kInvalidPosition, CPptStream::kFromStart, 10},
                       Case{3, CPptStream::kFromStart, 3}}) {
    EXPECT_EQ(stream.Seek(c.position, c.origin), CPptStream::kOk);
    EXPECT_EQ(stream.Tell(), c.expected);
  }
  stream.Seek(CPptStream::kInvalidPosition);
  EXPECT_EQ(stream.Tell(), stream.GetSize());
  EXPECT_EQ(stream.Skip(-4), CPptStream::kOk);
  EXPECT_EQ(stream.Tell(), 6u);
  // 6 - 7 would fall before the start, so the seek is refused and the position stays.
  EXPECT_EQ(stream.Skip(-7), CPptStream::kErrorInvalidSeek);
  EXPECT_EQ(stream.Tell(), 6u);
  EXPECT_TRUE(stream.Failed());
}

TEST(PptStreamTest, WritePastTheEndZeroesTheGap) {
  CPptStream stream;
  stream.Write8(1);
  // Seeking past the end does not grow the stream; the next write does, filling bytes 1 to 4 with
  // zeros.
  stream.Seek(5);
  EXPECT_EQ(stream.GetSize(), 1u);
  stream.Write8(9);
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 9}));
}

TEST(PptStreamTest, RefusedWritesAreKeptAsFailure) {
  CPptStream readOnly(std::vector<uint8_t>{1, 2});
  readOnly.Write8(5);
  EXPECT_EQ(readOnly.Result(), CPptStream::kErrorAccessDenied);
  EXPECT_TRUE(readOnly.Failed());
  // A later success answers kOk but the failure stays until cleared.
  uint8_t byte = 0;
  readOnly.Read8(byte);
  EXPECT_EQ(readOnly.Result(), CPptStream::kOk);
  EXPECT_TRUE(readOnly.Failed());
  readOnly.ClearFailure();
  EXPECT_FALSE(readOnly.Failed());
  EXPECT_EQ(readOnly.Bytes(), (std::vector<uint8_t>{1, 2}));

  CPptStream limited;
  limited.SetSizeLimit(4);
  // Four bytes fill the limit exactly and pass. A fifth is refused without changing the size, and
  // so is a seek beyond the limit.
  limited.Write32(1);
  EXPECT_FALSE(limited.Failed());
  limited.Write8(2);
  EXPECT_EQ(limited.Result(), CPptStream::kErrorMediumFull);
  EXPECT_EQ(limited.GetSize(), 4u);
  EXPECT_EQ(limited.Seek(5), CPptStream::kErrorMediumFull);
}

TEST(PptStreamTest, PositionStackReturnsInReverseOrder) {
  CPptStream stream(std::vector<uint8_t>(20, 0));
  stream.Seek(3);
  stream.PushPosition();
  stream.Seek(8);
  stream.PushPosition();
  stream.Seek(15);
  EXPECT_TRUE(stream.PopPosition());
  EXPECT_EQ(stream.Tell(), 8u);
  EXPECT_TRUE(stream.PopPosition());
  EXPECT_EQ(stream.Tell(), 3u);
  // With nothing pushed the position stays where the last pop put it.
  EXPECT_FALSE(stream.PopPosition());
  EXPECT_EQ(stream.Tell(), 3u);
}

TEST(PptStreamTest, InsertZerosMovesTheTail) {
  CPptStream stream;
  stream.Write32(0x04030201);
  stream.Seek(2);
  // The position stays at the start of the gap, ready for writing into it.
  EXPECT_EQ(stream.InsertZeros(3), CPptStream::kOk);
  EXPECT_EQ(stream.Tell(), 2u);
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{1, 2, 0, 0, 0, 3, 4}));
}
