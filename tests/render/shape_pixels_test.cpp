// What only an image shows of a drawn shape: where its shadow falls, how round its corners are
// and where its line-end heads sit.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <string>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "render/ports/gdiplus_dc.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "tests/model/drawables/shapes/shape_fixture.h"
#include "tests/render/pixel_colors.h"

namespace {

constexpr QRgb kShapeGreen = 0xFF00FF00;
constexpr QRgb kShadowGrey = 0xFF808080;

// A 240 x 180 white image, one device pixel per model unit, the page origin 20 pixels in.
struct ShapeCanvas {
  ShapeCanvas() {
    document.AppendPage(std::make_unique<CKVPage>());
    const RECT size{0, 0, 240, 180};
    port = std::make_unique<CKVBmpDC>(&document, &size);
    port->FillSolidRect(0, 0, 240, 180, 0xFFFFFF);
    port->ExchangeWidthScale(1.0);
    tool.SetDeviceOrigin(20, 20);
  }
  CKVPage* Page() { return document.GetPageAt(0); }
  // The pixel under a world point.
  QRgb At(KV_DPOINT world) const {
    POINT p = tool.ModelToDevicePoint(world, true);
    return port->GetImage()->pixel(p.x, p.y);
  }
  CKVDocument document;
  std::unique_ptr<CKVBmpDC> port;
  CKVTool tool{254.0, 254.0, nullptr};
};

void PlainFill(CKVShape& shape, uint32_t colorref) {
  shape.GetLinePart().SetPattern(0);
  shape.GetShadowPart().SetPattern(0);
  shape.GetFillPart().SetPattern(1);
  shape.GetFillPart().SetFillColorRGB(colorref);
}

}  // namespace

TEST(ShapePixels, ShadowFallsAtTheDocumentOffset) {
  ShapeCanvas canvas;
  ShapeFixture f(canvas.Page(), 100, 60);
  PlainFill(f.shape, 0x00FF00);
  f.shape.GetShadowPart().SetPattern(1);
  f.shape.GetShadowPart().SetFillColorRGB(0x808080);
  f.AddRectangle(0, 0, 100, 60, true);
  ASSERT_TRUE(f.shape.Draw(*canvas.port, canvas.tool));
  KV_DPOINT offset = canvas.document.GetShadowOffset();  // (20, 20) model units
  EXPECT_EQ(canvas.At({50, 30}), kShapeGreen);
  // Past the shape's far corner, within the offset: shadow; past the offset: white.
  EXPECT_EQ(canvas.At({100 + offset.x / 2, 60 + offset.y / 2}), kShadowGrey);
  EXPECT_EQ(canvas.At({100 + offset.x + 3, 60 + offset.y / 2}), kWhite);
  // The near corner's side of the shadow lies under the shape or outside it.
  EXPECT_EQ(canvas.At({offset.x / 2, -3}), kWhite);
}

TEST(ShapePixels, RoundedCornerFollowsTheRadius) {
  for (double radius : {0.0, 20.0}) {
    ShapeCanvas canvas;
    ShapeFixture f(canvas.Page(), 100, 100);
    PlainFill(f.shape, 0x00FF00);
    f.shape.SetCornersRounding(nullptr, radius);
    f.AddRectangle(0, 0, 100, 100, true);
    ASSERT_TRUE(f.shape.Draw(*canvas.port, canvas.tool));
    EXPECT_EQ(canvas.At({50, 50}), kShapeGreen);
    // 5 units in along the diagonal lies 21.2 from the arc's centre (20, 20): outside a radius
    // of 20; 8 units in lies 17 from it: inside.
    for (KV_DPOINT corner : {KV_DPOINT{5, 5}, KV_DPOINT{95, 5}, KV_DPOINT{95, 95}, KV_DPOINT{5, 95}}) {
      EXPECT_EQ(canvas.At(corner), radius > 0 ? kWhite : kShapeGreen) << radius;
    }
    for (KV_DPOINT inner : {KV_DPOINT{8, 8}, KV_DPOINT{92, 92}}) {
      EXPECT_EQ(canvas.At(inner), kShapeGreen) << radius;
    }
  }
}

TEST(ShapePixels, LineEndHeadSitsAtTheEndOnly) {
  ShapeCanvas canvas;
  ShapeFixture f(canvas.Page(), 160, 80);
  f.shape.GetFillPart().SetPattern(0);
  f.shape.GetShadowPart().SetPattern(0);
  f.shape.GetLinePart().SetColorRGB(0x000000);
  f.AddSection({{10, 40}, {150, 40}}, false);
  f.shape.SetLineEnd(nullptr, 4);
  f.shape.SetLineEndsSize(nullptr, 4);
  ASSERT_TRUE(f.shape.Draw(*canvas.port, canvas.tool));
  // Count dark pixels off the line's axis near each end.
  auto darkBeside = [&](double fromX, double toX) {
    int dark = 0;
    for (double x = fromX; x <= toX; x += 1) {
      for (double dy = 3; dy <= 20; dy += 1) {
        for (double y : {40 - dy, 40 + dy}) dark += qGray(canvas.At({x, y})) < 128;
      }
    }
    return dark;
  };
  EXPECT_GT(darkBeside(120, 150), 0);
  EXPECT_EQ(darkBeside(10, 40), 0);
  EXPECT_EQ(qGray(canvas.At({80, 40})) < 128, true);
}

TEST(ShapePixels, UnfilledShapesTextCastsTheShadow) {
  EnsureGuiApplication();
  InstallDrawingPorts();
  TheFontMetricsCache().Forget();
  {
    ShapeCanvas canvas;
    ShapeFixture f(canvas.Page(), 180, 120);
    f.shape.GetFillPart().SetPattern(0);
    f.shape.GetLinePart().SetPattern(0);
    f.shape.GetShadowPart().SetPattern(1);
    f.shape.GetShadowPart().SetFillColorRGB(0x0000FF);  // red
    f.AddRectangle(0, 0, 180, 120, false);
    const std::u16string chars = u"HH";
    f.shape.GetTextBlock()->SetText(chars.data(), static_cast<int32_t>(chars.size()), nullptr);
    ASSERT_TRUE(f.shape.Draw(*canvas.port, canvas.tool));
    auto inkBounds = [&canvas](bool red) {
      return InkBounds(*canvas.port->GetImage(), [red](QColor c) {
        return red ? c.red() > 200 && c.green() < 80 && c.blue() < 80
                   : c.red() < 100 && c.green() < 100 && c.blue() < 100;
      });
    };
    const QRect text = inkBounds(false);
    const QRect shadow = inkBounds(true);
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(shadow.isEmpty());
    // The shadow's far edges stick out by the document's offset, 20 units at a pixel a unit.
    EXPECT_NEAR(shadow.right() - text.right(), 20, 1);
    EXPECT_NEAR(shadow.bottom() - text.bottom(), 20, 1);
  }
  DrawContext().measurePort = nullptr;
  TheFontMetricsCache().Forget();
}
