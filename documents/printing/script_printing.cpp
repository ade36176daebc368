/*
 * Prints the script editor's text, previews it and sets its page margins. Printing and preview
 * both build their pages with PagesFor from the editor's document and margins and a paint device,
 * which is the current printer or, without one, a PDF writer set up by SetUpPdf. Page setup
 * changes only the margins kept in the view, so they take effect the next time pages are built.
 * InstallScriptPrinting registers the handler through which the editor's commands arrive here.
 */
#include "documents/printing/script_printing.h"

#include <memory>

#include <QPageSetupDialog>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>

#include "documents/printing/pdf_file_dialog.h"
#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/print_setup_command.h"
#include "documents/printing/system_printer.h"
#include "platform/ui_host.h"
#include "scripteditor/rich_edit_view.h"
#include "scripteditor/script_text_pages.h"
#include "shell/message_box.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/modal_runner.h"

namespace {

// A PDF page without margins of its own: the editor's margins are the only ones.
constexpr int kScriptPdfResolution = 300;

// The device's size and resolution are read once, here, so its paper and margins must be final
// before the call.
std::unique_ptr<KVScriptTextPages> PagesFor(CKVRichEditView& view, QPagedPaintDevice& device) {
  return std::make_unique<KVScriptTextPages>(*view.GetControl()->document(), QSizeF(device.width(), device.height()),
                                             device.logicalDpiX(), view.GetPrintMargins());
}

void TellPrintFailure(const char16_t* cause) {
  KVMessageBox(cause, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
}

// Null both when no printer is current and when the current one has no device; callers treat the
// two alike.
QPagedPaintDevice* CurrentPrinterDevice() {
  CKVPrinterSettings* printer = GetCurrentPrinterSettings();
  return printer != nullptr ? printer->GetDevice() : nullptr;
}

// A4 at 300 dots per inch without margins gives a page about 2480 units wide (210 / 25.4 * 300).
// Must run before PagesFor measures the writer.
void SetUpPdf(QPdfWriter& pdf) {
  pdf.setResolution(kScriptPdfResolution);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

}  // namespace

bool PrintScriptText(CKVRichEditView& view) {
  if (QPagedPaintDevice* device = CurrentPrinterDevice()) {
    if (PagesFor(view, *device)->PrintOn(*device)) return true;
    TellPrintFailure(kPrintCouldNotStart);
    return false;
  }
  // Reached only without a printer device. Refusing here, or giving no path below, returns false
  // without a message, since the user chose it.
  if (KVMessageBox(kPrintNoPrinter, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion) !=
      kvplatform::kAnswerYes) {
    return false;
  }
  const std::u16string path = AskPdfPath(u"Script", {}, &view);
  if (path.empty()) return false;
  QPdfWriter pdf(QString::fromStdU16String(path));
  SetUpPdf(pdf);
  if (!PagesFor(view, pdf)->PrintOn(pdf)) {
    TellPrintFailure(kPrintCouldNotSave);
    return false;
  }
  return true;
}

namespace {

// The preview owns the pages it shows.
class KVScriptPreviewWindow : public CKVSPrintPreviewView {
 public:
  KVScriptPreviewWindow(std::unique_ptr<KVScriptTextPages> pages, QWidget* parent)
      : CKVSPrintPreviewView(nullptr, parent), m_pages(std::move(pages)) {
    // The base class is constructed before m_pages exists, so it starts without a source and gets
    // the pages only now.
    SetSource(m_pages.get());
  }

 private:
  std::unique_ptr<KVScriptTextPages> m_pages;
};

}  // namespace

QWidget* ShowScriptPrintPreview(CKVRichEditView& view) {
  // Without a printer the pages are shown on the paper a PDF file gets, as Print offers it.
  QPdfWriter paper(QStringLiteral("/dev/null"));
  // When the printer is missing, `device` points at `paper`, which is why that writer is declared
  // outside the branch.
  QPagedPaintDevice* device = CurrentPrinterDevice();
  if (device == nullptr) {
    SetUpPdf(paper);
    device = &paper;
  }
  // The pages take numbers from the device, not the device itself, so they can outlive `paper`,
  // which goes when this function returns.
  auto* preview = new KVScriptPreviewWindow(PagesFor(view, *device), &view);
  // A widget with a parent would otherwise be laid inside the editor; this makes it a window of
  // its own that still goes with the view.
  preview->setWindowFlag(Qt::Window);
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->setWindowTitle(QStringLiteral("Print Preview"));
  // The window deletes itself on closing and the editor may go first, so the callbacks hold
  // guarded pointers and test them before use.
  QPointer<QWidget> shown(preview);
  QPointer<CKVRichEditView> editor(&view);
  preview->onClose = [shown] {
    if (shown) shown->close();
  };
  preview->onPrint = [shown, editor] {
    // Closing schedules the deletion for later, so the callback can still go on to print.
    if (shown) shown->close();
    if (editor) PrintScriptText(*editor);
  };
  preview->resize(view.window()->size());
  preview->show();
  return preview;
}

bool RunScriptPageSetup(CKVRichEditView& view) {
  std::unique_ptr<QPrinter> own;
  QPrinter* printer = &PageSetupPrinter(own);
  // The dialog shows millimetres; the editor keeps twips.
  const QMargins twips = view.GetPrintMargins();
  // The converted value counts hundredths of a millimetre, hence the division by 100 for a margin
  // in millimetres.
  auto shown = [](int32_t value) { return TwipsToPageSetupUnits(value) / 100.0; };
  printer->setPageMargins(QMarginsF(shown(twips.left()), shown(twips.top()), shown(twips.right()), shown(twips.bottom())),
                          QPageLayout::Millimeter);
  QPageSetupDialog dialog(printer, &view);
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return false;
  const QMarginsF chosen = printer->pageLayout().margins(QPageLayout::Millimeter);
  // Adding 0.5 before the cut rounds to the nearest hundredth: 19.999 mm becomes 2000.4 and then
  // 2000, where plain truncation would give 1999.
  auto kept = [](double millimetres) { return PageSetupUnitsToTwips(static_cast<int32_t>(millimetres * 100.0 + 0.5)); };
  view.SetPrintMargins(QMargins(kept(chosen.left()), kept(chosen.top()), kept(chosen.right()), kept(chosen.bottom())));
  return true;
}

void InstallScriptPrinting() {
  // A command that is neither preview nor page setup prints.
  SetScriptPrintHandler([](CKVRichEditView& view, uint32_t command) {
    if (command == kCommandFilePrintPreview) {
      ShowScriptPrintPreview(view);
    } else if (command == kCommandPageSetup) {
      RunScriptPageSetup(view);
    } else {
      PrintScriptText(view);
    }
  });
}
