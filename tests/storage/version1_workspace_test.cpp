/*
 * Checks the byte layout of a stored workspace body, and what the reader makes of sound, short and
 * damaged bytes. The expected bytes are put together field by field, so a writer and a reader that
 * agree on a wrong layout still fail. Both directions run through an in-memory archive. The
 * workspace is handed to the reader by reference, which lets the last test look at what a failed
 * load left in it.
 */
#include "storage/version1_workspace.h"

#include <gtest/gtest.h>

#include "storage/bin_arch.h"
#include "tests/storage/version1_byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

Bytes StoreWorkspace(const KVWorkspace& workspace) {
  return StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteWorkspaceBody(archive, workspace)); });
}

bool LoadWorkspace(const Bytes& bytes, KVWorkspace& workspace) {
  // LoadFromBytes turns a KVArchiveException into false, so the result says whether the body was
  // read without a read error.
  return LoadFromBytes(bytes, [&](CKVBinArch& archive) {
    archive.SetVersion(0);  // the body's leading int32, as the header probe leaves it
    ReadWorkspaceBody(archive, workspace);
  });
}

TEST(Version1Workspace, EmptyWorkspaceIsFiveFields) {
  KVWorkspace workspace;
  workspace.text = u"C:\\Work";
  // The five are the leading int32, a single byte, the text, the document count and the library
  // count. Both counts are written even when they are 0.
  EXPECT_EQ(StoreWorkspace(workspace), Concat({Le32(0), Bytes{0}, AnsiString("C:\\Work"), Le32(0), Le32(0)}));
}

TEST(Version1Workspace, WindowsWithAndWithoutPlacementReadBack) {
  KVWorkspace workspace;
  KVWorkspaceDocument document;
  document.path = u"a.kvd";
  KVWorkspaceWindow plain;
  plain.viewKind = KVWorkspaceWindow::kObjectTable;
  plain.pageNumber = 1;
  plain.objectId = 12;
  plain.value1 = 3;
  KVWorkspaceWindow placed = plain;
  placed.hasPlacement = true;
  placed.placement.showCommand = 3;
  placed.placement.normalPosition = {10, 20, 300, 400};  // left, top, right, bottom
  document.windows = {plain, placed};
  workspace.documents.push_back(document);
  workspace.libraries = {u"basic.kvl"};

  // Eleven int32 fields make 11 x 4 = 44 bytes, the length stored first. The two points left unset
  // go out as -1. The normal position is stored as left, right, top, bottom, so {10, 20, 300, 400}
  // in memory becomes 10, 300, 20, 400.
  const Bytes placement = Concat({Le32(44), Le32(0), Le32(3), Le32(-1), Le32(-1), Le32(-1), Le32(-1), Le32(10),
                                  Le32(300), Le32(20), Le32(400)});
  // A window ends with an int32 that is 0 here. Before it stands the presence byte: after 0 that
  // int32 follows at once, after 1 the 44 placement bytes come between.
  const Bytes expected = Concat({Le32(0), Bytes{0}, AnsiString(""), Le32(1), AnsiString("a.kvd"), Le32(2),
                                 Le32(2), Le32(1), Le32(12), Le32(3), Bytes{0}, Le32(0),
                                 Le32(2), Le32(1), Le32(12), Le32(3), Bytes{1}, placement, Le32(0),
                                 Le32(1), AnsiString("basic.kvl")});
  const Bytes bytes = StoreWorkspace(workspace);
  EXPECT_EQ(bytes, expected);

  KVWorkspace read;
  ASSERT_TRUE(LoadWorkspace(bytes, read));
  ASSERT_EQ(read.documents.size(), 1u);
  ASSERT_EQ(read.documents[0].windows.size(), 2u);
  EXPECT_FALSE(read.documents[0].windows[0].hasPlacement);
  const KVWorkspaceWindow& back = read.documents[0].windows[1];
  EXPECT_TRUE(back.hasPlacement);
  EXPECT_EQ(back.objectId, 12);
  // A reader that took the stored order for the order in memory would give top 300 and right 20.
  EXPECT_EQ(back.placement.normalPosition.top, 20);
  EXPECT_EQ(back.placement.normalPosition.right, 300);
  EXPECT_EQ(read.libraries, std::vector<std::u16string>{u"basic.kvl"});
}

TEST(Version1Workspace, ShortPlacementsTakeFixedValues) {
  // The byte after the leading int32 is 1 here, and the placement's two points are 16-bit values:
  // three int32 of 9, four int16, then the normal position as four int32.
  const Bytes bytes = Concat({Le32(0), Bytes{1}, AnsiString(""), Le32(1), AnsiString("d"), Le32(1), Le32(0),
                              Le32(0), Le32(0), Le32(0), Bytes{1}, Le32(9), Le32(9), Le32(9), Le16(1), Le16(2),
                              Le16(3), Le16(4), Le32(1), Le32(2), Le32(3), Le32(4), Le32(0), Le32(0)});
  KVWorkspace read;
  ASSERT_TRUE(LoadWorkspace(bytes, read));
  const KVWindowPlacement& placement = read.documents.at(0).windows.at(0).placement;
  // The stored 9s and the 16-bit points are read past but not kept; the normal position alone
  // comes from the data, again as left, right, top.
  EXPECT_EQ(placement.length, 44);
  EXPECT_EQ(placement.flags, 0);
  EXPECT_EQ(placement.showCommand, 1);
  EXPECT_EQ(placement.minPosition.x, -1);
  EXPECT_EQ(placement.normalPosition.left, 1);
  EXPECT_EQ(placement.normalPosition.right, 2);
  EXPECT_EQ(placement.normalPosition.top, 3);
}

TEST(Version1Workspace, DamagedBodyEndsWithTheReadError) {
  const Bytes good = Concat({Le32(0), Bytes{0}, AnsiString("x"), Le32(1), AnsiString("d"), Le32(0), Le32(0)});
  // Stops one short of the full size, so each cut loses at least the last byte of the library
  // count.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    KVWorkspace read;
    EXPECT_FALSE(LoadWorkspace(Bytes(good.begin(), good.begin() + static_cast<long>(cut)), read)) << cut;
  }
  KVWorkspace huge;
  EXPECT_FALSE(LoadWorkspace(Concat({Le32(0), Bytes{0}, AnsiString(""), Le32(0x7FFFFFFF)}), huge));

  // Counts the data cannot hold are refused before anything is kept.
  const Bytes head = Concat({Le32(0), Bytes{0}, AnsiString("")});
  const struct {
    const char* name;
    Bytes bytes;
  } counts[] = {
      {"negative document count", Concat({head, Le32(-1), Le32(0)})},
      {"negative window count", Concat({head, Le32(1), AnsiString("d"), Le32(-5), Le32(0)})},
      {"more windows than the data holds", Concat({head, Le32(1), AnsiString("d"), Le32(1000000), Le32(0)})},
      {"negative library count", Concat({head, Le32(0), Le32(-2)})},
      {"more libraries than the data holds", Concat({head, Le32(0), Le32(0x40000000)})},
  };
  for (const auto& c : counts) {
    KVWorkspace read;
    EXPECT_FALSE(LoadWorkspace(c.bytes, read)) << c.name;
    // A refused window count may leave its document in the list, but without windows.
    EXPECT_TRUE(read.documents.empty() || read.documents[0].windows.empty()) << c.name;
    EXPECT_TRUE(read.libraries.empty()) << c.name;
  }
}

}  // namespace
