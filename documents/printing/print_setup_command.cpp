#include "documents/printing/print_setup_command.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <cmath>
#include <memory>

#include "documents/kalven_doc.h"
#include "documents/printing/system_printer.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "toolkit/modal_runner.h"

std::pair<int32_t, int32_t> PrinterPaperSize(const QPrinter& printer) {
  const QPageSize size = printer.pageLayout().pageSize();
  if (!size.isValid()) return {0, 0};
  const QSizeF millimetres = size.size(QPageSize::Millimeter);
  const auto tenths = [](double side) { return static_cast<int32_t>(std::lround(side * 10.0)); };
  return {tenths(millimetres.width()), tenths(millimetres.height())};
}

QPrinter& PageSetupPrinter(std::unique_ptr<QPrinter>& own) {
  if (auto* current = dynamic_cast<CKVSystemPrinter*>(GetCurrentPrinterSettings())) return current->GetPrinter();
  own = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *own;
}

bool RunPrintSetupCommand(CKalvenDoc* document, QWidget* parent) {
  std::unique_ptr<QPrinter> own;
  QPrinter* printer = &PageSetupPrinter(own);
  if (own != nullptr && document != nullptr) {
    // The dialog opens on the paper the document keeps.
    const CKVDocProps& props = document->Model().GetDocProps();
    const QPageSize stored(QSizeF(props.GetStoredPaperWidth() / 10.0, props.GetStoredPaperHeight() / 10.0),
                           QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (stored.isValid()) printer->setPageSize(stored);
  }
  QPageSetupDialog dialog(printer, parent);
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return false;
  if (document == nullptr) return true;
  CKVDocument& model = document->Model();
  CKVDocProps& props = model.GetDocProps();
  if (props.GetPageSizeKind() != CKVDocProps::kStoredPaper) return true;
  const auto [width, height] = PrinterPaperSize(*printer);
  // A paper the printer cannot name leaves the page as it is.
  if (width <= 0 || height <= 0) return true;
  if (width == props.GetStoredPaperWidth() && height == props.GetStoredPaperHeight()) return true;
  model.BeginUserAction(true);
  model.SetStoredPaperSize(width, height, true);
  model.EndUserAction(true);
  document->SetModifiedFlag(true);
  model.RedrawViews();
  return true;
}
