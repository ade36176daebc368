// Workspace files: the records written come back, and foreign, newer and damaged files end as
// the loader says.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/document_storage/workspace_file.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "tests/support/document_bytes.h"
#include "tests/support/memory_archive.h"
#include "tests/support/temp_folder.h"

namespace {

// Mixes ordinary records with the edge cases a count-and-list format can trip on: an empty library
// path, a document without views, a negative scroll position, and a group view whose remaining
// fields keep their defaults. The expectations on two documents and on a filled library list in
// the tests below rest on this content.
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

// Hands back the loader's verdict and leaves in the workspace whatever was read before a failure,
// which the damaged-file tests inspect.
KVWorkspaceRead ReadWorkspaceBytes(const std::vector<uint8_t>& bytes, KVWorkspaceState& workspace) {
  CKVBinArch archive;
  EXPECT_TRUE(archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
  return ReadWorkspace(archive, workspace);
}

// The size is asserted before the loop, since the loop indexes both lists by the length of one. An
// ASSERT leaves only this helper, so the calling test goes on after such a failure.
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
  // The eight letters fill bytes 12 to 19 of the header. The next test relies on this when it
  // changes byte 19.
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
  // Neither writing nor reading a good file may tell the user anything, in memory or on disk.
  EXPECT_TRUE(host.messages.empty());
}

TEST(WorkspaceFileTest, ForeignNewerAndDamagedFiles) {
  RecordingFileHost host;
  const KVWorkspaceState written = SampleWorkspace();
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { WriteWorkspace(a, written); });

  // A body without a workspace header is read as a version-1 workspace from position 0, which
  // a native body is not.
  std::vector<uint8_t> foreign = bytes;
  // Byte 19 is the last of the eight letters (12 + 7), so the W becomes an L and the header no
  // longer names a workspace.
  foreign[19] = 'L';
  KVWorkspaceState none;
  EXPECT_EQ(ReadWorkspaceBytes(foreign, none), KVWorkspaceRead::kUnreadable);
  EXPECT_TRUE(none.documents.empty());

  std::vector<uint8_t> newer = bytes;
  const int32_t version = 2500;
  // The version sits in the first four bytes. 2500 lies above 1999, the highest version the range
  // test below accepts.
  std::memcpy(newer.data(), &version, 4);
  KVWorkspaceState unread;
  EXPECT_EQ(ReadWorkspaceBytes(newer, unread), KVWorkspaceRead::kUnsupported);
  ASSERT_EQ(host.messages.size(), 1u);
  // Compared as a whole, so for bytes read from memory no file name follows the words.
  EXPECT_EQ(host.messages[0], u"Unsupported format of ");

  // Cut inside the document list: the libraries read before stay.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 30);
  KVWorkspaceState partial;
  // A native file with a good header but a damaged body gets a result of its own, distinct from
  // kUnreadable, because part of the workspace may already be filled.
  EXPECT_EQ(ReadWorkspaceBytes(cut, partial), KVWorkspaceRead::kBodyBroken);
  EXPECT_EQ(partial.libraries, written.libraries);
  // The cause says what was wrong and where.
  CKVBinArch cutArchive;
  ASSERT_TRUE(cutArchive.ConstructOnMemory(cut.data(), static_cast<int64_t>(cut.size()), kArchiveLoad, nullptr));
  KVWorkspaceState again;
  std::u16string cause;
  EXPECT_EQ(ReadWorkspace(cutArchive, again, &cause), KVWorkspaceRead::kBodyBroken);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
  // byte number after it is left open.
  EXPECT_EQ(cause.rfind(u"the data is damaged or cut short (at byte ", 0), 0u) << cause.size();
}

namespace {

// Widens the path one char at a time, so the folder and the name must be plain ASCII.
std::u16string TempPath(const TempFolder& folder, const char* name) {
  const std::string file = (folder.path() / name).string();
  return std::u16string(file.begin(), file.end());
}

// Takes the bytes by value, so the caller's copy keeps its version and can serve the next case. At
// least four bytes must be there.
std::vector<uint8_t> WithVersion(std::vector<uint8_t> bytes, int32_t version) {
  std::memcpy(bytes.data(), &version, 4);
  return bytes;
}

// A native workspace of the given body, for counts no writer makes.
std::vector<uint8_t> NativeWorkspaceWith(const std::function<void(CKVBinArch&)>& body) {
  // Writes what comes before the library list in a native file: the header, the folder and section
  // 139, here left empty. The body then adds section 34 for the libraries and section 35 for the
  // documents. A failed ASSERT leaves only the lambda, not the test.
  return StoreToBytes([&](CKVBinArch& archive) {
    ASSERT_TRUE(MakeNativeHeader(kMagicWorkspace, KVCreatorInfo()).Write(archive));
    archive.WriteString(u"/w");
    archive.BeginSection(139);
    archive.EndSection();
    body(archive);
  });
}

}  // namespace

TEST(WorkspaceFileTest, NativeVersionsOutsideTheReadRangeAreRefused) {
  const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { WriteWorkspace(a, SampleWorkspace()); });
  // 199 and 2000 stand just outside the accepted range, 200 and 1999 on its edges. The -1 shows
  // that a negative version is refused too, and not taken for a large one that might pass.
  const struct {
    int32_t version;
    KVWorkspaceRead result;
  } cases[] = {
      {199, KVWorkspaceRead::kUnsupported}, {200, KVWorkspaceRead::kRead},
      {1006, KVWorkspaceRead::kRead},       {1999, KVWorkspaceRead::kRead},
      {2000, KVWorkspaceRead::kUnsupported}, {-1, KVWorkspaceRead::kUnsupported},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // Made anew for each case, so the message count starts at zero every time.
    RecordingFileHost host;
    KVWorkspaceState read;
    EXPECT_EQ(ReadWorkspaceBytes(WithVersion(bytes, c.version), read), c.result);
    const bool refused = c.result == KVWorkspaceRead::kUnsupported;
    EXPECT_EQ(host.messages.size(), refused ? 1u : 0u);
    // The sample holds two documents, so an empty list means that the refusal came before the body
    // was read.
    EXPECT_EQ(read.documents.empty(), refused);
  }
}

TEST(WorkspaceFileTest, NativeCountsTheDataCannotHoldAreRefused) {
  const struct {
    const char* name;
    std::function<void(CKVBinArch&)> body;
  } cases[] = {
      {"negative library count",
       [](CKVBinArch& a) {
         a.BeginSection(34);
         // A count below zero must be refused before it is used as a size.
         a.WriteInt32(-3);
         a.EndSection();
       }},
      {"huge library count",
       [](CKVBinArch& a) {
         a.BeginSection(34);
         // The largest 32-bit count, in a section that holds no entry at all. The loader has to
         // weigh it against the data present rather than reserve room for it.
         a.WriteInt32(0x7FFFFFFF);
         a.EndSection();
       }},
      {"huge document count",
       [](CKVBinArch& a) {
         a.BeginSection(34);
         // A valid empty library list, so that the reader gets as far as the document count, the
         // value under test.
         a.WriteInt32(0);
         a.EndSection();
         a.BeginSection(35);
         a.WriteInt32(0x10000000);
         a.EndSection();
       }},
      {"huge window count",
       [](CKVBinArch& a) {
         a.BeginSection(34);
         a.WriteInt32(0);
         a.EndSection();
         a.BeginSection(35);
         // One real document with its path, so that the reader reaches the view count nested
         // inside the document section. That nesting is why two sections are ended below.
         a.WriteInt32(1);
         a.WriteString(u"/w/a.kvd");
         a.BeginSection(kSectionViewStates);
         a.WriteInt32(0x7FFFFFFF);
         a.EndSection();
         a.EndSection();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFileHost host;
    KVWorkspaceState read;
    EXPECT_EQ(ReadWorkspaceBytes(NativeWorkspaceWith(c.body), read), KVWorkspaceRead::kBodyBroken);
    EXPECT_TRUE(read.libraries.empty());
    // Leaves open whether the document is added before its view count is refused; if it is there,
    // it must have no views.
    EXPECT_TRUE(read.documents.empty() || read.documents[0].views.empty());
  }
}

namespace {

// Gives each record the same 300 by 200 rectangle, and a zoom and scroll position that differ from
// the 1.0 and 0 a version-1 round trip leaves. A conversion that wrongly carried them over would
// therefore show.
KVViewState ViewRecord(uint8_t kind, int32_t target, int32_t show, int32_t mode) {
  KVViewState view;
  view.kind = kind;
  view.targetId = target;
  view.showState = show;
  view.left = 10;
  view.top = 20;
  view.right = 310;
  view.bottom = 220;
  view.zoom = 1.5;
  view.scrollX = 40;
  view.scrollY = 60;
  view.mode = mode;
  return view;
}

// One view together with what both conversions must make of it. In the first case the view has
// target 7 on page number 1: the window is written with object id 0, and the record read back has
// target 1, the page number in place of the id.
struct WsVersion1Case {
  const char* name;
  KVViewState view;
  // Counted from 0, so the second page is 1.
  int32_t pageNumber;
  // The window written, and the record read back (page windows name their page by number).
  int32_t windowKind, objectId, showCommand;
  uint8_t readKind;
  // The page number for a page window, the object id for a group or object table window.
  int32_t readTarget, readShow;
};

// Shared by the conversion test and the file test, which must agree on the order and number of
// windows. The entries are filled by position, so a change to the field order of the struct has to
// be followed here.
const std::vector<WsVersion1Case>& WsVersion1Cases() {
  static const std::vector<WsVersion1Case> cases = {
      {"maximised page window on the second page", ViewRecord(KVViewState::kPageView, 7, 3, 5), 1, 1, 0, 3,
       KVViewState::kPageView, 1, 3},
      {"group-editing window", ViewRecord(KVViewState::kGroupView, 42, 1, 0), 0, 1, 42, 1, KVViewState::kGroupView,
       42, 1},
      {"minimised object table on the third page", ViewRecord(KVViewState::kObjectTable, 9, 2, 0), 2, 2, 9, 2,
       KVViewState::kObjectTable, 9, 2},
      {"an unknown show state is kept as normal", ViewRecord(KVViewState::kPageView, 3, 0, 0), 0, 1, 0, 1,
       KVViewState::kPageView, 0, 1},
  };
  return cases;
}

}  // namespace

TEST(WorkspaceFileTest, ViewRecordsAndVersion1WindowsConvertBothWays) {
  for (const WsVersion1Case& c : WsVersion1Cases()) {
    SCOPED_TRACE(c.name);
    const KVWorkspaceWindow window = Version1WindowOf(c.view, c.pageNumber);
    EXPECT_EQ(window.viewKind, c.windowKind);
    EXPECT_EQ(window.objectId, c.objectId);
    EXPECT_EQ(window.pageNumber, c.pageNumber);
    // The view's mode has no field of its own name in the window; it travels as value1.
    EXPECT_EQ(window.value1, c.view.mode);
    // Asserted because the placement read next only counts when this flag is set.
    ASSERT_TRUE(window.hasPlacement);
    EXPECT_EQ(window.placement.showCommand, c.showCommand);

    const KVViewState back = ViewStateOfVersion1Window(window);
    EXPECT_EQ(back.kind, c.readKind);
    EXPECT_EQ(back.targetId, c.readTarget);
    // Show state 0 is written as command 1 and so returns as 1, while 1, 2 and 3 return unchanged.
    EXPECT_EQ(back.showState, c.readShow);
    EXPECT_EQ(back.left, c.view.left);
    EXPECT_EQ(back.top, c.view.top);
    EXPECT_EQ(back.right, c.view.right);
    EXPECT_EQ(back.bottom, c.view.bottom);
    EXPECT_EQ(back.mode, c.view.mode);
    // The version-1 form keeps no zoom or scroll position.
    EXPECT_EQ(back.zoom, 1.0);
    EXPECT_EQ(back.scrollX, 0);
    EXPECT_EQ(back.scrollY, 0);
  }
}

TEST(WorkspaceFileTest, Version1WorkspacesAreReadWhereNoHeaderIs) {
  RecordingFileHost host;
  KVWorkspace written;
  written.text = u"/home/ann/plans";
  written.libraries = {u"/home/ann/libs/valves.kvl", u""};
  KVWorkspaceDocument pump{u"/home/ann/plans/pump.kvd", {}};
  // Goes through the same conversion as the test above, so the read kinds and targets listed in
  // the cases apply here as well.
  for (const WsVersion1Case& c : WsVersion1Cases()) pump.windows.push_back(Version1WindowOf(c.view, c.pageNumber));
  written.documents = {pump, {u"/home/ann/plans/empty.kvd", {}}};

  TempFolder folder;
  const std::u16string path = TempPath(folder, "old.kvw");
  ASSERT_TRUE(SaveWorkspaceFileV1(path, written));
  KVWorkspaceState read;
  ASSERT_EQ(LoadWorkspaceFile(path, read), KVWorkspaceRead::kRead);
  EXPECT_TRUE(host.messages.empty());
  // Tells the caller that the targets of page views are page numbers, not object ids, and must be
  // looked up accordingly.
  EXPECT_TRUE(read.pagesByNumber);
  EXPECT_EQ(read.folder, written.text);
  EXPECT_EQ(read.libraries, written.libraries);
  ASSERT_EQ(read.documents.size(), 2u);
  EXPECT_EQ(read.documents[0].path, pump.path);
  ASSERT_EQ(read.documents[0].views.size(), WsVersion1Cases().size());
  for (size_t i = 0; i < WsVersion1Cases().size(); ++i) {
    EXPECT_EQ(read.documents[0].views[i].kind, WsVersion1Cases()[i].readKind) << i;
    EXPECT_EQ(read.documents[0].views[i].targetId, WsVersion1Cases()[i].readTarget) << i;
  }
  // The document without windows follows one with four, so a reader that lost its place in the
  // first would fail here.
  EXPECT_TRUE(read.documents[1].views.empty());

  // A native workspace is not read by page number.
  KVWorkspaceState native;
  const std::u16string nativePath = TempPath(folder, "new.kvw");
  ASSERT_TRUE(SaveWorkspaceFile(nativePath, SampleWorkspace()));
  ASSERT_EQ(LoadWorkspaceFile(nativePath, native), KVWorkspaceRead::kRead);
  EXPECT_FALSE(native.pagesByNumber);

  // An empty version-1 workspace is shorter than a native header and still reads.
  KVWorkspace empty;
  const std::u16string emptyPath = TempPath(folder, "empty.kvw");
  ASSERT_TRUE(SaveWorkspaceFileV1(emptyPath, empty));
  KVWorkspaceState nothing;
  EXPECT_EQ(LoadWorkspaceFile(emptyPath, nothing), KVWorkspaceRead::kRead);
  EXPECT_TRUE(nothing.documents.empty());
}

TEST(WorkspaceFileTest, DamagedVersion1WorkspacesReadNothing) {
  RecordingFileHost host;
  KVWorkspace written;
  written.text = u"/w";
  written.libraries = {u"/w/a.kvl"};
  written.documents = {{u"/w/a.kvd", {Version1WindowOf(ViewRecord(KVViewState::kPageView, 1, 1, 0), 0)}}};
  const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { EXPECT_TRUE(WriteWorkspaceBody(a, written)); });
  // Tries each proper prefix, from no bytes at all up to one byte short. The full length is left
  // out because the whole body is readable.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    KVWorkspaceState read;
    EXPECT_EQ(ReadWorkspaceBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)), read),
              KVWorkspaceRead::kUnreadable)
        << cut;
    EXPECT_TRUE(read.documents.empty()) << cut;
    // Unlike a native file cut short, which keeps the libraries read so far, a damaged version-1
    // workspace hands over nothing.
    EXPECT_TRUE(read.libraries.empty()) << cut;
  }
  // Through the file, the user is told.
  TempFolder folder;
  const std::u16string path = TempPath(folder, "cut.kvw");
  ASSERT_TRUE(SaveWorkspaceFileV1(path, written));
  // Leaves the file three bytes shorter than the body built in memory, so the cut is sure to fall
  // within the data.
  std::filesystem::resize_file(std::filesystem::path(folder.path() / "cut.kvw"), bytes.size() - 3);
  KVWorkspaceState read;
  EXPECT_EQ(LoadWorkspaceFile(path, read), KVWorkspaceRead::kUnreadable);
  // The host has been listening since the start of the test, so this also shows that the failed
  // reads from memory sent no message.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind(u"Can't open file: ", 0), 0u);
}
