/*
 * Draws the sheets of a laid-out document on a paged device and wraps that for PDF files.
 * PrintSheetsToDevice is the common loop for printers and PDF: it settles the range, then draws
 * sheet by sheet, asking about cancellation in between. The layout is shared state and must be
 * recalculated for the target device before the loop counts its sheets. The PDF code therefore
 * moves the layout to a PDF writer's paper and puts the earlier printer back when it is done.
 */
#include "documents/printing/print_job.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <tuple>

#include "documents/kalven_doc.h"
#include "documents/printing/paged_device_printer.h"
#include "documents/printing/print_layout.h"
#include "documents/printing/sheet_printer.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"

namespace {

// PDF files are written at this many dots an inch, without unprintable margins.
constexpr int kPdfResolution = 600;

bool FailPrint(std::u16string* cause, const char16_t* text) {
  if (cause != nullptr) *cause = text;
  return false;
}

// Puts a layout back on the printer it used before, however printing ended.
class KVLayoutPrinterRestore {
 public:
  // Keeps the pointer, not a copy of the settings, so the earlier printer must outlive this
  // object. A layout that had no printer gets null back.
  explicit KVLayoutPrinterRestore(CKVPrintLayout& layout)
      : m_layout(layout), m_printer(layout.GetPrinter()) {}
  ~KVLayoutPrinterRestore() {
    m_layout.UsePrinter(m_printer);
    m_layout.Recalculate();
  }
  KVLayoutPrinterRestore(const KVLayoutPrinterRestore&) = delete;
  KVLayoutPrinterRestore& operator=(const KVLayoutPrinterRestore&) = delete;

 private:
  CKVPrintLayout& m_layout;
  CKVPrinterSettings* m_printer;
};

}  // namespace

int32_t PrintableSheetCount(const CKVPrintLayout& layout, int32_t printPages) {
  const int32_t sheets = layout.GetSheetCount();
  const int32_t pages = layout.GetPageCount();
  if (sheets <= 0 || pages <= 0 || printPages <= 0) return 0;
  // A fraction, because several pages may share a sheet. Eight sheets for four pages make 2 a
  // page, so three pages to print give 6 sheets; two sheets for four pages make 0.5, so two pages
  // give 1.
  const double perPage = static_cast<double>(sheets) / pages;
  return std::clamp(static_cast<int32_t>(perPage * printPages), 0, sheets);
}

std::pair<int32_t, int32_t> PrintableSheetRange(const CKVPrintLayout& layout, int32_t printPages) {
  const int32_t sheets = layout.GetSheetCount();
  const int32_t pages = layout.GetPageCount();
  // {1, 0} stands for an empty range: the last sheet lies before the first.
  if (sheets <= 0 || pages <= 0) return {1, 0};
  if (!layout.IsSinglePage()) return {1, PrintableSheetCount(layout, printPages)};
  // The sheets of one page, every page taking the same number of sheets.
  const double perPage = static_cast<double>(sheets) / pages;
  // The page counts from 0 here and sheets from 1. Twelve sheets for four pages make 3 a page, so
  // page 2 has sheets 7 to 9. With two sheets for four pages the last sheet of page 2 works out as
  // 1, below its first sheet 2, and the clamp raises it to 2.
  const int32_t first = std::min(static_cast<int32_t>(perPage * layout.GetFirstPage() + 1), sheets);
  const int32_t last = static_cast<int32_t>(first + perPage - 1);
  return {first, std::clamp(last, first, sheets)};
}

bool PrintSheetsToDevice(QPagedPaintDevice& device, CKVDocument& document, CKVPrintLayout& layout,
                         const KVPrintJobOptions& options, std::u16string* cause) {
  if (layout.GetSheetCount() > kMaxPrintSheets) return FailPrint(cause, kPrintTooManySheets);
  const std::vector<int32_t> pageList = BuildPrintPageList(document, options.backgroundsSeparately);
  const auto printPages = static_cast<int32_t>(pageList.size());
  const int32_t sheets = PrintableSheetCount(layout, printPages);
  if (sheets <= 0) return FailPrint(cause, kPrintNothingToPrint);
  int32_t from = std::clamp(options.fromSheet, 1, sheets);
  // A last sheet of 0 or less means up to the end.
  int32_t to = options.toSheet <= 0 ? sheets : std::clamp(options.toSheet, 1, sheets);
  // Replaces the requested range with the layout's own, for callers that could not count the
  // sheets before the layout was on its final paper.
  if (options.layoutRange) std::tie(from, to) = PrintableSheetRange(layout, printPages);
  if (to < 1 || from < 1) return FailPrint(cause, kPrintNothingToPrint);
  // Counts down when the range is reversed: 5 to 2 prints 5, 4, 3, 2 and stops on reaching 1. The
  // loop tests for inequality so that one condition serves both directions.
  const int32_t step = to < from ? -1 : 1;
  QPainter painter;
  // Beginning to paint starts the output, so it waits until the range is known to hold something.
  if (!painter.begin(&device)) return FailPrint(cause, kPrintCouldNotStart);
  bool firstSheet = true;
  // Repeats the whole range, so copies come out collated: 1, 2, 3, 1, 2, 3.
  for (int32_t copy = 0; copy < options.copies; ++copy) {
    for (int32_t sheet = from; sheet != to + step; sheet += step) {
      if (options.cancelled && options.cancelled()) {
        painter.end();
        return FailPrint(cause, kPrintCancelled);
      }
      if (options.sheetStarted) options.sheetStarted(sheet);
      // Beginning to paint has already opened the first page; another newPage there would put out
      // a blank one. The flag lives outside the copy loop, so a second copy starts on a new page.
      if (!firstSheet && !device.newPage()) {
        painter.end();
        return FailPrint(cause, kPrintCouldNotStart);
      }
      firstSheet = false;
      // Keeps the transform, clip and pens set for one sheet from carrying over to the next.
      painter.save();
      PrintSheet(painter, document, layout, pageList, sheet);
      painter.restore();
    }
  }
  // Some output errors surface only when the painter finishes, so its result decides whether the
  // job succeeded.
  if (!painter.end()) return FailPrint(cause, kPrintCouldNotSave);
  return true;
}

void PreparePdfPaper(QPdfWriter& writer, CKVPagedDevicePrinter& printer, CKVDocument& document) {
  // The printer metrics are worked out from this resolution, so it has to be set before the layout
  // is recalculated.
  writer.setResolution(kPdfResolution);
  writer.setCreator(QStringLiteral("Kalvenstrom Wirelattice"));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // A document that names no paper gets paper of its page's size rather than the writer's.
  const CKVDocProps& props = document.GetDocProps();
  if (props.GetStoredPaperWidth() <= 0 || props.GetStoredPaperHeight() <= 0) {
    const auto width = static_cast<int32_t>(document.GetPageWidth());
    const auto height = static_cast<int32_t>(document.GetPageHeight());
    // The paper is given upright, short side first, because orientation is a separate setting: a
    // page of 4200 by 2970 gets paper of 2970 by 4200. If the size is refused, the writer keeps
    // the paper it had.
    printer.SetPaperSize(std::min(width, height), std::max(width, height));
  }
}

// Holds the layout on PDF paper for as long as this object lives. The writer is there for its page
// layout and metrics, with m_nowhere as its output. The earlier printer is remembered before
// UsePrinter replaces it.
CKVPdfPaper::CKVPdfPaper(CKVDocument& document, CKVPrintLayout& layout)
    : m_writer(std::make_unique<QPdfWriter>(&m_nowhere)),
      m_printer(std::make_unique<CKVPagedDevicePrinter>(m_writer.get())),
      m_layout(layout),
      m_previous(layout.GetPrinter()) {
  PreparePdfPaper(*m_writer, *m_printer, document);
  m_layout.UsePrinter(m_printer.get());
  m_layout.Recalculate();
}

// The body runs before the members are destroyed, so the layout leaves m_printer while it still
// exists. The layout and the earlier printer must both outlive this object.
CKVPdfPaper::~CKVPdfPaper() {
  m_layout.UsePrinter(m_previous);
  m_layout.Recalculate();
}

bool PrintDocumentToPdf(CKVDocument& document, CKVPrintLayout& layout,
                        const std::filesystem::path& path, const KVPrintJobOptions& options,
                        std::u16string* cause) {
  if (path.empty() || !path.has_filename()) return FailPrint(cause, kPrintCouldNotSave);
  // The PDF is made in memory and written through the atomic save, so that an earlier file stays
  // whole and nothing but a regular file is ever replaced.
  QByteArray pdf;
  {
    // The end of this block destroys the writer and the buffer, so `pdf` is complete before it is
    // saved below.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    CKVPagedDevicePrinter pdfPrinter(&writer);
    PreparePdfPaper(writer, pdfPrinter, document);
    // Declared last and so destroyed first: the layout is off pdfPrinter before that goes away,
    // also when printing fails and returns early.
    KVLayoutPrinterRestore restore(layout);
    layout.UsePrinter(&pdfPrinter);
    layout.Recalculate();
    if (!PrintSheetsToDevice(writer, document, layout, options, cause)) return false;
  }
  std::string failure;
  if (SaveBytesAtomically(path.u16string(), pdf.constData(), static_cast<size_t>(pdf.size()), &failure))
    return true;
  if (cause != nullptr) *cause = std::u16string(kPrintCouldNotSave) + u" " + kvplatform::Utf8ToUtf16String(failure);
  return false;
}

bool PrintDocumentToPdf(CKalvenDoc& document, const std::filesystem::path& path,
                        std::u16string* cause) {
  return PrintDocumentToPdf(document.Model(), document.GetPrintLayout(), path,
                            DocumentPrintOptions(document), cause);
}

// Takes only the backgrounds setting from the document; range, copies and hooks keep their
// defaults for the caller to fill in.
KVPrintJobOptions DocumentPrintOptions(const CKalvenDoc& document) {
  KVPrintJobOptions options;
  options.backgroundsSeparately = document.GetPrintBackgroundsSeparately();
  return options;
}
