// Two changed drawings: Ctrl+Tab moves to the other one's window and back; Close All asks to save
// the first, and Cancel there keeps both open; Close All again, answered No to each question,
// closes both.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class CloseAllWindowsTest : public KVUserPathTest {
 protected:
  // Draws a rectangle on the page the screen shows, which marks its drawing changed.
  static ::testing::AssertionResult ChangeShownDrawing() {
    QImage screen;
    QRect page;
    if (!WaitUntil([&] { return !(page = FindPage(screen = Screen())).isNull(); })) {
      return ::testing::AssertionFailure() << "no page shown " << KeepPicture(Screen(), "closeall-no-page");
    }
    const KVPageGrid grid = FindGrid(screen, page);
    if (grid.columns.size() < 8 || grid.rows.size() < 8) return ::testing::AssertionFailure() << "too few grid lines";
    DrawWithTool("ctrl+7", grid.At(1, 1), grid.At(4, 3), grid.At(1, 7) + QPoint(5, 5));
    return ::testing::AssertionSuccess();
  }
  // Answers the save questions Close All asks with the key, until none comes; how many came.
  static int AnswerSaveQuestions(const std::string& key, int most) {
    int answered = 0;
    for (; answered < most; ++answered) {
      KVXWindow box;
      if (!WaitUntil([&] {
            const std::vector<KVXWindow> others = Editor().OtherWindows();
            if (!others.empty()) box = others.front();
            return !others.empty();
          }, std::chrono::seconds(answered == 0 ? 10 : 3))) {
        break;
      }
      KeepPicture(Screen(), "closeall-question-" + std::to_string(answered + 1));
      Session().Run({"xdotool", "windowactivate", "--sync", box.id});
      Pause(300);
      Input().Key({key});
      WaitUntil([&] {
        const std::vector<KVXWindow> others = Editor().OtherWindows();
        return others.empty() || others.front().id != box.id;
      }, std::chrono::seconds(5));
    }
    return answered;
  }
};

TEST_F(CloseAllWindowsTest, CtrlTabMovesBetweenDrawingsAndCloseAllAsksFirst) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_TRUE(Editor().WaitForTitle("Kalven1"));
  ASSERT_TRUE(ChangeShownDrawing());
  ASSERT_EQ(Editor().NewDocument(), "");
  ASSERT_TRUE(Editor().WaitForTitle("Kalven2"));
  ASSERT_TRUE(ChangeShownDrawing());

  for (const char* title : {"Kalven1", "Kalven2"}) {
    SCOPED_TRACE(title);
    Pause(300);
    Input().Key({"ctrl+Tab"});
    EXPECT_TRUE(Editor().WaitForTitle(title)) << "Ctrl+Tab left the title at " << Editor().MainTitle() << " "
                                              << KeepPicture(Screen(), "closeall-ctrl-tab");
  }
  KeepPicture(Screen(), "closeall-after-ctrl-tab");

  // Cancel on the first question: nothing closes, and both windows are still reached.
  Menus().CloseMenus();
  ASSERT_EQ(Menus().ChooseByKeyboard({'w', {{5, 'a'}}}), "");
  EXPECT_EQ(AnswerSaveQuestions("Escape", 1), 1) << "Close All asked nothing " << KeepPicture(Screen(), "closeall-unasked");
  EXPECT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }, std::chrono::seconds(5)));
  EXPECT_TRUE(Editor().WaitForTitle("Kalven2")) << Editor().MainTitle();
  EXPECT_FALSE(FindPage(Screen()).isNull()) << KeepPicture(Screen(), "closeall-cancelled");
  Input().Key({"ctrl+Tab"});
  EXPECT_TRUE(Editor().WaitForTitle("Kalven1")) << "the other drawing went: " << Editor().MainTitle();
  KeepPicture(Screen(), "closeall-cancelled");

  // No to each question: both drawings close, and the main window shows none.
  Menus().CloseMenus();
  ASSERT_EQ(Menus().ChooseByKeyboard({'w', {{5, 'a'}}}), "");
  EXPECT_EQ(AnswerSaveQuestions("alt+n", 3), 2) << "one question for each changed drawing";
  EXPECT_TRUE(WaitUntil([] { return Editor().MainTitle() == kProgramTitle; }, std::chrono::seconds(5)))
      << "the title after Close All: " << Editor().MainTitle() << " " << KeepPicture(Screen(), "closeall-left");
  EXPECT_TRUE(FindPage(Screen()).isNull()) << KeepPicture(Screen(), "closeall-page-left");
  KeepPicture(Screen(), "closeall-closed");
}

}  // namespace
