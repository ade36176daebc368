// Editing in the object table as a user does it: a rectangle drawn and selected, F3 opens its table, a
// click on the Width cell, a formula typed and Enter pressed; the saved drawing shows the
// rectangle at its new width.
#include <cstdlib>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class ObjectTableUserTest : public KVUserPathTest {};

// The table paints its ground in this grey; nothing else on the screen does.
constexpr QRgb kTableGroundGrey = 0xFF808080;

// The box of the table's grey ground: the view's client area, its grids drawn on it. Only rows
// with a long run of the grey count; a few icon pixels of the same grey elsewhere do not.
QRect TableGroundBox(const QImage& screen) {
  constexpr int kLongRun = 300;
  QRect box;
  for (int y = 0; y < screen.height(); ++y) {
    int run = 0;
    for (int x = 0; x < screen.width(); ++x) {
      run = (screen.pixel(x, y) | 0xFF000000) == kTableGroundGrey ? run + 1 : 0;
      if (run == kLongRun) {
        box |= QRect(x - kLongRun + 1, y, kLongRun, 1);
        break;
      }
    }
  }
  return box;
}

TEST_F(ObjectTableUserTest, AWidthFormulaTypedIntoTheTableChangesTheRectangle) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 12));
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  // Four grid cells wide, three high.
  const QRect rectangle(grid.At(2, 2), grid.At(6, 5));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QRect drawn = ChangedBox(fresh.screen, Screen(), fresh.page, 25);
  ASSERT_TRUE(SameBox(rectangle, drawn)) << Describe(drawn) << " " << KeepPicture(Screen(), "table-drawn");
  Input().Click(rectangle.center());

  // F3: the object table of the selected rectangle.
  Input().Key({"F3"});
  QRect ground;
  ASSERT_TRUE(WaitUntil([&] { return (ground = TableGroundBox(Screen())).width() > 300 && ground.height() > 100; }))
      << "no object table opened " << KeepPicture(Screen(), "table-not-opened");
  const QImage opened = Screen();
  KeepPicture(opened, "table-opened");

  // The first grid is the transform: 5 pixels in, its title row 16 high, the Width cell the
  // second column of its first row.
  const QPoint widthCell = ground.topLeft() + QPoint(5 + 150, 5 + 16 + 8);
  Input().Click(widthCell);
  Input().ParkPointer();
  // The cell's focus frame is drawn in blue.
  EXPECT_TRUE(WaitUntil([&] {
    return CellOfColour(Screen(), QRect(widthCell - QPoint(50, 8), QSize(100, 16)), 0xFF0000FF).has_value();
  })) << "the Width cell took no focus; the table's ground " << Describe(ground) << " " << KeepPicture(Screen(), "table-cell");

  // Typing on the cell replaces its text in the edit box; Enter sets it.
  ASSERT_TRUE(Input().Type("Height*2"));
  ASSERT_TRUE(Input().Key({"Return"}));
  const QRect valueCell(widthCell - QPoint(50, 8), QSize(100, 16));
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(opened, Screen(), valueCell, 40) > 5; }))
      << "the Width cell shows the same text " << KeepPicture(Screen(), "table-accepted");
  KeepPicture(Screen(), "table-accepted");
  EXPECT_TRUE(Editor().OtherWindows().empty()) << "a message came up: the formula was refused";

  // The saved drawing: the rectangle is now twice as wide as it is high, around the same centre.
  const QImage picture = PictureOfSavedPage(SaveDrawingAs("object-table"));
  ASSERT_FALSE(picture.isNull());
  const QRect ink = InkBox(picture, picture.rect().adjusted(8, 8, -8, -8));
  ASSERT_GT(ink.height(), 10) << Describe(ink) << " " << KeepPicture(picture, "table-saved");
  EXPECT_NEAR(static_cast<double>(ink.width()) / ink.height(), 2.0, 0.08)
      << Describe(ink) << " " << KeepPicture(picture, "table-saved");
}

}  // namespace
