/*
 * Checks the display list's records as data: making them by type code, copying lists, walking over
 * shapes and storing them in an archive. The walk tests build lists from bare type codes, since
 * shapes are found by their begin and end records. The storage tests write through a memory
 * archive and read the bytes back, once with a damaged size and once with an older form of text
 * length. A marker's label is lost both in a copy and in storage, so the tests expect it empty.
 */
#include <gtest/gtest.h>

#include "model/pictures/vector/vector_format.h"
#include "storage/bin_arch.h"
#include "tests/model/pictures/vector/vector_list_types.h"

namespace {

TEST(VectorRecordFactory, MakesEveryTypeCodeAndNothingElse) {
  // Type codes run from 0 without gaps, so a code below the count that the factory does not know
  // fails here.
  for (int32_t type = 0; type < kVFRecordTypeCount; ++type) {
    const std::unique_ptr<VF_RECORD> record = CreateVFRecord(type);
    ASSERT_NE(record, nullptr) << type;
    EXPECT_EQ(record->GetType(), type);
  }
  // Codes outside the range give null rather than a generic record, so callers reading codes from
  // elsewhere must check.
  EXPECT_EQ(CreateVFRecord(19), nullptr);
  EXPECT_EQ(CreateVFRecord(-1), nullptr);
}

TEST(VectorRecordFactory, DefaultsOfTheStateRecords) {
  const VF_PEN pen;
  // Black, marked as RGB by the 0x10 in the top byte.
  EXPECT_EQ(pen.color.GetWord(), 0x10000000u);
  EXPECT_EQ(pen.weight, 1);
  EXPECT_EQ(pen.pattern, 1);
  const int32_t penValues[3] = {static_cast<int32_t>(0xA0123456), 3, 2};
  const VF_PEN forced(penValues);
  // The top byte 0xA0 is replaced by 0x10 and the lower 24 bits are kept.
  EXPECT_EQ(forced.color.GetWord(), 0x10123456u);  // forced to the RGB kind
  // The values are foreground, background and pattern, in that order; the bare colours 5 and 6
  // gain the RGB mark.
  const int32_t brushValues[3] = {0x05, 0x06, 7};
  const VF_BRUSH brush(brushValues);
  EXPECT_EQ(brush.foreColor.GetWord(), 0x10000005u);
  EXPECT_EQ(brush.backColor.GetWord(), 0x10000006u);
  EXPECT_EQ(brush.pattern, 7);
}

TEST(VectorListCopy, DuplicatesRastersAndClipsAndKeepsRecordsInFront) {
  auto source = std::make_unique<CKVVectorFormat>(1.0);
  source->m_size = {10, 20};
  source->m_origin = {1, 2};
  VF_RASTER& raster = source->Append<VF_RASTER>();
  raster.width = 2;
  raster.height = 1;
  raster.pixels = {0x00112233, 0x00445566};
  VF_CLIP& clip = source->Append<VF_CLIP>();
  clip.mode = 5;
  clip.count = 2;
  // Two corner points per rectangle, so a count of 2 goes with 4 entries.
  clip.rects = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  source->Append<VF_ASSERT>().label = u"EndGeometry";

  CKVVectorFormat copy;
  // A record already in the target shows that CopyFrom appends, while size and origin are taken
  // over from the source.
  copy.Append<VF_SBEGIN>();
  copy.CopyFrom(*source);
  EXPECT_EQ(RecordTypesOf(copy), (std::vector<int32_t>{kVFSBegin, kVFRaster, kVFClip, kVFAssert}));
  EXPECT_EQ(copy.m_size.y, 20);
  EXPECT_EQ(copy.m_origin.x, 1);
  const auto& clipCopy = RecordAt<VF_CLIP>(copy, 2);
  EXPECT_EQ(clipCopy.mode, 5);
  EXPECT_EQ(clipCopy.count, 2);
  ASSERT_EQ(clipCopy.rects.size(), 4u);
  EXPECT_EQ(clipCopy.rects[3].x, 3);
  EXPECT_TRUE(RecordAt<VF_ASSERT>(copy, 3).label.empty());  // the label is never copied
  // The source is destroyed before the pixels are compared, so a copy that shared them would not
  // pass.
  source.reset();
  EXPECT_EQ(RecordAt<VF_RASTER>(copy, 1).pixels, (std::vector<uint32_t>{0x00112233, 0x00445566}));
}

// The type codes of a list and the shapes expected in it, as index pairs of the begin and end
// records, both inclusive.
struct WalkCase {
  std::vector<int32_t> types;
  std::vector<std::pair<size_t, size_t>> shapes;
};

std::unique_ptr<CKVVectorFormat> ListOfTypes(const std::vector<int32_t>& types) {
  auto list = std::make_unique<CKVVectorFormat>();
  // The factory's result is passed on unchecked, so use valid codes. The records keep their
  // default contents.
  for (int32_t type : types) list->AppendRecord(CreateVFRecord(type));
  return list;
}

TEST(VectorListWalk, FindsBackToBackShapesAndStopsBetweenThem) {
  const WalkCase cases[] = {
      {{}, {}},
      {{kVFSBegin, kVFLine}, {}},  // no VF_SEND at all
      {{kVFSBegin, kVFLine, kVFSEnd}, {{0, 2}}},
      {{kVFSBegin, kVFSEnd, kVFSBegin, kVFText, kVFSEnd}, {{0, 1}, {2, 4}}},
      // Anything but a VF_SBEGIN after a shape ends the walk there.
      {{kVFSBegin, kVFSEnd, kVFPen, kVFSBegin, kVFSEnd}, {{0, 1}}},
  };
  for (const WalkCase& c : cases) {
    const auto list = ListOfTypes(c.types);
    std::vector<std::pair<size_t, size_t>> found;
    size_t first = 0;
    size_t last = 0;
    // FindNextVectorShape continues from the pair it is given and overwrites it, so it needs the
    // result of a successful earlier call. In the fourth case (0, 1) leads on to (2, 4), because
    // record 2 begins a shape directly behind record 1.
    if (list->FindFirstVectorShape(first, last)) {
      do found.emplace_back(first, last);
      while (list->FindNextVectorShape(first, last));
    }
    EXPECT_EQ(found, c.shapes) << c.types.size();
  }
}

TEST(VectorListWalk, TellsWhatAShapeHolds) {
  const auto list = ListOfTypes({kVFSBegin, kVFPen, kVFText, kVFSEnd, kVFSBegin, kVFLine, kVFSEnd});
  // The bounds are the inclusive indices of the begin and end records, as the walk returns them.
  EXPECT_TRUE(list->ShapeHasText(0, 3));
  EXPECT_FALSE(list->ShapeIsGeometryOnly(0, 3));
  EXPECT_FALSE(list->ShapeHasText(4, 6));
  EXPECT_FALSE(list->ShapeHasRaster(4, 6));
  EXPECT_FALSE(list->ShapeHasClip(4, 6));
  EXPECT_TRUE(list->ShapeIsGeometryOnly(4, 6));
}

// Stores a list and reads it back through a memory archive.
std::unique_ptr<CKVVectorFormat> StoredAndReloaded(CKVVectorFormat& list,
                                                   std::vector<uint8_t>* bytesOut = nullptr) {
  CKVBinArch store;
  EXPECT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  // Serialize runs inside a section both ways; the archive's mode decides whether it stores or
  // loads, which is why the list is not const.
  store.BeginSection(1);
  list.Serialize(store);
  store.EndSection();
  const uint8_t* block = nullptr;
  int64_t size = 0;
  EXPECT_TRUE(store.GetMemoryBuffer(&block, &size));
  // Copied before Close, as the block belongs to the archive.
  std::vector<uint8_t> bytes(block, block + size);
  store.Close();
  if (bytesOut != nullptr) *bytesOut = bytes;
  auto loaded = std::make_unique<CKVVectorFormat>();
  CKVBinArch load;
  EXPECT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad,
                                     nullptr));
  EXPECT_TRUE(load.BeginSection(1));
  loaded->Serialize(load);
  load.EndSection();
  load.Close();
  return loaded;
}

TEST(VectorListStorage, RecordsComeBackFieldByField) {
  CKVVectorFormat list(1.0);
  list.m_size = {300, 200};
  // The order is left, top, right, bottom.
  list.m_bounds = KV_DRECT{1, 2, 3, 4};
  list.Append<VF_SBEGIN>();
  VF_FONT& font = list.Append<VF_FONT>();
  font.face = u"Liberation Sans";
  font.size = 12;
  font.position = 2;
  font.color = KV_COLOR(0x100000FF);
  list.Append<VF_TEXT>().text = u"Lattice";
  VF_RASTER& raster = list.Append<VF_RASTER>();
  raster.width = 1;
  raster.height = 2;
  raster.pixels = {7, 8};
  VF_ARC& arc = list.Append<VF_ARC>();
  arc.endAngle = -1.5;
  list.Append<VF_ASSERT>().label = u"EndGeometry";
  list.Append<VF_SEND>();

  const auto loaded = StoredAndReloaded(list);
  EXPECT_EQ(RecordTypesOf(*loaded), RecordTypesOf(list));
  EXPECT_EQ(loaded->m_size.x, 300);
  EXPECT_EQ(loaded->m_bounds.bottom, 4);
  EXPECT_EQ(loaded->m_bounds.right, 3);
  const auto& loadedFont = RecordAt<VF_FONT>(*loaded, 1);
  EXPECT_EQ(loadedFont.face, u"Liberation Sans");
  EXPECT_EQ(loadedFont.position, 2);
  EXPECT_EQ(loadedFont.color.GetWord(), 0x100000FFu);
  EXPECT_EQ(RecordAt<VF_TEXT>(*loaded, 2).text, u"Lattice");
  EXPECT_EQ(RecordAt<VF_RASTER>(*loaded, 3).pixels, (std::vector<uint32_t>{7, 8}));
  EXPECT_EQ(RecordAt<VF_ARC>(*loaded, 4).endAngle, -1.5);
  // The marker itself survives, so the record positions still match, but its label is not stored.
  EXPECT_TRUE(RecordAt<VF_ASSERT>(*loaded, 5).label.empty());
}

TEST(VectorListStorage, DamagedCountsAreRefusedBeforeAllocating) {
  CKVVectorFormat list;
  VF_RASTER& raster = list.Append<VF_RASTER>();
  raster.width = 2;
  raster.height = 2;
  // Four different values, so the byte pattern searched for below does not occur within the
  // pixels.
  raster.pixels = {1, 2, 3, 4};
  std::vector<uint8_t> bytes;
  StoredAndReloaded(list, &bytes);
  // The raster's int32 width 2 followed by its height 2.
  const uint8_t sizes[] = {2, 0, 0, 0, 2, 0, 0, 0};
  // Searching for the two sizes keeps the test independent of what is stored in front of them.
  const auto found = std::search(bytes.begin(), bytes.end(), std::begin(sizes), std::end(sizes));
  ASSERT_NE(found, bytes.end());
  const auto widthAt = static_cast<size_t>(found - bytes.begin());
  // Integers are stored low byte first, so the third byte turns 2 into 0x00400002, which is
  // 4194306.
  bytes[widthAt + 2] = 0x40;  // a width of 4 million pixels
  CKVVectorFormat loaded;
  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad,
                                     nullptr));
  ASSERT_TRUE(load.BeginSection(1));
  // With a height of 2 this claims over 8 million pixels where the data holds 4. Loading must
  // throw rather than return a shortened raster.
  EXPECT_THROW(loaded.Serialize(load), KVArchiveException);
}

// A text record's text is the archive string: its length in bytes, then the characters. Records
// saved with the length in characters still read.
TEST(VectorListStorage, TextIsStoredWithItsByteLength) {
  VF_TEXT record;
  record.position = {1, 2};
  record.text = u"Lattice";
  CKVBinArch store;
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  store.BeginSection(138);
  record.Serialize(store);
  store.EndSection();
  const uint8_t* block = nullptr;
  int64_t size = 0;
  ASSERT_TRUE(store.GetMemoryBuffer(&block, &size));
  std::vector<uint8_t> bytes(block, block + size);
  store.Close();
  // 5 bytes precede the record in its section, then come the two 8-byte coordinates of the
  // position, so the length is at 21.
  const size_t lengthAt = 5 + 16;
  // A 4-byte length and seven characters of 2 bytes each make 39 bytes in all.
  ASSERT_EQ(bytes.size(), lengthAt + 4 + 14);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + lengthAt, bytes.begin() + lengthAt + 6),
            (std::vector<uint8_t>{14, 0, 0, 0, 'L', 0}));

  std::vector<uint8_t> counted = bytes;
  // The older form: 7 characters instead of 14 bytes, with the characters unchanged. Both forms
  // must read as the same text.
  counted[lengthAt] = 7;
  for (const std::vector<uint8_t>* form : {&bytes, &counted}) {
    VF_TEXT read;
    CKVBinArch load;
    ASSERT_TRUE(load.ConstructOnMemory(form->data(), static_cast<int64_t>(form->size()), kArchiveLoad,
                                       nullptr));
    ASSERT_TRUE(load.BeginSection(138));
    read.Serialize(load);
    load.EndSection();
    EXPECT_EQ(read.text, u"Lattice");
    EXPECT_EQ(read.position.y, 2);
  }
}

}  // namespace
