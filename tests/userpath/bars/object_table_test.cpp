// F3 on a drawn rectangle opens its table of cells: a window of grey ground with the section grids
// stacked on it, in front of the drawing.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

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

int BluePixels(const QImage& screen, const QRect& area) {
  int count = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (IsColour(screen.pixel(x, y), qRgb(0, 0, 255))) ++count;
    }
  }
  return count;
}

// The top left corner of the table's grey ground: the first row with a long run of grey, and
// where that run starts.
std::optional<QPoint> TopLeftOfGround(const QImage& screen, const QRect& area) {
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    int run = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
      run = IsColour(screen.pixel(x, y), qRgb(128, 128, 128)) ? run + 1 : 0;
      if (run >= 200) return QPoint(x - run + 1, y);
    }
  }
  return std::nullopt;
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

  // A click on the first value cell frames it in blue. The grids start 5 pixels inside the grey
  // ground's top left corner.
  const std::optional<QPoint> ground = TopLeftOfGround(table, window);
  ASSERT_TRUE(ground.has_value()) << KeepPicture(table, "no_ground");
  const QRect cell(*ground + QPoint(5 + 100, 5 + 16), QSize(100, 16));
  ASSERT_LT(BluePixels(table, cell.adjusted(-3, -3, 3, 3)), 20);
  Input().Click(cell.center());
  QImage focused;
  EXPECT_TRUE(WaitUntil([&] { return BluePixels(focused = Screen(), cell.adjusted(-3, -3, 3, 3)) > 100; }, std::chrono::seconds(3)))
      << "no focus frame around the clicked cell " << Describe(cell) << " " << KeepPicture(focused, "cell_focus");
  KeepPicture(focused, "object_table_cell");

  // Typing on the focused cell writes into the bar's edit box above the table.
  const QRect bar(ground->x(), ground->y() - 26, 650, 24);
  Input().Type("7");
  QImage typed;
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(focused, typed = Screen(), bar, 60) > 40; }, std::chrono::seconds(3)))
      << "the edit box did not take the typed text " << KeepPicture(typed, "typed_in_table");
  Input().Key({"Escape"});
}

}  // namespace
