/*
 * Checks records with eight-byte headers by comparing raw bytes and lengths in the stream. Writer
 * and stream share one position: the writer puts out headers and patches lengths, while the tests
 * write bodies straight into the stream. Opening and closing calls must pair up, and closing with
 * nothing open answers false. The insertion tests open a gap inside finished records, fill it, and
 * check which lengths and stored positions moved.
 */
#include "formats/powerpoint/records/ppt_record_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The top byte is widened before its shift, because a byte from 0x80 up, such as 0xA1 in
// 0xA1B2C3D4, would otherwise reach the sign bit of an int. Nothing checks bounds, so offset + 3
// must lie inside the stream.
uint32_t PptWriterTestWordAt(const CPptStream& stream, uint32_t offset) {
  const std::vector<uint8_t>& b = stream.Bytes();
  return b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) | (uint32_t(b[offset + 3]) << 24);
}

}  // namespace

TEST(PptRecordWriterTest, HeadersAndEmptyContainer) {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  // The first two bytes pack instance and version: 0x123 << 4 | 1 is 0x1231, stored as 31 12. Only
  // the low four bits of 0x11 are kept, so they cannot spill into the instance.
  writer.WriteAtomHeader(40, 0x03E9, 0x11, 0x123);
  writer.BeginContainer(0x03E8, 2);
  EXPECT_EQ(writer.InnermostType(), 0x03E8u);
  EXPECT_TRUE(writer.EndContainer());
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0x31, 0x12, 0xE9, 0x03, 40, 0, 0, 0,  //
                                                  0x2F, 0x00, 0xE8, 0x03, 0, 0, 0, 0}));
  EXPECT_EQ(stream.Tell(), 16u);
  EXPECT_FALSE(writer.EndContainer());  // nothing left open
}

TEST(PptRecordWriterTest, NestedContainersBeyondThirtyTwoLevels) {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  constexpr uint32_t kLevels = 40;
  // Container i starts at 8 * i. The innermost, i = 39, holds only the atom of 8 + 2 = 10 bytes;
  // the outermost adds 39 headers, 312 + 10 = 322.
  for (uint32_t i = 0; i < kLevels; ++i) writer.BeginContainer(0xF003);
  writer.WriteAtomHeader(2, 0xF00A);
  stream.Write16(0);
  EXPECT_EQ(writer.Depth(), kLevels);
  for (uint32_t i = 0; i < kLevels; ++i) ASSERT_TRUE(writer.EndContainer());
  for (uint32_t i = 0; i < kLevels; ++i)
    EXPECT_EQ(PptWriterTestWordAt(stream, 8 * i + 4), 8 * (kLevels - 1 - i) + 10) << i;
  EXPECT_EQ(stream.Tell(), stream.GetSize());
}

TEST(PptRecordWriterTest, EndRecordWritesTheLengthOfItsBody) {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  EXPECT_FALSE(writer.EndRecord(0x0FA3));
  writer.BeginRecord();
  for (int i = 0; i < 10; ++i) stream.Write8(i);
  // The type is given only on closing, so the header space is reserved first and filled in here.
  // The length leaves the header out: 18 - 8 = 10.
  EXPECT_TRUE(writer.EndRecord(0x0FA3, 0, 4));
  EXPECT_EQ(PptWriterTestWordAt(stream, 0), 0x0FA30040u);
  EXPECT_EQ(PptWriterTestWordAt(stream, 4), 10u);
  EXPECT_EQ(stream.Tell(), 18u);
}

TEST(PptRecordWriterTest, KeysSeekAndPatch) {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  stream.Write32(0).Write32(0);
  writer.AddUserKey(5, 0);  // position 0 is a real position
  writer.AddUserKey(6, 4);
  EXPECT_TRUE(writer.SeekToUserKey(5));
  EXPECT_EQ(stream.Tell(), 0u);
  stream.Seek(8);
  // Patches four bytes at the key's position and then returns to 8, so writing can go on at the
  // end.
  EXPECT_TRUE(writer.WriteAtUserKey(6, 0xA1B2C3D4));
  EXPECT_EQ(stream.Tell(), 8u);
  EXPECT_EQ(PptWriterTestWordAt(stream, 4), 0xA1B2C3D4u);
  EXPECT_FALSE(writer.WriteAtUserKey(7, 1));
  EXPECT_FALSE(writer.SeekToKey(7));
  EXPECT_EQ(stream.Tell(), 8u);
  EXPECT_EQ(stream.GetSize(), 8u);

  // The map: the first pair of a key wins, SetPosition answers the old position.
  CPptPositionMap map;
  map.AddKey(1, 10);
  map.AddKey(1, 20);
  EXPECT_EQ(map.GetPosition(1), 10u);
  // Only the first pair of key 1 changes, from 10 to 30. Key 2 is absent, so the next call adds it
  // and answers 0. RemoveKey then drops one pair, which uncovers the 20 behind it.
  EXPECT_EQ(map.SetPosition(1, 30), 10u);
  EXPECT_EQ(map.SetPosition(2, 40), 0u);
  map.RemoveKey(1);
  EXPECT_EQ(map.GetPosition(1), 20u);
  EXPECT_EQ(map.GetPosition(2), 40u);
  EXPECT_FALSE(map.HasKey(3));
}

// A container holding an atom of 4 bytes, the insertion point right after the atom, inside an
// outer container still open.
struct PptInsertFixture {
  CPptStream stream;
  CPptRecordWriter writer{stream};
  uint32_t at = 0;
  PptInsertFixture() {
    writer.BeginContainer(0x03E8);  // 0..7, length at 4
    writer.BeginContainer(0x0FF0);  // 8..15, length at 12
    writer.WriteAtomHeader(4, 0x03E9);
    stream.Write32(0x11111111);  // atom ends at 28
    // Three headers of 8 bytes and 4 bytes of body put the point at 28, where both the atom and
    // the inner container end.
    at = stream.Tell();
    writer.AddUserKey(1, at);
    writer.AddUserKey(2, 8);
    EXPECT_TRUE(writer.EndContainer());  // inner: 12 bytes
    writer.WriteAtomHeader(0, 0x03EA);   // 28..35
  }
};

TEST(PptRecordWriterTest, InsertSpaceLengthensEnclosingRecords) {
  struct Case {
    bool keepAdjacent;
    uint32_t atomLength;
    uint32_t innerLength;  // the inner container ends at the point too
  };
  // With keepAdjacent, records ending exactly at the point keep their lengths; without it they
  // take in the gap: 4 + 3 = 7 and 12 + 3 = 15.
  for (const Case c : {Case{true, 4, 12}, Case{false, 7, 15}}) {
    PptInsertFixture f;
    f.stream.Seek(f.at);
    ASSERT_TRUE(f.writer.InsertSpace(3, c.keepAdjacent));
    EXPECT_EQ(f.stream.Tell(), f.at);
    // A refusal leaves the insertion open, so the same call succeeds once all three bytes are
    // written.
    EXPECT_FALSE(f.writer.EndInsertedSpace());
    f.stream.Write8(0xA).Write8(0xB);
    EXPECT_FALSE(f.writer.EndInsertedSpace());  // one byte short
    f.stream.Write8(0xC);
    EXPECT_TRUE(f.writer.EndInsertedSpace());
    EXPECT_EQ(PptWriterTestWordAt(f.stream, 20), c.atomLength);
    EXPECT_EQ(PptWriterTestWordAt(f.stream, 12), c.innerLength);
    // Positions at or after the point move; those before stay.
    EXPECT_EQ(f.writer.GetPosition(1 | kPptUserKeyBit), f.at + 3);
    EXPECT_EQ(f.writer.GetPosition(2 | kPptUserKeyBit), 8u);
    // The outer container, still open, ends over everything including the gap.
    f.stream.Seek(CPptStream::kInvalidPosition);
    ASSERT_TRUE(f.writer.EndContainer());
    EXPECT_EQ(PptWriterTestWordAt(f.stream, 4), f.stream.GetSize() - 8);
    EXPECT_EQ(PptWriterTestWordAt(f.stream, f.at + 3), 0x03EA0000u);  // the tail moved whole
  }
}

TEST(PptRecordWriterTest, InsertSpaceAtTheEndOnlyPatches) {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  writer.BeginContainer(0x03E8);
  writer.WriteAtomHeader(0, 0x03EA);
  const uint32_t end = stream.Tell();
  ASSERT_TRUE(writer.InsertSpace(4, true));
  EXPECT_EQ(stream.GetSize(), end + 4);
  stream.Write32(0xFFFFFFFF);
  EXPECT_TRUE(writer.EndInsertedSpace());
  ASSERT_TRUE(writer.EndContainer());
  EXPECT_EQ(PptWriterTestWordAt(stream, 4), 12u);
  EXPECT_EQ(PptWriterTestWordAt(stream, 12), 0u);  // the adjacent atom keeps its length
}

TEST(PptRecordWriterTest, InsertSpaceGapIsZeroedAndRefusedOnReadOnlyStreams) {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  writer.WriteAtomHeader(4, 0x0400);
  stream.Write32(0xFFFFFFFF);
  stream.Seek(8);
  // The point lies inside the atom, whose length grows from 4 to 6. The gap must read as zeros
  // although 0xFF bytes stood there before.
  ASSERT_TRUE(writer.InsertSpace(2, false));
  EXPECT_EQ(stream.Bytes()[8], 0);
  EXPECT_EQ(stream.Bytes()[9], 0);
  EXPECT_EQ(PptWriterTestWordAt(stream, 4), 6u);

  // A stream built from existing bytes refuses writes, so no insertion is opened and there is none
  // to end.
  CPptStream readOnly(std::vector<uint8_t>(8, 0));
  CPptRecordWriter refused(readOnly);
  EXPECT_FALSE(refused.InsertSpace(4, true));
  EXPECT_FALSE(refused.EndInsertedSpace());
}
