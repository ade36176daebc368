// A workspace as a user keeps one: two saved drawings open, Save Workspace by its keys, both
// windows closed, the workspace opened with File Open, and both drawings are back.
#include <filesystem>
#include <string>

#include "tests/userpath/user_fixture.h"

namespace {

class WorkspaceReopenTest : public KVUserPathTest {};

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
  EXPECT_TRUE(Editor().CloseOtherWindows().empty()) << "a message came with the saved workspace";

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
  EXPECT_TRUE(Editor().CloseOtherWindows().empty()) << "a message came with the opened workspace";

  // The drawing in front, then the one behind it once the front one is closed.
  const std::string front = Editor().MainTitle();
  const std::string behind = front.find("wsreopen-first") != std::string::npos ? "wsreopen-second" : "wsreopen-first";
  Input().Key({"ctrl+F4"});
  EXPECT_TRUE(Editor().WaitForTitle(behind)) << "the other drawing is not back: " << Editor().MainTitle();
}

}  // namespace
