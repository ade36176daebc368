// The shortcut menu of a selected shape opens by the right button, Shift+F10 and the Menu key.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class ContextMenuTest : public KVUserPathTest {};

TEST_F(ContextMenuTest, OpensByRightButtonShiftF10AndMenuKey) {
  ASSERT_TRUE(FreshDocument());
  const QImage blank = Screen();
  const KVPageGrid grid = FindGrid(blank, FindPage(blank));
  // Row index 11 is used just below for the empty spot, so the grid needs at least 12 rows.
  ASSERT_GE(grid.rows.size(), 12u);
  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  const QRect rectangle(grid.At(2, 2), grid.At(6, 5));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  struct KVOpening {
    const char* how;
    std::vector<std::string> keys;  // none: the right button on the shape
  };
  const KVOpening openings[] = {{"the right button", {}}, {"Shift+F10", {"shift+F10"}}, {"the Menu key", {"Menu"}}};
  for (const KVOpening& opening : openings) {
    SCOPED_TRACE(opening.how);
    Menus().CloseMenus();
    // The rectangle is the one shape drawn here, so selecting all selects it afresh for each way
    // of opening.
    Input().Key({"ctrl+a"});
    // Taken after the menus are closed, so that only a menu opened by this pass counts as new.
    const std::vector<KVXWindow> before = Menus().OpenMenus();
    if (opening.keys.empty()) {
      Input().Click(rectangle.center(), 3);
    } else {
      Input().MoveTo(rectangle.center());
      Input().Key(opening.keys);
    }
    // A failed wait does not end the test: the menus are still closed and the remaining ways are
    // tried.
    EXPECT_TRUE(WaitUntil([&] { return !NewWindows(before, Menus().OpenMenus()).empty(); }, std::chrono::seconds(5)))
        << "no shortcut menu opened";
    Menus().CloseMenus();
  }
}

}  // namespace
