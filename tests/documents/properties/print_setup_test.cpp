// Print Page Setup as the user meets it: the page setup dialog on the printer, and on OK a page
// that follows the printer paper takes the chosen paper in one undo step; any other page, and
// Cancel, leave the document alone. The paper of a printer is read in tenths of a millimetre.
#include <gtest/gtest.h>

#include <QPageSetupDialog>
#include <QPrinter>

#include <functional>

#include "documents/printing/print_setup_command.h"
#include "model/document/doc_props.h"
#include "tests/documents/properties/doc_props_fixture.h"

namespace {

class PrintSetupTest : public DocPropsTest {
 protected:
  // The user picks the paper in the dialog and answers it.
  void AnswerSetup(const QPageSize& paper, bool ok) {
    runner.CKVSAnsweringModalRunner::Queue([paper, ok](QDialog& shown) {
      auto* setup = dynamic_cast<QPageSetupDialog*>(&shown);
      ASSERT_NE(setup, nullptr) << "not the page setup dialog";
      setup->printer()->setPageSize(paper);
      if (ok) {
        shown.accept();
      } else {
        shown.reject();
      }
    });
  }
};

}  // namespace

TEST_F(PrintSetupTest, APageFollowingThePrinterTakesThePaperChosenOnOk) {
  struct SetupCase {
    const char* name;
    int32_t pageSizeKind;
    bool ok;
    bool takesPaper;
  } const cases[] = {
      {"follows the printer, OK", CKVDocProps::kStoredPaper, true, true},
      {"follows the printer, Cancel", CKVDocProps::kStoredPaper, false, false},
      {"standard paper, OK", CKVDocProps::kStandardPaper, true, false},
  };
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(c.name);
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
    CKVDocument& model = Model();
    model.GetDocProps().SetStoredPaperSize(2100, 2970);
    model.GetDocProps().SetPageSizeKind(c.pageSizeKind);
    const double width = model.GetPageWidth();
    const size_t before = StepCount();
    AnswerSetup(QPageSize(QPageSize::A3), c.ok);
    EXPECT_EQ(RunPrintSetupCommand(document, nullptr), c.ok);
    EXPECT_EQ(model.GetDocProps().GetStoredPaperWidth(), c.takesPaper ? 2970 : 2100);
    EXPECT_EQ(model.GetDocProps().GetStoredPaperHeight(), c.takesPaper ? 4200 : 2970);
    if (c.takesPaper) {
      EXPECT_EQ(model.GetPageWidth(), 2970.0);
      EXPECT_EQ(model.GetPageHeight(), 4200.0);
      EXPECT_TRUE(document->IsModified());
    } else {
      EXPECT_EQ(model.GetPageWidth(), width);
    }
    EXPECT_EQ(StepCount(), before + (c.takesPaper ? 1 : 0));
    if (c.takesPaper) {
      // Undo gives back the paper as well as the page size.
      ASSERT_TRUE(model.Undo());
      EXPECT_EQ(model.GetDocProps().GetStoredPaperWidth(), 2100);
      EXPECT_EQ(model.GetDocProps().GetStoredPaperHeight(), 2970);
      EXPECT_EQ(model.GetPageWidth(), width);
    }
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
