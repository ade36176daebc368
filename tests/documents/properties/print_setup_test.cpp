// Print Page Setup as the user meets it, with or without a printer: the page setup dialog, and on
// OK the paper and orientation chosen go into the document's print setup in one undo step (a page
// that follows the printer paper takes them too), so that printing to a PDF file uses them and
// they are saved with the document; Cancel leaves the document alone. The paper of a printer is
// read in tenths of a millimetre.
#include <gtest/gtest.h>

#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <functional>
#include <optional>

#include "documents/printing/print_job.h"
#include "documents/printing/print_setup_command.h"
#include "formats/registry/format_registry.h"
#include "model/document/doc_props.h"
#include "tests/documents/properties/doc_props_fixture.h"

namespace {

// The first page's size in points as pdfinfo (poppler-utils) reads it.
std::optional<QSizeF> PdfinfoPageSize(const std::filesystem::path& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
  if (!info.waitForFinished(30000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0) {
    ADD_FAILURE() << "pdfinfo could not read " << pdf << ": " << info.readAllStandardError().toStdString();
    return std::nullopt;
  }
  const QString output = QString::fromUtf8(info.readAllStandardOutput());
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(output);
  if (!size.hasMatch()) {
    ADD_FAILURE() << "pdfinfo names no page size:\n" << output.toStdString();
    return std::nullopt;
  }
  return QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
}

class PrintSetupTest : public DocPropsTest {
 protected:
  // The user picks the paper and its orientation in the dialog and answers it.
  void AnswerSetup(const QPageSize& paper, QPageLayout::Orientation orientation, bool ok) {
    runner.CKVSAnsweringModalRunner::Queue([paper, orientation, ok](QDialog& shown) {
      auto* setup = dynamic_cast<QPageSetupDialog*>(&shown);
      ASSERT_NE(setup, nullptr) << "not the page setup dialog";
      setup->printer()->setPageSize(paper);
      setup->printer()->setPageOrientation(orientation);
      if (ok) {
        shown.accept();
      } else {
        shown.reject();
      }
    });
  }

  int32_t PaperOrientation() { return Model().GetDocProps().GetStoredPaperOrientation(); }
};

}  // namespace

TEST_F(PrintSetupTest, TheChosenPaperAndOrientationGoIntoThePrintSetupOnOk) {
  struct SetupCase {
    const char* name;
    int32_t pageSizeKind;
    int32_t orientationBefore;
    QPageSize paper;
    QPageLayout::Orientation orientation;
    bool ok;
    int32_t width;  // the print setup afterwards
    int32_t height;
    int32_t paperOrientation;
    size_t steps;
  } const cases[] = {
      {"standard paper, A3 landscape", CKVDocProps::kStandardPaper, 1, QPageSize(QPageSize::A3),
       QPageLayout::Landscape, true, 2970, 4200, 0, 1},
      {"standard paper, only turned", CKVDocProps::kStandardPaper, 1, QPageSize(QPageSize::A4),
       QPageLayout::Landscape, true, 2100, 2970, 0, 1},
      {"landscape turned back upright", CKVDocProps::kStandardPaper, 0, QPageSize(QPageSize::Letter),
       QPageLayout::Portrait, true, 2159, 2794, 1, 1},
      {"nothing changed", CKVDocProps::kStandardPaper, 1, QPageSize(QPageSize::A4), QPageLayout::Portrait,
       true, 2100, 2970, 1, 0},
      {"follows the printer, A3 landscape", CKVDocProps::kStoredPaper, 1, QPageSize(QPageSize::A3),
       QPageLayout::Landscape, true, 2970, 4200, 0, 1},
      {"follows the printer, Cancel", CKVDocProps::kStoredPaper, 1, QPageSize(QPageSize::A3),
       QPageLayout::Landscape, false, 2100, 2970, 1, 0},
      {"standard paper, Cancel", CKVDocProps::kStandardPaper, 1, QPageSize(QPageSize::A3),
       QPageLayout::Landscape, false, 2100, 2970, 1, 0},
  };
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(c.name);
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
    CKVDocument& model = Model();
    model.GetDocProps().SetStoredPaperSize(2100, 2970);
    model.GetDocProps().SetStoredPaperOrientation(c.orientationBefore);
    model.SetPageSizeKind(c.pageSizeKind, false);
    const double width = model.GetPageWidth();
    const double height = model.GetPageHeight();
    const size_t before = StepCount();
    AnswerSetup(c.paper, c.orientation, c.ok);
    EXPECT_EQ(RunPrintSetupCommand(document, nullptr), c.ok);
    EXPECT_EQ(model.GetDocProps().GetStoredPaperWidth(), c.width);
    EXPECT_EQ(model.GetDocProps().GetStoredPaperHeight(), c.height);
    EXPECT_EQ(PaperOrientation(), c.paperOrientation);
    EXPECT_EQ(StepCount(), before + c.steps);
    EXPECT_EQ(document->IsModified(), c.steps > 0);
    const bool followed = c.pageSizeKind == CKVDocProps::kStoredPaper && c.steps > 0;
    if (followed) {
      // The page lies on the paper as it is turned.
      EXPECT_EQ(model.GetPageWidth(), 4200.0);
      EXPECT_EQ(model.GetPageHeight(), 2970.0);
    } else {
      EXPECT_EQ(model.GetPageWidth(), width);
      EXPECT_EQ(model.GetPageHeight(), height);
    }
    if (c.steps == 0) continue;
    // Undo gives back the paper, its orientation and the page in one step.
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.GetDocProps().GetStoredPaperWidth(), 2100);
    EXPECT_EQ(model.GetDocProps().GetStoredPaperHeight(), 2970);
    EXPECT_EQ(PaperOrientation(), c.orientationBefore);
    EXPECT_EQ(model.GetPageWidth(), width);
    EXPECT_EQ(model.GetPageHeight(), height);
  }
}

// Without a printer the file printed to is the paper chosen: A3 landscape pages, also after the
// document has been saved and opened again. The version-1 form keeps no printer paper, only its
// orientation.
TEST_F(PrintSetupTest, APdfPrintedAfterwardsAndAfterReopeningIsOnThePaperChosen) {
  ASSERT_EQ(GetCurrentPrinterSettings(), nullptr) << "the test stands for a machine without a printer";
  AnswerSetup(QPageSize(QPageSize::A3), QPageLayout::Landscape, true);
  ASSERT_TRUE(RunPrintSetupCommand(document, nullptr));
  // The sheets of the PDF in millimetres, as pdfinfo reads them.
  const auto expectSheet = [this](CKalvenDoc& printed, double width, double height) {
    const std::filesystem::path pdf = Folder() / "printed.pdf";
    std::u16string cause;
    ASSERT_TRUE(PrintDocumentToPdf(printed, pdf, &cause)) << std::string(cause.begin(), cause.end());
    const std::optional<QSizeF> size = PdfinfoPageSize(pdf);
    ASSERT_TRUE(size.has_value());
    EXPECT_NEAR(size->width(), width / 25.4 * 72.0, 1.0);
    EXPECT_NEAR(size->height(), height / 25.4 * 72.0, 1.0);
  };
  expectSheet(*document, 420.0, 297.0);
  struct SavedForm {
    const char* file;
    uint32_t format;
    int32_t paperWidth;  // read back
    int32_t paperHeight;
  } const forms[] = {{"plan.kvd", kFormatNativeDocument, 2970, 4200},
                     {"plan.kvx", kFormatNativeXml, 2970, 4200},
                     {"old.kvd", kFormatVersion1Document, 2100, 2970}};
  for (const SavedForm& form : forms) {
    SCOPED_TRACE(form.file);
    const std::filesystem::path path = Folder() / form.file;
    ASSERT_TRUE(document->SaveDocumentTo(path, static_cast<int32_t>(form.format), false, false));
    CKalvenDoc* reopened = Open(path);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, document);
    const CKVDocProps& props = reopened->Model().GetDocProps();
    EXPECT_EQ(props.GetStoredPaperWidth(), form.paperWidth);
    EXPECT_EQ(props.GetStoredPaperHeight(), form.paperHeight);
    EXPECT_NE(props.GetStoredPaperOrientation(), 1) << "turned upright";
    expectSheet(*reopened, form.paperHeight / 10.0, form.paperWidth / 10.0);
    reopened->OnCloseDocument();
  }
}

TEST(PrinterPaper, IsReadUprightInTenthsOfAMillimetre) {
  EnsureDocumentsQtApplication();
  struct PaperCase {
    QPageSize paper;
    int32_t width;
    int32_t height;
  } const cases[] = {
      {QPageSize(QPageSize::A4), 2100, 2970},
      {QPageSize(QPageSize::Letter), 2159, 2794},
      {QPageSize(QSizeF(100, 50), QPageSize::Millimeter, QString(), QPageSize::ExactMatch), 1000, 500},
  };
  for (const PaperCase& c : cases) {
    SCOPED_TRACE(c.paper.name().toStdString());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(c.paper);
    printer.setPageOrientation(QPageLayout::Landscape);
    EXPECT_EQ(PrinterPaperSize(printer), std::make_pair(c.width, c.height));
  }
}
