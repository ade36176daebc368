// The page dialogs as a user reaches them from the Page menu: a page added, renamed in its
// properties, moved before the first page with the reorder dialog's up arrow, and the page
// chooser's first row is then the renamed page. kvdraw reads the saved order back.
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class PageDialogsTest : public KVUserPathTest {
 protected:
  // Chooses the Page menu's row by keyboard and waits for the dialog it opens, brought to the front.
  static ::testing::AssertionResult OpenPageDialog(KVMenuStep row, const std::string& title, KVXWindow& dialog) {
    const std::vector<KVXWindow> before = Editor().OtherWindows();
    const std::string chosen = Menus().ChooseByKeyboard({'p', {row}});
    if (!chosen.empty()) return ::testing::AssertionFailure() << chosen;
    std::vector<KVXWindow> opened;
    if (!WaitUntil([&] { return !(opened = NewWindows(before, Editor().OtherWindows())).empty(); })) {
      return ::testing::AssertionFailure() << title << " opened no dialog " << KeepPicture(Screen(), "pages-no-dialog");
    }
    dialog = opened.front();
    if (dialog.name != title) return ::testing::AssertionFailure() << "opened \"" << dialog.name << "\"";
    Session().Run({"xdotool", "windowactivate", "--sync", dialog.id});
    // Where the window manager finally placed it.
    Pause(400);
    dialog = WindowNamed(title);
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult WaitClosed(const KVXWindow& dialog) {
    if (WaitUntil([&] { return WindowNamed(dialog.name).id.empty(); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dialog.name << " stayed " << KeepPicture(Screen(), "pages-stayed");
  }
};

// The reorder dialog is 220 by 130 dialog units; its up arrow is the top half of the 14 by 28
// unit arrows at 163,50. The window's reported top may include its title bar, so the client's
// top is found on the screen: the first row up the dialog's left margin that is not its face.
QPoint ReorderUpArrow(const QImage& screen, const QRect& dialog) {
  const int x = dialog.left() + 3;
  int top = dialog.center().y();
  const QRgb face = screen.pixel(x, top);
  while (top > 0 && IsColour(screen.pixel(x, top - 1), face)) --top;
  return QPoint(dialog.left() + dialog.width() * (163 + 7) / 220, top + dialog.height() * (50 + 7) / 130);
}

TEST_F(PageDialogsTest, AddRenameAndMoveAPageBeforeTheFirst) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_TRUE(Editor().WaitForTitle("Page1")) << Editor().MainTitle();

  KVXWindow dialog;
  ASSERT_TRUE(OpenPageDialog({0, 'a'}, "Add Page", dialog));
  Input().Key({"ctrl+a"});
  Input().Type("Second");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitClosed(dialog));
  ASSERT_TRUE(Editor().WaitForTitle("Second")) << Editor().MainTitle();

  // Page > Properties...: a name in use is refused, then the new name is taken.
  ASSERT_TRUE(OpenPageDialog({-1, 't'}, "Page Properties", dialog));
  KeepPicture(GrabScreen(Session()), "pages-properties");
  Input().Key({"ctrl+a"});
  Input().Type("Page1");
  Input().Key({"Return"});
  // The refusal is a message the user answers; the dialog stays, and nothing was renamed.
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed("Kalvenstrom Wirelattice").id.empty(); }, std::chrono::seconds(5)))
      << "no message for a taken name " << KeepPicture(GrabScreen(Session()), "pages-taken-name");
  Pause(300);
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed("Kalvenstrom Wirelattice").id.empty(); }, std::chrono::seconds(5)));
  Pause(300);
  ASSERT_FALSE(WindowNamed("Page Properties").id.empty()) << "the dialog closed on a taken name";
  EXPECT_TRUE(Editor().WaitForTitle("Second")) << Editor().MainTitle();
  Input().Key({"ctrl+a"});
  Input().Type("Site");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitClosed(dialog));
  ASSERT_TRUE(Editor().WaitForTitle("Site")) << Editor().MainTitle();

  // Page > Reorder...: the current page's row is selected; one click on the up arrow puts it
  // first.
  ASSERT_TRUE(OpenPageDialog({2, 'e'}, "Reorder Pages", dialog));
  const QImage before = GrabScreen(Session());
  KeepPicture(before, "pages-reorder");
  Input().Click(ReorderUpArrow(before, dialog.geometry));
  QImage after;
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(before, after = GrabScreen(Session()), dialog.geometry, 60) > 0; }))
      << "the rows did not move " << KeepPicture(after, "pages-reorder-unmoved");
  KeepPicture(after, "pages-reordered");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_TRUE(Editor().WaitForTitle("Site")) << "the window left its page: " << Editor().MainTitle();

  // The chooser lists the pages in order: its first row is the moved page, the next one the
  // first page of before.
  ASSERT_TRUE(OpenPageDialog({3, 'g'}, "Go to Page", dialog));
  Input().Key({"End"});
  Input().Key({"Return"});
  ASSERT_TRUE(WaitClosed(dialog));
  ASSERT_TRUE(Editor().WaitForTitle("Page1")) << Editor().MainTitle();
  ASSERT_TRUE(OpenPageDialog({3, 'g'}, "Go to Page", dialog));
  Input().Key({"Home"});
  Input().Key({"Return"});
  ASSERT_TRUE(WaitClosed(dialog));
  ASSERT_TRUE(Editor().WaitForTitle("Site")) << Editor().MainTitle();

  const std::filesystem::path file = SaveDrawingAs("reordered-pages");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output, "page Site\npage Page1\n");
}

}  // namespace
