// The Print command prints on the current printer; without one the user is told and may print to
// a PDF file instead.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPdfWriter>
#include <QTest>

#include <filesystem>
#include <memory>

#include "documents/printing/paged_device_printer.h"
#include "documents/printing/print_command.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/printing_dialog.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "render/ports/install_ports.h"
#include "tests/documents/documents_test_support.h"
#include "tests/documents/layout_test_printer.h"
#include "tests/documents/pdf_file_facts.h"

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
    CKalvenDoc* document = NewDrawing();
    if (document == nullptr) return nullptr;
    // The loop appends until the count reaches 2, so the result does not depend on whether a new
    // drawing starts with no page or with one. A drawing that could not be made comes back as
    // null, which the tests check before they use it.
    while (document->Model().GetPageCount() < 2) {
      document->Model().AppendPage(std::make_unique<CKVPage>());
    }
    return document;
  }
};

TEST_F(PrintCommandTest, WithoutAPrinterTheUserIsOfferedAPdf) {
  // `printed` drives several checks at once: the command's return value, whether the file callback
  // runs, and whether the file exists and has its two pages counted.
  struct NoPrinterCase {
    int answer;
    bool printed;
  };
  for (const NoPrinterCase& c : {NoPrinterCase{kvplatform::kAnswerYes, true},
                                 NoPrinterCase{kvplatform::kAnswerNo, false}}) {
    CKalvenDoc* document = TwoPageDrawing();
    ASSERT_NE(document, nullptr);
    // `boxes` serves both rounds. Without the clearing, the message from the Yes round would
    // satisfy the check in the No round.
    boxes.texts.clear();
    boxes.answer = c.answer;
    const std::filesystem::path pdf = Folder() / "offered.pdf";
    // The Yes round leaves offered.pdf behind, while the No round expects that no such file
    // exists.
    std::filesystem::remove(pdf);
    int asked = 0;
    EXPECT_EQ(PrintDocumentCommand(*document, {}, [&] {
                ++asked;
                return pdf;
              }),
              c.printed);
    EXPECT_TRUE(boxes.Told("No printer is installed"));
    EXPECT_EQ(asked, c.printed ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(pdf), c.printed);
    if (c.printed) { EXPECT_EQ(PdfPageCount(ReadPdfBytes(pdf)), 2); }
    document->OnCloseDocument();
  }
}

TEST_F(PrintCommandTest, APrinterPrintsWithoutAsking) {
  const std::filesystem::path out = Folder() / "printer.pdf";
  {
    // The locals go in reverse order at the end of the inner block: the current-printer guard
    // first, then the printer it was given, then the writer under that printer. The file is read
    // back after all three are gone.
    QPdfWriter device(QString::fromStdString(out.string()));
    device.setResolution(300);
    CKVPagedDevicePrinter printer(&device);
    const CurrentTestPrinter current(&printer);
    CKalvenDoc* document = TwoPageDrawing();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(PrintDocumentCommand(*document, {}, [] { return std::filesystem::path(); }));
    EXPECT_TRUE(boxes.texts.empty());
    document->OnCloseDocument();
  }
  EXPECT_EQ(PdfPageCount(ReadPdfBytes(out)), 2);
}

// The printing window names the document and the sheet under way; its Cancel stops the job
// after that sheet, with no failure reported, and the window it covered works again.
TEST_F(PrintCommandTest, CancelInThePrintingWindowStopsAfterTheSheet) {
  const std::filesystem::path out = Folder() / "cancelled.pdf";
  QPdfWriter device(QString::fromStdString(out.string()));
  device.setResolution(150);
  CKVPagedDevicePrinter printer(&device);
  const CurrentTestPrinter current(&printer);
  CKalvenDoc* document = TwoPageDrawing();
  ASSERT_NE(document, nullptr);
  // Cancel is pressed during sheet 2, so a third sheet has to remain for the stop to show. With
  // two pages, a job that ignored the click would also end with a count of 2.
  document->Model().AppendPage(std::make_unique<CKVPage>());
  QWidget owner;
  owner.show();
  int32_t sheetsStarted = 0;
  bool ownerDisabled = false;
  KVPrintJobOptions options;
  options.sheetStarted = [&](int32_t sheet) {
    ++sheetsStarted;
    // This is overwritten at every sheet, so the value checked at the end comes from the last
    // sheet started. Both this and the count come before the early return, so that sheet 1 is
    // included.
    ownerDisabled = !owner.isEnabled();
    if (sheet != 2) return;
    CKVPrintingDialog* printing = nullptr;
    // The test holds no pointer to the printing window, so it looks for it among the application's
    // top-level widgets and passes over hidden ones.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* found = dynamic_cast<CKVPrintingDialog*>(window); found != nullptr && found->isVisible()) {
        printing = found;
      }
    }
    // A fatal assertion leaves just this callback, not the whole test; the job then carries on
    // with its sheets.
    ASSERT_NE(printing, nullptr);
    auto text = [printing](int32_t id) {
      auto* label = qobject_cast<QLabel*>(printing->GetDlgItem(id));
      return label != nullptr ? label->text().toStdU16String() : std::u16string();
    };
    EXPECT_EQ(text(kPrintingDocumentText), document->GetTitle());
    EXPECT_EQ(text(kPrintingPrinterText), u"Default printer");
    EXPECT_EQ(text(kPrintingSheetText), u"Page 2");
    auto* cancel = qobject_cast<QAbstractButton*>(printing->GetDlgItem(kIdCancel));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isEnabled());
    // The click arrives when sheet 2 has already been counted, so `sheetsStarted` ends at 2 and
    // not at 1.
    QTest::mouseClick(cancel, Qt::LeftButton);
  };
  EXPECT_FALSE(PrintDocumentCommand(*document, options, {}, &owner));
  EXPECT_EQ(sheetsStarted, 2);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_TRUE(boxes.texts.empty());
  document->OnCloseDocument();
}

// A printer that says where it stands and keeps the job names it was given.
class PortTestPrinter : public CKVPagedDevicePrinter {
 public:
  using CKVPagedDevicePrinter::CKVPagedDevicePrinter;
  std::u16string GetPort() const override { return u"Keller, Raum 2"; }
  // Names are appended rather than overwritten, so a second name given during one job would make
  // the list differ from the single expected entry.
  void SetJobName(const std::u16string& name) override { jobNames.push_back(name); }
  std::vector<std::u16string> jobNames;
};

struct PrintJobNameCase {
  const char* label;
  std::u16string title;
  std::u16string jobName;
};

// The printing window names the printer's place, and the queue gets the title cut to 31 units,
// never in the middle of a character.
TEST_F(PrintCommandTest, TheJobCarriesTheShortenedTitleAndTheWindowThePrintersPlace) {
  const std::u16string longTitle = u"Grundriss Erdgeschoss Nordfluegel Variante B";
  // The emoji takes two UTF-16 units, here the 31st and 32nd. A plain cut at 31 would keep half of
  // it, so the expected name is the 30 letters alone. The long title has 44 units and is cut to
  // "Grundriss Erdgeschoss Nordflueg".
  const std::u16string pairAtTheCut = std::u16string(30, u'x') + u"\U0001F600" + u"tail";
  const PrintJobNameCase cases[] = {
      {"short title", u"Plan", u"Plan"},
      {"long title", longTitle, longTitle.substr(0, 31)},
      {"a character of two units at the cut", pairAtTheCut, std::u16string(30, u'x')},
  };
  for (const PrintJobNameCase& c : cases) {
    SCOPED_TRACE(c.label);
    QPdfWriter device(QString::fromStdString((Folder() / "named.pdf").string()));
    device.setResolution(150);
    // Each round has its own printer, so `jobNames` starts empty and holds the names of one job.
    PortTestPrinter printer(&device);
    const CurrentTestPrinter current(&printer);
    CKalvenDoc* document = TwoPageDrawing();
    ASSERT_NE(document, nullptr);
    document->SetTitle(c.title);
    std::u16string portLine;
    KVPrintJobOptions options;
    options.sheetStarted = [&](int32_t) {
      // The port line has to be read while the job runs, because the window is looked for among
      // the visible ones. Hidden windows are skipped, and a missing label leaves `portLine` empty,
      // which fails the comparison.
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* printing = dynamic_cast<CKVPrintingDialog*>(window);
        if (printing == nullptr || !printing->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(printing->GetDlgItem(kPrintingPortText))) {
          portLine = label->text().toStdU16String();
        }
      }
    };
    EXPECT_TRUE(PrintDocumentCommand(*document, options, {}));
    EXPECT_EQ(portLine, u"on Keller, Raum 2");
    EXPECT_EQ(printer.jobNames, std::vector<std::u16string>{c.jobName});
    document->OnCloseDocument();
  }
}

}  // namespace
