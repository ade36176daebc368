// The output bar in the running program: the application's own output lands in it, the output
// window toggle remembers the user's wish across a restart, the bar's close button hides it for
// good, and the list's Copy and Clear go through the application's commands.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "shell/scriptout/basic_out_bar.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/command_window.h"

namespace {

// Stands in for a menu item or button during a command update and keeps what the application set
// on it.
class OutRecordingCmdUI : public CKVSCmdUI {
 public:
  explicit OutRecordingCmdUI(uint32_t id) : CKVSCmdUI(id) {}
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int state) override { checked = state; }
  bool enabled = false;
  // Starts at -1, so a command that never sets a check can be told from one that sets it to 0.
  int checked = -1;
};

class AppOutputTest : public MainWindowTest {
 protected:
  // Wanted reads the stored preference and Shown the bar itself; the tests compare both, since
  // either could change without the other.
  bool Wanted(CKalvenstromApp& app) const { return app.GetPreferences().m_scriptOutputWindow != 0; }
  // isVisibleTo leaves out whether the main frame is on screen, so a bar that is not hidden counts
  // as shown even when the main window is.
  static bool Shown(CKalvenstromApp& app) { return app.GetOutputBar()->isVisibleTo(app.GetMainFrame()); }
  // Passing a command UI object asks for the command's state; the same call with nullptr, as in
  // the toggle test, carries the command out.
  static OutRecordingCmdUI Update(CKalvenstromApp& app, uint32_t id) {
    OutRecordingCmdUI ui(id);
    EXPECT_TRUE(app.OnCmdMsg(id, &ui));
    return ui;
  }
};

TEST_F(AppOutputTest, TheApplicationsOutputBecomesALine) {
  auto app = Start();
  ASSERT_TRUE(started);
  CBasicOutBar* bar = app->GetOutputBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetList(), nullptr);
  app->WriteOutput(u"from a script");
  ScriptErrorCallback print = app->GetPrintCallback();
  ASSERT_TRUE(print);
  // The callback gets an error record along with the text, and only that second line must keep a
  // place. The line written through WriteOutput has none.
  CBErrItem record;
  record.code = 13;
  record.line = 7;
  print(u"Compile error 13", &record);
  ASSERT_EQ(bar->GetList()->LineCount(), 2);
  EXPECT_EQ(bar->GetList()->LineText(0), u"from a script");
  EXPECT_FALSE(bar->GetList()->LineError(0).has_value());
  ASSERT_TRUE(bar->GetList()->LineError(1).has_value());
  EXPECT_EQ(bar->GetList()->LineError(1)->line, 7);
  ShutDown(app);
}

TEST_F(AppOutputTest, TheToggleKeepsTheWishAcrossARestart) {
  auto app = Start();
  ASSERT_TRUE(started);
  EXPECT_FALSE(Wanted(*app));
  EXPECT_FALSE(Shown(*app));
  EXPECT_EQ(Update(*app, kCommandToggleOutputBar).checked, 0);
  ASSERT_TRUE(app->OnCmdMsg(kCommandToggleOutputBar, nullptr));
  EXPECT_TRUE(Wanted(*app));
  EXPECT_TRUE(Shown(*app));
  EXPECT_EQ(Update(*app, kCommandToggleOutputBar).checked, 1);
  // The first application is shut down before the next one starts, so the second can know the wish
  // only from what was stored.
  ShutDown(app);

  app = Start();
  ASSERT_TRUE(started);
  EXPECT_TRUE(Wanted(*app));
  EXPECT_TRUE(Shown(*app)) << "the bar the user asked for is hidden after a restart";

  // The bar's own close button: hidden, and still hidden after the next restart.
  CBasicOutBar& bar = *app->GetOutputBar();
  // The click is aimed at the middle of the caption button's own rectangle, so the test does not
  // depend on where the bar draws it.
  const RECT button = bar.CaptionButton(0).Rect();
  const QPoint centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  QTest::mousePress(&bar, Qt::LeftButton, {}, centre);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, centre);
  // Lets the events that follow the click run before the preference and the bar are read.
  Drain();
  EXPECT_FALSE(Wanted(*app));
  EXPECT_FALSE(Shown(*app));
  ShutDown(app);

  app = Start();
  ASSERT_TRUE(started);
  EXPECT_FALSE(Wanted(*app));
  EXPECT_FALSE(Shown(*app));
  ShutDown(app);
}

TEST_F(AppOutputTest, CopyAndClearGoThroughTheApplication) {
  auto app = Start();
  ASSERT_TRUE(started);
  COutputList& list = *app->GetOutputBar()->GetList();
  EXPECT_FALSE(Update(*app, kCommandOutputClear).enabled);
  app->WriteOutput(u"first");
  app->WriteOutput(u"second");
  EXPECT_TRUE(Update(*app, kCommandOutputClear).enabled);
  // Row -1 clears the selection. Copy needs a selected line, while Clear needs only a line in the
  // list.
  list.setCurrentRow(-1);
  EXPECT_FALSE(Update(*app, kCommandOutputCopy).enabled);
  list.setCurrentRow(0);
  EXPECT_TRUE(Update(*app, kCommandOutputCopy).enabled);
  // The list is asked, not the application, so the command has to find its way from the list to
  // the code that does it.
  list.RunCommand(kCommandOutputCopy);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first"));
  list.RunCommand(kCommandOutputClear);
  EXPECT_EQ(list.LineCount(), 0);
  ShutDown(app);
}

}  // namespace
