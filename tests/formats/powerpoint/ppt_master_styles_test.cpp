/*
 * Serialises the master text styles and takes the result apart by hand. A helper splits the stream
 * into records by instance, which is the text type, and the tests then compare record sizes, masks
 * and values at fixed offsets. Some defaults are also read directly from the style object, without
 * a stream.
 */
#include "formats/powerpoint/records/ppt_master_styles.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The records written, by instance: their bodies.
std::map<uint32_t, std::vector<uint8_t>> PptStyleRecords() {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  EXPECT_TRUE(CPptMasterStyles(125).Write(writer));
  std::map<uint32_t, std::vector<uint8_t>> records;
  const std::vector<uint8_t>& b = stream.Bytes();
  // An eight-byte header holds version in the low 4 bits, instance in the next 12, type in the
  // upper 16, then the body length. The loop ends when fewer than eight bytes remain.
  for (size_t at = 0; at + 8 <= b.size();) {
    const uint32_t word = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
    const uint32_t length = b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | uint32_t(b[at + 7]) << 24;
    EXPECT_EQ(word >> 16, kPptTxMasterStyleAtom);
    EXPECT_EQ(word & 0xF, 0u);
    records[(word >> 4) & 0xFFF].assign(b.begin() + at + 8, b.begin() + at + 8 + length);
    at += 8 + length;
  }
  return records;
}

uint16_t PptStyle16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t PptStyle32(const std::vector<uint8_t>& b, size_t at) { return PptStyle16(b, at) | uint32_t(PptStyle16(b, at + 2)) << 16; }

}  // namespace

TEST(PptMasterStylesTest, EightRecordsWithoutType3) {
  const auto records = PptStyleRecords();
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records.count(3), 0u);
  // Full levels: first paragraph 38 bytes, later ones 28; characters 22. Short: a level number,
  // 28 and 14.
  for (const uint32_t t : {0u, 1u, 2u, 4u}) EXPECT_EQ(records.at(t).size(), 2u + 38 + 22 + 4 * (28 + 22)) << t;
  // Full types come to 262 bytes and short ones to 2 + 5 * 44 = 222.
  for (const uint32_t t : {5u, 6u, 7u, 8u}) EXPECT_EQ(records.at(t).size(), 2u + 5 * (2 + 28 + 14)) << t;
}

TEST(PptMasterStylesTest, BodyAndTitleFirstLevels) {
  const auto records = PptStyleRecords();
  const std::vector<uint8_t>& body = records.at(1);
  EXPECT_EQ(PptStyle16(body, 0), 5);
  EXPECT_EQ(PptStyle32(body, 2), 0x003FFDFFu);
  EXPECT_EQ(PptStyle16(body, 6), 0x000F);
  EXPECT_EQ(PptStyle16(body, 8), 0x2022);
  // The sum is 26: level count, mask, flags, three words, a 4-byte value and four more words come
  // before it.
  EXPECT_EQ(PptStyle16(body, 2 + 4 + 2 + 2 * 3 + 4 + 2 * 4), 216);  // left margin
  EXPECT_EQ(PptStyle16(body, 2 + 4 + 2 + 2 * 3 + 4 + 2 * 5), 0);    // indent
  // These ten bytes make the first level's paragraph 38 bytes instead of 28. They begin with the
  // 125 given to the constructor.
  const std::vector<uint8_t> tail(body.begin() + 30, body.begin() + 40);
  EXPECT_EQ(tail, (std::vector<uint8_t>{125, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
  // Its character exception: masks, style, font, three unset fonts, size 32, colour, position.
  EXPECT_EQ(PptStyle32(body, 40), 0x00EFFFFFu);
  EXPECT_EQ(PptStyle16(body, 52), 0xFFFF);
  EXPECT_EQ(PptStyle16(body, 54), 32);
  EXPECT_EQ(PptStyle32(body, 56), 0xFE000000u);

  const std::vector<uint8_t>& title = records.at(0);
  EXPECT_EQ(PptStyle16(title, 6), 0x000E);
  EXPECT_EQ(PptStyle16(title, 24), 0);  // left margin without a bullet
  const CPptMasterStyles styles;
  for (int l = 0; l < kPptStyleLevels; ++l) EXPECT_EQ(styles.Char(0, l).size, 44);
  EXPECT_EQ(styles.Para(2, 0).spaceBefore, 30);
  EXPECT_EQ(styles.Char(2, 3).size, 12);
  EXPECT_EQ(styles.Para(4, 4).bulletChar, 0x00BB);
  EXPECT_EQ(styles.Para(0, 1).leftMargin, 468);
}

TEST(PptMasterStylesTest, ShortTypesNumberTheirLevels) {
  const auto records = PptStyleRecords();
  const std::vector<uint8_t>& half = records.at(7);
  for (int l = 0; l < kPptStyleLevels; ++l) {
    // After the 2-byte count a level takes 44 bytes, so level 1 starts at 46. Its size stands 38
    // bytes further, at 84.
    const size_t at = 2 + size_t(l) * 44;
    EXPECT_EQ(PptStyle16(half, at), l);
    EXPECT_EQ(PptStyle32(half, at + 2), 0x00007DFFu);
    EXPECT_EQ(PptStyle32(half, at + 30), 0x0007FFFFu);
    EXPECT_EQ(PptStyle16(half, at + 38), l == 0 ? 32 : l == 1 ? 28 : l == 2 ? 24 : 20);
  }
}
