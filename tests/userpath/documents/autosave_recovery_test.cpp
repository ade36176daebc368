// Getting work back after a crash, as a user does: a shape drawn, an autosave at the period the
// preferences set, the editor killed, and at the next start the offer answered Yes by key; the
// drawing comes back with its shape.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/autosave_fixture.h"

namespace {

class AutosaveRecoveryUserTest : public KVAutosaveUserTest {
 protected:
  static bool RecoveryIndexWritten() {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Session().Home() / "data", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->path().filename() == "bk_guard.kvg") return true;
    }
    return false;
  }
};

TEST_F(AutosaveRecoveryUserTest, AKilledEditorOffersItsAutosavedDrawingAndYesBringsTheShapeBack) {
  // A first start imports the factory settings into the file; the period is changed after it.
  ASSERT_TRUE(EnsureEditor());
  ASSERT_TRUE(WaitUntil([] { return std::filesystem::exists(AutosaveSettingsFile()); }));
  Editor().Stop();
  SetAutosavePeriod(1);
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  const QRect rectangle(fresh.grid.At(1, 1), fresh.grid.At(5, 4));
  const QPoint empty = fresh.grid.At(1, 7) + QPoint(5, 5);
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QImage drawn = Screen();
  ASSERT_TRUE(SameBox(rectangle, ChangedBox(fresh.screen, drawn, fresh.page, 25))) << KeepPicture(drawn, "autosave-drawn");

  // The period is a minute: the copy and its index are there soon after.
  ASSERT_TRUE(WaitUntil(RecoveryIndexWritten, std::chrono::seconds(90))) << "no autosave within 90 s; running " << Editor().Running() << "\n"
      << Editor().SanitizerReport() << Editor().LogSinceStart();
  Editor().Kill();

  ASSERT_EQ(Editor().Start(), "");
  KVXWindow offer;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<KVXWindow> others = Editor().OtherWindows();
    if (!others.empty()) offer = others.front();
    return !others.empty();
  }, std::chrono::seconds(20))) << KeepPicture(Screen(), "autosave-no-offer");
  KeepPicture(Screen(), "autosave-offer");
  Session().Run({"xdotool", "windowactivate", "--sync", offer.id});
  Pause(300);
  Input().Key({"alt+y"});
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "autosave-offer-stays");

  // The drawing is back, marked changed, with the rectangle where it was drawn.
  QImage restored;
  QRect page;
  ASSERT_TRUE(WaitUntil([&] {
    restored = Screen();
    page = FindPage(restored);
    return !page.isNull();
  })) << KeepPicture(Screen(), "autosave-no-page");
  Pause(500);
  restored = Screen();
  KeepPicture(restored, "autosave-restored");
  EXPECT_TRUE(SameBox(rectangle, ChangedBox(fresh.screen, restored, fresh.page, 25))) << "the restored rectangle";
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
