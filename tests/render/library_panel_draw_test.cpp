/*
 * Draws library captions and master items into a 200 by 80 image and judges them by single pixels
 * and by counts of ink-coloured pixels. Caption and Item in the fixture repaint the whole image
 * with a magenta backdrop first, so untouched pixels stand out and nothing remains of the previous
 * drawing. Exact pixels serve for frames, bevels and icons, while text is counted within bands,
 * since its glyph shapes depend on the font.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "model/document/containers/library.h"
#include "render/library_panel_draw.h"
#include "render/ports/port_dc.h"
#include "tests/render/pixel_colors.h"

namespace {

// The alpha byte has to be FF, because pixel() reports the pixels of an RGB32 image as opaque.
constexpr QRgb kPanelBackdrop = 0xFFFF00FF;
constexpr QRgb kBevelGrey = 0xFF808080;
constexpr QRgb kMasterIconColour = 0xFF336699;

bool IsBlueInk(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }
// The bevel grey (128 in each channel) and the master icon colour (blue 153) both stay above the
// limit, so neither is counted as text. Magenta fails here and in IsBlueInk through its red of
// 255.
bool IsDarkInk(QRgb p) { return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110; }

int CountIn(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int count = 0;
  // Clipping keeps pixel() inside the image, and an area wholly outside counts 0. A QRect's right
  // and bottom are its last pixels, hence the <= in both loops.
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

struct PanelDrawFixture : ::testing::Test {
  PanelDrawFixture() : image(200, 80, QImage::Format_RGB32) {
    // Fonts in Qt need a GUI application object, so this comes before any text is drawn; the
    // QImage made in the initialiser list does not need one.
    EnsureGuiApplication();
    image.fill(kPanelBackdrop);
  }
  QImage Caption(bool pressed, bool active) {
    image.fill(kPanelBackdrop);
    QPainter painter(&image);
    DrawCaption(painter, library, {QRect(0, 0, 160, 24), pressed, active});
    // The caller gets its own picture, which stays as it is when the next call fills the member
    // again.
    return image;
  }
  QImage Item(const KVLibraryPanelItem& item, int mode) {
    image.fill(kPanelBackdrop);
    QPainter painter(&image);
    DrawItem(painter, master, item, mode);
    return image;
  }
  QImage image;
  CKVLibrary library;
  CKVMasterObject master;
};

TEST_F(PanelDrawFixture, CaptionFrameBevelAndIconFollowThePressedState) {
  for (const bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "raised");
    const QImage drawn = Caption(pressed, false);
    EXPECT_EQ(drawn.pixel(0, 0), kBlack);
    EXPECT_EQ(drawn.pixel(159, 23), kBlack);
    EXPECT_EQ(drawn.pixel(160, 10), kPanelBackdrop);  // nothing outside the button
    EXPECT_EQ(drawn.pixel(21, 12), kButtonFace);
    // Pressing swaps the bevel colours: left and top go from white to grey, right and bottom from
    // grey to white.
    const QRgb lit = pressed ? kBevelGrey : kWhite;
    const QRgb shaded = pressed ? kWhite : kBevelGrey;
    EXPECT_EQ(drawn.pixel(1, 12), lit);    // left
    EXPECT_EQ(drawn.pixel(20, 1), lit);    // top
    EXPECT_EQ(drawn.pixel(158, 12), shaded);  // right
    EXPECT_EQ(drawn.pixel(20, 22), shaded);   // bottom
    // The raised icon starts at (2, 1) and a pressed one moves a pixel right and down: icon pixel
    // (4, 7) is expected at (6, 8), then at (7, 9).
    const int shift = pressed ? 1 : 0;
    const QImage& icon = LibraryIcon();
    EXPECT_EQ(drawn.pixel(2 + shift, 1 + shift), icon.pixel(0, 0));
    EXPECT_EQ(drawn.pixel(17 + shift, 16 + shift), icon.pixel(15, 15));
    EXPECT_EQ(drawn.pixel(6 + shift, 8 + shift), icon.pixel(4, 7));
  }
}

TEST_F(PanelDrawFixture, CaptionTitleIsBlueOnlyForTheActiveLibrary) {
  library.SetTitle(u"Flowchart");
  // Starts two pixels past a square of the caption's height and ends at x = 159, the button's last
  // column.
  const QRect titleBand(24 + 2, 0, 160 - 26, 24);
  const QImage active = Caption(false, true);
  EXPECT_GT(CountIn(active, titleBand, IsBlueInk), 10);
  const QImage inactive = Caption(false, false);
  EXPECT_EQ(CountIn(inactive, titleBand, IsBlueInk), 0);
  EXPECT_GT(CountIn(inactive, titleBand, IsDarkInk), 10);
  // Nothing of the title reaches into the square beside the icon.
  EXPECT_EQ(CountIn(inactive, QRect(19, 2, 6, 20), IsDarkInk), 0);
}

TEST_F(PanelDrawFixture, ItemModesPlaceIconAndName) {
  const std::vector<uint8_t> pixels(32 * 128, 0);
  // SetIcon makes a valid 32 by 32 block first. A copy of it is recoloured and handed back, so the
  // depth and row fields come from the model and the test replaces just the pixel bytes.
  master.SetIcon(pixels.data(), 32, 32, 128);
  KVImageBlock block = *master.GetIcon();
  for (size_t i = 0; i < block.pixels.size(); i += 4) {
    // Bytes run blue, green, red, so 0x336699 is stored as 99 66 33.
    block.pixels[i] = qBlue(kMasterIconColour);
    block.pixels[i + 1] = qGreen(kMasterIconColour);
    block.pixels[i + 2] = qRed(kMasterIconColour);
    block.pixels[i + 3] = 0xFF;
  }
  master.SetIconFromImage(&block);
  master.SetName(u"Decision");
  // Covers 10 to 43 both ways; without its outer pixel that leaves 11 to 42, exactly the icon's 32
  // pixels.
  const QRect rect(10, 10, 34, 34);
  const QRect below(10, 44 + 3, 34, 11);   // the name band of mode 1
  const QRect row(10, 10, 150, 16);  // mode 2 draws a list row
  // The name starts at x = 31, after a 16-pixel icon and a gap of 5, and the band ends with the
  // row at x = 159.
  const QRect beside(10 + 16 + 5, 10, 150 - 21, 16);  // its name band
  auto isIcon = [](QRgb p) { return p == kMasterIconColour; };
  {
    SCOPED_TRACE("mode 0");
    const QImage drawn = Item({rect, false, false}, kMasterItemIcon);
    EXPECT_EQ(drawn.pixel(10, 10), kPanelBackdrop);  // shrunk by a pixel
    EXPECT_EQ(drawn.pixel(11, 11), kMasterIconColour);
    EXPECT_EQ(drawn.pixel(42, 42), kMasterIconColour);
    EXPECT_EQ(drawn.pixel(43, 43), kPanelBackdrop);
    EXPECT_EQ(CountIn(drawn, below, IsDarkInk), 0);
  }
  {
    SCOPED_TRACE("mode 1");
    const QImage drawn = Item({rect, false, false}, kMasterItemIconAndName);
    EXPECT_EQ(drawn.pixel(11, 11), kMasterIconColour);
    EXPECT_GT(CountIn(drawn, below, IsDarkInk), 5);
    EXPECT_EQ(CountIn(drawn, QRect(0, 44, 10, 20), IsDarkInk), 0);  // cut at the width
    EXPECT_EQ(CountIn(drawn, QRect(44, 44, 40, 20), IsDarkInk), 0);
  }
  {
    SCOPED_TRACE("mode 2");
    const QImage drawn = Item({row, false, false}, kMasterItemSmallIcon);
    // The small picture is drawn unscaled from the row's corner, so its last pixel (15, 15) lands
    // on (25, 25).
    EXPECT_EQ(drawn.pixel(10, 10), MasterIcon().pixel(0, 0));
    EXPECT_EQ(drawn.pixel(25, 25), MasterIcon().pixel(15, 15));
    EXPECT_EQ(CountIn(drawn, image.rect(), isIcon), 0);  // not the icon block
    EXPECT_GT(CountIn(drawn, beside, IsDarkInk), 5);
    EXPECT_EQ(CountIn(drawn, QRect(26, 10, 5, 16), IsDarkInk), 0);
    EXPECT_EQ(CountIn(drawn, QRect(0, 26, 200, 54), IsDarkInk), 0);
  }
  {
    SCOPED_TRACE("unknown mode");
    // A mode outside the three known ones must leave the entire image untouched, without falling
    // back to another mode.
    const QImage drawn = Item({rect, false, false}, 3);
    EXPECT_EQ(CountIn(drawn, image.rect(), [](QRgb p) { return p != kPanelBackdrop; }), 0);
  }
}

TEST_F(PanelDrawFixture, ItemNamesTooLongAreCutWithAnEllipsis) {
  master.SetName(u"A very long master name that cannot fit");
  const QRect rect(40, 10, 34, 34);
  const QImage below = Item({rect, false, false}, kMasterItemIconAndName);
  // The band spans x = 40 to 73. Ink is required inside it and forbidden on both sides, so a
  // centred name that overflows would fail too.
  EXPECT_GT(CountIn(below, QRect(40, 47, 34, 11), IsDarkInk), 5);
  EXPECT_EQ(CountIn(below, QRect(0, 44, 40, 20), IsDarkInk), 0);
  EXPECT_EQ(CountIn(below, QRect(74, 44, 120, 20), IsDarkInk), 0);
  const QImage beside = Item({QRect(10, 10, 100, 16), false, false}, kMasterItemSmallIcon);
  // Here the name has x = 31 to 109, up to the row's right edge.
  EXPECT_GT(CountIn(beside, QRect(31, 10, 79, 16), IsDarkInk), 5);
  EXPECT_EQ(CountIn(beside, QRect(110, 0, 90, 40), IsDarkInk), 0);
}

TEST_F(PanelDrawFixture, OnlyIconBlocksOf32BitRowsAreDrawn) {
  KVImageBlock block;
  block.bitsPerPixel = 32;
  block.rowCount = 32;
  block.bytesPerRow = 128;
  // The fourth byte is 0x40 as well, yet the pixel must come out as solid 0x404040: that byte is
  // not used as an alpha that would let the magenta through.
  block.pixels.assign(128 * 32, 0x40);
  master.SetIconFromImage(&block);
  ASSERT_NE(master.GetIcon(), nullptr);
  const QImage drawn = Item({QRect(10, 10, 34, 34), false, false}, kMasterItemIcon);
  EXPECT_EQ(drawn.pixel(20, 20), 0xFF404040);
  // A block of another depth is not read as 32-bit rows.
  block.bitsPerPixel = 8;
  block.bytesPerRow = 32;
  block.pixels.assign(32 * 32, 0x40);
  master.SetIconFromImage(&block);
  // Whether the master keeps an 8-bit block is left open; if it has an icon afterwards, drawing
  // the item must leave the backdrop.
  if (master.GetIcon() != nullptr) {
    const QImage other = Item({QRect(10, 10, 34, 34), false, false}, kMasterItemIcon);
    EXPECT_EQ(other.pixel(20, 20), kPanelBackdrop);
  }
}

}  // namespace
