// File > Export > PDF... as a user does it: the example network drawing opened, the command
// chosen from the menu, the file named in the export dialog; a PDF reader then draws the file's
// one page at the drawing's page size, with the drawing's shapes where the window shows them.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

bool PdfWrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return pdf.rfind("%PDF-1.3", 0) == 0 && pdf.find("%%EOF") != std::string::npos;
}

// Areas of the example's A4 page, in millimetres from its top-left corner, each around one of
// its shapes: the router, the two switches and the printer, with the connectors' ends inside.
struct PageArea {
  const char* shape;
  double left, top, right, bottom;
};
constexpr PageArea kShapeAreas[] = {{"router", 85, 15, 135, 50},
                                    {"switch A", 25, 85, 75, 120},
                                    {"switch B", 145, 85, 195, 120},
                                    {"printer", 95, 145, 125, 165}};
constexpr double kPageWidthMm = 210;

// The box of the pixels of `area` in `picture` darker than `threshold`, whose page stands at
// `page`, in millimetres of the page.
QRectF InkOnPage(const QImage& picture, const QRect& page, const PageArea& area, int threshold) {
  const double scale = page.width() / kPageWidthMm;
  const QRect pixels(page.left() + static_cast<int>(area.left * scale), page.top() + static_cast<int>(area.top * scale),
                     static_cast<int>((area.right - area.left) * scale), static_cast<int>((area.bottom - area.top) * scale));
  const QRect ink = InkBox(picture, pixels, threshold);
  if (ink.isNull()) return {};
  return QRectF((ink.left() - page.left()) / scale, (ink.top() - page.top()) / scale, ink.width() / scale,
                ink.height() / scale);
}

class ExportPdfTest : public KVUserPathTest {};

TEST_F(ExportPdfTest, TheNetworkExampleIsExportedAsAPdfFileThatAReaderDraws) {
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "network.kvd";
  std::filesystem::copy_file(std::filesystem::path(KV_EXAMPLES_DIR) / "network.kvd", drawing,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(EnsureEditor());
  std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(before, drawing.string()));
  ASSERT_TRUE(Editor().WaitForTitle("network")) << Editor().MainTitle();
  Editor().CloseOtherWindows();
  const QImage window = Screen();
  const QRect shown = FindPage(window);
  ASSERT_FALSE(shown.isNull()) << KeepPicture(window, "export-pdf-no-page");

  const std::filesystem::path file = folder / "network plan.pdf";
  std::filesystem::remove(file);
  before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByMouse({'f', {{13, 0}, {2, 'p'}}}), "");
  ASSERT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() > before.size(); }))
      << "File > Export > PDF... opened no dialog: " << KeepPicture(Screen(), "export-pdf-no-dialog");
  KeepPicture(Screen(), "export-pdf-dialog");
  ASSERT_TRUE(AnswerFileDialog(before, file.string()));
  ASSERT_TRUE(WaitUntil([&] { return PdfWrittenWhole(file); }, std::chrono::seconds(30)))
      << "no PDF at " << file << ": " << KeepPicture(Screen(), "export-pdf-none");
  // Nothing was told: the export went through without a message.
  EXPECT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }))
      << KeepPicture(Screen(), "export-pdf-message");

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
  for (const PageArea& area : kShapeAreas) {
    SCOPED_TRACE(area.shape);
    // The window's lines are crisp and darker than its grid; the reader smooths thin lines.
    const QRectF onScreen = InkOnPage(window, shown, area, 100);
    const QRectF drawn = InkOnPage(page, page.rect(), area, 200);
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
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "network.kvd";
  std::filesystem::copy_file(std::filesystem::path(KV_EXAMPLES_DIR) / "network.kvd", drawing,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(EnsureEditor());
  std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(before, drawing.string()));
  ASSERT_TRUE(Editor().WaitForTitle("network")) << Editor().MainTitle();
  Editor().CloseOtherWindows();

  before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByMouse({'f', {{13, 0}, {2, 'p'}}}), "");
  std::vector<KVXWindow> shown;
  ASSERT_TRUE(WaitUntil([&] { return !(shown = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "File > Export > PDF... opened no dialog: " << KeepPicture(Screen(), "export-pdf-no-dialog");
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
