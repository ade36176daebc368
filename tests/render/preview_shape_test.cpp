// The default preview drawer draws the shapes of a page and answers their outline from their
// cells.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/document/drawing/preview_layout.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "render/ports/port_dc.h"
#include "render/preview_renderer.h"
#include "tests/render/pixel_colors.h"

namespace {

// QRgb packs a pixel as alpha, red, green, blue, so this is opaque green. Green is the middle byte
// in either channel order, so it matches the 0x00FF00 given to the fill without any swap.
constexpr QRgb kPreviewGreen = 0xFF00FF00;

// Gives each test its own document with a single page. The document owns the page and the page
// takes over the shapes, so the raw pointer and the returned references are borrowed and last no
// longer than the document.
struct PreviewShapeFixture : ::testing::Test {
  PreviewShapeFixture() {
    EnsureGuiApplication();
    document.AppendPage(std::make_unique<CKVPage>());
    page = document.GetPageAt(0);
  }
  // A shape on the page whose frame and closed, filled section cover the page rectangle, filled
  // green without line or shadow.
  CKVShape& AddFilledRectangle(double left, double top, double right, double bottom) {
    // The reference is taken before ownership moves to the page. Moving the unique_ptr does not
    // move the shape, so the reference stays good afterwards.
    auto owned = std::make_unique<CKVShape>(page);
    CKVShape& shape = *owned;
    CKVPlaceObject::Placement placement;
    placement.width = right - left;
    placement.height = bottom - top;
    // Both pins name the middle, one in page units and one in the shape's own frame, so local (0,
    // 0) lands on (left, top). For 0, 0, 1000, 1000 both are (500, 500).
    placement.pinX = (left + right) / 2;
    placement.pinY = (top + bottom) / 2;
    placement.locPinX = placement.width / 2;
    placement.locPinY = placement.height / 2;
    shape.SetPlacementDirect(placement);
    shape.GetLinePart().SetPattern(0);
    shape.GetShadowPart().SetPattern(0);
    shape.GetFillPart().SetPattern(1);
    shape.GetFillPart().SetFillColorRGB(0x00FF00);
    CKVGeometry& section = *shape.AddGeometry();
    section.SetVisibleValue(1);
    section.SetFilledValue(1);
    const double w = placement.width;
    const double h = placement.height;
    // Row points are local, from (0, 0) to (w, h). The last line goes back to the start point,
    // which closes the outline.
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    for (KV_DPOINT p : {KV_DPOINT{w, 0}, KV_DPOINT{w, h}, KV_DPOINT{0, h}, KV_DPOINT{0, 0}}) {
      section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
    }
    section.FlattenAll();
    shape.UpdateLocalFrame();
    page->AppendPaint(std::move(owned));
    return shape;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST_F(PreviewShapeFixture, AFilledRectangleShowsItsFillAtItsPixels) {
  AddFilledRectangle(0, 0, 1000, 1000);
  const RECT area{0, 0, 2000, 2000};
  const int size[2] = {100, 100};
  const QImage image = RenderPreviewBitmap(&document, nullptr, &area, size);
  ASSERT_EQ(image.size(), QSize(100, 100));
  // 2000 units onto 100 pixels: the rectangle covers the top-left quarter.
  EXPECT_EQ(image.pixel(25, 25), kPreviewGreen);
  // One pixel is 20 units, so the fill ends at pixel 50. This point lies close to the left and
  // bottom edges but still inside.
  EXPECT_EQ(image.pixel(5, 45), kPreviewGreen);
  EXPECT_NE(image.pixel(75, 25), kPreviewGreen);
  EXPECT_NE(image.pixel(25, 75), kPreviewGreen);
  EXPECT_NE(image.pixel(75, 75), kPreviewGreen);
}

TEST_F(PreviewShapeFixture, TheLineLookComesFromTheShapesCells) {
  CKVShape& shape = AddFilledRectangle(0, 0, 100, 100);
  const KVPreviewDrawer& drawer = DefaultPreviewDrawer();
  // Pattern 0, set by the helper, means neither line nor shadow. The same shape is asked again
  // below, so the drawer must read its current cells.
  EXPECT_FALSE(drawer.GetLineLook(shape).lineDrawn);
  EXPECT_FALSE(drawer.GetLineLook(shape).hasShadow);

  shape.GetLinePart().SetPattern(1);
  shape.GetLinePart().SetColor(KV_COLOR::FromRgb(0x000000));
  shape.GetLinePart().SetWeight(12);
  shape.GetShadowPart().SetPattern(1);
  shape.GetShadowPart().SetFillColorRGB(0x808080);
  // The two ends and their size get different numbers, so a look that mixed up the fields would
  // fail.
  shape.SetLineBegin(nullptr, 4);
  shape.SetLineEnd(nullptr, 5);
  shape.SetLineEndsSize(nullptr, 3);
  const KVShapeLineLook look = drawer.GetLineLook(shape);
  EXPECT_TRUE(look.lineDrawn);
  EXPECT_EQ(look.weight, 12);
  EXPECT_EQ(look.beginEnd, 4);
  EXPECT_EQ(look.endEnd, 5);
  EXPECT_EQ(look.endSize, 3);
  EXPECT_TRUE(look.hasShadow);
}

}  // namespace
