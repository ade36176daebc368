// The editor's text on printed pages: broken into pages by the paper less the editor's margins,
// printed to a PDF file when there is no printer (after the user agrees), and shown in the
// preview.
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrinter>

#include "documents/printing/print_job.h"
#include "scripteditor/script_text_pages.h"
#include "shell/menus/script_editor_commands.h"
#include "tests/scripteditor/script_editor_fixture.h"

namespace {

std::u16string ScriptPrintLines(int count) {
  std::u16string text;
  for (int line = 1; line <= count; ++line) text += u"Trace " + QString::number(line).toStdU16String() + u"\n";
  return text;
}

TEST_F(ScriptEditorTest, TheTextBreaksIntoPagesOfThePaperLessTheMargins) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  // A4 at 300 pixels per inch.
  const QSizeF a4(2480, 3508);
  struct Case {
    int lines;
    QMargins margins;
    int fewestPages;
    int mostPages;
  };
  const Case cases[] = {
      {0, kScriptPrintMarginsTwips, 1, 1},
      {3, kScriptPrintMarginsTwips, 1, 1},
      {400, kScriptPrintMarginsTwips, 4, 12},
      // Margins that leave an inch of height take far more pages for the same text.
      {400, QMargins(1250, 7000, 1250, 7000), 30, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    view->SetText(ScriptPrintLines(c.lines));
    const KVScriptTextPages pages(*view->GetControl()->document(), a4, 300, c.margins);
    EXPECT_GE(pages.GetSheetCount(), c.fewestPages);
    EXPECT_LE(pages.GetSheetCount(), c.mostPages);
    EXPECT_EQ(pages.GetSheetRect(), QRectF(QPointF(0, 0), a4));
  }
  // The text is drawn inside the margins: ink below the top margin, none above it or in the left one.
  view->SetText(ScriptPrintLines(3));
  const KVScriptTextPages pages(*view->GetControl()->document(), a4, 300);
  QImage sheet(620, 877, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.scale(0.25, 0.25);
  pages.DrawPage(painter, 0);
  painter.end();
  // The margins at a quarter of 300 pixels per inch: 1250 and 1000 twips.
  const int left = 1250 * 75 / 1440;
  const int top = 1000 * 75 / 1440;
  auto inkIn = [&sheet](QRect area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) ink += qGray(sheet.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
  };
  EXPECT_EQ(inkIn(QRect(0, 0, sheet.width(), top - 1)), 0);
  EXPECT_EQ(inkIn(QRect(0, 0, left - 1, sheet.height())), 0);
  EXPECT_GT(inkIn(QRect(left, top, 200, 60)), 0);
}

TEST_F(ScriptEditorTest, PrintWithoutAPrinterWritesThePdfFileTheUserChose) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  view->SetText(ScriptPrintLines(200));
  const std::filesystem::path pdf = Folder() / "script.pdf";
  struct Case {
    int answer;
    bool written;
  };
  for (const Case c : {Case{kvplatform::kAnswerNo, false}, Case{kvplatform::kAnswerYes, true}}) {
    SCOPED_TRACE(c.answer);
    boxes.texts.clear();
    boxes.answer = c.answer;
    if (c.written) runner.Queue([&](CKVDialogWindow& shown) { ScriptEdAcceptFile(shown, pdf.u16string()); });
    EXPECT_TRUE(view->OnCommand(kCommandFilePrint, 0));
    EXPECT_TRUE(boxes.Told(kvplatform::Utf16ToUtf8String(kPrintNoPrinter)));
    ASSERT_EQ(std::filesystem::exists(pdf), c.written);
  }
  const std::vector<char> bytes = FileBytes(pdf);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
  // A page object for each page the text took.
  const std::string text(bytes.begin(), bytes.end());
  size_t pagesWritten = 0;
  for (size_t at = text.find("/Type /Page\n"); at != std::string::npos; at = text.find("/Type /Page\n", at + 1)) ++pagesWritten;
  QPdfWriter paper(QStringLiteral("/dev/null"));
  paper.setResolution(300);
  paper.setPageSize(QPageSize(QPageSize::A4));
  paper.setPageMargins(QMarginsF(0, 0, 0, 0));
  const KVScriptTextPages pages(*view->GetControl()->document(), QSizeF(paper.width(), paper.height()),
                                paper.logicalDpiX());
  EXPECT_GT(pages.GetSheetCount(), 1);
  EXPECT_EQ(static_cast<int>(pagesWritten), pages.GetSheetCount()) << text.substr(0, 400);
}

TEST_F(ScriptEditorTest, PrintPreviewShowsTheEditorsPagesInAWindow) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  view->SetText(ScriptPrintLines(200));
  EXPECT_TRUE(view->OnCommand(kCommandFilePrintPreview, 0));
  CKVSPrintPreviewView* preview = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* candidate = dynamic_cast<CKVSPrintPreviewView*>(widget); candidate != nullptr && candidate->isVisible()) {
      preview = candidate;
    }
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Print Preview"));
  EXPECT_EQ(preview->GetPageNumberText(), u"Page 1");
  preview->OnCommand(kIdPreviewNext, 0);
  EXPECT_EQ(preview->GetPageNumberText(), u"Page 2");
  preview->close();
}

TEST(ScriptPrintMargins, ThePageSetupShowsTwipsAsHundredthsOfAMillimetreInTens) {
  struct Case {
    int32_t twips;
    int32_t shown;
  };
  // 1250 twips are 2204.9 hundredths: 2205 rounds up to 2210; 1000 twips are 1763.9: 1760.
  const Case cases[] = {{1250, 2210}, {1000, 1760}, {0, 0}, {1440, 2540}, {567, 1000}, {3, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twips);
    EXPECT_EQ(TwipsToPageSetupUnits(c.twips), c.shown);
  }
  struct Back {
    int32_t shown;
    int32_t twips;
  };
  const Back backs[] = {{2210, 1253}, {2540, 1440}, {2544, 1440}, {2545, 1446}, {0, 0}};
  for (const Back& b : backs) {
    SCOPED_TRACE(b.shown);
    EXPECT_EQ(PageSetupUnitsToTwips(b.shown), b.twips);
  }
}

TEST_F(ScriptEditorTest, PrintSetupShowsTheEditorsMarginsAndOkKeepsTheChosenOnes) {
  CBasicView* view = OpenDocumentScript();
  ASSERT_NE(view, nullptr);
  struct Case {
    bool ok;
    QMargins expected;
  };
  // 25.4 mm is an inch (1440 twips); 12.7 mm half of one.
  for (const Case c : {Case{false, kScriptPrintMarginsTwips}, Case{true, QMargins(1440, 720, 1440, 2880)}}) {
    SCOPED_TRACE(c.ok);
    QMarginsF shown;
    runner.CKVSAnsweringModalRunner::Queue([&shown, ok = c.ok](QDialog& dialog) {
      auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog);
      ASSERT_NE(setup, nullptr) << "not the page setup dialog";
      shown = setup->printer()->pageLayout().margins(QPageLayout::Millimeter);
      setup->printer()->setPageMargins(QMarginsF(25.4, 12.7, 25.4, 50.8), QPageLayout::Millimeter);
      if (ok) {
        dialog.accept();
      } else {
        dialog.reject();
      }
    });
    EXPECT_TRUE(view->OnCommand(kCommandPageSetup, 0));
    // The editor's first margins as the dialog shows them.
    if (!c.ok) {
      EXPECT_NEAR(shown.left(), 22.1, 0.01);
      EXPECT_NEAR(shown.top(), 17.6, 0.01);
    }
    EXPECT_EQ(view->GetPrintMargins(), c.expected);
  }
  // The drawing's page setup was not what ran: its paper is untouched and it stays unmodified.
  EXPECT_FALSE(drawing->IsModified());
}

}  // namespace
