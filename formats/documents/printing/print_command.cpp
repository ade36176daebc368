/*
 * Prints a document's sheets on the current printer, on another named printer or into a PDF file.
 * The menu path works out the sheet range and may show the print dialog; the path by printer name
 * shows no message box of its own and hands the failure text to its caller. They share the
 * document's one print layout, which is put on a printer before its sheets are counted or printed
 * on it. A cancelled job returns false without a message.
 */
#include "formats/documents/printing/print_command.h"

#include <memory>

#include "app/message_box.h"
#include "dialogs/base/dialog_ids.h"
#include "formats/documents/kalven_doc.h"
#include "formats/documents/printing/pdf_file_dialog.h"
#include "formats/documents/printing/print_dialog.h"
#include "formats/documents/printing/print_layout.h"
#include "formats/documents/printing/system_printer.h"
#include "model/document/document.h"
#include "platform/ui_host.h"

namespace {

bool ReportPrintFailure(const std::u16string& cause) {
  KVMessageBox(cause, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
  return false;
}

bool HasPrintDevice(const CKVPrinterSettings* printer) {
  return printer != nullptr && printer->GetDevice() != nullptr;
}

// Prints on another printer than the layout's for one job; the layout's own comes back after.
bool PrintOnPrinterForOneJob(CKVPrinterSettings& printer, CKVDocument& document,
                             CKVPrintLayout& layout, const KVPrintJobOptions& options,
                             std::u16string* cause) {
  // The layout is recalculated after each switch, so that its figures belong to the printer it is
  // on. The switch back happens whether or not the job succeeded, and before the caller destroys
  // its temporary printer. The printer passed in must have a device.
  CKVPrinterSettings* previous = layout.GetPrinter();
  layout.UsePrinter(&printer);
  layout.Recalculate();
  const bool printed = PrintSheetsToDevice(*printer.GetDevice(), document, layout, options, cause);
  layout.UsePrinter(previous);
  layout.Recalculate();
  return printed;
}

bool PrintToChosenPdf(CKalvenDoc& document, const KVPrintJobOptions& options,
                      const std::filesystem::path& path) {
  // An empty path means the user cancelled the file question, so nothing is reported.
  if (path.empty()) return false;
  std::u16string cause;
  if (!PrintDocumentToPdf(document.Model(), document.GetPrintLayout(), path, options, &cause)) {
    return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
  }
  return true;
}

// The printers the dialog offers: the current one first.
QStringList OfferedPrinters(const CKVPrinterSettings& current) {
  QString first = QString::fromStdU16String(current.GetName());
  // A printer without a name still needs a row, and it must stay first: RunPrintCommand recognises
  // the current printer by comparing with the front entry.
  if (first.isEmpty()) first = QStringLiteral("Default printer");
  QStringList names{first};
  for (const QString& name : InstalledPrinterNames()) {
    if (name != first) names.push_back(name);
  }
  return names;
}

}  // namespace

bool PrintDocumentCommand(CKalvenDoc& document, const KVPrintJobOptions& options,
                          const KVPdfPathQuestion& askPdfPath) {
  CKVPrintLayout& layout = document.GetPrintLayout();
  CKVPrinterSettings* printer = GetCurrentPrinterSettings();
  std::u16string cause;
  if (HasPrintDevice(printer)) {
    layout.SetPrinter(printer, true);
    if (!PrintSheetsToDevice(*printer->GetDevice(), document.Model(), layout, options, &cause)) {
      return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
    }
    return true;
  }
  const int answer = KVMessageBox(kPrintNoPrinter, kvplatform::kMessageYesNo |
                                                       kvplatform::kMessageIconQuestion);
  // The path is asked for only after Yes. An empty askPdfPath ends the command just as No does,
  // without calling it.
  if (answer != kvplatform::kAnswerYes || !askPdfPath) return false;
  return PrintToChosenPdf(document, options, askPdfPath());
}

bool RunPrintCommand(CKalvenDoc& document, bool direct, QWidget* parent) {
  CKVPrintLayout& layout = document.GetPrintLayout();
  CKVPrinterSettings* current = GetCurrentPrinterSettings();
  const auto askPdf = [&document, parent] {
    return std::filesystem::path(AskPdfPath(document.GetTitle(), parent));
  };
  KVPrintJobOptions options;
  if (!HasPrintDevice(current)) {
    // The sheets are counted on the PDF paper, once the layout is on it.
    options.layoutRange = true;
    return PrintDocumentCommand(document, options, askPdf);
  }
  // The layout has to be on the current printer before its sheet range is read. A maximum below
  // the minimum, for example 1 to 0, means there is no sheet to print.
  layout.SetPrinter(current, true);
  const auto [minSheet, maxSheet] = PrintableSheetRange(layout);
  if (maxSheet < minSheet) return ReportPrintFailure(kPrintNothingToPrint);
  options.fromSheet = minSheet;
  options.toSheet = maxSheet;
  // A direct print or a single page skips the dialog and prints the whole range with the default
  // options.
  if (direct || layout.IsSinglePage()) {
    std::u16string cause;
    if (!PrintSheetsToDevice(*current->GetDevice(), document.Model(), layout, options, &cause)) {
      return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
    }
    return true;
  }
  const QStringList printers = OfferedPrinters(*current);
  CKVPrintDialog dialog(printers, minSheet, maxSheet, parent);
  if (dialog.DoModal() != kIdOk) return false;
  options.fromSheet = dialog.GetFromSheet();
  options.toSheet = dialog.GetToSheet();
  options.copies = dialog.GetCopies();
  if (dialog.IsPrintToPdf()) return PrintToChosenPdf(document, options, askPdf());
  std::u16string cause;
  bool printed = false;
  // The comparison uses the list's front entry and not the printer's own name, since a nameless
  // printer is listed as "Default printer".
  if (dialog.GetPrinterName() == printers.front().toStdU16String()) {
    printed = PrintSheetsToDevice(*current->GetDevice(), document.Model(), layout, options, &cause);
  } else {
    // The opened printer lives only in this block; the layout is back on its own printer before it
    // goes.
    std::unique_ptr<CKVSystemPrinter> other = OpenSystemPrinter(dialog.GetPrinterName());
    if (other == nullptr) return ReportPrintFailure(kPrintCouldNotStart);
    printed = PrintOnPrinterForOneJob(*other, document.Model(), layout, options, &cause);
  }
  if (!printed) return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
  return true;
}

// An empty name means the current printer, and so does that printer's own name, which avoids
// opening it a second time. Where no printer is found, cause is filled only if the caller passed
// one.
bool PrintDocumentOnPrinter(CKalvenDoc& document, const std::u16string& printerName,
                            std::u16string* cause) {
  CKVPrintLayout& layout = document.GetPrintLayout();
  CKVPrinterSettings* current = GetCurrentPrinterSettings();
  if (printerName.empty() || (current != nullptr && current->GetName() == printerName)) {
    if (!HasPrintDevice(current)) {
      if (cause != nullptr) *cause = kPrintNoPrinterFound;
      return false;
    }
    layout.SetPrinter(current, true);
    return PrintSheetsToDevice(*current->GetDevice(), document.Model(), layout, KVPrintJobOptions{},
                               cause);
  }
  std::unique_ptr<CKVSystemPrinter> named = OpenSystemPrinter(printerName);
  if (named == nullptr) {
    if (cause != nullptr) *cause = u"There is no printer named \"" + printerName + u"\".";
    return false;
  }
  return PrintOnPrinterForOneJob(*named, document.Model(), layout, KVPrintJobOptions{}, cause);
}
