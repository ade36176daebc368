/*
 * Writes the fixed records of a presentation into memory streams and compares them with literal
 * bytes or with words picked out at known offsets. Covered are the Current User stream, the
 * document atom, the persist directory with its user edit, and the document summary. The summary
 * is read back through the property set classes, so its test depends on their reading side as
 * well.
 */
#include "formats/powerpoint/records/ppt_document_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/powerpoint/records/ppt_property_set.h"

namespace {

// The top byte is cast before the shift because as an int it would run into the sign bit. Nothing
// checks `at`, so the caller must know that four bytes are there.
uint32_t PptDocTestWord(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

TEST(PptDocumentRecordsTest, CurrentUserStream) {
  CPptStream stream;
  WritePptCurrentUser(stream);
  const std::vector<uint8_t> expected = {
      0x00, 0x00, 0xF6, 0x0F, 36, 0, 0, 0,                    // header
      20, 0, 0, 0, 0x5F, 0xC0, 0x91, 0xE3, 0, 0, 0, 0,        // size, token, current edit
      12, 0, 0xF4, 0x03, 3, 0, 0, 0,                          // name length, versions
      'C', 'u', 'r', 'r', 'e', 'n', 't', ' ', 'U', 's', 'e', 'r',  //
      8, 0, 0, 0};
  EXPECT_EQ(stream.Bytes(), expected);
  EXPECT_EQ(stream.Tell(), kPptCurrentEditField);
  stream.Seek(CPptStream::kInvalidPosition);
  // The field to patch is at offset 16. The call is made from a position that is of no use, so it
  // has to find the field by itself, and it leaves the stream at its end, 44.
  ASSERT_TRUE(SetPptCurrentEdit(stream, 0x01020304));
  EXPECT_EQ(PptDocTestWord(stream.Bytes(), 16), 0x01020304u);
  EXPECT_EQ(stream.Tell(), 44u);
}

TEST(PptDocumentRecordsTest, DocumentAtomBySize) {
  struct Case {
    double width, height;
    int32_t x, y;
    uint16_t type;
  };
  // The last two widths differ by 0.004 and are cut to 6239 and 6240. The first matches size type
  // 2, while the other gets 6, the type also given to 2970 x 2100, so one unit decides the type.
  for (const Case c : {Case{2540, 1905, 5759, 4319, 0}, Case{2970, 2100, 6735, 4762, 6},
                       Case{2032, 254, 4607, 575, 5}, Case{2857.5, 1905, 6479, 4319, 3},
                       Case{2751.666, 1905, 6239, 4319, 2}, Case{2751.67, 1905, 6240, 4319, 6}}) {
    CPptStream stream;
    CPptRecordWriter writer(stream);
    WritePptDocumentAtom(writer, c.width, c.height);
    const std::vector<uint8_t>& b = stream.Bytes();
    ASSERT_EQ(b.size(), 48u);
    EXPECT_EQ(PptDocTestWord(b, 0), 0x03E90001u);
    EXPECT_EQ(PptDocTestWord(b, 4), 40u);
    EXPECT_EQ(int32_t(PptDocTestWord(b, 8)), c.x) << c.width;
    EXPECT_EQ(int32_t(PptDocTestWord(b, 12)), c.y) << c.height;
    EXPECT_EQ(PptDocTestWord(b, 16), PptDocTestWord(b, 8));  // notes the same size
    EXPECT_EQ(PptDocTestWord(b, 24), 1u);
    EXPECT_EQ(PptDocTestWord(b, 28), 2u);
    // The size type is the upper half of this word; the lower half is 1 for all sizes tested.
    EXPECT_EQ(PptDocTestWord(b, 40), 1u | uint32_t(c.type) << 16) << c.width;
    EXPECT_EQ(PptDocTestWord(b, 44), 0x01000000u);
  }
  // Sizes beyond any integer are no undefined conversion.
  EXPECT_EQ(PptSlideSizeFromModel(1e300, -1e300).width, 0);
}

TEST(PptDocumentRecordsTest, PersistDirectoryAndUserEdit) {
  CPptStream stream;
  CPptRecordWriter writer(stream);
  // The word before the offsets packs the count into the top 12 bits and the first persist id into
  // the low 20: three offsets from id 1 give 0x00300001.
  WritePptPersistDirectory(writer, {0, 500, 900});
  WritePptUserEdit(writer, 0, 3);
  const std::vector<uint8_t> expected = {
      0x00, 0x00, 0x72, 0x17, 16, 0, 0, 0,  0x01, 0, 0x30, 0,  0, 0, 0, 0,  0xF4, 1, 0, 0,  0x84, 3, 0, 0,
      0x00, 0x00, 0xF5, 0x0F, 28, 0, 0, 0,  0, 1, 0, 0,  0xBC, 0x0D, 0, 3,  0, 0, 0, 0,  0, 0, 0, 0,
      1, 0, 0, 0,  3, 0, 0, 0,  1, 0, 0x12, 0};
  EXPECT_EQ(stream.Bytes(), expected);
}

TEST(PptDocumentRecordsTest, PersistDirectorySplitsRunsOfMoreThan4095) {
  // 4095 is the most a 12-bit count can hold, so these 8192 offsets need three runs.
  std::vector<uint32_t> offsets(4095 + 4095 + 2);
  for (size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<uint32_t>(i * 10);
  CPptStream stream;
  CPptRecordWriter writer(stream);
  WritePptPersistDirectory(writer, offsets);
  const std::vector<uint8_t>& b = stream.Bytes();
  ASSERT_EQ(b.size(), 8 + 3 * 4 + 4 * offsets.size());
  EXPECT_EQ(PptDocTestWord(b, 4), 3 * 4 + 4 * offsets.size());
  struct Entry {
    size_t at;
    uint32_t word;
  };
  // A full run takes 4096 words, its own header and 4095 offsets, which sets the distance between
  // the headers. The first ids go on from run to run: 1, 4096, 8191.
  for (const Entry e : {Entry{8, (4095u << 20) | 1}, Entry{8 + 4 * 4096, (4095u << 20) | 4096},
                        Entry{8 + 8 * 4096, (2u << 20) | 8191}})
    EXPECT_EQ(PptDocTestWord(b, e.at), e.word) << e.at;
  EXPECT_EQ(PptDocTestWord(b, 8 + 4 * 4096 + 4), 40950u);  // the offset of persist id 4096
  EXPECT_EQ(PptDocTestWord(b, b.size() - 4), 81910u);
}

TEST(PptDocumentRecordsTest, SummaryInformationSections) {
  struct Case {
    bool hyperlinks;
    size_t properties;
  };
  for (const Case c : {Case{false, 3}, Case{true, 4}}) {
    CPptStream stream;
    const std::vector<uint8_t> links = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(WritePptDocumentSummaryInformation(stream, c.hyperlinks ? &links : nullptr));
    stream.Seek(0);
    CPptPropertySet set(stream);
    ASSERT_TRUE(set.ReadFromStream());
    ASSERT_EQ(set.Sections().size(), 2u);
    EXPECT_EQ(set.Sections()[0].FormatId(), kPptDocSummaryFormatId);
    EXPECT_EQ(set.Sections()[0].PropertyCount(), 0u);
    CPptPropertySection* user = set.FindSection(kPptUserDefinedFormatId);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->PropertyCount(), c.properties);
    CPptPropertyDictionary names;
    ASSERT_TRUE(user->ReadDictionary(names));
    EXPECT_EQ(names.FindId(u"_PID_GUID"), 2u);
    // A name that is not in the dictionary gives 0, which cannot be mistaken for the ids 2 and 3
    // used here.
    EXPECT_EQ(names.FindId(u"_PID_HLINKS"), c.hyperlinks ? 3u : 0u);
    PptPropertyEntry guid;
    ASSERT_TRUE(user->GetProperty(2, guid));
    EXPECT_EQ(guid.length, 8u + 78);
    PptPropertyEntry codePage;
    ASSERT_TRUE(user->GetProperty(1, codePage));
    // The entry's offset counts from the start of the stream. The value follows a 4-byte type, and
    // its low 16 bits are the code page.
    EXPECT_EQ(PptDocTestWord(stream.Bytes(), codePage.offset + 4) & 0xFFFF, 1252u);
    PptPropertyEntry hlinks;
    EXPECT_EQ(user->GetProperty(3, hlinks), c.hyperlinks);
    // The length covers 8 bytes ahead of the data and the data itself, without padding: six link
    // bytes give 14.
    if (c.hyperlinks) EXPECT_EQ(hlinks.length, 8u + links.size());
  }
}
