// A shortcut assigned as a user assigns it: Customize > Keyboard, a command picked, the new key
// pressed into the shortcut field and Assign clicked; after the editor is closed and started
// again, the key runs the command.
#include <algorithm>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

using KeyboardShortcutTest = KVUserPathTest;

// The page's Assign button, the rightmost thing that changed in the sheet when it became
// enabled: its label turns from grey to black, to the right of the shortcut field and the
// "Assigned to" text that changed with it.
QPoint AssignButtonOf(const QImage& before, const QImage& after, const QRect& sheet) {
  const std::vector<unsigned char> mask = ChangedMask(before, after, sheet, 60);
  int rightmost = -1;
  int rowOfRightmost = -1;
  for (int y = sheet.top(); y <= sheet.bottom(); ++y) {
    for (int x = sheet.right(); x > rightmost && x >= sheet.left(); --x) {
      if (mask[static_cast<size_t>(y) * after.width() + x] != 0) {
        rightmost = x;
        rowOfRightmost = y;
        break;
      }
    }
  }
  if (rightmost < 0) return {};
  QRect label(rightmost, rowOfRightmost, 1, 1);
  for (int y = rowOfRightmost - 12; y <= rowOfRightmost + 12; ++y) {
    for (int x = rightmost - 70; x <= rightmost; ++x) {
      if (sheet.contains(x, y) && mask[static_cast<size_t>(y) * after.width() + x] != 0) label |= QRect(x, y, 1, 1);
    }
  }
  return label.center();
}

KVXWindow NamedWindow(const std::vector<KVXWindow>& windows, const std::string& name) {
  for (const KVXWindow& window : windows)
    if (window.name == name) return window;
  return {};
}

TEST_F(KeyboardShortcutTest, AKeyAssignedInCustomizeRunsItsCommandAfterARestart) {
  ASSERT_TRUE(FreshDocument());
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  // View > Toolbars, then its last row, "Customize...".
  ASSERT_EQ(Menus().ChooseByKeyboard({'v', {{13, 't'}}}), "");
  Input().Key({"End"});
  Input().Key({"Return"});
  KVXWindow sheet;
  std::vector<KVXWindow> added;
  const bool opened = WaitUntil([&] {
    added = NewWindows(before, Editor().OtherWindows());
    return !(sheet = NamedWindow(added, "Customize")).id.empty();
  });
  std::string names;
  for (const KVXWindow& window : added) names += " '" + window.name + "'";
  ASSERT_TRUE(opened) << "View > Toolbars > Customize... opened no sheet; new windows:" << names;
  Session().Run({"xdotool", "windowactivate", "--sync", sheet.id});
  // The wheel over the page tabs turns the pages: Commands, Toolbars, Keyboard. The tab row lies
  // a little below the sheet's top; the first notch that turns the page finds it.
  Input().ParkPointer();
  QImage shown = GrabScreen(Session());
  int tabRow = -1;
  for (int dy = 14; dy <= 60 && tabRow < 0; dy += 6) {
    const QPoint at(sheet.geometry.left() + 40, sheet.geometry.top() + dy);
    Input().Wheel(at, 5, 1);
    QImage now;
    if (WaitUntil([&] { return ChangedCount(shown, now = GrabScreen(Session()), sheet.geometry, 60) > 500; },
                  std::chrono::milliseconds(700))) {
      tabRow = at.y();
      shown = now;
    }
  }
  ASSERT_GE(tabRow, 0) << "no page tabs turned under the wheel: " << KeepPicture(shown, "customize-sheet");
  Input().Wheel(QPoint(sheet.geometry.left() + 40, tabRow), 5, 1);
  Input().ParkPointer();
  Input().Key({"alt+o"});
  Input().Type("New Document");
  Input().Key({"alt+n"});
  Input().ParkPointer();
  const QImage typedBefore = GrabScreen(Session());
  Input().Key({"ctrl+alt+j"});
  QImage typed;
  ASSERT_TRUE(WaitUntil([&] {
    typed = GrabScreen(Session());
    return ChangedCount(typedBefore, typed, sheet.geometry, 60) > 20;
  })) << "the shortcut field showed nothing: " << KeepPicture(typedBefore, "keyboard-page");
  const QPoint assign = AssignButtonOf(typedBefore, typed, sheet.geometry);
  ASSERT_FALSE(assign.isNull()) << KeepPicture(typed, "keyboard-page-typed");
  Input().Click(assign);
  Input().ParkPointer();
  // The field empties once the key is assigned.
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(typedBefore, GrabScreen(Session()), sheet.geometry, 60) < ChangedCount(typedBefore, typed, sheet.geometry, 60); }))
      << "Assign at " << assign.x() << "," << assign.y() << " changed nothing: " << KeepPicture(typed, "keyboard-page-typed");
  Editor().CloseOtherWindows();

  // The user closes the editor, which keeps its settings, and starts it again.
  Session().Run({"xdotool", "windowactivate", "--sync", Editor().MainWindow().id});
  Input().Key({"alt+F4"});
  ASSERT_TRUE(WaitUntil([] { return !Editor().Running(); }, std::chrono::seconds(20))) << "the editor did not close";
  ASSERT_TRUE(EnsureEditor());
  ASSERT_EQ(Editor().NewDocument(), "");
  const std::string title = Editor().MainTitle();
  Input().Key({"ctrl+alt+j"});
  EXPECT_TRUE(WaitUntil([&] { return Editor().MainTitle() != title; }))
      << "Ctrl+Alt+J opened no new document; the title stayed " << title;
  Editor().Stop();
}

}  // namespace
