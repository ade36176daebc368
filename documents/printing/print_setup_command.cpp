#include "documents/printing/print_setup_command.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <cmath>
#include <memory>

#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/system_printer.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "toolkit/modal_runner.h"

namespace {

// The print setup's paper orientation: 1 portrait, 0 landscape.
constexpr int32_t kPageSetupPortrait = 1;
constexpr int32_t kPageSetupLandscape = 0;

// A printer made for the dialog opens on the paper and orientation the document keeps.
void ShowDocumentPaperOn(QPrinter& printer, const CKVDocProps& props) {
  const QPageSize stored(QSizeF(props.GetStoredPaperWidth() / 10.0, props.GetStoredPaperHeight() / 10.0),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  if (stored.isValid()) printer.setPageSize(stored);
  printer.setPageOrientation(props.GetStoredPaperOrientation() == kPageSetupPortrait ? QPageLayout::Portrait
                                                                                      : QPageLayout::Landscape);
}

// The paper and orientation chosen go into the document's print setup in one undo step; false
// when they are what it holds.
bool ApplyPageSetupToDocument(CKVDocument& model, int32_t width, int32_t height, bool portrait) {
  const CKVDocProps& props = model.GetDocProps();
  const int32_t orientation = portrait ? kPageSetupPortrait : kPageSetupLandscape;
  // A paper the printer cannot name leaves the paper as it is; the orientation still counts.
  const bool paperKnown = width > 0 && height > 0;
  const bool newPaper =
      paperKnown && (width != props.GetStoredPaperWidth() || height != props.GetStoredPaperHeight());
  const bool followsPrinter = props.GetPageSizeKind() == CKVDocProps::kStoredPaper;
  // Any value but 1 is landscape; only a change of side is a change.
  const bool turned = (props.GetStoredPaperOrientation() == kPageSetupPortrait) != portrait;
  const bool pageTurned = followsPrinter && (props.GetOrientation() == kPageSetupPortrait) != portrait;
  if (!newPaper && !turned && !pageTurned) return false;
  model.BeginUserAction(true);
  if (newPaper) model.SetStoredPaperSize(width, height, true);
  if (turned) model.SetPrintSetting(CKVDocument::PrintSetting::kPaperOrientation, orientation, true);
  // A page that follows the printer paper is turned with it, as its Page page shows.
  if (pageTurned) model.SetPageOrientation(orientation, true);
  model.EndUserAction(true);
  return true;
}

}  // namespace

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
  if (own != nullptr && document != nullptr) ShowDocumentPaperOn(*printer, document->Model().GetDocProps());
  QPageSetupDialog dialog(printer, parent);
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return false;
  if (document == nullptr) return true;
  const auto [width, height] = PrinterPaperSize(*printer);
  const bool portrait = printer->pageLayout().orientation() == QPageLayout::Portrait;
  if (!ApplyPageSetupToDocument(document->Model(), width, height, portrait)) return true;
  document->SetModifiedFlag(true);
  document->GetPrintLayout().Recalculate();
  document->Model().RedrawViews();
  return true;
}
