// The page switcher under a drawing, used as a user uses it: the page list's right-click menu
// adds a page (named in its dialog), the new page is shown and listed, a rectangle drawn on it
// and the spin's left arrow steps back to the first, blank page. kvdraw reads the saved drawing
// back: two pages, the rectangle on the second.
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class PageSwitcherTest : public KVUserPathTest {};

// Where the strip under the page shows the switcher: the spin's two arrows and the page list.
struct KVSwitcherOnScreen {
  QRect strip;
  QRect backArrow;
  QRect forwardArrow;
  QRect list;
};

bool SameColour(QRgb a, QRgb b) { return IsColour(a, b); }

// The view's grey surrounds the page; the strip begins where it ends below the page, at the
// view's left edge. The switcher sits 18 pixels into the strip: a 36-pixel spin, then the list,
// 200 pixels in all, 2 pixels inside the strip's top and bottom.
::testing::AssertionResult FindSwitcher(const QImage& screen, const QRect& page, KVSwitcherOnScreen& found) {
  const QPoint probe(page.left() - 8, page.top() + 10);
  if (probe.x() < 0) return ::testing::AssertionFailure() << "no view margin left of the page " << Describe(page);
  const QRgb grey = screen.pixel(probe);
  int left = probe.x();
  while (left > 0 && SameColour(screen.pixel(left - 1, probe.y()), grey)) --left;
  int top = probe.y();
  while (top + 1 < screen.height() && SameColour(screen.pixel(probe.x(), top + 1), grey)) ++top;
  const int stripTop = top + 1;
  int stripBottom = stripTop;
  const QRgb face = screen.pixel(left + 4, stripTop + 1);
  while (stripBottom + 1 < screen.height() && SameColour(screen.pixel(left + 4, stripBottom + 1), face)) ++stripBottom;
  if (stripBottom - stripTop < 10 || stripTop >= screen.height() - 10) {
    return ::testing::AssertionFailure() << "no strip below the view at " << left << "," << stripTop;
  }
  found.strip = QRect(QPoint(left, stripTop), QPoint(left + 400, stripBottom));
  const int inner = found.strip.height() - 4;
  found.backArrow = QRect(left + 18, stripTop + 2, 18, inner);
  found.forwardArrow = QRect(left + 36, stripTop + 2, 18, inner);
  found.list = QRect(left + 54, stripTop + 2, 164, inner);
  return ::testing::AssertionSuccess();
}

TEST_F(PageSwitcherTest, AddAPageFromTheListsMenuAndStepBackWithTheSpin) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 10));
  const QImage& blank = fresh.screen;
  KVSwitcherOnScreen switcher;
  ASSERT_TRUE(FindSwitcher(blank, fresh.page, switcher)) << KeepPicture(blank, "switcher-not-found");
  // One page: the spin's arrows are greyed and the list shows the page's name.
  EXPECT_GT(InkBox(blank, switcher.list, 120).width(), 10) << "no page name in the list";

  // A right click on the list opens its menu; its first row is "Add Page...".
  Menus().CloseMenus();
  const std::vector<KVXWindow> menusBefore = Menus().OpenMenus();
  Input().Click(switcher.list.center(), 3);
  std::vector<KVXWindow> opened;
  ASSERT_TRUE(WaitUntil([&] { return !(opened = NewWindows(menusBefore, Menus().OpenMenus())).empty(); }))
      << "no menu on a right click of the page list " << KeepPicture(Screen(), "switcher-no-menu");
  const QImage withMenu = GrabScreen(Session());
  KeepPicture(withMenu, "switcher-menu");
  const std::vector<QRect> rows = MenuRows(withMenu, opened.front().geometry);
  ASSERT_EQ(rows.size(), 5u) << "the page commands: " << Describe(opened.front().geometry);
  const std::vector<KVXWindow> dialogsBefore = Editor().OtherWindows();
  Input().Click(rows.front().center());

  // The Add Page dialog proposes a name; the user types another and confirms.
  std::vector<KVXWindow> dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = NewWindows(dialogsBefore, Editor().OtherWindows())).empty(); }))
      << "Add Page opened no dialog " << KeepPicture(Screen(), "switcher-no-dialog");
  EXPECT_EQ(dialog.front().name, "Add Page");
  Session().Run({"xdotool", "windowactivate", "--sync", dialog.front().id});
  KeepPicture(GrabScreen(Session()), "switcher-add-page");
  Input().Key({"ctrl+a"});
  Input().Type("Second");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() < dialogsBefore.size() + 1; }))
      << "the Add Page dialog stayed";

  // The window turns to the new page: its caption names it, the list shows it and the spin's
  // arrows are live now that there are two pages.
  ASSERT_TRUE(Editor().WaitForTitle("Second")) << Editor().MainTitle();
  QImage second;
  ASSERT_TRUE(WaitUntil([&] { return ChangedCount(blank, second = Screen(), switcher.forwardArrow, 40) > 0; }))
      << "the spin stayed greyed " << KeepPicture(second, "switcher-second");
  KeepPicture(second, "switcher-second");
  EXPECT_GT(ChangedCount(blank, second, switcher.list, 60), 10) << "the list still shows the first page's name";
  EXPECT_EQ(ChangedCount(blank, second, fresh.page.adjusted(4, 4, -4, -4), 60), 0) << "the new page is not blank";

  // Both pages are listed: the dropped-down list holds two rows.
  const std::vector<KVXWindow> beforeList = Input().VisibleWindows();
  Input().Click(switcher.list.center());
  std::vector<KVXWindow> list;
  EXPECT_TRUE(WaitUntil([&] { return !(list = NewWindows(beforeList, Input().VisibleWindows())).empty(); }))
      << "the list did not drop down " << KeepPicture(Screen(), "switcher-no-list");
  if (!list.empty()) {
    KeepPicture(GrabScreen(Session()), "switcher-list");
    EXPECT_GE(list.front().geometry.height(), 2 * 12) << Describe(list.front().geometry);
    EXPECT_LT(list.front().geometry.height(), 3 * 24) << Describe(list.front().geometry);
  }
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return NewWindows(beforeList, Input().VisibleWindows()).empty(); }))
      << "the list stayed open";
  EXPECT_TRUE(Editor().WaitForTitle("Second")) << "Escape changed the page: " << Editor().MainTitle();

  // A rectangle on the second page.
  const QRect rectangle(fresh.grid.At(2, 2), fresh.grid.At(5, 4));
  const QPoint empty = fresh.grid.At(1, 8) + QPoint(5, 5);
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QImage drawn = Screen();
  EXPECT_TRUE(SameBox(rectangle, ChangedBox(blank, drawn, fresh.page, 25))) << KeepPicture(drawn, "switcher-drawn");

  // The spin's left arrow steps back to the first page: blank, and named again in the list.
  Input().Click(switcher.backArrow.center());
  ASSERT_TRUE(Editor().WaitForTitle("Page1")) << Editor().MainTitle();
  QImage first;
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(blank, first = Screen(), fresh.page.adjusted(4, 4, -4, -4), 60) == 0; }))
      << "the first page is not shown blank " << KeepPicture(first, "switcher-first");
  KeepPicture(first, "switcher-first");
  EXPECT_EQ(ChangedCount(blank, first, switcher.list, 60), 0) << "the list does not show the first page";

  // Saved and read back: two pages, the rectangle on the second.
  const std::filesystem::path file = SaveDrawingAs("two-pages");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output, "page Page1\npage Second\nshape -\n");
}

}  // namespace
