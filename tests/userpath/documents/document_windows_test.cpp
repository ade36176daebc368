// Two documents in one main window: restored, tiled both ways and cascaded through the Window
// menu, which lists both.
#include <algorithm>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class DocumentWindowsTest : public KVUserPathTest {};

bool Disjoint(const QRect& a, const QRect& b) { return !a.intersects(b); }

TEST_F(DocumentWindowsTest, TwoDocumentsRestoreTileAndCascade) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_EQ(Editor().NewDocument(), "");
  ASSERT_TRUE(Editor().WaitForTitle("Kalven2"));
  const QImage maximised = Screen();

  // The Window menu lists both documents below its own six commands.
  Menus().CloseMenus();
  Input().Key({"alt+w"});
  std::vector<KVXWindow> menus;
  ASSERT_TRUE(WaitUntil([&] { return !(menus = Menus().OpenMenus()).empty(); }));
  std::vector<QRect> rows;
  WaitUntil([&] { return (rows = MenuRows(GrabScreen(Session()), menus.front().geometry)).size() >= 8; }, std::chrono::seconds(2));
  EXPECT_GE(rows.size(), 8u) << "the Window menu lists no open windows";
  Menus().CloseMenus();

  // The child's restore button sits at the right end of the menu bar, under the frame's title,
  // while it is maximised.
  const KVXWindow main = Editor().MainWindow();
  const QPoint restore(main.geometry.right() - 32, 28);
  Input().Click(restore);
  Input().ParkPointer();
  QImage restored;
  EXPECT_TRUE(WaitUntil([&] { return (restored = Screen()) != maximised; }, std::chrono::seconds(3))) << "restore changed nothing";
  EXPECT_GE(FindPage(restored).width(), 200) << "a restored document window is too small to show its page";

  struct KVArrangement {
    const char* command;
    KVMenuPath path;
  };
  const KVArrangement tiles[] = {{"Tile Horizontally", {'w', {{2, 'h'}}}}, {"Tile Vertically", {'w', {{3, 'v'}}}}};
  std::vector<bool> sideBySide;
  for (const KVArrangement& tile : tiles) {
    SCOPED_TRACE(tile.command);
    for (bool byMouse : {true, false}) {
      Menus().CloseMenus();
      ASSERT_EQ(byMouse ? Menus().ChooseByMouse(tile.path) : Menus().ChooseByKeyboard(tile.path), "");
      std::vector<QRect> pages;
      EXPECT_TRUE(WaitUntil([&] { return (pages = FindPages(Screen(), 20000)).size() >= 2; }, std::chrono::seconds(3)))
          << "two pages side by side or one above the other" << (byMouse ? " (mouse)" : " (keys)");
      if (pages.size() >= 2) {
        EXPECT_TRUE(Disjoint(pages[0], pages[1])) << Describe(pages[0]) << " " << Describe(pages[1]);
        if (!byMouse) sideBySide.push_back(pages[0].right() < pages[1].left() || pages[1].right() < pages[0].left());
      }
      EXPECT_TRUE(Menus().OpenMenus().empty()) << "the menu stayed open";
    }
  }
  if (sideBySide.size() == 2) EXPECT_NE(sideBySide[0], sideBySide[1]) << "both tilings arranged the windows the same way";

  // Cascaded windows are larger than tiles and overlap: the page in front is the largest seen yet.
  const std::vector<QRect> tiled = FindPages(Screen(), 20000);
  int largestTile = 0;
  for (const QRect& tile : tiled) largestTile = std::max(largestTile, tile.width() * tile.height());
  for (bool byMouse : {true, false}) {
    SCOPED_TRACE(byMouse ? "Cascade by mouse" : "Cascade by keys");
    Menus().CloseMenus();
    ASSERT_EQ(byMouse ? Menus().ChooseByMouse({'w', {{1, 'c'}}}) : Menus().ChooseByKeyboard({'w', {{1, 'c'}}}), "");
    QRect front;
    EXPECT_TRUE(WaitUntil([&] { return (front = FindPage(Screen())).width() * front.height() > largestTile; },
                          std::chrono::seconds(3)))
        << "the page in front " << Describe(front) << " is no larger than a tiled one";
    EXPECT_TRUE(Menus().OpenMenus().empty()) << "the menu stayed open";
  }
}

}  // namespace
