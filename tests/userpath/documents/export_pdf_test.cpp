// File > Export > PDF... as a user does it: the example network drawing opened, the command
// chosen from the menu, the file named in the export dialog; a PDF reader then draws the file's
// one page at the drawing's page size, with the drawing's shapes where the window shows them.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/network_example.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

bool PdfWrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return pdf.rfind("%PDF-1.3", 0) == 0 && pdf.find("%%EOF") != std::string::npos;
}

// File > Export > PDF...
const KVMenuPath kExportPdfCommand{'f', {{13, 0}, {2, 'p'}}};

class ExportPdfTest : public KVUserPathTest {};

TEST_F(ExportPdfTest, TheNetworkExampleIsExportedAsAPdfFileThatAReaderDraws) {
  const std::filesystem::path folder = Session().Home() / "files";
  ASSERT_FALSE(OpenExampleCopy("network.kvd", folder).empty());
  // The window repaints where the Open dialog stood once the drawing is drawn.
  QImage window;
  QRect shown;
  const auto drawnInWindow = [&] {
    window = Screen();
    shown = FindPage(window);
    return !shown.isNull() && std::all_of(std::begin(kNetworkShapeAreas), std::end(kNetworkShapeAreas), [&](const KVNetworkArea& area) {
      return !NetworkInkOnPage(window, shown, area, 100).isEmpty();
    });
  };
  ASSERT_TRUE(WaitUntil(drawnInWindow)) << KeepPicture(window, "export-pdf-no-page");

  const std::filesystem::path file = folder / "network plan.pdf";
  ASSERT_TRUE(ExportThroughDialog(kExportPdfCommand, file, PdfWrittenWhole, "export-pdf"));

  // Drawn back at 72 dots an inch, the page is the drawing's A4 paper, one point a pixel.
  const std::filesystem::path prefix = folder / "network-drawn";
  const KVCommandResult drawn = RunCommand({"pdftoppm", "-r", "72", "-png", "-singlefile", file.string(), prefix.string()},
                                           Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  const QImage page(QString::fromStdString(prefix.string() + ".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.width(), 595);
  EXPECT_EQ(page.height(), 842);
  // Each shape stands on the drawn page where the window shows it, within 2 points; the text
  // is not drawn yet, and lies inside the shapes' outlines.
  KeepPicture(page, "export-pdf-drawn-page");
  for (const KVNetworkArea& area : kNetworkShapeAreas) {
    SCOPED_TRACE(area.shape);
    // The window's lines are crisp and darker than its grid; the reader smooths thin lines.
    const QRectF onScreen = NetworkInkOnPage(window, shown, area, 100);
    const QRectF drawn = NetworkInkOnPage(page, page.rect(), area, 200);
    ASSERT_FALSE(onScreen.isEmpty()) << KeepPicture(window, "export-pdf-window");
    ASSERT_FALSE(drawn.isEmpty()) << KeepPicture(page, "export-pdf-drawn-page");
    constexpr double kTwoPoints = 2 * 25.4 / 72;
    EXPECT_NEAR(drawn.left(), onScreen.left(), kTwoPoints);
    EXPECT_NEAR(drawn.top(), onScreen.top(), kTwoPoints);
    EXPECT_NEAR(drawn.right(), onScreen.right(), kTwoPoints);
    EXPECT_NEAR(drawn.bottom(), onScreen.bottom(), kTwoPoints);
  }
  Editor().CloseOtherWindows();
}

}  // namespace

namespace {

// The export dialog proposes the drawing's name with the PDF extension; the user only presses
// Return, and the file of that name appears beside the drawing.
TEST_F(ExportPdfTest, TheProposedNameIsTheFileTheExportWrites) {
  const std::filesystem::path folder = Session().Home() / "proposed";
  ASSERT_FALSE(OpenExampleCopy("network.kvd", folder).empty());
  const std::vector<KVXWindow> shown = ChooseExport(kExportPdfCommand, "export-pdf-proposed");
  ASSERT_FALSE(shown.empty());
  Session().Run({"xdotool", "windowactivate", "--sync", shown.front().id});
  Input().Key({"Return"});
  const std::filesystem::path proposed = folder / "network.pdf";
  EXPECT_TRUE(WaitUntil([&] { return PdfWrittenWhole(proposed); }, std::chrono::seconds(30)))
      << "no PDF at " << proposed << "; beside the drawing: "
      << (std::filesystem::exists(folder / "network.kvd.pdf") ? "network.kvd.pdf" : "nothing")
      << " " << KeepPicture(Screen(), "export-pdf-proposed");
  Editor().CloseOtherWindows();
}

}  // namespace
