// Libraries through the version-1 form: masters with their content, icons and texts.
#include <gtest/gtest.h>

#include <memory>

#include "model/document/containers/containers.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/document/containers/library.h"
#include "model/drawables/rows/start_row.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "storage/bin_arch.h"
#include "tests/storage/version1_byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

// Sends a library of two masters through CKVDoc1xFile and back, then gives the same reader
// hand-built bytes with bad versions and counts. AddMaster fills the library to be written, and
// OpenV1Library is the single way in for both tests. Content is parented to its master before the
// master takes ownership of it, and the master then passes to the library, so callers keep only a
// raw pointer that the library must outlive.
CKVMasterObject* AddMaster(CKVLibrary& library, const std::u16string& name, std::unique_ptr<CKVPaint> content) {
  auto master = std::make_unique<CKVMasterObject>();
  master->SetName(name);
  master->SetDescription(name + u" prompt");
  content->SetParent(master.get());
  master->SetContent(std::move(content));
  return library.AddMaster(std::move(master));
}

// No version is set on the archive, because a library stream begins with its own: the first four
// bytes hold 37 in what the writer produces.
bool OpenV1Library(const Bytes& bytes, CKVLibrary& library) {
  CKVBinArch archive;
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
  return CKVDoc1xFile().ReadLibrary(archive, library);
}

TEST(Version1Library, MastersTheirContentAndIconsReadBack) {
  CKVLibrary library;
  library.SetTitle(u"Network");
  library.SetAuthor(u"Ann");
  auto router = CKVShape::CreatePlainShape(nullptr, 5);
  router->AddGeometry()->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{1, 2}));
  router->GetTextBlock()->SetTextDirect(u"Router", 6);
  router->SetLayerDirect(4);
  CKVMasterObject* first = AddMaster(library, u"Router", std::move(router));
  // 29 rows of 29 pixels at 4 bytes each make 3364 bytes, with 29 * 4 = 116 bytes to a row. Three
  // different values in the first pixel let a swap of its bytes show up.
  std::vector<uint8_t> pixels(29 * 29 * 4, 0);
  pixels[0] = 0x11, pixels[1] = 0x22, pixels[2] = 0x33;
  first->SetIcon(pixels.data(), 32, 29, 29 * 4);
  auto group = std::make_unique<CKVGroup>(nullptr, 6);
  group->AppendPaint(CKVShape::CreatePlainShape(group->GetOwnerInterface(), 7));
  // Rack is given no icon, unlike Router, yet one is expected after reading.
  AddMaster(library, u"Rack", std::move(group));

  CKVDoc1xFile writer;
  const Bytes bytes = StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(writer.WriteLibrary(archive, library)); });
  // The size must be checked first, since the next line takes a range of four bytes from the
  // start.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Le32(37));

  CKVLibrary read;
  ASSERT_TRUE(OpenV1Library(bytes, read));
  EXPECT_EQ(read.GetStorageKind(), CKVLibrary::kStorageVersion1);
  EXPECT_EQ(read.GetTitleCell().GetText(), u"Network");
  EXPECT_EQ(read.GetAuthorCell().GetText(), u"Ann");
  ASSERT_EQ(read.GetMasterCount(), 2);
  CKVMasterObject& master = *read.GetMaster(0);
  EXPECT_EQ(master.GetName(), u"Router");
  EXPECT_EQ(master.GetDescription(), u"Router prompt");
  ASSERT_NE(master.GetContent(), nullptr);
  CKVShape* shape = master.GetContent()->AsShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->FindTextBlock()->GetText(), u"Router");
  // Library objects keep their layer ids.
  EXPECT_EQ(shape->GetLayer(), 4);
  ASSERT_NE(master.GetIcon(), nullptr);
  EXPECT_EQ(master.GetIcon()->pixels[0], 0x11);
  EXPECT_EQ(master.GetIcon()->pixels[2], 0x33);
  CKVGroup* rack = read.GetMaster(1)->GetContent()->AsGroup();
  ASSERT_NE(rack, nullptr);
  EXPECT_EQ(rack->GetPaintCount(), 1);
  ASSERT_NE(read.GetMaster(1)->GetIcon(), nullptr);  // a blank square
}

// Each case is a version, five strings, a master count and one more number, except the last, which
// stops two bytes into the four-byte version. Version 34 is refused and 35 is read from otherwise
// equal bytes. A count of 1000 has only four bytes after it, so it must fail rather than be taken
// at its word.
TEST(Version1Library, VersionsAndCountsAreChecked) {
  const Bytes texts = Concat({AnsiString("T"), AnsiString(""), AnsiString(""), AnsiString(""), AnsiString("")});
  struct LibraryCase {
    const char* name;
    Bytes bytes;
    bool reads;
  };
  const LibraryCase cases[] = {
      {"version 34", Concat({Le32(34), texts, Le32(0), Le32(0)}), false},
      {"version 35 without masters", Concat({Le32(35), texts, Le32(0), Le32(0)}), true},
      {"negative master count", Concat({Le32(37), texts, Le32(-1), Le32(0)}), false},
      {"master count beyond the data", Concat({Le32(37), texts, Le32(1000), Le32(0)}), false},
      {"short version", Bytes{37, 0}, false},
  };
  for (const LibraryCase& c : cases) {
    CKVLibrary library;
    EXPECT_EQ(OpenV1Library(c.bytes, library), c.reads) << c.name;
    // Holds for the refused cases too: a failed read leaves no masters behind. The case that reads
    // has a count of 0.
    EXPECT_EQ(library.GetMasterCount(), 0) << c.name;
  }
}

}  // namespace
