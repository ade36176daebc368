/*
 * Turns a document's page size, its print setup and the printer's metrics into a grid of pages per
 * sheet or of sheets per page, and answers which page, or which part of one, lands where.
 * Recalculate runs the steps in a fixed order, because later steps read members that earlier ones
 * set. The results rest on the signs of m_across and m_down: a positive value counts pages along
 * one sheet, -2 or less counts sheets along one page, and -1 or 0 means unknown. GetSheetPages,
 * GetTileRects and NextSheetBreak work from these numbers, the last with a cursor kept between
 * calls.
 */
#include "documents/printing/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "documents/documents_context.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"

namespace {

// A page beyond this many printer pixels a side (hundreds of metres) is taken as this size, so
// that a damaged page size cannot ask for millions of sheets.
constexpr int32_t kMaxPagePixels = 1 << 22;
// Both limits are percentages. The lower one keeps the division by the zoom in ReadMetrics away
// from zero.
constexpr double kMinPrintZoom = 1.0;
constexpr double kMaxPrintZoom = 10000.0;

// Rounds up, so 10 pages at 4 a sheet give 3. A divisor of zero or less gives 0, and the result
// saturates at the int32_t limits.
int32_t CeilDiv(int64_t a, int64_t b) {
  if (b <= 0) return 0;
  const int64_t q = a / b + (a % b != 0 ? 1 : 0);
  return static_cast<int32_t>(std::clamp<int64_t>(q, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Negative values become 0 and large ones saturate, so the callers' 64-bit products cannot wrap
// when stored.
int32_t ClampToInt(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// Drops the fraction. NaN, infinity, zero and negative lengths become 0, which the later steps
// take as an unknown size. The cap is applied while the value is still a double, because
// converting one outside the int32_t range is undefined.
int32_t TruncPixels(double value) {
  if (!std::isfinite(value) || value <= 0) return 0;
  return static_cast<int32_t>(std::min(value, static_cast<double>(kMaxPagePixels)));
}

// NaN is caught first because it compares false with both bounds and would pass through the clamp.
double SaneZoom(double percent) {
  if (!std::isfinite(percent)) return 100.0;
  return std::clamp(percent, kMinPrintZoom, kMaxPrintZoom);
}

// One dimension of a page spread over several sheets: where piece `piece` of `pieces` lies on
// its sheet and where it starts in the page. The source runs as long as the destination.
struct KVSpreadPiece {
  int32_t destStart = 0;
  int32_t destEnd = 0;
  int32_t sourceStart = 0;
};

// Neighbouring pieces meet without gap or overlap, and the last one ends at the page's end. With a
// page of 4800, sheets of 2500, margins of 50, printable 2400, offset 0 and free 100, piece 0 puts
// source 0 to 2450 at 0 to 2450, and piece 1 puts source 2450 to 4800 at 50 to 2400.
KVSpreadPiece SpreadPiece(int32_t piece, int32_t pieces, int32_t offset, int32_t marginBefore,
                          int32_t marginAfter, int32_t printable, int32_t sheet, int32_t free) {
  KVSpreadPiece result;
  if (piece == 0) {
    result.destStart = offset;
    result.sourceStart = 0;
  } else {
    result.destStart = marginBefore;
    result.sourceStart = piece * printable + marginBefore - offset;
  }
  result.destEnd = piece == pieces - 1 ? sheet + offset - free : sheet - marginAfter;
  return result;
}

}  // namespace

CKVPrinterSettings* GetCurrentPrinterSettings() { return DocumentsContext().currentPrinter; }
void SetCurrentPrinterSettings(CKVPrinterSettings* settings) { DocumentsContext().currentPrinter = settings; }

// The document and its properties record are kept by pointer, so they must outlive the layout.
// Without a document there is no record, Recalculate stops early and the tiling stays at -1,
// unknown.
CKVPrintLayout::CKVPrintLayout(CKVDocument* document) : m_document(document) {
  if (m_document != nullptr) {
    m_setup = &m_document->GetDocProps();
    m_pageCount = m_document->GetPageCount();
  }
  SetPrinter(GetCurrentPrinterSettings(), false);
  Recalculate();
}

// Needs a non-null record. Recalculate returns before its steps when there is none; code that can
// run outside it checks m_setup first.
CKVDocProps& CKVPrintLayout::Setup() const { return *m_setup; }

// Null keeps the present printer; UsePrinter is the way to take one away.
void CKVPrintLayout::SetPrinter(CKVPrinterSettings* settings, bool recalculate) {
  if (settings != nullptr) m_settings = settings;
  if (recalculate) Recalculate();
}

// Passing the record already in use returns at once, even with recalculate set, so edits inside
// that record need a call to Recalculate. A real change also picks up the current printer, if
// there is one.
void CKVPrintLayout::SetPageSetup(CKVDocProps* setup, bool recalculate) {
  if (setup == nullptr && m_document != nullptr) setup = &m_document->GetDocProps();
  if (setup == m_setup) return;
  m_setup = setup;
  if (GetCurrentPrinterSettings() != nullptr) m_settings = GetCurrentPrinterSettings();
  if (recalculate) Recalculate();
}

// 1 is portrait; any other value is landscape.
void CKVPrintLayout::SetOrientation(int32_t orientation, bool recalculate) {
  if (m_settings == nullptr) return;
  m_settings->SetPortrait(orientation == 1);
  if (recalculate) Recalculate();
}

bool CKVPrintLayout::IsPortrait() const { return m_settings == nullptr || m_settings->IsPortrait(); }

// (0, 0) without metrics; ComputePageSize then gets a page of size 0 and the tiling becomes 0.
std::pair<double, double> CKVPrintLayout::GetPrinterResolution() const {
  KVPrinterMetrics metrics;
  if (m_settings == nullptr || !m_settings->GetMetrics(metrics)) return {0.0, 0.0};
  return {metrics.dpiX, metrics.dpiY};
}

std::pair<int32_t, int32_t> CKVPrintLayout::GetPaperSize() const {
  if (m_settings == nullptr) return {0, 0};
  return m_settings->GetPaperSize();
}

// False covers a missing printer, a size that is not positive and a refusal by the printer alike;
// SyncPaperAndOrientation answers each by looking at the printer's own paper.
bool CKVPrintLayout::SetPaperSize(int32_t width, int32_t height) {
  if (m_settings == nullptr || width <= 0 || height <= 0) return false;
  return m_settings->SetPaperSize(width, height);
}

// 0 fills rows from the left, 1 fills columns from the top, 2 and 3 do the same starting from the
// right column. A stored value outside this range counts as 0.
int32_t CKVPrintLayout::Order() const {
  const int32_t order = m_setup != nullptr ? Setup().GetPrintLayout().placementMethod : 0;
  return order >= 0 && order <= 3 ? order : 0;
}

void CKVPrintLayout::SyncPaperAndOrientation() {
  // Without a printer there is nothing to agree with: the document keeps its paper and its
  // orientation rather than losing them to an absent printer.
  if (m_setup == nullptr || m_settings == nullptr) return;
  CKVDocProps& setup = Setup();
  if (!SetPaperSize(setup.GetStoredPaperWidth(), setup.GetStoredPaperHeight())) {
    // A printer that reports no paper leaves the document's paper as it is.
    const auto [width, height] = GetPaperSize();
    // This writes to the document's record, so a recalculation can change the stored paper.
    if (width > 0 && height > 0) setup.SetStoredPaperSize(width, height);
  }
  // The sheet is turned when the print setup turns the paper (Print Page Setup, the Print page)
  // and when the page itself lies landscape, so that such a page is not cut over upright sheets.
  const bool portrait = setup.GetStoredPaperOrientation() == 1 && setup.GetOrientation() == 1;
  m_settings->SetPortrait(portrait);
  m_orientation = portrait ? 1 : 2;
}

// Keeps the earlier measures when the printer gives none. The physical size stays in unscaled
// pixels, for the comparison with the page in ComputePageSize.
void CKVPrintLayout::ReadMetrics() {
  KVPrinterMetrics metrics;
  if (m_settings == nullptr || !m_settings->GetMetrics(metrics)) return;
  const double z = SaneZoom(m_printZoom);
  // Dividing by the zoom enlarges the sheet instead of shrinking the page: at 50 % a sheet 4800
  // pixels wide becomes 9600 units, so twice as many pages fit across it.
  const auto scaled = [z](int32_t v) { return TruncPixels(static_cast<double>(v) * 100.0 / z); };
  m_physicalWidth = metrics.physicalWidth;
  m_physicalHeight = metrics.physicalHeight;
  m_sheetWidth = scaled(metrics.physicalWidth);
  m_sheetHeight = scaled(metrics.physicalHeight);
  m_printableWidth = scaled(metrics.printableWidth);
  m_printableHeight = scaled(metrics.printableHeight);
  m_marginLeft = scaled(metrics.offsetX);
  m_marginTop = scaled(metrics.offsetY);
}

// Refreshes only what ReadMetrics sets. The right and bottom margins, the rectangles, the tiling
// and the offsets keep their values until their own steps run.
void CKVPrintLayout::SetPrintZoom(double percent) {
  m_printZoom = SaneZoom(percent);
  ReadMetrics();
}

void CKVPrintLayout::ComputePageSize() {
  double width = 0.0;
  double height = 0.0;
  // The document's page size applies only while its own record is in use; any other record brings
  // its own size.
  if (m_document != nullptr && m_setup == &m_document->GetDocProps()) {
    width = m_document->GetPageWidth();
    height = m_document->GetPageHeight();
  } else if (m_setup != nullptr) {
    const KV_DPOINT size = Setup().GetPageSize(true);
    width = size.x;
    height = size.y;
  }
  // Page lengths are in 0.1 mm, 254 to the inch: 2100 at 600 dpi gives 4960.6, cut to 4960.
  m_pageWidth = TruncPixels(width * m_resolutionX / 254.0);
  m_pageHeight = TruncPixels(height * m_resolutionY / 254.0);
  // A page within 1/300 inch of the paper is printed as exactly the paper.
  const int32_t toleranceX = static_cast<int32_t>(m_resolutionX / 300.0);
  // At 600 dpi the tolerance is 2 pixels, so a page of 4960 on paper of 4961 becomes 4961. Without
  // this, rounding alone could make a page count as larger than its sheet and spread it over two.
  const int32_t toleranceY = static_cast<int32_t>(m_resolutionY / 300.0);
  if (std::abs(m_physicalWidth - m_pageWidth) <= std::abs(toleranceX)) m_pageWidth = m_physicalWidth;
  if (std::abs(m_physicalHeight - m_pageHeight) <= std::abs(toleranceY)) {
    m_pageHeight = m_physicalHeight;
  }
}

// Size type 1 uses the stored zoom, 2 fits one page onto a chosen number of sheets, and any other
// value prints at 100 %. Each path goes through SetPrintZoom, so the sheet measures are read again
// at the final zoom.
void CKVPrintLayout::ApplyPrintSize() {
  const CKVDocProps::PrintLayout& print = Setup().GetPrintLayout();
  switch (print.sizeType) {
    case 1:
      SetPrintZoom(print.zoom);
      return;
    case 2: {
      // The page is kept at 100 %, so the printable area must be too before the two are compared.
      SetPrintZoom(100.0);
      // On an upright printable area 2 and 8 sheets are laid out wider than high, on a wide one
      // higher than wide.
      const bool narrow = m_printableWidth < m_printableHeight;
      int32_t across = 1;
      int32_t down = 1;
      switch (print.layoutInteger) {
        case 2:
          across = narrow ? 2 : 1;
          down = narrow ? 1 : 2;
          break;
        case 4:
          across = down = 2;
          break;
        case 8:
          across = narrow ? 4 : 2;
          down = narrow ? 2 : 4;
          break;
        case 16:
          across = down = 4;
          break;
        default:
          break;
      }
      if (m_pageWidth <= 0 || m_pageHeight <= 0) return;
      // The tighter direction decides, so the whole page fits. A page of 4960 x 7016 on 2 x 2
      // sheets of printable 4800 x 6800 gives min(9600 / 4960, 13600 / 7016), about 1.935, or
      // 193.5 %.
      const double zoom = std::min(static_cast<double>(m_printableWidth) * across / m_pageWidth,
                                   static_cast<double>(m_printableHeight) * down / m_pageHeight);
      SetPrintZoom(zoom * 100.0);
      return;
    }
    default:
      SetPrintZoom(100.0);
      return;
  }
}

// The right and bottom margins are what remains of the sheet, so margins and printable area add up
// to it exactly despite the truncation in ReadMetrics. Runs after ApplyPrintSize, which changes
// all the inputs.
void CKVPrintLayout::ComputeMargins() {
  m_marginRight = m_sheetWidth - m_marginLeft - m_printableWidth;
  m_marginBottom = m_sheetHeight - m_marginTop - m_printableHeight;
  // The origin is the corner of the printable area, which puts the sheet's own corner at negative
  // coordinates.
  m_sheetRect = {-static_cast<double>(m_marginLeft), -static_cast<double>(m_marginTop),
                 static_cast<double>(m_sheetWidth - m_marginLeft),
                 static_cast<double>(m_sheetHeight - m_marginTop)};
  m_printableRect = {0.0, 0.0, static_cast<double>(m_printableWidth),
                     static_cast<double>(m_printableHeight)};
}

// True when the page is wider than the sheet, or when at least two whole pages fit side by side
// and there is more than one page. The integer division makes a sheet 1.9 pages wide count as 1.
bool CKVPrintLayout::NeedsTilingAcross() const {
  if (m_pageWidth <= 0) return false;
  return (m_sheetWidth / m_pageWidth > 1 && m_pageCount > 1) || m_sheetWidth < m_pageWidth;
}

bool CKVPrintLayout::NeedsTilingDown() const {
  if (m_pageHeight <= 0) return false;
  return (m_sheetHeight / m_pageHeight > 1 && m_pageCount > 1) || m_sheetHeight < m_pageHeight;
}

bool CKVPrintLayout::IsPageLargerThanSheet() const {
  if (m_pageWidth <= 0 || m_pageHeight <= 0) return false;
  return m_sheetWidth < m_pageWidth || m_sheetHeight < m_pageHeight;
}

// Adjusts the user's choices in the properties record to what is possible. It must run before
// ComputeTiling, which reads both fields.
void CKVPrintLayout::ChooseArrangement() {
  CKVDocProps::PrintLayout& print = Setup().GetPrintLayout();
  if (IsPageLargerThanSheet()) print.usePlacing = 1;
  const bool across = NeedsTilingAcross();
  const bool down = NeedsTilingDown();
  if (!across && !down) print.usePlacing = 0;
  // With only one direction to tile, the order follows from it; with both, the stored order
  // stands.
  if (across && !down) {
    print.placementMethod = 0;
  } else if (down && !across) {
    print.placementMethod = 1;
  }
}

void CKVPrintLayout::ComputeTiling() {
  // Unknown printable area: GetGrid and GetSpan treat -1 as a single cell, and ComputeSheetCount
  // counts one sheet for each page.
  if (m_printableWidth == 0 || m_printableHeight == 0) {
    m_across = m_down = -1;
    return;
  }
  if (m_pageWidth == 0 || m_pageHeight == 0) {
    m_across = m_down = 0;
    return;
  }
  const bool tiling = m_setup != nullptr && Setup().GetPrintLayout().usePlacing != 0;
  const int32_t order = Order();
  const int32_t pages = std::max(m_pageCount, 1);
  // The page less both outer margins is shared out over printable widths. As it is wider than the
  // sheet, at least two pieces result, which keeps -1 free to mean unknown.
  if (m_sheetWidth < m_pageWidth) {
    m_across = -CeilDiv(int64_t{m_pageWidth} - m_marginLeft - m_marginRight, m_printableWidth);
  } else if (!tiling) {
    m_across = 1;
  } else if (order == 0) {
    // For 5 pages and room for 3 x 4, order 0 fills the width first and gives 3 across and 2 down;
    // order 1 fills the height first and gives 2 across and 4 down.
    m_across = std::min(m_sheetWidth / m_pageWidth, pages);
  } else {
    const int32_t rows = m_sheetHeight > m_pageHeight ? m_sheetHeight / m_pageHeight : 1;
    m_across = std::min({m_sheetWidth / m_pageWidth, CeilDiv(pages, rows), pages});
  }
  if (m_sheetHeight < m_pageHeight) {
    m_down = -CeilDiv(int64_t{m_pageHeight} - m_marginTop - m_marginBottom, m_printableHeight);
  } else if (!tiling) {
    m_down = 1;
  } else if (order == 1) {
    m_down = std::min(m_sheetHeight / m_pageHeight, pages);
  } else {
    const int32_t columns = m_sheetWidth > m_pageWidth ? m_sheetWidth / m_pageWidth : 1;
    m_down = std::min({m_sheetHeight / m_pageHeight, CeilDiv(pages, columns), pages});
  }
}

// Also refreshes the tiling and replaces the stored sheet count, even when asked about another
// number of pages.
int32_t CKVPrintLayout::ComputeSheetCount(int32_t pageCount) {
  ComputeTiling();
  m_sheetCount = 0;
  if (m_across == 0 || m_down == 0) return 0;
  const int64_t n = pageCount == -1 ? m_pageCount : std::max(pageCount, 0);
  // Pages are grouped or multiplied across first, then down: 5 pages on a 3 x 2 grid give 2 rows
  // and 1 sheet, while 5 pages spread over 2 x 2 sheets each give 10, then 20.
  const int64_t s = m_across > 0 ? CeilDiv(n, m_across) : n * std::abs(int64_t{m_across});
  m_sheetCount = ClampToInt(m_down > 0 ? CeilDiv(s, m_down) : s * std::abs(int64_t{m_down}));
  return m_sheetCount;
}

void CKVPrintLayout::ComputeJustification() {
  const int64_t across = m_across;
  const int64_t down = m_down;
  if (m_sheetWidth < m_pageWidth) {
    m_usedWidth = m_pageWidth;
    // The tiling is negative here, so this is the width of the sheets joined with their inner
    // margins overlapping: two sheets of 2500 with 100 of margins each make 5000 - 100 = 4900.
    m_extentWidth = ClampToInt((int64_t{m_marginLeft} + m_marginRight) * (across + 1) -
                               int64_t{m_sheetWidth} * across);
  } else {
    m_extentWidth = m_sheetWidth;
    m_usedWidth = ClampToInt(int64_t{m_pageWidth} * across);
  }
  if (m_sheetHeight < m_pageHeight) {
    m_usedHeight = m_pageHeight;
    m_extentHeight = ClampToInt((int64_t{m_marginTop} + m_marginBottom) * (down + 1) -
                                int64_t{m_sheetHeight} * down);
  } else {
    m_extentHeight = m_sheetHeight;
    m_usedHeight = ClampToInt(int64_t{m_pageHeight} * down);
  }
  m_freeWidth = m_extentWidth - m_usedWidth;
  m_freeHeight = m_extentHeight - m_usedHeight;
  const int32_t justification = Setup().GetPrintLayout().justification;
  // A value outside the nine positions leaves the offsets as they were.
  if (justification < 0 || justification > 8) return;
  // The positions run row by row through a 3 x 3 grid: 0 is top left, 4 the centre, 8 bottom
  // right.
  const int32_t column = justification % 3;
  const int32_t row = justification / 3;
  m_offsetX = column == 0 ? 0 : column == 1 ? m_freeWidth / 2 : m_freeWidth;
  m_offsetY = row == 0 ? 0 : row == 1 ? m_freeHeight / 2 : m_freeHeight;
}

// Takes the page count afresh, so it must be called after pages are added or removed. An early
// return leaves the earlier results in place.
void CKVPrintLayout::Recalculate() {
  if (m_document != nullptr) m_pageCount = m_document->GetPageCount();
  if (m_setup == nullptr) return;
  SyncPaperAndOrientation();
  ReadMetrics();
  if (m_sheetWidth == 0 || m_sheetHeight == 0) return;
  const auto [paperWidth, paperHeight] = GetPaperSize();
  if (paperWidth <= 0 || paperHeight <= 0) return;
  SyncPaperAndOrientation();
  std::tie(m_resolutionX, m_resolutionY) = GetPrinterResolution();
  // Needs the resolution and the physical size, and must precede ApplyPrintSize, which fits the
  // zoom to the page.
  ComputePageSize();
  ApplyPrintSize();
  ComputeMargins();
  ChooseArrangement();
  ComputeSheetCount(-1);
  ComputeJustification();
}

// Sheets count from 0. Both ends are inclusive, and a sheet past the end yields last below first,
// an empty range: with 5 pages on a 2 x 2 grid, sheet 1 gives (4, 4) and sheet 2 gives (8, 4).
std::pair<int32_t, int32_t> CKVPrintLayout::GetSheetPages(int32_t sheet) const {
  const int32_t a = m_across;
  const int32_t d = m_down;
  if (a == 0 || d == 0 || sheet < 0) return {0, -1};
  const int64_t absA = std::abs(int64_t{a});
  const int64_t absD = std::abs(int64_t{d});
  int64_t first = 0;
  int64_t last = 0;
  if (a <= 0 && d <= 0) {
    first = last = sheet / absA / absD;
  } else if (a <= 0) {
    // A row of pages spread across and stacked down shares its sheets: with -2 across and 3 down,
    // sheets 0 and 1 both hold pages 0 to 2.
    first = d * (sheet / absA);
    last = first + d - 1;
  } else if (d <= 0) {
    first = a * (sheet / absD);
    last = first + a - 1;
  } else {
    first = int64_t{a} * d * sheet;
    last = first + int64_t{a} * d - 1;
  }
  last = std::min<int64_t>(last, m_pageCount - 1);
  return {ClampToInt(first), static_cast<int32_t>(last)};
}

std::pair<int32_t, int32_t> CKVPrintLayout::GetGrid() const {
  return {std::max(m_across, 1), m_down < 2 ? 1 : m_down};
}

// Sheets per page in each direction; the unknown tiling of -1 gives 1.
std::pair<int32_t, int32_t> CKVPrintLayout::GetSpan() const {
  return {m_across <= -2 ? -m_across : 1, m_down <= -2 ? -m_down : 1};
}

std::pair<int32_t, int32_t> CKVPrintLayout::GetSheetSize(bool physical) const {
  if (physical) return {m_sheetWidth, m_sheetHeight};
  return {m_printableWidth, m_printableHeight};
}

void CKVPrintLayout::GetTileRects(int32_t sheet, int32_t page, KVTileRect& destination,
                                  KVTileRect& source, bool downFirst) const {
  destination = KVTileRect{};
  source = KVTileRect{};
  if (m_across == 0 || m_down == 0) return;
  // The page's place among those on this sheet; the page must lie in the range GetSheetPages
  // gives.
  const int32_t k = page - GetSheetPages(sheet).first;
  const auto [columns, rows] = GetGrid();
  const int32_t order = Order();
  int32_t column = 0;
  int32_t row = 0;
  // On a grid of 3 columns and 2 rows, place 4 is column 1, row 1 when filling rows, and column 2,
  // row 0 when filling columns.
  if (order == 1 || order == 3) {
    column = k / rows;
    row = k % rows;
  } else {
    column = k % columns;
    row = k / columns;
  }
  if (order == 2 || order == 3) column = columns - column - 1;

  // Horizontally: a cell of several pages across, or a piece of a page spread across.
  const auto placeCell = [](int32_t cell, int32_t size, int32_t offset, int32_t& destStart,
                            int32_t& destEnd, int32_t& sourceStart, int32_t& sourceEnd) {
    destStart = cell * size + offset;
    destEnd = destStart + size;
    sourceStart = 0;
    sourceEnd = size;
  };
  int32_t columnPiece = 0;
  int32_t rowPiece = 0;
  if (m_across < 0 && m_down < 0) {
    const int32_t spanA = -m_across;
    const int32_t spanD = -m_down;
    // The sheet's number within its page. For a span of 2 x 3, the value 3 is column 1, row 0
    // going down first, and column 1, row 1 going across first.
    const int32_t q = sheet % (spanA * spanD);
    if (downFirst && order != 0) {
      columnPiece = q / spanD;
      rowPiece = q % spanD;
    } else {
      columnPiece = q % spanA;
      rowPiece = q / spanA;
    }
  } else if (m_across < 0) {
    columnPiece = sheet % -m_across;
  } else if (m_down < 0) {
    rowPiece = sheet % -m_down;
  }
  if (m_across > 0) {
    placeCell(column, m_pageWidth, m_offsetX, destination.left, destination.right, source.left,
              source.right);
  } else {
    const KVSpreadPiece piece = SpreadPiece(columnPiece, -m_across, m_offsetX, m_marginLeft,
                                            m_marginRight, m_printableWidth, m_sheetWidth,
                                            m_freeWidth);
    destination.left = piece.destStart;
    destination.right = piece.destEnd;
    source.left = piece.sourceStart;
    // The source is as long as the destination, so a piece is not scaled within layout units.
    source.right = piece.sourceStart + (piece.destEnd - piece.destStart);
  }
  if (m_down > 0) {
    placeCell(row, m_pageHeight, m_offsetY, destination.top, destination.bottom, source.top,
              source.bottom);
  } else {
    const KVSpreadPiece piece = SpreadPiece(rowPiece, -m_down, m_offsetY, m_marginTop,
                                            m_marginBottom, m_printableHeight, m_sheetHeight,
                                            m_freeHeight);
    destination.top = piece.destStart;
    destination.bottom = piece.destEnd;
    source.top = piece.sourceStart;
    source.bottom = piece.sourceStart + (piece.destEnd - piece.destStart);
  }
}

void CKVPrintLayout::SetAllPages() { m_firstPage = m_lastPage = -1; }

void CKVPrintLayout::SetSinglePage(int32_t page) { m_firstPage = m_lastPage = page; }

// Walks columns first, then rows, with m_breakColumn and m_breakRow as the cursor. Start with
// restart set, then call without it until it returns false.
bool CKVPrintLayout::NextSheetBreak(int32_t page, bool restart, std::array<double, 8>& rects) {
  rects.fill(0.0);
  if (m_across == 0 || m_across == -1 || m_down == 0 || m_down == -1) return false;
  if (restart) m_breakColumn = m_breakRow = 0;
  const int32_t spanA = std::abs(m_across);
  const int32_t spanD = std::abs(m_down);
  if (m_breakRow >= spanD) return false;
  const int32_t order = Order();
  double x0 = 0;
  double x1 = 0;
  double x2 = 0;
  double x3 = 0;
  double y0 = 0;
  double y1 = 0;
  double y2 = 0;
  double y3 = 0;
  bool columnsDone = false;
  bool rowsDone = false;
  if (m_across < 1) {
    // Inner margins are left out so that neighbours share an edge: with printable 2400, margins 50
    // and offset 0, the first sheet runs from 0 to 2450 and the second of two from 2450 to 4900.
    x0 = static_cast<double>(m_printableWidth) * m_breakColumn - m_offsetX +
         (m_breakColumn > 0 ? m_marginLeft : 0);
    x2 = x0 + (m_breakColumn == 0 ? m_marginLeft : 0);
    x3 = x1 = x2 + m_printableWidth;
    if (m_breakColumn == spanA - 1) x1 += m_marginRight;
  } else {
    // The page's column on its sheet, which must follow the same order as GetTileRects.
    int32_t g = order == 1 || order == 3 ? (page / std::max(m_down, 1)) % m_across : page % m_across;
    if (order == 2 || order == 3) g = m_across - 1 - g;
    // The sheet's left edge as seen from the page, hence the negated offset and the widths of the
    // pages before it.
    x0 = -static_cast<double>(m_offsetX) - static_cast<double>(g) * m_pageWidth;
    x1 = x0 + m_extentWidth;
    x2 = x0 + m_marginLeft;
    x3 = x1 - m_marginRight;
    columnsDone = true;
  }
  if (m_down < 1) {
    y0 = static_cast<double>(m_printableHeight) * m_breakRow - m_offsetY +
         (m_breakRow > 0 ? m_marginTop : 0);
    y2 = y0 + (m_breakRow == 0 ? m_marginTop : 0);
    y3 = y1 = y2 + m_printableHeight;
    if (m_breakRow == spanD - 1) y1 += m_marginBottom;
  } else {
    const int32_t r = order == 0 || order == 2 ? (page / std::max(m_across, 1)) % m_down
                                               : page % m_down;
    y0 = -static_cast<double>(m_offsetY) - static_cast<double>(r) * m_pageHeight;
    y1 = y0 + m_extentHeight;
    y2 = y0 + m_marginTop;
    y3 = y1 - m_marginBottom;
    rowsDone = true;
  }
  // Converts to 0.1 mm and cuts to whole millimetres towards zero: 4960 pixels at 600 dpi are
  // 2099.7, which becomes 2090.
  const auto toModel = [](double v, double resolution) {
    if (resolution <= 0) return 0.0;
    return std::trunc(v * 254.0 / resolution * 0.1) * 10.0;
  };
  x0 = toModel(x0, m_resolutionX);
  x1 = toModel(x1, m_resolutionX);
  x2 = toModel(x2, m_resolutionX);
  x3 = toModel(x3, m_resolutionX);
  y0 = toModel(y0, m_resolutionY);
  y1 = toModel(y1, m_resolutionY);
  y2 = toModel(y2, m_resolutionY);
  y3 = toModel(y3, m_resolutionY);
  // Two sheets meeting at one line are drawn a little apart.
  if (m_breakColumn > 0 && x0 == x2) {
    x0 -= 3;
    x2 += 3;
  }
  if (m_breakRow > 0 && y0 == y2) {
    y0 -= 3;
    y2 += 3;
  }
  rects = {x0, y0, x1, y1, x2, y2, x3, y3};
  // A page that does not spread in a direction has one sheet there, so the cursor is moved to the
  // end of that direction.
  if (columnsDone) m_breakColumn = spanA;
  if (rowsDone) m_breakRow = spanD - 1;
  if (m_breakColumn + 1 < spanA) {
    ++m_breakColumn;
  } else {
    m_breakColumn = 0;
    ++m_breakRow;
  }
  return true;
}

void CKVPrintLayout::ClearTiles() { m_breakColumn = m_breakRow = 0; }
