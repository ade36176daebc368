// A device renamed on every page as a user does it: three pages, each with a rectangle labelled
// "Router" by typing into it; from the last page Edit's Ctrl+Alt+F opens Find/Replace, where
// "Router" is replaced with "Switch" over all pages with Replace All. kvdraw reads the saved
// drawing back: every page's shape says "Switch"; one Ctrl+Z and a save give "Router" back on
// every page. Then a search In folder: a word in a drawing that is not open, in a subfolder beside
// a damaged file, is found with Find Next, which opens that drawing in a window of its own.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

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
  // The window keeps its options for the next search: all pages goes off again, as found.
  Input().Key({"alt+p"});
  Pause(200);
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

// A drawing of one rectangle that says `text`, made by kvdraw from a program.
void FindFolderMakeDrawing(KVXSession& session, const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path program = session.Folder() / (file.stem().string() + ".kvb");
  std::ofstream(program) << "Dim pg As PAGE\nSet pg = thisDoc.PAGE(1)\nDim s As SHAPE\n"
                            "Set s = pg.DRAWRECT(500, 500, 1500, 1000)\ns.TEXT = \"" << text << "\"\n";
  std::filesystem::create_directories(file.parent_path());
  const KVCommandResult made =
      RunCommand({KV_KVDRAW_PROGRAM, program.string(), file.string()}, session.Environment(), std::chrono::seconds(60));
  ASSERT_EQ(made.status, 0) << made.output;
}

TEST_F(FindReplacePagesTest, FindNextInAFolderOpensTheDrawingThatHoldsTheWord) {
  const std::filesystem::path folder = Session().Home() / "find-in-folder";
  std::filesystem::remove_all(folder);
  FindFolderMakeDrawing(Session(), folder / "office.kvd", "Printer");
  FindFolderMakeDrawing(Session(), folder / "sites" / "harbour.kvd", "Gateway");
  // Not a drawing: passed over without a word.
  std::ofstream(folder / "broken.kvd") << "Gateway, but no drawing";
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 10));
  const std::string before = Editor().MainTitle();

  std::vector<KVXWindow> others = Editor().OtherWindows();
  Input().Key({"ctrl+alt+f"});
  const std::vector<KVXWindow> window = FindReplaceWaitForWindow(Editor(), others);
  ASSERT_FALSE(window.empty()) << "Ctrl+Alt+F opened no window " << KeepPicture(Screen(), "findfolder-no-window");
  Session().Run({"xdotool", "windowactivate", "--sync", window.front().id});
  Input().Type("Gateway");
  Input().Key({"alt+f"});  // In &folder; the path field comes next
  // A mnemonic clicks a moment later: the path field is enabled only then.
  Pause(400);
  Input().Key({"Tab"});
  Input().Key({"ctrl+a"});
  Input().Type(folder.string());
  Input().Key({"alt+u"});  // Look in s&ubfolders
  Pause(400);
  KeepPicture(GrabScreen(Session()), "findfolder-dialog");
  Input().Key({"alt+n"});  // Find &Next
  EXPECT_TRUE(Editor().WaitForTitle("harbour"))
      << "the drawing holding the word did not open; the title: " << Editor().MainTitle() << " (before: " << before
      << ") " << KeepPicture(Screen(), "findfolder-not-opened");
  Pause(500);
  KeepPicture(GrabScreen(Session()), "findfolder-found");
  for (const KVXWindow& open : NewWindows(others, Editor().OtherWindows())) {
    EXPECT_EQ(open.name, "Find/Replace") << "a message came up " << KeepPicture(Screen(), "findfolder-message");
  }

  // The options are kept between runs: the next search is on the drawing again.
  Session().Run({"xdotool", "windowactivate", "--sync", window.front().id});
  Input().Key({"alt+u"});
  Input().Key({"alt+f"});
  Input().Key({"alt+c"});  // &Close
  EXPECT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() <= others.size(); }))
      << "Find/Replace stayed open " << KeepPicture(Screen(), "findfolder-stayed");
}

}  // namespace
