/*
 * Builds property sets in memory, compares their bytes with the expected layout and reads them
 * back. A set is a header, a table of format ids with offsets, and sections; a section is a size,
 * a count, a table of property ids with offsets, and the values. Damaged input is fed in through a
 * helper that lays out sections by hand, without the checks of the section class. The last test
 * hands a written file to an outside reader.
 */
#include "formats/powerpoint/records/ppt_property_set.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "storage/compound/compound_file_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// A 2-byte integer behind its 4-byte type. The value measures six bytes; the last two are padding
// to a multiple of four.
const std::vector<uint8_t> kPptCodePageValue = {0x02, 0x00, 0x00, 0x00, 0xE4, 0x04, 0x00, 0x00};

// Appends the number with its lowest byte first.
void PptPropAppend32(std::vector<uint8_t>& bytes, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A section at offset 0 of its own stream: ids and values laid out in order.
std::vector<uint8_t> PptPropSection(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& values) {
  std::vector<uint8_t> body;
  std::vector<uint8_t> table;
  // Offsets count from the start of the section, past eight bytes of size and count and eight for
  // each table entry. Five values put the first at 48; if it has 18 bytes, the second starts at
  // 66, since nothing is padded here.
  uint32_t offset = 8 + 8 * static_cast<uint32_t>(values.size());
  for (const auto& [id, value] : values) {
    PptPropAppend32(table, id);
    PptPropAppend32(table, offset);
    body.insert(body.end(), value.begin(), value.end());
    offset += static_cast<uint32_t>(value.size());
  }
  std::vector<uint8_t> section;
  // After the loop the running offset is the end of the last value, which is the size of the
  // section.
  PptPropAppend32(section, offset);
  PptPropAppend32(section, static_cast<uint32_t>(values.size()));
  section.insert(section.end(), table.begin(), table.end());
  section.insert(section.end(), body.begin(), body.end());
  return section;
}

}  // namespace

TEST(PptPropertySetTest, EmptySetIsTheHeaderOnly) {
  CPptStream stream;
  CPptPropertySet set(stream);
  ASSERT_TRUE(set.WriteToStream());
  // The header is 28 bytes: byte order mark, version, system version, a 16-byte class id left at
  // zero, and a section count of zero.
  const std::vector<uint8_t> expected = {0xFE, 0xFF, 0, 0, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                         0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(stream.Bytes(), expected);
}

TEST(PptPropertySetTest, SectionOfOneCodePage) {
  CPptPropertySection section(kPptUserDefinedFormatId);
  ASSERT_TRUE(section.SetProperty(1, kPptCodePageValue));
  EXPECT_FALSE(section.SetProperty(1, {3, 0, 0, 0, 9, 9, 9, 9}));  // the first value stays
  // Id 0 is reserved for the dictionary, so it is refused as an ordinary property.
  EXPECT_FALSE(section.SetProperty(0, kPptCodePageValue));
  CPptStream stream;
  section.Write(stream);
  // One property gives 8 + 8 + 8 = 24 bytes, with the value at 16.
  std::vector<uint8_t> expected = {24, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 16, 0, 0, 0};
  expected.insert(expected.end(), kPptCodePageValue.begin(), kPptCodePageValue.end());
  EXPECT_EQ(stream.Bytes(), expected);
}

TEST(PptPropertySetTest, ValuesArePaddedToFourBytes) {
  struct Case {
    size_t length;
    size_t padded;
  };
  for (const Case c : {Case{5, 8}, Case{7, 8}, Case{8, 8}, Case{1, 4}}) {
    CPptPropertySection section(kPptUserDefinedFormatId);
    section.SetProperty(2, std::vector<uint8_t>(c.length, 0xAA));
    section.SetProperty(3, kPptCodePageValue);
    CPptStream stream;
    section.Write(stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    // Size, count, two table entries, the padded value, the code page.
    ASSERT_EQ(bytes.size(), 24 + c.padded + 8) << c.length;
    // The largest case is 40 bytes, so the low byte holds the whole size.
    EXPECT_EQ(bytes[0], bytes.size());
    // Byte 20 is the offset in the second table entry. A value of 5 bytes is padded to 8, so the
    // next one starts at 32.
    EXPECT_EQ(bytes[20], 24 + c.padded);  // the second value starts at the padded end
    for (size_t i = 24 + c.length; i < 24 + c.padded; ++i) EXPECT_EQ(bytes[i], 0);
  }
}

TEST(PptPropertySetTest, ParseMeasuresValuesByType) {
  // The blob's length field says 10, and with type and length in front it measures 18 bytes.
  std::vector<uint8_t> blob = {65, 0, 0, 0, 10, 0, 0, 0};
  blob.resize(18, 0x11);
  const std::vector<uint8_t> i4 = {3, 0, 0, 0, 7, 0, 0, 0};
  const std::vector<uint8_t> i2 = {2, 0, 0, 0, 7, 0};
  const std::vector<uint8_t> unknown = {0x48, 0, 0, 0, 1, 2, 3, 4};
  // A vector of two variants: a 2-byte integer and a wide string of 2 characters.
  std::vector<uint8_t> variants = {0x0C, 0x10, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 5, 0,
                                   31,   0,    0, 0, 2, 0, 0, 0, 'h', 0, 'i', 0};
  CPptStream stream(PptPropSection({{2, blob}, {3, i4}, {4, unknown}, {5, i2}, {6, variants}}));
  CPptPropertySection section(kPptUserDefinedFormatId, &stream, true);
  struct Case {
    uint32_t id;
    uint32_t length;
  };
  // The vector measures 8 bytes for type and count, 6 for the integer and 12 for the string, 26
  // together. Its elements follow one another without padding.
  for (const Case c : {Case{2, 18}, Case{3, 8}, Case{5, 6}, Case{6, 26}}) {
    PptPropertyEntry entry;
    ASSERT_TRUE(section.GetProperty(c.id, entry)) << c.id;
    EXPECT_EQ(entry.length, c.length) << c.id;
  }
  PptPropertyEntry entry;
  EXPECT_FALSE(section.GetProperty(4, entry));  // a type not known is left out
  EXPECT_EQ(section.PropertyCount(), 4u);
  // Parsing leaves the stream at the end of the section.
  EXPECT_EQ(stream.Tell(), stream.GetSize());
}

TEST(PptPropertySetTest, DamagedSectionsStopWithinTheStream) {
  // Counts and offsets far beyond the data: nothing is recorded, nothing runs away.
  const std::vector<uint8_t> hugeVector = {0x03, 0x10, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  const std::vector<uint8_t> hugeBlob = {65, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  std::vector<uint8_t> bytes = PptPropSection({{2, hugeVector}, {3, hugeBlob}});
  PptPropAppend32(bytes, 0);
  // The two low bytes make the count 65535. A table that long would run over the values and past
  // the 44 bytes of the stream.
  bytes[4] = 0xFF;  // property count
  bytes[5] = 0xFF;
  CPptStream stream(bytes);
  CPptPropertySection section(kPptUserDefinedFormatId, &stream, true);
  EXPECT_EQ(section.PropertyCount(), 0u);
  CPptPropertyDictionary dictionary;
  EXPECT_FALSE(section.ReadDictionary(dictionary));
}

TEST(PptPropertySetTest, DictionaryRoundTripsInBothEncodings) {
  CPptPropertyDictionary dictionary;
  dictionary.SetName(2, u"_PID_GUID");
  dictionary.SetName(3, u"_PID_HLINKS");
  dictionary.SetName(3, u"_PID_HLINKS");
  dictionary.SetName(4, u"");
  // The repeated name adds no second entry and the empty name is not recorded.
  ASSERT_EQ(dictionary.Entries().size(), 2u);

  CPptPropertySection written(kPptUserDefinedFormatId);
  ASSERT_TRUE(written.WriteDictionary(dictionary));
  CPptStream stream;
  written.Write(stream);
  // Entry count 2, then (2, 10, "_PID_GUID\0") and (3, 12, "_PID_HLINKS\0"), padded.
  const std::vector<uint8_t>& bytes = stream.Bytes();
  // The 16 bytes are the section's size, count and one table entry. The dictionary after them
  // takes 42 bytes and is padded to 44. The name lengths include the closing zero, so nine
  // characters give 10.
  ASSERT_EQ(bytes.size(), 16u + 4 + 8 + 10 + 8 + 12 + 2);
  EXPECT_EQ(bytes[20], 2);
  EXPECT_EQ(bytes[24], 10);
  EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 38), std::string("_PID_GUID\0", 10));

  stream.Seek(0);
  CPptPropertySection read(kPptUserDefinedFormatId, &stream, true);
  CPptPropertyDictionary back;
  ASSERT_TRUE(read.ReadDictionary(back));
  EXPECT_EQ(back.FindId(u"_PID_HLINKS"), 3u);
  EXPECT_EQ(back.FindId(u"_PID_GUID"), 2u);
  // Names are compared with case, and 0 means not found.
  EXPECT_EQ(back.FindId(u"_pid_guid"), 0u);

  // Names stored as UTF-16: the byte before the last is zero.
  std::vector<uint8_t> wide = {2, 0, 0, 0, 7, 0, 0, 0, 6, 0, 0, 0, 'A', 0, 0x42, 0x04, 0, 0,
                               9, 0, 0, 0, 4, 0, 0, 0, 'Z', 0, 0, 0};
  // Lengths 6 and 4 count bytes with the closing zero, so they hold two characters and one. The
  // helper can store id 0 directly, which SetProperty refuses.
  CPptStream wideStream(PptPropSection({{0, wide}}));
  CPptPropertySection wideSection(kPptUserDefinedFormatId, &wideStream, true);
  CPptPropertyDictionary wideNames;
  ASSERT_TRUE(wideSection.ReadDictionary(wideNames));
  EXPECT_EQ(wideNames.FindId(u"A\u0442"), 7u);
  EXPECT_EQ(wideNames.FindId(u"Z"), 9u);
}

TEST(PptPropertySetTest, SetReadsBackItsSections) {
  CPptStream stream;
  CPptPropertySet set(stream);
  set.AddSection(CPptPropertySection(kPptDocSummaryFormatId));
  CPptPropertySection user(kPptUserDefinedFormatId);
  user.SetProperty(1, kPptCodePageValue);
  set.AddSection(user);
  ASSERT_TRUE(set.WriteToStream());
  EXPECT_EQ(stream.Bytes()[24], 2);
  // Two slots of 20 bytes after the 28-byte header end at 68. Byte 44 is the offset in the first
  // slot, behind its 16-byte format id.
  EXPECT_EQ(stream.Bytes()[44], 68);  // first section right after the two slots
  stream.Seek(0);
  CPptPropertySet read(stream);
  ASSERT_TRUE(read.ReadFromStream());
  ASSERT_EQ(read.Sections().size(), 2u);
  const CPptPropertySection* found = read.FindSection(kPptUserDefinedFormatId);
  ASSERT_NE(found, nullptr);
  PptPropertyEntry entry;
  ASSERT_TRUE(found->GetProperty(1, entry));
  // The offset counts from the start of the stream: 68, then 8 for the empty first section, then
  // 16 for this section's header and single entry.
  EXPECT_EQ(entry.offset, 68u + 8 + 16);
  EXPECT_EQ(entry.length, 6u);
  EXPECT_EQ(read.systemHigh, 2);

  // Ten bytes cannot hold the 28-byte header.
  CPptStream cut(std::vector<uint8_t>(10, 0));
  CPptPropertySet damaged(cut);
  EXPECT_FALSE(damaged.ReadFromStream());
}

// libgsf reads the written set: the code page, and a property found through its dictionary name.
TEST(PptPropertySetTest, ReadByLibgsf) {
  if (access("/usr/bin/gsf", X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  CPptStream stream;
  CPptPropertySet set(stream);
  set.AddSection(CPptPropertySection(kPptDocSummaryFormatId));
  CPptPropertySection user(kPptUserDefinedFormatId);
  CPptPropertyDictionary names;
  names.SetName(2, u"_PID_GUID");
  names.SetName(4, u"Probe");
  ASSERT_TRUE(user.WriteDictionary(names));
  user.SetProperty(1, kPptCodePageValue);
  // A blob of two bytes measures 10 in all, so the value after it depends on the padding.
  user.SetProperty(2, {0x41, 0, 0, 0, 2, 0, 0, 0, 'a', 0});
  user.SetProperty(4, {3, 0, 0, 0, 42, 0, 0, 0});  // VT_I4 42
  set.AddSection(user);
  ASSERT_TRUE(set.WriteToStream());
  KVCompoundFileWriter writer;
  // The literal is split because D is a hexadecimal digit and would otherwise be taken into the
  // escape.
  ASSERT_TRUE(writer.AddStream(u"\x05" u"DocumentSummaryInformation", stream.Bytes()));
  TempFolder folder;
  const std::string path = (folder.path() / "props.ppt").string();
  ASSERT_TRUE(writer.WriteToFile(std::u16string(path.begin(), path.end())));
  std::string output;
  // The second command runs only if the first succeeds, and the output of both is collected. If
  // the pipe does not open, the output stays empty and the checks below fail.
  if (FILE* pipe = popen(("/usr/bin/gsf listprops '" + path + "' && /usr/bin/gsf props '" + path + "' Probe").c_str(), "r")) {
    char buffer[256];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  EXPECT_NE(output.find("msole:codepage"), std::string::npos) << output;
  // The value is asked for by the name Probe, so finding 42 needs the dictionary entry and the
  // property with id 4 to agree.
  EXPECT_NE(output.find("= 42"), std::string::npos) << output;
}
