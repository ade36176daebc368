// A workspace as a user keeps one: two saved drawings open, Save Workspace by its keys, both
// windows closed, the workspace opened with File Open, and both drawings are back. And a window
// turned to its second page and zoomed out comes back on that page at that zoom after the program
// was quit and started again, from the workspace and from the drawing's own file.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class WorkspaceReopenTest : public KVUserPathTest {
 protected:
  // The page's width once two looks in a row agree: a zoom or a reopened window settles after
  // the title changes.
  static int SettledPageWidth() {
    int last = -1;
    int now = 0;
    WaitUntil(
        [&] {
          now = FindPage(Screen()).width();
          const bool settled = now == last && now > 0;
          last = now;
          return settled;
        },
        std::chrono::seconds(5), std::chrono::milliseconds(300));
    return now;
  }
  // A fresh drawing given a second page "Upstairs", which its window shows at 50 %, saved under
  // the name; `half` is the page's width at 50 %. `saved` stays empty when a step failed.
  void SaveOnSecondPageAtHalf(const std::string& name, int& half, std::filesystem::path& saved) {
    ASSERT_TRUE(FreshDocument());
    const int full = SettledPageWidth();
    ASSERT_GT(full, 200);

    // Page > Add... gives the drawing its second page, which the window turns to.
    const std::vector<KVXWindow> beforeAdd = Editor().OtherWindows();
    ASSERT_EQ(Menus().ChooseByKeyboard({'p', {{0, 'a'}}}), "");
    std::vector<KVXWindow> dialog;
    ASSERT_TRUE(WaitUntil([&] { return !(dialog = NewWindows(beforeAdd, Editor().OtherWindows())).empty(); }))
        << "Page > Add... opened no dialog " << KeepPicture(Screen(), name + "-no-dialog");
    Session().Run({"xdotool", "windowactivate", "--sync", dialog.front().id});
    Input().Key({"ctrl+a"});
    Input().Type("Upstairs");
    Input().Key({"Return"});
    ASSERT_TRUE(Editor().WaitForTitle("Upstairs")) << Editor().MainTitle();

    // View > Zoom > 50%: the page at half its width.
    ASSERT_EQ(Menus().ChooseByKeyboard({'v', {{3, 'z'}, {6, '5'}}}), "");
    Menus().CloseMenus();
    half = SettledPageWidth();
    ASSERT_NEAR(half, full / 2.0, 3) << KeepPicture(Screen(), name + "-half");
    saved = SaveDrawingAs(name + "-drawing");
  }
  // The opened drawing's window shows the second page at the width it had at 50 %.
  void ExpectSecondPageAt(int half, const std::string& name) {
    EXPECT_TRUE(Editor().WaitForTitle("Upstairs")) << "not on the second page: " << Editor().MainTitle();
    const QImage reopened = Screen();
    KeepPicture(reopened, name + "-reopened");
    EXPECT_NEAR(SettledPageWidth(), half, 3)
        << "not at the zoom it was saved at " << KeepPicture(reopened, name + "-zoom");
  }
};

TEST_F(WorkspaceReopenTest, SavedWorkspaceOpensBothDrawingsAgain) {
  ASSERT_TRUE(FreshDocument());
  const std::filesystem::path first = SaveDrawingAs("wsreopen-first");
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(Editor().NewDocument(), "");
  const std::filesystem::path second = SaveDrawingAs("wsreopen-second");
  ASSERT_FALSE(second.empty());

  const std::filesystem::path workspace = Session().Home() / "files" / "wsreopen.kvw";
  std::filesystem::remove(workspace);
  const std::vector<KVXWindow> beforeSave = Editor().OtherWindows();
  Input().Key({"ctrl+alt+s"});
  ASSERT_TRUE(AnswerFileDialog(beforeSave, workspace.string())) << "Save Workspace opened no dialog";
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(workspace); })) << "nothing saved at " << workspace;
  EXPECT_THAT(Editor().CloseOtherWindows(), testing::IsEmpty()) << "a message came with the saved workspace";

  // Both windows closed: the title names no drawing.
  for (int i = 0; i < 2; ++i) {
    Input().Key({"ctrl+F4"});
    Pause(300);
  }
  ASSERT_TRUE(WaitUntil([] {
    const std::string title = Editor().MainTitle();
    return title.find("wsreopen") == std::string::npos;
  })) << "a drawing stayed open: " << Editor().MainTitle();

  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(beforeOpen, workspace.string())) << "Ctrl+O opened no dialog";
  ASSERT_TRUE(Editor().WaitForTitle("wsreopen")) << "the workspace opened no drawing: " << Editor().MainTitle();
  Pause(500);  // the second drawing opens in the same step; its window comes up after the first
  EXPECT_THAT(Editor().CloseOtherWindows(), testing::IsEmpty()) << "a message came with the opened workspace";

  // The drawing in front, then the one behind it once the front one is closed.
  const std::string front = Editor().MainTitle();
  const std::string behind = front.find("wsreopen-first") != std::string::npos ? "wsreopen-second" : "wsreopen-first";
  Input().Key({"ctrl+F4"});
  EXPECT_TRUE(Editor().WaitForTitle(behind)) << "the other drawing is not back: " << Editor().MainTitle();
}

TEST_F(WorkspaceReopenTest, AWindowComesBackOnItsPageAtItsZoomAfterARestart) {
  int half = 0;
  std::filesystem::path drawing;
  SaveOnSecondPageAtHalf("wszoom", half, drawing);
  ASSERT_FALSE(drawing.empty());
  const std::filesystem::path workspace = Session().Home() / "files" / "wszoom.kvw";
  std::filesystem::remove(workspace);
  const std::vector<KVXWindow> beforeSave = Editor().OtherWindows();
  Input().Key({"ctrl+alt+s"});
  ASSERT_TRUE(AnswerFileDialog(beforeSave, workspace.string())) << "Save Workspace opened no dialog";
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(workspace); })) << "nothing saved at " << workspace;
  EXPECT_THAT(Editor().CloseOtherWindows(), testing::IsEmpty()) << "a message came with the saved workspace";

  // The program quits and starts again on no drawing.
  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  ASSERT_EQ(Editor().MainTitle().find("wszoom"), std::string::npos) << Editor().MainTitle();

  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(beforeOpen, workspace.string())) << "Ctrl+O opened no dialog";
  ASSERT_TRUE(Editor().WaitForTitle("wszoom-drawing")) << "the workspace opened no drawing: " << Editor().MainTitle();
  EXPECT_THAT(Editor().CloseOtherWindows(), testing::IsEmpty()) << "a message came with the opened workspace";
  // The window shows the second page, as its title and the page switcher name it, at 50%.
  ExpectSecondPageAt(half, "wszoom");
}

TEST_F(WorkspaceReopenTest, ADrawingOpensAgainOnItsPageAtItsZoomAfterARestart) {
  int half = 0;
  std::filesystem::path drawing;
  SaveOnSecondPageAtHalf("doczoom", half, drawing);
  ASSERT_FALSE(drawing.empty());

  Editor().Stop();
  ASSERT_TRUE(EnsureEditor());
  ASSERT_EQ(Editor().MainTitle().find("doczoom"), std::string::npos) << Editor().MainTitle();

  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(beforeOpen, drawing.string())) << "Ctrl+O opened no dialog";
  ASSERT_TRUE(Editor().WaitForTitle("doczoom-drawing")) << "the drawing did not open: " << Editor().MainTitle();
  // The file dialog may still be going; a message box stays. A passing window under the
  // program's own title is no message.
  WaitUntil([] { return Editor().OtherWindows().empty(); }, std::chrono::seconds(3), std::chrono::milliseconds(200));
  for (const std::string& name : Editor().CloseOtherWindows()) {
    EXPECT_EQ(name.rfind("Kalvenstrom Wirelattice", 0), 0u) << "a message came with the opened drawing: " << name;
  }
  ExpectSecondPageAt(half, "doczoom");
}

}  // namespace
