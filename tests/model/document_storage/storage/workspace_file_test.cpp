// Workspace files: the records written come back, and foreign, newer and damaged files end as
// the loader says.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/document_storage/workspace_file.h"
#include "storage/bin_arch.h"
#include "tests/support/document_bytes.h"
#include "tests/support/memory_archive.h"
#include "tests/support/temp_folder.h"

namespace {

KVWorkspaceState SampleWorkspace() {
  KVWorkspaceState workspace;
  workspace.folder = u"/home/ann/plans";
  workspace.libraries = {u"/home/ann/libs/valves.kvl", u""};
  KVViewState page;
  page.targetId = 4;
  page.zoom = 2.0;
  page.scrollX = -30;
  KVViewState group;
  group.kind = KVViewState::kGroupView;
  group.targetId = 17;
  workspace.documents = {{u"/home/ann/plans/pump.kvd", {page, group}}, {u"/home/ann/plans/empty.kvd", {}}};
  return workspace;
}

KVWorkspaceRead ReadWorkspaceBytes(const std::vector<uint8_t>& bytes, KVWorkspaceState& workspace) {
  CKVBinArch archive;
  EXPECT_TRUE(archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
  return ReadWorkspace(archive, workspace);
}

void ExpectSameWorkspace(const KVWorkspaceState& read, const KVWorkspaceState& written) {
  EXPECT_EQ(read.folder, written.folder);
  EXPECT_EQ(read.libraries, written.libraries);
  ASSERT_EQ(read.documents.size(), written.documents.size());
  for (size_t i = 0; i < read.documents.size(); ++i) {
    EXPECT_EQ(read.documents[i].path, written.documents[i].path);
    EXPECT_EQ(read.documents[i].views, written.documents[i].views);
  }
}

}  // namespace

TEST(WorkspaceFileTest, TheRecordsWrittenComeBack) {
  RecordingFileHost host;
  const KVWorkspaceState written = SampleWorkspace();
  const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { EXPECT_TRUE(WriteWorkspace(a, written)); });
  EXPECT_EQ(std::memcmp(&bytes[12], "KALVENTW", 8), 0);
  KVWorkspaceState read;
  EXPECT_EQ(ReadWorkspaceBytes(bytes, read), KVWorkspaceRead::kRead);
  ExpectSameWorkspace(read, written);

  TempFolder folder;
  const std::string file = (folder.path() / "day.kvw").string();
  const std::u16string path(file.begin(), file.end());
  ASSERT_TRUE(SaveWorkspaceFile(path, written));
  KVWorkspaceState fromFile;
  EXPECT_EQ(LoadWorkspaceFile(path, fromFile), KVWorkspaceRead::kRead);
  ExpectSameWorkspace(fromFile, written);
  EXPECT_TRUE(host.messages.empty());
}

TEST(WorkspaceFileTest, ForeignNewerAndDamagedFiles) {
  RecordingFileHost host;
  const KVWorkspaceState written = SampleWorkspace();
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { WriteWorkspace(a, written); });

  // A body without a workspace header goes to the version-1 reader from position 0.
  std::vector<uint8_t> foreign = bytes;
  foreign[19] = 'L';
  CKVBinArch archive;
  ASSERT_TRUE(archive.ConstructOnMemory(foreign.data(), static_cast<int64_t>(foreign.size()), kArchiveLoad, nullptr));
  KVWorkspaceState none;
  EXPECT_EQ(ReadWorkspace(archive, none), KVWorkspaceRead::kVersion1);
  EXPECT_EQ(archive.Tell(), 0);

  std::vector<uint8_t> newer = bytes;
  const int32_t version = 2500;
  std::memcpy(newer.data(), &version, 4);
  KVWorkspaceState unread;
  EXPECT_EQ(ReadWorkspaceBytes(newer, unread), KVWorkspaceRead::kUnsupported);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], u"Unsupported format of ");

  // Cut inside the document list: the libraries read before stay.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 30);
  KVWorkspaceState partial;
  EXPECT_EQ(ReadWorkspaceBytes(cut, partial), KVWorkspaceRead::kBodyBroken);
  EXPECT_EQ(partial.libraries, written.libraries);
  // The cause says what was wrong and where.
  CKVBinArch cutArchive;
  ASSERT_TRUE(cutArchive.ConstructOnMemory(cut.data(), static_cast<int64_t>(cut.size()), kArchiveLoad, nullptr));
  KVWorkspaceState again;
  std::u16string cause;
  EXPECT_EQ(ReadWorkspace(cutArchive, again, &cause), KVWorkspaceRead::kBodyBroken);
  EXPECT_EQ(cause.rfind(u"the data is damaged or cut short (at byte ", 0), 0u) << cause.size();
}
