// The page preview shows what the page's own drawing shows, at the preview's scale: fills in
// their colours, text inside its shape, connectors drawn; and a saved document carries it.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "model/base/draw/measure_port.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "render/preview_renderer.h"
#include "storage/preview_block.h"
#include "tests/render/pixel_colors.h"
#include "tests/render/page_drawing_fixture.h"
#include "tests/support/document_bytes.h"

namespace {

constexpr COLORREF kBoxFill = 0x60E0F0;  // blue, green, red bytes from the top
constexpr QRgb kBoxFillPixel = 0xFFF0E060;
constexpr COLORREF kLinkColour = 0xC00000;  // blue

// Two boxes one above the other, the upper one labelled, joined by a thick routed connector.
struct PreviewPage {
  CKVDocument document;
  KV_DRECT upper{900, 200, 1300, 450};
  KV_DRECT lower{900, 1200, 1300, 1450};

  PreviewPage() {
    document.InitNewDocument();
    // A page of whole pixels at 100 dpi (850 x 1100), so the preview fitted to its height and the
    // page image share one scale.
    document.SetCustomPaper(u"215.9 mm", u"279.4 mm", false);
    CKVPage& page = *document.GetPageAt(0);
    document.BeginUserAction(true);
    for (const KV_DRECT& box : {upper, lower}) {
      CKVShape* shape = page.DrawRect({box.left, box.top}, {box.right, box.bottom});
      shape->GetFillPart().SetPattern(1);
      shape->GetFillPart().SetFillColorRGB(kBoxFill);
    }
    const std::u16string label = u"Router";
    page.GetPaintAt(0)->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()),
                                                nullptr);
    auto* link = static_cast<CKVDrawPaint*>(page.DrawSmartConnector({1100, 449}, {1100, 1201}));
    link->GetLinePart().SetWeight(40);
    link->GetLinePart().SetColorRGB(kLinkColour);
    document.EndUserAction(false);
  }
};

// Where a page point lands in a preview of the whole first page of the size.
struct PreviewPlace {
  double scale;
  double left;
  double top;

  PreviewPlace(CKVDocument& document, int side) {
    const double width = document.GetPageWidth();
    const double height = document.GetPageHeight();
    scale = std::min(side / width, side / height);
    left = std::trunc((side - width * scale) * 0.5);
    top = std::trunc((side - height * scale) * 0.5);
  }
  QPoint At(double x, double y) const {
    return QPoint(static_cast<int>(left + x * scale), static_cast<int>(top + y * scale));
  }
  QRect Area(const KV_DRECT& box) const {
    return QRect(At(box.left, box.top), At(box.right, box.bottom));
  }
};

bool IsInk(QRgb pixel) { return qGray(pixel) < 160; }

int CountInk(const QImage& image, const QRect& area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += IsInk(image.pixel(x, y));
  }
  return ink;
}

using PagePreviewDrawingTest = PageDrawingTest;

TEST_F(PagePreviewDrawingTest, ThePreviewShowsFillsTextAndConnectorsWhereThePageHasThem) {
  PreviewPage scene;
  constexpr int kSide = 400;
  const int size[2] = {kSide, kSide};
  const QImage preview = RenderPreviewBitmap(&scene.document, nullptr, nullptr, size);
  ASSERT_EQ(preview.size(), QSize(kSide, kSide));
  const PreviewPlace place(scene.document, kSide);

  // The lower box shows its fill at its middle and at a quarter in from each corner.
  const KV_DRECT& lower = scene.lower;
  for (double fx : {0.25, 0.5, 0.75}) {
    const double x = lower.left + (lower.right - lower.left) * fx;
    const double y = (lower.top + lower.bottom) * 0.5;
    EXPECT_EQ(preview.pixel(place.At(x, y)), kBoxFillPixel) << fx;
  }
  // The label's ink lies inside the upper box, and none at the page's top-left corner.
  EXPECT_GT(CountInk(preview, place.Area(scene.upper).adjusted(2, 2, -2, -2)), 0);
  EXPECT_EQ(CountInk(preview, place.Area({0, 0, 800, 180})), 0);
  // The connector runs down between the boxes in its colour; beside it the paper stays white.
  const QRgb link = preview.pixel(place.At(1100, 825));
  EXPECT_GT(qBlue(link), qRed(link) + 80);
  EXPECT_EQ(preview.pixel(place.At(1000, 825)), kWhite);
}

// The preview is the page image at the preview's scale: where the two agree on a pixel's place,
// they agree on its colour.
TEST_F(PagePreviewDrawingTest, ThePreviewIsThePageImageAtItsScale) {
  PreviewPage scene;
  CKVDocument& document = scene.document;
  const int side = static_cast<int>(std::ceil(document.GetPageHeight() * 100 / kModelUnitsPerInch));
  const int size[2] = {side, side};
  const QImage preview = RenderPreviewBitmap(&document, nullptr, nullptr, size);
  const QImage page = RenderPageImage(document, *document.GetPageAt(0), 100);
  ASSERT_FALSE(preview.isNull());
  ASSERT_EQ(page.height(), side);
  // The paper starts where the button face around it ends; the last column may be a sliver.
  int left = 0;
  while (left < side && preview.pixel(left, side / 2) == kButtonFace) ++left;
  const QImage paper = preview.copy(left, 0, page.width() - 1, page.height());
  ASSERT_EQ(paper.width(), page.width() - 1);
  const QImage pagePaper = page.copy(0, 0, page.width() - 1, page.height());
  EXPECT_LE(WorstChannelGap(paper, pagePaper), 8);
}

// A document saved through the drawing file host carries the page preview: the boxes' fill is
// where they are.
TEST_F(PagePreviewDrawingTest, ASavedDocumentCarriesThePagePreview) {
  PreviewPage scene;
  KVDrawnPreviewFileHost host;
  SetDocumentFileHost(&host);
  const std::vector<uint8_t> bytes = SaveDocumentToBytes(scene.document);
  CKVDocument loaded;
  const bool read = LoadDocumentFromBytes(bytes, loaded);
  SetDocumentFileHost(nullptr);
  ASSERT_TRUE(read);
  const KVPreviewBitmap* stored = loaded.GetFileState().preview.GetPreviewBitmap();
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->width, kPreviewDefaultSize);
  ASSERT_EQ(stored->height, kPreviewDefaultSize);
  const PreviewPlace place(scene.document, kPreviewDefaultSize);
  const QPoint middle = place.At((scene.lower.left + scene.lower.right) * 0.5,
                                 (scene.lower.top + scene.lower.bottom) * 0.5);
  const size_t at = static_cast<size_t>(middle.y() * stored->RowBytes() + middle.x() * 4);
  EXPECT_EQ(stored->pixels[at], 0x60);  // blue, green, red
  EXPECT_EQ(stored->pixels[at + 1], 0xE0);
  EXPECT_EQ(stored->pixels[at + 2], 0xF0);
}

// Palette colours and fill patterns are looked up in the page's document: a new shape is white
// (palette 15) inside its black outline, one set to palette 1 is red, and a hatched one shows both
// of its colours.
TEST_F(PagePreviewDrawingTest, PaletteColoursAndPatternsComeFromTheDocument) {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage& page = *document.GetPageAt(0);
  document.BeginUserAction(true);
  page.DrawRect({254, 254}, {762, 762});
  CKVShape* red = page.DrawRect({1016, 254}, {1524, 762});
  red->GetFillPart().SetFillColor(KV_COLOR(1));
  CKVShape* hatched = page.DrawRect({254, 1016}, {762, 1524});
  hatched->GetFillPart().SetPattern(4);
  document.EndUserAction(false);
  // At 100 pixels an inch (254 units) the boxes stand one to three inches from the corner.
  const QImage image = RenderPageImage(document, page, 100);
  EXPECT_EQ(image.pixel(200, 200) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(500, 200) & 0xFFFFFF, 0xFF0000u);
  int whites = 0, blacks = 0;
  for (int y = 150; y < 250; ++y) {
    for (int x = 150; x < 250; ++x) {
      const QRgb pixel = image.pixel(x, 500 + y - 150);
      whites += qGray(pixel) > 200;
      blacks += qGray(pixel) < 60;
    }
  }
  EXPECT_GT(whites, 500);
  EXPECT_GT(blacks, 500);
}

}  // namespace
