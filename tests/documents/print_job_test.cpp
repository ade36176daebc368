// Printing lays a document's pages on sheets through its print layout and draws them with the
// printer port: to a PDF file (read back for its pages and drawing) or onto a picture of a sheet.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/sheet_printer.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "tests/documents/documents_test_support.h"
#include "tests/documents/layout_test_printer.h"
#include "tests/documents/pdf_file_facts.h"
#include "tests/documents/print_test_document.h"
#include "tests/support/temp_folder.h"

namespace {

using PrintJobTest = PrintDocumentTest;

struct PdfPagesCase {
  const char* name;
  std::u16string width;
  std::u16string height;
  int32_t pages;
  uint8_t tiling;
  int32_t fromSheet;
  int32_t toSheet;
  int32_t copies;
  int32_t backgroundPage;  // -1: none
  bool backgroundsSeparately;
  int expectedPdfPages;
};

class PrintJobPdfPagesTest : public PrintJobTest, public ::testing::WithParamInterface<PdfPagesCase> {};

TEST_P(PrintJobPdfPagesTest, PdfHoldsOnePagePerSheet) {
  const PdfPagesCase& c = GetParam();
  BuildPrintDocument(c.width, c.height, c.pages, c.tiling);
  if (c.backgroundPage >= 0) { ASSERT_TRUE(document.SetPageIsBackground(c.backgroundPage, true, false)); }
  CKVPrintLayout layout(&document);
  KVPrintJobOptions options;
  options.backgroundsSeparately = c.backgroundsSeparately;
  options.fromSheet = c.fromSheet;
  options.toSheet = c.toSheet;
  options.copies = c.copies;
  const std::filesystem::path pdf = folder.path() / "out.pdf";
  std::u16string cause;
  ASSERT_TRUE(PrintDocumentToPdf(document, layout, pdf, options, &cause))
      << std::string(cause.begin(), cause.end());
  EXPECT_EQ(PdfPageCount(ReadPdfBytes(pdf)), c.expectedPdfPages);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.pdf.part"));
}

const PdfPagesCase kPdfPagesCases[] = {
    {"ThreeA4Pages", u"210 mm", u"297 mm", 3, 0, 1, 0, 1, -1, false, 3},
    {"FourSmallPagesOnOneSheet", u"105 mm", u"148.5 mm", 4, 1, 1, 0, 1, -1, false, 1},
    {"FiveSmallPagesOnTwoSheets", u"105 mm", u"148.5 mm", 5, 1, 1, 0, 1, -1, false, 2},
    {"WidePageOverTwoSheets", u"400 mm", u"200 mm", 1, 0, 1, 0, 1, -1, false, 2},
    {"SecondSheetOnly", u"210 mm", u"297 mm", 3, 0, 2, 2, 1, -1, false, 1},
    {"TwoCopiesOfTwoSheets", u"210 mm", u"297 mm", 3, 0, 2, 3, 2, -1, false, 4},
    // A background page prints behind its pages; its own sheet would stay empty.
    {"BackgroundPageLeftOut", u"210 mm", u"297 mm", 3, 0, 1, 0, 1, 0, false, 2},
    {"BackgroundPageAskedSeparately", u"210 mm", u"297 mm", 3, 0, 1, 0, 1, 0, true, 3},
    {"RangePastTheLastPrintedSheet", u"210 mm", u"297 mm", 3, 0, 2, 3, 1, 2, false, 1},
    {"FiveSmallPagesOneBackground", u"105 mm", u"148.5 mm", 5, 1, 1, 0, 1, 4, false, 1},
    {"WidePageOverTwoSheetsBesideABackground", u"400 mm", u"200 mm", 2, 0, 1, 0, 1, 1, false, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrintJobPdfPagesTest, ::testing::ValuesIn(kPdfPagesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fill colours as the PDF writes them (fractions of red, green and blue).
const std::string kPdfFills[] = {"1 0 0 scn", "0 0.752941191 0 scn", "0 0 1 scn",
                                 "0.752941191 0.752941191 0 scn"};

// Where the first path after the fill colour starts ("x y"), or empty without the colour.
std::string PathStartAfterFill(const std::string& stream, const std::string& fill) {
  const size_t at = stream.find(fill);
  if (at == std::string::npos) return {};
  const size_t move = stream.find(" m\n", at);
  if (move == std::string::npos) return {};
  const size_t lineStart = stream.rfind('\n', move) + 1;
  return stream.substr(lineStart, move - lineStart);
}

// Each page's drawing lands in the PDF page of its own sheet, in order, where the layout puts
// it: 600 dots an inch, the box 20 mm (472 pixels) into its page.
TEST_F(PrintJobTest, EachPdfPageCarriesItsOwnPagesDrawing) {
  BuildPrintDocument(u"210 mm", u"297 mm", 3);
  CKVPrintLayout layout(&document);
  const std::filesystem::path pdf = folder.path() / "three.pdf";
  ASSERT_TRUE(PrintDocumentToPdf(document, layout, pdf, {}, nullptr));
  const std::string bytes = ReadPdfBytes(pdf);
  ASSERT_EQ(PdfPageCount(bytes), 3);
  std::vector<std::string> contents;
  for (const std::string& stream : PdfStreams(bytes)) {
    if (stream.find(" scn") != std::string::npos) contents.push_back(stream);
  }
  ASSERT_EQ(contents.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(PathStartAfterFill(contents[i], kPdfFills[i]), "472 472") << "page " << i;
  }
}

TEST_F(PrintJobTest, TiledPagesSitInTheirPlacesOnThePdfPage) {
  BuildPrintDocument(u"105 mm", u"148.5 mm", 4, 1);
  CKVPrintLayout layout(&document);
  const std::filesystem::path pdf = folder.path() / "tiled.pdf";
  ASSERT_TRUE(PrintDocumentToPdf(document, layout, pdf, {}, nullptr));
  const std::string bytes = ReadPdfBytes(pdf);
  ASSERT_EQ(PdfPageCount(bytes), 1);
  std::string content;
  for (const std::string& stream : PdfStreams(bytes)) {
    if (stream.find(" scn") != std::string::npos) content = stream;
  }
  // Pages of 2480 x 3507 pixels, across first.
  const std::string starts[] = {"472 472", "2952 472", "472 3979", "2952 3979"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(PathStartAfterFill(content, kPdfFills[i]), starts[i]) << "page " << i;
  }
}

// A failed or cancelled print leaves an earlier file of the name as it was.
TEST_F(PrintJobTest, CancelledPrintKeepsTheEarlierFile) {
  BuildPrintDocument(u"210 mm", u"297 mm", 2);
  CKVPrintLayout layout(&document);
  const std::filesystem::path pdf = folder.path() / "kept.pdf";
  std::ofstream(pdf) << "earlier";
  KVPrintJobOptions options;
  int32_t sheetsStarted = 0;
  options.sheetStarted = [&](int32_t) { ++sheetsStarted; };
  options.cancelled = [&] { return sheetsStarted == 1; };
  std::u16string cause;
  EXPECT_FALSE(PrintDocumentToPdf(document, layout, pdf, options, &cause));
  EXPECT_EQ(cause, kPrintCancelled);
  EXPECT_EQ(ReadPdfBytes(pdf), "earlier");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kept.pdf.part"));

  EXPECT_FALSE(PrintDocumentToPdf(document, layout, folder.path() / "missing" / "x.pdf", {}, &cause));
  EXPECT_EQ(cause, std::u16string(kPrintCouldNotSave) + u" No such file or directory");
  // The layout is back on its own printer (none here) after printing to a file.
  EXPECT_EQ(layout.GetPrinter(), nullptr);
}

// Nothing but a regular file is replaced by a PDF: a device, a FIFO, a link to a device and a
// folder stay what they were, the print fails with its cause, and no temporary file is left.
TEST_F(PrintJobTest, PdfTargetsThatAreNotRegularFilesAreRefused) {
  BuildPrintDocument(u"210 mm", u"297 mm", 1);
  CKVPrintLayout layout(&document);
  const std::filesystem::path fifo = folder.path() / "fifo.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path deviceLink = folder.path() / "null.pdf";
  std::filesystem::create_symlink("/dev/null", deviceLink);
  const std::filesystem::path subfolder = folder.path() / "folder.pdf";
  std::filesystem::create_directory(subfolder);
  const struct {
    std::filesystem::path path;
    std::filesystem::file_type kind;
  } cases[] = {
      {fifo, std::filesystem::file_type::fifo},
      {deviceLink, std::filesystem::file_type::character},
      {subfolder, std::filesystem::file_type::directory},
  };
  const auto filesBefore = std::distance(std::filesystem::directory_iterator(folder.path()), {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.filename().string());
    std::u16string cause;
    EXPECT_FALSE(PrintDocumentToPdf(document, layout, c.path, {}, &cause));
    EXPECT_EQ(cause.rfind(kPrintCouldNotSave, 0), 0u);
    EXPECT_GT(cause.size(), std::u16string(kPrintCouldNotSave).size());
    EXPECT_EQ(std::filesystem::status(c.path).type(), c.kind);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), filesBefore);
  EXPECT_TRUE(std::filesystem::is_symlink(deviceLink));
  // A link that another user planted as the old temporary name is never written through.
  const std::filesystem::path victim = folder.path() / "victim.txt";
  std::ofstream(victim) << "victim";
  std::filesystem::create_symlink(victim, folder.path() / "report.pdf.part");
  ASSERT_TRUE(PrintDocumentToPdf(document, layout, folder.path() / "report.pdf", {}, nullptr));
  EXPECT_EQ(ReadPdfBytes(victim), "victim");
  // The longest legal name is saved over: the temporary name is short.
  const std::filesystem::path longest = folder.path() / (std::string(251, 'p') + ".pdf");
  std::ofstream(longest) << "old";
  ASSERT_TRUE(PrintDocumentToPdf(document, layout, longest, {}, nullptr));
  EXPECT_EQ(PdfPageCount(ReadPdfBytes(longest)), 1);
}

// Four pages tiled two by two: each box is drawn in its page's place on the sheet, the margin
// taken off, and nothing of a page spills beyond its place.
TEST_F(PrintJobTest, SheetShowsEachPageInItsPlace) {
  BuildPrintDocument(u"105 mm", u"148.5 mm", 4, 1);
  // 50.8 dots an inch: one pixel is 0.5 mm; an A4 sheet with a 5 mm unprintable margin.
  LayoutTestPrinter printer({{420, 594, 2100, 2970}}, 50.8, 10);
  const CurrentTestPrinter current(&printer);
  CKVPrintLayout layout(&document);
  ASSERT_EQ(layout.GetSheetCount(), 1);
  QImage sheet(400, 574, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  {
    QPainter painter(&sheet);
    PrintSheet(painter, document, layout, BuildPrintPageList(document, false), 1);
  }
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "page " << i);
    // The box's centre is 40 mm into its page; pages are 210 x 297 pixels, across first.
    const int x = (i % 2) * 210 + 80 - 10;
    const int y = (i / 2) * 297 + 80 - 10;
    EXPECT_EQ(sheet.pixel(x, y), kPrintPixels[i]);
    // Just outside the box the paper is blank.
    EXPECT_EQ(sheet.pixel(x + 45, y), 0xFFFFFFFFu);
  }
}

TEST_F(PrintJobTest, BackgroundPagesPrintOnlyWhenAskedSeparately) {
  BuildPrintDocument(u"210 mm", u"297 mm", 3);
  ASSERT_TRUE(document.SetPageIsBackground(1, true, false));
  EXPECT_EQ(BuildPrintPageList(document, false), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(BuildPrintPageList(document, true), (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
