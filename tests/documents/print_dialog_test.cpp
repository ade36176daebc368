// The Print command as the user meets it: the Print dialog (printer, sheets, copies) answered
// through the dialog runner, printing on a system printer (a QPrinter writing PDF), choosing a PDF
// file instead, and the offer of a PDF file when no printer is installed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/base/dialog_template.h"
#include "documents/printing/pdf_file_dialog.h"
#include "documents/printing/print_command.h"
#include "documents/printing/print_dialog.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/system_printer.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "render/ports/install_ports.h"
#include "tests/documents/documents_test_support.h"
#include "tests/documents/layout_test_printer.h"
#include "tests/documents/pdf_file_facts.h"

namespace {

// A system printer whose output goes into a PDF file, so that what it printed can be counted.
std::unique_ptr<CKVSystemPrinter> PdfOutputPrinter(const std::filesystem::path& output) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(output.string()));
  // An empty printer name makes QPrinter stay with PDF output, whereas the name of an installed
  // printer would switch it to native printing.
  printer->setPrinterName(QString());
  // The QPrinter passes into the returned object, which the caller owns. The tests give a raw
  // pointer to it to a CurrentTestPrinter declared later, so that guard is gone before the printer
  // is destroyed.
  return std::make_unique<CKVSystemPrinter>(std::move(printer));
}

// Types the name into the PDF dialog's file-name box and presses Save.
void ChoosePdfFile(CKVDialogWindow& shown, const std::filesystem::path& path) {
  auto* dialog = dynamic_cast<CKVPdfFileDialog*>(&shown);
  ASSERT_NE(dialog, nullptr) << "not the PDF file dialog";
  EXPECT_EQ(dialog->windowTitle().toStdU16String(), kPrintToPdfTitle);
  QLineEdit* box = dialog->GetFileNameBox();
  ASSERT_NE(box, nullptr);
  box->setText(QString::fromStdString(path.string()));
  // The button is found by its accept role inside the QFileDialog, so the test does not depend on
  // the button's text or language.
  auto* buttons = dialog->GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      // A click on a disabled button has no effect, so the test waits up to five seconds for the
      // button to accept the typed name.
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  ADD_FAILURE() << "no Save button";
}

class PrintDialogCommandTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    InstallDrawingPorts();
    InstallFormulaEngine();
  }
  // A drawing of three A4 pages, one sheet each.
  CKalvenDoc* ThreePageDrawing() {
    CKalvenDoc* document = NewDrawing();
    if (document == nullptr) return nullptr;
    document->Model().SetCustomPaper(u"210 mm", u"297 mm", false);
    while (document->Model().GetPageCount() < 3) {
      document->Model().AppendPage(std::make_unique<CKVPage>());
    }
    // Paper and pages were changed directly in the model. Recalculating brings the layout in line
    // with them before a test runs the command.
    document->GetPrintLayout().Recalculate();
    return document;
  }
  int PrintedPages(const std::filesystem::path& path) const {
    // A missing file counts as 0 pages, so cases that print nothing compare directly with 0 and no
    // absent file is read.
    return std::filesystem::exists(path) ? PdfPageCount(ReadPdfBytes(path)) : 0;
  }
};

// `answer` runs inside the open dialog and has to close it. An empty `told` skips the message
// check; it does not assert that no message appeared.
struct PrintDialogAnswerCase {
  const char* name;
  std::function<void(CKVDialogWindow&)> answer;
  int printedPages;  // 0: nothing printed
  const char* told;  // part of a message the user is shown, or empty
};

class PrintDialogAnswerTest : public PrintDialogCommandTest,
                              public ::testing::WithParamInterface<PrintDialogAnswerCase> {};

TEST_P(PrintDialogAnswerTest, PrintsWhatTheDialogAsks) {
  const PrintDialogAnswerCase& c = GetParam();
  const std::filesystem::path output = Folder() / "printer.pdf";
  std::unique_ptr<CKVSystemPrinter> printer = PdfOutputPrinter(output);
  const CurrentTestPrinter current(printer.get());
  CKalvenDoc* document = ThreePageDrawing();
  ASSERT_NE(document, nullptr);
  // The answer is queued before the command starts, because the dialog opens and is answered
  // inside RunPrintCommand.
  runner.Queue([&c](CKVDialogWindow& shown) {
    auto* dialog = dynamic_cast<CKVPrintDialog*>(&shown);
    ASSERT_NE(dialog, nullptr) << "not the Print dialog";
    // The sheets the layout has are offered, all of them at first.
    auto* from = qobject_cast<QLineEdit*>(dialog->GetDlgItem(kPrintFromEdit));
    auto* to = qobject_cast<QLineEdit*>(dialog->GetDlgItem(kPrintToEdit));
    ASSERT_TRUE(from != nullptr && to != nullptr);
    EXPECT_EQ(from->text(), QStringLiteral("1"));
    EXPECT_EQ(to->text(), QStringLiteral("3"));
    // The sheet boxes start disabled because the whole layout is selected at first; a range has to
    // be chosen before they take input.
    EXPECT_FALSE(from->isEnabled());
    auto* printers = qobject_cast<QComboBox*>(dialog->GetDlgItem(kPrintPrinterList));
    ASSERT_NE(printers, nullptr);
    // The PDF entry comes last, after the printers. The test that picks it relies on this position
    // by selecting index count - 1.
    EXPECT_EQ(printers->itemText(printers->count() - 1).toStdU16String(), kPrintToPdfEntry);
    c.answer(shown);
  });
  // A cancelled dialog and a refused entry have the same outcome here: the command returns false
  // and the printer's file is not written.
  EXPECT_EQ(RunPrintCommand(*document, false, nullptr), c.printedPages > 0);
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(PrintedPages(output), c.printedPages);
  if (*c.told != '\0') { EXPECT_TRUE(boxes.Told(c.told)); }
  document->OnCloseDocument();
}

void PrintSheetRange(CKVDialogWindow& dialog, const char* from, const char* to, const char* copies) {
  // The range button comes first, since the From box is disabled until a range is asked for. The
  // values are passed as text, so that entries out of range reach the dialog as a user would type
  // them.
  ClickItem(dialog, kPrintRangeRadio);
  TypeIntoItem(dialog, kPrintFromEdit, QString::fromLatin1(from));
  TypeIntoItem(dialog, kPrintToEdit, QString::fromLatin1(to));
  TypeIntoItem(dialog, kPrintCopiesEdit, QString::fromLatin1(copies));
  ClickItem(dialog, kIdOk);
}

// The expected count is sheets times copies: 2 to 3 printed twice gives 2 x 2 = 4 pages, and 3 to
// 1 covers the same three sheets as 1 to 3. With three sheets, 7 lies past the end, and 0 copies
// is below the least allowed.
const PrintDialogAnswerCase kPrintDialogAnswerCases[] = {
    {"OkPrintsEverySheet", [](CKVDialogWindow& d) { ClickItem(d, kIdOk); }, 3, ""},
    {"SheetsTwoToThreeTwice", [](CKVDialogWindow& d) { PrintSheetRange(d, "2", "3", "2"); }, 4, ""},
    {"BackwardsRangeStillPrintsIt", [](CKVDialogWindow& d) { PrintSheetRange(d, "3", "1", "1"); }, 3, ""},
    {"CancelPrintsNothing", [](CKVDialogWindow& d) { ClickItem(d, kIdCancel); }, 0, ""},
    {"SheetBeyondTheLastIsRefused", [](CKVDialogWindow& d) { PrintSheetRange(d, "2", "7", "1"); }, 0,
     "Enter a page number from 1 to 3."},
    {"NoCopiesIsRefused", [](CKVDialogWindow& d) { PrintSheetRange(d, "1", "1", "0"); }, 0,
     "Enter a number of copies from 1 to 999."},
};

// The case name becomes part of the test name, so it must be unique within the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Answers, PrintDialogAnswerTest, ::testing::ValuesIn(kPrintDialogAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogCommandTest, PrintToPdfEntryWritesTheChosenFileInsteadOfPrinting) {
  const std::filesystem::path output = Folder() / "printer.pdf";
  const std::filesystem::path chosen = Folder() / "chosen.pdf";
  std::unique_ptr<CKVSystemPrinter> printer = PdfOutputPrinter(output);
  const CurrentTestPrinter current(printer.get());
  CKalvenDoc* document = ThreePageDrawing();
  ASSERT_NE(document, nullptr);
  // Queued answers are used in order: this one takes the Print dialog, the next one the file
  // dialog that follows the PDF choice.
  runner.Queue([](CKVDialogWindow& shown) {
    auto* printers = qobject_cast<QComboBox*>(shown.GetDlgItem(kPrintPrinterList));
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->count() - 1);
    ClickItem(shown, kIdOk);
  });
  runner.Queue([&chosen](CKVDialogWindow& shown) { ChoosePdfFile(shown, chosen); });
  EXPECT_TRUE(RunPrintCommand(*document, false, nullptr));
  EXPECT_EQ(PrintedPages(chosen), 3);
  // The current printer would have written this file, so its absence shows that the job went to
  // the chosen PDF alone.
  EXPECT_FALSE(std::filesystem::exists(output));
  // The layout is back on the printer afterwards.
  EXPECT_EQ(document->GetPrintLayout().GetPrinter(), printer.get());
  document->OnCloseDocument();
}

// Direct printing (the command line's) and Print Current Page ask nothing.
TEST_F(PrintDialogCommandTest, DirectPrintAsksNothing) {
  struct DirectPrintCase {
    int32_t singlePage;  // -1: all pages
    int printedPages;
  };
  for (const DirectPrintCase& c : {DirectPrintCase{-1, 3}, DirectPrintCase{1, 1}}) {
    const std::filesystem::path output = Folder() / "direct.pdf";
    // Both rounds write direct.pdf; a file left from the round before could otherwise be counted
    // as this round's output.
    std::filesystem::remove(output);
    std::unique_ptr<CKVSystemPrinter> printer = PdfOutputPrinter(output);
    const CurrentTestPrinter current(printer.get());
    CKalvenDoc* document = ThreePageDrawing();
    ASSERT_NE(document, nullptr);
    if (c.singlePage >= 0) document->GetPrintLayout().SetSinglePage(c.singlePage);
    // The flag is true just for the round that prints all pages. The single-page round passes
    // false, as the dialog tests do, and still opens no dialog because the layout has a single
    // page set.
    EXPECT_TRUE(RunPrintCommand(*document, c.singlePage < 0, nullptr));
    EXPECT_EQ(runner.RunCount(), 0);
    EXPECT_EQ(PrintedPages(output), c.printedPages) << "single page " << c.singlePage;
    document->OnCloseDocument();
  }
}

// Without a printer the user is told and offered a PDF file; the file dialog picks its name.
TEST_F(PrintDialogCommandTest, WithoutAPrinterThePdfOfferGoesThroughTheFileDialog) {
  // `cancelFileDialog` matters only after a Yes, since a No queues no answer and expects no file
  // dialog.
  struct NoPrinterOfferCase {
    int answer;
    bool cancelFileDialog;
    int printedPages;
  };
  for (const NoPrinterOfferCase& c : {NoPrinterOfferCase{kvplatform::kAnswerYes, false, 3},
                                      NoPrinterOfferCase{kvplatform::kAnswerYes, true, 0},
                                      NoPrinterOfferCase{kvplatform::kAnswerNo, false, 0}}) {
    // The offer depends on there being no current printer. One left set by other code would lead
    // to the Print dialog instead, so the test stops here.
    ASSERT_EQ(GetCurrentPrinterSettings(), nullptr);
    const std::filesystem::path chosen = Folder() / "offered.pdf";
    std::filesystem::remove(chosen);
    CKalvenDoc* document = ThreePageDrawing();
    ASSERT_NE(document, nullptr);
    boxes.texts.clear();
    boxes.answer = c.answer;
    // The runner keeps counting across rounds, so each round compares the difference: 1, 1 and 0
    // dialogs.
    const int runsBefore = runner.RunCount();
    if (c.answer == kvplatform::kAnswerYes) {
      // The lambda captures the round's locals by reference. That works because the command runs
      // it before this round ends.
      runner.Queue([&](CKVDialogWindow& shown) {
        if (c.cancelFileDialog) {
          shown.OnCancel();
        } else {
          ChoosePdfFile(shown, chosen);
        }
      });
    }
    EXPECT_EQ(RunPrintCommand(*document, false, nullptr), c.printedPages > 0);
    EXPECT_TRUE(boxes.Told("No printer is installed"));
    EXPECT_EQ(runner.RunCount() - runsBefore, c.answer == kvplatform::kAnswerYes ? 1 : 0);
    EXPECT_EQ(PrintedPages(chosen), c.printedPages);
    document->OnCloseDocument();
  }
}

// The PDF file dialog opens beside the drawing, named after it; a drawing never saved starts in
// the home folder, never in the working folder the program was started from.
TEST_F(PrintDialogCommandTest, ThePdfFileDialogOpensInTheDrawingsFolder) {
  const std::filesystem::path drawings = Folder() / "drawings";
  // The folder must exist: QDir::canonicalPath gives an empty string for a missing one, and two
  // missing folders would compare as equal.
  std::filesystem::create_directories(drawings);
  // An empty `documentPath` stands for a drawing never saved, and an empty `name` for "the
  // document's title plus .pdf", which is known only once the document exists.
  struct PdfFolderCase {
    const char* label;
    std::filesystem::path documentPath;
    QString folder;
    QString name;
  };
  const PdfFolderCase cases[] = {
      {"saved drawing", drawings / "plan.kvd", QString::fromStdString(drawings.string()), QStringLiteral("plan.pdf")},
      {"never saved", {}, QDir::homePath(), QString()},
  };
  for (const PdfFolderCase& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(GetCurrentPrinterSettings(), nullptr);
    CKalvenDoc* document = ThreePageDrawing();
    ASSERT_NE(document, nullptr);
    // This sets the path without the test creating plan.kvd on disk. The dialog is expected to
    // keep the folder and the stem and to swap the ending, giving plan.pdf.
    if (!c.documentPath.empty()) document->SetPathName(c.documentPath, false);
    const QString name = c.name.isEmpty() ? QString::fromStdU16String(document->GetTitle()) + QStringLiteral(".pdf")
                                          : c.name;
    boxes.answer = kvplatform::kAnswerYes;
    runner.Queue([&](CKVDialogWindow& shown) {
      auto* dialog = dynamic_cast<CKVPdfFileDialog*>(&shown);
      ASSERT_NE(dialog, nullptr) << "not the PDF file dialog";
      // Both sides are resolved to canonical paths, so a temporary or home folder reached through
      // a symbolic link still compares equal.
      EXPECT_EQ(QDir(dialog->GetFileDialog()->directory()).canonicalPath(), QDir(c.folder).canonicalPath());
      QLineEdit* box = dialog->GetFileNameBox();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), name);
      // Cancelling ends the command with false and without a file, so the never-saved case writes
      // nothing into the real home folder.
      shown.OnCancel();
    });
    EXPECT_FALSE(RunPrintCommand(*document, false, nullptr));
    EXPECT_EQ(runner.UnansweredCount(), 0);
    document->OnCloseDocument();
  }
}

}  // namespace
