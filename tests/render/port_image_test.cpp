/*
 * Draws lines, fills, images and text through a port into a small white picture and compares
 * single pixels with values worked out by hand. The fixture ties the picture, its painter and the
 * port together, so what the port draws can be read at once from the picture. Clip tests also read
 * the clip back, because a clip left behind would limit later drawing. One test stands outside the
 * fixture and asks the shared measuring port for its kind and resolution, with no picture at all.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "model/base/draw/measure_port.h"
#include "model/base/draw/region.h"
#include "model/base/draw/tool.h"
#include "model/base/color/pattern_list.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "tests/render/pixel_colors.h"

namespace {


struct PortImage : ::testing::Test {
  PortImage() {
    EnsureGuiApplication();
    image = QImage(128, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    painter = std::make_unique<QPainter>(&image);
    port = std::make_unique<CKVPortDC>(nullptr, painter.get());
    port->ExchangeWidthScale(1.0);
  }
  // The port draws through the painter, so it goes first. Resetting it here also ends it before
  // pen and brush, which are declared later and would otherwise be destroyed while still selected.
  ~PortImage() override {
    port.reset();
    painter->end();
  }
  QRgb At(int x, int y) { return image.pixel(x, y); }

  QImage image;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<CKVPortDC> port;
  CKVPen pen;
  CKVBrush brush;
};

TEST_F(PortImage, OnePixelLineAtAKnownTransform) {
  // With 254 model units to the inch, 25.4 units are 9.6 pixels at 96 dpi, rounded to 10, and 254
  // units are 96.
  CKVTool tool(96, 96, port.get());
  pen.SetWeight(0);
  port->SelectPen(&pen);
  port->MoveToPoint(tool.ModelToDevicePoint({25.4, 25.4}, true));  // (10, 10)
  port->LineToPoint(tool.ModelToDevicePoint({254, 25.4}, true));   // (96, 10)
  for (int x = 0; x < 128; ++x) {
    SCOPED_TRACE(x);
    // The line leaves out its end point: x = 95 is black and x = 96 is still white.
    EXPECT_EQ(At(x, 10), x >= 10 && x < 96 ? kBlack : kWhite);
    EXPECT_EQ(At(x, 9), kWhite);
    EXPECT_EQ(At(x, 11), kWhite);
  }
}

TEST_F(PortImage, DashPatternOnAndOffLengths) {
  pen.SetWeight(0);
  pen.SetPattern(10);  // 5 on, 5 off at width scale 1
  port->SelectPen(&pen);
  port->MoveTo(0, 5);
  port->LineTo(100, 5);
  for (int x = 0; x < 100; ++x) {
    SCOPED_TRACE(x);
    // Whole-number division gives the run: x = 0 to 4 is run 0 and black, x = 5 to 9 is run 1 and
    // white.
    EXPECT_EQ(At(x, 5), (x / 5) % 2 == 0 ? kBlack : kWhite);
  }
}

TEST_F(PortImage, PatternZeroPenDrawsNothingAndWeightZeroIsOnePixel) {
  pen.SetPattern(0);
  port->SelectPen(&pen);
  port->MoveTo(0, 5);
  port->LineTo(100, 5);
  EXPECT_EQ(At(50, 5), kWhite);
  pen.SetPattern(1);
  pen.SetWeight(0);
  // A scale of 25 would show if it were applied to weight 0 as some minimum width; the rows above
  // and below the line must stay white.
  port->ExchangeWidthScale(25.0);
  port->SelectPen(&pen);
  port->MoveTo(0, 20);
  port->LineTo(100, 20);
  EXPECT_EQ(At(50, 20), kBlack);
  EXPECT_EQ(At(50, 19), kWhite);
  EXPECT_EQ(At(50, 21), kWhite);
}

TEST_F(PortImage, GradientFillKeepsItsEndColoursInsideThePolygon) {
  CKVPatternList list;
  CKVPattern entry;
  entry.kind = CKVPattern::kBuiltIn | CKVPattern::kGradient;
  list.patterns.push_back(entry);
  port->SetTables({nullptr, &list, nullptr});
  // A COLORREF keeps red in its lowest byte while a QRgb keeps blue there, so 0x0000FF here is
  // read back as qRgb(255, 0, 0).
  brush.SetPatternRGB(0x0000FF);  // fore: red
  brush.SetFillRGB(0xFF0000);     // back: blue
  brush.SetPattern(1);
  port->SelectBrush(&brush);
  const POINT box[4] = {{0, 0}, {128, 0}, {128, 20}, {0, 20}};
  port->FillPolygon(box, 4);
  EXPECT_EQ(At(0, 10), qRgb(255, 0, 0));  // the next band overlaps from x = 1
  // The right end is checked with a tolerance of 8 a channel, since the last band need not reach
  // pure blue.
  const QColor last(At(126, 10));
  EXPECT_LE(last.red(), 8);
  EXPECT_GE(last.blue(), 247);
  EXPECT_EQ(At(64, 30), kWhite);  // outside the polygon
  // The clip is back to the whole image: a later fill reaches everywhere.
  RECT clip;
  port->GetClipBox(&clip);
  EXPECT_EQ(clip, (RECT{0, 0, 128, 40}));
}

TEST_F(PortImage, BitmapPatternShowsBothBrushColours) {
  CKVPatternList list;
  CKVPattern entry;
  entry.kind = CKVPattern::kBuiltIn | CKVPattern::kBitmap;
  entry.index = 10;  // aa 55 ...: a checkerboard
  list.patterns.push_back(entry);
  port->SetTables({nullptr, &list, nullptr});
  brush.SetPatternRGB(0x000000);
  brush.SetFillRGB(0x00FF00);
  port->SelectBrush(&brush);
  const POINT box[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  port->FillPolygon(box, 4);
  // Four neighbouring pixels are enough to catch exchanged colours as well as rows or columns that
  // fail to alternate.
  EXPECT_EQ(At(0, 0), qRgb(0, 255, 0));  // bit 1: back colour
  EXPECT_EQ(At(1, 0), kBlack);
  EXPECT_EQ(At(0, 1), kBlack);
  EXPECT_EQ(At(1, 1), qRgb(0, 255, 0));
}

// Combining a pixel with the same value twice by exclusive or gives the pixel back. The slanted
// line is drawn first so that the shapes cross both black and white, and the saved copy is what
// each pair of calls must restore.
TEST_F(PortImage, XorDrawnTwiceRestoresTheImage) {
  pen.SetWeight(3);
  port->SelectPen(&pen);
  port->MoveTo(0, 0);
  port->LineTo(127, 39);
  port->SelectPen(nullptr);
  const QImage before = image.copy();
  const POINT shape[3] = {{5, 5}, {90, 10}, {20, 35}};
  const COLORREF colour = 0x00FF8040;
  {
    // The inner block ends the life of xorFill before the inversions below, which are tested on
    // their own.
    CKVXorFill xorFill;
    xorFill.Begin(port.get(), &colour);
    port->FillPolygon(shape, 3);
    EXPECT_NE(image, before);
    port->FillPolygon(shape, 3);
  }
  EXPECT_EQ(image, before);
  port->InvertRect({10, 10, 50, 30});
  // The complement also clears the alpha byte, so it is set again: white 0xFFFFFFFF becomes 0 and
  // then opaque black 0xFF000000.
  EXPECT_EQ(At(20, 20), ~before.pixel(20, 20) | 0xFF000000);
  port->InvertRect({10, 10, 50, 30});
  EXPECT_EQ(image, before);
  port->InvertPolygon(shape, 3);
  port->InvertPolygon(shape, 3);
  EXPECT_EQ(image, before);
}

TEST_F(PortImage, DashedPenRefusesADevicePath) {
  pen.SetPattern(4);
  port->SelectPen(&pen);
  // In both calls the answer equals the pen's pattern: 4 for the dashed pen, 1 for the solid one.
  EXPECT_EQ(port->BeginPath(0), 4);
  port->EndPath();
  // The pen is changed while it stays selected, and the next BeginPath already answers for the new
  // pattern.
  pen.SetPattern(1);
  EXPECT_EQ(port->BeginPath(0), 1);
  port->MoveTo(10, 10);
  port->LineTo(50, 10);
  port->LineTo(50, 30);
  port->EndPath();
  EXPECT_EQ(At(30, 10), kWhite);  // lines inside a path are not drawn
  brush.SetFillRGB(0x0000FF);
  port->SelectBrush(&brush);
  // The path has three corners and no closing line, so the fill has to close it. At x = 45 the
  // slanted side from (10, 10) to (50, 30) is at y = 27.5, which puts (45, 15) inside.
  port->FillPathWithBrush();
  EXPECT_EQ(At(45, 15), qRgb(255, 0, 0));
}

TEST_F(PortImage, ClipToQuadsAndItsLimit) {
  KV_DQUADLIST quads;
  quads.Add(KV_DQUAD::FromRect(0, 0, 10, 10));
  port->ClipToQuads(&quads, kRgnCopy);
  RECT clip;
  port->GetClipBox(&clip);
  EXPECT_EQ(clip, (RECT{0, 0, 10, 10}));
  // A null list with kRgnCopy removes the clip, leaving the whole 128 by 40 picture.
  port->ClipToQuads(nullptr, kRgnCopy);
  port->GetClipBox(&clip);
  EXPECT_EQ(clip, (RECT{0, 0, 128, 40}));
}

TEST_F(PortImage, DibRowsFlipAndDamagedSizesAreRefused) {
  // Two rows: red on top, blue below, one pixel each.
  const uint32_t pixels[2] = {0xFFFF0000, 0xFF0000FF};
  const int width = 1;
  const int height = 2;
  const short stride = 4;
  const bool flip = true;
  const bool noFlip = false;
  const auto* bytes = reinterpret_cast<const BYTE*>(pixels);
  const RECT dest{0, 0, 10, 20};
  // Each source row is stretched over 10 rows of the target. The vertical flip puts the first row,
  // red, at the bottom, so y = 2 is blue and y = 17 is red.
  EXPECT_TRUE(port->DrawDib(dest, dest, &width, &height, &stride, bytes, &flip, &noFlip));
  EXPECT_EQ(At(5, 2), 0xFF0000FF);
  EXPECT_EQ(At(5, 17), 0xFFFF0000);
  const int huge = 1 << 30;
  // One pixel takes 4 bytes, so a stride of 2 cannot hold even this one-pixel row.
  const short shortStride = 2;
  EXPECT_FALSE(port->DrawDib(dest, dest, &huge, &height, &stride, bytes, nullptr, nullptr));
  EXPECT_FALSE(
      port->DrawDib(dest, dest, &width, &height, &shortStride, bytes, nullptr, nullptr));
}

TEST_F(PortImage, TextDrawsAndMeasures) {
  FontSpec font;
  font.SetFaceName(u"Liberation Sans");
  font.size = 20;
  port->SelectFont(&font);
  KVFontMetrics metrics;
  ASSERT_TRUE(port->GetFontMetrics(&metrics));
  EXPECT_GT(metrics.ascent, 10);
  EXPECT_GT(metrics.descent, 0);
  const std::u16string text = u"Wire";
  EXPECT_GT(port->GetTextExtent(text).cx, 20);
  // The calls below name characters by their index in this text. For four characters the valid
  // indexes are 0 to 3: index 9 has width 0, and index 4, one past the end, is refused by
  // DrawChar.
  port->SetText(text.data(), static_cast<int>(text.size()));
  EXPECT_GT(port->GetCharWidth(0), 5);
  EXPECT_EQ(port->GetCharWidth(9), 0);
  EXPECT_TRUE(port->DrawChar(2, 2, 0));
  EXPECT_FALSE(port->DrawChar(2, 2, 4));
  bool inked = false;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 30; ++x) inked = inked || At(x, y) != kWhite;
  }
  EXPECT_TRUE(inked);
  // The font is a local of the test while the port lives on in the fixture, so it is deselected
  // before it goes.
  port->SelectFont(nullptr);
}

TEST_F(PortImage, SubscriptLowersCharactersByTheSmallerCell) {
  FontSpec font;
  font.SetFaceName(u"Liberation Sans");
  font.size = 20;
  port->SelectFont(&font);
  KVFontMetrics normal;
  port->GetFontMetrics(&normal);
  font.scriptPosition = 2;
  // Selecting the font again makes the port take up the changed script position; the metrics read
  // next are those of the smaller face.
  port->SelectFont(&font);
  KVFontMetrics small;
  port->GetFontMetrics(&small);
  const std::u16string text = u"x";
  port->SetText(text.data(), 1);
  EXPECT_LT(small.ascent, normal.ascent);
  // Drawn at y = 0, the character's cell starts at the offset.
  port->DrawChar(0, 0, 0);
  int top = -1;
  for (int y = 0; y < 40 && top < 0; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (At(x, y) != kWhite) {
        top = y;
        break;
      }
    }
  }
  // The offset is the normal cell height less the small one. The ink of an x begins below the top
  // of its cell, so this is a lower bound and not an exact place. If nothing was drawn, top is
  // still -1 and falls short of a positive offset.
  EXPECT_GE(top, normal.ascent + normal.descent - small.ascent - small.descent);
  port->SelectFont(nullptr);
}

TEST(RenderPort, MeasuresWithoutAWindow) {
  // The ports are installed before TheMeasurePort is asked for, as the test expects a port that is
  // not null.
  InstallDrawingPorts();
  CKVMetaDC* port = TheMeasurePort();
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->IsKindOf(CKVMetaDC::kKindRender));
  EXPECT_FALSE(port->IsKindOf(CKVMetaDC::kKindPort));
  EXPECT_EQ(port->GetLogPixelsX(), 96);
  EXPECT_EQ(GetScreenDpiX(), 96);
}

}  // namespace

namespace {

// The point (1, 1) lies within the bounds but outside the diamond, so it tells the two modes
// apart: a readable device keeps its black there, an unreadable one gets white. The point (25, 25)
// is beyond the bounds and must stay black in both.
TEST_F(PortImage, UnreadableDeviceShowsWhiteAroundATurnedImage) {
  image.fill(Qt::black);
  const uint32_t pixels[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
  const int size = 2;
  const short stride = 8;
  const auto* bytes = reinterpret_cast<const BYTE*>(pixels);
  // A diamond inside the bounds 0..20.
  const KV_DPOINT corners[4] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
  const RECT bounds{0, 0, 20, 20};
  port->DrawRasterImage(corners, bounds, nullptr, &size, &size, &stride, bytes, nullptr, nullptr,
                        nullptr);
  EXPECT_EQ(At(1, 1), kBlack);  // readable: what was there stays
  EXPECT_EQ(At(10, 10), 0xFFFF0000);
  port->m_deviceReadable = false;
  port->DrawRasterImage(corners, bounds, nullptr, &size, &size, &stride, bytes, nullptr, nullptr,
                        nullptr);
  EXPECT_EQ(At(1, 1), kWhite);
  EXPECT_EQ(At(10, 10), 0xFFFF0000);
  EXPECT_EQ(At(25, 25), kBlack);
}

}  // namespace

namespace {

TEST_F(PortImage, ClipToTheCurrentPath) {
  port->BeginPath(0);
  port->MoveTo(10, 10);
  port->LineTo(30, 10);
  port->LineTo(30, 20);
  port->LineTo(10, 20);
  port->LineTo(10, 10);
  port->EndPath();
  EXPECT_NE(port->SelectClipPath(kRgnCopy), 0);
  RECT box;
  port->GetClipRegionBox(&box);
  // The right and bottom edges are exclusive, so the path through x = 30 and y = 20 gives a box
  // ending at those same numbers.
  EXPECT_EQ(box, (RECT{10, 10, 30, 20}));
  port->FillSolidRect(0, 0, 128, 40, 0x000000);
  EXPECT_EQ(At(15, 15), kBlack);
  EXPECT_EQ(At(5, 5), kWhite);
  EXPECT_EQ(At(35, 15), kWhite);
}

TEST_F(PortImage, ClipRegionWithAHoleLimitsDrawingAndReadsBack) {
  CRgn outer;
  outer.CreateRectRgn({10, 10, 40, 30});
  CRgn hole;
  hole.CreateRectRgn({20, 15, 30, 25});
  CRgn ring;
  ring.CombineRgn(outer, hole, kRgnDiff);
  EXPECT_EQ(port->SelectClipRgn(&ring), 2);
  port->FillSolidRect(0, 0, 128, 40, 0x000000);
  EXPECT_EQ(At(12, 12), kBlack);
  EXPECT_EQ(At(25, 20), kWhite);  // the hole
  EXPECT_EQ(At(5, 5), kWhite);
  CRgn back;
  port->GetClipRegion(&back);
  // Comparing the rectangles, and not just the box, shows that the hole survives the way into the
  // painter's clip and back.
  EXPECT_EQ(back.GetRects(), ring.GetRects());
  // Combining with the current clip goes through the same conversion.
  CRgn right;
  right.CreateRectRgn({25, 0, 128, 40});
  EXPECT_EQ(port->ExtSelectClipRgn(&right, kRgnAnd), 2);
  RECT box;
  port->GetClipRegionBox(&box);
  // The ring spans x = 10 to 40; cut at x = 25 it keeps 25 to 40, with its height from 10 to 30
  // unchanged.
  EXPECT_EQ(box, (RECT{25, 10, 40, 30}));
}

}  // namespace

namespace {

// Counts the device moves of the line steps: a device arc makes none.
class StepCountingPort : public CKVPortDC {
 public:
  using CKVPortDC::CKVPortDC;
  void DeviceLineTo(int x, int y) override {
    ++steps;
    CKVPortDC::DeviceLineTo(x, y);
  }
  int steps = 0;
};

TEST_F(PortImage, ArcsByWholeQuarterTurnsAreDrawnByTheDevice) {
  CKVTool tool(254, 254, nullptr);
  StepCountingPort counting(nullptr, painter.get());
  CKVPen thin;
  thin.SetWeight(0);
  counting.SelectPen(&thin);
  counting.MoveTo(60, 28);
  counting.ArcTo(60, 20, 8, 16, 0, KV_PI, KV_PI / 2, &tool, nullptr, nullptr);
  EXPECT_EQ(counting.steps, 0);
  // The quarter turn is added to the start and exchanges the radii: the arc runs from the
  // bottom (60, 28) through the left (44, 20) to the top (60, 12).
  auto inkedNear = [&](int x, int y) {
    return At(x - 1, y) == kBlack || At(x, y) == kBlack || At(x + 1, y) == kBlack;
  };
  EXPECT_TRUE(inkedNear(44, 20));
  EXPECT_FALSE(inkedNear(76, 20));
  // With the radii left as given, 8 across, the left end would be at 60 - 8 = 52; white here
  // proves the exchange.
  EXPECT_FALSE(inkedNear(52, 20));
  counting.ArcTo(60, 20, 8, 16, 0, KV_PI, KV_PI / 6, &tool, nullptr, nullptr);
  EXPECT_GT(counting.steps, 10);  // 30 degrees: line steps
  // As thin is declared after counting, it is destroyed first, so the port must let go of it here.
  counting.SelectPen(nullptr);
}

}  // namespace
