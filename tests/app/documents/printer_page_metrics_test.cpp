// The printer facts the program keeps from its start (the default printer's page metrics in
// 0.1 mm) and the command line's print request handed to the program's printing.
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include <fstream>
#include <string>

#include "app/printing/printer_page_metrics.h"
#include "tests/app/support/main_window_fixture.h"

namespace {

struct PrinterMetricsCase {
  const char* name;
  KVPrinterDeviceFacts facts;
  KVPrinterPageMetrics expected;
};

class PrinterPageMetricsTableTest : public ::testing::TestWithParam<PrinterMetricsCase> {};

TEST_P(PrinterPageMetricsTableTest, PixelsBecomeTenthsOfMillimetres) {
  const PrinterMetricsCase& c = GetParam();
  const KVPrinterPageMetrics m = MeasurePrinterPageMetrics(c.facts);
  EXPECT_NEAR(m.offsetLeft, c.expected.offsetLeft, 0.01);
  EXPECT_NEAR(m.offsetTop, c.expected.offsetTop, 0.01);
  EXPECT_NEAR(m.marginRight, c.expected.marginRight, 0.01);
  EXPECT_NEAR(m.marginBottom, c.expected.marginBottom, 0.01);
  EXPECT_NEAR(m.printableWidth, c.expected.printableWidth, 0.01);
  EXPECT_NEAR(m.printableHeight, c.expected.printableHeight, 0.01);
  EXPECT_EQ(m.pageWidth, c.expected.pageWidth);
  EXPECT_EQ(m.pageHeight, c.expected.pageHeight);
  EXPECT_EQ(m.largestMargin, c.expected.largestMargin);
  EXPECT_EQ(m.orientation, c.expected.orientation);
  EXPECT_EQ(m.scale, c.expected.scale);
}

const PrinterMetricsCase kPrinterMetricsCases[] = {
    // A4 at 600 dpi with the same 100-pixel border all round.
    {"A4EvenBorder",
     {4960, 7016, 4760, 6816, 100, 100, 600.0, 600.0, 1, 100},
     {42.333, 42.333, 42.333, 42.333, 2015.067, 2885.44, 2099, 2970, 42, 1, 100}},
    // Letter turned landscape at 300 dpi; every side's margin differs, the bottom one is largest.
    {"LandscapeLetterUnevenBorder",
     {3300, 2550, 3200, 2400, 75, 50, 300.0, 300.0, 2, 90},
     {63.5, 42.333, 21.167, 84.667, 2709.333, 2032.0, 2794, 2159, 84, 2, 90}},
    // A device that tells no resolution gives nothing rather than a division by zero.
    {"NoResolution", {4960, 7016, 4760, 6816, 100, 100, 0.0, 0.0, 1, 100}, {}},
};

INSTANTIATE_TEST_SUITE_P(Printers, PrinterPageMetricsTableTest, ::testing::ValuesIn(kPrinterMetricsCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CommandLinePrintTest = MainWindowTest;

TEST_F(CommandLinePrintTest, WithoutAPrinterTheMetricsAreZero) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  const CKalvenstromApp app;
  const KVPrinterPageMetrics& m = app.GetPrinterPageMetrics();
  EXPECT_EQ(m.pageWidth, 0);
  EXPECT_EQ(m.pageHeight, 0);
  EXPECT_EQ(m.largestMargin, 0);
  EXPECT_EQ(m.printableWidth, 0.0);
  EXPECT_EQ(m.orientation, 0);
}

// "/p" prints the document it opened through the program's printer and ends; a print that fails
// ends with a status that is not zero and names the file.
TEST_F(CommandLinePrintTest, PrintRequestHandsTheOpenedDocumentToThePrinter) {
  struct DirectPrintCase {
    bool printerWorks;
    int exitStatus;
  };
  const std::filesystem::path path = Folder() / "print me.kvd";
  std::ofstream(path) << "to print";
  for (const DirectPrintCase& c : {DirectPrintCase{true, 0}, DirectPrintCase{false, 1}}) {
    std::string printed;
    std::u16string printerName;
    CKalvenstromApp::SetDirectPrinter([&](CBaseDocument& document, const CKVCommandLineInfo& info) {
      if (auto* text = dynamic_cast<KVTextTestDocument*>(&document)) printed = text->text;
      printerName = info.m_printerName;
      return c.printerWorks;
    });
    std::unique_ptr<CKalvenstromApp> app = Start({u"/pt", path.u16string(), u"Office Laser"});
    EXPECT_FALSE(started);
    EXPECT_EQ(printed, "to print");
    EXPECT_EQ(printerName, u"Office Laser");
    EXPECT_EQ(app->ExitStatus(), c.exitStatus);
    if (c.exitStatus != 0) { EXPECT_NE(app->ExitError().find(path.u16string()), std::u16string::npos); }
    ShutDown(app);
    CKalvenstromApp::SetDirectPrinter(nullptr);
  }
}

}  // namespace
