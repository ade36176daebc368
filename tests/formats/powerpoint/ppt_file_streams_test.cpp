/*
 * Writes the streams of a presentation into a compound file on disk and reads the bytes back from
 * the path. One test fills the stream set, saves it and checks names, contents and the root entry;
 * the other makes a stream fail beforehand and checks that the target file keeps its content.
 */
#include "formats/powerpoint/records/ppt_file_streams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/powerpoint/records/ppt_document_records.h"
#include "storage/compound/compound_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<uint8_t> PptFileTestRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(PptFileStreamsTest, FourStreamsUnderAPresentationRoot) {
  TempFolder folder;
  const std::string path = (folder.path() / "deck.ppt").string();
  CPptFileStreams streams;
  WritePptCurrentUser(streams.currentUser);
  streams.document.Write32(0x03E8000F).Write32(0);
  ASSERT_TRUE(WritePptDocumentSummaryInformation(streams.summary, nullptr));
  std::string failure;
  ASSERT_TRUE(WritePptCompoundFile(std::u16string(path.begin(), path.end()), streams, &failure)) << failure;

  const std::vector<uint8_t> file = PptFileTestRead(path);
  KVCompoundFile reader;
  ASSERT_TRUE(reader.Open(file.data(), file.size()));
  EXPECT_EQ(reader.StreamNames(), (std::vector<std::u16string>{kPptDocumentStreamName, kPptCurrentUserStreamName,
                                                               kPptSummaryStreamName, kPptPicturesStreamName}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(reader.ReadStream(kPptCurrentUserStreamName, bytes));
  EXPECT_EQ(bytes, streams.currentUser.Bytes());
  ASSERT_TRUE(reader.ReadStream(kPptPicturesStreamName, bytes));
  // Nothing was written to the pictures, yet their stream is in the file with length zero.
  EXPECT_TRUE(bytes.empty());
  // The root's class id, at the first directory entry.
  const uint32_t directory = file[0x30] | file[0x31] << 8;
  // Sector 0 follows the 512-byte header, so directory sector 1 would start at byte 1024. The
  // class id takes bytes 0x50 to 0x5F of the entry; its two ends are compared.
  EXPECT_EQ(file[512 * (directory + 1) + 0x50], 0x10);
  EXPECT_EQ(file[512 * (directory + 1) + 0x5F], 0xE8);
}

TEST(PptFileStreamsTest, RefusedWriteLeavesTheOldFile) {
  TempFolder folder;
  const std::string path = (folder.path() / "deck.ppt").string();
  { std::ofstream(path, std::ios::binary) << "old"; }
  CPptFileStreams streams;
  // Four bytes hold the first number, the second would need eight.
  streams.pictures.SetSizeLimit(4);
  streams.pictures.Write32(1).Write32(2);  // the second is refused
  std::string failure;
  EXPECT_FALSE(WritePptCompoundFile(std::u16string(path.begin(), path.end()), streams, &failure));
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(PptFileTestRead(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
}
