#include "formats/documents/printing/print_command.h"

#include "app/message_box.h"
#include "formats/documents/kalven_doc.h"
#include "formats/documents/printing/print_layout.h"
#include "platform/ui_host.h"

namespace {

bool ReportPrintFailure(const std::u16string& cause) {
  KVMessageBox(cause, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
  return false;
}

}  // namespace

bool PrintDocumentCommand(CKalvenDoc& document, const KVPrintJobOptions& options,
                          const KVPdfPathQuestion& askPdfPath) {
  CKVPrintLayout& layout = document.GetPrintLayout();
  CKVPrinterSettings* printer = GetCurrentPrinterSettings();
  std::u16string cause;
  if (printer != nullptr && printer->GetDevice() != nullptr) {
    layout.SetPrinter(printer, true);
    if (!PrintSheetsToDevice(*printer->GetDevice(), document.Model(), layout, options, &cause)) {
      return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
    }
    return true;
  }
  const int answer = KVMessageBox(kPrintNoPrinter, kvplatform::kMessageYesNo |
                                                       kvplatform::kMessageIconQuestion);
  if (answer != kvplatform::kAnswerYes || !askPdfPath) return false;
  const std::filesystem::path path = askPdfPath();
  if (path.empty()) return false;
  if (!PrintDocumentToPdf(document.Model(), layout, path, options, &cause)) {
    return cause == kPrintCancelled ? false : ReportPrintFailure(cause);
  }
  return true;
}
