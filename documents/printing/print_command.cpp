/*
 * Settles the printer, the options and the sheet range of a print job and runs it with the
 * printing window up. The entry points put the document's layout on the printer first, because
 * sheets are counted on that printer's paper, and then go through PrintOnDevice or, for a PDF
 * file, PrintDocumentToPdf. Failures travel up as text. The two interactive commands show that
 * text in a message box, except for a cancelled job, which ends quietly; PrintDocumentOnPrinter
 * hands it to its caller.
 */
#include "documents/printing/print_command.h"

#include <memory>

#include "dialogs/base/dialog_ids.h"
#include "documents/kalven_doc.h"
#include "documents/printing/pdf_file_dialog.h"
#include "documents/printing/print_dialog.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/printing_dialog.h"
#include "documents/printing/sheet_printer.h"
#include "documents/printing/system_printer.h"
#include "model/document/document.h"
#include "platform/ui_host.h"
#include "shell/message_box.h"

namespace {

// The result is false in every case, so a caller can report and return in one statement.
bool ReportPrintFailure(const std::u16string& cause) {
  KVMessageBox(cause, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
  return false;
}

// Settings can exist without a device. PrintOnDevice dereferences GetDevice() without asking, so
// the current printer has to pass this test first.
bool HasPrintDevice(const CKVPrinterSettings* printer) {
  return printer != nullptr && printer->GetDevice() != nullptr;
}

std::u16string PrinterShownName(const CKVPrinterSettings& printer) {
  const std::u16string name = printer.GetName();
  return name.empty() ? std::u16string(u"Default printer") : name;
}

std::u16string PrinterPortLine(const CKVPrinterSettings& printer) {
  const std::u16string port = printer.GetPort();
  return port.empty() ? std::u16string() : u"on " + port;
}

// Prints on the printer's device with the printing window up.
bool PrintOnDevice(CKVPrinterSettings& printer, CKalvenDoc& document, CKVPrintLayout& layout,
                   KVPrintJobOptions options, QWidget* parent, std::u16string* cause) {
  // `options` is a copy, so whatever Attach changes in it stays with this job. The printing window
  // is a local and stays up until the job has returned, whichever way it ended.
  printer.SetJobName(PrintJobName(document.GetTitle()));
  CKVPrintingDialog printing(parent, document.GetTitle(), PrinterShownName(printer),
                             PrinterPortLine(printer));
  printing.Attach(options);
  return PrintSheetsToDevice(*printer.GetDevice(), document.Model(), layout, options, cause);
}

// Prints on another printer than the layout's for one job; the layout's own comes back after.
bool PrintOnPrinterForOneJob(CKVPrinterSettings& printer, CKalvenDoc& document,
                             CKVPrintLayout& layout, const KVPrintJobOptions& options, QWidget* parent,
                             std::u16string* cause) {
  // Each UsePrinter is followed by Recalculate, so that the sheets fit the printer the layout is
  // on. A range picked in the print dialog was counted on the current printer's paper;
  // PrintSheetsToDevice clamps it to the sheets of this one, so 1 to 6 becomes 1 to 4 when only
  // four sheets come out here.
  CKVPrinterSettings* previous = layout.GetPrinter();
  layout.UsePrinter(&printer);
  layout.Recalculate();
  const bool printed = PrintOnDevice(printer, document, layout, options, parent, cause);
  // Must happen before the caller lets go of `printer`: both callers own it through a local
  // unique_ptr that dies soon after this returns.
  layout.UsePrinter(previous);
  layout.Recalculate();
  return printed;
}

bool PrintToChosenPdf(CKalvenDoc& document, KVPrintJobOptions options,
                      const std::filesystem::path& path, QWidget* parent) {
  // An empty path is the user's cancel in the file dialog, so it gets no message.
  if (path.empty()) return false;
  CKVPrintingDialog printing(parent, document.GetTitle(), kPrintToPdfEntry,
                             u"to " + path.filename().u16string());
  printing.Attach(options);
  std::u16string cause;
  // The layout is passed as it stands: PrintDocumentToPdf moves it to the PDF paper itself and
  // back again.
  if (!PrintDocumentToPdf(document.Model(), document.GetPrintLayout(), path, options, &cause)) {
    return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
  }
  return true;
}

// The printers the dialog offers: the current one first.
QStringList OfferedPrinters(const CKVPrinterSettings& current) {
  // The first entry is the shown name, which may be the "Default printer" label instead of a real
  // name. With B current among A, B and C the list is B, A, C.
  const QString first = QString::fromStdU16String(PrinterShownName(current));
  QStringList names{first};
  for (const QString& name : InstalledPrinterNames()) {
    if (name != first) names.push_back(name);
  }
  return names;
}

}  // namespace

bool PrintDocumentCommand(CKalvenDoc& document, const KVPrintJobOptions& options,
                          const KVPdfPathQuestion& askPdfPath, QWidget* parent) {
  CKVPrintLayout& layout = document.GetPrintLayout();
  CKVPrinterSettings* printer = GetCurrentPrinterSettings();
  std::u16string cause;
  if (HasPrintDevice(printer)) {
    layout.SetPrinter(printer, true);
    if (!PrintOnDevice(*printer, document, layout, options, parent, &cause)) {
      return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
    }
    return true;
  }
  const int answer = KVMessageBox(kPrintNoPrinter, kvplatform::kMessageYesNo |
                                                       kvplatform::kMessageIconQuestion);
  // The path is asked for only after Yes, so the file dialog follows the question. Without a
  // question function the answer leads nowhere and the command counts as cancelled.
  if (answer != kvplatform::kAnswerYes || !askPdfPath) return false;
  return PrintToChosenPdf(document, options, askPdfPath(), parent);
}

bool RunPrintCommand(CKalvenDoc& document, bool direct, QWidget* parent) {
  CKVPrintLayout& layout = document.GetPrintLayout();
  CKVPrinterSettings* current = GetCurrentPrinterSettings();
  const auto askPdf = [&document, parent] {
    return std::filesystem::path(AskPdfPath(document.GetTitle(), document.GetPathName(), parent));
  };
  KVPrintJobOptions options = DocumentPrintOptions(document);
  if (!HasPrintDevice(current)) {
    // The sheets are counted on the PDF paper, once the layout is on it.
    options.layoutRange = true;
    return PrintDocumentCommand(document, options, askPdf, parent);
  }
  // Has to precede the count: PrintableSheetRange reads the sheets from the layout, and these
  // depend on the printer's paper.
  layout.SetPrinter(current, true);
  const auto printPages =
      static_cast<int32_t>(BuildPrintPageList(document.Model(), options.backgroundsSeparately).size());
  const auto [minSheet, maxSheet] = PrintableSheetRange(layout, printPages);
  // An empty range comes back as {1, 0}. Stopping here keeps the dialog from opening with a
  // maximum below its minimum.
  if (maxSheet < minSheet) return ReportPrintFailure(kPrintNothingToPrint);
  options.fromSheet = minSheet;
  options.toSheet = maxSheet;
  if (direct || layout.IsSinglePage()) {
    std::u16string cause;
    if (!PrintOnDevice(*current, document, layout, options, parent, &cause)) {
      return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
    }
    return true;
  }
  const QStringList printers = OfferedPrinters(*current);
  CKVPrintDialog dialog(printers, minSheet, maxSheet, parent);
  if (dialog.DoModal() != kIdOk) return false;
  // The first sheet may be greater than the last one; the job then prints backwards.
  options.fromSheet = dialog.GetFromSheet();
  options.toSheet = dialog.GetToSheet();
  options.copies = dialog.GetCopies();
  if (dialog.IsPrintToPdf()) return PrintToChosenPdf(document, options, askPdf(), parent);
  std::u16string cause;
  bool printed = false;
  // The current printer is recognised by its list entry and used directly. Its entry may be the
  // "Default printer" label, which OpenSystemPrinter could not be expected to know as a name.
  if (dialog.GetPrinterName() == printers.front().toStdU16String()) {
    printed = PrintOnDevice(*current, document, layout, options, parent, &cause);
  } else {
    std::unique_ptr<CKVSystemPrinter> other = OpenSystemPrinter(dialog.GetPrinterName());
    if (other == nullptr) return ReportPrintFailure(kPrintCouldNotStart);
    printed = PrintOnPrinterForOneJob(*other, document, layout, options, parent, &cause);
  }
  if (!printed) return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
  return true;
}

bool PrintDocumentOnPrinter(CKalvenDoc& document, const std::u16string& printerName,
                            std::u16string* cause) {
  CKVPrintLayout& layout = document.GetPrintLayout();
  CKVPrinterSettings* current = GetCurrentPrinterSettings();
  // An empty name and the current printer's own name mean the same here. This branch leaves the
  // layout on the current printer, while the one for another printer puts the layout back after
  // the job.
  if (printerName.empty() || (current != nullptr && current->GetName() == printerName)) {
    if (!HasPrintDevice(current)) {
      if (cause != nullptr) *cause = kPrintNoPrinterFound;
      return false;
    }
    layout.SetPrinter(current, true);
    return PrintOnDevice(*current, document, layout, DocumentPrintOptions(document), nullptr, cause);
  }
  std::unique_ptr<CKVSystemPrinter> named = OpenSystemPrinter(printerName);
  if (named == nullptr) {
    if (cause != nullptr) *cause = u"There is no printer named \"" + printerName + u"\".";
    return false;
  }
  return PrintOnPrinterForOneJob(*named, document, layout, DocumentPrintOptions(document), nullptr, cause);
}
