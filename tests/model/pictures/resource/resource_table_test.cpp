/*
 * Exercises the table that owns picture data under integer handles, together with the links that
 * share that data and the archive form it is saved in. Data goes in through Add, which gives out
 * the handle; links then bind by handle, file name or raw memory and raise a use count, and the
 * entry disappears when the last one lets go. Saving and merging are checked by writing to memory
 * and loading into a second table. Identities come from the UUID generator, whose shared context
 * the fixture resets around each test.
 */
#include "model/pictures/resource_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/vector/vector_format.h"
#include "storage/bin_arch.h"

namespace {

struct TableFixture : ::testing::Test {
  TableFixture() {
    // The reset comes first because it also drops the folder, which is then pointed at the
    // temporary directory so that the generator's files stay out of the working directory.
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
  }
  ~TableFixture() override { ResetUuidContext(); }

  // Raster data of one pixel, added to the table; its handle.
  int32_t AddPixel(CKVResourceTable& into, uint8_t value) {
    auto data = std::make_unique<CKVResDataRaster>();
    // One value fills the three colour bytes, so rows[0] is enough to tell later which pixel came
    // back.
    const uint8_t pixel[4] = {value, value, value, 255};
    EXPECT_TRUE(data->SetPixels(pixel, 4, 1, 1, 4));
    return into.Add(std::move(data));
  }

  std::vector<uint8_t> Stored(CKVResourceTable& source, bool markedOnly = false) {
    CKVBinArch store;
    EXPECT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
    source.Serialize(store, markedOnly);
    const uint8_t* block = nullptr;
    int64_t size = 0;
    store.GetMemoryBuffer(&block, &size);
    // The bytes are copied before Close, so the result does not depend on the archive's own
    // buffer.
    std::vector<uint8_t> bytes(block, block + size);
    store.Close();
    return bytes;
  }
  void Load(CKVResourceTable& into, const std::vector<uint8_t>& bytes) {
    CKVBinArch load;
    // A failed ASSERT leaves only this helper; the calling test goes on with a table that was not
    // loaded.
    ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()),
                                       kArchiveLoad, nullptr));
    into.Serialize(load);
    load.Close();
  }

  CKVResourceTable table;
};

TEST_F(TableFixture, HandlesCountUpAndAreNeverReused) {
  EXPECT_EQ(AddPixel(table, 1), 1);
  EXPECT_EQ(AddPixel(table, 2), 2);
  EXPECT_EQ(AddPixel(table, 3), 3);
  const std::unique_ptr<CKVResourceData> removed = table.Remove(3);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(table.Remove(3), nullptr);
  // Handle 3 is free again, yet the next one is 4. A number kept somewhere after its data was
  // removed therefore cannot reach different data.
  EXPECT_EQ(AddPixel(table, 4), 4);
  EXPECT_EQ(table.FindByHandle(2)->m_useCount, 1);
  EXPECT_EQ(table.FindByHandle(2)->m_boundUseCount, 1);
  EXPECT_EQ(table.FindByHandle(2)->m_name.size(), 36u);  // a fresh UUID identity
}

TEST_F(TableFixture, LinksShareDataUntilTheLastLetsGo) {
  const int32_t handle = AddPixel(table, 9);
  CKVResourceData* data = table.FindByHandle(handle);
  // Add counted the first user already.
  auto first = std::make_unique<CKVResIfcRaster>(&table);
  first->Attach(data);
  auto second = std::make_unique<CKVResIfcRaster>(&table);
  auto third = std::make_unique<CKVResIfcRaster>(&table);
  ASSERT_TRUE(second->BindByHandle(handle));
  ASSERT_TRUE(third->BindByHandle(handle));
  EXPECT_TRUE(third->BindByHandle(handle + 100));  // bound already: nothing changes
  EXPECT_EQ(third->GetData(), data);
  // Add counted one and each BindByHandle that found the data counted one more, 1 + 1 + 1 = 3.
  // Attach adds nothing, and neither does the second bind of an already bound link.
  EXPECT_EQ(data->m_useCount, 3);
  first.reset();
  second.reset();
  EXPECT_EQ(data->m_useCount, 1);
  EXPECT_EQ(table.CountUsed(), 1);
  third.reset();
  // The last link took the entry with it, so data must not be used from here on; the table is
  // asked by handle instead.
  EXPECT_EQ(table.FindByHandle(handle), nullptr);
  EXPECT_EQ(table.CountUsed(), 0);
}

TEST_F(TableFixture, AnUnknownHandleGivesPlainDataThatIsNeverSaved) {
  AddPixel(table, 1);
  CKVResIfcRaster link(&table);
  ASSERT_TRUE(link.BindByHandle(77));
  ASSERT_NE(link.GetData(), nullptr);
  EXPECT_EQ(link.GetData()->GetKind(), CKVResourceID::kKindPlain);
  EXPECT_EQ(link.GetHandle(), 77);
  CKVResourceTable loaded;
  Load(loaded, Stored(table));
  EXPECT_EQ(loaded.GetEntries().size(), 1u);
  EXPECT_EQ(loaded.FindByHandle(77), nullptr);
}

TEST_F(TableFixture, StoredTablesComeBackWithTheirHandlesAndCounter) {
  AddPixel(table, 1);
  const int32_t kept = AddPixel(table, 2);
  // The mark matters only for the second save, which is asked for marked entries alone and so
  // leaves out the first pixel.
  table.FindByHandle(kept)->SetUsed(true);
  std::vector<uint8_t> bytes = Stored(table);
  CKVResourceTable loaded;
  Load(loaded, bytes);
  ASSERT_EQ(loaded.GetEntries().size(), 2u);
  const auto* raster = static_cast<const CKVResDataRaster*>(loaded.FindByHandle(kept));
  ASSERT_NE(raster, nullptr);
  EXPECT_TRUE(raster->IsEqual(*table.FindByHandle(kept)));
  ASSERT_NE(raster->GetImage(), nullptr);
  EXPECT_EQ(raster->GetImage()->rows[0], 2);
  EXPECT_EQ(loaded.GetNextHandle(), 3);

  CKVResourceTable marked;
  Load(marked, Stored(table, true));
  ASSERT_EQ(marked.GetEntries().size(), 1u);
  EXPECT_EQ(marked.GetEntries()[0]->m_handle, kept);  // handles are not renumbered
}

TEST_F(TableFixture, ALoadedCounterIsKeptUnlessEntriesLieBeyondIt) {
  // Uses up handles 1 to 39 without adding data, so only the stored counter can tell the loaded
  // table to go on at 40.
  for (int i = 0; i < 39; ++i) table.NewHandle();
  std::vector<uint8_t> bytes = Stored(table);
  CKVResourceTable loaded;
  Load(loaded, bytes);
  EXPECT_EQ(AddPixel(loaded, 1), 40);

  // A damaged counter below a stored handle would hand that handle out twice.
  CKVResourceTable lagging;
  AddPixel(lagging, 1);
  AddPixel(lagging, 2);
  bytes = Stored(lagging);
  // The counter takes the last four bytes with its low byte first, so this turns 3 into 1. On
  // loading, the highest stored handle wins: 2 + 1 = 3.
  bytes[bytes.size() - 4] = 1;  // the stored counter, last in the section
  CKVResourceTable reloaded;
  Load(reloaded, bytes);
  EXPECT_EQ(reloaded.GetNextHandle(), 3);
}

TEST_F(TableFixture, MergingCopiesOfOwnEntriesAddsUsesAndRemapsToThem) {
  const int32_t a = AddPixel(table, 1);
  const int32_t b = AddPixel(table, 2);
  CKVResourceTable source;
  source.MergeFrom(table);  // copies with the same identities
  // Moves the source's counter on without touching the handles of its entries.
  for (int i = 0; i < 5; ++i) source.NewHandle();
  // Pairs are collected only between BeginRemap and EndRemap, so this has to come before the merge
  // whose handles are to be translated.
  table.BeginRemap();
  table.MergeFrom(source);
  EXPECT_EQ(table.GetEntries().size(), 2u);
  // The copy carries the same identity, so no third entry is made; its one use is added to the one
  // already there.
  EXPECT_EQ(table.FindByHandle(a)->m_useCount, 2);
  ASSERT_NE(table.GetRemapList(), nullptr);
  const CKVResourceTable::RemapList expected = {{source.GetEntries()[0]->m_handle, a},
                                                {source.GetEntries()[1]->m_handle, b}};
  EXPECT_EQ(*table.GetRemapList(), expected);
  table.EndRemap();
  EXPECT_EQ(table.GetRemapList(), nullptr);
}

TEST_F(TableFixture, MergedDataWithoutIdentityGetsANewOne) {
  CKVResourceTable source;
  auto data = std::make_unique<CKVResDataVF>();
  data->SetList(std::make_unique<CKVVectorFormat>());
  // The table owns the data after Add; the raw pointer stays usable because the source table lives
  // to the end of the test.
  CKVResDataVF* raw = data.get();
  source.Add(std::move(data));
  // Clear empties the identity but leaves the vector list, which the merge must still carry over.
  raw->Clear();  // as data read from an old file without identity
  table.MergeFrom(source);
  ASSERT_EQ(table.GetEntries().size(), 1u);
  EXPECT_EQ(table.GetEntries()[0]->m_name.size(), 36u);
  EXPECT_NE(static_cast<const CKVResDataVF&>(*table.GetEntries()[0]).GetList(), nullptr);
}

TEST_F(TableFixture, VectorLinksByFileNameGoByTheUpperCaseExtension) {
  CKVResIfcVF link(&table);
  EXPECT_FALSE(link.BindByFileName(u"drawing"));            // no extension
  EXPECT_FALSE(link.BindByFileName(u"/no/such/file.emf"));  // the metafile route fails
  auto data = std::make_unique<CKVResDataVF>();
  data->m_name = u"/pictures/plan.Emf";
  auto list = std::make_unique<CKVVectorFormat>();
  list->m_size = {30, 40};
  data->SetList(std::move(list));
  table.Add(std::move(data));
  // The name is found among the table's own entries, so no such file has to exist on disk. The
  // mixed-case extension shows that it is compared in upper case.
  ASSERT_TRUE(link.BindByFileName(u"/pictures/plan.Emf"));
  KV_DPOINT size;
  link.GetFullSize(size);
  EXPECT_EQ(size.y, 40);
}

TEST_F(TableFixture, RasterFromRawPixelsKeepsNoEncodedBytes) {
  CKVResIfcRaster link(&table);
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6};  // 6 of 8 bytes given: the rest stays zero
  ASSERT_TRUE(link.BindFromMemory(pixels, 6, 2, 1, 8));
  auto& data = static_cast<CKVResDataRaster&>(*link.GetData());
  // There are no encoded bytes to decode a full image from, so the result is null and the working
  // image also serves as the image.
  EXPECT_EQ(data.EnsureFullImage(), nullptr);
  EXPECT_EQ(data.GetImage(), data.GetWorkingImage());
  EXPECT_EQ(data.GetImage()->rows[5], 6);
  EXPECT_EQ(data.GetImage()->rows[7], 0);
  KV_DPOINT size;
  link.GetFullSize(size);
  EXPECT_EQ(size.x, 2);
  CKVResIfcRaster refused(&table);
  // Three pixels of four bytes need 12 bytes a row, and only 8 are given.
  EXPECT_FALSE(refused.BindFromMemory(pixels, 6, 3, 1, 8));  // rows shorter than 3 pixels
}

// Writes bytes to a fresh temporary file; its path.
std::u16string TempFile(const char* name, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before a link opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string text = path.string();
  // Widens the path char by char, which is right for ASCII paths only.
  return std::u16string(text.begin(), text.end());
}

TEST_F(TableFixture, MetafilesTakeTheirSizeFromTheirHeader) {
  // A placeable header: key, handle, left 0, top 0, right 1440, bottom 1440, 1440 per inch.
  std::vector<uint8_t> placeable = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xA0, 0x05, 0xA0,
                                    0x05, 0xA0, 0x05, 0,    0, 0, 0, 0, 0, 1, 0,    9,    0};
  std::vector<uint8_t> plain = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<uint8_t> emf(88, 0);
  emf[0] = 1;
  emf[32] = 0x10;  // frame right 10000 (0.01 mm)
  emf[33] = 0x27;
  emf[36] = 0x88;  // frame bottom 5000
  emf[37] = 0x13;
  emf[40] = 0x20;
  emf[41] = 0x45;
  emf[42] = 0x4D;
  emf[43] = 0x46;
  // Sizes are in tenths of a millimetre. The placeable file is 1440 / 1440 = 1 inch, or 254; the
  // frame of 10000 x 5000 hundredths gives 1000 x 500. The plain header states no size and gets
  // 100 x 100, and the text file is refused in spite of its extension.
  struct MetafileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool loads;
    KV_DPOINT size;
  } cases[] = {{"kv_placeable.wmf", placeable, true, {254, 254}},
               {"kv_plain.wmf", plain, true, {100, 100}},
               {"kv_frame.emf", emf, true, {1000, 500}},
               {"kv_text.emf", {'h', 'e', 'l', 'l', 'o'}, false, {}}};
  for (const MetafileCase& c : cases) {
    CKVResIfcMF link(&table);
    const std::u16string path = TempFile(c.name, c.bytes);
    EXPECT_EQ(link.BindByFileName(path), c.loads) << c.name;
    KV_DPOINT size;
    link.GetSize(size);
    EXPECT_EQ(size.x, c.size.x) << c.name;
    EXPECT_EQ(size.y, c.size.y) << c.name;
    std::filesystem::remove(std::string(path.begin(), path.end()));
  }
}

}  // namespace
