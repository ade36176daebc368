// The drawing and the library bar as a user joins them: a rectangle drawn and selected goes into
// the open network library with Edit > Put into Library (a new item shows selected after the
// others), and with a library item chosen Edit > Substitute turns the rectangle into a copy of
// that item in the same place, which one Undo takes back.
#include <filesystem>
#include <string>

#include "tests/userpath/harness/library_bar_finder.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

constexpr QRgb kSelectedItemFrame = qRgb(255, 0, 0);

class LibraryObjectsUserTest : public KVUserPathTest {};

TEST_F(LibraryObjectsUserTest, ADrawnShapeGoesIntoTheLibraryAndALibraryItemTakesItsPlace) {
  const std::filesystem::path shipped = CopyShippedLibrary("network.kvl");
  ASSERT_EQ(Editor().Start({shipped.string()}), "");
  ASSERT_EQ(Editor().NewDocument(), "");
  QRect page;
  ASSERT_TRUE(WaitUntil([&] { return !(page = FindPage(Screen())).isNull(); })) << KeepPicture(Screen(), "objects-no-page");
  const QRect main = Editor().MainWindow().geometry;
  const int column = main.left() + 120;
  int row = -1;
  ASSERT_TRUE(WaitUntil([&] { return (row = LibraryRowTop(Screen(), column, main.top() + 30, main.top() + 400)) > 0; },
                        std::chrono::seconds(5)))
      << KeepPicture(Screen(), "objects-no-row");
  // The masters lie below the library's row, in the bar left of the drawing.
  const QRect items(QPoint(main.left(), row + 20), QPoint(page.left() - 30, row + 20 + 250));

  // A rectangle in the middle of the page, selected.
  const QImage blank = Screen();
  const KVPageGrid grid = FindGrid(blank, page);
  ASSERT_GE(grid.columns.size(), 8u);
  ASSERT_GE(grid.rows.size(), 8u);
  const QPoint empty = grid.At(1, 7) + QPoint(4, 4);
  const QRect drawn(grid.At(3, 3), grid.At(6, 5));
  DrawWithTool("ctrl+7", drawn.topLeft(), drawn.bottomRight(), empty);
  const QImage withBox = Screen();
  const QRect box = ChangedBox(blank, withBox, page.adjusted(2, 2, -2, -2));
  ASSERT_TRUE(SameBox(drawn, box, 4)) << Describe(box) << " " << KeepPicture(withBox, "objects-drawn");
  Input().Click(box.center());

  // Edit > Put into Library: a new item shows among the masters, framed as the selected one.
  const QImage beforePut = Screen();
  ASSERT_EQ(Menus().ChooseByMouse({'e', {{-3, 'n'}}}), "");
  QRect added;
  EXPECT_TRUE(WaitUntil([&] { return !(added = ChangedBox(beforePut, Screen(), items)).isNull(); }, std::chrono::seconds(5)))
      << "no new item among the masters " << KeepPicture(Screen(), "objects-put");
  const QImage put = Screen();
  EXPECT_TRUE(CellOfColour(put, added, kSelectedItemFrame).has_value())
      << "the new item is not the selected one " << Describe(added) << " " << KeepPicture(put, "objects-put");

  // A single click chooses the first master; then the rectangle is selected again and
  // Edit > Substitute turns it into a copy of that master.
  const QRgb background = put.pixel(column, row + 20 + 250);
  const int iconsY = row + 20 + 19;
  int first = -1;
  for (int x = main.left(); x < main.left() + 200 && first < 0; ++x) {
    if (put.pixel(x, iconsY) != background && put.pixel(x, row + 20 + 250) == background) first = x;
  }
  ASSERT_GT(first, 0) << "no master below the row " << KeepPicture(put, "objects-no-master");
  Input().Click(QPoint(first + 16, iconsY));
  Input().Click(box.center());
  ASSERT_EQ(Menus().ChooseByMouse({'e', {{8, 'u'}}}), "");
  Deselect(empty);
  QImage substituted;
  EXPECT_TRUE(WaitUntil([&] {
    substituted = Screen();
    return ChangedCount(withBox, substituted, box.adjusted(2, 2, -2, -2)) > 20;
  }, std::chrono::seconds(5)))
      << "the rectangle did not change " << KeepPicture(Screen(), "objects-substituted");
  // The copy stays where the rectangle was.
  const QRect copy = ChangedBox(blank, substituted, page.adjusted(2, 2, -2, -2));
  EXPECT_TRUE(box.adjusted(-12, -12, 12, 12).contains(copy)) << Describe(copy) << " " << KeepPicture(substituted, "objects-substituted");

  // One Undo brings the rectangle back.
  Input().Key({"ctrl+z"});
  Deselect(empty);
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(withBox, Screen(), box.adjusted(-4, -4, 4, 4)) == 0; },
                        std::chrono::seconds(5)))
      << KeepPicture(Screen(), "objects-undone");
}

}  // namespace
#endif
