// Customising a tool bar as a user does: View > Toolbars > Customize... opens the sheet, a
// command is dragged from its Commands page onto a tool bar, the sheet is closed, the editor is
// quit and started again, and the button is still on the bar: clicking it runs its command.
#include <algorithm>
#include <chrono>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kSheetTitle[] = "Customize";

class CustomizeSheetTest : public KVUserPathTest {
 protected:
  static KVXWindow SheetWindow() {
    for (const KVXWindow& window : Editor().OtherWindows()) {
      if (window.name == kSheetTitle) return window;
    }
    return {};
  }
  static bool IsWhite(QRgb pixel) { return qRed(pixel) >= 250 && qGreen(pixel) >= 250 && qBlue(pixel) >= 250; }
  // The commands list: the white box in the right half of the sheet, found down the column at
  // three quarters of its width and along its top margin to its left edge.
  static QRect CommandList(const QImage& screen, const QRect& sheet) {
    const int x = sheet.left() + sheet.width() * 3 / 4;
    int top = -1;
    for (int y = sheet.top() + 40; y < sheet.bottom() - 40 && top < 0; ++y) {
      if (IsWhite(screen.pixel(x, y)) && !IsWhite(screen.pixel(x, y - 1)) && IsWhite(screen.pixel(x, y + 30))) top = y;
    }
    if (top < 0) return {};
    int left = x;
    while (left > sheet.left() && IsWhite(screen.pixel(left - 1, top + 2))) --left;
    int bottom = top;
    while (bottom < sheet.bottom() && IsWhite(screen.pixel(x + 60, bottom + 1))) ++bottom;
    return QRect(QPoint(left, top), QPoint(x + 60, bottom));
  }
  // The top of the documents' grey area under the bars: the first of 20 grey rows down the
  // column at a third of the main window's width.
  static int ClientTop(const QImage& screen, const QRect& main) {
    const int x = main.left() + main.width() / 3;
    int run = 0;
    for (int y = main.top(); y < main.bottom(); ++y) {
      const QRgb pixel = screen.pixel(x, y);
      const bool grey = qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 140 && qRed(pixel) <= 175;
      run = grey ? run + 1 : 0;
      if (run == 20) return y - 19;
    }
    return -1;
  }
  // Pulled a little first, then held until the platform's drag has begun, then carried across.
  static void DragSlowly(QPoint from, QPoint to) {
    Input().MoveTo(from);
    Input().Press();
    for (int step = 1; step <= 4; ++step) {
      Input().MoveTo(from + QPoint(4 * step, 0));
      Pause(40);
    }
    Pause(300);
    const QPoint start = from + QPoint(16, 0);
    for (int step = 1; step <= 8; ++step) {
      Input().MoveTo(start + (to - start) * step / 8);
      Pause(60);
    }
    Pause(200);
    Input().Release();
    Pause(400);
  }
  // Escape on the sheet, as its Close button does.
  static bool CloseSheet() {
    const KVXWindow sheet = SheetWindow();
    if (sheet.id.empty()) return true;
    Session().Run({"xdotool", "windowactivate", "--sync", sheet.id});
    Input().Key({"Escape"});
    return WaitUntil([] { return SheetWindow().id.empty(); }, std::chrono::seconds(5));
  }
  // Quits by the menu's key, so the editor saves its layout, and waits for it to be gone.
  static bool QuitEditor() {
    Input().Key({"ctrl+q"});
    return WaitUntil([] { return !Editor().Running(); }, std::chrono::seconds(15));
  }
};

TEST_F(CustomizeSheetTest, ACommandDraggedOntoABarIsThereAfterARestart) {
  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  // The window paints its bars and its grey client area a moment after it shows.
  QRect main;
  QImage before;
  int clientTop = -1;
  WaitUntil([&] {
    main = Editor().MainWindow().geometry;
    before = Screen();
    clientTop = ClientTop(before, main);
    return clientTop > main.top();
  }, std::chrono::seconds(10));
  ASSERT_GT(clientTop, main.top()) << KeepPicture(before, "customize-bars");
  // The first bar of the last bar row, near its start.
  const QPoint target(main.left() + 30, clientTop - 12);
  const QRect lastRow(main.left(), clientTop - 26, main.width() * 2 / 3, 26);

  ASSERT_EQ(Menus().ChooseByMouse({'v', {{1, 't'}, {-1, 'c'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !SheetWindow().id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "customize-no-sheet");
  const QRect sheet = SheetWindow().geometry;
  const QImage opened = Screen();
  const QRect commands = CommandList(opened, sheet);
  ASSERT_FALSE(commands.isNull()) << Describe(sheet) << " " << KeepPicture(opened, "customize-sheet");
  // "File" is the first category and chosen; its first command is "New Document".
  const QPoint firstCommand(commands.left() + 40, commands.top() + 14);
  Input().Click(firstCommand);
  DragSlowly(firstCommand, target);

  // Closed by its Close button's key; the editor quits and starts again with the same settings.
  ASSERT_TRUE(CloseSheet());
  const QImage customised = Screen();
  const QRect added = ChangedBox(before, customised, lastRow);
  ASSERT_FALSE(added.isNull()) << "the bar did not change " << KeepPicture(customised, "customize-dropped");
  ASSERT_TRUE(QuitEditor());
  ASSERT_TRUE(EnsureEditor());
  // The splash screen may still cover the frame for a moment after the start.
  QImage again;
  EXPECT_TRUE(WaitUntil([&] {
    again = Screen();
    return ChangedCount(customised, again, added) <= added.width() * added.height() / 20;
  }, std::chrono::seconds(10)))
      << KeepPicture(again, "customize-restarted");
  // The new button sits where the bar changed first, left to right; it opens a new drawing.
  const QPoint button(added.left() + 6, target.y());
  Input().Click(button);
  EXPECT_TRUE(WaitUntil([] { return !FindPage(Screen()).isNull(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "customize-clicked");

  // Put back as it was for the scenarios after this one: started again without the drawing (a
  // stop saves nothing), the button is dragged off every bar while customising, which removes it.
  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  ASSERT_EQ(Menus().ChooseByMouse({'v', {{1, 't'}, {-1, 'c'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !SheetWindow().id.empty(); }, std::chrono::seconds(5)));
  DragSlowly(button, QPoint(main.left() + main.width() / 3, clientTop + 300));
  ASSERT_TRUE(CloseSheet());
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(before, Screen(), lastRow) == 0; }, std::chrono::seconds(3)))
      << "the button was not removed " << KeepPicture(Screen(), "customize-removed");
  ASSERT_TRUE(QuitEditor());
}

TEST_F(CustomizeSheetTest, AButtonPulledAlongItsOwnPlaceStartsAGroupAndPulledBackEndsIt) {
  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  QRect main;
  QImage before;
  int clientTop = -1;
  WaitUntil([&] {
    main = Editor().MainWindow().geometry;
    before = Screen();
    clientTop = ClientTop(before, main);
    return clientTop > main.top();
  }, std::chrono::seconds(10));
  ASSERT_GT(clientTop, main.top()) << KeepPicture(before, "group-bars");
  // The bar row above the last, whose first bar starts with buttons (the last one starts with a
  // box); its second button, since the first one never groups.
  const QRect lastRow(main.left(), clientTop - 50, main.width() * 2 / 3, 24);
  const QPoint pulled(main.left() + 47, clientTop - 38);

  ASSERT_EQ(Menus().ChooseByMouse({'v', {{1, 't'}, {-1, 'c'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !SheetWindow().id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "group-no-sheet");
  const QImage opened = Screen();
  // Dropped a little right of where it was taken: a separator opens before it and the buttons
  // from it on move right.
  DragSlowly(pulled, pulled + QPoint(10, 0));
  QRect moved;
  EXPECT_TRUE(WaitUntil([&] { return !(moved = ChangedBox(opened, Screen(), lastRow)).isNull(); },
                        std::chrono::seconds(3)))
      << "no group started " << KeepPicture(Screen(), "group-started");
  EXPECT_GE(moved.left(), pulled.x() - 30) << "the bar changed before the pulled button";
  // Not only the pulled button's own frame: the buttons after it moved.
  EXPECT_GT(moved.right(), pulled.x() + 100) << "only the pulled button changed";
  // Taken again and dropped a little left of it: the group ends and the bar is as it was.
  DragSlowly(pulled + QPoint(4, 0), pulled + QPoint(-6, 0));
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(opened, Screen(), lastRow) == 0; }, std::chrono::seconds(3)))
      << "the group did not end " << KeepPicture(Screen(), "group-ended");
  ASSERT_TRUE(CloseSheet());
  // A stop saves nothing: the scenarios after this one find the bars as they were.
  Editor().Stop();
}

}  // namespace
