// File > Import > Microsoft PowerPoint... as a user does it: a presentation of the example network
// (written by kvdraw's export) chosen in the import dialog, its slide shown with the network's
// boxes, Ctrl+Page Down to the master's background page, then saved and read back by kvdraw.
#include <chrono>
#include <filesystem>
#include <string>

#include <QImage>
#include <QRect>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class PowerPointImportTest : public KVUserPathTest {};

// File > Import (row 12) > Microsoft PowerPoint...
const KVMenuPath kImportPowerPointCommand{'f', {{12, 0}, {1, 'm'}}};
// The network's boxes and lines are drawn in black.
constexpr QRgb kImportedSlideInk = qRgb(0x00, 0x00, 0x00);

TEST_F(PowerPointImportTest, APresentationImportedFromTheMenuShowsItsSlideAndSaves) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path presentation = folder / "network.ppt";
  const KVCommandResult exported =
      RunCommand({KV_KVDRAW_PROGRAM, "--export", presentation.string(), KV_EXAMPLES_DIR "/network.kvd"},
                 Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(exported.status, 0) << exported.output;

  ASSERT_TRUE(FreshDocument());
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByMouse(kImportPowerPointCommand), "");
  ASSERT_TRUE(AnswerFileDialog(before, presentation.string()));
  ASSERT_TRUE(Editor().WaitForTitle("network")) << Editor().MainTitle() << ": "
                                                 << KeepPicture(Screen(), "ppt-import-title");
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }))
      << "a message came with the drawing: " << KeepPicture(Screen(), "ppt-import-message");
  // The slide shows the network: its ink spans much of the page's width.
  QImage shown;
  QRect page;
  QRect ink;
  ASSERT_TRUE(WaitUntil([&] {
    page = FindPage(shown = Screen());
    if (page.isEmpty()) return false;
    ink = ColourBox(shown, page, kImportedSlideInk);
    return ink.width() > page.width() / 3 && ink.height() > page.height() / 8;
  })) << "no network on the slide " << Describe(ink) << ": " << KeepPicture(shown, "ppt-import-slide");
  KeepPicture(shown, "ppt-import-slide");

  // The master's background page follows the slide.
  Input().Key({"ctrl+Next"});
  ASSERT_TRUE(Editor().WaitForTitle("Page2")) << Editor().MainTitle() << ": " << KeepPicture(Screen(), "ppt-import-master");
  Input().Key({"ctrl+Prior"});
  ASSERT_TRUE(Editor().WaitForTitle("Page1")) << Editor().MainTitle();

  const std::filesystem::path saved = SaveDrawingAs("imported-network");
  ASSERT_FALSE(saved.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", saved.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  // The boxes and the printer are copies of the PowerPoint objects' masters, named after them.
  EXPECT_NE(described.output.find("shape Rectangle\n"), std::string::npos) << described.output;
  EXPECT_NE(described.output.find("shape Ellipse\n"), std::string::npos) << described.output;
  EXPECT_NE(described.output.find("page Page2\n"), std::string::npos) << described.output;
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace
