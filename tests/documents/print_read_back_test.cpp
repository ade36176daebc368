// Printed PDF files read back with an outside PDF renderer (poppler's pdftoppm): each sheet is a
// page of the file, and every page's box sits on it where the print layout puts that page, with
// no other page's box on it. Also the command line's print of a saved document file.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/printing/document_file_printing.h"
#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "model/document_storage/document_file.h"
#include "tests/documents/print_test_document.h"

namespace {

// The pictures are drawn at this many dots an inch: a 40 mm box is 57 pixels wide.
constexpr int kReadBackDpi = 36;

// The pages of the PDF file as pictures, in order; empty when the renderer failed.
std::vector<QImage> RenderPdfPages(const std::filesystem::path& pdf, const std::filesystem::path& folder,
                                   int dpi = kReadBackDpi) {
  const std::filesystem::path prefix = folder / "sheet";
  QProcess renderer;
  renderer.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                  QString::fromStdString(pdf.string()), QString::fromStdString(prefix.string())});
  if (!renderer.waitForFinished(60000) || renderer.exitStatus() != QProcess::NormalExit ||
      renderer.exitCode() != 0) {
    ADD_FAILURE() << "pdftoppm (poppler-utils) could not draw " << pdf << ": "
                  << renderer.readAllStandardError().toStdString();
    return {};
  }
  std::vector<QImage> pages;
  for (int page = 1;; ++page) {
    const std::string name = prefix.string() + "-" + std::to_string(page) + ".png";
    if (!std::filesystem::exists(name)) break;
    pages.emplace_back(QString::fromStdString(name));
  }
  return pages;
}

bool NearColour(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
         std::abs(qBlue(a) - qBlue(b)) <= 12;
}

// Which of the test colours the picture shows anywhere (bit i for colour i).
int ColoursShown(const QImage& image) {
  int shown = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      for (int i = 0; i < 4; ++i) {
        if (NearColour(image.pixel(x, y), kPrintPixels[i])) shown |= 1 << i;
      }
    }
  }
  return shown;
}

QPoint PixelAtMillimetres(double x, double y) {
  return QPoint(static_cast<int>(x / 25.4 * kReadBackDpi), static_cast<int>(y / 25.4 * kReadBackDpi));
}

// A page's box as it should land: on which PDF page, its page's corner on the sheet (mm).
struct ReadBackBox {
  int pdfPage;
  double pageLeft;
  double pageTop;
  int colour;
};

struct ReadBackCase {
  const char* name;
  std::u16string width;
  std::u16string height;
  int32_t pages;
  uint8_t tiling;
  int32_t singlePage;  // -1: all pages
  int pdfPages;
  std::vector<ReadBackBox> boxes;
};

class PrintReadBackTest : public PrintDocumentTest, public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(PrintReadBackTest, BoxesSitWhereTheLayoutPutsTheirPages) {
  const ReadBackCase& c = GetParam();
  BuildPrintDocument(c.width, c.height, c.pages, c.tiling);
  CKVPrintLayout layout(&document);
  if (c.singlePage >= 0) layout.SetSinglePage(c.singlePage);
  KVPrintJobOptions options;
  options.layoutRange = true;
  const std::filesystem::path pdf = folder.path() / "read-back.pdf";
  std::u16string cause;
  ASSERT_TRUE(PrintDocumentToPdf(document, layout, pdf, options, &cause))
      << std::string(cause.begin(), cause.end());
  const std::vector<QImage> sheets = RenderPdfPages(pdf, folder.path());
  ASSERT_EQ(static_cast<int>(sheets.size()), c.pdfPages);
  std::vector<int> expectedColours(sheets.size(), 0);
  for (const ReadBackBox& box : c.boxes) {
    const QImage& sheet = sheets[box.pdfPage];
    // The box covers 20 to 60 mm of its page: inside it its colour, just beyond it paper.
    const QPoint inside = PixelAtMillimetres(box.pageLeft + 40, box.pageTop + 40);
    const QPoint beyond = PixelAtMillimetres(box.pageLeft + 70, box.pageTop + 40);
    EXPECT_TRUE(NearColour(sheet.pixel(inside), kPrintPixels[box.colour]))
        << "page with colour " << box.colour << " on PDF page " << box.pdfPage << ": "
        << std::hex << sheet.pixel(inside);
    EXPECT_TRUE(NearColour(sheet.pixel(beyond), 0xFFFFFFFF)) << std::hex << sheet.pixel(beyond);
    expectedColours[box.pdfPage] |= 1 << box.colour;
  }
  for (size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ(ColoursShown(sheets[i]), expectedColours[i]) << "PDF page " << i;
  }
}

const ReadBackCase kReadBackCases[] = {
    {"ThreePagesOnThreeSheets", u"210 mm", u"297 mm", 3, 0, -1, 3,
     {{0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 2}}},
    {"FourPagesTiledAcrossFirst", u"105 mm", u"148.5 mm", 4, 1, -1, 1,
     {{0, 0, 0, 0}, {0, 105, 0, 1}, {0, 0, 148.5, 2}, {0, 105, 148.5, 3}}},
    {"CurrentPageAlone", u"210 mm", u"297 mm", 3, 0, 1, 1, {{0, 0, 0, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PrintReadBackTest, ::testing::ValuesIn(kReadBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line's weight is printed in the document's units: 1.2 mm drawn back at 200 dots an inch is
// about 9 pixels wide, a hairline one or two.
TEST_F(PrintDocumentTest, ALinesWeightIsPrintedInTheDocumentsUnits) {
  constexpr int kDpi = 200;
  BuildPrintDocument(u"210 mm", u"297 mm", 1);
  CKVShape& box = *document.GetPageAt(0)->Children().front()->AsShape();
  box.GetLinePart().SetPattern(1);
  box.GetLinePart().SetWeight(12);
  box.GetLinePart().SetColorRGB(0x000000);
  CKVPrintLayout layout(&document);
  const std::filesystem::path pdf = folder.path() / "weight.pdf";
  std::u16string cause;
  ASSERT_TRUE(PrintDocumentToPdf(document, layout, pdf, KVPrintJobOptions{}, &cause))
      << std::string(cause.begin(), cause.end());
  const std::vector<QImage> sheets = RenderPdfPages(pdf, folder.path(), kDpi);
  ASSERT_EQ(sheets.size(), 1u);
  // Across the box's left side (20 mm in) halfway down it (40 mm).
  const int y = static_cast<int>(40 / 25.4 * kDpi);
  const int side = static_cast<int>(20 / 25.4 * kDpi);
  int dark = 0;
  for (int x = side - 20; x <= side + 20; ++x) {
    if (qGray(sheets[0].pixel(x, y)) < 64) ++dark;
  }
  const double expected = 1.2 / 25.4 * kDpi;
  EXPECT_NEAR(dark, expected, 2.0);
}

// The command line prints a saved document file; a file that cannot be read is named.
TEST_F(PrintDocumentTest, DocumentFilePrintsToPdfAndAMissingOneIsNamed) {
  BuildPrintDocument(u"210 mm", u"297 mm", 3);
  const std::filesystem::path saved = folder.path() / "three.kvd";
  ASSERT_TRUE(SaveNativeDocumentFile(document, saved.u16string()));
  const std::filesystem::path pdf = folder.path() / "three.pdf";
  std::u16string cause;
  ASSERT_TRUE(PrintDocumentFileToPdf(saved, pdf, &cause)) << std::string(cause.begin(), cause.end());
  const std::vector<QImage> sheets = RenderPdfPages(pdf, folder.path());
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(ColoursShown(sheets[2]), 1 << 2);

  const std::filesystem::path missing = folder.path() / "missing.kvd";
  EXPECT_FALSE(PrintDocumentFileToPdf(missing, folder.path() / "none.pdf", &cause));
  EXPECT_NE(cause.find(missing.u16string()), std::u16string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.pdf"));
}

}  // namespace
