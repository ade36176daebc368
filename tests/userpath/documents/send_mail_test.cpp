// Send via E-mail as a user meets it where the mail program starts and then fails: the saved
// drawing reaches the mail program, and the user is told that the message was not sent.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class SendMailUserTest : public KVUserPathTest {
 protected:
  static std::filesystem::path MailProgram() { return Session().ProgramsFolder() / "xdg-email"; }
  static std::filesystem::path MailLog() { return Session().Home() / "sendmail.log"; }
  void TearDown() override {
    KVUserPathTest::TearDown();
    std::error_code error;
    std::filesystem::remove(MailProgram(), error);
  }
};

std::string SendMailReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SendMailUserTest, AMailProgramThatFailsIsToldAndTheDrawingStaysSaved) {
  {
    // A mail program that writes down what it was given and fails.
    std::ofstream out(MailProgram(), std::ios::binary | std::ios::trunc);
    out << "#!/bin/sh\necho \"$@\" >> '" << MailLog().string() << "'\nexit 1\n";
  }
  chmod(MailProgram().c_str(), 0700);
  std::error_code error;
  std::filesystem::remove(MailLog(), error);
  ASSERT_TRUE(FreshDocument());
  const std::filesystem::path file = SaveDrawingAs("mailed");
  ASSERT_FALSE(file.empty());

  const std::vector<KVXWindow> before = Editor().OtherWindows();
  // File > Send via E-mail, the File menu's nineteenth row.
  ASSERT_EQ(Menus().ChooseByMouse({'F', {{18, 'E'}}}), "");
  std::vector<KVXWindow> opened;
  EXPECT_TRUE(WaitUntil([&] { return !(opened = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "the failing mail program was not told " << KeepPicture(Screen(), "sendmail-untold");
  ASSERT_FALSE(opened.empty());
  KeepPicture(GrabScreen(Session()), "sendmail-failed");
  EXPECT_EQ(opened.front().name, "Kalvenstrom Wirelattice");
  const std::string asked = SendMailReadFile(MailLog());
  EXPECT_NE(asked.find("--attach " + file.string()), std::string::npos) << asked;
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  Session().Run({"xdotool", "windowactivate", "--sync", opened.front().id});
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([&] { return NewWindows(before, Editor().OtherWindows()).empty(); }))
      << "the message stayed " << KeepPicture(Screen(), "sendmail-stayed");
}

}  // namespace
