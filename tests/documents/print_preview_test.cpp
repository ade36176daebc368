// The print preview shows a document's sheets as the print layout places them and steps through
// them with its tool bar's commands.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <string>

#include "documents/printing/print_layout.h"
#include "documents/printing/print_preview.h"
#include "tests/documents/layout_test_printer.h"
#include "tests/documents/print_test_document.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"

namespace {

// A command state as the tool bar would take it.
class PreviewCommandState : public CKVSCmdUI {
 public:
  explicit PreviewCommandState(uint32_t id) : CKVSCmdUI(id) {}
  void Enable(bool on) override { enabled = on; }
  void SetText(const std::u16string& value) override { text = value; }
  bool enabled = false;
  std::u16string text;
};

PreviewCommandState StateOf(CKVSPrintPreviewView& view, uint32_t id) {
  PreviewCommandState state(id);
  EXPECT_TRUE(view.OnUpdateCommand(state));
  return state;
}

class PrintPreviewTest : public PrintDocumentTest {
 protected:
  // 50.8 dots an inch (a pixel is 0.5 mm), A4 with a 5 mm margin.
  LayoutTestPrinter printer{{{420, 594, 2100, 2970}}, 50.8, 10};
  CurrentTestPrinter current{&printer};
};

// The colour at the centre of the box (40 mm into its page) on the sheet shown at `index`.
QRgb BoxPixel(CKVSPrintPreviewView& view, const QImage& shot, int index) {
  const QRect sheet = view.GetSheetScreenRect(index);
  const double scale = sheet.width() / 420.0;
  return shot.pixel(sheet.left() + static_cast<int>(80 * scale),
                    sheet.top() + static_cast<int>(80 * scale));
}

TEST_F(PrintPreviewTest, ShowsTheSheetsAndStepsThroughThem) {
  BuildPrintDocument(u"210 mm", u"297 mm", 3);
  CKVPrintLayout layout(&document);
  ASSERT_EQ(layout.GetSheetCount(), 3);
  CKVPrintPreviewView view(document, layout);
  std::u16string status;
  view.onPageNumber = [&](const std::u16string& text) { status = text; };
  view.resize(700, 600);

  struct PreviewStep {
    uint32_t command;
    std::u16string status;
    QRgb left;
    bool nextEnabled;
    bool prevEnabled;
  };
  const PreviewStep steps[] = {
      {0, u"", kPrintPixels[0], true, false},
      {kIdPreviewNext, u"Page 2", kPrintPixels[1], true, true},
      {kIdPreviewNext, u"Page 3", kPrintPixels[2], false, true},
      {kIdPreviewNext, u"Page 3", kPrintPixels[2], false, true},  // no sheet beyond the last
      {kIdPreviewPrev, u"Page 2", kPrintPixels[1], true, true},
      {kIdPreviewNumPage, u"Pages 2-3", kPrintPixels[1], false, true},
  };
  for (const PreviewStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "after command " << step.command);
    if (step.command != 0) { ASSERT_TRUE(view.OnCommand(step.command, 0)); }
    EXPECT_EQ(status, step.status);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(BoxPixel(view, shot, 0), step.left);
    EXPECT_EQ(StateOf(view, kIdPreviewNext).enabled, step.nextEnabled);
    EXPECT_EQ(StateOf(view, kIdPreviewPrev).enabled, step.prevEnabled);
  }
  // Two sheets side by side: the right one is the next sheet.
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(BoxPixel(view, shot, 1), kPrintPixels[2]);
  EXPECT_EQ(StateOf(view, kIdPreviewNumPage).text, kPreviewOnePage);

  // The view's page 3 is on sheet 3.
  view.SetPagesShown(1);
  view.ShowDocumentPage(2);
  EXPECT_EQ(view.GetCurrentPage(), 3);
}

TEST_F(PrintPreviewTest, OneSheetNeverShowsTwo) {
  BuildPrintDocument(u"210 mm", u"297 mm", 1);
  CKVPrintLayout layout(&document);
  CKVPrintPreviewView view(document, layout);
  view.resize(500, 500);
  const PreviewCommandState pages = StateOf(view, kIdPreviewNumPage);
  EXPECT_EQ(pages.text, kPreviewTwoPages);
  EXPECT_FALSE(pages.enabled);
  view.OnCommand(kIdPreviewNumPage, 0);
  EXPECT_EQ(view.GetPagesShown(), 1);
  EXPECT_TRUE(view.GetSheetScreenRect(1).isEmpty());
}

// The darkest grey on the row across the sheet's left half, leaving out the sheet's border.
int DarkestGreyOnRow(const QImage& shot, const QRect& sheet, int y) {
  int darkest = 255;
  for (int x = sheet.left() + 3; x < sheet.center().x(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
  return darkest;
}

// At 600 dots an inch a whole sheet shows about fifteen printer pixels in one screen pixel: thin
// lines of the drawing still show as dark as a PDF viewer draws them, not faded by their width.
TEST(PrintPreviewLines, ThinLinesStayDarkOnAReducedSheet) {
  EnsureDocumentsQtApplication();
  InstallDrawingPorts();
  InstallFormulaEngine();
  LayoutTestPrinter printer{{{4961, 7016, 2100, 2970}}, 600, 60};
  CurrentTestPrinter current{&printer};
  for (int32_t weight : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << "line weight " << weight);
    CKVDocument document;
    document.InitNewDocument();
    document.SetCustomPaper(u"210 mm", u"297 mm", false);
    document.GetDocProps().SetStoredPaperSize(2100, 2970);
    CKVShape* box = document.GetPageAt(0)->DrawRect({200, 200}, {600, 600});
    ASSERT_NE(box, nullptr);
    box->GetFillPart().SetPattern(0);
    box->GetLinePart().SetPattern(1);
    box->GetLinePart().SetColorRGB(0x000000);
    box->GetLinePart().SetWeight(weight);
    CKVPrintLayout layout(&document);
    ASSERT_EQ(layout.GetSheetCount(), 1);
    CKVPrintPreviewView view(document, layout);
    view.resize(500, 560);
    const QImage shot = view.grab().toImage();
    const QRect sheet = view.GetSheetScreenRect(0);
    ASSERT_FALSE(sheet.isEmpty());
    // The row 40 mm down the sheet crosses the box's left edge and nothing else.
    const int y = sheet.top() + sheet.height() * 40 / 297;
    EXPECT_LT(DarkestGreyOnRow(shot, sheet, y), 140);
  }
}

// A heavy line is as wide on the previewed sheet as its weight: 1.2 mm at the sheet's scale.
TEST(PrintPreviewLines, AHeavyLineIsAsWideAsItsWeight) {
  EnsureDocumentsQtApplication();
  InstallDrawingPorts();
  InstallFormulaEngine();
  LayoutTestPrinter printer{{{4961, 7016, 2100, 2970}}, 600, 60};
  CurrentTestPrinter current{&printer};
  CKVDocument document;
  document.InitNewDocument();
  document.SetCustomPaper(u"210 mm", u"297 mm", false);
  document.GetDocProps().SetStoredPaperSize(2100, 2970);
  CKVShape* box = document.GetPageAt(0)->DrawRect({200, 200}, {600, 600});
  ASSERT_NE(box, nullptr);
  box->GetFillPart().SetPattern(0);
  box->GetLinePart().SetPattern(1);
  box->GetLinePart().SetColorRGB(0x000000);
  box->GetLinePart().SetWeight(12);
  CKVPrintLayout layout(&document);
  CKVPrintPreviewView view(document, layout);
  view.resize(1000, 1400);
  const QImage shot = view.grab().toImage();
  const QRect sheet = view.GetSheetScreenRect(0);
  ASSERT_FALSE(sheet.isEmpty());
  const double perMm = sheet.height() / 297.0;
  ASSERT_GT(perMm, 3.0) << "the sheet is shown too small to tell";
  // The row 40 mm down the sheet, up to 40 mm across, crosses the box's left edge and nothing else.
  const int y = sheet.top() + static_cast<int>(40 * perMm);
  int dark = 0;
  for (int x = sheet.left() + 3; x < sheet.left() + static_cast<int>(40 * perMm); ++x) {
    dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
  }
  EXPECT_NEAR(dark, 1.2 * perMm, 2.0);
}

TEST_F(PrintPreviewTest, ZoomingInDisablesTheTwoPageButton) {
  BuildPrintDocument(u"210 mm", u"297 mm", 2);
  CKVPrintLayout layout(&document);
  CKVPrintPreviewView view(document, layout);
  view.resize(500, 500);
  EXPECT_TRUE(StateOf(view, kIdPreviewNumPage).enabled);
  const int wholeWidth = view.GetSheetScreenRect(0).width();
  view.OnCommand(kIdPreviewZoomIn, 0);
  EXPECT_FALSE(StateOf(view, kIdPreviewNumPage).enabled);
  EXPECT_GT(view.GetSheetScreenRect(0).width(), wholeWidth);
  // The sheet drawn larger still shows its page's drawing.
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(BoxPixel(view, shot, 0), kPrintPixels[0]);
}

TEST_F(PrintPreviewTest, ToolBarSpansTheWidthAtTheTop) {
  BuildPrintDocument(u"210 mm", u"297 mm", 1);
  CKVPrintLayout layout(&document);
  CKVPrintPreviewView view(document, layout);
  view.show();
  for (int width : {400, 900}) {
    view.resize(width, 500);
    ASSERT_NE(view.GetToolBar(), nullptr);
    EXPECT_EQ(view.GetToolBar()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(view.GetToolBar()->width(), width);
  }
}

TEST_F(PrintPreviewTest, EveryCommandHasAButtonAndThePageCountButtonSaysWhatItDoes) {
  BuildPrintDocument(u"210 mm", u"297 mm", 2);
  CKVPrintLayout layout(&document);
  CKVPrintPreviewView view(document, layout);
  view.resize(700, 500);
  CKVSToolBar* bar = view.GetToolBar();
  ASSERT_NE(bar, nullptr);
  for (uint32_t command : {kIdPreviewPrint, kIdPreviewNext, kIdPreviewPrev, kIdPreviewNumPage, kIdPreviewZoomIn,
                           kIdPreviewZoomOut, kIdPreviewClose}) {
    const int index = bar->CommandToIndex(command);
    ASSERT_GE(index, 0) << command;
    // Without images the buttons are known by their texts.
    EXPECT_FALSE(bar->GetButton(index)->m_text.empty()) << command;
    EXPECT_TRUE(bar->GetButton(index)->m_showText) << command;
  }
  CKVSToolbarButton* pages = bar->GetButton(bar->CommandToIndex(kIdPreviewNumPage));
  EXPECT_EQ(pages->m_text, u"&One Page");
  bar->OnUpdateCmdUI(&view, false);
  EXPECT_EQ(pages->m_text, kPreviewTwoPages);
  view.OnCommand(kIdPreviewNumPage, 0);
  bar->OnUpdateCmdUI(&view, false);
  EXPECT_EQ(pages->m_text, kPreviewOnePage);
}

// Escape closes the preview as its Close button does, wherever in the preview the keyboard is;
// other keys leave it open.
TEST_F(PrintPreviewTest, EscapeClosesThePreviewLikeItsCloseButton) {
  BuildPrintDocument(u"210 mm", u"297 mm", 1);
  CKVPrintLayout layout(&document);
  CKVPrintPreviewView view(document, layout);
  view.resize(500, 400);
  ASSERT_NE(view.GetToolBar(), nullptr);
  struct KeyCase {
    const char* name;
    Qt::Key key;
    bool onToolBar;
    bool closes;
  };
  const KeyCase cases[] = {
      {"Escape on the sheets", Qt::Key_Escape, false, true},
      {"Escape on the tool bar", Qt::Key_Escape, true, true},
      {"another key", Qt::Key_N, false, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    int closed = 0;
    view.onClose = [&closed] { ++closed; };
    QWidget* target = c.onToolBar ? static_cast<QWidget*>(view.GetToolBar()) : &view;
    QTest::keyClick(target, c.key);
    EXPECT_EQ(closed, c.closes ? 1 : 0);
  }
}

}  // namespace
