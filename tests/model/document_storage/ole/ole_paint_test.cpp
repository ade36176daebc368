// The drawable of an embedded object: where the factories place it, what it keeps of the stored
// item (bytes and cached picture), its copies and its storage, and the compound-file reader
// under it facing damaged data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/pictures/ole_item.h"
#include "model/drawables/paint/paint.h"
#include "model/document/drawing/preview_layout.h"
#include "model/cells/objects/si_table.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/vector/vf_draw.h"
#include "storage/bin_arch.h"
#include "storage/preview_block.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/storage/byte_builders.h"
#include "tests/support/document_bytes.h"
#include "tests/support/memory_archive.h"

namespace {

// Stores low byte first: 0x0300 at offset 4 leaves 00 in byte 4 and 03 in byte 5. The write
// neither checks the range nor grows the vector, so the caller sizes it beforehand.
void OleTestPut16(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
void OleTestPut32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A Windows metafile of a header and the end record.
Bytes OleTestWmf() {
  // 18 bytes of header and 6 of end record make 24 bytes, the 12 words stored at offset 6. The
  // zero fill supplies the fields not written below, the end record's function number among them.
  Bytes wmf(24, 0);
  OleTestPut16(wmf, 0, 1);        // in memory
  OleTestPut16(wmf, 2, 9);        // header words
  OleTestPut16(wmf, 4, 0x0300);   // version
  OleTestPut32(wmf, 6, 12);       // size in words
  OleTestPut32(wmf, 12, 3);       // largest record
  OleTestPut32(wmf, 18, 3);       // the end record: three words, function 0
  return wmf;
}

// A cached presentation: a standard metafile format, no target device, content aspect, then the
// extent in 0.01 mm and the counted metafile.
Bytes MetafilePresentation(uint32_t width, uint32_t height) {
  const Bytes wmf = OleTestWmf();
  // Ten 32-bit fields put the metafile at byte 40; with its 24 bytes the stream is 64 bytes long,
  // exactly one mini sector in CompoundFileWith. The last field must equal the length of the bytes
  // after it.
  return Concat({Le32(-1), Le32(3), Le32(4), Le32(1), Le32(-1), Le32(0), Le32(0),
                 Le32(static_cast<int32_t>(width)), Le32(static_cast<int32_t>(height)),
                 Le32(static_cast<int32_t>(wmf.size())), wmf});
}

// A version-3 compound file holding one stream in its mini stream: header, allocation table
// (sector 0), directory (1), mini allocation table (2), mini stream (3 on).
Bytes CompoundFileWith(const std::u16string& name, const Bytes& stream) {
  // The stream must stay below the 4096-byte cutoff written into the header, because the format
  // keeps longer streams in ordinary sectors and not in the mini stream built here.
  constexpr uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
  // Both divisions round up. A 64-byte stream takes (64 + 63) / 64 = 1 mini sector and (64 + 511)
  // / 512 = 1 data sector; a 65-byte one takes 2 mini sectors, still within 1 data sector.
  const size_t miniSectors = (stream.size() + 63) / 64;
  const size_t dataSectors = (miniSectors * 64 + 511) / 512;
  // Header, three table sectors, the data, and one spare sector that the allocation table leaves
  // free: 3072 bytes when there is one data sector.
  Bytes file((4 + dataSectors) * 512 + 512, 0);
  const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(file.data(), signature, 8);
  OleTestPut16(file, 0x18, 0x3E);
  OleTestPut16(file, 0x1A, 3);
  OleTestPut16(file, 0x1C, 0xFFFE);
  // Sector sizes are stored as powers of two: 2^9 = 512 here and 2^6 = 64 for mini sectors, the
  // sizes the arithmetic above relies on.
  OleTestPut16(file, 0x1E, 9);
  OleTestPut16(file, 0x20, 6);
  OleTestPut32(file, 0x2C, 1);      // allocation-table sectors
  OleTestPut32(file, 0x30, 1);      // first directory sector
  OleTestPut32(file, 0x38, 4096);   // mini stream cutoff
  OleTestPut32(file, 0x3C, 2);      // first mini allocation-table sector
  OleTestPut32(file, 0x40, 1);
  OleTestPut32(file, 0x44, kEnd);
  // The header ends with 109 slots naming allocation-table sectors; 0x4C + 4 * 109 = 512, so they
  // fill it exactly. The first names sector 0, the rest are unused.
  for (size_t i = 0; i < 109; ++i) OleTestPut32(file, 0x4C + 4 * i, i == 0 ? 0 : kFree);
  // Sector numbers do not count the header, hence the + 1: sector 3 starts at byte 2048.
  auto sector = [](size_t n) { return (n + 1) * 512; };
  for (size_t i = 0; i < 128; ++i) {
    uint32_t next = kFree;
    if (i == 0) next = kFatSector;
    if (i == 1 || i == 2) next = kEnd;
    // Chains the data sectors from 3 on: with two of them, entry 3 holds 4 and entry 4 holds the
    // end mark.
    if (i >= 3 && i < 3 + dataSectors) next = i + 1 == 3 + dataSectors ? kEnd : static_cast<uint32_t>(i + 1);
    OleTestPut32(file, sector(0) + 4 * i, next);
  }
  auto entry = [&](size_t index, const std::u16string& entryName, uint8_t type, uint32_t start,
                   uint32_t size, uint32_t child) {
    const size_t at = sector(1) + 128 * index;
    for (size_t i = 0; i < entryName.size(); ++i) OleTestPut16(file, at + 2 * i, entryName[i]);
    // The name length is in bytes and counts the terminating zero: the 10 characters of "Root
    // Entry" give 22.
    OleTestPut16(file, at + 0x40, static_cast<uint16_t>(2 * (entryName.size() + 1)));
    file[at + 0x42] = type;
    // Neither sibling exists. In the directory 0xFFFFFFFF means no entry, the same value the
    // allocation table uses for a free sector.
    OleTestPut32(file, at + 0x44, kFree);
    OleTestPut32(file, at + 0x48, kFree);
    OleTestPut32(file, at + 0x4C, child);
    OleTestPut32(file, at + 0x74, start);
    OleTestPut32(file, at + 0x78, size);
  };
  // The root entry owns the mini stream, so its start is an ordinary sector number and its size is
  // a whole number of mini sectors. The start of the stream entry after it is a mini sector
  // number, counted inside that mini stream.
  entry(0, u"Root Entry", 5, 3, static_cast<uint32_t>(miniSectors * 64), 1);
  entry(1, name, 2, 0, static_cast<uint32_t>(stream.size()), kFree);
  // Links 64-byte pieces the way the first table links sectors: a 100-byte stream gives entry 0
  // the value 1 and entry 1 the end mark.
  for (size_t i = 0; i < 128; ++i) {
    uint32_t next = kFree;
    if (i < miniSectors) next = i + 1 == miniSectors ? kEnd : static_cast<uint32_t>(i + 1);
    OleTestPut32(file, sector(2) + 4 * i, next);
  }
  std::copy(stream.begin(), stream.end(), file.begin() + static_cast<std::ptrdiff_t>(sector(3)));
  return file;
}

// The item data as stored: a header of the item's own, then the embedded storage.
Bytes StoredItem(uint32_t width, uint32_t height) {
  // The seven leading bytes move the storage away from offset 0, so a reader has to find where it
  // begins. Whatever the extent, the result is 7 + 3072 = 3079 bytes.
  return Concat({{1, 2, 3, 4, 5, 6, 7}, CompoundFileWith(u"\x02OlePres000", MetafilePresentation(width, height))});
}

// Gives each test a new document and its first page. The page takes ownership of what Add
// receives, so the returned reference is good only while the page keeps the paint.
class OlePaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  CKVOlePaint& Add(std::unique_ptr<CKVOlePaint> paint) {
    // The reference is taken before the move; only ownership passes on, the object stays at its
    // address.
    CKVOlePaint& added = *paint;
    page->AppendPaint(std::move(paint));
    return added;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST_F(OlePaintTest, CreatedPaintStandsAtItsDefaultPlace) {
  CKVOlePaint& paint = Add(CKVOlePaint::CreateOlePaint(page, document.NewObjectId()));
  EXPECT_DOUBLE_EQ(paint.GetPinXCell().GetDouble(), 250);
  EXPECT_DOUBLE_EQ(paint.GetPinYCell().GetDouble(), 100);
  EXPECT_DOUBLE_EQ(paint.GetWidthCell().GetDouble(), 325);
  // The local pin is half the width, 325 / 2 = 162.5, and has the same value on both axes.
  EXPECT_DOUBLE_EQ(paint.GetLocPinXCell().GetDouble(), 162.5);
  EXPECT_DOUBLE_EQ(paint.GetLocPinYCell().GetDouble(), 162.5);
  EXPECT_DOUBLE_EQ(paint.GetAngleCell().GetDouble(), 0);
  ASSERT_NE(paint.GetItem(), nullptr);
  EXPECT_TRUE(paint.GetItem()->GetStoredBytes().empty());
  EXPECT_EQ(paint.GetObjectType(), 9);
  // No object server: the object neither opens nor renders anew.
  EXPECT_FALSE(paint.DoVerb(true));
  EXPECT_FALSE(paint.RefreshPicture());
}

TEST_F(OlePaintTest, AnItemSizesThePaintByItsExtentAndTheDrawingScale) {
  CKVCntrItem source(&document);
  // The extent is stored in 0.01 mm but reported in tenths of a millimetre, so 20000 by 10000
  // reads back as 2000 by 1000.
  source.SetStoredBytes(StoredItem(20000, 10000));
  KV_DPOINT extent;
  ASSERT_TRUE(source.GetExtent(extent));
  EXPECT_DOUBLE_EQ(extent.x, 2000);
  EXPECT_DOUBLE_EQ(extent.y, 1000);
  ASSERT_NE(source.GetPicture(), nullptr);
  ASSERT_TRUE(document.SetDrawingScale(2));
  std::unique_ptr<CKVOlePaint> owned =
      CKVOlePaint::CreateOlePaintFromItem(page, document.NewObjectId(), {10, 20}, &source);
  CKVOlePaint& paint = Add(std::move(owned));
  // The drawing scale multiplies the item's extent: 2000 * 2 = 4000 wide and 1000 * 2 = 2000 high.
  EXPECT_DOUBLE_EQ(paint.GetWidthCell().GetDouble(), 4000);
  EXPECT_DOUBLE_EQ(paint.GetHeightCell().GetDouble(), 2000);
  ASSERT_NE(paint.GetItem(), nullptr);
  EXPECT_EQ(paint.GetItem()->GetStoredBytes(), source.GetStoredBytes());
  EXPECT_TRUE(paint.RefreshPicture());

  // Without a source item the paint is returned as built, never placed.
  std::unique_ptr<CKVOlePaint> bare =
      CKVOlePaint::CreateOlePaintFromItem(page, document.NewObjectId(), {10, 20}, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetItem(), nullptr);
  // 325 is the width CreateOlePaint gives; a null source does not fall back on that default.
  EXPECT_NE(bare->GetWidthCell().GetDouble(), 325);
}

TEST_F(OlePaintTest, BoundsLocksAndClones) {
  CKVOlePaint& paint = Add(CKVOlePaint::CreateOlePaint(page, document.NewObjectId()));
  // Edges go in, size and centre come out: 300 - 100 = 200 by 250 - 200 = 50, with the pin halfway
  // at (200, 225).
  paint.SetBounds(100, 200, 300, 250);
  EXPECT_DOUBLE_EQ(paint.GetWidthCell().GetDouble(), 200);
  EXPECT_DOUBLE_EQ(paint.GetHeightCell().GetDouble(), 50);
  EXPECT_DOUBLE_EQ(paint.GetPinXCell().GetDouble(), 200);
  EXPECT_DOUBLE_EQ(paint.GetPinYCell().GetDouble(), 225);

  CKVCommandHistory& history = document.GetHistory();
  const size_t steps = history.GetSteps().size();
  document.BeginUserAction(true);
  // The request to clear the rotation lock has no effect: the cell still reads true, and the step
  // count matches the one taken before the action.
  paint.SetLockRotate(&history, false);
  document.EndUserAction(false);
  EXPECT_TRUE(paint.GetLockCell(kPropLockRotate)->GetBool());
  EXPECT_EQ(history.GetSteps().size(), steps);
  EXPECT_FALSE(paint.CanRotate());

  // This extent is only 10 model units, yet the clone below is still 200 wide: new bytes do not
  // resize a paint that has its bounds.
  paint.GetItem()->SetStoredBytes(StoredItem(100, 100));
  const int32_t id = document.NewObjectId();
  std::unique_ptr<CKVOlePaint> copy = paint.Clone(page, id);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetId(), id);
  EXPECT_DOUBLE_EQ(copy->GetPinXCell().GetDouble(), 200);
  EXPECT_DOUBLE_EQ(copy->GetWidthCell().GetDouble(), 200);
  ASSERT_NE(copy->GetItem(), nullptr);
  EXPECT_EQ(copy->GetItem()->GetStoredBytes(), paint.GetItem()->GetStoredBytes());
  // The copied item has to name the copy as its paint; a pointer carried over from the source
  // would tie it to the wrong paint's lifetime.
  EXPECT_EQ(copy->GetItem()->GetPaint(), copy.get());
}

TEST_F(OlePaintTest, ARotationDragLeavesTheObjectAsItWas) {
  CKVOlePaint& paint = Add(CKVOlePaint::CreateOlePaint(page, document.NewObjectId()));
  // Even with the lock cleared behind the paint's back the object does not turn.
  paint.GetLockCell(kPropLockRotate)->SetBool(false);
  CKVPlaceObject& placed = paint;
  const KV_DPOINT centre{0, 0};
  for (int32_t mode : {6, 7}) {
    SCOPED_TRACE(mode);
    // Each phase returns 1 although nothing moves, so the return value does not tell whether the
    // object changed; the angle and pin are read back for that.
    EXPECT_EQ(placed.BeginDrag(&document.GetHistory(), mode, nullptr, &centre), 1);
    EXPECT_EQ(placed.Drag({0, 0}, &centre, 0.5, nullptr), 1);
    EXPECT_EQ(placed.EndDrag(nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(paint.GetAngleCell().GetDouble(), 0);
    EXPECT_DOUBLE_EQ(paint.GetPinXCell().GetDouble(), 250);
    EXPECT_DOUBLE_EQ(paint.GetPinYCell().GetDouble(), 100);
  }
}

TEST_F(OlePaintTest, TheObjectTableShowsNoGeometryLineOrFill) {
  CKVOlePaint& paint = Add(CKVOlePaint::CreateOlePaint(page, document.NewObjectId()));
  std::vector<std::unique_ptr<CKVSITable>> grids;
  paint.BuildAllSectionTables(grids);
  ASSERT_FALSE(grids.empty());
  EXPECT_EQ(grids.front()->GetSectionBit(), 1) << "the transform grid leads a 2-D paint's list";
  // The permitted order, of which any part may be missing. Bits 2, 4 and 64 are not listed, so a
  // grid carrying one of them fails the test wherever it stands.
  const std::vector<int32_t> order = {0x2000, 1,    0x40000, 16,   128,     256,     0x4000, 0x10000,
                                      8,      4096, 512,     1024, 2048, 0x20000, 0x8000, 32};
  size_t next = 0;
  for (const auto& grid : grids) {
    while (next < order.size() && order[next] != grid->GetSectionBit()) ++next;
    // The search resumes after the last match: bits 1, 16, 8 match at indexes 1, 3 and 8. A
    // repeated or misplaced bit runs the index to the end of the list and stops here.
    ASSERT_LT(next, order.size()) << "grid " << grid->GetSectionBit() << " out of order or not shown";
    ++next;
  }
}

TEST_F(OlePaintTest, StoredItemRoundTripsEvenWithoutADocument) {
  CKVOlePaint& paint = Add(CKVOlePaint::CreateOlePaint(page, document.NewObjectId()));
  paint.GetItem()->SetStoredBytes(StoredItem(3000, 4000));
  const Bytes stored = StoreToBytes([&](CKVBinArch& a) { paint.Serialize(a); });
  // Read by a paint of no document (as an archive reader makes it): the bytes and the picture
  // are kept, and storing again gives the same data.
  CKVOlePaint read(nullptr);
  ASSERT_TRUE(LoadFromBytes(stored, [&](CKVBinArch& a) { read.Serialize(a); }));
  ASSERT_NE(read.GetItem(), nullptr);
  EXPECT_EQ(read.GetItem()->GetStoredBytes(), paint.GetItem()->GetStoredBytes());
  EXPECT_NE(read.GetItem()->GetPicture(), nullptr);
  EXPECT_EQ(StoreToBytes([&](CKVBinArch& a) { read.Serialize(a); }), stored);

  // A count larger than what follows is a read error, not an allocation.
  Bytes damaged = stored;
  // The count is located by its value, not by a fixed offset: 3079 bytes are stored as 07 0C 00
  // 00. Overwriting those four bytes in place leaves the archive's length unchanged.
  const Bytes count = Le32(static_cast<int32_t>(paint.GetItem()->GetStoredBytes().size()));
  auto at = std::search(damaged.begin(), damaged.end(), count.begin(), count.end());
  ASSERT_NE(at, damaged.end());
  // Still positive as a signed 32-bit number, so a check for negative counts alone would let it
  // through.
  const Bytes huge = Le32(0x7FFFFFF0);
  std::copy(huge.begin(), huge.end(), at);
  CKVOlePaint again(nullptr);
  EXPECT_FALSE(LoadFromBytes(damaged, [&](CKVBinArch& a) { again.Serialize(a); }));
}

TEST_F(OlePaintTest, ADocumentKeepsItsEmbeddedObjectsThroughSaveAndOpen) {
  RecordingFileHost host;
  document.GetDocProps().SetPreviewKind(kPreviewKindNone);
  CKVOlePaint& paint = Add(CKVOlePaint::CreateOlePaint(page, document.NewObjectId()));
  paint.GetItem()->SetStoredBytes(StoredItem(1200, 800));
  const std::vector<uint8_t> saved = SaveDocumentToBytes(document);
  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(saved, loaded));
  ASSERT_EQ(loaded.GetPageAt(0)->GetPaintCount(), 1);
  CKVOlePaint* read = loaded.GetPageAt(0)->GetPaintAt(0)->AsOlePaint();
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetItem(), nullptr);
  EXPECT_EQ(read->GetItem()->GetStoredBytes(), paint.GetItem()->GetStoredBytes());
  EXPECT_NE(read->GetItem()->GetPicture(), nullptr);
  // Byte equality also catches anything that opening drops or reorders. The description after <<
  // is built only when the comparison fails.
  EXPECT_EQ(SaveDocumentToBytes(loaded), saved) << DescribeByteDifference(SaveDocumentToBytes(loaded), saved);
}

// Notes each metafile the drawing plays.
class MetafileNotingPort : public RecordingPort {
 public:
  // Records the width of the target box, cut to a whole number, so a test can check both that a
  // picture was played and how large.
  bool PlayMetafile(CKVVFDraw&, CKVTool&, const CKVVectorFormat* list, const KV_DRECT& box, double,
                    bool, bool) override {
    calls.push_back(list != nullptr ? "Metafile " + std::to_string(static_cast<int>(box.right - box.left))
                                    : "Metafile none");
    return list != nullptr;
  }
};

TEST_F(OlePaintTest, TheCachedPictureIsPlayedOverTheFrame) {
  CKVOlePaint& paint = Add(CKVOlePaint::CreateOlePaintAt(page, document.NewObjectId(), {100, 100},
                                                          {100, 50}));
  MetafileNotingPort port;
  CKVTool view(254, 254, &port);
  view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
  // Without a picture only the text would draw.
  EXPECT_TRUE(paint.Draw(view, 1));
  EXPECT_TRUE(port.calls.empty());
  paint.GetItem()->SetStoredBytes(StoredItem(1000, 500));
  EXPECT_TRUE(paint.Draw(view, 1));
  // 100 model units at 254 dots per inch: 100 device pixels.
  EXPECT_EQ(port.calls, std::vector<std::string>({"Metafile 100"}));
  // Without this the second expectation would see the calls of both drawings.
  port.calls.clear();
  DefaultPreviewDrawer().DrawObject(paint, view, 1);
  EXPECT_EQ(port.calls, std::vector<std::string>({"Metafile 100"}));
  CKVTool portless(254, 254, nullptr);
  EXPECT_FALSE(paint.Draw(portless, 1));
}

TEST(OlePresentation, DamagedStorageGivesNoPicture) {
  const Bytes good = StoredItem(500, 600);
  std::vector<uint8_t> emf;
  KV_DPOINT extent;
  // Here the extent stays in the stored 0.01 mm: 600 comes back as 600, where the item's GetExtent
  // divides by ten.
  ASSERT_TRUE(FindOlePresentation(good, emf, extent));
  EXPECT_DOUBLE_EQ(extent.y, 600);
  // Cut anywhere in the storage, or with sector numbers overwritten, the reader answers false or
  // a picture, never a bad read (the sanitizers watch).
  for (size_t length = 0; length < good.size(); length += 61) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    FindOlePresentation(cut, emf, extent);
  }
  // Starts at byte 7, the storage's signature, and the loop condition keeps the four-byte write
  // inside the buffer. A step of 37 is no multiple of four, so the writes also straddle
  // neighbouring fields.
  for (size_t at = 7; at + 4 <= good.size(); at += 37) {
    Bytes bad = good;
    OleTestPut32(bad, at, 0xFFFFFFF0u - static_cast<uint32_t>(at));
    FindOlePresentation(bad, emf, extent);
  }
  const Bytes noStorage(300, 7);
  EXPECT_FALSE(FindOlePresentation(noStorage, emf, extent));
}

}  // namespace
