// Text blocks drawn through the real fonts into an image: where the pixels land, not which glyph
// shapes the installed fonts give.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/base/color/pattern_list.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "tests/model/document/text/text_test_support.h"
#include "tests/render/pixel_colors.h"

namespace {

struct TextPixels : ::testing::Test {
  TextPixels() {
    EnsureGuiApplication();
    InstallDrawingPorts();
    TheFontMetricsCache().Forget();
    image.fill(Qt::white);
    patterns.InitBuiltIn();
    port->SetTables({nullptr, &patterns, nullptr});
    // The block's local origin lands on the page at (100, 50).
    block.shape->GetPinXCell().SetValue(200.0);
    block.shape->GetPinYCell().SetValue(100.0);
  }
  ~TextPixels() override {
    port.reset();
    painter.end();
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }

  void Draw(const std::u16string& chars, int16_t size, COLORREF colour) {
    CKVText& text = *block.text;
    text.SetText(chars.data(), static_cast<int32_t>(chars.size()), nullptr);
    text.GetCharacterRow(0)->SetSize(size);
    text.GetCharacterRow(0)->GetColorCell().SetValue(KV_COLOR::FromRgb(colour));
    text.GetWidthCell().SetValue(900.0);
    text.InvalidateCharAdvances();
    ASSERT_TRUE(text.Draw(&tool, nullptr, nullptr));
  }
  // The device box of the laid-out lines, grown by a pixel each way for antialiasing.
  QRect LinesBox() {
    KV_DRECT bounds;
    GetTextBounds(block.text->GetLines(), bounds);
    KV_DQUAD quad;
    block.text->RectToWorldQuad(bounds, quad);
    KV_DRECT world;
    quad.GetBounds(world, true);
    const RECT r = tool.ModelToDeviceRect(world, true);
    return QRect(QPoint(r.left - 1, r.top - 1), QPoint(r.right + 1, r.bottom + 1));
  }
  int Count(const std::function<bool(QColor)>& match, const QRect& area, bool inside) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (area.contains(x, y) == inside && match(QColor(image.pixel(x, y)))) ++found;
      }
    }
    return found;
  }
  QRect InkBounds(const std::function<bool(QColor)>& match) { return ::InkBounds(image, match); }

  static bool Dark(QColor c) { return c.red() < 128 && c.green() < 128 && c.blue() < 128; }
  static bool Red(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }

  QImage image{400, 200, QImage::Format_RGB32};
  QPainter painter{&image};
  std::unique_ptr<CKVPortDC> port = std::make_unique<CKVPortDC>(nullptr, &painter);
  CKVPatternList patterns;
  CKVTool tool{96.0, 96.0, port.get()};
  kvtest::TextFixture block;
};

TEST_F(TextPixels, GlyphsLandInsideTheirLines) {
  Draw(u"Hello, wide world", 24, 0x000000);
  const QRect box = LinesBox();
  EXPECT_GT(Count(Dark, box, true), 50);
  EXPECT_EQ(Count(Dark, box, false), 0);
  // The glyphs fill the line, not a corner of it.
  const QRect ink = InkBounds(Dark);
  EXPECT_GT(ink.width(), box.width() * 3 / 4);
  EXPECT_GT(ink.height(), box.height() / 2);
}

TEST_F(TextPixels, SmallTextIsGreekedInItsColour) {
  // 3 points at 96 dpi are 4 pixels, under the 5 of 4 greek points.
  Draw(u"Greeked text on one line", 3, 0x0000FF);
  const QRect box = LinesBox();
  EXPECT_GT(Count(Red, box, true), 10);
  EXPECT_EQ(Count(Red, box, false), 0);
  EXPECT_EQ(Count(Dark, box, false), 0);
  EXPECT_EQ(port->GetBrush(), nullptr);
}

TEST_F(TextPixels, ARotatedBlockDrawsDownThePage) {
  // A quarter turn about the shape's pin: the block's local origin lands at (250, 60).
  block.shape->GetPinYCell().SetValue(160.0);
  block.shape->GetAngleCell().SetValue(KV_PI / 2);
  Draw(u"Rotated text", 16, 0x000000);
  const QRect box = LinesBox();
  const QRect ink = InkBounds(Dark);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(box.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width()
                                 << "x" << ink.height();
  EXPECT_GT(ink.height(), 2 * ink.width());
  EXPECT_LT(ink.bottom(), image.height() - 1) << "the whole text is on the image";
}

}  // namespace
