// A device renamed on every page as a user does it: three pages, each with a rectangle labelled
// "Router" by typing into it; from the last page Edit's Ctrl+Alt+F opens Find/Replace, where
// "Router" is replaced with "Switch" over all pages with Replace All. kvdraw reads the saved
// drawing back: every page's shape says "Switch"; one Ctrl+Z and a save give "Router" back on
// every page.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class FindReplacePagesTest : public KVUserPathTest {};

std::vector<KVXWindow> FindReplaceWaitForWindow(KVEditorProcess& editor, const std::vector<KVXWindow>& before) {
  std::vector<KVXWindow> opened;
  WaitUntil([&] { return !(opened = NewWindows(before, editor.OtherWindows())).empty(); });
  return opened;
}

TEST_F(FindReplacePagesTest, ReplaceAllRenamesTheRouterOnEveryPage) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 10));
  const QRect rectangle(fresh.grid.At(2, 2), fresh.grid.At(5, 4));
  const QPoint empty = fresh.grid.At(1, 8) + QPoint(5, 5);
  const std::vector<std::string> pageNames = {"", "Floor2", "Floor3"};
  for (const std::string& pageName : pageNames) {
    if (!pageName.empty()) {
      const std::vector<KVXWindow> before = Editor().OtherWindows();
      ASSERT_EQ(Menus().ChooseByKeyboard({'p', {{0, 'a'}}}), "");
      const std::vector<KVXWindow> dialog = FindReplaceWaitForWindow(Editor(), before);
      ASSERT_FALSE(dialog.empty()) << "Page > Add... opened no dialog " << KeepPicture(Screen(), "findrep-no-add-page");
      Session().Run({"xdotool", "windowactivate", "--sync", dialog.front().id});
      Input().Key({"ctrl+a"});
      Input().Type(pageName);
      Input().Key({"Return"});
      ASSERT_TRUE(Editor().WaitForTitle(pageName)) << Editor().MainTitle();
    }
    DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
    // Typing into the selected rectangle gives it its text.
    Input().Click(QPoint(rectangle.left(), rectangle.center().y()));
    Pause(200);
    Input().Type("Router");
    Pause(200);
    Deselect(empty);
  }
  KeepPicture(Screen(), "findrep-before");

  // Ctrl+Alt+F: the Find/Replace window, the caret in its find field.
  std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+alt+f"});
  const std::vector<KVXWindow> window = FindReplaceWaitForWindow(Editor(), before);
  ASSERT_FALSE(window.empty()) << "Ctrl+Alt+F opened no window " << KeepPicture(Screen(), "findrep-no-window");
  EXPECT_EQ(window.front().name, "Find/Replace");
  Session().Run({"xdotool", "windowactivate", "--sync", window.front().id});
  Input().Type("Router");
  Input().Key({"Tab"});
  Input().Type("Switch");
  Input().Key({"alt+p"});  // Search all &pages
  KeepPicture(GrabScreen(Session()), "findrep-dialog");
  Input().Key({"alt+a"});  // Replace &All
  Pause(800);
  // Replace All found something: no "Not Found!" came up beside the window.
  for (const KVXWindow& open : NewWindows(before, Editor().OtherWindows())) {
    EXPECT_EQ(open.name, "Find/Replace") << "a message came up " << KeepPicture(Screen(), "findrep-message");
  }
  KeepPicture(Screen(), "findrep-replaced");
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() <= before.size(); }))
      << "Find/Replace stayed open " << KeepPicture(Screen(), "findrep-stayed");

  const std::filesystem::path file = SaveDrawingAs("find-replace-pages");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output,
            "page Page1\nshape Switch\n"
            "page Floor2\nshape Switch\n"
            "page Floor3\nshape Switch\n");

  // Replace All was one step: a single undo takes it back on every page.
  const auto savedAt = std::filesystem::last_write_time(file);
  Input().Key({"ctrl+z"});
  Pause(300);
  Input().Key({"ctrl+s"});
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::last_write_time(file) != savedAt; }))
      << "Ctrl+S wrote nothing " << KeepPicture(Screen(), "findrep-undone");
  Pause(300);
  const KVCommandResult undone =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(undone.status, 0) << undone.output;
  EXPECT_EQ(undone.output,
            "page Page1\nshape Router\n"
            "page Floor2\nshape Router\n"
            "page Floor3\nshape Router\n");
}

}  // namespace
