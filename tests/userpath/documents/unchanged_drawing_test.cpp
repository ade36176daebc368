// Looking at a drawing changes nothing, and neither does a drag that ends where it began: the
// drawing then closes without asking to be saved, and Edit offers no step to undo.
#include <chrono>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class UnchangedDrawingTest : public KVUserPathTest {
 protected:
  // Ctrl+F4 on the shown drawing: success when it closes without any question, which is then
  // answered No so that the next case starts clean.
  static ::testing::AssertionResult ClosesWithoutAQuestion(const std::string& tag) {
    Input().Key({"ctrl+F4"});
    const bool ended = WaitUntil([] { return Editor().MainTitle() == kProgramTitle || !Editor().OtherWindows().empty(); },
                                 std::chrono::seconds(10));
    if (!Editor().OtherWindows().empty()) {
      const std::string picture = KeepPicture(Screen(), tag + "-asked");
      const KVXWindow box = Editor().OtherWindows().front();
      Session().Run({"xdotool", "windowactivate", "--sync", box.id});
      Input().Key({"alt+n"});
      WaitUntil([] { return Editor().OtherWindows().empty(); }, std::chrono::seconds(5));
      return ::testing::AssertionFailure() << "closing asked \"" << box.name << "\" " << picture;
    }
    if (!ended) return ::testing::AssertionFailure() << "the drawing stayed open " << KeepPicture(Screen(), tag + "-open");
    return ::testing::AssertionSuccess();
  }
};

TEST_F(UnchangedDrawingTest, PrintPreviewLeavesTheDrawingUnchanged) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  Input().Key({"ctrl+alt+p"});
  KVXWindow preview;
  ASSERT_TRUE(WaitUntil([&] { return !(preview = WindowNamed("Print Preview")).id.empty(); }))
      << "no preview " << KeepPicture(Screen(), "unchanged-no-preview");
  KeepPicture(Screen(), "unchanged-preview");
  Session().Run({"xdotool", "windowactivate", "--sync", preview.id});
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed("Print Preview").id.empty(); }))
      << "Escape left the preview " << KeepPicture(Screen(), "unchanged-preview-left");
  EXPECT_TRUE(ClosesWithoutAQuestion("unchanged-preview"));
}

TEST_F(UnchangedDrawingTest, ARectangleDraggedBackToWhereItWasLeavesTheDrawingUnchanged) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  const QPoint empty = fresh.grid.At(1, 7) + QPoint(4, 4);
  const QRect rectangle(fresh.grid.At(2, 2), fresh.grid.At(5, 4));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  ASSERT_FALSE(SaveDrawingAs("dragged-back").empty());
  const QImage saved = Screen();

  // Pressed inside, carried two grid squares away, brought back, let go.
  const QPoint press = rectangle.center();
  const QPoint away = press + (fresh.grid.At(4, 4) - fresh.grid.At(2, 2));
  Input().Key({"ctrl+1"});
  Input().MoveTo(press);
  Input().Press();
  for (int step = 1; step <= 8; ++step) {
    Input().MoveTo(press + (away - press) * step / 8);
    Pause(50);
  }
  for (int step = 7; step >= 0; --step) {
    Input().MoveTo(press + (away - press) * step / 8);
    Pause(50);
  }
  Input().Release();
  Deselect(empty);
  QImage after;
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(saved, after = Screen(), fresh.page.adjusted(4, 4, -4, -4), 25) <= 20; }))
      << "the rectangle is not where it was " << KeepPicture(after, "unchanged-dragged-back");
  EXPECT_TRUE(ClosesWithoutAQuestion("unchanged-drag"));
}

}  // namespace
