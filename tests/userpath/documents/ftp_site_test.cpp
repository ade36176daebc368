// A web export uploaded and a drawing brought back from an FTP server, as a user does it, against
// a loopback server: File > Export > HTML..., Preview in the results (the desktop's opener is a
// stand-in that notes the page), Upload... with the server typed in and kept as a bookmark; then
// File > Save to FTP Server... and File > Open From FTP Server... through that bookmark, the
// downloaded drawing opened in the editor.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

std::string FtpSiteReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class FtpSiteTest : public KVUserPathTest {
 protected:
  static std::filesystem::path Served() { return Session().Home() / "ftp-served"; }
  static std::filesystem::path OpenerProgram() { return Session().ProgramsFolder() / "xdg-open"; }
  static std::filesystem::path OpenerLog() { return Session().Home() / "opened.log"; }
  void TearDown() override {
    KVUserPathTest::TearDown();
    server.Stop();
    std::error_code error;
    std::filesystem::remove(OpenerProgram(), error);
  }
  // The loopback server's port once it listens; 0 when it did not start.
  int StartServer() {
    std::filesystem::create_directories(Served() / "www" / "index");
    const std::filesystem::path output = Session().Home() / "ftp-server.log";
    std::filesystem::remove(output);
    // pyftpdlib warns on its error stream that anonymous users may write: that is the point here.
    if (!server.Start({"/usr/bin/python3", "-W", "ignore::RuntimeWarning", KV_FTP_TEST_SERVER, Served().string(), "drawer", "unused", "--anonymous"},
                      Session().Environment(), output.string()))
      return 0;
    int port = 0;
    WaitUntil([&] {
      std::istringstream lines(FtpSiteReadFile(output));
      for (std::string line; std::getline(lines, line) && port == 0;)
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) port = std::stoi(line);
      return port > 0;
    });
    return port;
  }
  // The dialog that opened since `before`, activated for the keys; no id when none came.
  static KVXWindow WaitForDialog(const std::vector<KVXWindow>& before, const std::string& name) {
    KVXWindow found;
    WaitUntil([&] {
      for (const KVXWindow& window : NewWindows(before, Editor().OtherWindows())) {
        if (window.name == name) {
          found = window;
          return true;
        }
      }
      return false;
    });
    if (!found.id.empty()) Session().Run({"xdotool", "windowactivate", "--sync", found.id});
    return found;
  }
  KVChildProcess server;
};

TEST_F(FtpSiteTest, AWebExportIsUploadedAndTheDrawingComesBackThroughABookmark) {
  const int port = StartServer();
  if (port == 0) GTEST_SKIP() << "pyftpdlib did not start: " << FtpSiteReadFile(Session().Home() / "ftp-server.log");
  {
    std::ofstream out(OpenerProgram(), std::ios::binary | std::ios::trunc);
    out << "#!/bin/sh\necho \"$@\" >> '" << OpenerLog().string() << "'\n";
  }
  chmod(OpenerProgram().c_str(), 0700);
  std::error_code ignored;
  std::filesystem::remove(OpenerLog(), ignored);
  const std::filesystem::path folder = Session().Home() / "ftpsite";
  const std::filesystem::path drawing = OpenExampleCopy("network.kvd", folder);
  ASSERT_FALSE(drawing.empty());

  // File > Export > HTML..., the page named in the export dialog, OK in the options.
  std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_FALSE(ChooseExport({'f', {{13, 0}, {1, 'h'}}}, "ftp-site-export").empty());
  ASSERT_TRUE(AnswerFileDialog(before, (folder / "index.html").string()));
  ASSERT_FALSE(WaitForDialog(before, "HTML Properties").id.empty())
      << KeepPicture(Screen(), "ftp-site-no-options");
  Input().Key({"Return"});
  const KVXWindow results = WaitForDialog(before, "HTML Export Results");
  ASSERT_FALSE(results.id.empty()) << KeepPicture(Screen(), "ftp-site-no-results");
  // The site went into a folder of its own, named after the page.
  const std::filesystem::path site = folder / "index";
  EXPECT_TRUE(std::filesystem::is_regular_file(site / "index.html"));

  // Upload..., two Tabs from the file list: the FTP dialog, the server typed in, plain FTP allowed
  // for it, and kept as the bookmark "loopback".
  Input().Key({"Tab"});
  Input().Key({"Tab"});
  Input().Key({"space"});
  const KVXWindow upload = WaitForDialog(before, "Save to FTP Server");
  ASSERT_FALSE(upload.id.empty()) << Describe(results.geometry) << KeepPicture(Screen(), "ftp-site-no-upload-dialog");
  Input().Type("127.0.0.1:" + std::to_string(port));
  Input().Key({"Tab"});
  Input().Type("anonymous");
  Input().Key({"Tab"});
  Input().Key({"Tab"});
  Input().Type("www/");
  Input().Key({"Tab"});
  Input().Key({"space"});
  const std::vector<KVXWindow> withUpload = Editor().OtherWindows();
  Input().Key({"alt+a"});
  ASSERT_FALSE(WaitForDialog(withUpload, "Add Bookmark").id.empty())
      << KeepPicture(Screen(), "ftp-site-no-bookmark-dialog");
  Input().Type("loopback");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return WindowNamed("Add Bookmark").id.empty(); }));
  Session().Run({"xdotool", "windowactivate", "--sync", upload.id});
  KeepPicture(Screen(), "ftp-site-upload-dialog");
  Input().Key({"Return"});
  for (const char* name : {"index.html", "index.gif"}) {
    EXPECT_TRUE(WaitUntil([&] { return FtpSiteReadFile(Served() / "www" / "index" / name) == FtpSiteReadFile(site / name); },
                          std::chrono::seconds(30)))
        << name << " " << KeepPicture(Screen(), "ftp-site-not-uploaded");
  }
  // Back in the results, Preview shows the main page through the desktop's opener as a file
  // address; Escape closes them.
  ASSERT_TRUE(WaitUntil([&] { return WindowNamed("Save to FTP Server").id.empty(); }))
      << KeepPicture(Screen(), "ftp-site-upload-stayed");
  Session().Run({"xdotool", "windowactivate", "--sync", results.id});
  Input().Key({"alt+p"});
  std::string opened;
  EXPECT_TRUE(WaitUntil([&] { return !(opened = FtpSiteReadFile(OpenerLog())).empty(); }))
      << KeepPicture(Screen(), "ftp-site-no-preview");
  EXPECT_NE(opened.find("file://" + (site / "index.html").string()), std::string::npos) << opened;
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); })) << KeepPicture(Screen(), "ftp-site-left-open");

  // File > Save to FTP Server...: the export kept its options in the drawing, so the drawing is
  // saved first (Yes); then Down picks the bookmark and Return uploads the saved file.
  before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByKeyboard({'f', {{11, 'r'}}}), "");
  ASSERT_FALSE(WaitForDialog(before, "Kalvenstrom Wirelattice").id.empty())
      << KeepPicture(Screen(), "ftp-site-no-save-question");
  Input().Key({"Return"});
  ASSERT_FALSE(WaitForDialog(before, "Save to FTP Server").id.empty())
      << KeepPicture(Screen(), "ftp-site-no-save-dialog");
  Input().Key({"Down"});
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([&] { return FtpSiteReadFile(Served() / "www" / "network.kvd") == FtpSiteReadFile(drawing); },
                        std::chrono::seconds(30)))
      << KeepPicture(Screen(), "ftp-site-drawing-not-uploaded");
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); })) << KeepPicture(Screen(), "ftp-site-save-left");

  // File > Open From FTP Server...: the bookmark, then the file's name after its folder in Path
  // (six Tabs on), and where it goes in the save dialog; the drawing opens in a window of its own.
  const std::filesystem::path local = Session().Home() / "downloads" / "from server.kvd";
  std::filesystem::create_directories(local.parent_path());
  before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByKeyboard({'f', {{4, 'f'}}}), "");
  const KVXWindow open = WaitForDialog(before, "Open from FTP Server");
  ASSERT_FALSE(open.id.empty()) << KeepPicture(Screen(), "ftp-site-no-open-dialog");
  Input().Key({"Down"});
  for (int i = 0; i < 6; ++i) Input().Key({"Tab"});
  Input().Key({"End"});
  Input().Type("network.kvd");
  KeepPicture(Screen(), "ftp-site-open-dialog");
  Input().Key({"Return"});
  ASSERT_TRUE(AnswerFileDialog({open}, local.string())) << KeepPicture(Screen(), "ftp-site-no-save-as");
  EXPECT_TRUE(Editor().WaitForTitle("from server")) << Editor().MainTitle() << " "
                                                   << KeepPicture(Screen(), "ftp-site-not-opened");
  EXPECT_EQ(FtpSiteReadFile(local), FtpSiteReadFile(drawing));
  Editor().CloseOtherWindows();
}

}  // namespace
