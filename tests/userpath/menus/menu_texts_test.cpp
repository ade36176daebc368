// The menus show the program's commands only: no placeholder rows left from building them.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class MenuTextsTest : public KVUserPathTest {};

TEST_F(MenuTextsTest, ToolsMenuHasNoPlaceholderRows) {
  ASSERT_TRUE(FreshDocument());
  Menus().CloseMenus();
  Input().Key({"alt+t"});
  std::vector<KVXWindow> menus;
  ASSERT_TRUE(WaitUntil([&] { return !(menus = Menus().OpenMenus()).empty(); })) << "Alt+T opened no menu";
  std::vector<QRect> rows;
  std::vector<QRect> previous;
  WaitUntil(
      [&] {
        previous = rows;
        rows = MenuRows(GrabScreen(Session()), menus.front().geometry);
        return rows.size() > 1 && rows.size() == previous.size();
      },
      std::chrono::seconds(5), std::chrono::milliseconds(100));
  // Kalvenstrom Basic, Select, Rotate, two Connect commands, two Line Jump submenus, three modes,
  // Grid & Rulers, Snap & Glue and Color Palette; the custom menus add rows only when they have some.
  EXPECT_EQ(rows.size(), 13u) << "the Tools menu shows rows beyond its commands (placeholders?)";
  Menus().CloseMenus();
}

}  // namespace
