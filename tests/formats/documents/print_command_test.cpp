// The Print command prints on the current printer; without one the user is told and may print to
// a PDF file instead.
#include <gtest/gtest.h>

#include <QPdfWriter>

#include <filesystem>
#include <memory>

#include "formats/documents/printing/paged_device_printer.h"
#include "formats/documents/printing/print_command.h"
#include "formats/documents/printing/print_layout.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "render/ports/install_ports.h"
#include "tests/formats/documents/documents_test_support.h"
#include "tests/formats/documents/layout_test_printer.h"
#include "tests/formats/documents/pdf_file_facts.h"

namespace {

class PrintCommandTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    InstallDrawingPorts();
    InstallFormulaEngine();
  }
  // A drawing of two pages.
  CKalvenDoc* TwoPageDrawing() {
    // A null document is handed back for the test to assert on, because ASSERT macros work only in
    // functions that return void.
    CKalvenDoc* document = NewDrawing();
    if (document == nullptr) return nullptr;
    // Tops up to two pages, whatever number a new drawing starts with.
    while (document->Model().GetPageCount() < 2) {
      document->Model().AppendPage(std::make_unique<CKVPage>());
    }
    return document;
  }
};

TEST_F(PrintCommandTest, WithoutAPrinterTheUserIsOfferedAPdf) {
  struct NoPrinterCase {
    int answer;
    bool printed;
  };
  for (const NoPrinterCase& c : {NoPrinterCase{kvplatform::kAnswerYes, true},
                                 NoPrinterCase{kvplatform::kAnswerNo, false}}) {
    CKalvenDoc* document = TwoPageDrawing();
    ASSERT_NE(document, nullptr);
    // The recorded boxes outlast a round of the loop; without clearing, the first round's message
    // would satisfy the check in the second.
    boxes.texts.clear();
    boxes.answer = c.answer;
    const std::filesystem::path pdf = Folder() / "offered.pdf";
    // The Yes round leaves this file behind, and the No round must find none.
    std::filesystem::remove(pdf);
    int asked = 0;
    // The callback supplies the target path and counts its calls: one after Yes, none after No.
    EXPECT_EQ(PrintDocumentCommand(*document, {}, [&] {
                ++asked;
                return pdf;
              }),
              c.printed);
    EXPECT_TRUE(boxes.Told("No printer is installed"));
    EXPECT_EQ(asked, c.printed ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(pdf), c.printed);
    if (c.printed) EXPECT_EQ(PdfPageCount(ReadPdfBytes(pdf)), 2);
    document->OnCloseDocument();
  }
}

TEST_F(PrintCommandTest, APrinterPrintsWithoutAsking) {
  const std::filesystem::path out = Folder() / "printer.pdf";
  {
    // The inner block destroys the writer before the page count is read, since QPdfWriter
    // completes its file only when painting has ended. Objects go in reverse order, so the
    // current-printer setting is destroyed before the printer it points to, and the printer before
    // its device.
    QPdfWriter device(QString::fromStdString(out.string()));
    device.setResolution(300);
    CKVPagedDevicePrinter printer(&device);
    const CurrentTestPrinter current(&printer);
    CKalvenDoc* document = TwoPageDrawing();
    ASSERT_NE(document, nullptr);
    // The path callback returns an empty path, so only the current printer can have produced the
    // two pages counted below.
    EXPECT_TRUE(PrintDocumentCommand(*document, {}, [] { return std::filesystem::path(); }));
    EXPECT_TRUE(boxes.texts.empty());
    document->OnCloseDocument();
  }
  EXPECT_EQ(PdfPageCount(ReadPdfBytes(out)), 2);
}

}  // namespace
