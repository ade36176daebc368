// File > Export > Encapsulated PostScript... as a user does it: the example network drawing
// opened, the command chosen from the menu, the file named in the export dialog; Ghostscript
// then draws the file at the drawing's page size, with the drawing's shapes where the window
// shows them.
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

bool EpsWrittenWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string eps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0) == 0 && eps.find("%%EOF") != std::string::npos;
}

// Areas of the example's A4 page, in millimetres from its top-left corner, each around one of
// its shapes: the router, the two switches and the printer, with the connectors' ends inside.
struct EpsPageArea {
  const char* shape;
  double left, top, right, bottom;
};
constexpr EpsPageArea kEpsShapeAreas[] = {{"router", 85, 15, 135, 50},
                                          {"switch A", 25, 85, 75, 120},
                                          {"switch B", 145, 85, 195, 120},
                                          {"printer", 95, 145, 125, 165}};
constexpr double kEpsPageWidthMm = 210;

// The box of the pixels of `area` in `picture` darker than `threshold`, whose page stands at
// `page`, in millimetres of the page.
QRectF EpsInkOnPage(const QImage& picture, const QRect& page, const EpsPageArea& area, int threshold) {
  const double scale = page.width() / kEpsPageWidthMm;
  const QRect pixels(page.left() + static_cast<int>(area.left * scale), page.top() + static_cast<int>(area.top * scale),
                     static_cast<int>((area.right - area.left) * scale), static_cast<int>((area.bottom - area.top) * scale));
  const QRect ink = InkBox(picture, pixels, threshold);
  if (ink.isNull()) return {};
  return QRectF((ink.left() - page.left()) / scale, (ink.top() - page.top()) / scale, ink.width() / scale,
                ink.height() / scale);
}

class ExportEpsTest : public KVUserPathTest {};

TEST_F(ExportEpsTest, TheNetworkExampleIsExportedAsAnEpsFileThatGhostscriptDraws) {
  const std::filesystem::path folder = Session().Home() / "eps";
  const std::filesystem::path drawing = OpenExampleCopy("network.kvd", folder);
  ASSERT_FALSE(drawing.empty());
  const QImage window = Screen();
  const QRect shown = FindPage(window);
  ASSERT_FALSE(shown.isNull()) << KeepPicture(window, "export-eps-no-page");

  const std::filesystem::path file = folder / "network plan.eps";
  ASSERT_TRUE(ExportThroughDialog({'f', {{13, 0}, {5, 's'}}}, file, EpsWrittenWhole, "export-eps"));

  // Drawn at 72 dots an inch, cropped to its bounding box, the page is the drawing's A4 paper,
  // one point a pixel (the whole-point box or the fine one, as the reader takes it).
  const std::filesystem::path png = folder / "network-drawn.png";
  const KVCommandResult drawn =
      RunCommand({"gs", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=png16m",
                  "-sOutputFile=" + png.string(), file.string()},
                 Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  // Not quiet, so that a font it stands in for is told.
  for (const char* told : {"Error", "Substitut", "Can't find", "Didn't find"})
    EXPECT_EQ(drawn.output.find(told), std::string::npos) << drawn.output;
  const QImage page(QString::fromStdString(png.string()));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), 595.3, 1);
  EXPECT_NEAR(page.height(), 841.9, 1);
  KeepPicture(page, "export-eps-drawn-page");
  for (const EpsPageArea& area : kEpsShapeAreas) {
    SCOPED_TRACE(area.shape);
    const QRectF onScreen = EpsInkOnPage(window, shown, area, 100);
    const QRectF onPaper = EpsInkOnPage(page, page.rect(), area, 200);
    ASSERT_FALSE(onScreen.isEmpty()) << KeepPicture(window, "export-eps-window");
    ASSERT_FALSE(onPaper.isEmpty()) << KeepPicture(page, "export-eps-drawn-page");
    constexpr double kTwoPoints = 2 * 25.4 / 72;
    EXPECT_NEAR(onPaper.left(), onScreen.left(), kTwoPoints);
    EXPECT_NEAR(onPaper.top(), onScreen.top(), kTwoPoints);
    EXPECT_NEAR(onPaper.right(), onScreen.right(), kTwoPoints);
    EXPECT_NEAR(onPaper.bottom(), onScreen.bottom(), kTwoPoints);
  }
  Editor().CloseOtherWindows();
}

}  // namespace
