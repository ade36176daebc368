// The library bar as a user meets it: the shipped network library named on the command line
// shows in a bar docked at the left of the main window, its row drawn as a pressed button, and
// dragging that row onto the drawing area takes the library out into a floating bar of its own;
// a rectangle dragged out of the drawing onto the masters becomes a master of its own.
#include <QColor>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/userpath/harness/library_bar_finder.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

class LibraryBarUserTest : public KVUserPathTest {};

TEST_F(LibraryBarUserTest, TheOpenedLibraryShowsAtTheLeftAndItsRowDraggedAwayFloats) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  ASSERT_EQ(Editor().Start({shipped.string()}), "");
  const QRect main = Editor().MainWindow().geometry;
  // The row lies in the bar at the left, right of the row's icon and left of its end.
  const int column = main.left() + 120;
  int row = -1;
  ASSERT_TRUE(WaitUntil([&] { return (row = LibraryRowTop(Screen(), column, main.top() + 30, main.top() + 400)) > 0; },
                        std::chrono::seconds(5)))
      << "no library row at the left " << KeepPicture(Screen(), "library-bar-start");

  // Dragged onto the middle of the main window, the library floats in a bar of its own.
  const std::vector<KVXWindow> before = Input().VisibleWindows();
  const QPoint grab(column, row + 10);
  const QPoint drop = main.center();
  Input().Drag(grab, drop);
  // The picture that followed the pointer may take a moment to leave the display.
  std::vector<KVXWindow> floating;
  EXPECT_TRUE(WaitUntil([&] {
    floating = NewWindows(before, Input().VisibleWindows());
    return floating.size() == 1;
  }, std::chrono::seconds(5)))
      << "not one floating window " << KeepPicture(Screen(), "library-bar-floated");
  std::string names;
  for (const KVXWindow& window : floating) names += " \"" + window.name + "\" " + Describe(window.geometry);
  ASSERT_EQ(floating.size(), 1u) << names << " " << KeepPicture(Screen(), "library-bar-floated");
  // It lies about where the row was let go.
  EXPECT_TRUE(floating.front().geometry.adjusted(-60, -60, 60, 60).contains(drop))
      << Describe(floating.front().geometry) << " " << KeepPicture(Screen(), "library-bar-floated");
  // The docked bar went: no row is left at the left.
  EXPECT_TRUE(WaitUntil([&] { return LibraryRowTop(Screen(), column, main.top() + 30, main.top() + 400) < 0; },
                        std::chrono::seconds(5)))
      << KeepPicture(Screen(), "library-bar-floated");
}

// The masters show below the library's row; a double click on the first one places a copy of it
// in the middle of the new drawing.
TEST_F(LibraryBarUserTest, ADoubleClickedMasterLandsInTheMiddleOfTheDrawing) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  ASSERT_EQ(Editor().Start({shipped.string()}), "");
  ASSERT_EQ(Editor().NewDocument(), "");
  QRect page;
  ASSERT_TRUE(WaitUntil([&] { return !(page = FindPage(Screen())).isNull(); })) << KeepPicture(Screen(), "masters-no-page");
  const QRect main = Editor().MainWindow().geometry;
  const int column = main.left() + 120;
  int row = -1;
  ASSERT_TRUE(WaitUntil([&] { return (row = LibraryRowTop(Screen(), column, main.top() + 30, main.top() + 400)) > 0; },
                        std::chrono::seconds(5)))
      << KeepPicture(Screen(), "masters-no-row");
  // The first icon row lies under the library's row: the first master is the first pixel along
  // it that is not the content's background, sampled well below the few rows of masters.
  const QImage before = Screen();
  const int iconsY = row + 20 + 19;
  const QRgb background = before.pixel(column, row + 20 + 250);
  int first = -1;
  for (int x = main.left(); x < main.left() + 200 && first < 0; ++x) {
    if (before.pixel(x, iconsY) != background && before.pixel(x, row + 20 + 250) == background) first = x;
  }
  ASSERT_GT(first, 0) << "no master below the row " << KeepPicture(before, "masters-none");
  const QPoint master(first + 16, iconsY);
  // Two clicks in quick succession on the same spot are a double click.
  Input().Click(master);
  Input().Click(master);
  // The copy lands where the view's middle is, on the page.
  const QPoint middle = page.center();
  const QRect around(middle - QPoint(80, 80), QSize(160, 160));
  bool changed = false;
  ASSERT_TRUE(WaitUntil([&] {
    const QImage after = Screen();
    for (int y = around.top(); y <= around.bottom() && !changed; y += 2)
      for (int x = around.left(); x <= around.right() && !changed; x += 2) changed = after.pixel(x, y) != before.pixel(x, y);
    return changed;
  }, std::chrono::seconds(5)))
      << "nothing placed near " << Describe(around) << " " << KeepPicture(Screen(), "masters-placed");
  KeepPicture(Screen(), "masters-placed");
}

// Pressed inside a rectangle on the page, moved out of the drawing's window to the left and let
// go on the masters below the last one, the rectangle becomes the library's next master: a new
// cell after the ten shipped ones (four to a row, so the third of the third row).
TEST_F(LibraryBarUserTest, ARectangleDraggedFromTheDrawingOntoTheMastersBecomesOne) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  ASSERT_EQ(Editor().Start({shipped.string()}), "");
  ASSERT_EQ(Editor().NewDocument(), "");
  QImage blank;
  QRect page;
  ASSERT_TRUE(WaitUntil([&] { return !(page = FindPage(blank = Screen())).isNull(); }));
  const KVPageGrid grid = FindGrid(blank, page);
  ASSERT_GE(grid.columns.size(), 8u);
  ASSERT_GE(grid.rows.size(), 12u);
  const QRect main = Editor().MainWindow().geometry;
  KVLibraryBarCells cells;
  ASSERT_TRUE(WaitUntil([&] { return (cells = FindLibraryBarCells(Screen(), main)).masters.size() == 4; },
                        std::chrono::seconds(5)))
      << cells.masters.size() << " masters in the first row " << KeepPicture(Screen(), "master-drop-no-bar");
  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  const QRect rectangle(grid.At(2, 2), grid.At(5, 4));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QImage before = Screen();

  // The cells stand a row apart as they stand a column apart.
  const int step = cells.masters[1].x() - cells.masters[0].x();
  const QPoint newCell(cells.masters[2].x(), cells.masters[2].y() + 2 * step);
  const auto pause = [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
  Input().Key({"ctrl+1"});
  const QPoint press = rectangle.center();
  Input().MoveTo(press);
  Input().Press();
  constexpr int kSteps = 14;
  for (int i = 1; i <= kSteps; ++i) {
    Input().MoveTo(press + (newCell - press) * i / kSteps);
    pause(60);
  }
  pause(300);
  Input().Release();
  pause(500);
  const QImage after = Screen();
  const QRect cell(newCell - QPoint(step / 2 - 4, step / 2 - 4), QSize(step - 8, step - 8));
  EXPECT_GT(ChangedCount(before, after, cell, 25), 40)
      << "no new master at " << Describe(cell) << " " << KeepPicture(after, "master-dropped");
  // The library took a copy: the rectangle is still on the page (moved as far as the drag went
  // inside the window before it left).
  EXPECT_GT(ChangedCount(blank, after, page, 25), 100) << "the rectangle left the page " << KeepPicture(after, "master-dropped");
}

}  // namespace
#endif
