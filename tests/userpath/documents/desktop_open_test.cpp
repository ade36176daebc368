// Files opened from the desktop while the editor runs: the launcher entry starts the program with
// the desktop start switch, and that second process hands its request to the running editor and
// ends, whatever characters the file's folder holds.
#include <chrono>
#include <filesystem>
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class DesktopOpenTest : public KVUserPathTest {
 protected:
  // The program as the launcher entry starts it.
  static KVCommandResult DesktopStart(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {KV_WIRELATTICE_PROGRAM, "/dde"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, Editor().Environment(), std::chrono::seconds(90));
  }
};

TEST_F(DesktopOpenTest, ASecondStartFromTheDesktopOpensItsFileAndANewDrawingInTheRunningEditor) {
  ASSERT_TRUE(EnsureEditor());
  ASSERT_EQ(Editor().NewDocument(), "");
  const std::filesystem::path saved = SaveDrawingAs("desktop-first");
  ASSERT_FALSE(saved.empty());
  const std::filesystem::path folder = Session().Home() / "files" / "from the desktop $HOME \"x\" (1)";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "net & co.kvd";
  std::filesystem::copy_file(saved, file);

  // A new drawing first, so that the title tells when the file has opened.
  const KVCommandResult created = DesktopStart({});
  EXPECT_EQ(created.status, 0) << created.output;
  EXPECT_TRUE(Editor().WaitForTitle(" - Kalven")) << "no new drawing in the running editor: " << Editor().MainTitle()
                                                  << " " << KeepPicture(Screen(), "desktop-open-new");

  const KVCommandResult opened = DesktopStart({file.string()});
  EXPECT_EQ(opened.status, 0) << opened.output;
  EXPECT_TRUE(Editor().WaitForTitle("net & co")) << "the file did not open in the running editor: "
                                                 << Editor().MainTitle() << " " << KeepPicture(Screen(), "desktop-open-file");
  EXPECT_TRUE(Editor().Running());

  // A file that is not there: the second process ends with the failure, the editor runs on.
  const KVCommandResult missing = DesktopStart({(folder / "gone.kvd").string()});
  EXPECT_EQ(missing.status, 1);
  Editor().CloseOtherWindows();
  EXPECT_TRUE(Editor().Running());
  Editor().Stop();
}

}  // namespace
