// Printing as a user does it on a machine without a printer: File > Print Page Setup... opens the
// page setup dialog, and File > Print... offers a PDF file instead, which is written on the
// document's printer paper, turned like the page: a new drawing's A4 page on one A4 sheet, a page
// made A3 landscape in File > Document Properties... on four A4 landscape sheets; landscape chosen
// in the page setup dialog turns the sheets; a drawing's heavy outline is as heavy on paper as its
// weight says.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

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

// The /Count of the page tree; -1 when there is none.
int PdfSheetCount(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t pages = pdf.find("/Type /Pages");
  const size_t count = pages == std::string::npos ? pages : pdf.find("/Count ", pages);
  return count == std::string::npos ? -1 : std::atoi(pdf.c_str() + count + 7);
}

bool WrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return pdf.find("%%EOF") != std::string::npos;
}

class PrintToPdfTest : public KVUserPathTest {
 protected:
  // The first window that came since `before` was listed (message boxes are named after the
  // program, so every visible window counts); its id is empty when none came in time.
  static KVXWindow NewWindow(const std::vector<KVXWindow>& before) {
    std::vector<KVXWindow> came;
    WaitUntil([&] { return !(came = NewWindows(before, Input().VisibleWindows())).empty(); });
    return came.empty() ? KVXWindow{} : came.front();
  }
  // File > Print... without a printer: the question answered Yes, then the PDF file's name
  // typed; true once the file is written whole.
  static ::testing::AssertionResult PrintToPdf(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    std::vector<KVXWindow> before = Input().VisibleWindows();
    Input().Key({"ctrl+p"});
    const KVXWindow question = NewWindow(before);
    if (question.id.empty()) return ::testing::AssertionFailure() << "Print asked nothing: " << KeepPicture(Screen(), "print-no-question");
    Session().Run({"xdotool", "windowactivate", "--sync", question.id});
    before = Input().VisibleWindows();
    Input().Key({"alt+y"});
    const KVXWindow pdfDialog = NewWindow(before);
    if (pdfDialog.id.empty()) {
      return ::testing::AssertionFailure() << "no PDF file dialog after Yes: " << KeepPicture(Screen(), "print-no-pdf-dialog");
    }
    Session().Run({"xdotool", "windowactivate", "--sync", pdfDialog.id});
    Input().Key({"ctrl+a"});
    Input().Type(file.string());
    Input().Key({"Return"});
    if (!WaitUntil([&] { return std::filesystem::exists(file) && WrittenWhole(file); }, std::chrono::seconds(30))) {
      return ::testing::AssertionFailure() << "no PDF at " << file << ": " << KeepPicture(Screen(), "print-no-pdf");
    }
    return ::testing::AssertionSuccess();
  }
};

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

  const std::filesystem::path file = Session().Home() / "files" / "printed-page.pdf";
  ASSERT_TRUE(PrintToPdf(file));

  // A new drawing keeps A4 paper upright: 210 x 297 mm, 595.3 x 841.9 points.
  const auto [width, height] = MediaBoxSize(file);
  EXPECT_NEAR(width, 595.3, 1.0);
  EXPECT_NEAR(height, 841.9, 1.0);
  Editor().CloseOtherWindows();
}

// Landscape chosen in the page setup dialog reaches the PDF printed afterwards, with no printer
// to keep it.
TEST_F(PrintToPdfTest, LandscapeChosenInPageSetupTurnsThePrintedSheets) {
  ASSERT_TRUE(FreshDocument());
  std::vector<KVXWindow> before = Input().VisibleWindows();
  Input().Key({"ctrl+shift+p"});
  const KVXWindow setup = NewWindow(before);
  ASSERT_FALSE(setup.id.empty()) << "Print Page Setup opened no window: " << KeepPicture(Screen(), "landscape-setup-none");
  Session().Run({"xdotool", "windowactivate", "--sync", setup.id});
  // The dialog opens on the paper list; two tabs on are the orientation buttons, Portrait first.
  Input().Key({"Tab", "Tab", "Down", "space"});
  KeepPicture(GrabScreen(Session()), "landscape-setup-chosen");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([] { return Editor().OtherWindows().empty(); }))
      << "the page setup dialog stayed open: " << KeepPicture(Screen(), "landscape-setup-open");

  const std::filesystem::path file = Session().Home() / "files" / "printed-landscape.pdf";
  ASSERT_TRUE(PrintToPdf(file));
  // The A4 paper turned: 297 x 210 mm.
  const auto [width, height] = MediaBoxSize(file);
  EXPECT_NEAR(width, 841.9, 1.0) << KeepPicture(Screen(), "landscape-printed");
  EXPECT_NEAR(height, 595.3, 1.0);
  Editor().CloseOtherWindows();
}

}  // namespace

namespace {

// Places on the Document Properties sheet from the corner its window reports, with the suite's
// pinned fonts (as the sheet's own case finds them).
const QPoint kSheetPageTab(132, 1);
const QPoint kSheetPredefinedRadio(40, 57);
const QPoint kSheetPaperList(140, 81);
const QPoint kSheetLandscapeRadio(40, 305);
const QPoint kPdfSheetOkButton(288, 387);

TEST_F(PrintToPdfTest, AnA3LandscapePageIsTiledOnTheDocumentsPaperTurnedLikeIt) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_EQ(Menus().ChooseByMouse({'f', {{19, 't'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed("Document Properties").id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "print-a3-no-sheet");
  Pause(600);
  const QPoint corner = WindowNamed("Document Properties").geometry.topLeft();
  Input().Click(corner + kSheetPageTab);
  Pause(400);
  Input().Click(corner + kSheetPredefinedRadio);
  Pause(200);
  // The list opens on A4; A3 is the row below it.
  Input().Click(corner + kSheetPaperList);
  Pause(400);
  Input().Key({"Down", "Return"});
  Pause(300);
  Input().Click(corner + kSheetLandscapeRadio);
  Pause(400);
  Input().Click(corner + kPdfSheetOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed("Document Properties").id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "print-a3-sheet-open");
  Pause(500);

  const std::filesystem::path file = Session().Home() / "files" / "printed-a3.pdf";
  ASSERT_TRUE(PrintToPdf(file));
  const auto [width, height] = MediaBoxSize(file);
  KeepPicture(Screen(), "print-a3-printed");
  // The document keeps A4 as its printer paper: the sheets turn with the page, and the A3 page
  // at full size takes two of them across and two down.
  EXPECT_NEAR(width, 841.9, 1.0);
  EXPECT_NEAR(height, 595.3, 1.0);
  EXPECT_EQ(PdfSheetCount(file), 4);
  Editor().CloseOtherWindows();
}

}  // namespace

namespace {

// The sheet drawn back at this many dots an inch: a 1.2 mm line is about 9 pixels wide.
constexpr int kDrawnBackDpi = 200;

// The first page of the PDF file drawn back by poppler's pdftoppm; null when it drew none.
QImage DrawnBackSheet(const std::filesystem::path& pdf) {
  const std::filesystem::path prefix = pdf.parent_path() / (pdf.stem().string() + "-drawn");
  const KVCommandResult drawn = RunCommand({"pdftoppm", "-r", std::to_string(kDrawnBackDpi), "-png", "-singlefile",
                                            pdf.string(), prefix.string()},
                                           KVXSession::Shared().Environment(), std::chrono::seconds(60));
  if (drawn.status != 0) return {};
  return QImage(QString::fromStdString(prefix.string() + ".png"));
}

bool IsInk(QRgb pixel) { return qGray(pixel) < 96; }

TEST_F(PrintToPdfTest, AHeavyOutlineIsPrintedAsHeavyAsItsWeight) {
  // A drawing whose one rectangle has a 1.2 mm outline, opened as a user opens it.
  const std::filesystem::path folder = Session().Home() / "files";
  std::filesystem::create_directories(folder);
  const std::filesystem::path program = folder / "heavy.kvb";
  std::ofstream(program) << "Dim pg As PAGE\nSet pg = thisDoc.PAGE(1)\nDim box As SHAPE\n"
                            "Set box = pg.DRAWRECT(400, 400, 1200, 1000)\nbox.PENWEIGHT = 12\n";
  const std::filesystem::path drawing = folder / "heavy-outline.kvd";
  const KVCommandResult made =
      RunCommand({KV_KVDRAW_PROGRAM, program.string(), drawing.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(made.status, 0) << made.output;
  ASSERT_TRUE(EnsureEditor());
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Input().Key({"ctrl+o"});
  ASSERT_TRUE(AnswerFileDialog(before, drawing.string()));
  ASSERT_TRUE(Editor().WaitForTitle("heavy-outline")) << Editor().MainTitle();
  Editor().CloseOtherWindows();

  const std::filesystem::path file = folder / "heavy-outline.pdf";
  ASSERT_TRUE(PrintToPdf(file));
  const QImage sheet = DrawnBackSheet(file);
  ASSERT_FALSE(sheet.isNull()) << "pdftoppm drew nothing of " << file;
  // The ink's box is the outline's; its left side is crossed halfway down.
  QRect ink;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      if (IsInk(sheet.pixel(x, y))) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty()) << "nothing printed";
  int run = 0;
  while (run < ink.width() && IsInk(sheet.pixel(ink.left() + run, ink.center().y()))) ++run;
  EXPECT_NEAR(run, 1.2 / 25.4 * kDrawnBackDpi, 2.0) << "the outline's side on the sheet at " << Describe(ink);
  Editor().CloseOtherWindows();
}

}  // namespace
