// A Visio XML drawing opened as a user opens it, from the Open dialog: the window is titled with
// the file's path and the drawing's page, and the drawing saved as a native one holds the drawing's shapes, as kvdraw
// reads the saved file back.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class VisioOpenTest : public KVUserPathTest {};

TEST_F(VisioOpenTest, AVisioDrawingOpensAndSavesAsANativeDrawingWithItsShapes) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "network.vdx";
  std::ofstream(drawing, std::ios::binary)
      << "<?xml version='1.0' encoding='utf-8'?>\n"
         "<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'><Pages>"
         "<Page ID='0' NameU='Floor'><Shapes><Shape ID='1' Name='router'/><Shape ID='2' Name='switch'/>"
         "</Shapes></Page></Pages></VisioDocument>";

  ASSERT_TRUE(EnsureEditor());
  const std::vector<KVXWindow> beforeOpen = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(beforeOpen, drawing.string()));
  // The drawing has no native file yet: its title is the path it came from, with its page's name.
  ASSERT_TRUE(Editor().WaitForTitle("/files/network - Floor"))
      << Editor().MainTitle() << ": " << KeepPicture(Screen(), "visio-open");
  ASSERT_TRUE(WaitUntil([&] { return NewWindows(beforeOpen, Editor().OtherWindows()).empty(); }))
      << "a message came with the drawing: " << KeepPicture(Screen(), "visio-open-message");

  const std::filesystem::path saved = SaveDrawingAs("network-saved");
  ASSERT_FALSE(saved.empty());
  Editor().CloseOtherWindows();

  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", saved.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_NE(described.output.find("shape router"), std::string::npos) << described.output;
  EXPECT_NE(described.output.find("shape switch"), std::string::npos) << described.output;
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
