// Vector pictures and embedded objects exported as Flash objects: a picture's drawing arrives as
// shapes inside a Flash group, and the document keeps nothing of the conversion.
#include <gtest/gtest.h>

#include <memory>

#include "formats/export/flash_export_params.h"
#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_group.h"
#include "formats/flash/flash_movie.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/export/picture_conversion.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/resource_table.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "storage/compound/compound_file_writer.h"
#include "tests/formats/flash/flash_test_shapes.h"
#include "tests/model/pictures/vector/emf_builder.h"

namespace {

struct FlashVectorPictureDrawing {
  // The in-memory store is installed before the export parameters are created, so that settings
  // they read don't come from the machine's own. The page belongs to the document; `page` only
  // points to it.
  FlashVectorPictureDrawing() {
    kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
    params = std::make_unique<FlashExportParams>();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  // Runs in the reverse order of the constructor: the parameters go while the store is still
  // installed.
  ~FlashVectorPictureDrawing() {
    params.reset();
    kvplatform::SetCurrentUserSettings(nullptr);
  }

  // A filled rectangle with its corner at `corner`, not yet on the page.
  std::unique_ptr<CKVShape> Rectangle(KV_DPOINT corner, double w, double h) {
    return MakeFlashTestRectangle(page, document, corner, w, h);
  }

  // The bytes an embedded object is stored with: the item's header, then a storage caching the
  // metafile as its presentation (standard format, no target device, extent in 0.01 mm).
  static std::vector<uint8_t> StoredItemWithMetafile(const std::vector<uint8_t>& emf) {
    std::vector<uint8_t> presentation;
    auto put = [&](uint32_t v) {
      // Writes the lowest byte first, as the format requires: 2000 is 0x7D0 and becomes D0 07 00
      // 00.
      for (int i = 0; i < 4; ++i) presentation.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Nine values and the metafile's size make 40 bytes ahead of the metafile. The extent of 2000
    // by 1000 is 20 by 10 mm, the same 2:1 shape as the box in which the test places the object.
    for (uint32_t v : {0xFFFFFFFFu, 3u, 4u, 1u, 0xFFFFFFFFu, 0u, 0u, 2000u, 1000u}) put(v);
    put(static_cast<uint32_t>(emf.size()));
    presentation.insert(presentation.end(), emf.begin(), emf.end());
    KVCompoundFileWriter storage;
    // The stream name starts with the character 2. The hex escape ends there because the O after
    // it isn't a hex digit.
    storage.AddStream(u"\x02OlePres000", presentation);
    std::vector<uint8_t> file;
    storage.Build(file);
    // Seven bytes stand in front, so the compound file starts at offset 7 of the stored item.
    std::vector<uint8_t> item = {1, 2, 3, 4, 5, 6, 7};
    item.insert(item.end(), file.begin(), file.end());
    return item;
  }

  std::unique_ptr<CFlashMovie> Build() {
    // The exporter lives only for this call, while the movie it returns is examined afterwards.
    CFlashExport run;
    return run.BuildMovie(document, *params, nullptr);
  }

  CKVDocument document;
  CKVPage* page = nullptr;
  std::unique_ptr<FlashExportParams> params;
};

}  // namespace

TEST(FlashVectorPictures, APicturesDrawingBecomesShapesOfAFlashGroup) {
  FlashVectorPictureDrawing d;
  std::unique_ptr<CKVShape> source = d.Rectangle({100, 200}, 300, 150);
  std::unique_ptr<CKVPaint> picture = ConvertPaintToVFPicture(*source);
  // The source is cleared before the export, so whatever is drawn has to come from the converted
  // picture.
  source->Clear(false);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->AsVFPicture(), nullptr);
  d.page->AppendPaint(std::move(picture));
  // Taken after the picture has joined the page and before the export, so that a difference later
  // can only come from the export.
  const int32_t paints = d.page->GetPaintCount();
  const int32_t resources = d.document.GetResources().GetNextHandle();
  const size_t entries = d.document.GetChangeTracker()->GetEntryCount();

  auto movie = d.Build();
  ASSERT_TRUE(movie);
  const auto& clips = movie->PageFrames()[0]->Clips();
  // The clip list is flat: it holds the group and, after it, the group's child. The child is the
  // same object in both places, which the pointer comparison below checks.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->GetKind(), 1);
  ASSERT_EQ(static_cast<const CFlashGroup*>(clips[0].get())->Children().size(), 1u);
  EXPECT_EQ(static_cast<const CFlashGroup*>(clips[0].get())->Children()[0], clips[1].get());
  // The rectangle where it was drawn: an outline, no bitmap.
  const CFlashObject& shape = *clips[1];
  EXPECT_EQ(shape.GetKind(), 0);
  ASSERT_FALSE(shape.Paths().empty());
  const auto& outline = shape.Paths()[0]->m_path;
  ASSERT_GE(outline.Size(), 4u);
  // Starts from values far outside the drawing, so the first segment replaces all four. Taking
  // only the segment ends is enough for a rectangle, whose sides are straight.
  double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
  for (const auto& segment : outline.Segments()) {
    const KV_DPOINT end = segment.GetEnd();
    xmin = std::min(xmin, end.x);
    xmax = std::max(xmax, end.x);
    ymin = std::min(ymin, end.y);
    ymax = std::max(ymax, end.y);
  }
  // The rectangle starts at (100, 200) and measures 300 by 150, so it must reach from 100 to 400
  // and from 200 to 350.
  EXPECT_NEAR(xmin, 100, 1e-3);
  EXPECT_NEAR(xmax, 400, 1e-3);
  EXPECT_NEAR(ymin, 200, 1e-3);
  EXPECT_NEAR(ymax, 350, 1e-3);
  // The temporary group never joined the document.
  EXPECT_EQ(d.page->GetPaintCount(), paints);
  EXPECT_EQ(d.document.GetResources().GetNextHandle(), resources);
  EXPECT_EQ(d.document.GetChangeTracker()->GetEntryCount(), entries);
  // The checks above concern the collected objects; this also runs the step that turns them into
  // the movie's tags.
  movie->Build();
}

TEST(FlashVectorPictures, AnEmbeddedObjectShowsTheDrawingOfItsCachedMetafile) {
  FlashVectorPictureDrawing d;
  std::unique_ptr<CKVOlePaint> ole = CKVOlePaint::CreateOlePaint(d.page, d.document.NewObjectId());
  ASSERT_NE(ole, nullptr);
  ole->GetItem()->SetStoredBytes(FlashVectorPictureDrawing::StoredItemWithMetafile(BlackRectangleEmf()));
  CKVPlaceObject::Placement placement;
  placement.pinX = 500;
  placement.pinY = 400;
  placement.width = 200;
  placement.height = 100;
  // The local pin is half the size, so the box is centred on (500, 400) and covers 400 to 600 by
  // 350 to 450.
  placement.locPinX = 100;
  placement.locPinY = 50;
  ole->SetPlacementDirect(placement);
  ole->UpdateLocalFrame();
  d.page->AppendPaint(std::move(ole));
  const int32_t paints = d.page->GetPaintCount();
  const int32_t resources = d.document.GetResources().GetNextHandle();
  const size_t entries = d.document.GetChangeTracker()->GetEntryCount();
  auto movie = d.Build();
  ASSERT_TRUE(movie);
  // Showing the metafile must not leave an entry in the document's change tracker.
  EXPECT_EQ(d.document.GetChangeTracker()->GetEntryCount(), entries);
  const auto& clips = movie->PageFrames()[0]->Clips();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->GetKind(), 1);
  // The rectangle drawn from 2 to 8 of the metafile's 10 units, over the object's box.
  ASSERT_FALSE(clips[1]->Paths().empty());
  double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
  for (const auto& segment : clips[1]->Paths()[0]->m_path.Segments()) {
    const KV_DPOINT end = segment.GetEnd();
    xmin = std::min(xmin, end.x);
    xmax = std::max(xmax, end.x);
    ymin = std::min(ymin, end.y);
    ymax = std::max(ymax, end.y);
  }
  // Two tenths of a width of 200 is 40, so the left edge lies at 400 + 40 = 440 and the right one
  // at 400 + 160 = 560. Vertically the same shares of 100 give 370 and 430. One unit of tolerance
  // covers the rounding of the metafile's coordinates.
  EXPECT_NEAR(xmin, 440, 1) << xmax << " " << ymin << " " << ymax;
  EXPECT_NEAR(xmax, 560, 1);
  EXPECT_NEAR(ymin, 370, 1);
  EXPECT_NEAR(ymax, 430, 1);
  EXPECT_EQ(d.page->GetPaintCount(), paints);
  EXPECT_EQ(d.document.GetResources().GetNextHandle(), resources);
}

TEST(FlashVectorPictures, EmbeddedObjectsWithoutAPresentationAreLeftOut) {
  FlashVectorPictureDrawing d;
  const std::vector<std::vector<uint8_t>> items = {
      {},                                    // nothing stored
      {1, 2, 3, 4, 5, 6, 7, 0xD0, 0xCF},     // a header and a cut compound file
      std::vector<uint8_t>(700, 0xD0),       // no compound file at all
  };
  for (const auto& bytes : items) {
    std::unique_ptr<CKVOlePaint> ole = CKVOlePaint::CreateOlePaint(d.page, d.document.NewObjectId());
    ASSERT_NE(ole, nullptr);
    ole->GetItem()->SetStoredBytes(bytes);
    d.page->AppendPaint(std::move(ole));
  }
  // Added after the three unusable objects, so the export has to get past each of them and still
  // reach an ordinary shape.
  d.page->AppendPaint(d.Rectangle({10, 10}, 50, 50));
  const int32_t resources = d.document.GetResources().GetNextHandle();
  auto movie = d.Build();
  ASSERT_TRUE(movie);
  // The one clip is the rectangle. An object that can't be drawn must not leave an empty group
  // behind, as that would be counted here.
  ASSERT_EQ(movie->PageFrames()[0]->Clips().size(), 1u);
  EXPECT_EQ(movie->PageFrames()[0]->Clips()[0]->GetKind(), 0);
  // Failed attempts must not use up resource handles either.
  EXPECT_EQ(d.document.GetResources().GetNextHandle(), resources);
}
