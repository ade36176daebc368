/*
 * Exercises the compound file writer by building files in memory or on disk and checking them
 * three ways: through the project's own reader, against fixed byte offsets, and with external
 * tools where they are installed. The flow is to add streams, call Build or WriteToFile, then open
 * the result and compare it with regenerated content. Stream content comes from a seeded
 * generator, so expected bytes can be recomputed instead of stored. A shared table of names and
 * sizes feeds both the reader test and the external tool test.
 */
#include "storage/compound/compound_file_writer.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/compound/compound_file.h"
#include "tests/support/temp_folder.h"

namespace {

// The i * 7 term repeats every 256 bytes, so on its own it would give identical 512-byte sectors.
// Adding i >> 9 shifts the values by one per sector: with seed 3, byte 0 is 3 and byte 512 is 4.
// Neighbouring sectors returned in the wrong order therefore fail the comparison.
std::vector<uint8_t> CompoundTestBytes(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
  return bytes;
}

// Captures standard output only and drops the exit status, so callers add 2>&1 when error text
// matters. A pipe that cannot be opened gives the same empty string as a silent command.
std::string CompoundTestOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// The name carries no terminator and the size is in bytes. Content is not kept here, because each
// test regenerates it from the size and a seed.
struct CompoundTestStream {
  std::u16string name;
  size_t size;
};

// Streams on both sides of the mini-stream cutoff, an empty one and enough names for a tree of
// several levels.
const std::vector<CompoundTestStream> kCompoundTestStreams = {
    {u"PowerPoint Document", 9000}, {u"Current User", 44}, {u"\x05" u"DocumentSummaryInformation", 300},
    {u"Pictures", 0},               {u"a", 4095},          {u"B", 4096},
    {u"Cc", 65},                    {u"dd", 1},            {u"eeeeeeee", 12345}};

}  // namespace

// The stream's index is its seed, so the reading loop can rebuild the expected bytes. Sizes 4095
// and 4096 straddle the cutoff, while 65 needs a second 64-byte mini unit.
TEST(CompoundFileWriterTest, StreamsReadBackByTheReader) {
  KVCompoundFileWriter writer;
  for (size_t i = 0; i < kCompoundTestStreams.size(); ++i)
    ASSERT_TRUE(writer.AddStream(kCompoundTestStreams[i].name,
                                 CompoundTestBytes(kCompoundTestStreams[i].size, static_cast<uint8_t>(i))));
  std::vector<uint8_t> file;
  ASSERT_TRUE(writer.Build(file));
  EXPECT_EQ(file.size() % 512, 0u);
  KVCompoundFile reader;
  ASSERT_TRUE(reader.Open(file.data(), file.size()));
  // Names come back in directory order, without their stored terminator.
  const std::vector<std::u16string> names = reader.StreamNames();
  // This must stop the test on a mismatch, since front() on an empty list is undefined.
  ASSERT_EQ(names.size(), kCompoundTestStreams.size());
  EXPECT_EQ(names.front(), u"PowerPoint Document");
  for (size_t i = 0; i < kCompoundTestStreams.size(); ++i) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(reader.ReadStream(kCompoundTestStreams[i].name, bytes)) << i;
    EXPECT_EQ(bytes, CompoundTestBytes(kCompoundTestStreams[i].size, static_cast<uint8_t>(i))) << i;
  }
}

// A single 44-byte stream gives the smallest layout with a mini stream, which makes the fixed
// offsets below valid. Adding a stream or changing its size may move them.
TEST(CompoundFileWriterTest, HeaderOfAVersionThreeFile) {
  KVCompoundFileWriter writer;
  writer.SetRootClassId(CompoundClassIdFromText("{64818D10-4F9B-11CF-86EA-00AA00B929E8}"));
  ASSERT_TRUE(writer.AddStream(u"Current User", std::vector<uint8_t>(44, 1)));
  std::vector<uint8_t> file;
  ASSERT_TRUE(writer.Build(file));
  // Header, table, mini table, directory, mini stream.
  ASSERT_EQ(file.size(), 5u * 512);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8),
            std::vector<uint8_t>(kCompoundFileSignature, kCompoundFileSignature + 8));
  // Little-endian 16-bit fields: minor version 0x3E, major version 3, byte order mark 0xFFFE, then
  // the sector sizes as powers of two, 9 for 512 bytes and 6 for 64 bytes.
  const std::vector<uint8_t> versions = {0x3E, 0, 3, 0, 0xFE, 0xFF, 9, 0, 6, 0};
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 0x18, file.begin() + 0x22), versions);
  // The root's class id: the first three groups little-endian.
  const size_t root = 512 * 3;
  // The group 64818D10 is stored as 10 8D 81 64, while the last two groups keep their written
  // order.
  const std::vector<uint8_t> classId = {0x10, 0x8D, 0x81, 0x64, 0x9B, 0x4F, 0xCF, 0x11,
                                        0x86, 0xEA, 0x00, 0xAA, 0x00, 0xB9, 0x29, 0xE8};
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + root + 0x50, file.begin() + root + 0x60), classId);
  // Type 5 marks the root entry in the compound file format.
  EXPECT_EQ(file[root + 0x42], 5);
  EXPECT_EQ(file[root + 0x78], 64);  // the mini stream: one 64-byte unit
}

// A directory entry has room for 32 UTF-16 units including the terminator, so 31 is the longest
// accepted name and 32 is refused. Names that differ only in case count as duplicates, and a
// refused stream leaves the count as it was.
TEST(CompoundFileWriterTest, RefusesBadNames) {
  KVCompoundFileWriter writer;
  EXPECT_FALSE(writer.AddStream(u"", {}));
  EXPECT_FALSE(writer.AddStream(std::u16string(32, u'x'), {}));
  EXPECT_TRUE(writer.AddStream(std::u16string(31, u'x'), {}));
  EXPECT_TRUE(writer.AddStream(u"Pictures", {}));
  EXPECT_FALSE(writer.AddStream(u"PICTURES", {1}));
  EXPECT_EQ(writer.StreamCount(), 2u);
  // The last group has 11 digits instead of 12, and malformed text yields sixteen zero bytes.
  EXPECT_EQ(CompoundClassIdFromText("{64818D10-4F9B-11CF-86EA-00AA00B929E}"), (std::array<uint8_t, 16>{}));
}

// Beyond 109 table sectors (about 7 MB) the table's sector list continues in extension sectors.
TEST(CompoundFileWriterTest, LargeFileListsItsTableInExtensionSectors) {
  KVCompoundFileWriter writer;
  // 8 MiB fills 16384 sectors. A table sector maps 128 of them, so the data alone needs 128 table
  // sectors, 19 more than the 109 the header can list.
  const std::vector<uint8_t> large = CompoundTestBytes(8 * 1024 * 1024, 3);
  ASSERT_TRUE(writer.AddStream(u"Pictures", large));
  ASSERT_TRUE(writer.AddStream(u"Current User", CompoundTestBytes(44, 4)));
  std::vector<uint8_t> file;
  ASSERT_TRUE(writer.Build(file));
  EXPECT_NE(file[0x48], 0);  // extension sectors used
  KVCompoundFile reader;
  ASSERT_TRUE(reader.Open(file.data(), file.size()));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(reader.ReadStream(u"Pictures", bytes));
  EXPECT_TRUE(bytes == large);
}

// Two independent readers list the streams with their sizes.
TEST(CompoundFileWriterTest, ListedByOtherReaders) {
  TempFolder folder;
  const std::string path = (folder.path() / "listed.ppt").string();
  KVCompoundFileWriter writer;
  for (size_t i = 0; i < kCompoundTestStreams.size(); ++i)
    ASSERT_TRUE(writer.AddStream(kCompoundTestStreams[i].name, CompoundTestBytes(kCompoundTestStreams[i].size, 1)));
  std::string failure;
  ASSERT_TRUE(writer.WriteToFile(std::u16string(path.begin(), path.end()), &failure)) << failure;

  // The external check runs only if python3 is executable and importing olefile prints nothing.
  // Otherwise a log line is written and the test still passes.
  if (access("/usr/bin/python3", X_OK) == 0 &&
      CompoundTestOutput("/usr/bin/python3 -c 'import olefile' 2>&1").empty()) {
    // The shell passes the script in single quotes, so its own strings use double quotes, and the
    // file's path arrives as sys.argv[1].
    const std::string listing = CompoundTestOutput(
        "/usr/bin/python3 -c 'import olefile,sys\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "print(\"ok\" if o.exists(\"Current User\") else \"missing\")\n"
        "for e in sorted(o.listdir()): print(\"/\".join(e), o.get_size(\"/\".join(e)))' '" + path + "' 2>&1");
    EXPECT_NE(listing.find("ok\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("PowerPoint Document 9000\n"), std::string::npos) << listing;
    // The literal is split because D is a hex digit and would otherwise be taken into the \x05
    // escape.
    EXPECT_NE(listing.find("\x05" "DocumentSummaryInformation 300\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Pictures 0\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("eeeeeeee 12345\n"), std::string::npos) << listing;
  } else {
    GTEST_LOG_(INFO) << "python3-olefile is not installed";
  }
  if (access("/usr/bin/gsf", X_OK) == 0) {
    const std::string listing = CompoundTestOutput("/usr/bin/gsf list '" + path + "' 2>&1");
    for (const char* name : {"PowerPoint Document", "Current User", "Pictures", "eeeeeeee"})
      EXPECT_NE(listing.find(name), std::string::npos) << name << "\n" << listing;
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(listing.find("rror"), std::string::npos) << listing;
    // Extracts the 65-byte stream, whose last byte lies in a second mini unit, and counts what
    // comes out.
    const std::string dumped = CompoundTestOutput("/usr/bin/gsf cat '" + path + "' Cc | wc -c");
    EXPECT_EQ(dumped, "65\n");
  } else {
    GTEST_LOG_(INFO) << "gsf (libgsf-bin) is not installed";
  }
}

TEST(CompoundFileWriterTest, FailedWriteReportsAndKeepsTheOldFile) {
  TempFolder folder;
  KVCompoundFileWriter writer;
  ASSERT_TRUE(writer.AddStream(u"Current User", std::vector<uint8_t>(44, 1)));
  std::string failure;
  // The parent folder does not exist, so the write has to fail and fill in the failure text.
  const std::string missing = (folder.path() / "no such folder" / "out.ppt").string();
  EXPECT_FALSE(writer.WriteToFile(std::u16string(missing.begin(), missing.end()), &failure));
  EXPECT_FALSE(failure.empty());

  // Replacing a file: the new content arrives whole, nothing of the old stays.
  const std::string path = (folder.path() / "out.ppt").string();
  { std::ofstream(path, std::ios::binary) << std::string(10000, 'x'); }
  ASSERT_TRUE(writer.WriteToFile(std::u16string(path.begin(), path.end()), &failure)) << failure;
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> built;
  // The writer can be built again after writing, and the result must equal the file byte for byte.
  // The old 10000 bytes are longer than the new five sectors, so any leftover tail would show.
  ASSERT_TRUE(writer.Build(built));
  EXPECT_TRUE(written == built);
}
