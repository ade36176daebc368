// A hyperlink set and followed as a user does it: a rectangle on the first page, a second page
// added through Page > Add..., back on the first page the rectangle is selected and Ctrl+Shift+E
// opens the Hyperlink dialog, where the keys choose "Current document" and the second page; then
// Ctrl+Shift+H follows the link and the window shows the second page, blank.
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class HyperlinkTest : public KVUserPathTest {};

// Waits for a window that was not there before; empty when none came.
std::vector<KVXWindow> WaitForNewWindow(KVEditorProcess& editor, const std::vector<KVXWindow>& before) {
  std::vector<KVXWindow> opened;
  WaitUntil([&] { return !(opened = NewWindows(before, editor.OtherWindows())).empty(); });
  return opened;
}

TEST_F(HyperlinkTest, LinkARectangleToTheSecondPageAndFollowIt) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 10));
  const QImage& blank = fresh.screen;
  const QRect rectangle(fresh.grid.At(2, 2), fresh.grid.At(5, 4));
  const QPoint empty = fresh.grid.At(1, 8) + QPoint(5, 5);
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QImage drawn = Screen();
  ASSERT_TRUE(SameBox(rectangle, ChangedBox(blank, drawn, fresh.page, 25))) << KeepPicture(drawn, "link-drawn");

  // Page > Add... names the new page in its dialog.
  std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByKeyboard({'p', {{0, 'a'}}}), "");
  std::vector<KVXWindow> dialog = WaitForNewWindow(Editor(), before);
  ASSERT_FALSE(dialog.empty()) << "Page > Add... opened no dialog " << KeepPicture(Screen(), "link-no-add-page");
  Session().Run({"xdotool", "windowactivate", "--sync", dialog.front().id});
  Input().Key({"ctrl+a"});
  Input().Type("Racks");
  Input().Key({"Return"});
  ASSERT_TRUE(Editor().WaitForTitle("Racks")) << Editor().MainTitle();

  // Back on the first page the rectangle is selected by a click on its edge.
  Input().Key({"ctrl+Prior"});
  ASSERT_TRUE(Editor().WaitForTitle("Page1")) << Editor().MainTitle();
  Input().Click(QPoint(rectangle.left(), rectangle.center().y()));

  // Ctrl+Shift+E: the Hyperlink dialog. Down twice goes from "No hyperlink" past "Internet adress"
  // to "Current document"; Tab reaches its page list, Down picks the second page, Return is OK.
  before = Editor().OtherWindows();
  Input().Key({"ctrl+shift+e"});
  dialog = WaitForNewWindow(Editor(), before);
  ASSERT_FALSE(dialog.empty()) << "Ctrl+Shift+E opened no dialog " << KeepPicture(Screen(), "link-no-dialog");
  EXPECT_EQ(dialog.front().name, "Hyperlink");
  Session().Run({"xdotool", "windowactivate", "--sync", dialog.front().id});
  Input().Key({"Down"});
  Input().Key({"Down"});
  Input().Key({"Tab"});
  Input().Key({"Down"});
  KeepPicture(GrabScreen(Session()), "link-dialog");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() < before.size() + 1; }))
      << "the Hyperlink dialog stayed " << KeepPicture(Screen(), "link-dialog-stayed");
  EXPECT_TRUE(Editor().WaitForTitle("Page1")) << "setting the link turned the page: " << Editor().MainTitle();

  // Ctrl+Shift+H follows the link: the window shows the second page, without the rectangle.
  Input().Key({"ctrl+shift+h"});
  ASSERT_TRUE(Editor().WaitForTitle("Racks")) << "the link was not followed: " << Editor().MainTitle() << " "
                                              << KeepPicture(Screen(), "link-not-followed");
  QImage followed;
  EXPECT_TRUE(WaitUntil([&] {
    return ChangedCount(blank, followed = Screen(), fresh.page.adjusted(4, 4, -4, -4), 60) == 0;
  })) << "the second page is not shown blank "
      << KeepPicture(followed, "link-followed");
  KeepPicture(followed, "link-followed");
}

}  // namespace
