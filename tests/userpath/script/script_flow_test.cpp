// The whole way a user takes with a network drawing in one session: the gallery's network template
// makes the drawing, its document script gets a line typed into it and runs with its output in the
// script output bar, Find/Replace renames the switch on every page, and after an autosave the
// editor is killed; the next start offers the backup, and the drawing comes back with the renamed
// switches and the changed script, which runs again and says so.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/screen_text.h"
#include "tests/userpath/harness/autosave_fixture.h"

namespace {

// The line the user adds to the template's script: the text of each page's switch.
constexpr char kFlowTypedLine[] =
    "Print \"Switches: \" & thisDoc.PAGE(1).SHAPE(4).TEXT & \", \" & thisDoc.PAGE(2).SHAPE(1).TEXT & \", \" & "
    "thisDoc.PAGE(3).SHAPE(1).TEXT";

class ScriptFlowUserTest : public KVAutosaveUserTest {
 protected:
  // Whether an autosave finished after `since`: a drawing's copy and the index that lists it, both
  // written since, somewhere under the backup folder.
  static bool FlowAutosavedSince(std::filesystem::file_time_type since) {
    bool copy = false;
    bool index = false;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Session().Home() / "data", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error) || it->last_write_time(error) <= since) continue;
      if (it->path().extension() == ".kvd") copy = true;
      if (it->path().filename() == "bk_guard.kvg") index = true;
    }
    return copy && index;
  }
  // Shows the output bar with Build > KV Basic Output Window of the script editor's menus; where
  // it came up on the screen.
  QRect FlowShowOutputBar(const std::string& tag) {
    const QImage before = Screen();
    if (const std::string error = Menus().ChooseByKeyboard({'b', {{2, 0}}}); !error.empty()) {
      ADD_FAILURE() << error;
      return {};
    }
    QRect bar;
    WaitUntil([&] {
      bar = ChangedBox(before, Screen(), Editor().MainWindow().geometry, 25);
      return bar.height() > 40;
    });
    EXPECT_GT(bar.height(), 40) << "no output bar came up " << KeepPicture(Screen(), tag + "-no-bar");
    return bar;
  }
  // Runs the script in the open editor and copies the output line before the last ("Done.") with
  // the list's pop-up Copy; the clipboard's text.
  std::string FlowRunAndCopyResult(const QRect& bar, const std::string& tag) {
    Input().Key({"F5"});
    Pause(1500);
    KeepPicture(Screen(), tag + "-run");
    // The bar is docked at the foot of the window, its list just above the status bar: a click on
    // its last row, End and Up take the script's line.
    const std::vector<QRect> panes = FindStatusPanes(Screen(), Editor().MainWindow().geometry);
    EXPECT_FALSE(panes.empty()) << "no status bar";
    const int listFoot = panes.empty() ? bar.bottom() : panes.front().top() - 6;
    Input().Click(QPoint(bar.left() + bar.width() / 4, listFoot - 20));
    Pause(200);
    Input().Key({"End"});
    Input().Key({"Up"});
    Pause(200);
    KeepPicture(Screen(), tag + "-selected");
    Input().Key({"Menu"});
    Pause(400);
    Input().Key({"c"});
    Pause(400);
    const KVCommandResult clipboard =
        RunCommand({KV_CLIPBOARD_PROGRAM}, Session().Environment(), std::chrono::seconds(20));
    EXPECT_EQ(clipboard.status, 0) << "the clipboard could not be read";
    return clipboard.output;
  }
};

TEST_F(ScriptFlowUserTest, ANetworkDrawingFromTheGalleryKeepsItsScriptAndRenamedSwitchesThroughACrash) {
  // A first start imports the factory settings; the autosave period is set to a minute after it.
  ASSERT_TRUE(EnsureEditor());
  ASSERT_TRUE(WaitUntil([] { return std::filesystem::exists(AutosaveSettingsFile()); }));
  Editor().Stop();
  SetAutosavePeriod(1);
  ASSERT_TRUE(EnsureEditor());
  const std::string emptyTitle = Editor().MainTitle();

  // Ctrl+Alt+N: the gallery; the network category, its Basic Network template, Return.
  Input().Key({"ctrl+alt+n"});
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed("Template Gallery").id.empty(); }))
      << KeepPicture(Screen(), "flow-no-gallery");
  Pause(300);
  Input().Type("Computers");
  Pause(200);
  Input().Key({"Tab"});
  Input().Type("Basic");
  Pause(200);
  KeepPicture(Screen(), "flow-gallery");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return Editor().MainTitle() != emptyTitle; })) << KeepPicture(Screen(), "flow-no-drawing");
  ASSERT_TRUE(WaitUntil([] { return !FindPage(Screen()).isNull(); })) << KeepPicture(Screen(), "flow-no-page");
  const std::string drawingTitle = Editor().MainTitle();
  KeepPicture(Screen(), "flow-drawing");

  // Tools > Kalvenstrom Basic > Document Script > Edit...: the template's script; a line typed
  // at its end.
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "flow-no-script");
  Pause(300);
  Input().Key({"ctrl+End"});
  Input().Key({"Return"});
  Input().Type(kFlowTypedLine);
  KeepPicture(Screen(), "flow-script-typed");
  const QRect bar = FlowShowOutputBar("flow");
  ASSERT_FALSE(bar.isNull());
  EXPECT_EQ(FlowRunAndCopyResult(bar, "flow-first"), "Switches: Switch, Switch, Switch");
  // Back to the drawing: the editor window closes (its text stays in the drawing).
  Session().Run({"xdotool", "windowactivate", "--sync", Editor().MainWindow().id});
  Input().Click(Editor().MainWindow().geometry.center());
  Pause(300);
  Input().Key({"ctrl+F4"});
  ASSERT_TRUE(WaitUntil([&] { return Editor().MainTitle().find("KVBasic") == std::string::npos; }))
      << Editor().MainTitle() << " " << KeepPicture(Screen(), "flow-script-stays") << " others "
      << Editor().OtherWindows().size() << "\n" << Editor().LogSinceStart();

  // Ctrl+Alt+F: "Switch" becomes "Hub" on all pages with Replace All.
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+alt+f"});
  std::vector<KVXWindow> opened;
  ASSERT_TRUE(WaitUntil([&] { return !(opened = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "Ctrl+Alt+F opened no window " << KeepPicture(Screen(), "flow-no-find");
  Session().Run({"xdotool", "windowactivate", "--sync", opened.front().id});
  Input().Type("Switch");
  Input().Key({"Tab"});
  Input().Type("Hub");
  Input().Key({"alt+p"});  // Search all &pages
  Input().Key({"alt+a"});  // Replace &All
  Pause(800);
  KeepPicture(Screen(), "flow-replaced");
  for (const KVXWindow& open : NewWindows(before, Editor().OtherWindows())) {
    EXPECT_EQ(open.name, "Find/Replace") << "a message came up " << KeepPicture(Screen(), "flow-find-message");
  }
  // The window keeps its options for the next search: all pages goes off again, as found.
  Input().Key({"alt+p"});
  Pause(200);
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() <= before.size(); }))
      << KeepPicture(Screen(), "flow-find-stays");
  KeepPicture(Screen(), "flow-hub");

  // An autosave after the replacement, then the crash.
  const auto replacedAt = std::filesystem::file_time_type::clock::now();
  ASSERT_TRUE(WaitUntil([&] { return FlowAutosavedSince(replacedAt); }, std::chrono::seconds(150),
                        std::chrono::milliseconds(500)))
      << "no autosave after the replacement " << Editor().LogSinceStart();
  Pause(1000);
  Editor().Kill();

  // The next start offers the backup; Yes brings the drawing back.
  ASSERT_EQ(Editor().Start({"--no-start-dialog"}), "");
  KVXWindow offer;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<KVXWindow> others = Editor().OtherWindows();
    if (!others.empty()) offer = others.front();
    return !others.empty();
  }, std::chrono::seconds(20))) << KeepPicture(Screen(), "flow-no-offer");
  KeepPicture(Screen(), "flow-offer");
  Session().Run({"xdotool", "windowactivate", "--sync", offer.id});
  Pause(300);
  Input().Key({"alt+y"});
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "flow-offer-stays");
  ASSERT_TRUE(WaitUntil([] { return !FindPage(Screen()).isNull(); })) << KeepPicture(Screen(), "flow-not-back");
  Pause(500);
  KeepPicture(Screen(), "flow-recovered");

  // The recovered drawing's script still has the typed line, and it sees the renamed switches.
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "flow-no-script-back");
  Pause(300);
  const QRect barAgain = FlowShowOutputBar("flow-again");
  ASSERT_FALSE(barAgain.isNull());
  EXPECT_EQ(FlowRunAndCopyResult(barAgain, "flow-second"), "Switches: Hub, Hub, Hub");
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
