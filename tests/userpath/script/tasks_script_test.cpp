// A script edits a project's task list: the shipped example typed into the document script's
// editor runs with F5 and opens Task Properties; the user inserts a task, names it, gives it a
// duration, inserts another before it, makes the first the second's child and creates the file,
// which the test reads back.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class TasksScriptUserTest : public KVUserPathTest {
 protected:
  // Clicks a place of the dialog given in its template's units (409 by 212), relative to the
  // dialog's own window, wherever the window manager framed it.
  static void TasksClickInDialog(const KVXWindow& dialog, int x, int y) {
    const int px = dialog.geometry.width() * x / 409, py = dialog.geometry.height() * y / 212;
    Session().Run({"xdotool", "mousemove", "--window", dialog.id, std::to_string(px), std::to_string(py), "click", "1"});
  }
  static std::string TasksFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(TasksScriptUserTest, InsertNameDurationShiftAndCreate) {
  // The example keeps its file in the editor's folder, which is this program's.
  const std::filesystem::path file = std::filesystem::current_path() / "kvb-example-tasks.txt";
  std::filesystem::remove(file);
  ASSERT_TRUE(FreshDocument());
  std::ifstream example(std::string(KV_EXAMPLES_DIR) + "/tasks.kvb");
  std::stringstream text;
  text << example.rdbuf();
  ASSERT_FALSE(text.str().empty());

  // Tools > Kalvenstrom Basic > Document Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "tasks-no-editor");
  Pause(300);
  TypeScriptLines(text.str());
  Input().Key({"F5"});
  KVXWindow dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = WindowNamed("Task Properties")).id.empty(); }))
      << KeepPicture(Screen(), "tasks-no-dialog");
  Session().Run({"xdotool", "windowactivate", "--sync", dialog.id});
  // Its size once the window manager has framed it.
  WaitUntil([&] {
    const KVXWindow now = WindowNamed("Task Properties");
    const bool settled = now.geometry == dialog.geometry && now.geometry.width() > 300;
    dialog = now;
    return settled;
  });
  TasksClickInDialog(dialog, 377, 14);  // Insert Task
  Pause(300);
  Input().Type("Design");
  Input().Key({"Return"});
  Input().Key({"Right"});
  Input().Type("4");
  Input().Key({"Return"});
  Input().Key({"Left"});
  Input().Key({"Insert"});  // a new task before Design, at its level
  Pause(300);
  Input().Key({"Down"});
  KeepPicture(Screen(), "tasks-before-shift");
  TasksClickInDialog(dialog, 377, 108);  // Shift Right: Design becomes the new task's child
  Pause(300);
  KeepPicture(Screen(), "tasks-shifted");
  TasksClickInDialog(dialog, 377, 181);  // Create
  ASSERT_TRUE(WaitUntil([] { return WindowNamed("Task Properties").id.empty(); }))
      << KeepPicture(Screen(), "tasks-dialog-stays");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); }));
  std::istringstream lines(TasksFileText(file));
  std::string summary, design;
  std::getline(lines, summary);
  std::getline(lines, design);
  EXPECT_EQ(summary.substr(0, 9), "1\t1\tTask ") << summary;
  EXPECT_EQ(design.substr(0, 13), "2\t0\tDesign\t4\t") << design;
  std::filesystem::remove(file);
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
