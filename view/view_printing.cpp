// The drawing view's printing commands: Print with its dialog, the direct print of the command
// line, Print Current Page and Print Preview.
#include <QPointer>

#include <memory>

#include "app/startup/kalvenstrom_app.h"
#include "documents/kalven_doc.h"
#include "documents/printing/print_command.h"
#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/print_preview.h"
#include "model/document/document.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/app_bars.h"
#include "shell/message_box.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

constexpr char16_t kPreviewCommandFailed[] = u"Command failed.";

}  // namespace

namespace {

void RunPrintCommand(KVEditingContext& context, uint32_t command) {
  if (command == kCommandFilePrintPreview) {
    kvcmd::OnFilePrintPreview(context);
  } else if (command == kCommandPrintCurrentPage) {
    kvcmd::OnPrintCurrentPage(context);
  } else {
    kvcmd::OnFilePrint(context, command == kCommandFilePrintDirect);
  }
}

void UpdatePrintCommand(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(context.GetKalvenDoc() != nullptr); }

}  // namespace

std::vector<KVViewCommandRow> PrintCommandRows() {
  return {{kCommandFilePrint, kCommandFilePrintPreview, RunPrintCommand, UpdatePrintCommand},
          {kCommandPrintCurrentPage, kCommandPrintCurrentPage, RunPrintCommand, UpdatePrintCommand}};
}

void kvcmd::OnFilePrint(KVEditingContext& context, bool direct) {
  if (CKalvenDoc* document = context.GetKalvenDoc(); document != nullptr) {
    RunPrintCommand(*document, direct, context.GetWindow().window());
  }
}

void kvcmd::OnPrintCurrentPage(KVEditingContext& context) {
  CKalvenDoc* document = context.GetKalvenDoc();
  CKVPage* page = context.GetShownPage();
  if (document == nullptr || page == nullptr) return;
  CKVPrintLayout& layout = document->GetPrintLayout();
  layout.SetSinglePage(document->Model().GetPageIndex(page));
  RunPrintCommand(*document, true, context.GetWindow().window());
  layout.SetAllPages();
}

namespace {

// The frame's status bar shows the preview's page numbers as one text while the preview is up;
// its earlier mode comes back when the preview goes.
void ShowPreviewPageNumbers(CKVPrintPreviewView& preview, QWidget& frame) {
  CKalvenStatusBar* bar = nullptr;
  // The bar declares no meta-object of its own, so Qt's typed lookup cannot tell it apart.
  for (QWidget* child : frame.findChildren<QWidget*>()) {
    if ((bar = dynamic_cast<CKalvenStatusBar*>(child)) != nullptr) break;
  }
  if (bar == nullptr) return;
  const bool wasSimple = bar->IsSimple();
  bar->SetSimpleText(u"");
  bar->SetSimple(true);
  QPointer<CKalvenStatusBar> status(bar);
  preview.onPageNumber = [status](const std::u16string& text) {
    if (status) status->SetSimpleText(text);
  };
  QObject::connect(&preview, &QObject::destroyed, [status, wasSimple] {
    if (!status) return;
    status->SetSimpleText(u"");
    status->SetSimple(wasSimple);
  });
}

}  // namespace

void kvcmd::OnFilePrintPreview(KVEditingContext& context) {
  CKalvenDoc* document = context.GetKalvenDoc();
  if (document == nullptr) return;
  CKVPrintLayout& layout = document->GetPrintLayout();
  CKVPrinterSettings* printer = GetCurrentPrinterSettings();
  // Without a printer the sheets are shown on the paper a PDF file gets, as Print offers it.
  std::unique_ptr<CKVPdfPaper> paper;
  if (printer != nullptr) {
    layout.SetPrinter(printer, true);
  } else {
    paper = std::make_unique<CKVPdfPaper>(document->Model(), layout);
  }
  if (layout.GetSheetCount() <= 0) {
    KVMessageBox(kPreviewCommandFailed, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
    return;
  }
  // A window of the view's own, so that it goes when the view (and its document) goes.
  auto* preview = new CKVPrintPreviewView(document->Model(), layout, &context.GetWindow(),
                                          document->GetPrintBackgroundsSeparately());
  preview->KeepPaper(std::move(paper));
  preview->setWindowFlag(Qt::Window);
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->setWindowTitle(QStringLiteral("Print Preview"));
  // One or two sheets side by side as the setting says, no more than there are.
  CKalvenstromApp* app = GetKalvenstromApp();
  ShowPreviewPageNumbers(*preview, *context.GetWindow().window());
  preview->SetPagesShown(app != nullptr ? app->GetPreviewPages() : 1);
  if (CKVPage* page = context.GetShownPage()) preview->ShowDocumentPage(document->Model().GetPageIndex(page));
  // The frame's bars make room for the preview and come back when it goes, however it is closed.
  if (app != nullptr) {
    app->ShowToolBars(false);
    app->RestorePanelBars(false);
    QObject::connect(preview, &QObject::destroyed, [] {
      if (CKalvenstromApp* current = GetKalvenstromApp()) {
        current->ShowToolBars(true);
        current->RestorePanelBars(true);
      }
    });
  }
  QPointer<CKVPrintPreviewView> shown(preview);
  // The context lives as long as its view's window.
  QPointer<QWidget> view(&context.GetWindow());
  KVEditingContext* editing = &context;
  preview->onClose = [shown] {
    if (shown) shown->close();
  };
  preview->onPrint = [shown, view, editing] {
    if (shown) shown->close();
    if (view) kvcmd::OnFilePrint(*editing, false);
  };
  preview->resize(context.GetWindow().window()->size());
  preview->show();
  context.SetPrintPreview(preview);
}
