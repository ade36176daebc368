// Printing as a user does it on a machine without a printer: File > Print Page Setup... opens the
// page setup dialog, and File > Print... offers a PDF file instead, which is written with the
// document's paper as its page size.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class PrintToPdfTest : public KVUserPathTest {
 protected:
  // The first window that came since `before` was listed (message boxes are named after the
  // program, so every visible window counts); its id is empty when none came in time.
  static KVXWindow NewWindow(const std::vector<KVXWindow>& before) {
    std::vector<KVXWindow> came;
    WaitUntil([&] { return !(came = NewWindows(before, Input().VisibleWindows())).empty(); });
    return came.empty() ? KVXWindow{} : came.front();
  }
};

// The first page's /MediaBox of the file: width and height in points; (0, 0) when there is none.
std::pair<double, double> MediaBoxSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = pdf.find("/MediaBox");
  if (at == std::string::npos) return {0, 0};
  const size_t open = pdf.find('[', at);
  const size_t close = pdf.find(']', open);
  if (open == std::string::npos || close == std::string::npos) return {0, 0};
  std::istringstream numbers(pdf.substr(open + 1, close - open - 1));
  double left = 0, bottom = 0, right = 0, top = 0;
  if (!(numbers >> left >> bottom >> right >> top)) return {0, 0};
  return {right - left, top - bottom};
}

bool WrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return pdf.find("%%EOF") != std::string::npos;
}

TEST_F(PrintToPdfTest, PageSetupOpensAndPrintingToAPdfFileKeepsThePaper) {
  ASSERT_TRUE(FreshDocument());
  const std::string logBefore = Editor().LogSinceStart();

  // Print Page Setup... answers with the page setup dialog, not "not available yet".
  std::vector<KVXWindow> before = Input().VisibleWindows();
  Input().Key({"ctrl+shift+p"});
  const KVXWindow setup = NewWindow(before);
  ASSERT_FALSE(setup.id.empty()) << "Print Page Setup opened no window: " << KeepPicture(Screen(), "print-setup-none");
  EXPECT_EQ(setup.name.find("not available"), std::string::npos) << setup.name;
  KeepPicture(GrabScreen(Session()), "print-page-setup");
  Session().Run({"xdotool", "windowactivate", "--sync", setup.id});
  Input().Key({"Escape"});
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); })) << "the page setup dialog stayed open";
  EXPECT_EQ(Editor().LogSinceStart().find("not available yet", logBefore.size()), std::string::npos);

  // File > Print... without a printer: the question, then the PDF file's name.
  const std::filesystem::path file = Session().Home() / "files" / "printed-page.pdf";
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  before = Input().VisibleWindows();
  Input().Key({"ctrl+p"});
  const KVXWindow question = NewWindow(before);
  ASSERT_FALSE(question.id.empty()) << "Print asked nothing: " << KeepPicture(Screen(), "print-no-question");
  Session().Run({"xdotool", "windowactivate", "--sync", question.id});
  before = Input().VisibleWindows();
  Input().Key({"alt+y"});
  const KVXWindow pdfDialog = NewWindow(before);
  ASSERT_FALSE(pdfDialog.id.empty()) << "no PDF file dialog after Yes: " << KeepPicture(Screen(), "print-no-pdf-dialog");
  Session().Run({"xdotool", "windowactivate", "--sync", pdfDialog.id});
  Input().Key({"ctrl+a"});
  Input().Type(file.string());
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file) && WrittenWhole(file); }, std::chrono::seconds(30)))
      << "no PDF at " << file << ": " << KeepPicture(Screen(), "print-no-pdf");

  // A new drawing keeps A4 paper upright: 210 x 297 mm, 595.3 x 841.9 points.
  const auto [width, height] = MediaBoxSize(file);
  EXPECT_NEAR(width, 595.3, 1.0);
  EXPECT_NEAR(height, 841.9, 1.0);
  Editor().CloseOtherWindows();
}

}  // namespace
