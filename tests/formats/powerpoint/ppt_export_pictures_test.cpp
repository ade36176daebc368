// Pictures made in memory for the presentation: JPEG bytes of pixel rows laid on white, and the
// background page rendered once for every slide that shows it.
#include <gtest/gtest.h>

#include "formats/powerpoint/export/ppt_export_pictures.h"
#include "render/raster_lib_qt.h"
#include "tests/formats/powerpoint/ppt_export_fixture.h"

namespace {

class PptExportPictures : public ::testing::Test {
 protected:
  void SetUp() override { InstallRasterLib(); }
};

}  // namespace

TEST_F(PptExportPictures, JpegTakesFourBytesAPixelOfEachRowOnWhite) {
  // 2 x 2 pixels in rows of 12 bytes: the 4 bytes past each row's pixels are not the picture's.
  std::vector<uint8_t> padded(24, 0xEE);
  std::vector<uint8_t> other(24, 0x11);
  for (std::vector<uint8_t>* rows : {&padded, &other}) {
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) {
        uint8_t* p = rows->data() + 12 * y + 4 * x;
        // The first pixel transparent black, the others opaque white.
        const bool clear = x == 0 && y == 0;
        p[0] = p[1] = p[2] = clear ? 0 : 255;
        p[3] = clear ? 0 : 255;
      }
    }
  }
  const std::vector<uint8_t> jpeg = EncodePptJpeg(padded.data(), 2, 2, 12);
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  EXPECT_EQ(EncodePptJpeg(other.data(), 2, 2, 12), jpeg) << "the padding is not read";
  std::vector<uint8_t> white(16, 255);
  EXPECT_EQ(EncodePptJpeg(white.data(), 2, 2, 8), jpeg) << "a transparent pixel shows the white paper";
  EXPECT_TRUE(EncodePptJpeg(white.data(), 2, 2, 7).empty()) << "rows shorter than their pixels";
  EXPECT_TRUE(EncodePptJpeg(nullptr, 2, 2, 8).empty());
  EXPECT_TRUE(EncodePptJpeg(white.data(), 0, 2, 8).empty());
}

TEST_F(PptExportPictures, SlidesOfOneBackgroundPageShareItsPicture) {
  PptExported drawing;
  auto background = CKVPage::CreatePage(drawing.document.NewPageId(), &drawing.document);
  CKVPage* back = background.get();
  drawing.document.AppendPage(std::move(background));
  drawing.AddShape(back, {500, 500}, 300, 200);
  auto second = CKVPage::CreatePage(drawing.document.NewPageId(), &drawing.document);
  CKVPage* page2 = second.get();
  drawing.document.AppendPage(std::move(second));
  ASSERT_TRUE(drawing.document.SetPageIsBackground(1, true, false));
  drawing.page->SetBackgroundId(back->GetId());
  page2->SetBackgroundId(back->GetId());
  ASSERT_TRUE(drawing.Export());
  // Slides 1 and 3 show the background page's picture first; slide 2 is the background page.
  for (size_t slide : {0u, 2u}) {
    const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(slide);
    ASSERT_FALSE(shapes.empty()) << slide;
    EXPECT_EQ(drawing.ShapeAtom(*shapes[0]).type, 75u) << slide;
    EXPECT_EQ(drawing.Property(*shapes[0], 0x0104), 1u) << slide;
  }
  const PptRecordNode* store = drawing.records[0].Find(0xF001);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->children.size(), 1u) << "one JPEG for both slides";
  const std::vector<uint8_t> pictures = drawing.exporter->PicturesStream().Bytes();
  ASSERT_GT(pictures.size(), 25u);
  EXPECT_EQ(PptExportBytes{pictures}.U16(2), 0xF01Du);
  EXPECT_EQ(pictures[25], 0xFF);
  EXPECT_EQ(pictures[26], 0xD8);
}
