/*
 * Checks how picture data gets into a document's resource table and how pictures share, clone and
 * draw it. Bytes built in memory are written to temporary files or handed straight to links; a
 * link either finds matching vector data in its table or converts its input and adds an entry, and
 * it counts as one use of that entry. Pictures reach their data through their link, so cloning
 * raises the use count and destroying the clone lowers it. Process-wide state, namely the identity
 * context and the list of copied objects, is reset around each fixture test. The drawing tests
 * pass the view a port that logs calls by name, so they compare order and number of calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/base/draw/tool.h"
#include "model/base/model_context.h"
#include "model/pictures/picture/picture.h"
#include "model/document/drawing/preview_layout.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/resource_table.h"
#include "model/text/text_block.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/wmf_to_emf.h"
#include "tests/model/document/text/fixed_measure_port.h"
#include "tests/support/document_bytes.h"
#include "tests/model/pictures/vector/emf_builder.h"
#include "tests/model/pictures/vector/pict_builder.h"
#include "tests/model/pictures/vector/wmf_builder.h"

namespace {

// An enhanced metafile of one rectangle in a 10 x 10 mm frame.
std::vector<uint8_t> BoxEmf() { return EmfBuilder().Record(43, {10, 10, 90, 90}).Finish(); }

// A Windows metafile of one rectangle.
std::vector<uint8_t> BoxWmf() { return WmfBuilder().Record(0x041B, {90, 90, 10, 10}).Finish(); }

// A PICT file: the 512-byte preamble, then a picture of one rectangle.
std::vector<uint8_t> BoxPictFile() {
  // The zeroed preamble carries nothing; the picture itself starts at byte 512, which is where a
  // reader of such files has to begin.
  std::vector<uint8_t> bytes(512, 0);
  const std::vector<uint8_t> picture = PictBuilder().Op(0x30, {10, 10, 90, 90}).Finish();
  bytes.insert(bytes.end(), picture.begin(), picture.end());
  return bytes;
}

std::u16string WriteBindingFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // caller can open the path.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string text = path.string();
  // Each char becomes one UTF-16 unit, and RemoveBindingFile narrows the path back the same way;
  // the two conversions have to stay in step.
  return std::u16string(text.begin(), text.end());
}

void RemoveBindingFile(const std::u16string& path) {
  // A file that is already gone is no error here: remove then just returns false.
  std::filesystem::remove(std::string(path.begin(), path.end()));
}

// Logs images and glyphs, and lays text out with the fixed metrics.
class ContentPort final : public kvtest::FixedMeasurePort {
 public:
  bool DrawDib(const RECT&, const RECT&, const int*, const int*, const short*, const BYTE*,
               const bool*, const bool*) override {
    calls.push_back("Dib");
    return true;
  }
  bool DrawChar(int, int, int) override {
    calls.push_back("Char");
    return true;
  }
};

// Supplies a document with one page and clears the shared contexts on both sides of a test. The
// destructor body runs before the members are destroyed, so the document is still alive during the
// final reset and goes after it.
struct BindingFixture : ::testing::Test {
  BindingFixture() {
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
    ModelContext().copiedObjects.clear();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  ~BindingFixture() override {
    ModelContext().copiedObjects.clear();
    ResetUuidContext();
  }
  CKVResourceTable& Table() { return document.GetResources(); }
  // Counts entries of one kind, since metafile and vector data made from the same source stand
  // side by side in one table.
  size_t EntriesOfKind(int32_t kind) {
    size_t count = 0;
    for (const auto& entry : Table().GetEntries()) count += entry->GetKind() == kind ? 1 : 0;
    return count;
  }
  template <typename Picture>
  Picture* Adopt(std::unique_ptr<Picture> picture) {
    // The page becomes the owner; the plain pointer stays usable as long as the page keeps the
    // picture.
    Picture* kept = picture.get();
    page->AppendPaint(std::move(picture));
    return kept;
  }
  // A raster picture of 2 x 1 pixels at (100, 100), 40 x 20 model units, on the page.
  CKVRasterPicture* AddPixels() {
    auto picture = std::make_unique<CKVRasterPicture>(page);
    const uint8_t pixels[8] = {1, 2, 3, 255, 4, 5, 6, 255};
    // Two pixels of four bytes make the 8 bytes passed. EXPECT is used because ASSERT returns
    // without a value, which a function returning a pointer cannot compile.
    EXPECT_TRUE(picture->PlaceFromPixels(pixels, 8, {100, 100}, {40, 20}, 2, 1, 8, 0.0));
    picture->SetShadowPattern(nullptr, 0);
    return Adopt(std::move(picture));
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST_F(BindingFixture, VectorLinksMakeTheirDataFromMetafileAndPictFilesByExtension) {
  struct ExtensionCase {
    std::string name;
    std::vector<uint8_t> bytes;
    bool binds;
  } cases[] = {
      {"kv_bind.emf", BoxEmf(), true},
      {"kv_bind_upper.EmF", BoxEmf(), true},  // the extension is compared in upper case
      {"kv_bind.wmf", BoxWmf(), true},
      {"kv_bind.pct", BoxPictFile(), true},
      {"kv_bind.pict", BoxPictFile(), true},
      {"kv_bind_emf.txt", BoxEmf(), false},  // unknown extension
      {"kv_bind_noextension", BoxEmf(), false},
      {"kv_bind_damaged.emf", {'n', 'o', 't', ' ', 'e', 'm', 'f'}, false},
      {"kv_bind_damaged.pct", std::vector<uint8_t>(600, 7), false},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own table, so the entry counts below start from zero and no earlier case
    // can supply the data.
    CKVResourceTable table;
    const std::u16string path = WriteBindingFile(c.name, c.bytes);
    CKVResIfcVF link(&table);
    ASSERT_EQ(link.BindByFileName(path), c.binds);
    // The file goes away before the second link binds, so that later success can only come from
    // the entry already in the table, found by its name.
    RemoveBindingFile(path);
    // A failed bind must leave no entry behind, not even for a file that was opened and then
    // proved damaged.
    ASSERT_EQ(table.GetEntries().size(), c.binds ? 1u : 0u);
    if (!c.binds) continue;
    // Only the vector data stays; the metafile read for the conversion is gone.
    const CKVResourceData& data = *table.GetEntries()[0];
    EXPECT_EQ(data.GetKind(), CKVResourceID::kKindVector);
    EXPECT_EQ(data.m_name, path);
    EXPECT_EQ(data.m_useCount, 1);
    ASSERT_NE(link.GetList(), nullptr);
    EXPECT_GT(link.GetList()->GetCount(), 0u);
    // A second link finds the same data by its name.
    CKVResIfcVF again(&table);
    EXPECT_TRUE(again.BindByFileName(path));
    EXPECT_EQ(again.GetData(), link.GetData());
    // Two links on one entry make two uses; no second copy of the data was added.
    EXPECT_EQ(data.m_useCount, 2);
  }
  CKVResourceTable table;
  CKVResIfcVF missing(&table);
  EXPECT_FALSE(missing.BindByFileName(u"/nonexistent/kv_bind_missing.emf"));
}

TEST_F(BindingFixture, ImportingAnUnchangedMetafileTwiceAsVectorPicturesSharesOneList) {
  const std::u16string path = WriteBindingFile("kv_import_twice.emf", BoxEmf());
  // Both imports run while the file exists. They give different points, since the place belongs to
  // each picture while the list is shared.
  auto first = NewVFPictureFromFile(path, page, nullptr, {300, 200});
  auto second = NewVFPictureFromFile(path, page, nullptr, {0, 0});
  RemoveBindingFile(path);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(Table().GetEntries().size(), 1u);
  EXPECT_EQ(Table().GetEntries()[0]->GetKind(), CKVResourceID::kKindVector);
  EXPECT_EQ(Table().GetEntries()[0]->m_useCount, 2);
  // The entry records the length of the file it came from, not the size of the converted list.
  EXPECT_EQ(Table().GetEntries()[0]->m_sourceLength, static_cast<int32_t>(BoxEmf().size()));
  // The list spans the metafile's 10 x 10 mm frame.
  EXPECT_DOUBLE_EQ(first->GetWidthCell().GetDouble(), 100.0);
  EXPECT_EQ(first->GetWorldPin().x, 300);
}

TEST_F(BindingFixture, MetafileDataTheTableHoldsIsConvertedAndKept) {
  const std::vector<uint8_t> emf = BoxEmf();
  CKVResIfcMF metafile(&Table());
  // Puts the first entry, of the metafile kind, into the table; the vector link below starts from
  // this entry's identity.
  ASSERT_TRUE(metafile.BindFromEmfBits(emf.data(), static_cast<int32_t>(emf.size())));
  const CKVResourceData& held = *metafile.GetData();

  // By identity: the vector data takes the metafile data's identity.
  CKVResIfcVF byIdentity(&Table());
  ASSERT_TRUE(byIdentity.BindByIdentity(held));
  // Equality compares identity and leaves the kind out: these two entries are equal although one
  // is metafile and the other vector data. Code that looks data up has to check the kind as well.
  EXPECT_TRUE(byIdentity.GetData()->IsEqual(held));
  EXPECT_EQ(byIdentity.GetData()->GetKind(), CKVResourceID::kKindVector);
  EXPECT_EQ(EntriesOfKind(CKVResourceID::kKindMetafile), 1u);
  EXPECT_EQ(EntriesOfKind(CKVResourceID::kKindVector), 1u);

  // An identity naming an unknown kind of file binds nothing.
  CKVResourceID document;
  document.m_name = u"notes.doc";
  CKVResIfcVF refused(&Table());
  EXPECT_FALSE(refused.BindByIdentity(document));
  // Still the metafile and its conversion: the refused bind added nothing.
  EXPECT_EQ(Table().GetEntries().size(), 2u);
}

TEST_F(BindingFixture, AVectorLinkBindsThePictConversionOfPictDataByIdentity) {
  auto pict = std::make_unique<CKVResDataPICT>();
  // PICT data carries its conversion as a vector member of its own, filled here by hand in place
  // of reading a file.
  pict->m_vector = std::make_unique<CKVResDataVF>();
  const std::vector<uint8_t> picture = PictBuilder().Op(0x30, {10, 10, 90, 90}).Finish();
  ASSERT_TRUE(pict->m_vector->ConvertPict(picture.data(), picture.size()));
  // The pointer has to be taken before the move empties the unique_ptr; the table owns the data
  // from then on.
  CKVResDataPICT* held = pict.get();
  Table().Add(std::move(pict));
  CKVResIfcVF link(&Table());
  ASSERT_TRUE(link.BindByIdentity(*held));
  EXPECT_TRUE(link.GetData()->IsEqual(*held));
  ASSERT_NE(link.GetList(), nullptr);
  // An equal record count shows that the link's list matches the conversion held inside the PICT
  // data.
  EXPECT_EQ(link.GetList()->GetCount(), held->m_vector->GetList()->GetCount());
}

// A record whose copying raises, as a conversion that runs out of memory does.
struct RaisingVectorRecord : VF_RECORD {
  // Copying a list asks the record for its type, so throwing here makes the conversion fail
  // midway.
  int32_t GetType() const override { throw std::bad_alloc(); }
};

TEST_F(BindingFixture, APictConversionThatRaisesOrCannotReadItsFileTellsTheUserAndARefusalStaysSilent) {
  // Collects the messages shown to the user. The checks below count on it across all three
  // failures, so its total goes 1, 1, 2.
  RecordingFileHost host;
  // PICT data whose conversion cannot be copied.
  auto raising = std::make_unique<CKVResDataPICT>();
  raising->m_vector = std::make_unique<CKVResDataVF>();
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  list->AppendRecord(std::make_unique<RaisingVectorRecord>());
  raising->m_vector->SetList(std::move(list));
  CKVResDataPICT* held = raising.get();
  Table().Add(std::move(raising));
  CKVResIfcVF copied(&Table());
  EXPECT_FALSE(copied.BindByIdentity(*held));
  // The exception does not leave the bind: the caller sees false and an unbound link, and no
  // partly copied entry is in the table.
  EXPECT_FALSE(copied.IsBound());
  EXPECT_EQ(host.messages, std::vector<std::u16string>{u"#ERROR!"});
  EXPECT_EQ(EntriesOfKind(CKVResourceID::kKindVector), 0u);

  // A PICT file whose picture is not version 2 is refused without a word.
  std::vector<uint8_t> versionOne(512 + 40, 0);
  // A picture begins with a 2-byte size and an 8-byte frame, so its version opcode sits at byte
  // 10: 0x11 followed by 0x01 is version 1.
  versionOne[512 + 10] = 0x11;
  versionOne[512 + 11] = 0x01;
  CKVResourceID id;
  id.m_name = WriteBindingFile("kv_binding_version_one.pct", versionOne);
  CKVResIfcVF refused(&Table());
  EXPECT_FALSE(refused.BindByIdentity(id));
  RemoveBindingFile(id.m_name);
  EXPECT_EQ(host.messages.size(), 1u);

  // A file that cannot be read is reported with the system's reason.
  CKVResourceID missing;
  missing.m_name = u"/nonexistent/kv_binding_missing.pct";
  CKVResIfcVF unread(&Table());
  EXPECT_FALSE(unread.BindByIdentity(missing));
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_FALSE(host.messages[1].empty());
  // The text differs from the message of the raised conversion above, so the user can tell a file
  // problem from a failed conversion.
  EXPECT_NE(host.messages[1], u"#ERROR!");
  EXPECT_EQ(EntriesOfKind(CKVResourceID::kKindVector), 0u);
}

TEST_F(BindingFixture, MetafileBitsBecomeVectorDataOfTheTable) {
  const std::vector<uint8_t> emf = BoxEmf();
  CKVResIfcVF link(&Table());
  // Five bytes are far too few for a metafile header, so the bits are refused before anything
  // reaches the table.
  const uint8_t damaged[] = {1, 0, 0, 0, 8};
  EXPECT_FALSE(link.BindFromMetafileBits(damaged, sizeof damaged));
  EXPECT_TRUE(Table().GetEntries().empty());
  ASSERT_TRUE(link.BindFromMetafileBits(emf.data(), static_cast<int32_t>(emf.size())));
  // Added, so it has a handle to be stored by, an identity and the link's one use.
  ASSERT_EQ(Table().GetEntries().size(), 1u);
  const CKVResourceData& data = *Table().GetEntries()[0];
  EXPECT_EQ(link.GetData(), &data);
  EXPECT_GT(data.m_handle, 0);
  EXPECT_FALSE(data.m_name.empty());
  EXPECT_EQ(data.m_useCount, 1);
  KV_DPOINT size;
  link.GetSize(size);
  EXPECT_DOUBLE_EQ(size.x, 100.0);
  // A bound link keeps its data.
  EXPECT_TRUE(link.BindFromMetafileBits(damaged, sizeof damaged));
  EXPECT_EQ(link.GetData(), &data);
}

TEST_F(BindingFixture, AnObjectWithNothingToRecordMakesNoVectorData) {
  // On the page but without pixel data or text, so recording it yields no output.
  CKVRasterPicture* unbound = Adopt(std::make_unique<CKVRasterPicture>(page));
  CKVVFPicture picture(page);
  EXPECT_FALSE(picture.PlaceFromText(unbound, nullptr));
  EXPECT_FALSE(picture.PlaceFromText(nullptr, nullptr));
  // Both refusals, for an empty object and for a null one, leave the link unbound and the table
  // empty.
  EXPECT_FALSE(picture.GetLink()->IsBound());
  EXPECT_TRUE(Table().GetEntries().empty());
}

TEST_F(BindingFixture, AMetafilePictureComesFromAWindowsMetafilePicture) {
  const std::vector<uint8_t> wmf = BoxWmf();
  KVMetafilePict record;
  record.xExt = 3000;
  record.yExt = 1500;
  // The record only points at the bytes, so the vector has to outlive each use of it.
  record.bits = wmf.data();
  record.length = wmf.size();
  CKVMFPicture* picture = Adopt(std::make_unique<CKVMFPicture>(page));
  ASSERT_TRUE(picture->PlaceFromMetafilePict(record, {200, 100}));
  // The extents are in 0.01 mm and the cells in 0.1 mm: 3000 gives 300 and 1500 gives 150.
  EXPECT_DOUBLE_EQ(picture->GetWidthCell().GetDouble(), 300.0);
  EXPECT_DOUBLE_EQ(picture->GetHeightCell().GetDouble(), 150.0);
  EXPECT_EQ(picture->GetWorldPin().x, 200);
  // A Windows metafile header takes 18 bytes, so 10 must be refused even though the pointer still
  // leads to a whole metafile.
  record.length = 10;  // no whole header
  CKVMFPicture refused(page);
  EXPECT_FALSE(refused.PlaceFromMetafilePict(record, {0, 0}));
}

TEST_F(BindingFixture, ClonesShareTheirSourcesDataAndCopyTheirAttributes) {
  const std::vector<uint8_t> emf = BoxEmf();
  struct CloneCase {
    const char* name;
    std::function<CKVPicture*()> make;
  } cases[] = {
      {"raster", [&]() -> CKVPicture* { return AddPixels(); }},
      {"metafile",
       [&]() -> CKVPicture* {
         auto picture = std::make_unique<CKVMFPicture>(page);
         EXPECT_TRUE(
             picture->PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), {50, 60}));
         return Adopt(std::move(picture));
       }},
      {"vector",
       [&]() -> CKVPicture* {
         auto picture = std::make_unique<CKVVFPicture>(page);
         // The picture's own link is bound first and the picture placed afterwards: PlaceFromSize
         // receives only a point, so the size has to come from data that is already there.
         auto* link = static_cast<CKVResIfcVF*>(picture->GetLink());
         EXPECT_TRUE(link->BindFromMetafileBits(emf.data(), static_cast<int32_t>(emf.size())));
         picture->PlaceFromSize({50, 60});
         return Adopt(std::move(picture));
       }},
  };
  for (const CloneCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each clone appends to this shared list; clearing it per case makes the expected size exactly
    // 1.
    ModelContext().copiedObjects.clear();
    CKVPicture* source = c.make();
    // Three different values, so a clone that mixed up line, fill and shadow would show it.
    source->SetLineWeight(nullptr, 7);
    source->SetFillPattern(nullptr, 3);
    source->SetShadowPattern(nullptr, 2);
    CKVResourceData* data = source->GetLink()->GetData();
    ASSERT_NE(data, nullptr);
    // Read before cloning, so the test depends on the change of one use and not on how many the
    // source began with.
    const int32_t uses = data->m_useCount;
    std::unique_ptr<CKVPicture> copy = source->Clone(page, page);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKindCode(), source->GetKindCode());
    EXPECT_EQ(copy->GetLink()->GetData(), data);
    EXPECT_EQ(data->m_useCount, uses + 1);
    EXPECT_EQ(copy->GetLinePart().GetWeight(), 7);
    EXPECT_EQ(copy->GetFillPart().GetPattern(), 3);
    EXPECT_EQ(copy->GetShadowPart().GetPattern(), 2);
    EXPECT_DOUBLE_EQ(copy->GetWidthCell().GetDouble(), source->GetWidthCell().GetDouble());
    // Cloning also notes which object was copied and on which page, under the source's identity
    // and not the clone's.
    ASSERT_EQ(ModelContext().copiedObjects.size(), 1u);
    EXPECT_EQ(ModelContext().copiedObjects[0].objectId, source->GetId());
    EXPECT_EQ(ModelContext().copiedObjects[0].page, page);
    // Destroying the clone gives back its use; otherwise the data would be counted as used with no
    // picture behind it.
    copy.reset();
    EXPECT_EQ(data->m_useCount, uses);
  }
  // A picture without data copies into a picture without data.
  CKVRasterPicture* empty = Adopt(std::make_unique<CKVRasterPicture>(page));
  std::unique_ptr<CKVPicture> copy = empty->Clone(page, page);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetLink()->GetData(), nullptr);
}

TEST_F(BindingFixture, APictureDrawsItsTextAfterItsContentAndPreviewsDrawItOnce) {
  ContentPort port;
  // The shared context now points at a local object, so it has to be set back to null before this
  // test returns.
  DrawContext().measurePort = &port;
  // Metrics cached earlier, from another port, would otherwise be used for this layout. The second
  // Forget at the end keeps the fixed metrics from reaching later tests.
  TheFontMetricsCache().Forget();
  CKVTool view(254, 254, &port);
  view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
  CKVRasterPicture* picture = AddPixels();
  CKVText* text = picture->GetTextBlock();
  text->GetCharacterRow(0)->m_size.SetValue(72);
  text->SetText(u"AB", 2, nullptr);
  EXPECT_TRUE(picture->DrawContent(view, 1));
  // One image call, then one call for each of the two letters: the text lies over the picture.
  EXPECT_EQ(port.calls, std::vector<std::string>({"Dib", "Char", "Char"}));
  port.calls.clear();
  // The preview drawer must give the same three calls; drawing the text once more on its own would
  // add two.
  DefaultPreviewDrawer().DrawObject(*picture, view, 1);
  EXPECT_EQ(port.calls, std::vector<std::string>({"Dib", "Char", "Char"}));
  DrawContext().measurePort = nullptr;
  TheFontMetricsCache().Forget();
}

TEST_F(BindingFixture, APictureDrawsOnlyOnAShownLayerAndWhereTheViewPaints) {
  ContentPort port;
  CKVTool view(254, 254, &port);
  view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
  CKVRasterPicture* picture = AddPixels();  // 80..120 x 90..110
  // The first area overlaps the frame in 100..120 x 100..110, the second begins at 300 and misses
  // it. The third repeats the first on a hidden layer, so only the layer can stop that drawing.
  struct ShownCase {
    const char* name;
    RECT dirty;
    bool layerShown;
    bool drawn;
  } cases[] = {
      {"frame in the paint area", RECT{100, 100, 200, 200}, true, true},
      {"frame outside the paint area", RECT{300, 300, 400, 400}, true, false},
      {"hidden layer", RECT{100, 100, 200, 200}, false, false},
  };
  const int32_t layerId = document.AddLayer(nullptr);
  picture->SetLayer(nullptr, layerId);
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    document.FindLayerById(layerId)->SetVisible(nullptr, c.layerShown);
    // A copy per case, so dirty areas do not add up; with the first case's area left in, the
    // second would draw.
    CKVTool painting = view;
    painting.AddDirtyRect(c.dirty, true);
    port.calls.clear();
    EXPECT_EQ(picture->DrawContent(painting, 0), c.drawn);
    // The return value and the log must agree: true with exactly one image call, since this
    // picture has no text, or false with none.
    EXPECT_EQ(port.calls.size(), c.drawn ? 1u : 0u);
  }
}

}  // namespace
