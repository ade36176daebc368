// A version-1 drawing as Save As writes it (the short file header, then the body) opened by the
// doors that read a file without a window: the program's command-line tools and the detached
// reads of linked drawings.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/document/containers/containers.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "tests/support/document_bytes.h"
#include "tests/support/memory_archive.h"
#include "tests/support/temp_folder.h"

namespace {

// Lays a header and a document body end to end in memory, writes the bytes to a temporary file and
// reads that file back. The same path goes to format detection, LoadNativeDocumentFile and
// OpenDocumentDetached. One host records messages throughout, so its empty list at the end covers
// all three calls.
std::vector<uint8_t> Version1FileBytes(CKVDocument& document) {
  return StoreToBytes([&](CKVBinArch& archive) {
    KVFileHeader header;
    header.Init();
    header.Set(kMagicNative, kMagicDocument, nullptr, 37, 0, 0);
    // ASSERT_TRUE leaves only the lambda, so a failed header skips the body while the outer
    // function still returns the bytes gathered so far.
    ASSERT_TRUE(header.Write(archive));
    EXPECT_TRUE(WriteVersion1Document(archive, document).written);
  });
}

std::u16string Version1OpenPathText(const std::filesystem::path& path) {
  const std::string text = path.string();
  return std::u16string(text.begin(), text.end());
}

TEST(Version1FileOpen, ASavedFileOpensWithItsPagesThroughEveryDoor) {
  RecordingFileHost host;
  CKVDocument document;
  document.InitNewDocument();
  document.GetPageAt(0)->SetName(u"Network");
  // The new document already has page 0, so this one lands at index 1 and the count becomes 2.
  document.InsertPage(nullptr, -1, false)->SetName(u"Floor 1");
  const std::vector<uint8_t> bytes = Version1FileBytes(document);

  TempFolder folder;
  const std::filesystem::path file = folder.path() / "old plan.kvd";
  {
    // The inner block closes the stream, which flushes the bytes before anything opens the file.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const std::u16string path = Version1OpenPathText(file);
  ASSERT_EQ(DetectDocumentFormat(path), kFileKindVersion1Document);

  const std::unique_ptr<CKVDocument> loaded = LoadNativeDocumentFile(path);
  ASSERT_NE(loaded, nullptr) << host.messages.size() << " message(s)";
  ASSERT_EQ(loaded->GetPageCount(), 2);
  EXPECT_EQ(loaded->GetPageAt(1)->GetName(), u"Floor 1");

  // The format is passed in here, whereas LoadNativeDocumentFile gets only the path.
  const std::unique_ptr<CKVDocument> detached = OpenDocumentDetached(path, kFileKindVersion1Document);
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->GetPageCount(), 2);
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
