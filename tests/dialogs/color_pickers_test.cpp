// The colour dialog's pickers under the mouse: the palette grid, the hue strip, the old well,
// and what the current well shows.
#include <QPaintEvent>
#include <QRegion>

#include "color_test_support.h"
#include "dialogs/colors/gamma_strip.h"
#include "model/base/color/color_palette.h"

namespace {

class ColorPickersTest : public ColorDialogTestBase {};


QRgb CentreOf(QWidget* picker) {
  const QImage image = picker->grab().toImage();
  return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

QRgb Screen(uint32_t word, const KVColorTable* table) {
  const COLORREF c = KV_COLOR(word).ToRGB(table);
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF;
}

struct GammaStripCase {
  const char* what;
  int x;
  int y;
  uint32_t colour;
};

TEST(GammaStripTest, HuesRunAcrossWhiteAtTheTopPureInTheMiddleBlackAtTheBottom) {
  // The strip's size on a classic screen: 209 x 67, middle row 33, grey column from 200.
  const int w = 209;
  const int h = 67;
  const GammaStripCase cases[] = {
      {"red at the left, middle row", 0, 33, Rgb(255, 0, 0)},
      {"yellow at its start", 33, 33, Rgb(255, 255, 0)},
      {"green at its start", 66, 33, Rgb(0, 255, 0)},
      {"cyan at its start", 100, 33, Rgb(0, 255, 255)},
      {"blue at its start", 133, 33, Rgb(0, 0, 255)},
      {"magenta at its start", 167, 33, Rgb(255, 0, 255)},
      {"half way to yellow", 16, 33, Rgb(255, 123, 0)},
      {"top row white", 50, 0, Rgb(255, 255, 255)},
      {"lighter above the middle", 0, 16, Rgb(255, 131, 131)},
      {"darker below the middle", 0, 50, Rgb(131, 0, 0)},
      {"bottom row black", 120, 67, Rgb(0, 0, 0)},
      {"bottom row black at the left", 0, 67, Rgb(0, 0, 0)},
      {"no-colour cell", 205, 3, Rgb(255, 255, 255) | KV_COLOR::kNone},
      {"white below it", 205, 10, Rgb(255, 255, 255)},
      {"grey ramp", 205, 33, Rgb(146, 146, 146)},
      {"black at the grey column's foot", 205, 64, Rgb(0, 0, 0)},
      {"outside", 209, 33, Rgb(0, 0, 0)},
  };
  for (const GammaStripCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GammaStripColorAt(c.x, c.y, w, h).GetWord(), c.colour);
  }
  EXPECT_EQ(GammaStripGreyColumn(w), 200);
}

TEST_F(ColorPickersTest, APaletteClickPicksItsCellKeepingTheNoColourBit) {
  SetEntry(35, Rgb(10, 20, 30));
  CKVColorDlg dialog{KV_COLOR(Rgb(1, 2, 3) | KV_COLOR::kNone)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CPaletteStatic* grid = ColorDialogOf(shown).GetPaletteGrid();
    const int cw = grid->CellWidth();
    const int ch = grid->CellHeight();
    ClickAt(grid, QPoint(3 * cw + cw / 2, 2 * ch + 1));
    EXPECT_EQ(EditText(shown, kColorIndexEdit), QStringLiteral("35"));
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(CentreOf(ColorDialogOf(shown).GetCurrentWell()), Screen(Rgb(10, 20, 30), nullptr));
    // The grid's last pixel column is still column 15 of the row.
    ClickAt(grid, QPoint(grid->width() - 1, 2 * ch + 1));
    EXPECT_EQ(EditText(shown, kColorIndexEdit), QStringLiteral("47"));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetColor().GetWord(), 47u | KV_COLOR::kNone);
}

TEST_F(ColorPickersTest, TheGridShowsThePaletteAndRepaintsOnlyTheCellsTheMouseCrosses) {
  SetEntry(0, Rgb(200, 10, 10));
  SetEntry(17, Rgb(10, 200, 10));
  CKVColorDlg dialog{KV_COLOR(0)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CPaletteStatic* grid = ColorDialogOf(shown).GetPaletteGrid();
    const int cw = grid->CellWidth();
    const int ch = grid->CellHeight();
    const QImage image = grid->grab().toImage();
    EXPECT_EQ(image.pixel(cw / 2, ch / 2) & 0xFFFFFF, Screen(Rgb(200, 10, 10), nullptr));
    EXPECT_EQ(image.pixel(cw + cw / 2, ch + ch / 2) & 0xFFFFFF, Screen(Rgb(10, 200, 10), nullptr));
    EXPECT_EQ(image.pixel(cw, ch / 2) & 0xFFFFFF, 0x808080u);  // a grid line

    QTest::mouseMove(grid, QPoint(cw / 2, ch / 2));
    QApplication::processEvents();
    EXPECT_EQ(grid->HighlightedCell(), 0);
    struct PaintSpy : QObject {
      QRegion painted;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
      }
    } spy;
    grid->installEventFilter(&spy);
    QTest::mouseMove(grid, QPoint(cw + cw / 2, ch / 2));
    QApplication::processEvents();
    grid->removeEventFilter(&spy);
    EXPECT_EQ(grid->HighlightedCell(), 1);
    const QRegion expected =
        QRegion(grid->CellRect(0).adjusted(-2, -2, 2, 2)) + QRegion(grid->CellRect(1).adjusted(-2, -2, 2, 2));
    EXPECT_TRUE(spy.painted.subtracted(expected).isEmpty());
    EXPECT_FALSE(spy.painted.isEmpty());
    // The highlighted cell is framed in white, until the mouse leaves the grid.
    EXPECT_EQ(grid->grab().toImage().pixel(cw, ch / 2) & 0xFFFFFF, 0xFFFFFFu);
    QTest::mouseMove(&shown, QPoint(grid->geometry().right() + 5, grid->geometry().bottom() + 5));
    QApplication::processEvents();
    EXPECT_EQ(grid->HighlightedCell(), -1);
    Click(shown, kIdCancel);
  });
  dialog.DoModal();
}

TEST_F(ColorPickersTest, AStripClickPicksItsColourInTheCurrentScheme) {
  CKVColorDlg rgb{KV_COLOR(5)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CGammaStatic* strip = ColorDialogOf(shown).GetHueStrip();
    const int middle = strip->height() / 2;
    ClickAt(strip, QPoint(0, middle));
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"255", "0", "0"}));
    EXPECT_EQ(EditText(shown, kColorIndexEdit), QStringLiteral("N/A"));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(rgb.DoModal(), kIdOk);
  EXPECT_EQ(rgb.GetColor().GetWord(), Rgb(255, 0, 0));

  CKVColorDlg cmyk{KV_COLOR(Cmyk(1, 2, 3, 4))};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CGammaStatic* strip = ColorDialogOf(shown).GetHueStrip();
    ClickAt(strip, QPoint(0, strip->height() / 2));
    EXPECT_EQ(SchemeShown(shown), 1);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"0", "100", "100", "0"}));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(cmyk.DoModal(), kIdOk);
  EXPECT_EQ(cmyk.GetColor().GetWord(), Cmyk(0, 100, 100, 0));
}

TEST_F(ColorPickersTest, TheNoColourCellTogglesOnlyTheNoColourBit) {
  CKVColorDlg dialog{KV_COLOR(Rgb(10, 20, 30))};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CKVColorDlg& colour = ColorDialogOf(shown);
    CGammaStatic* strip = colour.GetHueStrip();
    const QPoint noColour(strip->width() - 2, 1);
    const QImage before = colour.GetCurrentWell()->grab().toImage();
    ClickAt(strip, noColour);
    EXPECT_EQ(colour.GetCurrentColor().GetWord(), Rgb(10, 20, 30) | KV_COLOR::kNone);
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"10", "20", "30"}));
    // The well marks a colour without colour.
    EXPECT_NE(colour.GetCurrentWell()->grab().toImage(), before);
    ClickAt(strip, noColour);
    EXPECT_EQ(colour.GetCurrentColor().GetWord(), Rgb(10, 20, 30));
    EXPECT_EQ(colour.GetCurrentWell()->grab().toImage(), before);
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
}

TEST_F(ColorPickersTest, TheOldWellBringsTheStartingColourBack) {
  SetEntry(9, Rgb(90, 80, 70));
  CKVColorDlg dialog{KV_COLOR(9)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CKVColorDlg& colour = ColorDialogOf(shown);
    EXPECT_EQ(CentreOf(colour.GetOldWell()), Screen(Rgb(90, 80, 70), nullptr));
    TypeInto(shown, kColorFirstEdit, QStringLiteral("1"));
    EXPECT_EQ(CentreOf(colour.GetCurrentWell()), Screen(Rgb(1, 80, 70), nullptr));
    ClickAt(colour.GetOldWell(), QPoint(5, 5));
    EXPECT_EQ(EditText(shown, kColorIndexEdit), QStringLiteral("9"));
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"90", "80", "70"}));
    EXPECT_EQ(CentreOf(colour.GetCurrentWell()), Screen(Rgb(90, 80, 70), nullptr));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetColor().GetWord(), 9u);
}

TEST_F(ColorPickersTest, TheOldWellBringsTheStartingTransparencyBackToo) {
  KV_COLOR_WA start(Rgb(90, 80, 70));
  start.transparency = 40;
  CKVColorDlg dialog{start};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CKVColorDlg& colour = ColorDialogOf(shown);
    TypeInto(shown, kColorTransparencyEdit, QStringLiteral("70"));
    TypeInto(shown, kColorFirstEdit, QStringLiteral("1"));
    ClickAt(colour.GetOldWell(), QPoint(5, 5));
    EXPECT_EQ(EditText(shown, kColorTransparencyEdit), QStringLiteral(" 40%"));
    EXPECT_EQ(ChannelTexts(shown), (QStringList{"90", "80", "70"}));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.GetColor().GetWord(), Rgb(90, 80, 70));
  EXPECT_EQ(dialog.GetColor().transparency, 40);
}

TEST_F(ColorPickersTest, WithoutADocumentTheDefaultPaletteStandsIn) {
  ModelContext().app = nullptr;
  KVColorTable palette;
  InitDefaultColorPalette(palette);
  CKVColorDlg dialog{KV_COLOR(5)};
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CKVColorDlg& colour = ColorDialogOf(shown);
    EXPECT_EQ(CentreOf(colour.GetCurrentWell()), Screen(5, &palette));
    CPaletteStatic* grid = colour.GetPaletteGrid();
    EXPECT_EQ(grid->grab().toImage().pixel(5 * grid->CellWidth() + 2, 2) & 0xFFFFFF, Screen(5, &palette));
    Click(shown, kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.GetOldRGB(), KV_COLOR(5).ToRGB(&palette));
}

}  // namespace
