// The printer's sheet edges over the shown page, when the document shows page breaks: each sheet
// the page is printed on gets four strips between its paper edge and its printable area.
#include <QPainter>

#include <array>
#include <cmath>

#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "model/base/view_options.h"
#include "model/document/document.h"
#include "view/kalven_view.h"

void CKalvenView::DrawPageBreaks(QPainter& painter) {
  if (m_page == nullptr || m_document == nullptr || (m_document->GetViewFlags() & kViewPageBreaksShown) == 0) {
    return;
  }
  CKalvenDoc* document = GetKalvenDoc();
  if (document == nullptr) return;
  CKVPrintLayout& layout = document->GetPrintLayout();
  const int32_t pageIndex = m_document->GetPageIndex(m_page);
  if (pageIndex < 0) return;
  const RECT page = GetPageRectDevice();
  const double scaleX = std::fabs(m_tool.m_basePixelsPerUnitX * m_zoomer.GetZoom());
  const double scaleY = std::fabs(m_tool.m_basePixelsPerUnitY * m_zoomer.GetZoom());
  const auto deviceX = [&](double x) { return page.left + static_cast<int>(std::lround(x * scaleX)); };
  const auto deviceY = [&](double y) { return page.top + static_cast<int>(std::lround(y * scaleY)); };
  painter.save();
  // Drawn so that they invert what lies below: the lines show on any background.
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  const QBrush brush(QColor::fromRgb(GridColour()), Qt::Dense4Pattern);
  std::array<double, 8> rects{};
  for (bool first = true; layout.NextSheetBreak(pageIndex, first, rects); first = false) {
    // Outer (x0, y0, x1, y1) and printable (x2, y2, x3, y3) rectangles of the sheet.
    const int x0 = deviceX(rects[0]), y0 = deviceY(rects[1]), x1 = deviceX(rects[2]), y1 = deviceY(rects[3]);
    const int x2 = deviceX(rects[4]), y2 = deviceY(rects[5]), x3 = deviceX(rects[6]), y3 = deviceY(rects[7]);
    for (const QRect strip : {QRect(QPoint(x0, y0), QPoint(x1 - 1, y2 - 1)),
                              QRect(QPoint(x0, y3), QPoint(x1 - 1, y1 - 1)),
                              QRect(QPoint(x0, y2), QPoint(x2 - 1, y3 - 1)),
                              QRect(QPoint(x3, y2), QPoint(x1 - 1, y3 - 1))}) {
      if (strip.isValid()) painter.fillRect(strip, brush);
    }
  }
  painter.restore();
}
