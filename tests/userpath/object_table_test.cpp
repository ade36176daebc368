// F3 on a drawn rectangle opens its table of cells: a window of grey ground with the section grids
// stacked on it, in front of the drawing.
#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class ObjectTableWindowTest : public KVUserPathTest {};

// Pixels of the table's grey ground inside the area.
int GroundPixels(const QImage& screen, const QRect& area) {
  int count = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); y += 2) {
    for (int x = inside.left(); x <= inside.right(); x += 2) {
      if (IsColour(screen.pixel(x, y), qRgb(128, 128, 128))) ++count;
    }
  }
  return count;
}

TEST_F(ObjectTableWindowTest, F3OnASelectedRectangleShowsItsTable) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  const KVPageGrid& grid = fresh.grid;
  const QRect rectangle(grid.At(1, 1), grid.At(5, 4));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), grid.At(1, 7) + QPoint(5, 5));
  const QImage drawn = Screen();
  const QRect window = Editor().MainWindow().geometry;
  ASSERT_LT(GroundPixels(drawn, window), 2000) << KeepPicture(drawn, "before_table");

  // The user selects the rectangle by clicking inside it and asks for its table.
  Input().Click(rectangle.center());
  Input().Key({"F3"});
  QImage table;
  const bool shown = WaitUntil([&] { return GroundPixels(table = Screen(), window) > 20000; }, std::chrono::seconds(5));
  EXPECT_TRUE(shown) << "no table window: " << KeepPicture(table, "after_f3");
  // The table covers the drawing: its page no longer shows whole.
  const QRect page = FindPage(table);
  EXPECT_LT(page.width() * page.height(), fresh.page.width() * fresh.page.height() / 2)
      << Describe(page) << " " << KeepPicture(table, "after_f3_page");
  KeepPicture(table, "object_table");
}

}  // namespace
