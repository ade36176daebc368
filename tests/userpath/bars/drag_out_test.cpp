// Dragging out of the drawing window as a user does it: a rectangle moved past the window's left
// edge turns into a drag, and brought back and released on the page it lands where it was let
// go, with nothing left where it stood; dragged from one drawing's window into another's it
// moves into that drawing.
#include <chrono>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class DragOutTest : public KVUserPathTest {};

TEST_F(DragOutTest, ARectangleDraggedOutOfTheWindowAndBackLandsWhereItWasReleased) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 16));
  const QImage& blank = fresh.screen;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 15) + QPoint(5, 5);

  const QRect rectangle(grid.At(2, 2), grid.At(5, 4));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  ASSERT_TRUE(SameBox(rectangle, ChangedBox(blank, Screen(), fresh.page, 25))) << "the rectangle's outline";

  // Pressed inside, moved a little, out past the window's left edge, then back onto the page.
  const QPoint across = grid.At(8, 9) - grid.At(2, 2);
  const QPoint press = rectangle.center();
  Input().Key({"ctrl+1"});
  Input().MoveTo(press);
  Input().Press();
  for (int step = 1; step <= 4; ++step) {
    Input().MoveTo(press + QPoint(-4 * step, 0));
    Pause(40);
  }
  const QPoint outside(1, press.y());
  Input().MoveTo(outside + QPoint(6, 0));
  Pause(60);
  Input().MoveTo(outside);
  Pause(300);
  const QPoint release = press + across;
  for (int step = 1; step <= 8; ++step) {
    Input().MoveTo(outside + (release - outside) * step / 8);
    Pause(60);
  }
  Pause(200);
  Input().Release();
  Pause(400);
  Deselect(empty);
  const QImage moved = Screen();
  KeepPicture(moved, "drag_out_and_back");

  const QRect landed = rectangle.translated(across);
  const QRect aroundLanded = landed.adjusted(-12, -12, 12, 12);
  EXPECT_TRUE(SameBox(landed, ChangedBox(blank, moved, aroundLanded, 25), 6)) << "the rectangle where it was released";
  EXPECT_LE(ChangedCount(blank, moved, rectangle.adjusted(-8, -8, 8, 8), 25), 20) << "what is left where it stood";
}

TEST_F(DragOutTest, ARectangleDraggedIntoAnotherDrawingsWindowMovesThere) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_EQ(Editor().NewDocument(), "");
  ASSERT_TRUE(Editor().WaitForTitle("Kalven2"));
  const QImage maximised = Screen();
  const KVXWindow main = Editor().MainWindow();
  Input().Click(QPoint(main.geometry.right() - 32, 28));  // the child's restore button
  Input().ParkPointer();
  ASSERT_TRUE(WaitUntil([&] { return Screen() != maximised; }, std::chrono::seconds(3)));
  Menus().CloseMenus();
  ASSERT_EQ(Menus().ChooseByKeyboard({'w', {{3, 'v'}}}), "");
  std::vector<QRect> pages;
  ASSERT_TRUE(WaitUntil([&] { return (pages = FindPages(Screen(), 20000)).size() >= 2; }, std::chrono::seconds(3)));
  const QRect source = pages[0];
  const QRect target = pages[1];
  ASSERT_FALSE(source.intersects(target));

  // A click on the empty page makes the first window the active one; then the rectangle.
  const QPoint emptyInSource = source.bottomRight() - QPoint(15, 15);
  Input().Click(emptyInSource);
  Pause(300);
  const QImage blank = Screen();
  const QRect rectangle(source.topLeft() + QPoint(30, 30), QSize(60, 40));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), emptyInSource);
  ASSERT_TRUE(SameBox(rectangle, ChangedBox(blank, Screen(), source, 25))) << "the rectangle in the first drawing";

  const QPoint press = rectangle.center();
  const QPoint release = target.topLeft() + QPoint(80, 80);
  Input().Key({"ctrl+1"});
  Input().MoveTo(press);
  Input().Press();
  for (int step = 1; step <= 12; ++step) {
    Input().MoveTo(press + (release - press) * step / 12);
    Pause(60);
  }
  Pause(300);
  Input().Release();
  Pause(500);
  // The dropped rectangle arrives selected: a click on the empty page shows its outline alone.
  Input().Click(target.bottomRight() - QPoint(15, 15));
  Pause(300);
  Input().ParkPointer();
  const QImage after = Screen();
  KeepPicture(after, "drag_into_another_drawing");

  const QRect landed = rectangle.translated(release - press);
  EXPECT_TRUE(SameBox(landed, ChangedBox(blank, after, target, 25), 6)) << "the rectangle in the second drawing";
  EXPECT_LE(ChangedCount(blank, after, rectangle.adjusted(-8, -8, 8, 8), 25), 20) << "what is left in the first";
}

}  // namespace
