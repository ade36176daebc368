// The page preview and the object icon drawn into real images: their size, the border and
// paper colours, and where the drawing lands.
#include "model/drawables/shapes/shape.h"
#include "render/preview_renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/device_types.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "render/ports/port_dc.h"
#include "storage/preview_block.h"
#include "tests/render/pixel_colors.h"

namespace {


// Draws each object as a black box over the bounds it is given, and logs the pages it draws.
class BoxDrawer final : public KVPreviewDrawer {
 public:
  // A page without an entry in `pageBoxes` is logged but leaves the paper blank, so a test can
  // check the page order alone. The logs are mutable because the drawer interface is const.
  void DrawPage(CKVPage& page, CKVTool& tool, int32_t) const override {
    pagesDrawn.push_back(page.GetId());
    const auto box = pageBoxes.find(&page);
    if (box != pageBoxes.end()) Fill(tool, box->second);
  }
  void DrawObject(CKVPaint& object, CKVTool& tool, int32_t flags) const override {
    flagsSeen.push_back(flags);
    // Unlike a page, an object must have an entry: `at` throws for one that has none, here and in
    // AddToBounds.
    Fill(tool, objectBoxes.at(&object));
  }
  // Widens the bounds and never shrinks them, so with several objects the result covers all their
  // boxes.
  void AddToBounds(CKVPaint& object, KV_DRECT& bounds) const override {
    const KV_DRECT& box = objectBoxes.at(&object);
    bounds.left = std::min(bounds.left, box.left);
    bounds.top = std::min(bounds.top, box.top);
    bounds.right = std::max(bounds.right, box.right);
    bounds.bottom = std::max(bounds.bottom, box.bottom);
  }

  std::map<const CKVPage*, KV_DRECT> pageBoxes;
  // Keyed by address, so an entry must be removed when its object dies, or a later object at the
  // same address would find it.
  std::map<const CKVPaint*, KV_DRECT> objectBoxes;
  mutable std::vector<int32_t> pagesDrawn;
  mutable std::vector<int32_t> flagsSeen;

 private:
  static void Fill(CKVTool& tool, const KV_DRECT& box) {
    // Goes through the tool's own mapping from model to device, so where the black lands shows the
    // scale and offset the renderer has set.
    tool.m_port->FillSolidRectR(tool.ModelToDeviceRect(box, true), 0x000000);
  }
};

// The smallest rectangle holding every black pixel; empty when there is none.
QRect BlackBox(const QImage& image) {
  // Starts null, and uniting a null rectangle with another gives the other, so the first black
  // pixel becomes the whole box.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // An exact match: a pixel blended at an edge does not count, so the box holds fully black
      // pixels.
      if (image.pixel(x, y) == kBlack) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

struct PreviewFixture : ::testing::Test {
  PreviewFixture() {
    EnsureGuiApplication();
    auto owned = std::make_unique<CKVPage>();
    // Taken before ownership moves to the document, and good for as long as the document keeps the
    // page.
    page = owned.get();
    document.AppendPage(std::move(owned));
  }
  CKVDocument document;
  CKVPage* page = nullptr;
  BoxDrawer drawer;
};

TEST_F(PreviewFixture, AnUprightPageIsCentredOnPaperInsideTheButtonFace) {
  const RECT area{0, 0, 2100, 2970};
  const int size[2] = {128, 128};
  drawer.pageBoxes[page] = KV_DRECT{0, 0, 1050, 1485};  // the top-left quarter of the paper
  const QImage image = RenderPreviewBitmap(&document, nullptr, &area, size, drawer);
  ASSERT_EQ(image.size(), QSize(128, 128));
  // 2100 x 2970 fits 128 high and about 90.5 wide: the paper runs from x 18 to 107.
  const int y = 100;
  // Row 100 is below the black quarter, which ends near row 64, so this row shows just the border
  // and the paper.
  EXPECT_EQ(image.pixel(17, y), kButtonFace);
  EXPECT_EQ(image.pixel(18, y), kWhite);
  EXPECT_EQ(image.pixel(107, y), kWhite);
  EXPECT_EQ(image.pixel(108, y), kButtonFace);
  EXPECT_EQ(image.pixel(127, 0), kButtonFace);
  EXPECT_EQ(image.pixel(60, 0), kBlack);  // drawn with the same offset
  const QRect quarter = BlackBox(image);
  EXPECT_EQ(quarter.left(), 18);
  EXPECT_EQ(quarter.top(), 0);
  // Half of the paper's 90.5 x 128 pixels is 45.25 x 64; the tolerance of one allows for rounding
  // at the edges.
  EXPECT_NEAR(quarter.width(), 45, 1);
  EXPECT_NEAR(quarter.height(), 64, 1);
}

TEST_F(PreviewFixture, TheDocumentPageIsTheDefaultAreaAndItsBackgroundIsDrawnFirst) {
  auto owned = std::make_unique<CKVPage>();
  CKVPage* front = owned.get();
  document.AppendPage(std::move(owned));
  page->SetBackground(true);
  // The link is by id, and the background is found through the document, to which both pages were
  // appended.
  front->SetBackgroundId(page->GetId());
  const int size[2] = {128, 128};
  const QImage image = RenderPreviewBitmap(&document, front, nullptr, size, drawer);
  ASSERT_EQ(image.size(), QSize(128, 128));
  EXPECT_EQ(drawer.pagesDrawn, (std::vector<int32_t>{page->GetId(), front->GetId()}));
  // The whole page is drawn: the paper spans the full height or width.
  const bool upright = document.GetPageHeight() >= document.GetPageWidth();
  // An upright page reaches rows 0 and 127; for a wide one the middle row is read instead, as its
  // paper does not fill the height. Neither page has a box, so the paper stays white.
  EXPECT_EQ(image.pixel(64, upright ? 0 : 64), kWhite);
  EXPECT_EQ(image.pixel(64, upright ? 127 : 64), kWhite);
}

TEST_F(PreviewFixture, TheDefaultDrawerDrawsTheTextsOfThePage) {
  auto owned = std::make_unique<CKVShape>(page);
  CKVPlaceObject::Placement placement;
  placement.width = 1600.0;
  placement.height = 600.0;
  // The pin is the middle of the 2100 x 2970 area and the local pin the middle of the 1600 x 600
  // shape, which centres the shape on the paper.
  placement.pinX = 1050.0;
  placement.pinY = 1485.0;
  placement.locPinX = 800.0;
  placement.locPinY = 300.0;
  owned->SetPlacementDirect(placement);
  CKVShape* shape = owned.get();
  page->AppendPaint(std::move(owned));
  CKVText& text = *shape->GetTextBlock();
  const std::u16string chars = u"Preview";
  text.SetText(chars.data(), static_cast<int32_t>(chars.size()), nullptr);
  // The preview is drawn at 128 / 2970, about 0.043, so small text would shrink until no pixel was
  // clearly red.
  text.GetCharacterRow(0)->SetSize(96);
  text.GetCharacterRow(0)->GetColorCell().SetValue(KV_COLOR::FromRgb(0x0000FF));
  text.GetWidthCell().SetValue(1600.0);
  // Comes after the text, size and width are set, so that no advances from before those changes
  // are used.
  text.InvalidateCharAdvances();

  const RECT area{0, 0, 2100, 2970};
  const int size[2] = {128, 128};
  const QImage image = RenderPreviewBitmap(&document, nullptr, &area, size);
  ASSERT_EQ(image.size(), QSize(128, 128));
  int red = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const QColor c(image.pixel(x, y));
      // The limits are loose because glyph edges blend with the paper at this scale. White, black
      // and the grey border all fail them, as their channels are equal or nearly so.
      if (c.red() > 150 && c.green() < 120 && c.blue() < 120) ++red;
    }
  }
  EXPECT_GT(red, 0);
  text.Clear(false);
}

TEST_F(PreviewFixture, NothingIsMadeWithoutAPageOrForAnUnreasonableSize) {
  // At four bytes a pixel this would take 40 GB, so it has to be refused before an image is made.
  const int huge[2] = {100000, 100000};
  const int empty[2] = {0, 128};
  EXPECT_TRUE(RenderPreviewBitmap(&document, nullptr, nullptr, huge, drawer).isNull());
  EXPECT_TRUE(RenderPreviewBitmap(&document, nullptr, nullptr, empty, drawer).isNull());
  // Left equals right, so the area has no width to derive a scale from.
  const RECT flat{10, 10, 10, 500};
  EXPECT_TRUE(RenderPreviewBitmap(&document, nullptr, &flat, nullptr, drawer).isNull());
  CKVDocument noPages;
  EXPECT_TRUE(RenderPreviewBitmap(&noPages, nullptr, nullptr, nullptr, drawer).isNull());
  EXPECT_TRUE(RenderPreviewBitmap(nullptr, nullptr, nullptr, nullptr, drawer).isNull());
}

TEST_F(PreviewFixture, TheStoredDocumentPreviewIsTheFirstPageAt128Square) {
  const auto preview = RenderDocumentPreview(&document, drawer);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->width, 128);
  EXPECT_EQ(preview->height, 128);
  EXPECT_EQ(preview->pixels.size(), 128u * 128u * 4u);
  EXPECT_EQ(drawer.pagesDrawn, std::vector<int32_t>{page->GetId()});
  CKVDocument noPages;
  EXPECT_EQ(RenderDocumentPreview(&noPages, drawer), nullptr);
}

TEST_F(PreviewFixture, ThePreviewIsStoredAsBlueGreenRedRows) {
  QImage image(2, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, 0xFF102030);
  image.setPixel(1, 0, 0xFFA0B0C0);
  const auto bitmap = PreviewBitmapFromImage(image);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 2);
  EXPECT_EQ(bitmap->height, 1);
  ASSERT_EQ(bitmap->pixels.size(), 8u);
  EXPECT_EQ(bitmap->pixels[0], 0x30);
  EXPECT_EQ(bitmap->pixels[1], 0x20);
  EXPECT_EQ(bitmap->pixels[2], 0x10);
  // Offset 4 starts the second pixel, and its red is two bytes further on. For the first pixel
  // 0xFF102030 the order is 30, 20, 10.
  EXPECT_EQ(bitmap->pixels[6], 0xA0);
  EXPECT_EQ(PreviewBitmapFromImage(QImage()), nullptr);
}

// `box` is in model units and `drawn` is where its black must land, in icon pixels.
struct IconCase {
  const char* name;
  KV_DRECT box;
  QRect drawn;
};

TEST_F(PreviewFixture, ObjectsFillTheIconsTwentySixPixelSquareAspectKept) {
  // The longer side is scaled to 26 pixels and the shorter one is centred. For the 2000 x 1000 box
  // that gives 13 rows and 6.5 to spare above, so from the square's top at 2 it starts at 8.5,
  // drawn as row 9.
  const IconCase cases[] = {
      {"square", {0, 0, 1000, 1000}, QRect(2, 2, 26, 26)},
      {"two to one", {0, 0, 2000, 1000}, QRect(2, 9, 26, 13)},
      // Margins are whole model units, so here the column rounds to start a pixel earlier.
      {"one to two, away from the origin", {500, -300, 1000, 700}, QRect(8, 2, 13, 26)},
  };
  for (const IconCase& test : cases) {
    SCOPED_TRACE(test.name);
    CKVPaint object;
    drawer.objectBoxes[&object] = test.box;
    // One drawer serves all the cases, so the flags of the last one must go for the single-entry
    // check below to hold.
    drawer.flagsSeen.clear();
    const QImage icon = RenderObjectsToBitmap({&object}, &document, 1.0, drawer);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(BlackBox(icon), test.drawn);
    EXPECT_EQ(icon.pixel(0, 0), kWhite);  // the icon background
    EXPECT_EQ(drawer.flagsSeen, std::vector<int32_t>{1});
    // `object` ends with this iteration and the next one may get the same address, so its entry
    // goes with it.
    drawer.objectBoxes.erase(&object);
  }
}

TEST_F(PreviewFixture, SeveralObjectsShareOneIconAndNoneMakeNoIcon) {
  CKVPaint left;
  CKVPaint right;
  drawer.objectBoxes[&left] = KV_DRECT{0, 0, 100, 1000};
  drawer.objectBoxes[&right] = KV_DRECT{900, 0, 1000, 1000};
  const QImage icon = RenderObjectsToBitmap({&left, &right}, &document, 1.0, drawer);
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // Together the two bars span 0 to 1000 both ways, so they fill the square as one box of that
  // size would. Scaling each bar by itself would close the gap.
  EXPECT_EQ(BlackBox(icon), QRect(2, 2, 26, 26));
  EXPECT_EQ(icon.pixel(15, 15), kWhite);  // the gap between them
  EXPECT_TRUE(RenderObjectsToBitmap({}, &document, 1.0, drawer).isNull());
  const QImage background = IconBackgroundBitmap();
  EXPECT_EQ(background.size(), QSize(32, 32));
  // Three bytes a pixel, unlike the four of the stored preview.
  EXPECT_EQ(background.depth(), 24);
}

}  // namespace
