/*
 * Checks pictures together with the resource data they show. A picture holds a link to an entry in
 * its document's resource table; placing it from pixels, a file, a handle or an identity binds
 * that link, and the entry's use count follows the links that were counted. Drawing goes from the
 * picture through the link to a port, and the ports here log each call as text, so tests can
 * compare what reached the device and in which order. The fixture supplies a document with one
 * page, and everything made on that page shares one table.
 */
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/cells/index_decoder.h"
#include "model/document/object_factory.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/pictures/resource_table.h"
#include "model/pictures/vector/vector_format.h"
#include "storage/bin_arch.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// A port that logs the image calls.
class ImagePort final : public RecordingPort {
 public:
  // Logs the destination box, the visible box and the image's width in pixels. Returning true
  // reports the image as drawn.
  bool DrawDib(const RECT& destination, const RECT& visible, const int* width, const int*,
               const short*, const BYTE*, const bool*, const bool*) override {
    calls.push_back("Dib " + Box(destination) + " " + Box(visible) + " " + std::to_string(*width));
    return true;
  }
  // A turned image arrives as four corner points instead of a box, so only the fact of the call is
  // logged.
  bool DrawRasterImage(const KV_DPOINT[4], const RECT&, const double*, const int*, const int*,
                       const short*, const BYTE*, const float*, const bool*, const bool*) override {
    calls.push_back("Rotated");
    return true;
  }
};

// Drawing flag: the picture is drawn wherever the view's paint area lies.
constexpr int32_t kWholeView = 1;

struct PictureFixture : ::testing::Test {
  // The uuid context is reached through a free function and is not part of the document, so it is
  // reset before and after each test to keep one test's state out of the next. In between, its
  // folder is the temp directory.
  PictureFixture() {
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  ~PictureFixture() override { ResetUuidContext(); }
  CKVResourceTable& Table() { return document.GetResources(); }
  // A raster picture of 2 x 1 pixels on the page; it belongs to the page.
  CKVRasterPicture* AddRaster(KV_DPOINT size, double angle) {
    auto picture = std::make_unique<CKVRasterPicture>(page);
    const uint8_t pixels[8] = {1, 2, 3, 255, 4, 5, 6, 255};
    // The picture is centred on (100, 100); its size is in model units and independent of the 2 x
    // 1 pixels, and the angle is in radians.
    EXPECT_TRUE(picture->PlaceFromPixels(pixels, 8, {100, 100}, size, 2, 1, 8, angle));
    CKVRasterPicture* added = picture.get();
    page->AppendPaint(std::move(picture));
    return added;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST_F(PictureFixture, KindsCastsAndExportTypes) {
  struct KindCase {
    int32_t kind;
    int32_t exportType;
    int32_t dataKind;
  } cases[] = {{kKindRasterPicture, 6, CKVResourceID::kKindRaster},
               {kKindVFPicture, 5, CKVResourceID::kKindVector},
               {kKindMFPicture, 7, CKVResourceID::kKindMetafile},
               {kKindPictPicture, 8, CKVResourceID::kKindPict}};
  for (const KindCase& c : cases) {
    // The factory returns the base type, owned here by the unique_ptr. The page is passed as
    // owner, which is how the picture finds the document's table.
    std::unique_ptr<CKVObject> object = CreateObjectByKind(c.kind, page);
    ASSERT_NE(object, nullptr) << c.kind;
    CKVPicture* picture = object->AsPicture();
    ASSERT_NE(picture, nullptr) << c.kind;
    EXPECT_EQ(picture->GetKindCode(), c.kind);
    EXPECT_TRUE(picture->IsKindOf(kKindPicture));
    EXPECT_EQ(picture->GetExportType(), c.exportType);
    EXPECT_EQ(picture->GetResourceTable(), &Table());  // the owner's document's table
    ASSERT_NE(picture->GetLink(), nullptr);
    // Each cast must give a pointer for its own kind and null for the other three.
    EXPECT_EQ(object->AsRasterPicture() != nullptr, c.kind == kKindRasterPicture);
    EXPECT_EQ(object->AsVFPicture() != nullptr, c.kind == kKindVFPicture);
    EXPECT_EQ(object->AsMFPicture() != nullptr, c.kind == kKindMFPicture);
    EXPECT_EQ(object->AsPictPicture() != nullptr, c.kind == kKindPictPicture);
  }
  CKVShape shape(page);
  EXPECT_EQ(shape.AsPicture(), nullptr);
  // Without an owner there is no document and so no table to link to. GetLink gives null and
  // drawing reports false.
  CKVRasterPicture orphan(nullptr);
  EXPECT_EQ(orphan.GetLink(), nullptr);
  CKVTool view(254, 254, nullptr);
  EXPECT_FALSE(orphan.DrawContent(view, 0));
}

TEST_F(PictureFixture, ImportingAnUnchangedFileTwiceSharesOneEntry) {
  // A plain Windows metafile: 100 x 100 model units whatever its content.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kv_import.wmf";
  std::vector<uint8_t> bytes = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The temporary stream closes at the end of this statement, so all 18 bytes are on disk before
  // the import reads the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 18);
  const std::string text = path.string();
  const std::u16string name(text.begin(), text.end());
  auto first = NewMFPictureFromFile(name, page, nullptr, {500, 400});
  auto second = NewMFPictureFromFile(name, page, nullptr, {0, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both pictures link to the same entry, so the second import raises the use count to 2 instead
  // of adding data.
  ASSERT_EQ(Table().GetEntries().size(), 1u);
  EXPECT_EQ(Table().GetEntries()[0]->m_useCount, 2);
  EXPECT_EQ(Table().GetEntries()[0]->m_sourceLength, 18);
  EXPECT_EQ(first->GetWidthCell().GetDouble(), 100);
  // The given point becomes the pin, and the local pin is half the width, 100 / 2 = 50, so the
  // picture is centred on that point.
  EXPECT_EQ(first->GetWorldPin().x, 500);
  EXPECT_EQ(first->GetLocPinXCell().GetDouble(), 50);

  // A changed file is new data.
  bytes.push_back(0);
  // One more byte makes the length 19 instead of 18. The import adds a second entry, and the first
  // stays for the two pictures that use it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 19);
  auto third = NewMFPictureFromFile(name, page, nullptr, {0, 0});
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Table().GetEntries().size(), 2u);
  // A file that cannot be found gives null, not an empty picture.
  EXPECT_EQ(NewMFPictureFromFile(name + u".gone", page, nullptr, {0, 0}), nullptr);
  std::filesystem::remove(path);
}

TEST_F(PictureFixture, RasterPicturesDrawFlatOrTurnedAndDamagedOnesDrawNothing) {
  ImagePort port;
  CKVTool view(254, 254, &port);
  view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
  CKVRasterPicture* flat = AddRaster({40, 20}, 0.0);
  // Pattern 0 turns the shadow off, so the image is the only call in the log.
  flat->SetShadowPattern(nullptr, 0);
  EXPECT_TRUE(flat->DrawContent(view, kWholeView));
  ASSERT_EQ(port.calls.size(), 1u);
  // A 40 x 20 picture around (100, 100) runs from 80 to 120 across and from 90 to 110 down.
  // Nothing is clipped, so both boxes agree; the final 2 is the width in pixels.
  EXPECT_EQ(port.calls[0], "Dib 80,90,120,110 80,90,120,110 2");
  // The angle is pi / 6, or 30 degrees. A turned picture cannot be given as an upright box and
  // takes the other port call.
  CKVRasterPicture* turned = AddRaster({40, 20}, 0.5235987755982988);
  turned->SetShadowPattern(nullptr, 0);
  EXPECT_TRUE(turned->DrawContent(view, kWholeView));
  EXPECT_EQ(port.calls.back(), "Rotated");

  // A size whose rows would overflow is refused and the image stays as it was.
  auto& data = static_cast<CKVResDataRaster&>(*flat->GetLink()->GetData());
  const uint8_t few[3] = {};
  // Each row would take 4,000,000 x 4 = 16,000,000 bytes, and 4,000,000 such rows come to 6.4e13,
  // far beyond 32 bits. Only 3 bytes are supplied. The draw below shows that the earlier pixels
  // are still in place.
  EXPECT_FALSE(data.SetPixels(few, 3, 4000000, 4000000, 16000000));
  port.calls.clear();
  EXPECT_TRUE(flat->DrawContent(view, kWholeView));
  EXPECT_EQ(port.calls.size(), 1u);
}

TEST_F(PictureFixture, ARasterShadowIsTheFrameMovedByTheShadowOffsetUnderTheImage) {
  ImagePort port;
  CKVTool view(254, 254, &port);
  view.SetVisibleArea(RECT{0, 0, 1000, 1000}, true);
  document.SetShadowOffset(5, 7, false);
  CKVRasterPicture* picture = AddRaster({40, 20}, 0.0);
  picture->SetShadowPattern(nullptr, 1);
  EXPECT_TRUE(picture->DrawContent(view, kWholeView));
  ASSERT_EQ(port.calls.size(), 2u);
  // The reference points into the log and must not be used once the log is cleared below.
  const std::string& shadow = port.calls[0];
  EXPECT_EQ(shadow.rfind("Polygon ", 0), 0u) << shadow;
  // The frame 80,90 to 120,110 moved by (5, 7) gives 85,97 to 125,117. The first corner is
  // repeated to close the outline.
  EXPECT_NE(shadow.find(" 85,97 125,97 125,117 85,117 85,97"), std::string::npos) << shadow;
  EXPECT_EQ(port.calls[1].rfind("Dib ", 0), 0u);

  // Outside the view's paint area nothing is drawn.
  port.calls.clear();
  // The visible area set above covers the picture, yet without kWholeView the draw reports false
  // and logs neither image nor shadow.
  EXPECT_FALSE(picture->DrawContent(view, 0));
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(PictureFixture, RemappedHandlesRePointTheLinkAndUsageMarksFollowPictures) {
  CKVRasterPicture* picture = AddRaster({10, 10}, 0.0);
  const int32_t handle = picture->GetLink()->GetHandle();
  CKVRasterPicture* other = AddRaster({10, 10}, 0.0);
  const int32_t otherHandle = other->GetLink()->GetHandle();
  // Each pair maps an old handle to a new one. The picture's own handle is not among the old ones
  // here, so nothing changes and the result is false.
  EXPECT_FALSE(picture->RemapResource({{otherHandle + 5, otherHandle}}));
  // Only the second pair applies. In the first, the picture's handle is the new value, which does
  // not count as a match.
  EXPECT_TRUE(picture->RemapResource({{otherHandle + 5, handle}, {handle, otherHandle}}));
  EXPECT_EQ(picture->GetLink()->GetData(), other->GetLink()->GetData());

  // A picture assigned from another shares its data.
  CKVRasterPicture copy(page);
  ASSERT_TRUE(copy.AssignFrom(*other));
  EXPECT_EQ(copy.GetLink()->GetData(), other->GetLink()->GetData());
  // The two uses are other and copy. The remapped picture points at this data as well, but
  // remapping moved its link without counting a use.
  EXPECT_EQ(other->GetLink()->GetData()->m_useCount, 2);

  Table().ClearMarks();
  Table().MarkUsedBy(other);
  EXPECT_EQ(Table().CountMarkedUsed(), 1);
  EXPECT_TRUE(Table().FindByHandle(otherHandle)->IsUsed());
  EXPECT_FALSE(Table().FindByHandle(handle)->IsUsed());
  // Put the link back so both pictures release what they counted.
  picture->RemapResource({{otherHandle, handle}});
}

TEST_F(PictureFixture, VectorPicturesPlayTheirBoundList) {
  auto data = std::make_unique<CKVResDataVF>();
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  list->m_size = {10, 10};
  list->BeginRecording();
  list->MoveTo(KV_DPOINT{0, 0});
  list->LineTo(KV_DPOINT{10, 10});
  list->EndRecording();
  data->SetList(std::move(list));
  CKVResourceID id;
  id.AssignId(*data);
  // Add takes ownership and leaves data empty, so the identity is read back from the table entry
  // through the handle.
  const int32_t handle = Table().Add(std::move(data));
  CKVResourceID identity;
  identity.AssignId(*Table().FindByHandle(handle));
  // The picture is found by identity, not by handle, and takes its size from the list's m_size of
  // 10 x 10.
  auto picture = NewVFPicture(identity, page, nullptr, {50, 50});
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetWidthCell().GetDouble(), 10);
  RecordingPort port;
  CKVTool view(254, 254, &port);
  EXPECT_TRUE(picture->DrawContent(view, kWholeView));
  EXPECT_FALSE(port.calls.empty());  // the outline's device lines
  CKVResourceID unknown;
  unknown.m_name = u"no such picture";
  // An identity that matches no entry gives null.
  EXPECT_EQ(NewVFPicture(unknown, page, nullptr, {0, 0}), nullptr);
}

}  // namespace

namespace {

TEST_F(PictureFixture, PictPicturesPlayTheVectorConversionOfTheirData) {
  auto pict = std::make_unique<CKVResDataPICT>();
  pict->m_bytes = {1, 2, 3};
  pict->m_size = {10, 10};
  auto conversion = std::make_unique<CKVResDataVF>();
  auto list = std::make_unique<CKVVectorFormat>(1.0);
  list->m_size = {10, 10};
  list->BeginRecording();
  list->LineTo(KV_DPOINT{10, 10});
  list->EndRecording();
  conversion->SetList(std::move(list));
  // The conversion belongs to the PICT data and has no table entry of its own. Drawing plays this
  // list, not the three bytes above.
  pict->m_vector = std::move(conversion);
  const int32_t handle = Table().Add(std::move(pict));

  auto picture = std::make_unique<CKVPictPicture>(page);
  ASSERT_TRUE(picture->BindByHandleAndPlace(handle, {20, 20}));
  ASSERT_TRUE(picture->RefreshFromResource());
  auto& data = static_cast<CKVResDataPICT&>(*Table().FindByHandle(handle));
  // The player's link points at the very object the PICT data owns, not at a copy.
  EXPECT_EQ(picture->GetPlayer()->GetLink()->GetData(), data.m_vector.get());
  EXPECT_TRUE(data.m_vector->IsEqual(data));  // the conversion carries the PICT's identity
  RecordingPort port;
  CKVTool view(254, 254, &port);
  EXPECT_TRUE(picture->DrawContent(view, kWholeView));
  EXPECT_FALSE(port.calls.empty());
  picture.reset();  // the player lets go of the conversion; the PICT data keeps it
  EXPECT_NE(data.m_vector, nullptr);
  EXPECT_EQ(data.m_useCount, 1);  // the use Add counted
}

TEST_F(PictureFixture, AStoredLinkBindsByItsHandleWhenRead) {
  CKVRasterPicture* picture = AddRaster({10, 10}, 0.0);
  CKVBinArch store;
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  // The qualified call skips overrides and stores just the resource part of the picture.
  picture->CKVResource::Serialize(store);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  store.GetMemoryBuffer(&block, &size);
  // The block belongs to the archive, so it is copied before the archive closes.
  const std::vector<uint8_t> bytes(block, block + size);
  store.Close();
  CKVRasterPicture loaded(page);
  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad,
                                     nullptr));
  // The loaded picture sits on the same page, so the stored handle is looked up in the same table
  // and finds the same entry. Unlike a remap, this counts a use, which makes two.
  loaded.CKVResource::Serialize(load);
  EXPECT_EQ(loaded.GetLink()->GetData(), picture->GetLink()->GetData());
  EXPECT_EQ(picture->GetLink()->GetData()->m_useCount, 2);
}

}  // namespace
