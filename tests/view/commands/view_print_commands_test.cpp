// The drawing view's printing commands as the menus and keys reach them: Print opens the Print
// dialog, Print Current Page prints the shown page alone, Print Preview opens the preview on the
// printer's sheets; without a printer the user is told and offered a PDF file, and the preview
// shows the sheets of that file.
#include <gtest/gtest.h>

#include <QPdfWriter>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_window.h"
#include "documents/kalven_doc.h"
#include "documents/printing/paged_device_printer.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/print_preview.h"
#include "model/document/containers/containers.h"
#include "shell/frame/app_bars.h"
#include "shell/message_box.h"
#include "tests/support/temp_folder.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"

namespace {

constexpr uint32_t kPrintCommand = 57607;
constexpr uint32_t kPrintPreviewCommand = 57609;
constexpr uint32_t kPrintCurrentPageCommand = 37533;

// Answers every message box with `answer` and keeps the texts.
class ViewPrintMessageBoxes : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    texts.push_back(request.text);
    return answer;
  }
  bool Told(std::u16string_view part) const {
    for (const std::u16string& text : texts) {
      if (text.find(part) != std::u16string::npos) return true;
    }
    return false;
  }
  std::vector<std::u16string> texts;
  int answer = kvplatform::kAnswerNo;
};

// The PDF page count of the root page tree.
int ViewPrintedPages(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t pages = pdf.find("/Type /Pages");
  const size_t count = pages == std::string::npos ? pages : pdf.find("/Count ", pages);
  return count == std::string::npos ? 0 : std::stoi(pdf.substr(count + 7, 12));
}

class ViewPrintCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    SetMessageBoxFactory(&m_boxes);
    m_document = std::make_unique<CKalvenDoc>();
    ASSERT_TRUE(m_document->OnNewDocument());
    m_document->Model().SetCustomPaper(u"210 mm", u"297 mm", false);
    while (m_document->Model().GetPageCount() < 3) m_document->Model().AppendPage(std::make_unique<CKVPage>());
    m_view = std::make_unique<CKalvenView>();
    m_view->AttachToDocument(m_document.get());
    m_view->OnInitialUpdate();
    m_view->resize(400, 300);
  }
  void TearDown() override {
    m_view.reset();
    m_document.reset();
    SetMessageBoxFactory(nullptr);
  }

  ViewPrintMessageBoxes m_boxes;
  KVAnsweringDialogRunner m_runner;
  CKVSModalRunnerScope m_runnerScope{m_runner};
  TempFolder m_folder;
  std::unique_ptr<CKalvenDoc> m_document;
  std::unique_ptr<CKalvenView> m_view;
};

TEST_F(ViewPrintCommandsTest, WithoutAPrinterPrintingTellsTheUserAndThePreviewShowsPdfPaper) {
  ASSERT_EQ(GetCurrentPrinterSettings(), nullptr);
  for (uint32_t command : {kPrintCommand, kPrintCurrentPageCommand}) {
    m_boxes.texts.clear();
    RecordedCmdUI item(command);
    ASSERT_TRUE(m_view->OnUpdateCommand(item));
    EXPECT_EQ(item.enabled, 1) << command << " is enabled without a printer";
    EXPECT_TRUE(m_view->OnCmdMsg(command, false)) << command;
    EXPECT_TRUE(m_boxes.Told(u"No printer is installed. Do you want to print to a PDF file instead?"))
        << command;
  }
  // Answered No: no file dialog was shown.
  EXPECT_EQ(m_runner.RunCount(), 0);

  // The preview lays the pages on the paper a PDF file would get, and leaves the layout without
  // a printer again when it closes.
  m_boxes.texts.clear();
  EXPECT_TRUE(m_view->OnCmdMsg(kPrintPreviewCommand, false));
  EXPECT_TRUE(m_boxes.texts.empty());
  auto* preview = dynamic_cast<CKVPrintPreviewView*>(m_view->GetPrintPreview());
  ASSERT_NE(preview, nullptr);
  CKVPrintLayout& layout = m_document->GetPrintLayout();
  EXPECT_NE(layout.GetPrinter(), nullptr);
  EXPECT_EQ(layout.GetSheetCount(), 3);
  preview->onClose();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(m_view->GetPrintPreview(), nullptr);
  EXPECT_EQ(layout.GetPrinter(), nullptr);
}

TEST_F(ViewPrintCommandsTest, WithAPrinterPrintAsksAndCurrentPagePrintsAlone) {
  const std::filesystem::path output = m_folder.path() / "printer.pdf";
  QPdfWriter device(QString::fromStdString(output.string()));
  device.setResolution(300);
  CKVPagedDevicePrinter printer(&device);
  SetCurrentPrinterSettings(&printer);
  // Print: the dialog comes up; cancelled, nothing is printed.
  EXPECT_TRUE(m_view->OnCmdMsg(kPrintCommand, false));
  EXPECT_EQ(m_runner.RunCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(output));
  // Print Current Page: no dialog, the shown page on one sheet, and the layout prints every page
  // again afterwards.
  EXPECT_TRUE(m_view->OnCmdMsg(kPrintCurrentPageCommand, false));
  EXPECT_EQ(m_runner.RunCount(), 1);
  SetCurrentPrinterSettings(nullptr);
  EXPECT_FALSE(m_document->GetPrintLayout().IsSinglePage());
  EXPECT_TRUE(m_boxes.texts.empty());
  EXPECT_EQ(ViewPrintedPages(output), 1);
}

TEST_F(ViewPrintCommandsTest, PrintPreviewShowsTheSheetsOfTheShownPage) {
  QPdfWriter device(QString::fromStdString((m_folder.path() / "unused.pdf").string()));
  device.setResolution(300);
  CKVPagedDevicePrinter printer(&device);
  SetCurrentPrinterSettings(&printer);
  m_view->SetCurrentPage(m_document->Model().GetPageAt(2));
  EXPECT_TRUE(m_view->OnCmdMsg(kPrintPreviewCommand, false));
  auto* preview = dynamic_cast<CKVPrintPreviewView*>(m_view->GetPrintPreview());
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->GetCurrentPage(), 3);
  // Close goes back to the drawing.
  preview->onClose();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(m_view->GetPrintPreview(), nullptr);
  SetCurrentPrinterSettings(nullptr);
}

// The preview's Print closes the preview and prints as the Print command does, through its dialog.
TEST_F(ViewPrintCommandsTest, PrintInThePreviewClosesItAndAsksAsPrintDoes) {
  QPdfWriter device(QString::fromStdString((m_folder.path() / "unused.pdf").string()));
  device.setResolution(300);
  CKVPagedDevicePrinter printer(&device);
  SetCurrentPrinterSettings(&printer);
  EXPECT_TRUE(m_view->OnCmdMsg(kPrintPreviewCommand, false));
  auto* preview = dynamic_cast<CKVPrintPreviewView*>(m_view->GetPrintPreview());
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->onPrint);
  EXPECT_EQ(m_runner.RunCount(), 0);
  preview->onPrint();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(m_view->GetPrintPreview(), nullptr);
  EXPECT_EQ(m_runner.RunCount(), 1);
  SetCurrentPrinterSettings(nullptr);
}

struct PreviewStartCase {
  const char* label;
  bool firstPageIsBackground;
  int32_t sheets;
  int32_t startSheet;  // for the third page of the document
};

// The preview starts on the sheet of the page the view shows, counted through the pages that
// print, and the frame's status bar shows "Page N" while it is up, then goes back to its panes.
TEST_F(ViewPrintCommandsTest, PreviewStartsOnTheShownPagesSheetAndNamesItInTheStatusBar) {
  QPdfWriter device(QString::fromStdString((m_folder.path() / "unused.pdf").string()));
  device.setResolution(300);
  CKVPagedDevicePrinter printer(&device);
  SetCurrentPrinterSettings(&printer);
  auto* status = new CKalvenStatusBar(m_view.get());
  status->SetIndicators();
  const PreviewStartCase cases[] = {
      {"every page prints", false, 3, 3},
      {"a background page first", true, 2, 2},
  };
  for (const PreviewStartCase& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.firstPageIsBackground) m_document->Model().SetPageIsBackground(0, true, false);
    ASSERT_EQ(m_document->Model().GetPageAt(0)->IsBackground(), c.firstPageIsBackground);
    m_view->SetCurrentPage(m_document->Model().GetPageAt(2));
    ASSERT_TRUE(m_view->OnCmdMsg(kPrintPreviewCommand, false));
    auto* preview = dynamic_cast<CKVPrintPreviewView*>(m_view->GetPrintPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), c.startSheet);
    EXPECT_TRUE(status->IsSimple());
    EXPECT_EQ(status->GetSimpleText(), u"Page " + std::u16string(1, static_cast<char16_t>(u'0' + c.startSheet)));
    // Next never goes past the last sheet that prints.
    EXPECT_TRUE(preview->OnCommand(kIdPreviewNext, 0));
    EXPECT_EQ(preview->GetCurrentPage(), c.sheets);
    EXPECT_TRUE(preview->OnCommand(kIdPreviewPrev, 0));
    EXPECT_EQ(status->GetSimpleText(), u"Page " + std::u16string(1, static_cast<char16_t>(u'0' + c.sheets - 1)));
    preview->onClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(status->IsSimple());
  }
  SetCurrentPrinterSettings(nullptr);
}

// The preview with the program's application object: the frame's bars make room for it while it
// is open, and it starts with as many sheets side by side as the setting says.
TEST_F(ViewPrintCommandsTest, PreviewHidesThePanelsWhileOpenAndStartsWithTheSettingsPageCount) {
  CKalvenstromApp app;
  QWidget panel(nullptr, Qt::Tool);
  panel.show();
  app.AddPanelBar(&panel);
  struct PreviewPagesCase {
    int32_t setting;
    int32_t shown;
    std::u16string buttonText;
  };
  for (const PreviewPagesCase& c : {PreviewPagesCase{0, 1, u"Two Pages"}, PreviewPagesCase{1, 1, u"Two Pages"},
                                    PreviewPagesCase{2, 2, u"One Page"}, PreviewPagesCase{7, 1, u"Two Pages"}}) {
    SCOPED_TRACE(c.setting);
    app.SetPreviewPages(c.setting);
    m_view->SetCurrentPage(m_document->Model().GetPageAt(1));
    ASSERT_TRUE(m_view->OnCmdMsg(kPrintPreviewCommand, false));
    auto* preview = dynamic_cast<CKVPrintPreviewView*>(m_view->GetPrintPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPagesShown(), c.shown);
    EXPECT_EQ(preview->GetCurrentPage(), 2) << "the sheet of the page the view shows";
    EXPECT_FALSE(panel.isVisible());

    // The one/two page button says in words what it does next.
    CKVSToolBar* bar = preview->GetToolBar();
    ASSERT_NE(bar, nullptr);
    CKVSToolbarButton* pages = bar->GetButton(bar->CommandToIndex(kIdPreviewNumPage));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->m_text, u"&One Page");
    EXPECT_TRUE(pages->m_showText);
    bar->OnUpdateCmdUI(preview, false);
    EXPECT_EQ(pages->m_text, c.buttonText);

    // Closed with the window's own close button, the preview gives the panels back.
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_view->GetPrintPreview(), nullptr);
    EXPECT_TRUE(panel.isVisible());
  }
}

}  // namespace
